#pragma once
// A replay: every input that reached the game in one run, with the frame it
// arrived before, and fingerprints of the game's state along the way, as a
// small text file (docs/replays.md has the format). The game steps a fixed
// frame time and draws its random numbers from a seeded generator, so its
// inputs decide everything: playing them back in a new process gives the
// same state, frame for frame, and a check that differs shows where a
// replay stopped fitting.
//
// ReplayFile is plain data; ReplayRecorder writes one as a run goes,
// ReplayPlayer plays one back.

#include "ScriptCommand.h"

#include <string>
#include <vector>

namespace desktop {

struct ReplayHeader {
    std::string gameVersion;
    std::string contentFingerprint; ///< of the asset folder the run read
    int frameWidth = 540;
    int frameHeight = 960;
    float frameTime = 1.0f / 60.0f;
    bool demo = false; ///< the engine's demo scene instead of the game
    int level = 0;     ///< the level the run opened (--level), 0 for the menus
    bool seeded = false;
    long seed = 0;
};

struct ReplayEntry {
    enum class Kind {
        Input, ///< a script command that reaches the game (ScriptCommand::isInput)
        Check, ///< the state fingerprint after `frame` frames
        Drain, ///< a dump was taken here: it handed over the events so far
        End,   ///< the run ended after `frame` frames, with this state
    };
    Kind kind = Kind::Input;
    unsigned long frame = 0; ///< frames run before the entry applies
    ScriptCommand command;   ///< Input
    std::string fingerprint; ///< Check, End
};

class ReplayFile {
public:
    static constexpr int kFormat = 1;

    ReplayHeader header;
    std::vector<ReplayEntry> entries; ///< in file order; frames never go back

    /// Reads a file; false with one message per problem (naming the line).
    bool readFile(const std::string& path, std::vector<std::string>& errors);
    bool parse(const std::string& text, std::vector<std::string>& errors);

    static std::string headerText(const ReplayHeader& header);
    static std::string entryText(const ReplayEntry& entry);
};

} // namespace desktop
