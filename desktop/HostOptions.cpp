/*
 * Turns the command line into a HostOptions and holds the help text. parse() walks the arguments
 * once: plain switches set a flag and go straight on, options with a value take the next argument,
 * and each value is read and checked as it is met. Only after the walk are combinations of options
 * judged, so their order on the command line makes no difference. The first mistake ends parsing
 * with a message in error, and the fields set up to then stay set, so a caller should use the
 * options only after true.
 */
#include "HostOptions.h"

#include "ScriptCommand.h"
#include "TextValues.h"

#include <limits>

namespace desktop {

namespace {

// The --size message in parse() spells this limit out as 8192, so the two must change together.
constexpr int kMaxFrameSide = 8192;
// Bounds --level while parsing; whether the level has a file is looked up later, in
// openLevelDirectly().
constexpr int kMaxLevel = 100000;

/// "WxH", each side a whole number of pixels within the limit.
bool parseSize(const std::string& text, int& width, int& height) {
    // The first x splits the text: "540x960" gives "540" and "960". With nothing after it, as in
    // "540x", cross + 1 equals the text's length, so substr yields an empty string rather than
    // throwing.
    const size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    // Both sides are read into locals, so a good width with a bad height leaves the caller's size
    // as it was.
    int w = 0, h = 0;
    if (!readWholeInt(text.substr(0, cross), 1, kMaxFrameSide, w) ||
        !readWholeInt(text.substr(cross + 1), 1, kMaxFrameSide, h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

} // namespace

// One string literal joined from its pieces, so the pointer stays valid for the whole run and
// needs no freeing. Its defaults, such as 540x960 and 1/60, repeat the initial values in
// HostOptions by hand.
const char* HostOptions::usage() {
    return "usage: bubble [--size WxH] [--assets DIR] [--data-dir DIR] [--demo] [--verbose]\n"
           "       bubble --headless [--script FILE] [--frames N] [--dt SECONDS]\n"
           "              [--size WxH] [--assets DIR] [--data-dir DIR]\n"
           "  --size WxH      frame size in pixels (headless default 540x960; the window's\n"
           "                  default is the largest phone shape that fits the screen, and\n"
           "                  a size larger than the screen is scaled down); taller than\n"
           "                  1.6:1 shows the full 720-unit width, otherwise the full height\n"
           "  --assets DIR    the asset folder\n"
           "  --data-dir DIR  where the settings store lives\n"
           "  --demo          the engine's demo scene instead of the game\n"
           "  --verbose       also log the platform stand-in's calls and the sound\n"
           "                  library's probing\n"
           "  --headless      no window, no sound: run a script offscreen\n"
           "  --script FILE   commands to run, one a line (see docs/hosts.md)\n"
           "  --frames N      frames to run after the script (default 0)\n"
           "  --dt SECONDS    fixed frame time (default 1/60)\n"
           "  --gallery DIR   headless: draw every layout and armature movement\n"
           "                  into DIR (PNGs and index.html) instead of playing\n"
           "  --level N       open level N's game directly (the current level becomes N)\n"
           "  --seed N        seed the game's random numbers with N (default: unseeded)\n"
           "  --record FILE   write a replay of this run (window or headless)\n"
           "  --replay FILE   play a replay back headless; it sets the size, the frame\n"
           "                  time, the level and the seed it was recorded with\n"
           "  --final-dump FILE  write the state dump after the last frame\n"
           "  --bot           headless: after the script, the autoplay bot plays the\n"
           "                  level (with --level N) to win until it has a result;\n"
           "                  a script's \"bot win|lose|revive|casual\" plays with a plan\n"
           "  --editor        the level editor (with --level N, or --level-file FILE)\n"
           "  --check-level FILE  check a level file against the level rules and exit\n"
           "  --calibrate     read the calibration's questions (JSON) on stdin, write\n"
           "                  the answers on stdout and exit (desktop/CalibrationTool.h)\n"
           "In the window: the mouse is a finger, Escape is back, F11 or Alt+Enter\n"
           "toggles fullscreen; its place and size are remembered in the data folder.\n";
}

bool HostOptions::parse(int argc, const char* const* argv, HostOptions& options,
                        std::string& error) {
    // argv[0] is the program's name, so the options begin at 1.
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--headless") {
            options.headless = true;
            continue;
        }
        if (option == "--bot") {
            options.bot = true;
            continue;
        }
        if (option == "--editor") {
            options.editor = true;
            continue;
        }
        if (option == "--calibrate") {
            options.calibrate = true;
            continue;
        }
        if (option == "--demo") {
            options.demo = true;
            continue;
        }
        if (option == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (option == "--help" || option == "-h") {
            // Only raises the flag: the walk goes on, and a bad argument after --help still makes
            // parse() return false.
            options.showHelp = true;
            continue;
        }
        // This list and the chain of branches below must agree. The last branch has no test of its
        // own and stands for --dt, so an option added here without a branch would be read as a
        // frame time.
        bool takesValue = option == "--size" || option == "--assets" || option == "--data-dir" ||
                          option == "--script" || option == "--frames" || option == "--dt" ||
                          option == "--gallery" || option == "--level" || option == "--seed" ||
                          option == "--record" || option == "--replay" ||
                          option == "--final-dump" || option == "--level-file" ||
                          option == "--check-level";
        if (!takesValue) {
            error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like, which lets --seed -5 through; it
        // also means that --script --bot names a script called --bot. The extra step of i keeps
        // the value from being read as an option.
        std::string value = argv[++i];
        bool valid = true;
        const char* expected = "a value";
        if (option == "--size") {
            valid = parseSize(value, options.frameWidth, options.frameHeight);
            options.sizeGiven = valid;
            expected = "WxH, each side a whole number from 1 to 8192";
        } else if (option == "--assets") {
            options.assetRoot = value;
            expected = "a folder";
        } else if (option == "--data-dir") {
            options.dataDir = value;
            expected = "a folder";
        } else if (option == "--script") {
            options.scriptPath = value;
            expected = "a file";
        } else if (option == "--gallery") {
            options.galleryDir = value;
            expected = "a folder";
        } else if (option == "--level") {
            valid = readWholeInt(value, 1, kMaxLevel, options.level);
            expected = "a level number from 1";
        } else if (option == "--seed") {
            // The number is read into an int while the field is a long, hence the local. The range
            // is that of int, so negative seeds count too.
            int seed = 0;
            valid = readWholeInt(value, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max(), seed);
            options.seed = seed;
            options.seeded = valid;
            expected = "a whole number that fits an int";
        } else if (option == "--record") {
            options.recordPath = value;
            expected = "a file";
        } else if (option == "--replay") {
            options.replayPath = value;
            expected = "a file";
        } else if (option == "--level-file") {
            options.levelFile = value;
            expected = "a file";
        } else if (option == "--check-level") {
            // The one option that gathers: each use adds a file, while repeating another option
            // with a value replaces its earlier value.
            options.checkLevelFiles.push_back(value);
            expected = "a file";
        } else if (option == "--final-dump") {
            options.finalDumpPath = value;
            expected = "a file";
        } else if (option == "--frames") {
            valid = readWholeInt(value, 0, ScriptCommand::kMaxFrames, options.frames);
            expected = "a whole number from 0 to 100000000";
        } else {
            // The smallest positive float as the lower bound shuts out 0 without refusing tiny
            // steps: 0.0166 passes, 0 and 1.5 do not.
            valid = readNumberWithin(value, std::numeric_limits<float>::denorm_min(), 1.0,
                                     options.frameTime);
            expected = "seconds above 0, at most 1";
        }
        // Folder and file options have no check of their own, so the empty test is what refuses
        // --assets followed by an empty argument.
        if (!valid || value.empty()) {
            error = "bad value \"" + value + "\" for " + option + ": " + expected;
            return false;
        }
    }
    if (!options.headless && !options.galleryDir.empty()) {
        error = "--gallery needs --headless";
        return false;
    }
    // Tests frames > 0 rather than whether the option was given: --frames 0 equals the default and
    // passes without --headless.
    if (!options.headless && (!options.scriptPath.empty() || options.frames > 0 ||
                              !options.replayPath.empty() || options.bot)) {
        error = "--script, --frames, --replay and --bot need --headless";
        return false;
    }
    if (options.editor && (options.demo || options.bot || !options.replayPath.empty())) {
        error = "--editor takes no --demo, --bot or --replay";
        return false;
    }
    if (!options.levelFile.empty() && !options.editor) {
        error = "--level-file needs --editor";
        return false;
    }
    // --headless is already certain here, since a replay without it was refused above.
    if (!options.replayPath.empty() &&
        (!options.scriptPath.empty() || !options.recordPath.empty() || options.bot)) {
        error = "--replay plays a recording on its own: no --script, --record or --bot with it";
        return false;
    }
    return true;
}

} // namespace desktop
