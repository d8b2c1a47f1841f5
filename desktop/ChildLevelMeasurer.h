#pragma once
// The desktop's "How hard": runs scripts/measure-level as a child process (its games
// run in parallel processes of their own) and reads its lines as they come, so the
// editor's frames go on. The script lies in the repository beside the asset folder
// ($BUBBLE_MEASURE_SCRIPT overrides it); the games are played by this very program,
// and their figures and suggestion come from editor::summarizeMeasurement.
//
// Ownership: the host environment owns it and registers it with the editor for the
// run. Its destructor stops a measurement still running (the child's process group).

#include "editor/LevelMeasurer.h"

#include <string>
#include <sys/types.h>

namespace desktop {

class ChildLevelMeasurer : public editor::LevelMeasurer {
public:
    /// blocking: each poll waits for the child's next line (headless runs, whose frames
    /// do not follow the clock: a measurement then takes the same frames every run).
    ChildLevelMeasurer(std::string assetRoot, bool blocking);
    ~ChildLevelMeasurer() override;
    ChildLevelMeasurer(const ChildLevelMeasurer&) = delete;
    ChildLevelMeasurer& operator=(const ChildLevelMeasurer&) = delete;

    bool start(const std::string& levelText, int number, int seeds) override;
    void poll(editor::MeasureReport& report) override;
    void cancel() override;

private:
    void readLine(const std::string& line, editor::MeasureReport& report);
    void finish();

    std::string m_assetRoot;
    bool m_blocking;
    pid_t m_child = -1;
    int m_output = -1;
    std::string m_levelFile;
    std::string m_pending; ///< bytes read after the last full line
    editor::MeasureReport m_state;
};

} // namespace desktop
