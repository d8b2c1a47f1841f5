#pragma once
// The sound cues the board and the rules acting on it ask for, one per game
// event. The board declares them so that nothing below the play layer knows how
// a cue sounds; the play layer's cues (play/PlayCues.h) implement them and are
// handed to the board with the play layer (BubMapLayer::setGameEvents).
//
// Ownership: the board keeps a plain pointer; the play layer owns the cues.

class SoundCues {
public:
    virtual ~SoundCues() = default;

    virtual void musicComplete() = 0;
    virtual void musicBubbleRemove() = 0;
    virtual void musicShotNotRemove() = 0;
    virtual void musicBubbleDownToBucket() = 0;
    virtual void musicCollideMao() = 0;
    virtual void musicCollodeBucket() = 0;
    virtual void musicBubbleHitWall() = 0;
    virtual void musicRockRemove() = 0;
    virtual void musicLightBubbleSpark() = 0;
    virtual void musicFireEndBubbleSpark() = 0;
    virtual void musicBlackHoleBlast() = 0;
    virtual void musicShotLaveBubble() = 0;
    virtual void musicGemBreak() = 0;
    virtual void musicBombExplode() = 0;
    virtual void musicFlameBubble() = 0;
    virtual void musicSwitchBubble() = 0;
    virtual void musicMaoRemove() = 0;
    virtual void musicBubbleDropInBlackHole() = 0;
};
