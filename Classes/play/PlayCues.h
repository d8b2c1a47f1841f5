#pragma once
// The sound cues of a game, one per game event: each plays its effect through
// the sound control (and the skills' cues also send their analytics event).
// Stateless; the sound control keeps the repeat guard. kSounds lists every
// sound name a game plays, so the content check can hold the sound table to it.
//
// Ownership: a member of the in-game layer, which hands it to its board.

#include "board/SoundCues.h"

class PlayCues : public SoundCues {
public:
    static constexpr const char* kComplete = "complete";
    static constexpr const char* kBurst = "eliminate";
    static constexpr const char* kNoBurst = "noeliminate";
    static constexpr const char* kDropGreen = "b_drop_green";
    static constexpr const char* kDropPurple = "b_drop_purple";
    static constexpr const char* kDropYellow = "b_drop_yellow";
    static constexpr const char* kHitFurBall = "b_hit_maoqiu1";
    static constexpr const char* kHitPot = "canhit";
    static constexpr const char* kHitWall = "wallhit";
    static constexpr const char* kRock = "rock";
    static constexpr const char* kLightning = "lightning";
    static constexpr const char* kFireEnd = "fire_end";
    static constexpr const char* kBlackHole = "blackhole";
    static constexpr const char* kBonus = "bonus";
    static constexpr const char* kGemBreak = "gembreak";
    static constexpr const char* kBomb = "bomb";
    static constexpr const char* kFire = "fire";
    static constexpr const char* kRainbow = "item_color";
    static constexpr const char* kSwitch = "switch";
    static constexpr const char* kStarBegin = "starbegin";
    static constexpr const char* kStarLighten = "star_lighten";
    static constexpr const char* kFiveCombo = "5combo";
    static constexpr const char* kCatSave = "catsave";
    static constexpr const char* kGoalCollected = "collect";
    static constexpr const char* kSkillSelected = "selectprop";
    static constexpr const char* kShoot = "shoot";
    static constexpr const char* kSounds[] = {
        kComplete,      kBurst,     kNoBurst,     kDropGreen, kDropPurple, kDropYellow,
        kHitFurBall,    kHitPot,    kHitWall,     kRock,      kLightning,  kFireEnd,
        kBlackHole,     kBonus,     kGemBreak,    kBomb,      kFire,       kRainbow,
        kSwitch,        kStarBegin, kStarLighten, kFiveCombo, kCatSave,    kGoalCollected,
        kSkillSelected, kShoot};

    void musicComplete() override;
    void musicBubbleRemove() override;
    void musicShotNotRemove() override;
    void musicBubbleDownToBucket() override;
    void musicCollideMao() override;
    void musicCollodeBucket() override;
    void musicBubbleHitWall() override;
    void musicRockRemove() override;
    void musicLightBubbleSpark() override;
    void musicFireEndBubbleSpark() override;
    void musicBlackHoleBlast() override;
    void musicShotLaveBubble() override;
    void musicGemBreak() override;
    void musicBombExplode() override;
    void musicFlameBubble() override;
    void musicSwitchBubble() override;
    /// Fur balls and black holes swallow without a sound of their own.
    void musicMaoRemove() override {}
    void musicBubbleDropInBlackHole() override {}

    void musicStarBegin();
    /// A star reached its place on the display.
    void musicStarLighten();
    /// The fifth shot in a row that burst something.
    void musicFiveCombo();
    /// A cat is freed.
    void musicCatSave();
    /// A goal picture reached the goal panel.
    void musicGoalCollected();
    /// A skill was chosen (or chosen again) for the next shot.
    void musicSkillSelected();
    /// A shot was counted.
    void musicShoot();
    void musicCollodeBucketGreen();
    void musicCollodeBucketPurple();
    void musicCollodeBucketYellow();
    void musicCaiqiuBubble();
    void playMusicWithName(const char* name, bool loop);
    void musciStopfeiteng() {}
    void musicFeiteng() {}
    void musicMaoGenerate() {}
};
