#pragma once
// Asset paths of the content tables, in one place.

namespace content {

constexpr const char* kBubbleTablePath = "Doc_CSV/PopBub.csv";
constexpr const char* kUpTablePath = "Doc_CSV/PopBubUp.csv";
constexpr const char* kDownTablePath = "Doc_CSV/PopBubDown.csv";
constexpr const char* kLevelFileFormat = "Leveljson/Level_%d.json";
constexpr const char* kUiConfigPath = "UI/ui_cfg.json";

/// The level point table. The run-time globals will own this path
/// (GlobalData::getLevelPointFilePath()); until they exist it is answered here, and this
/// function is the one place to switch over.
inline const char* levelPointFilePath() {
    return "Doc_CSV/Point.csv";
}

} // namespace content
