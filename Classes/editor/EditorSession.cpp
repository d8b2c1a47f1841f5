/*
 * Loads a level into the session and saves it back, with unfinished work kept in a draft beside
 * the level file. Loading tries the draft, the level file, the shipped level and last a new level,
 * and takes the first that reads and parses. Saving writes the level file only when the checks
 * find nothing, and otherwise the draft. Both leave a line in status telling what happened.
 */
#include "editor/EditorSession.h"

#include "core/Log.h"
#include "platform/FileUtils.h"

#include <cstdio>
#include <fstream>

namespace editor {

namespace {

std::string fileName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool readText(const std::string& path, std::string& text) {
    std::vector<uint8_t> bytes;
    if (!engine::FileUtils::readWholeFile(path, bytes)) {
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

/// Writes beside the file and renames over it, so a failed write never leaves half a level.
bool writeWhole(const std::string& path, const std::string& text) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) {
        engine::FileUtils::createDirectories(path.substr(0, slash));
    }
    const std::string scratch = path + ".saving";
    {
        // The enclosing block ends before the rename, so the stream is closed and the scratch file
        // complete when it takes the real name.
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail only when it is written out, so it is flushed before the stream's
        // state is tested.
        out.flush();
        if (!out) {
            std::remove(scratch.c_str());
            return false;
        }
    }
    if (std::rename(scratch.c_str(), path.c_str()) != 0) {
        std::remove(scratch.c_str());
        return false;
    }
    return true;
}

} // namespace

EditedLevel newLevel() {
    EditedLevel level;
    for (const char* key : {"red", "yellow", "blue"}) {
        ObjChance chance;
        chance.Key = key;
        level.chances.push_back(chance);
    }
    shareChancesEvenly(level.chances);
    level.goalKind = kGoalCollect;
    level.goalKey = "red";
    level.goalNumber = 5;
    level.shots = 20;
    level.star1 = 1000;
    level.star2 = 3000;
    level.star3 = 5000;
    return level;
}

EditorSession::EditorSession(int number, std::string levelPath, TypeKeys keys)
    : m_number(number), m_levelPath(std::move(levelPath)), m_keys(std::move(keys)) {}

std::string EditorSession::draftPath() const {
    const std::string suffix = ".json";
    // The size test comes first so that the subtraction cannot wrap on a short path. Level_7.json
    // gives Level_7.draft.json; a path without the suffix just gets .draft.json added.
    const bool json =
        m_levelPath.size() > suffix.size() &&
        m_levelPath.compare(m_levelPath.size() - suffix.size(), suffix.size(), suffix) == 0;
    return (json ? m_levelPath.substr(0, m_levelPath.size() - suffix.size()) : m_levelPath) +
           ".draft.json";
}

void EditorSession::load() {
    std::string text;
    // Each attempt reads into this local, so m_level changes only once a source has parsed.
    EditedLevel read;
    const std::string draft = draftPath();
    // A draft that is missing or does not parse falls through to the level file.
    if (readText(draft, text) && readLevelText(text, draft, read)) {
        m_level = read;
        m_saved = EditedLevel(); // the draft is not the level file: it is unsaved work
        status = "opened the draft " + fileName(draft) + ": save writes the level";
        return;
    }
    if (readText(m_levelPath, text) && readLevelText(text, m_levelPath, read)) {
        m_level = read;
        m_saved = read;
        status = "opened " + fileName(m_levelPath);
        return;
    }
    // A level file elsewhere (--level-file, the browser's data folder) starts from the
    // shipped level of its number, when there is one.
    const std::string shipped = "Leveljson/Level_" + std::to_string(m_number) + ".json";
    if (readLevelText(engine::FileUtils::getInstance()->getStringFromFile(shipped), shipped,
                      read)) {
        m_level = read;
        m_saved = EditedLevel(); // not in the level file yet
        status = "opened the shipped level " + std::to_string(m_number) + ": save writes " +
                 fileName(m_levelPath);
        return;
    }
    m_level = newLevel();
    // Both copies are equal here, so an untouched new level compares as unchanged.
    m_saved = m_level;
    status = "a new level: save writes " + fileName(m_levelPath);
}

SaveResult EditorSession::save() {
    SaveResult result;
    const std::vector<LevelProblem> found = problems();
    // A single problem is enough to send the save to the draft, which leaves the level file and
    // m_saved as they were.
    result.draft = !found.empty();
    result.path = result.draft ? draftPath() : m_levelPath;
    result.written = writeWhole(result.path, writeLevelText(m_level));
    if (!result.written) {
        engine::log("editor: could not write %s", result.path.c_str());
        result.message = "could not write " + result.path;
    } else if (result.draft) {
        result.message =
            "the checks refuse the level: saved only the draft " + fileName(result.path);
    } else {
        m_saved = m_level;
        // load() tries the draft first, so one left behind would be opened instead of the level
        // just saved.
        std::remove(draftPath().c_str()); // the level file now holds the draft's work
        result.message = "saved " + fileName(result.path);
    }
    status = result.message;
    return result;
}

} // namespace editor
