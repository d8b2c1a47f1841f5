#include "PlayColumnLayout.h"

#include "GlobalData.h"

#include "core/Director.h"

void PlayColumnLayout::apply(engine::Director& director, GlobalData& globals) {
    const engine::Size frame = director.getVisibleSize();
    globals.playWidth = frame.width;
    // A frame without width counts as tall rather than dividing by zero.
    const double ratio = frame.width > 0.0f
                             ? static_cast<double>(frame.height) / static_cast<double>(frame.width)
                             : kTallScreenRatio + 1.0;
    if (ratio > kTallScreenRatio) {
        director.setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                         engine::ResolutionPolicy::FixedWidth);
        return;
    }
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                     engine::ResolutionPolicy::FixedHeight);
    globals.playWidth = kDesignWidth;
    globals.centrePlayColumn = true;
}
