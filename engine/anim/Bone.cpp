/*
 * Builds a bone node from its data and swaps which display is its child. create() makes the
 * sprites, places them on the pivot, stores them through addDisplay and finishes with applyPose,
 * which picks the one to show. Each filled slot holds one retain that is given back on replacement
 * or destruction, so a hidden display outlives its removal from the tree.
 */
#include "anim/Bone.h"

#include "core/Log.h"
#include "core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Sprite* makePicture(const ArmatureData::Display& display) {
    Sprite* sprite = display.hasRect ? Sprite::create(display.picture, display.rect)
                                     : Sprite::create(display.picture);
    sprite->setAnchorPoint(display.anchor);
    return sprite;
}
} // namespace

Bone::Bone() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Bone* Bone::create(const ArmatureData::Bone& data) {
    auto* bone = new Bone();
    bone = autoreleaseCreated(bone, bone->init());
    bone->m_boneName = data.name;
    bone->setName(data.name);
    std::vector<Sprite*> pictures;
    for (const ArmatureData::Display& display : data.displays) {
        pictures.push_back(makePicture(display));
    }
    // The size must be set before the pivot is taken, as the pivot is derived from it. A first
    // picture of 40 by 20 puts the pivot at (20, 10), and an offset of (5, 0) puts that picture at
    // (25, 10).
    if (!pictures.empty()) {
        bone->setContentSize(pictures.front()->getContentSize());
    }
    Vec2 pivot = bone->getAnchorPointInPoints();
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i]->setPosition(pivot + data.displays[i].offset);
        bone->addDisplay(pictures[i], static_cast<int>(i));
    }
    bone->applyPose(data.rest);
    return bone;
}

Bone::~Bone() {
    for (Node* display : m_displays) {
        if (display) {
            display->release();
        }
    }
}

void Bone::addDisplay(Node* display, int index) {
    // Tested before the parent check: the display being shown has this bone as parent and would
    // otherwise be refused.
    if (display && display == getDisplay(index)) {
        return;
    }
    if (!display || index < 0 || display->getParent()) {
        log("bone \"%s\": display %d %s; nothing changes", m_boneName.c_str(), index,
            !display    ? "is null"
            : index < 0 ? "is not an index"
                        : "already has a parent");
        return;
    }
    size_t slot = static_cast<size_t>(index);
    bool shown = index == m_current;
    // The old display leaves the tree while its slot still points to it. Going through -1 also
    // matters because changeDisplayByIndex ignores the index already shown.
    if (shown) {
        changeDisplayByIndex(-1);
    }
    if (slot >= m_displays.size()) {
        m_displays.resize(slot + 1, nullptr);
    }
    display->retain();
    if (m_displays[slot]) {
        m_displays[slot]->release();
    }
    m_displays[slot] = display;
    if (shown) {
        changeDisplayByIndex(index);
    }
}

Node* Bone::getDisplay(int index) const {
    if (index < 0 || index >= getDisplayCount()) {
        return nullptr;
    }
    return m_displays[static_cast<size_t>(index)];
}

void Bone::changeDisplayByIndex(int index) {
    if (index == m_current) {
        return;
    }
    // Without clean-up: a display taken off keeps its actions for when it shows again.
    if (Node* shown = getDisplay(m_current); shown && shown->getParent() == this) {
        removeChild(shown, false);
    }
    // An index past the end is kept, not refused; a display added there later shows at once.
    m_current = index < 0 ? -1 : index;
    if (Node* next = getDisplay(m_current)) {
        addChild(next);
    }
}

void Bone::applyPose(const BonePose& pose) {
    setPosition(pose.position);
    setRotation(pose.rotation);
    setScaleX(pose.scaleX);
    setScaleY(pose.scaleY);
    // Rounded and clamped before the cast, since converting a float outside the range of uint8_t
    // is undefined: 127.6 becomes 128 and 300 becomes 255.
    float opacity = std::min(255.0f, std::max(0.0f, std::round(pose.opacity)));
    setOpacity(static_cast<uint8_t>(opacity));
    changeDisplayByIndex(pose.display);
}

} // namespace engine
