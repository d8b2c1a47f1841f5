/*
 * Builds the nodes the editor draws with: labels, armature pictures looked up in the type tables
 * by key, and pill buttons. A tool's kind decides which table its picture comes from. A button
 * does not listen for touches itself: its owner asks contains(), shows the press with setPressed()
 * and calls tap() on release. The button's picture file follows from its colour, enabled and
 * pressed state, so a change of colour or of the enabled state ends in setPressed(), which puts
 * the name together.
 */
#include "editor/EditorWidgets.h"

#include "board/NumberedName.h"
#include "data/DownBubbleCSV.h"
#include "data/NewBCSVData.h"
#include "data/UpBubbleCSV.h"

#include "anim/Armature.h"
#include "anim/ArmatureAnimation.h"
#include "core/Layer.h"
#include "core/Sprite.h"
#include "render/LabelTTF.h"

#include <algorithm>

namespace editor {

namespace {

const engine::Color3B kButtonText(255, 255, 255);
const engine::Color3B kDisabledText(190, 190, 200);

// With playStatic the armature starts the animation named after itself, so X plays X_Static;
// without it the armature is left as created.
engine::Node* armatureAtRest(const std::string& name, bool playStatic) {
    engine::Armature* armature = engine::Armature::create(name);
    if (playStatic) {
        armature->getAnimation()->play(name + "_Static");
    }
    return armature;
}

} // namespace

engine::LabelTTF* makeText(const std::string& text, float size, const engine::Color3B& colour) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kEditorFont, size);
    label->setColor(colour);
    return label;
}

engine::Node* makeBubblePicture(const std::string& key, int colour) {
    const BUBBLE_DATA type = NewBCSVData::SharedBubbleDate()->GetBubbleDateByKey(key);
    // Only display kind "1" has the colour number worked into its armature name. For other kinds
    // the colour is ignored, so callers can pass 0.
    const std::string name =
        type.displayKind == "1" ? FormatNumberedName(type.animName, {colour}) : type.animName;
    return armatureAtRest(name, true);
}

engine::Node* makeCoverPicture(const std::string& key) {
    return armatureAtRest(UpBubbleCSV::SharedUpDate()->GetUpDateByKey(key).animName, false);
}

engine::Node* makeToolPicture(const EditorTool& tool) {
    switch (tool.kind) {
    case ToolKind::Bubble:
        return makeBubblePicture(tool.key, tool.colour);
    case ToolKind::Cover:
        // A cover shows over a bubble: drawn over a grey one so it reads as a cover.
        {
            engine::Node* node = engine::Node::create();
            engine::LayerColor* base =
                engine::LayerColor::create(engine::Color4B(120, 120, 140, 160), 56, 56);
            // Minus half of 56 each way centres the square on the node's origin, where the cover's
            // armature is placed too.
            base->setPosition(-28, -28);
            node->addChild(base);
            node->addChild(makeCoverPicture(tool.key));
            return node;
        }
    case ToolKind::Tile:
        return armatureAtRest(DownBubbleCSV::SharedDownDate()->GetDownDateByKey(tool.key).animName,
                              true);
    case ToolKind::Eraser:
        return makeText("\u2715", 44, engine::Color3B(255, 240, 230));
    case ToolKind::Scroll:
        return makeText("\u2195", 48, engine::Color3B(255, 240, 230));
    }
    // Reached only by a value outside the enum's five kinds; the caller still gets a node it can
    // place.
    return engine::Node::create();
}

EditorButton* EditorButton::create(const std::string& text, const engine::Size& size,
                                   const std::string& colour, std::function<void()> onTap) {
    EditorButton* button = new EditorButton();
    return engine::autoreleaseCreated(
        button, button->init() && button->initButton(text, size, colour, std::move(onTap)));
}

bool EditorButton::initButton(const std::string& text, const engine::Size& size,
                              const std::string& colour, std::function<void()> onTap) {
    m_colour = colour;
    m_onTap = std::move(onTap);
    setContentSize(size);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_picture = engine::Sprite::create("UI/dialog/pill_" + colour + ".png");
    const engine::Size picture = m_picture->getContentSize();
    // Guards the divisions: a picture that reports no size keeps its own scale.
    if (picture.width > 0 && picture.height > 0) {
        m_picture->setScaleX(size.width / picture.width);
        m_picture->setScaleY(size.height / picture.height);
    }
    m_picture->setPosition(size.width / 2, size.height / 2);
    addChild(m_picture);
    // Two fifths of the height, but at most 26: a button 66 high gets 26 (26.4 capped), one 38
    // high gets 15.2.
    m_label = makeText(text, std::min(size.height * 0.4f, 26.0f), kButtonText);
    m_label->setPosition(size.width / 2, size.height / 2);
    addChild(m_label, 1);
    return true;
}

// Takes a world point. Besides its own visibility a button looks at its direct parent's, which
// keeps the buttons of a hidden panel from catching touches. A disabled button still counts as
// hit; it is tap() that ignores it.
bool EditorButton::contains(const engine::Vec2& worldPoint) const {
    if (!isVisible() || !getParent() || !getParent()->isVisible()) {
        return false;
    }
    const engine::Vec2 local = convertToNodeSpace(worldPoint);
    return engine::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

void EditorButton::setPressed(bool pressed) {
    // Enabled and pressed, blue gives pill_blue_p.png; disabled gives pill_off.png, pressed or
    // not.
    m_picture->setTexture("UI/dialog/pill_" + (m_enabled ? m_colour : std::string("off")) +
                          (pressed && m_enabled ? "_p" : "") + ".png");
}

void EditorButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    m_label->setColor(enabled ? kButtonText : kDisabledText);
    // Swaps the picture for the new state and drops a pressed look the button may have had.
    setPressed(false);
}

void EditorButton::setText(const std::string& text) {
    m_label->setString(text);
}

void EditorButton::setColour(const std::string& colour) {
    m_colour = colour;
    setPressed(false);
}

void EditorButton::tap() const {
    // A button may be made with an empty call-back; calling an empty std::function would throw.
    if (m_enabled && m_onTap) {
        m_onTap();
    }
}

} // namespace editor
