/*
 * Adds the game's own sections to a headless dump by registering one writer function for each. The
 * progress writer reads the shared game objects at the moment it runs, so nothing is cached
 * between dumps. The analytics writer takes the lines gathered by the library, and the sections
 * for game, menu and editor come from their own files.
 */
#include "GameDumpSections.h"

#include "EditorStateDump.h"
#include "GameStateDump.h"
#include "MenuStateDump.h"

#include "MobClickCpp.h"
#include "progress/GlobalData.h"
#include "progress/OpJni.h"
#include "progress/UserData.h"

#include <string>

namespace desktop {

namespace {

void writeProgress(JsonWriter& writer) {
    GlobalData* globals = GlobalData::sharedGlobalData();
    UserData* record = UserData::sharedUserData();
    writer.StartObject();
    writer.Key("coins");
    writer.Int(globals->GetUserGold());
    writer.Key("unlock_level");
    writer.Int(record->GetUnlockLevel());
    writer.Key("current_level");
    writer.Int(record->currentLevel);
    writer.Key("effects_on");
    writer.Bool(record->GetIsMusicOn());
    writer.Key("music_on");
    writer.Bool(record->GetIsSoundOn());
    writer.Key("last_coins_reward");
    writer.Int(OpJni::_coinsReward);
    writer.Key("free_revive_pending");
    writer.Bool(globals->getfreeFuhuo());
    writer.Key("play_width");
    StateDump::writeNumber(writer, globals->playWidth);
    writer.Key("centre_play_column");
    writer.Bool(globals->centrePlayColumn);
    writer.Key("play_column_offset");
    StateDump::writeNumber(writer, globals->getPlayColumnOffset());
    writer.EndObject();
}

void writeAnalytics(JsonWriter& writer) {
    writer.StartArray();
    // Each line is one JSON object the library wrote itself.
    for (const std::string& line : umeng::MobClickCpp::takeRecentLines()) {
        // The line is inserted as it stands, without quoting or checking, so a line that is not
        // one complete JSON object would spoil the whole dump.
        writer.RawValue(line.c_str(), line.size(), rapidjson::kObjectType);
    }
    writer.EndArray();
}

} // namespace

void addGameSections(StateDump& dump) {
    dump.addSection("progress", writeProgress);
    // Marked as events because the lines tell what happened since an earlier moment, while the
    // other sections describe the present state.
    dump.addSection("analytics", writeAnalytics, StateDump::SectionKind::Events);
    addGameStateSection(dump);
    addMenuStateSection(dump);
    addEditorStateSection(dump);
}

} // namespace desktop
