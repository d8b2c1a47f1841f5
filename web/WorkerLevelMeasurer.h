#pragma once
// The browser's "How hard": each game of the measurement is played in a Web Worker of
// its own (web/measure-worker.js runs the desktop's headless host and bot built for it,
// web/measure_main.cpp), a few at a time, by the page's pool (Module.bubbleMeasure in
// web/shell.html). The games are those of scripts/measure-level: the precise and the
// casual player with the level's shots and the casual player with plenty, seeds 1 to S.
// The page's frames go on meanwhile; each poll reads how many games are done, and the
// last one their results. The finished report is also left on the page (as the desktop
// dump's "measure" shows it) in Module.bubbleMeasure.report.
//
// Ownership: the web host makes it for the editor and registers it for the run; the
// host lives as long as the page.

#include "editor/LevelMeasurer.h"

#include <string>

namespace web {

class WorkerLevelMeasurer : public editor::LevelMeasurer {
public:
    bool start(const std::string& levelText, int number, int seeds) override;
    void poll(editor::MeasureReport& report) override;
    void cancel() override;

    /// The jobs of a measurement, as the page's pool takes them: a JSON list of
    /// {index, number, seed, level, script} (script "" for the precise bot). Empty
    /// when the level's text is no JSON object.
    static std::string jobsJson(const std::string& levelText, int number, int seeds);

private:
    void finish();

    int m_seeds = 0;
    int m_number = 0;
    editor::MeasureReport m_state;
};

} // namespace web
