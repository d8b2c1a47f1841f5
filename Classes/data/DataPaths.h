#pragma once
// Asset paths of the content tables, in one place.

namespace content {

constexpr const char* kBubbleTablePath = "Doc_CSV/PopBub.csv";
constexpr const char* kUpTablePath = "Doc_CSV/PopBubUp.csv";
constexpr const char* kDownTablePath = "Doc_CSV/PopBubDown.csv";
constexpr const char* kLevelFileFormat = "Leveljson/Level_%d.json";
constexpr const char* kUiConfigPath = "UI/ui_cfg.json";

/// The level point table. GlobalData::getLevelPointFilePath() answers this too;
/// the loader reads it here, so the content tables load without starting the
/// run-time globals (whose start writes the player record).
inline const char* levelPointFilePath() {
    return "Doc_CSV/Point.csv";
}

} // namespace content
