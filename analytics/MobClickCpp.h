#pragma once
// The analytics library the game reports to: sessions, level starts, finishes
// and failures, and the player's level. Every call becomes one JSON line with a
// wall-clock timestamp in milliseconds ("time"), appended to "analytics.jsonl"
// in the event folder; the file is rotated to "analytics.jsonl.1" when the next
// line would take it past the size limit, so at most two files of bounded size
// exist. Each line is flushed at once, so a crash loses nothing written before.
//
// Lines look like {"time":1712000000000,"event":"start_level","level":"7"};
// the events are "start" (app_key, channel), "start_level", "finish_level",
// "fail_level" (level), "user_level" (level, a number), "background"
// (session_seconds: frame time summed by mainloop since the last start or
// foreground) and "foreground".
//
// Every call is accepted at any time. Calls made before an event folder is set
// are kept (up to kMaxPendingLines) and written once it is; a folder that
// cannot be written is reported once on stderr and events are then dropped.
// All state is static and lives in this library; end() closes the file and
// forgets everything (the next call starts afresh). Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#if defined(BUBBLE_ANALYTICS_BUILDING)
#define BUBBLE_ANALYTICS_API __attribute__((visibility("default")))
#else
#define BUBBLE_ANALYTICS_API
#endif

namespace umeng {

class BUBBLE_ANALYTICS_API MobClickCpp {
public:
    static constexpr const char* kLogFileName = "analytics.jsonl";
    static constexpr size_t kDefaultMaxFileBytes = 256 * 1024;
    static constexpr size_t kMaxPendingLines = 1000;
    static constexpr size_t kMaxRecentLines = 1000;

    /// Starts a session for the application key and the channel it was shipped on.
    static void startWithAppkey(const char* appKey, const char* channelId);
    /// The per-frame hook: dt is the frame time in seconds.
    static void mainloop(float dt);
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();

    static void startLevel(const char* level);
    static void finishLevel(const char* level);
    static void failLevel(const char* level);
    static void setUserLevel(int level);

    /// The folder of the event file (the game's data folder); writes what was kept so far.
    static void setEventFolder(const std::string& folder);
    /// Size limit of one event file; at least one line is always written.
    static void setMaxFileBytes(size_t bytes);
    /// The lines written or kept since the last take, oldest first (at most
    /// kMaxRecentLines), for hosts that show what was reported.
    static std::vector<std::string> takeRecentLines();
    /// Where "time" comes from: a function answering milliseconds (a headless
    /// host makes runs repeatable with its frame clock); null restores the
    /// system clock. Kept across end().
    static void setTimeSource(int64_t (*millis)());
    /// Closes the file and forgets the folder, the session and every kept line.
    static void end();
};

} // namespace umeng
