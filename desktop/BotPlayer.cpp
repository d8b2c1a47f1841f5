#include "BotPlayer.h"

#include "CasualAim.h"
#include "ScriptSession.h"

#include "data/NewBCSVData.h"

#include "core/Log.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace desktop {

namespace {

using Json = rapidjson::Value;

const Json* member(const Json& object, const char* name) {
    if (!object.IsObject()) {
        return nullptr;
    }
    auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

bool flag(const Json& object, const char* name) {
    const Json* value = member(object, name);
    return value && value->IsBool() && value->GetBool();
}

double number(const Json& object, const char* name, double fallback = 0.0) {
    const Json* value = member(object, name);
    return value && value->IsNumber() ? value->GetDouble() : fallback;
}

std::string text(const Json& object, const char* name) {
    const Json* value = member(object, name);
    return value && value->IsString() ? value->GetString() : "";
}

bool present(const Json& object, const char* name) {
    const Json* value = member(object, name);
    return value && !value->IsNull();
}

/// The "type" of an object member such as "shooter" or "next"; "" when null.
std::string typeOf(const Json& game, const char* name) {
    const Json* object = member(game, name);
    return object ? text(*object, "type") : "";
}

/// The player knows the rules of each kind of bubble: the type table says them.
BUBBLE_DATA typeRecord(const std::string& key) {
    if (key.empty()) {
        return BUBBLE_DATA();
    }
    NewBCSVData* table = NewBCSVData::SharedBubbleDate();
    table->initData(); // read once, as the game's loading step does
    return table->GetBubbleDateByKey(key);
}

int categoryOf(const std::string& key) {
    return typeRecord(key).category;
}

/// The colour number a bubble of this type matches gems with (0: none).
int colourOf(const std::string& key) {
    return std::atoi(typeRecord(key).colorNumber.c_str());
}

/// The board the planner sees, from the dump's "game", "frame" and "progress".
BotBoard boardFrom(const Json& root, const Json& game) {
    BotBoard board;
    if (const Json* frame = member(root, "frame")) {
        const Json* visible = member(*frame, "visible_size");
        if (visible && visible->IsArray() && visible->Size() == 2 && (*visible)[1].IsNumber()) {
            board.windowHeight = static_cast<float>((*visible)[1].GetDouble());
        }
    }
    // The board's own height: the visible area it was made for, which a
    // resized window no longer shows.
    board.windowHeight = static_cast<float>(number(game, "field_height", board.windowHeight));
    board.scrollOffset = static_cast<float>(number(game, "scroll_offset"));
    board.topLimit = static_cast<float>(number(game, "top_limit", board.topLimit));
    if (const Json* firing = member(game, "firing_position")) {
        if (firing->IsArray() && firing->Size() == 2) {
            board.firingPosition = engine::Vec2(static_cast<float>((*firing)[0].GetDouble()),
                                                static_cast<float>((*firing)[1].GetDouble()));
        }
    }
    board.shooterType = typeOf(game, "shooter");
    board.shooterCategory = categoryOf(board.shooterType);
    board.shooterColour = colourOf(board.shooterType);
    board.nextType = typeOf(game, "next");
    board.nextCategory = categoryOf(board.nextType);
    board.nextColour = colourOf(board.nextType);
    if (const Json* goal = member(game, "goal")) {
        board.goalKind = static_cast<int>(number(*goal, "kind"));
        board.goalKey = text(*goal, "key");
        board.goalTarget = static_cast<int>(number(*goal, "target"));
        board.goalCount = static_cast<int>(number(*goal, "count"));
    }
    if (const Json* tiles = member(game, "tiles"); tiles && tiles->IsArray()) {
        for (const Json& tile : tiles->GetArray()) {
            if (!flag(tile, "covered")) {
                board.openTiles.push_back(RowCol{static_cast<int>(number(tile, "row")),
                                                 static_cast<int>(number(tile, "col"))});
            }
        }
    }
    if (const Json* cells = member(game, "cells"); cells && cells->IsArray()) {
        for (const Json& entry : cells->GetArray()) {
            BotCell cell;
            cell.row = static_cast<int>(number(entry, "row"));
            cell.col = static_cast<int>(number(entry, "col"));
            cell.type = text(entry, "type");
            cell.category = member(entry, "category") ? static_cast<int>(number(entry, "category"))
                                                      : categoryOf(cell.type);
            cell.covered = present(entry, "cover");
            cell.tile = present(entry, "tile");
            cell.colour = static_cast<int>(number(entry, "colour")); // a gem's colour, else null
            board.cells.push_back(cell);
        }
    }
    return board;
}

float columnOffset(const Json& root, const Json& game) {
    if (member(game, "column_offset")) {
        return static_cast<float>(number(game, "column_offset"));
    }
    const Json* progress = member(root, "progress");
    return progress ? static_cast<float>(number(*progress, "play_column_offset")) : 0.0f;
}

/// Where a point of the board is on the screen: the board's left edge stands at
/// the column's offset, and a board shrunk into a lower area scales about it.
engine::Vec2 boardToScreen(const Json& root, const Json& game, const engine::Vec2& point) {
    const float scale =
        member(game, "board_scale") ? static_cast<float>(number(game, "board_scale")) : 1.0f;
    return engine::Vec2(columnOffset(root, game) + scale * point.x, scale * point.y);
}

/// The world position of the first node called `name` that shows on screen
/// (it and every ancestor visible) in the dump's scene tree.
bool findShownNode(const Json& node, const char* name, engine::Vec2& position) {
    if (!node.IsObject() || !flag(node, "visible")) {
        return false;
    }
    if (text(node, "name") == name) {
        const Json* at = member(node, "position");
        if (at && at->IsArray() && at->Size() == 2) {
            position = engine::Vec2(static_cast<float>((*at)[0].GetDouble()),
                                    static_cast<float>((*at)[1].GetDouble()));
            return true;
        }
    }
    const Json* children = member(node, "children");
    if (children && children->IsArray()) {
        for (const Json& child : children->GetArray()) {
            if (findShownNode(child, name, position)) {
                return true;
            }
        }
    }
    return false;
}

bool dialogOpen(const Json& game, const char* name) {
    const Json* dialogs = member(game, "dialogs");
    if (!dialogs || !dialogs->IsArray()) {
        return false;
    }
    for (const Json& dialog : dialogs->GetArray()) {
        if (dialog.IsString() && std::string(dialog.GetString()) == name) {
            return true;
        }
    }
    return false;
}

/// The launcher takes a shot: play runs, nothing flies or falls, a bubble waits.
bool readyToShoot(const Json& game) {
    return flag(game, "board_ready") && flag(game, "game_start") && !flag(game, "play_over") &&
           present(game, "shooter") && !present(game, "flying") && number(game, "falling") == 0.0 &&
           number(game, "shots_left") > 0.0;
}

} // namespace

bool BotPlayer::planFromName(const std::string& name, Plan& plan) {
    for (Plan known : {Plan::Win, Plan::Lose, Plan::Revive, Plan::Casual}) {
        if (name == planName(known)) {
            plan = known;
            return true;
        }
    }
    return false;
}

const char* BotPlayer::planName(Plan plan) {
    switch (plan) {
    case Plan::Win:
        return "win";
    case Plan::Lose:
        return "lose";
    case Plan::Revive:
        return "revive";
    case Plan::Casual:
        return "casual";
    }
    return "win";
}

BotPlayer::Result BotPlayer::play(Plan plan, unsigned long maxFrames) {
    Result result;
    int settled = 0;
    int lastShotsLeft = -1;
    std::vector<float> refused;  // aims the launcher did not take on this board
    int firedWithShotsLeft = -1; // shots left when the last aim was given
    int swapsInARow = 0;         // a swap the launcher refuses must not loop
    bool goalReached = false;
    int declinedOffers = 0;
    CasualAim casual(m_seed);
    // Game time decides when a dialog takes touches and the launcher a shot:
    // at 1/240 s a frame, 24 frames were too short for both.
    const int settleFrames = std::max(
        kSettleFrames, static_cast<int>(std::lround(kSettleFrames / 60.0 /
                                                    std::max(m_session.frameTime(), 1e-6f))));
    auto wait = [&] {
        m_session.runFrames(1);
        ++result.frames;
    };
    auto tap = [&](const engine::Vec2& at) {
        m_session.touch(engine::TouchPhase::Began, 0, at);
        m_session.touch(engine::TouchPhase::Ended, 0, at);
    };
    engine::log("bot: plays to %s", planName(plan));
    while (result.frames < maxFrames && !m_session.stopped()) {
        // The scene tree is the biggest part of the dump: it is read only
        // when a dialog is open, where the bot looks for a button.
        rapidjson::Document root;
        root.Parse(m_session.state({"frame", "progress", "game"}).c_str());
        const Json* game = root.HasParseError() ? nullptr : member(root, "game");
        if (!game || !game->IsObject()) {
            if (result.frames >= kWaitForGameFrames) {
                engine::log("bot: no level is running (open one with --level N)");
                break;
            }
            wait();
            continue;
        }
        const Json* dialogs = member(*game, "dialogs");
        const bool dialogShown = dialogs && dialogs->IsArray() && !dialogs->Empty();
        rapidjson::Document scene;
        if (dialogShown) {
            scene.Parse(m_session.state({"scene"}).c_str());
        }
        auto shown = [&](const char* name, engine::Vec2& at) {
            const Json* tree =
                dialogShown && !scene.HasParseError() ? member(scene, "scene") : nullptr;
            return tree && findShownNode(*tree, name, at);
        };
        result.score = static_cast<int>(number(*game, "score"));
        const int shotsLeft = static_cast<int>(number(*game, "shots_left"));
        const Json* goal = member(*game, "goal");
        const int missing =
            goal ? static_cast<int>(number(*goal, "target") - number(*goal, "count")) : 0;
        if (!goalReached && goal && missing <= 0 && number(*goal, "target") > 0) {
            goalReached = true;
            result.shotsLeft = shotsLeft; // what a won level throws away in its sweep
        }
        if (!goalReached) {
            result.shotsLeft = shotsLeft;
        }
        if (const Json* stars = member(*game, "stars"); stars && stars->IsObject()) {
            result.stars = static_cast<int>(number(*stars, "reached"));
        }
        // The game is over for the bot once the rules hand it over and the
        // result (or the offer of extra shots, which the bot declines) shows.
        const std::string finished = text(*game, "finished");
        // An offer of extra shots or the rate dialog stands before the
        // result. The revive plan buys the extra shots once; otherwise the
        // bot declines with the close button, as a player would.
        engine::Vec2 button;
        const bool offer = !finished.empty() && !present(*game, "result") && dialogShown;
        const bool buys = offer && (plan == Plan::Revive || plan == Plan::Casual) &&
                          !result.revived && dialogOpen(*game, "PapawRebirth") &&
                          shown("reborn_btn_buy", button);
        if (buys || (offer && declinedOffers < kMaxDeclinedOffers && shown("btn_close", button))) {
            if (++settled >= settleFrames) {
                settled = 0;
                if (buys) {
                    result.revived = true;
                    engine::log("bot: buys the extra shots with coins");
                } else {
                    ++declinedOffers;
                    engine::log("bot: declines the %s", dialogs->GetArray()[0].IsString()
                                                            ? dialogs->GetArray()[0].GetString()
                                                            : "dialog");
                }
                tap(button);
            }
            wait();
            continue;
        }
        if (offer && declinedOffers >= kMaxDeclinedOffers) {
            // Only a result ends the game: a dialog that stays is no result.
            engine::log("bot: the %s stays open after %d closing taps; giving up",
                        dialogs->GetArray()[0].IsString() ? dialogs->GetArray()[0].GetString()
                                                          : "dialog",
                        declinedOffers);
            break;
        }
        if (!finished.empty() && present(*game, "result")) {
            result.finished = true;
            result.outcome = finished;
            if (const Json* shownResult = member(*game, "result");
                shownResult && shownResult->IsObject()) {
                // What the result panel says is what the player was told.
                if (!text(*shownResult, "outcome").empty()) {
                    result.outcome = text(*shownResult, "outcome");
                }
                result.stars = static_cast<int>(number(*shownResult, "stars", result.stars));
                result.score = static_cast<int>(number(*shownResult, "score", result.score));
            }
            break;
        }
        // A tutorial page with a button to go on is read and tapped through,
        // as a player would; a page that shows the aim lets the shot through.
        if (dialogOpen(*game, "BubbleGuidence") && shown("guid_skip_pic", button)) {
            if (++settled >= settleFrames) {
                settled = 0;
                tap(button);
            }
            wait();
            continue;
        }
        settled = readyToShoot(*game) && shotsLeft == lastShotsLeft ? settled + 1 : 0;
        lastShotsLeft = shotsLeft;
        if (settled < settleFrames) {
            wait();
            continue;
        }
        settled = 0;
        if (firedWithShotsLeft != shotsLeft) {
            refused.clear(); // the last aim was taken: a new board
        }
        BotBoard board = boardFrom(root, *game);
        if (swapsInARow >= 2) {
            board.nextType.clear(); // fire what is in the launcher
        }
        const bool waste = plan == Plan::Lose ||
                           (plan == Plan::Revive && !result.revived && missing <= kReviveMissing);
        CasualAim::Aimed aimed;
        BotShot shot;
        if (plan == Plan::Casual) {
            aimed = casual.choose(board, refused);
            shot = aimed.meant;
        } else {
            shot = BotPlanner(board).plan(refused, waste ? BotPlanner::Intent::Waste
                                                         : BotPlanner::Intent::Win);
        }
        if (!shot.valid || refused.size() >= kMaxRefusedAims) {
            engine::log("bot: the launcher takes none of the aims; giving up");
            break;
        }
        if (shot.swapFirst) {
            // A tap on the launcher, which stands below the firing position.
            tap(boardToScreen(
                root, *game,
                engine::Vec2(board.firingPosition.x - 5.0f, board.firingPosition.y - 42.0f)));
            wait();
            ++swapsInARow;
            continue; // aim again once the swap has settled
        }
        swapsInARow = 0;
        if (firedWithShotsLeft == shotsLeft) {
            engine::log("bot: the launcher did not take the aim at %.1f degrees; trying another",
                        refused.back() * 57.29578f);
        }
        refused.push_back(shot.angle);
        firedWithShotsLeft = shotsLeft;
        const engine::Vec2& point = plan == Plan::Casual ? aimed.aimPoint : shot.aimPoint;
        const engine::Vec2 aim = boardToScreen(root, *game, point);
        m_session.touch(engine::TouchPhase::Began, 0, aim);
        m_session.runFrames(2);
        m_session.touch(engine::TouchPhase::Moved, 0, aim);
        m_session.runFrames(2);
        m_session.touch(engine::TouchPhase::Ended, 0, aim);
        m_session.runFrames(1);
        result.frames += 5;
        ++result.shotsFired;
        result.shotsWasted += waste ? 1 : 0;
        engine::log(
            "bot: shot %d at %.1f degrees with %s%s: lands at (%d, %d), bursts %d, drops %d",
            result.shotsFired, shot.angle * 57.29578f, board.shooterType.c_str(),
            waste ? " to waste" : "", shot.landing.row, shot.landing.col, shot.bursts, shot.drops);
        if (plan == Plan::Casual) {
            // The line above is the shot meant; this one is where the hand sent it.
            engine::log("bot: aimed at (%d, %d) off %d wall%s, the shot left %.1f degrees off: "
                        "%s, lands at (%d, %d)",
                        shot.landing.row, shot.landing.col, shot.bounces,
                        shot.bounces == 1 ? "" : "s", (aimed.firedAngle - shot.angle) * 57.29578f,
                        aimed.hit ? "hit" : "missed", aimed.landing.row, aimed.landing.col);
        }
    }
    engine::log("bot: %s after %d shots: score %d, %d stars, %d shots left, %lu frames",
                result.finished ? result.outcome.c_str() : "unfinished", result.shotsFired,
                result.score, result.stars, result.shotsLeft, result.frames);
    return result;
}

} // namespace desktop
