#pragma once
// The editor's pieces in the game's look: pill buttons with a label (the dialogs'
// pictures), the pictures of bubble types, covers and tiles (the game's own
// armatures), and text.

#include "editor/EditorTools.h"

#include "core/Node.h"

#include <functional>
#include <string>

namespace engine {
class LabelTTF;
class Sprite;
} // namespace engine

namespace editor {

constexpr const char* kEditorFont = "fonts/DejaVuSans-Bold.ttf";

/// A label in the editor's font; anchor (0, 0.5) for left-aligned text.
engine::LabelTTF* makeText(const std::string& text, float size, const engine::Color3B& colour);

/// The picture a tool paints: the type's armature at rest, or a drawn sign for the
/// eraser and the hand. Autoreleased.
engine::Node* makeToolPicture(const EditorTool& tool);
/// A cover's armature as the game hangs it on a bubble. Autoreleased.
engine::Node* makeCoverPicture(const std::string& key);
/// The picture of a bubble type (a gem with its colour), at rest. Autoreleased.
engine::Node* makeBubblePicture(const std::string& key, int colour);

/// A pill button of the dialogs' pictures with a text. Tapped: the owner asks contains()
/// and calls press()/release(); the call-back runs on a release inside.
class EditorButton : public engine::Node {
public:
    /// colour: "blue", "green", "orange", "red", "violet" (the pictures' names).
    static EditorButton* create(const std::string& text, const engine::Size& size,
                                const std::string& colour, std::function<void()> onTap);
    const char* getClassName() const override { return "EditorButton"; }

    bool contains(const engine::Vec2& worldPoint) const;
    void setPressed(bool pressed);
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setText(const std::string& text);
    /// Another of the pictures' colours (a palette swatch shows its selection so).
    void setColour(const std::string& colour);
    void tap() const;

private:
    bool initButton(const std::string& text, const engine::Size& size, const std::string& colour,
                    std::function<void()> onTap);

    engine::Sprite* m_picture = nullptr;
    engine::LabelTTF* m_label = nullptr;
    std::string m_colour;
    std::function<void()> m_onTap;
    bool m_enabled = true;
};

} // namespace editor
