/*
 * Writes the state of the level being played as one JSON object, or null when there is no board.
 * The section's writer looks up the running play layer and its board afresh each time, then hands
 * them to helpers for the goal, the grid, the moving bodies, the pots and the play layer's own
 * values. Some helpers write a single value after a key set by the caller, while others write
 * several keys into the object the caller has open. Whatever the level lacks becomes null, zero or
 * an empty array, so the keys stay the same.
 */
#include "GameStateDump.h"

#include "board/BubMapLayer.h"
#include "board/Bubbles.h"
#include "board/DotContainer.h"
#include "board/NewBubbleDown.h"
#include "data/LevelCSVData.h"
#include "play/BubPrepareLayer.h"
#include "progress/GlobalData.h"
#include "rules/BasePot.h"
#include "rules/BulbDown.h"
#include "rules/ContactListener.h"
#include "rules/RemoveLogic.h"
#include "rules/RulesOfBoard.h"
#include "shell/BubPrepareScene.h"

#include "anim/Armature.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/Sprite.h"

namespace desktop {

namespace {

/// The skills by slot of the skill buttons: bomb, fire ball, rainbow.
constexpr const char* kSkillNames[] = {"bomb", "fire", "rainbow"};

/// The skill a shooter bubble was turned into, as the player sees it, or null.
const char* skillOf(const Bubbles& bubble) {
    // The order decides if more than one flag is set: bomb before fire ball, fire ball before
    // rainbow. An ordinary bubble gives null, not an empty name.
    if (bubble.getIsZhaDan()) {
        return kSkillNames[0];
    }
    if (bubble.getIsHuoQiu()) {
        return kSkillNames[1];
    }
    return bubble.getIsCaiQiu() ? kSkillNames[2] : nullptr;
}

/// "type" (the key the bubble was drawn with; a skill keeps it) and "skill".
void writeTypeAndSkill(JsonWriter& writer, const Bubbles& bubble) {
    // Writes into an object the caller has already opened, so that the shooter, the next bubble
    // and the flying shot share the same two keys.
    writer.Key("type");
    StateDump::writeText(writer, bubble.getType().key);
    writer.Key("skill");
    if (const char* skill = skillOf(bubble)) {
        writer.String(skill);
    } else {
        writer.Null();
    }
}

// Writes exactly one value, an object or null, so the caller must have written the key first.
void writeShooterOrNull(JsonWriter& writer, const Bubbles* bubble) {
    if (!bubble) {
        writer.Null();
        return;
    }
    writer.StartObject();
    writeTypeAndSkill(writer, *bubble);
    writer.EndObject();
}

// Kind, target and count come from the play layer when there is one; without it the level data
// supplies kind and target, and the count is 0. The key is read from the level data in both cases.
void writeGoal(JsonWriter& writer, const BubPrepareLayer* game) {
    LevelCSVData* level = LevelCSVData::getInstance();
    writer.StartObject();
    writer.Key("kind");
    writer.Int(game ? game->getLevelType() : level->levelType);
    writer.Key("key");
    StateDump::writeText(writer, level->goalKey);
    writer.Key("target");
    writer.Int(game ? game->getGoalNumber() : level->goalNumber);
    writer.Key("count");
    writer.Int(game ? game->getGainGoalNumber() : 0);
    writer.Key("shown");
    StateDump::writeText(writer, game ? game->getGoalLabelText() : std::string());
    writer.EndObject();
}

void writeCells(JsonWriter& writer, const BubMapLayer& board) {
    // Row then column: the grid's own order.
    writer.StartArray();
    for (int row = 0; row < kGridRows; ++row) {
        // The column count is asked for each row, since rows need not be equally long.
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            const Bubbles* bubble = board.getBubble(row, col);
            if (!bubble) {
                // Empty cells are left out, so a reader must find a cell by its "row" and "col"
                // and not by its index in the array.
                continue;
            }
            writer.StartObject();
            writer.Key("row");
            writer.Int(row);
            writer.Key("col");
            writer.Int(col);
            writer.Key("type");
            StateDump::writeText(writer, bubble->getType().key);
            writer.Key("category");
            writer.Int(bubble->getType().category);
            writer.Key("colour"); // the colour a gem shows; a shot of that colour breaks it
            if (bubble->getType().category == BubbleCategory::kGem) {
                writer.Int(bubble->getType().C);
            } else {
                writer.Null();
            }
            writer.Key("cover");
            // Only a bubble that reports a function has a cover; for the others the member is
            // null, which keeps it distinct from a text.
            if (bubble->getIsFunction()) {
                StateDump::writeText(writer, bubble->getCell().F);
            } else {
                writer.Null();
            }
            writer.Key("tile");
            // A tile is reported here only together with the bubble on its cell; writeTiles also
            // lists those on empty cells.
            if (const NewBubbleDown* tile = board.getDownBubble(row, col)) {
                StateDump::writeText(writer, tile->getTile().key);
            } else {
                writer.Null();
            }
            writer.EndObject();
        }
    }
    writer.EndArray();
}

// Goes through the whole grid independently of the bubbles. A tile whose bubble is gone therefore
// stays in the list, with "covered" false, until the board no longer returns it.
void writeTiles(JsonWriter& writer, const BubMapLayer& board) {
    writer.StartArray();
    for (int row = 0; row < kGridRows; ++row) {
        for (int col = 0; col < GridColumnsInRow(row); ++col) {
            if (const NewBubbleDown* tile = board.getDownBubble(row, col)) {
                writer.StartObject();
                writer.Key("row");
                writer.Int(row);
                writer.Key("col");
                writer.Int(col);
                writer.Key("key");
                StateDump::writeText(writer, tile->getTile().key);
                writer.Key("covered");
                writer.Bool(board.getBubble(row, col) != nullptr);
                writer.EndObject();
            }
        }
    }
    writer.EndArray();
}

/// The shot in the air and how many bubbles fall, from the world's bodies.
void writeMovingBodies(JsonWriter& writer, const BubMapLayer& board) {
    const Bubbles* flying = nullptr;
    int falling = 0;
    // The bubbles in motion are found through the physics world, as the grid lookup used for the
    // cells is by row and column and a shot has no row yet. Bodies that belong to no bubble are
    // skipped.
    for (b2Body* body = board.getWorld()->GetBodyList(); body; body = body->GetNext()) {
        const Bubbles* bubble = Bubbles::fromBody(body);
        if (!bubble) {
            continue;
        }
        // Falling is tested first, so a falling bubble is never taken for the shot. The shot is a
        // bubble with row -1 that is moving; one that waits at the shooter is not moving and does
        // not count. If several bodies matched, the last in the list would be written.
        if (bubble->getIsfall()) {
            ++falling;
        } else if (bubble->getRowIndex() == -1 && bubble->getIsMoving()) {
            flying = bubble;
        }
    }
    writer.Key("flying");
    if (flying) {
        // The body's position is in physics units and has to be converted to points, the unit of
        // the other positions in the dump.
        const engine::Vec2 at = ToPoints(flying->GetBody()->GetPosition());
        writer.StartObject();
        writeTypeAndSkill(writer, *flying);
        writer.Key("position");
        StateDump::writePair(writer, at.x, at.y);
        writer.EndObject();
    } else {
        writer.Null();
    }
    writer.Key("falling");
    writer.Int(falling);
}

// Writes two arrays into the open object. Without rules or pots both are still written, but empty,
// because each loop tests the pointer before its index.
void writePots(JsonWriter& writer, const RulesOfBoard* rules) {
    const BasePot* pots = rules ? rules->getPots() : nullptr;
    writer.Key("pots");
    writer.StartArray();
    for (int i = 0; pots && i < BasePot::kPotCount; ++i) {
        writer.Int(pots->swallowedAt(i));
    }
    writer.EndArray();
    writer.Key("fur_balls");
    writer.StartArray();
    for (int slot = 0; pots && slot < BasePot::kFurBallSlots; ++slot) {
        const BulbDown* fur = pots->furBallAt(slot);
        if (!fur) {
            continue;
        }
        // The slot's fixed place serves until the ball has a body; from then on the body's
        // position is the one reported.
        engine::Vec2 at = BulbDown::slotPosition(slot);
        if (b2Body* body = fur->getBody()) {
            at = ToPoints(body->GetPosition());
        }
        writer.StartObject();
        // Empty slots are skipped, so the slot number must be written: balls in slots 0 and 2 give
        // two entries, the second at index 1 but with "slot" 2.
        writer.Key("slot");
        writer.Int(slot);
        writer.Key("level");
        writer.Int(fur->getlevel());
        writer.Key("position");
        StateDump::writePair(writer, at.x, at.y);
        writer.EndObject();
    }
    writer.EndArray();
}

/// The play layer's own members: stars, multiplier, skills, open dialogs, the
/// result once its dialog shows and whether extra shots were offered.
void writePlayFields(JsonWriter& writer, const BubPrepareLayer& game) {
    writer.Key("stars");
    writer.StartObject();
    writer.Key("reached");
    writer.Int(game.getStarNum());
    writer.Key("shown");
    writer.Int(game.getStarsShown());
    writer.Key("progress");
    writer.Int(game.getProgressPercent());
    writer.EndObject();
    writer.Key("multiplier");
    writer.Int(game.getScoreMultiplier());
    writer.Key("skills");
    writer.StartObject();
    writer.Key("counts");
    writer.StartArray();
    // The slots follow the order of kSkillNames, so the first count belongs to the bomb, the
    // second to the fire ball and the third to the rainbow.
    for (int slot = 0; slot < 3; ++slot) {
        writer.Int(game.getSkillCount(slot));
    }
    writer.EndArray();
    writer.Key("chosen");
    // A negative value means that no skill is chosen. Any other value is used directly as an index
    // into kSkillNames and so must stay within 0 to 2.
    if (game.getSkillInUse() >= 0) {
        writer.String(kSkillNames[game.getSkillInUse()]);
    } else {
        writer.Null();
    }
    writer.EndObject();
    writer.Key("dialogs");
    writer.StartArray();
    for (const std::string& name : game.openDialogNames()) {
        StateDump::writeText(writer, name);
    }
    writer.EndArray();
    writer.Key("result");
    // Until the result is shown the member is null, so a script can wait for it to become an
    // object before reading score and stars.
    if (game.isResultShown()) {
        int score = 0;
        int stars = 0;
        // Fills both variables by reference, score first and stars second.
        GlobalData::sharedGlobalData()->getCurrentGainScoreandStar(score, stars);
        writer.StartObject();
        writer.Key("outcome");
        writer.String(GlobalData::sharedGlobalData()->getGameWin() ? "won" : "lost");
        writer.Key("stars");
        writer.Int(stars);
        writer.Key("score");
        writer.Int(score);
        writer.EndObject();
    } else {
        writer.Null();
    }
    writer.Key("revive_offered");
    writer.Bool(game.isReviveOffered());
}

// With no play layer or no board the whole section is a single null, written before any object is
// opened. Past this check the helpers may use the board without testing it again.
void writeGame(JsonWriter& writer) {
    const BubPrepareLayer* game = runningGameLayer();
    BubMapLayer* board = game ? game->getBoard() : nullptr;
    if (!board) {
        writer.Null();
        return;
    }
    const RemoveLogic* rules = game->getRemoveLogic();
    writer.StartObject();
    writer.Key("level");
    writer.Int(board->getLevel());
    writer.Key("board_ready");
    writer.Bool(board->getIsBoardReady());
    writer.Key("game_start");
    writer.Bool(board->getIsGameStart());
    writer.Key("play_over");
    writer.Bool(board->getIsPlayOver());
    writer.Key("scroll_offset");
    StateDump::writeNumber(writer, board->getScrollOffset());
    writer.Key("shots_left");
    writer.Int(game ? game->getLaveBubbleNum() : 0);
    writer.Key("score");
    writer.Int(game ? game->getScore() : 0);
    writer.Key("goal");
    writeGoal(writer, game);
    writer.Key("combo");
    writer.Int(rules ? rules->getComboCount() : 0);
    writer.Key("shooter");
    writeShooterOrNull(writer, board->getShooterBubble());
    writer.Key("next");
    writeShooterOrNull(writer, board->getNextBubble());
    writer.Key("cells");
    writeCells(writer, *board);
    writer.Key("tiles");
    writeTiles(writer, *board);
    writeMovingBodies(writer, *board);
    writePots(writer, game->getRules());
    writer.Key("finished");
    // An empty result text means that play has not finished, and is written as null.
    if (rules && !rules->endOfPlay().finishedResult().empty()) {
        StateDump::writeText(writer, rules->endOfPlay().finishedResult());
    } else {
        writer.Null();
    }
    const engine::Vec2 firing = board->getReadyPos(kReadySlotFiring);
    writer.Key("firing_position");
    StateDump::writePair(writer, firing.x, firing.y);
    writer.Key("top_limit");
    StateDump::writeNumber(writer,
                           board->getDotContainer() ? board->getDotContainer()->topLimit() : 0);
    writer.Key("column_offset");
    // The world x of the board's own origin, so it includes any shift of its parents: an origin
    // that lands at x 40 is written as 40.
    StateDump::writeNumber(writer, board->convertToWorldSpace(engine::Vec2()).x);
    writer.Key("board_scale");
    StateDump::writeNumber(writer, board->getScale());
    writer.Key("field_height");
    StateDump::writeNumber(writer, board->getWindowHeight());
    if (game) {
        writePlayFields(writer, *game);
    }
    writer.EndObject();
}

} // namespace

// Looks the layer up on each call and keeps no pointer, so callers should ask again after a scene
// change.
BubPrepareLayer* runningGameLayer() {
    BubPrepareScene* root = BubPrepareScene::running();
    return root ? root->getGameLayer() : nullptr;
}

BubMapLayer* runningBoard() {
    BubPrepareLayer* game = runningGameLayer();
    return game ? game->getBoard() : nullptr;
}

void addGameStateSection(StateDump& dump) {
    dump.addSection("game", writeGame);
}

} // namespace desktop
