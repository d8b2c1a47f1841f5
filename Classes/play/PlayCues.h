#pragma once
// The sound cues of a game, one per game event: each plays its effect through
// the sound control (and the skills' cues also send their analytics event).
// Stateless; the sound control keeps the repeat guard.
//
// Ownership: a member of the in-game layer, which hands it to its board.

#include "board/SoundCues.h"

class PlayCues : public SoundCues {
public:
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
    void musicCollodeBucketGreen();
    void musicCollodeBucketPurple();
    void musicCollodeBucketYellow();
    void musicCaiqiuBubble();
    void playMusicWithName(const char* name, bool loop);
    void musciStopfeiteng() {}
    void musicFeiteng() {}
    void musicMaoGenerate() {}
};
