/*
 * Chooses between reviving and rating; the draw r matters only when both a video and rating are
 * possible.
 */
#include "play/LoseOffer.h"

LoseOffer::Dialog LoseOffer::choose(bool videoReady, bool haveRated, int level, int r) {
    const bool mayAskToRate = !haveRated && level > 3;
    if (videoReady && mayAskToRate) {
        return r <= 89 ? Dialog::Revive : Dialog::Rate;
    }
    if (!videoReady && mayAskToRate) {
        return Dialog::Rate;
    }
    return Dialog::Revive;
}
