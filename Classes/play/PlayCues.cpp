#include "play/PlayCues.h"

#include "data/HearControl.h"
#include "play/PlayLayerSupport.h"
#include "progress/OpJni.h"

using playlayer::playEffect;

void PlayCues::musicComplete() {
    playEffect("complete");
}
void PlayCues::musicBubbleRemove() {
    playEffect("eliminate");
}
void PlayCues::musicShotNotRemove() {
    playEffect("noeliminate");
}
void PlayCues::musicBubbleDownToBucket() {
    playEffect("b_drop_green");
}
void PlayCues::musicCollideMao() {
    playEffect("b_hit_maoqiu1");
}
void PlayCues::musicCollodeBucket() {
    playEffect("canhit");
}
void PlayCues::musicBubbleHitWall() {
    playEffect("wallhit");
}
void PlayCues::musicRockRemove() {
    playEffect("rock");
}
void PlayCues::musicLightBubbleSpark() {
    playEffect("lightning");
}
void PlayCues::musicFireEndBubbleSpark() {
    playEffect("fire_end");
}
void PlayCues::musicBlackHoleBlast() {
    playEffect("blackhole");
}
void PlayCues::musicShotLaveBubble() {
    playEffect("bonus");
}
void PlayCues::musicGemBreak() {
    playEffect("gembreak");
}
void PlayCues::musicSwitchBubble() {
    playEffect("switch");
}
void PlayCues::musicStarBegin() {
    playEffect("starbegin");
}
void PlayCues::musicCollodeBucketGreen() {
    playEffect("b_drop_green");
}
void PlayCues::musicCollodeBucketPurple() {
    playEffect("b_drop_purple");
}
void PlayCues::musicCollodeBucketYellow() {
    playEffect("b_drop_yellow");
}

void PlayCues::musicBombExplode() {
    playEffect("bomb");
    OpJni::onEvent("prop_bomb", "prop_bomb", 1);
}

void PlayCues::musicFlameBubble() {
    playEffect("fire");
    OpJni::onEvent("prop_fire", "prop_fire", 1);
}

void PlayCues::musicCaiqiuBubble() {
    playEffect("item_color");
    OpJni::onEvent("prop_rainbow", "prop_rainbow", 1);
}

void PlayCues::playMusicWithName(const char* name, bool loop) {
    HearControl::sharedSoundControl()->playEffect(name, loop);
}
