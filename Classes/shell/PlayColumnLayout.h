#pragma once
// The screen policy for the 720 x 1280 design resolution, chosen from the
// frame's aspect: a frame taller than 1.6 : 1 shows the full design width
// (the visible height follows the screen); any other shows the full design
// height and centres the 720-unit play column on the wider visible area.
// Records the play column in the run-time globals.

#include "core/Director.h"

class GlobalData;

class PlayColumnLayout {
public:
    static constexpr float kDesignWidth = 720.0f;
    static constexpr float kDesignHeight = 1280.0f;
    /// Height / width above which a screen counts as tall.
    static constexpr double kTallScreenRatio = 1.6;

    /// The policy for a frame of this size (a frame without width counts as tall).
    static engine::ResolutionPolicy policyFor(const engine::Size& frame);

    /// Chooses the policy for the director's frame size, sets the design
    /// resolution and fills playWidth and centrePlayColumn: at launch and
    /// again whenever the frame changes size.
    static void apply(engine::Director& director, GlobalData& globals);
};
