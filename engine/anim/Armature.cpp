#include "anim/Armature.h"

#include "anim/ArmatureDataManager.h"
#include "anim/Bone.h"
#include "core/Director.h"
#include "core/Log.h"

namespace engine {

Armature::Armature() : m_animation(std::make_unique<ArmatureAnimation>(*this)) {}

Armature::~Armature() {
    // Gives back the retain that build takes on each bone.
    for (Bone* bone : m_bones) {
        bone->release();
    }
}

Armature* Armature::create(const std::string& name) {
    auto* armature = new Armature();
    armature = autoreleaseCreated(armature, armature->init());
    armature->m_armatureName = name;
    armature->setName(name);
    std::shared_ptr<const ArmatureData> data =
        ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        log("armature \"%s\": no registered file holds it; the node is empty", name.c_str());
        return armature;
    }
    armature->build(std::move(data));
    return armature;
}

void Armature::build(std::shared_ptr<const ArmatureData> data) {
    m_data = std::move(data);
    for (const ArmatureData::Bone& boneData : m_data->bones) {
        Bone* bone = Bone::create(boneData);
        bone->retain();
        m_bones.push_back(bone);
        addChild(bone, boneData.zOrder);
    }
    // The slots must exist before refreshPose, which writes them by index.
    m_poses.resize(m_bones.size());
    refreshPose();
}

Bone* Armature::getBone(const std::string& name) const {
    for (Bone* bone : m_bones) {
        if (bone->getBoneName() == name) {
            return bone;
        }
    }
    return nullptr;
}

void Armature::refreshPose() {
    if (!m_data) {
        return;
    }
    // Rest poses go in first, so a bone without a timeline in the current movement doesn't keep a
    // pose from an earlier call.
    for (size_t i = 0; i < m_bones.size(); ++i) {
        m_poses[i] = m_data->bones[i].rest;
    }
    if (const MovementData* movement = m_animation->getCurrentMovement()) {
        for (const MovementData::BoneTimeline& timeline : movement->timelines) {
            m_poses[static_cast<size_t>(timeline.boneIndex)] =
                timeline.sample(m_animation->getCurrentFrame());
        }
    }
    // Parents come first in the file, so each parent is already in armature space.
    for (size_t i = 0; i < m_bones.size(); ++i) {
        // A negative parentIndex marks a bone placed directly in the armature.
        int parent = m_data->bones[i].parentIndex;
        if (parent >= 0) {
            m_poses[i] = m_poses[i].placedIn(m_poses[static_cast<size_t>(parent)]);
        }
        m_bones[i]->applyPose(m_poses[i]);
    }
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
    m_resting = true; // whatever the scheduler kept, it starts awake
    wake();
}

void Armature::onExit() {
    unscheduleUpdate(); // which ends a rest
    m_resting = false;
    Node::onExit();
}

void Armature::wake() {
    if (m_resting) {
        m_resting = false;
        Director::getInstance()->getScheduler()->setUpdateDormant(this, false);
    }
}

bool Armature::isShown() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

void Armature::update(float dt) {
    // Posing is most of an armature's frame: one out of sight (hidden, or under
    // a hidden parent) keeps playing, and is posed the frame it shows again.
    // A loop out of sight that nobody listens to holds still until then.
    const bool shown = isShown();
    if (!shown && m_animation->isUnheardLoop()) {
        // Nothing changes until it shows or its animation changes (both wake
        // it): its update rests in its place, costing a tall field nothing.
        m_resting = true;
        Director::getInstance()->getScheduler()->setUpdateDormant(this, true);
        return;
    }
    // A still movement was posed when it began to play: its playhead moves,
    // its figure does not.
    const bool advanced = m_animation->advance(dt);
    const MovementData* movement = m_animation->getCurrentMovement();
    m_poseStale = (advanced && !(movement && movement->still)) || m_poseStale;
    if (m_poseStale && shown) {
        m_poseStale = false;
        refreshPose();
    }
    if (!m_animation->hasPendingEvents()) {
        return;
    }
    // A call-back may remove or release this armature: keep it until the pool drains.
    retain();
    m_animation->deliverEvents();
    autorelease();
}

} // namespace engine
