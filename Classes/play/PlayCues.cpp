/*
 * Maps game events to effect names and plays them. The one-line cues go through the playEffect
 * helper, while playMusicWithName calls the sound control directly, and the three skill cues
 * report an analytics event after their sound. No state is kept between calls, so the cues can
 * come in any order.
 */
#include "play/PlayCues.h"

#include "data/HearControl.h"
#include "play/PlayLayerSupport.h"
#include "progress/OpJni.h"

using playlayer::playEffect;

void PlayCues::musicComplete() {
    playEffect(kComplete);
}
void PlayCues::musicBubbleRemove() {
    playEffect(kBurst);
}
void PlayCues::musicShotNotRemove() {
    playEffect(kNoBurst);
}
void PlayCues::musicBubbleDownToBucket() {
    // Shares its sound with musicCollodeBucketGreen, so a change to kDropGreen is heard in both.
    playEffect(kDropGreen);
}
void PlayCues::musicCollideMao() {
    playEffect(kHitFurBall);
}
void PlayCues::musicCollodeBucket() {
    playEffect(kHitPot);
}
void PlayCues::musicBubbleHitWall() {
    playEffect(kHitWall);
}
void PlayCues::musicRockRemove() {
    playEffect(kRock);
}
void PlayCues::musicLightBubbleSpark() {
    playEffect(kLightning);
}
void PlayCues::musicFireEndBubbleSpark() {
    playEffect(kFireEnd);
}
void PlayCues::musicBlackHoleBlast() {
    playEffect(kBlackHole);
}
void PlayCues::musicShotLaveBubble() {
    playEffect(kBonus);
}
void PlayCues::musicGemBreak() {
    playEffect(kGemBreak);
}
void PlayCues::musicSwitchBubble() {
    playEffect(kSwitch);
}
void PlayCues::musicStarBegin() {
    playEffect(kStarBegin);
}
void PlayCues::musicStarLighten() {
    playEffect(kStarLighten);
}
void PlayCues::musicFiveCombo() {
    playEffect(kFiveCombo);
}
void PlayCues::musicCatSave() {
    playEffect(kCatSave);
}
void PlayCues::musicGoalCollected() {
    playEffect(kGoalCollected);
}
void PlayCues::musicSkillSelected() {
    playEffect(kSkillSelected);
}
void PlayCues::musicShoot() {
    playEffect(kShoot);
}
void PlayCues::musicCollodeBucketGreen() {
    playEffect(kDropGreen);
}
void PlayCues::musicCollodeBucketPurple() {
    playEffect(kDropPurple);
}
void PlayCues::musicCollodeBucketYellow() {
    playEffect(kDropYellow);
}

// Each call reports one use, so it must run once per bomb, not once per bubble hit.
void PlayCues::musicBombExplode() {
    playEffect(kBomb);
    OpJni::onEvent("prop_bomb", "prop_bomb", 1);
}

void PlayCues::musicFlameBubble() {
    playEffect(kFire);
    OpJni::onEvent("prop_fire", "prop_fire", 1);
}

// Not part of the overrides of SoundCues, unlike the bomb and flame cues, so it is called on
// PlayCues itself.
void PlayCues::musicCaiqiuBubble() {
    playEffect(kRainbow);
    OpJni::onEvent("prop_rainbow", "prop_rainbow", 1);
}

// Takes a name from the caller; one that is missing from kSounds escapes the content check that
// reads that list.
void PlayCues::playMusicWithName(const char* name, bool loop) {
    HearControl::sharedSoundControl()->playEffect(name, loop);
}
