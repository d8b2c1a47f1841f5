#pragma once
// One bone of an armature node: a node that shows one of its displays (by
// index; -1 shows none) at the bone's pose. Displays are nodes: the file's
// pictures become sprites, and any node (a label) can replace one of them.
//
// The bone's content size is the size of its first picture (zero without
// one) and its anchor is the centre, so the point at half the content size is
// the bone's pivot: a node put there is drawn where the bone is, and it turns,
// scales and fades with the bone. Pictures sit on the pivot by their anchor,
// moved by their offset.
//
// Created by its Armature, which adds it as a child and sets its pose every
// frame while a movement plays; do not move it yourself. The bone retains all
// of its displays; only the shown one is its child.

#include "anim/ArmatureData.h"
#include "core/Node.h"

#include <string>
#include <vector>

namespace engine {

class Bone : public Node {
public:
    /// A bone of the data's shape, with a sprite for each of its pictures.
    static Bone* create(const ArmatureData::Bone& data);
    Bone();
    ~Bone() override;
    const char* getClassName() const override { return "Bone"; }

    const std::string& getBoneName() const { return m_boneName; }

    /// Puts display at index, replacing (and releasing) what was there; an
    /// index past the end adds empty places up to it. Shown at once when the
    /// index is the one shown. A null node, a negative index or a node that
    /// already has a parent is logged and changes nothing.
    void addDisplay(Node* display, int index);
    /// The display at index, or null.
    Node* getDisplay(int index) const;
    int getDisplayCount() const { return static_cast<int>(m_displays.size()); }
    /// Shows the display at index; -1, or an empty place, shows nothing.
    void changeDisplayByIndex(int index);
    int getCurrentDisplayIndex() const { return m_current; }

    /// Sets the bone's node transform, opacity and display from a pose in the
    /// armature's space.
    void applyPose(const BonePose& pose);

private:
    std::string m_boneName;
    std::vector<Node*> m_displays; ///< retained; null for an empty place
    int m_current = -1;
};

} // namespace engine
