#pragma once
// A layout file as read: the description of a widget tree and the file's
// named animations. Plain values, built by LayoutFileParser, kept read-only in
// the LayoutReader's cache and turned into widgets by WidgetBuilder.

#include "core/Geometry.h"
#include "render/TextRasterizer.h"
#include "ui/LayoutAnimation.h"
#include "ui/LoadingBar.h"
#include "ui/Panel.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

enum class WidgetType {
    Widget,
    Panel,
    Button,
    ImageView,
    CheckBox,
    Slider,
    LoadingBar,
    AtlasLabel,
    TextLabel
};

struct WidgetDescription {
    WidgetType type = WidgetType::Widget;
    std::string name;
    int tag = -1;
    Vec2 position;
    bool hasAnchor = false; ///< false: the widget type's default anchor
    Vec2 anchor;
    Size size;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    int zOrder = 0;
    bool visible = true;
    bool hasTouchEnabled = false; ///< false: the widget type's default
    bool touchEnabled = false;
    bool enabled = true;
    bool bright = true;
    Color3B color;
    uint8_t opacity = 255;
    bool keepPictureSize = true;

    /// Pictures by role ("normal", "pressed", "bar", ...), asset paths.
    std::map<std::string, std::string> pictures;

    std::string text;
    std::string font;
    float fontSize = 24;
    Color3B titleColor;
    Size textAreaSize;
    TextHAlignment horizontalAlignment = TextHAlignment::Left;
    TextVAlignment verticalAlignment = TextVAlignment::Top;

    BackgroundColorType backgroundColorType = BackgroundColorType::None;
    Color3B backgroundColor;
    uint8_t backgroundOpacity = 255;

    bool selected = false;
    int percent = 0;
    LoadingBarDirection direction = LoadingBarDirection::LeftToRight;
    int glyphWidth = 0;
    int glyphHeight = 0;
    char startChar = '0';

    std::vector<WidgetDescription> children;

    /// The picture of a role, "" when the file gives none.
    std::string picture(const std::string& role) const {
        auto found = pictures.find(role);
        return found == pictures.end() ? std::string() : found->second;
    }
};

struct LayoutData {
    WidgetDescription root;
    std::vector<LayoutAnimation> animations;

    const LayoutAnimation* findAnimation(const std::string& name) const {
        for (const LayoutAnimation& animation : animations) {
            if (animation.name == name) {
                return &animation;
            }
        }
        return nullptr;
    }
};

} // namespace engine
