#pragma once
// A panel: a rectangle of a given size that groups widgets, with an optional
// solid background colour (its own opacity) and an optional background
// picture stretched over it. Its anchor defaults to the bottom left. A
// touch-enabled panel takes the touches that reach it, so a dimming panel
// keeps them from the widgets and layers below.

#include "ui/Widget.h"

namespace engine {

class LayerColor;
class WidgetPicture;

enum class BackgroundColorType { None, Solid };

class Panel : public Widget {
public:
    static Panel* create();
    const char* getClassName() const override { return "Panel"; }

    void setBackGroundColorType(BackgroundColorType type);
    BackgroundColorType getBackGroundColorType() const { return m_colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return m_backgroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return m_backgroundOpacity; }
    /// A picture stretched over the panel; "" removes it.
    void setBackGroundImage(const std::string& path);
    const std::string& getBackGroundImage() const;

protected:
    bool init() override;
    void onSizeChanged() override;

private:
    void refreshColor();

    BackgroundColorType m_colorType = BackgroundColorType::None;
    Color3B m_backgroundColor;
    uint8_t m_backgroundOpacity = 255;
    LayerColor* m_colorRenderer = nullptr; ///< child
    WidgetPicture* m_picture = nullptr;    ///< child
};

} // namespace engine
