#pragma once
// The board of the endless mode. It has no level: it makes its field row by row above the
// screen, creeps down towards the danger line without stop, lets dragon keeps rise through the
// field as the score grows, and ends the game once the field has stayed at the danger line for
// DANGER_TIME seconds. Landing, reactions and falls are the classic board's, with the endless
// rules (BoardRules).
//
// Grid: row 0 is the first row made and rows count upwards, so the top row is the newest.
// The field has no window: every search walks the whole field, so the classic board's window
// list is kept equal to the field, in the same order.

#include <memory>

#include "engine/core/routine.hpp"
#include "game/board/bubble_board.hpp"
#include "game/bubbles/dragon_keep.hpp"

namespace game {

class EndlessHost;

class BubbleBoardEndless : public engine::ComponentOf<BubbleBoardEndless, BubbleBoard>, public KeepField {
public:
    static constexpr float DANGER_TIME = 4;
    static constexpr float PULL_DOWN_TIME = 0.15f;
    // The odds of the special kinds in a row made during play: one cell in N.
    static constexpr int TRANS_BUBBLE = 80;
    static constexpr int ICE_BUBBLE = 300;
    static constexpr int ROCK_BUBBLE = 300;
    static constexpr int HIDDEN_BUBBLE = 300;
    static constexpr int SHIELD_BUBBLE = 300;
    static constexpr int FAN_BUBBLE = 300;
    static constexpr int RAINBOW_BUBBLE = 300;
    static constexpr int SAME_BUBBLE = 400;
    static constexpr int FIRE_BUBBLE = 400;
    static constexpr int LIGHTING_BUBBLE = 400;
    static constexpr int X2_BUBBLE = 800;
    static constexpr int X4_BUBBLE = 900;
    static constexpr int X8_BUBBLE = 1000;
    // Speeds of the field, units a frame.
    static constexpr float kCreepSlow = 0.001f;
    static constexpr float kCreepFast = 0.01f;
    static constexpr float kPullDown = 0.02f;
    static constexpr float kMoveBack = 0.01f;

    BubbleBoardEndless();

    float highestBubblePos = 0;
    engine::ObjectRef DragonKeepPrefabs;  // the keep template, set by the scene
    DragonKeepList _dragonKeepList;
    float timeDragonKeepBall = 0;
    float timeDragonKeepSupport = 40;
    int _currentRowCount = 0;
    int _bubbleEachRow = 11;
    int bubbleTypes = 4;
    int loadingRowsPerFrame = 1;
    int initBubbleRow = 15;
    float pullDownTime = 0;
    // Seconds of climbing; nothing in the game sets it, the scene may.
    float moveBackTime = 0;
    bool onWarning = false;
    float dangerTimer = DANGER_TIME;
    // The field's speed in the last frame it moved, units a frame (negative: down).
    float creepSpeed = 0;

    // Component.
    void start() override;
    void update() override;

    // Contract.
    game::MapData* getMapData() override { return ownMapData_.get(); }
    BubbleList* getBubbleCache() override { return nullptr; }
    DragonKeepList* getDragonKeepList() override { return &_dragonKeepList; }
    void InitBubbleBoard() override;
    void IncreaseBubbleType() override;
    int GetBubbleTypes() override { return bubbleTypes; }
    void LowestY(float) override {}
    void HiddenBubble() override {}

    // KeepField.
    bool KeepsHeld() override;

    // The field. These stand in for the classic board's operations of the same names, which
    // are not virtual: each board's own update calls its own.
    void UpdateLoading();
    void CreateBubbleRow();
    void UpdateBoardedBubble();
    void UpdateMovingStory();
    void UpdateFlyingBubble();

    // Keeps.
    void UpdateDragonKeeps();
    void CreateBubbleKeep(int id);
    engine::Routine ShootDragonKeep(int id);

private:
    EndlessHost* host();
    int DrawKind(int colour);
    void HitKeeps(EndlessHost& host);

    std::shared_ptr<game::MapData> ownMapData_;  // shared: templates are copied
    engine::Ref<EndlessHost> host_;
};

}  // namespace game
