/*
 * Measures a level by running a Python script as a child process and turning its output lines into
 * a report. start() writes the level to a scratch file and spawns the child with its stdout on a
 * pipe; repeated poll() calls read the pipe, cut it into lines, update m_state and copy that to
 * the caller. The end of the output leads to finish(), which closes the pipe, collects the child
 * and removes the scratch file. cancel() ends in the same finish(), and start() calls it first, so
 * one object runs one measurement at a time.
 */
#include "ChildLevelMeasurer.h"

#include "EditorStateDump.h"
#include "core/Log.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace desktop {

namespace {

std::string ownProgram() {
    char path[PATH_MAX];
    // readlink() adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string("bubble");
}

std::string measureScript(const std::string& assetRoot) {
    if (const char* chosen = std::getenv("BUBBLE_MEASURE_SCRIPT")) {
        return chosen;
    }
    char real[PATH_MAX];
    // With assets in /repo/assets the script is /repo/assets/../scripts/measure-level. If the root
    // cannot be resolved, it is used as given.
    const std::string root = realpath(assetRoot.c_str(), real) ? std::string(real) : assetRoot;
    return root + "/../scripts/measure-level";
}

// Tolerant reading: a missing or wrong list gives no games, and entries that are not objects are
// skipped.
std::vector<editor::MeasuredGame> gameList(const rapidjson::Value& object, const char* key) {
    std::vector<editor::MeasuredGame> out;
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsArray()) {
        return out;
    }
    for (const auto& game : member->value.GetArray()) {
        if (!game.IsObject()) {
            continue;
        }
        out.push_back(readMeasuredGame(game));
    }
    return out;
}

} // namespace

ChildLevelMeasurer::ChildLevelMeasurer(std::string assetRoot, bool blocking)
    : m_assetRoot(std::move(assetRoot)), m_blocking(blocking) {}

ChildLevelMeasurer::~ChildLevelMeasurer() {
    cancel();
}

bool ChildLevelMeasurer::start(const std::string& levelText, int number, int seeds) {
    cancel();
    // Must follow cancel(), which may have left "stopped" in the state of the previous run.
    m_state = editor::MeasureReport();
    char name[] = "/tmp/bubble-editor-level-XXXXXX";
    const int file = mkstemp(name);
    if (file < 0) {
        m_state.error = "no scratch file for the level";
        return false;
    }
    // mkstemp() is needed for a unique name and the file behind it; the text is written through a
    // stream instead.
    close(file);
    m_levelFile = name;
    std::ofstream(m_levelFile, std::ios::binary | std::ios::trunc) << levelText;

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        m_state.error = "no pipe to the measurement";
        return false;
    }
    const std::string script = measureScript(m_assetRoot);
    const std::string program = ownProgram();
    const std::vector<std::string> arguments = {"python3",      script,
                                                "--level-file", m_levelFile,
                                                "--number",     std::to_string(number),
                                                "--seeds",      std::to_string(seeds),
                                                "--bubble",     program,
                                                "--assets",     m_assetRoot};
    // Holds pointers into the strings of arguments, so that vector must stay alive and unchanged
    // until the spawn call returns.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0); // its own group: cancel stops every game
    const int spawned =
        posix_spawnp(&m_child, "python3", &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent has to drop its copy of the writing end: while it is open, read() would never
    // report the end of the output and poll() would never reach finish().
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        // Back to -1, so that cancel() signals nothing and finish() waits for nothing.
        m_child = -1;
        m_state.error = "python3 could not be started for " + script;
        engine::log("editor: %s", m_state.error.c_str());
        return false;
    }
    m_output = pipeEnds[0];
    if (!m_blocking) {
        fcntl(m_output, F_SETFL, fcntl(m_output, F_GETFL) | O_NONBLOCK);
    }
    m_state.running = true;
    m_state.gamesTotal = 3 * seeds; // both players with its shots, the casual one with plenty
    engine::log("editor: measuring level %d with %d seeds (%s)", number, seeds, script.c_str());
    return true;
}

void ChildLevelMeasurer::poll(editor::MeasureReport& report) {
    while (m_output >= 0) {
        // Full lines already held are used up before more is read. A chunk "progress 1 60\nprog"
        // yields one line and leaves "prog" to be joined with the next chunk.
        const size_t newline = m_pending.find('\n');
        if (newline != std::string::npos) {
            const std::string line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            readLine(line, m_state);
            if (m_blocking) {
                break; // one line a frame
            }
            continue;
        }
        char chunk[4096];
        const ssize_t got = read(m_output, chunk, sizeof(chunk));
        if (got > 0) {
            m_pending.append(chunk, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            break; // nothing yet
        }
        // Sets m_output to -1, which also ends the loop.
        finish(); // the child closed its output
    }
    report = m_state;
}

void ChildLevelMeasurer::readLine(const std::string& line, editor::MeasureReport& report) {
    int done = 0, total = 0;
    // "progress 12 60" sets 12 games done of 60, replacing the total estimated in start(). Lines
    // of no known kind are ignored further down.
    if (std::sscanf(line.c_str(), "progress %d %d", &done, &total) == 2) {
        report.gamesDone = done;
        report.gamesTotal = total;
        return;
    }
    if (line.compare(0, 6, "error ") == 0) {
        report.error = line.substr(6);
        return;
    }
    if (line.compare(0, 7, "result ") != 0) {
        return;
    }
    rapidjson::Document result;
    result.Parse(line.c_str() + 7);
    if (result.HasParseError() || !result.IsObject()) {
        report.error = "the measurement's result could not be read";
        return;
    }
    report.finished = true;
    report.running = false;
    report.plan = "bot win";
    editor::MeasuredGames games;
    games.precise = gameList(result, "games");
    games.casual = gameList(result, "casual_games");
    games.needs = gameList(result, "needs");
    editor::summarizeMeasurement(games, intMemberOf(result, "number"), intMemberOf(result, "count"),
                                 report);
}

void ChildLevelMeasurer::finish() {
    if (m_output >= 0) {
        close(m_output);
        m_output = -1;
    }
    if (m_child > 0) {
        int status = 0;
        // Waits until the child has exited and collects its status, so no zombie process stays
        // behind.
        waitpid(m_child, &status, 0);
        // An error already noted, such as "stopped" or one the script sent, is kept. A child ended
        // by a signal has no exit code and is shown as -1.
        if (!m_state.finished && m_state.error.empty()) {
            m_state.error = "the measurement ended without a result (exit " +
                            std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
        }
        m_child = -1;
    }
    m_state.running = false;
    if (!m_levelFile.empty()) {
        std::remove(m_levelFile.c_str());
        m_levelFile.clear();
    }
}

void ChildLevelMeasurer::cancel() {
    if (m_child > 0) {
        // The negative id addresses the whole process group, whose id equals the child's because
        // start() put it in a group of its own.
        kill(-m_child, SIGTERM);
        m_state.error = "stopped";
    }
    finish();
    // Half a line left from this run would otherwise be put before the first line of the next.
    m_pending.clear();
}

} // namespace desktop
