#pragma once
// Opens the in-game dialogs (pause, shop, result, revive, rate, tutorial) as
// children of the play layer, each at the z-order and under the tag its class
// declares, and answers which of them are open. It opens one pause dialog and one shop at a
// time and never a second result.
//
// Ownership: a member of the play layer, made in its set-up with the layer as
// both the dialogs' parent and their host; the layer outlives it. The dialogs
// belong to the scene graph and remove themselves; the pause dialog and the
// shop say when they close (pauseClosed, shopClosed), so the pointers kept to
// them are valid while set.

#include <string>
#include <vector>

class GameDialogHost;

namespace engine {
class Node;
} // namespace engine

class PlayDialogs {
public:
    PlayDialogs(engine::Node& layer, GameDialogHost& host, int level);

    /// The tutorial of a level that has one.
    void openTutorial();
    /// The level's tutorial has not been finished yet: pausing waits for it.
    bool tutorialBlocks() const;

    void openPause();
    bool isPauseOpen() const;
    /// The pause dialog closed by resume.
    void pauseClosed() { pauseDialog = nullptr; }

    /// The shop for one skill item; nothing while a shop is open.
    void openShop(int itemIndex);
    /// The shop closed after a purchase.
    void shopClosed() { shopDialog = nullptr; }

    /// The result dialog, unless one is shown.
    void openResult();
    /// The result dialog is open (on the layer or the running scene).
    bool isResultShown() const;

    void openRevive();
    void openRate();
    /// The revive or the rate dialog is open.
    bool isReviveOpen() const;
    void closeRevive();
    /// An open revive dialog shows the coins again.
    void refreshRevive();

    /// The open dialogs by class name, top first: those on the running scene
    /// (a result a dialog put there), then the layer's.
    std::vector<std::string> openNames() const;

private:
    engine::Node& layer;
    GameDialogHost& host;
    int level = 0;
    engine::Node* pauseDialog = nullptr; ///< child while open
    engine::Node* shopDialog = nullptr;  ///< child while open
};
