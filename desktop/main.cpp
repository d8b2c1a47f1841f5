// The desktop host: the game in a window, or headless for scripts and tests.

#include "CalibrationTool.h"
#include "Gallery.h"
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "LevelCheckTool.h"
#include "WindowHost.h"

#include "core/Log.h"

#include <cstdio>

// The order of the checks decides which mode wins when several options are set, and the chosen
// mode's result becomes the exit code.
int main(int argc, char** argv) {
    desktop::HostOptions options;
    std::string error;
    if (!desktop::HostOptions::parse(argc, argv, options, error)) {
        // Bad arguments report to stderr and exit with 2, while requested help goes to stdout and
        // exits with 0.
        std::fprintf(stderr, "bubble: %s\n%s", error.c_str(), desktop::HostOptions::usage());
        return 2;
    }
    if (options.showHelp) {
        std::fputs(desktop::HostOptions::usage(), stdout);
        return 0;
    }
    engine::setLogVerbose(options.verbose);
    if (options.calibrate) {
        return desktop::runCalibration();
    }
    if (!options.checkLevelFiles.empty()) {
        return desktop::runLevelChecks(options);
    }
    // Must come before the plain headless check, which would otherwise take gallery runs too.
    if (options.headless && !options.galleryDir.empty()) {
        desktop::Gallery gallery(options);
        return gallery.run();
    }
    if (options.headless) {
        desktop::HeadlessHost host(options);
        return host.run();
    }
    desktop::WindowHost host(options);
    return host.run();
}
