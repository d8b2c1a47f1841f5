/*
 * Writes the "menus" section of the state dump: the screen in front, the level map's position and
 * the open dialogs. writeMenus() reads all of it from the running scene at the moment it is
 * called. Its helpers take the menu layer or the map as a pointer that may be null, because the
 * loading transition has neither.
 */
#include "MenuStateDump.h"

#include "menus/BubbleActing.h"
#include "menus/BubbleGiftBox.h"
#include "menus/BubbleStart.h"
#include "menus/DialogLayer.h"
#include "menus/EnterLayer.h"
#include "menus/PapawGoldsLayer.h"
#include "shell/OnlyScene.h"

#include "core/Director.h"
#include "core/Scene.h"
#include "ui/TableView.h"

#include <string>
#include <vector>

namespace desktop {

namespace {

// Looks at direct children only and returns the first that is a T or derives from it, or null.
template <typename T> T* childOfClass(engine::Node* parent) {
    for (engine::Node* child : parent->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child)) {
            return typed;
        }
    }
    return nullptr;
}

/// The screen in front: the gift box over the map, the map, the welcome
/// screen, else a loading screen (the menu scene's own or the transition).
const char* visibleLayer(engine::Scene& scene, OnlyScene* menu) {
    if (!menu) {
        return "loading";
    }
    // The gift box is tested before the map, since the map is still there beneath it and would
    // otherwise be reported.
    if (dynamic_cast<BubbleGiftBox*>(scene.getChildByTag(EnterLayer::kGiftBoxTag))) {
        return "gift";
    }
    if (menu->getLevelMap()) {
        return "level_map";
    }
    return menu->getWelcomeScreen() ? "welcome" : "loading";
}

/// Dialogs open on the menus, by class, in drawing order: the menu layer's, then the scene's.
std::vector<std::string> openDialogs(engine::Scene& scene, OnlyScene* menu) {
    std::vector<std::string> names;
    auto collect = [&names](engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            // These screens are left out before the dialog test, so one that also derives from
            // DialogLayer is not listed as a dialog.
            const bool screen =
                dynamic_cast<BubbleStart*>(child) || dynamic_cast<EnterLayer*>(child);
            if (!screen &&
                (dynamic_cast<DialogLayer*>(child) || dynamic_cast<PapawGoldsLayer*>(child))) {
                names.emplace_back(child->getClassName());
            }
        }
    };
    if (menu) {
        collect(menu);
    }
    collect(&scene);
    return names;
}

void writeLevelMap(JsonWriter& writer, EnterLayer* map) {
    // No map, or one without a table, gives a JSON null, so "level_map" has a value either way.
    if (!map || !map->getTableView()) {
        writer.Null();
        return;
    }
    int first = 0, last = 0;
    map->visibleLevels(first, last);
    writer.StartObject();
    writer.Key("levels");
    writer.Uint(map->getTableView()->getNumberOfRows());
    writer.Key("first_visible");
    writer.Int(first);
    writer.Key("last_visible");
    writer.Int(last);
    writer.Key("scroll_offset");
    StateDump::writeNumber(writer, map->getTableView()->getContentOffset().y);
    writer.EndObject();
}

void writeMenus(JsonWriter& writer) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    OnlyScene* menu = OnlyScene::running();
    // With no menu layer, a BubbleActing directly in the scene still counts and is reported as
    // "loading" with a null map. Without either, the whole section is null.
    if (!scene || (!menu && !childOfClass<BubbleActing>(scene))) {
        writer.Null();
        return;
    }
    writer.StartObject();
    writer.Key("layer");
    writer.String(visibleLayer(*scene, menu));
    writer.Key("level_map");
    writeLevelMap(writer, menu ? menu->getLevelMap() : nullptr);
    writer.Key("dialogs");
    writer.StartArray();
    for (const std::string& name : openDialogs(*scene, menu)) {
        StateDump::writeText(writer, name);
    }
    writer.EndArray();
    writer.EndObject();
}

} // namespace

void addMenuStateSection(StateDump& dump) {
    dump.addSection("menus", writeMenus);
}

} // namespace desktop
