#pragma once
// What a bubble entity is doing, as the board and the rules read it: its cell,
// its flight, its kind of special shot and the stage of its leaving the field.
// One plain value held by the bubble (Bubbles::getState) and read and written
// through the bubble's accessors, which keep the names the game calls.

struct BubbleState {
    int RowIndex = -1;     ///< the grid row; -1 while not in the grid
    int ColumnIndex = -1;  ///< the grid column; -1 while not in the grid
    bool IsMoving = false; ///< in flight (fired or thrown)
    bool IsCollision = false;
    bool IsSkip = false;        ///< a rainbow shot whose touch is filed: its later touches are not
    bool IsRemoveBack = false;  ///< its removal step has run
    int Num = 0;                ///< bounces on fur balls
    bool IsShootBubble = false; ///< fired and not yet landed
    bool IsFunction = false;    ///< under a cover (cloud)
    int Lefe = 3;               ///< lives left (black-hole damage)
    bool IsReadyMove = false;   ///< moving between the launcher positions
    bool IsHuoQiu = false;      ///< a fire ball
    bool IsZhaDan = false;      ///< a bomb
    bool IsCaiQiu = false;      ///< a rainbow
    bool IsShanDianRemoving = false; ///< a lightning bubble clearing its row
    int IRemoveIndex = 0;            ///< its place in a burst sequence (x 0.07 s)
    bool IsWaitRemove = false;
    bool IsRemoving = false; ///< leaving the field (burst or fall)
    bool IsRemove = false;
    bool IsSleep = false;
    bool IsShow = true;
    bool Isfall = false;         ///< falling out of the field
    bool IsHuoQiuMoving = false; ///< a fire ball in flight
    bool IsReadyShow = true;
};
