/*
 * Loads one level file at a time into the public members of a single holder. InitLveleData first
 * asks levelProblem for a verdict, which test-loads the file into a throwaway holder and remembers
 * the answer per level; a level that passes is then read again into the shared holder. Both routes
 * parse through loadLevelText, so the trial and the real load follow the same rules. Cells and
 * tiles are kept when they lie on the grid, while "sub" entries are kept wherever they are placed.
 */
#include "data/LevelCSVData.h"

#include "core/Log.h"
#include "data/DataPaths.h"
#include "data/GridShape.h"
#include "data/JsonFieldReader.h"
#include "platform/FileUtils.h"

#include <cstdio>

using content::field;
using content::JsonFieldReader;

LevelCSVData* LevelCSVData::m_instance = nullptr;

LevelCSVData* LevelCSVData::getInstance() {
    if (!m_instance) {
        m_instance = new LevelCSVData();
    }
    return m_instance;
}

// Pointers from getInstance and references from levelProblem dangle after this. Deleting null is
// harmless, so a second call does nothing.
void LevelCSVData::destroyInstance() {
    delete m_instance;
    m_instance = nullptr;
}

namespace {

std::string levelPath(int level) {
    char path[64];
    std::snprintf(path, sizeof(path), content::kLevelFileFormat, level);
    return path;
}

} // namespace

bool LevelCSVData::InitLveleData(int level) {
    // An empty verdict means playable. On a refusal the level members are emptied, but the
    // remembered verdicts stay.
    if (!levelProblem(level).empty()) {
        clearLevel();
        return false;
    }
    const std::string path = levelPath(level);
    // The trial load kept nothing here, so the text is read and parsed again, this time with
    // dropped cells and bad members reaching the log.
    return loadLevelText(engine::FileUtils::getInstance()->getStringFromFile(path), path);
}

// The reference points into m_problems. std::map does not move its elements on later inserts, so
// it stays valid until the instance is deleted.
const std::string& LevelCSVData::levelProblem(int level) {
    // Good verdicts are stored too, so a file that changes after its first check keeps its old
    // verdict.
    auto known = m_problems.find(level);
    if (known != m_problems.end()) {
        return known->second;
    }
    const std::string path = levelPath(level);
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    // A separate holder takes the trial load, so asking about one level leaves the members of the
    // level in play untouched.
    LevelCSVData scratch;
    // Only the verdict is logged here; the file's own problems are logged when it is played.
    const engine::LogSink previousSink = engine::setLogSink([](const std::string&) {});
    const bool loaded = !text.empty() && scratch.loadLevelText(text, path);
    // The sink has to be back before the refusal is logged below, or that line would be swallowed
    // as well.
    engine::setLogSink(previousSink);
    std::string problem;
    if (text.empty()) {
        problem = "the file is missing or empty";
    } else if (!loaded) {
        problem = "the file is not a JSON object";
    } else if (scratch.ballNumber < 1 || scratch.ballNumber > kMaxShots) {
        // Both ends of the range are playable. A count of 0 gives the text: "BallNumber" is 0, not
        // 1 to 9999.
        problem = "\"BallNumber\" is " + std::to_string(scratch.ballNumber) + ", not 1 to " +
                  std::to_string(kMaxShots);
    }
    if (!problem.empty()) {
        problem = path + " cannot be played: " + problem;
        engine::log("%s", problem.c_str());
    }
    // emplace hands back the place of the stored string, so the caller gets the map's copy and not
    // the local one.
    return m_problems.emplace(level, problem).first->second;
}

void LevelCSVData::clearLevel() {
    bubbleCells.clear();
    tiles.clear();
    subs.clear();
    objChances.clear();
    star1 = star2 = star3 = 0;
    levelType = 0;
    goalNumber = 0;
    goalKey.clear();
    ballNumber = 0;
}

namespace {

/// Calls readElement(element, name) for every object of the array member listKey,
/// in order; other elements, and a listKey that is not an array, are logged and skipped.
template <typename ReadElement>
void forEachObject(const JsonFieldReader& reader, const rapidjson::Value& root, const char* listKey,
                   ReadElement&& readElement) {
    const rapidjson::Value* list = reader.listMember(root, "root", listKey);
    if (!list) {
        return;
    }
    for (rapidjson::SizeType index = 0; index < list->Size(); ++index) {
        const std::string name = JsonFieldReader::elementName(listKey, index);
        if ((*list)[index].IsObject()) {
            readElement((*list)[index], name);
        } else {
            reader.logProblem(name, "not an object; skipped");
        }
    }
}

/// Appends a cell-bound record unless its (x, y) lies outside the grid, which would make
/// the board write outside its arrays.
template <typename Record>
void appendIfOnGrid(const JsonFieldReader& reader, const std::string& name, const Record& record,
                    std::vector<Record>& out) {
    if (IsValidPos(record.x, record.y)) {
        out.push_back(record);
        return;
    }
    engine::log("%s: %s at cell (%d, %d) is outside the grid; dropped", reader.fileName().c_str(),
                name.c_str(), record.x, record.y);
}

/// A "sub" or "tile" element: the same four members, read into either record.
template <typename Record>
Record readPlacedObject(const JsonFieldReader& reader, const rapidjson::Value& element,
                        const std::string& name) {
    Record record;
    reader.readObject(element, name, record, field("key", &Record::key), field("x", &Record::x),
                      field("y", &Record::y), field("T", &Record::T));
    return record;
}

} // namespace

// Nothing is replaced until the text has parsed as an object. The shot range is not part of this
// result: a direct caller gets true for a level that levelProblem would refuse.
bool LevelCSVData::loadLevelText(const std::string& text, const std::string& fileName) {
    const JsonFieldReader reader(fileName);
    rapidjson::Document document;
    if (!reader.parseObjectOrLog(text, document, "the level cannot be played")) {
        return false;
    }

    // Each list is emptied before it is filled, because the callbacks append and a second load
    // would otherwise add to the previous level.
    objChances.clear();
    forEachObject(reader, document, "ObjChance",
                  [&](const rapidjson::Value& element, const std::string& name) {
                      ObjChance chance;
                      reader.readObject(element, name, chance, field("Key", &ObjChance::Key),
                                        field("P", &ObjChance::P));
                      objChances.push_back(chance);
                  });

    bubbleCells.clear();
    forEachObject(reader, document, "bubble",
                  [&](const rapidjson::Value& element, const std::string& name) {
                      LEVELDATA cell;
                      reader.readObject(element, name, cell, field("key", &LEVELDATA::key),
                                        field("x", &LEVELDATA::x), field("y", &LEVELDATA::y),
                                        field("T", &LEVELDATA::T), field("I", &LEVELDATA::I),
                                        field("C", &LEVELDATA::C), field("F", &LEVELDATA::F));
                      appendIfOnGrid(reader, name, cell, bubbleCells);
                  });

    subs.clear();
    forEachObject(reader, document, "sub",
                  [&](const rapidjson::Value& element, const std::string& name) {
                      // No grid test here, unlike bubbles and tiles, so positions in subs may lie
                      // outside the grid.
                      subs.push_back(readPlacedObject<UPATA>(reader, element, name));
                  });

    tiles.clear();
    forEachObject(
        reader, document, "tile", [&](const rapidjson::Value& element, const std::string& name) {
            appendIfOnGrid(reader, name, readPlacedObject<DOWNDATA>(reader, element, name), tiles);
        });

    // A default-constructed Value is JSON null, which lets the reads below run without a separate
    // branch for a missing section.
    static const rapidjson::Value absent; // a "Star" or "LevelType" missing or not an object
    const rapidjson::Value* star = reader.objectMember(document, "root", "Star");
    const rapidjson::Value& stars = star ? *star : absent;
    reader.read(stars, "Star", "star1", star1);
    reader.read(stars, "Star", "star2", star2);
    reader.read(stars, "Star", "star3", star3);

    const rapidjson::Value* type = reader.objectMember(document, "root", "LevelType");
    const rapidjson::Value& goal = type ? *type : absent;
    reader.read(goal, "LevelType", "Type", levelType);
    reader.read(goal, "LevelType", "Number", goalNumber);
    // Cleared first, so the previous level's key cannot survive into a level that gives none.
    goalKey.clear();
    reader.read(goal, "LevelType", "Key", goalKey);

    reader.read(document, "root", "BallNumber", ballNumber);
    return true;
}
