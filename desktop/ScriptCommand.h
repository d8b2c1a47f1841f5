#pragma once
// One line of a headless script, parsed. Commands (coordinates are design
// units of the visible area, origin bottom left, y up):
//   wait SECONDS            run frames for that long (rounded to whole frames)
//   frames N                run N frames
//   down X Y [ID]           a finger touches (ID 0 when left out)
//   move X Y [ID]           it moves
//   up X Y [ID]             it lifts
//   tap X Y                 down and up of finger 0 (delivered in the next frame)
//   back / menu             the device keys
//   screenshot FILE.png     the visible area at its pixel size
//   dump FILE.json          the state dump
//   set KEY TYPE VALUE      a settings store value; TYPE bool, int, float,
//                           double or string (a string is the rest of the line)
//   platform NAME VALUE     an answer of the platform stand-in
//   pay PRODUCT_ID          a purchase completes
//   reward COINS            coins are earned
//   background / foreground the application goes to the background and back
//                           (a phone's home button, a window minimised)
//   bot win|lose|revive|casual  the autoplay bot plays the open level with
//                           that plan until its result dialog shows (BotPlayer)
//   resize WxH              the frame becomes W x H pixels (a window resized):
//                           the game chooses its screen policy for it and the
//                           screen on show lays itself out again
// Blank lines and lines starting with "#" are skipped; a line with a NUL byte
// in it is refused.

#include <string>

namespace desktop {

struct ScriptCommand {
    /// The most frames one command (a wait, frames N) or --frames may run.
    static constexpr long kMaxFrames = 100000000L;
    static constexpr double kMaxWaitSeconds = 24.0 * 3600.0;

    enum class Kind {
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Tap,
        Back,
        Menu,
        Screenshot,
        Dump,
        Set,
        Platform,
        Pay,
        Reward,
        Background,
        Foreground,
        Bot,
        Resize,
    };
    enum class ParseResult { Command, Blank, Error };

    Kind kind = Kind::Frames;
    int line = 0;         ///< 1-based line in the script
    double seconds = 0.0; ///< Wait
    int count = 0;        ///< Frames, and the coins of Reward
    int frameWidth = 0;   ///< Resize
    int frameHeight = 0;
    float x = 0.0f; ///< touches
    float y = 0.0f;
    int touchId = 0;
    std::string path;  ///< Screenshot, Dump
    std::string key;   ///< Set: the key; Platform: the name; Pay: the product; Bot: the plan
    std::string type;  ///< Set
    std::string value; ///< Set, Platform

    /// Parses one line; on Error, error says what is wrong with it.
    static ParseResult parse(const std::string& text, int line, ScriptCommand& command,
                             std::string& error);
    /// The command as a script line that parses back to the same command
    /// (coordinates with enough digits to give back the same float).
    std::string toText() const;
    /// True for the commands that reach the game as input (touches, keys,
    /// settings, platform answers and callbacks, background and foreground),
    /// the ones a replay carries.
    bool isInput() const;
};

} // namespace desktop
