// The window host without a display: it opens nothing, says why and what
// runs without one, and exits with 2. (With a display, under Xvfb, see
// window_answers_a_click.sh.)

#include "WindowHost.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

TEST(WindowHostTest, WithoutADisplayItExitsWithTwoAndSaysHeadlessRunsWithoutOne) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        unsetenv(variable);
    }
    desktop::HostOptions options;
    options.demo = true;
    options.assetRoot = std::string(BUBBLE_SOURCE_DIR) + "/assets";
    options.dataDir = std::string(BUBBLE_BINARY_DIR) + "/window-host-test-data";

    // A host that runs on regardless is ended after a while (SDL turns the
    // signal into a quit), so the case fails rather than hangs.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!finished.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) {
            kill(getpid(), SIGTERM);
        }
    });

    testing_support::LogCapture log;
    int exitCode = desktop::WindowHost(options).run();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();

    EXPECT_EQ(exitCode, 2);
    EXPECT_EQ(log.count({"no display was found", "--headless runs without one"}), 1);
    EXPECT_FALSE(log.contains("window open"));
}

} // namespace
