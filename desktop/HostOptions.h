#pragma once
// The desktop host's command line:
//   bubble [--size WxH] [--assets DIR] [--data-dir DIR] [--demo]
//   bubble --headless [--script FILE] [--frames N] [--dt SECONDS] [same options]
//   bubble --headless --gallery DIR [--assets DIR]
//   any of them with [--level N] [--seed N]
//   bubble --headless --replay FILE [--final-dump FILE]
//   --record FILE and --final-dump FILE work in both hosts
//   bubble --headless --level N --bot [--seed N]
//   bubble --editor [--level N] [--level-file FILE]   (window or headless)
//   bubble --check-level FILE [--check-level FILE ...] [--assets DIR]
//   bubble --calibrate   (questions on stdin, answers on stdout: CalibrationTool.h)

#include <string>
#include <vector>

namespace desktop {

struct HostOptions {
    bool headless = false;
    bool demo = false;    ///< the engine's demo scene instead of the game
    bool verbose = false; ///< --verbose: the platform stand-in's calls and audio probing are logged
    int frameWidth = 540; ///< pixels; the ratio picks the screen policy
    int frameHeight = 960;
    bool sizeGiven =
        false; ///< --size was on the command line (the window takes it, fitted to the screen)
    std::string assetRoot; ///< "" keeps the default rule of FileUtils
    std::string dataDir;   ///< "" keeps the default per-user folder
    std::string scriptPath;
    std::string galleryDir; ///< headless: draw the content into this folder instead of playing
    int frames = 0;         ///< headless: frames run after the script
    float frameTime = 1.0f / 60.0f; ///< headless: seconds per frame
    bool showHelp = false;
    int level = 0;             ///< --level N, 0 = none: open level N's game scene directly
    bool seeded = false;       ///< --seed N was given
    long seed = 0;             ///< --seed N: the game's random numbers start from srand48(N)
    std::string recordPath;    ///< --record: write a replay of this run
    std::string replayPath;    ///< --replay: play a replay back (headless)
    std::string finalDumpPath; ///< --final-dump: the state dump after the last frame
    bool bot = false;          ///< --bot: the autoplay bot plays the level (headless)
    bool editor = false;       ///< --editor: the level editor instead of the menus
    std::string levelFile;     ///< --level-file: the editor loads and saves this file
    std::vector<std::string> checkLevelFiles; ///< --check-level: check these files and exit
    bool calibrate = false; ///< --calibrate: answer the calibration's questions and exit

    /// Parses the arguments; false with a message in error for a bad one.
    static bool parse(int argc, const char* const* argv, HostOptions& options, std::string& error);
    static const char* usage();
};

} // namespace desktop
