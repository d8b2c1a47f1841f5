#pragma once
// `bubble --headless --gallery DIR`: draws the content for looking at it.
// Every layout file of the asset folder is drawn over the game background,
// at rest and at the middle and end of each of its animations; every movement
// of every armature is drawn at four points of its time, a page of movements
// per armature. The PNGs go into DIR with an index.html that shows them all
// and lists, under each picture, the log lines its files caused.
//
// The gallery sets up its own offscreen display and the director; it runs
// no application. The host's main() creates it on the stack and runs it.

#include "HostOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SdlDisplay;
class Scene;
} // namespace engine

namespace desktop {

class Gallery {
public:
    explicit Gallery(const HostOptions& options);
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    /// Draws everything; the exit code: 0 when every file loaded without a
    /// log line, 1 when some file logged a problem, 2 when nothing could be drawn.
    int run();

private:
    struct Entry {
        std::string section; ///< "Layouts" or "Armatures"
        std::string title;
        std::vector<std::string> pictures; ///< file names in the gallery folder
        std::vector<std::string> problems; ///< log lines met while drawing it
    };

    void drawLayout(const std::string& path);
    void drawArmatureFile(const std::string& path, const std::string& text);
    /// Puts the scene on stage and draws one frame.
    void show(engine::Scene* scene);
    /// Shows the scene for one frame (null: the running one as last drawn)
    /// and writes the frame as DIR/name.
    bool shoot(engine::Scene* scene, const std::string& name);
    bool writeIndex() const;

    HostOptions m_options;
    std::unique_ptr<engine::SdlDisplay> m_display;
    std::vector<Entry> m_entries;
    std::vector<std::string> m_lines; ///< log lines since the current entry began
    bool m_sceneRunning = false;
};

} // namespace desktop
