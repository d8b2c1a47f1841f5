#pragma once
// Which offer the lose flow makes the first time a game runs out of shots:
// the revive dialog (three shots for coins or a video) or the rate dialog
// (which revives too). Players who may still rate, past the first levels,
// are asked to rate: always without a video, one draw in ten with one.

class LoseOffer {
public:
    enum class Dialog { Revive, Rate };
    /// The shots either offer gives back.
    static constexpr int kReviveShots = 3;

    /// r is a draw in 0..99.
    static Dialog choose(bool videoReady, bool haveRated, int level, int r);
};
