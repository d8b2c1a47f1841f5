/*
 * Turns each reported event into one JSON line and hands it to emit, which remembers it for
 * takeRecentLines and then writes it to the open file or, while no folder is set, queues it.
 * setEventFolder opens the file and empties that queue into it, oldest first. All of this shares
 * one state object, which end() resets; the clock pointer is kept outside it and so survives.
 */
#include "MobClickCpp.h"

#include "EventLogFile.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>

namespace umeng {

namespace {

struct AnalyticsState {
    analytics::EventLogFile file;
    std::string folder;
    bool folderReported = false;     ///< a failure to open the file was told once
    std::deque<std::string> pending; ///< lines waiting for a folder
    std::deque<std::string> recent;  ///< lines for takeRecentLines
    size_t maxFileBytes = MobClickCpp::kDefaultMaxFileBytes;
    double sessionSeconds = 0.0;
};

// Built on first use, so a call made during static initialisation still finds a constructed state.
AnalyticsState& state() {
    static AnalyticsState instance;
    return instance;
}

int64_t systemClockMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t (*timeSource)() = systemClockMillis;

int64_t wallClockMillis() {
    return timeSource();
}

void keepBounded(std::deque<std::string>& lines, std::string line, size_t limit) {
    lines.push_back(std::move(line));
    while (lines.size() > limit) {
        lines.pop_front();
    }
}

/// Builds one event line; extra adds the event's own members.
template <typename Extra> std::string eventLine(const char* event, Extra extra) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("time");
    writer.Int64(wallClockMillis());
    writer.Key("event");
    writer.String(event);
    // The object is still open here, so extra must write complete key and value pairs, or nothing,
    // as the foreground event does.
    extra(writer);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void writeString(rapidjson::Writer<rapidjson::StringBuffer>& writer, const char* key,
                 const char* value) {
    writer.Key(key);
    // The writer needs a real string, so a null level, key or channel is logged as "".
    writer.String(value ? value : "");
}

void emit(std::string line) {
    AnalyticsState& s = state();
    // Passes a copy, because the line itself may still be written or moved into the queue below.
    keepBounded(s.recent, line, MobClickCpp::kMaxRecentLines);
    if (s.file.isOpen()) {
        s.file.appendLine(line);
    } else if (s.folder.empty()) {
        // A named folder without an open file means that opening failed; the line then stays in
        // the recent list only, and the queue does not grow.
        keepBounded(s.pending, std::move(line), MobClickCpp::kMaxPendingLines);
    }
}

void levelEvent(const char* event, const char* level) {
    emit(eventLine(event, [level](auto& writer) { writeString(writer, "level", level); }));
}

} // namespace

void MobClickCpp::startWithAppkey(const char* appKey, const char* channelId) {
    state().sessionSeconds = 0.0;
    emit(eventLine("start", [appKey, channelId](auto& writer) {
        writeString(writer, "app_key", appKey);
        writeString(writer, "channel", channelId);
    }));
}

void MobClickCpp::mainloop(float dt) {
    // A single NaN or infinite frame time would spoil the sum until the next reset, so it is
    // skipped like a zero or negative one.
    if (std::isfinite(dt) && dt > 0.0f) {
        state().sessionSeconds += dt;
    }
}

void MobClickCpp::applicationDidEnterBackground() {
    const double seconds = state().sessionSeconds;
    emit(eventLine("background", [seconds](auto& writer) {
        writer.Key("session_seconds");
        // Rounds to whole milliseconds: 12.34567 s becomes 12346 ms and is logged as 12.346. The
        // sum is not cleared here; the next foreground or start does that.
        writer.Double(std::round(seconds * 1000.0) / 1000.0);
    }));
}

void MobClickCpp::applicationWillEnterForeground() {
    state().sessionSeconds = 0.0;
    emit(eventLine("foreground", [](auto&) {}));
}

void MobClickCpp::startLevel(const char* level) {
    levelEvent("start_level", level);
}

void MobClickCpp::finishLevel(const char* level) {
    levelEvent("finish_level", level);
}

void MobClickCpp::failLevel(const char* level) {
    levelEvent("fail_level", level);
}

void MobClickCpp::setUserLevel(int level) {
    emit(eventLine("user_level", [level](auto& writer) {
        writer.Key("level");
        writer.Int(level);
    }));
}

void MobClickCpp::setEventFolder(const std::string& folder) {
    AnalyticsState& s = state();
    s.folder = folder;
    s.file.setMaxBytes(s.maxFileBytes);
    if (!s.file.open(folder, kLogFileName)) {
        if (!s.folderReported) {
            std::fprintf(stderr, "analytics: cannot write %s; events are dropped\n",
                         s.file.path().c_str());
            s.folderReported = true;
        }
        // Lines queued before a failed open are given up, so a later folder that works starts
        // without them.
        s.pending.clear();
        return;
    }
    // Written straight to the file, since going through emit again would list each line twice in
    // the recent lines.
    for (const std::string& line : s.pending) {
        s.file.appendLine(line);
    }
    s.pending.clear();
}

void MobClickCpp::setMaxFileBytes(size_t bytes) {
    // Kept in the state as well as applied to the file at once, because setEventFolder sets the
    // file's limit from this value each time.
    state().maxFileBytes = bytes;
    state().file.setMaxBytes(bytes);
}

std::vector<std::string> MobClickCpp::takeRecentLines() {
    std::deque<std::string>& recent = state().recent;
    std::vector<std::string> lines(recent.begin(), recent.end());
    recent.clear();
    return lines;
}

void MobClickCpp::setTimeSource(int64_t (*millis)()) {
    timeSource = millis ? millis : systemClockMillis;
}

void MobClickCpp::end() {
    AnalyticsState& s = state();
    s.file.close();
    s.folder.clear();
    // Lets a failure to open be reported again after a restart.
    s.folderReported = false;
    s.pending.clear();
    s.recent.clear();
    s.maxFileBytes = kDefaultMaxFileBytes;
    s.sessionSeconds = 0.0;
}

} // namespace umeng
