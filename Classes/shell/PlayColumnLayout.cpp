/*
 * Derives both the design resolution and the play-column globals from one policy choice, so the
 * two agree.
 */
#include "shell/PlayColumnLayout.h"

#include "progress/GlobalData.h"

engine::ResolutionPolicy PlayColumnLayout::policyFor(const engine::Size& frame) {
    // A frame without width counts as tall rather than dividing by zero.
    if (frame.width <= 0.0f) {
        return engine::ResolutionPolicy::FixedWidth;
    }
    const double ratio = static_cast<double>(frame.height) / static_cast<double>(frame.width);
    // The comparison is strict: 720 x 1152 is exactly 1.6 and gets FixedHeight, 720 x 1280 gets
    // FixedWidth.
    return ratio > kTallScreenRatio ? engine::ResolutionPolicy::FixedWidth
                                    : engine::ResolutionPolicy::FixedHeight;
}

void PlayColumnLayout::apply(engine::Director& director, GlobalData& globals) {
    const engine::Size frame = director.getFrameSize();
    const engine::ResolutionPolicy policy = policyFor(frame);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, policy);
    const bool centred = policy == engine::ResolutionPolicy::FixedHeight;
    // Design units when centred, otherwise the frame's own width: 1080 x 2400 stores 1080.
    globals.playWidth = centred ? kDesignWidth : frame.width;
    globals.centrePlayColumn = centred;
}
