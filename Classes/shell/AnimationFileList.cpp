/*
 * Supplies the animation paths the loading step registers: a fixed list of effects, and the
 * expansion of one table row into its numbered files.
 */
#include "shell/AnimationFileList.h"

#include "board/NumberedName.h"

namespace AnimationFileList {

std::vector<std::string> fixedEffectFiles() {
    return {
        "zb_effect/zb_maoqiu_hong/zb_maoqiu_hong.ExportJson",
        "zb_effect/zb_maoqiu_huang/zb_maoqiu_huang.ExportJson",
        "zb_effect/zb_maoqiu_lan/zb_maoqiu_lan.ExportJson",
        "zb_effect/zb_fireball/zb_fireball.ExportJson",
        "zb_effect/zb_zhadan/zb_zhadan.ExportJson",
        "zb_effect/zb_caiqiu/zb_caiqiu.ExportJson",
        "zb_effect/zb_tube/zb_tube.ExportJson",
        "zb_effect/zb_shandianEnd/zb_shandianEnd.ExportJson",
        "zb_effect/zb_glowEnd/zb_glowEnd.ExportJson",
        "zb_effect/zb_lightball/zb_lightball.ExportJson",
        "zb_effect/zb_coin/zb_coin.ExportJson",
    };
}

std::vector<std::string> filesOf(const std::string& path, int count) {
    if (count < 1) {
        return {path};
    }
    std::vector<std::string> files;
    files.reserve(static_cast<size_t>(count));
    for (int number = 1; number <= count; ++number) {
        // The number is passed twice, once for the folder and once for the file: "a%d/b%d" with
        // count 2 gives a1/b1, then a2/b2. Numbering starts at 1, not 0.
        files.push_back(FormatNumberedName(path, {number, number}));
    }
    return files;
}

} // namespace AnimationFileList
