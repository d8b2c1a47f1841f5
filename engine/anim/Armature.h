#pragma once
// An armature node: the bones of a registered armature, posed by the
// movement its animation plays. create(name) looks the armature up in the
// ArmatureDataManager; an unknown name is logged and gives an empty node
// (no bones, every movement unknown), never null.
//
// Bones are direct children drawn in the order of their z-order (then file
// order); their poses follow the parent bones of the file. The armature's own
// origin is at its position (content size zero), and its transform, opacity
// and actions apply to the whole figure.
//
// While it is in the running scene the armature advances its animation once
// a frame from a per-frame update, poses its bones and then delivers the
// frame's events. An armature out of sight (it or a parent hidden) is not
// posed until the frame it shows again, before that frame is drawn; if its
// movement loops and nobody listens to its events, its playhead waits too,
// and its update sleeps in the scheduler (in its place) until it or a parent
// is shown, or the animation plays, stops or gains a listener. create() returns an
// autoreleased node that owns its bones (children, also retained by the armature) and its
// animation.

#include "anim/ArmatureAnimation.h"
#include "anim/ArmatureData.h"
#include "anim/BonePose.h"
#include "core/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Bone;

class Armature : public Node {
public:
    static Armature* create(const std::string& name);
    Armature();
    ~Armature() override;
    const char* getClassName() const override { return "Armature"; }

    /// The name it was created with (also when unknown).
    const std::string& getArmatureName() const { return m_armatureName; }
    /// The armature's data; null for an unknown name.
    const ArmatureData* getArmatureData() const { return m_data.get(); }

    ArmatureAnimation* getAnimation() const { return m_animation.get(); }

    /// The bone of that name, or null.
    Bone* getBone(const std::string& name) const;
    /// Bones in file order.
    const std::vector<Bone*>& getBones() const { return m_bones; }

    /// Poses every bone at the current movement's playhead (rest poses
    /// without a movement). The animation calls it; so may a caller that
    /// changed bones by hand and wants the movement's pose back.
    void refreshPose();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    /// Its update runs again from the next frame: the animation calls it when
    /// what it plays or who listens changes.
    void wake();

private:
    /// It and every parent are visible.
    bool isShown() const;
    void onShownAgain() override { wake(); }
    void build(std::shared_ptr<const ArmatureData> data);

    std::string m_armatureName;
    std::shared_ptr<const ArmatureData> m_data;
    std::vector<Bone*> m_bones; ///< retained, in file order (parents before children)
    std::unique_ptr<ArmatureAnimation> m_animation;
    std::vector<BonePose> m_poses; ///< scratch for refreshPose, one per bone
    bool m_poseStale = false;      ///< the playhead moved while it was out of sight
    bool m_resting = false;        ///< its update is dormant until wake()
};

} // namespace engine
