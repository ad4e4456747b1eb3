#pragma once
// The classic board of the level modes: builds the level's field, lands shots on the hexagonal
// grid, runs the neighbour reactions and the processing pass, slides the field and decides a
// win or a loss after every settled shot.
//
// Grid: row 0 is the top row, rows below it are negative. Positions are local to the board's
// first child, the bubble container.

#include <array>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/board/board_rules.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/levels/level_file.hpp"

namespace game {

class BoardGame;
struct BlastSweep;
struct NeighbourTouch;

class BubbleBoard : public engine::ComponentOf<BubbleBoard, IBubbleBoard> {
public:
    struct GridCell {
        int x = 0;
        int y = 0;
        constexpr bool operator==(const GridCell&) const = default;
    };

    bool needUpdateBoard = true;
    bool needUpdateMoving = true;
    bool needUpdateDrop = false;
    float lowestBubblePos = 0;
    float lowestBubbleY = 0;
    engine::ObjectRef BubblePrefabs;  // bubble holder template, set by the scene
    BubbleList _bubbleList;
    BubbleList _nextProcessList;
    engine::Ref<Bubble> _lastFlyingBubble;
    bool isDidFinishLoading = false;
    int bubbleCreatePerFrame = 10;
    float delayMoving = 0;
    BubbleList killFlyingBubble;
    float lowestY = 0;
    float safeY = 0;
    BubbleList _bubbleCache;
    int countPowerShoot = 0;
    BoardRules rules;

    // Component.
    void start() override;
    void update() override;

    // Contract.
    bool isDoneLoading() override { return isDidFinishLoading; }
    void isNeedUpdateBoard(bool checkNeed) override { needUpdateBoard = checkNeed; }
    void isNeedUpdateDrop(bool checkNeed) override { needUpdateDrop = checkNeed; }
    BubbleList* getBubbleList() override { return &_bubbleList; }
    BubbleList* getBubbleCache() override { return &_bubbleCache; }
    void InitBubbleBoard() override;
    void AddFlyingBubble(engine::Ref<Bubble> root) override;
    int GetRandomColor() override;
    void DropAllBubble() override;
    bool MeetAnyBubble(engine::Vec3 pos, bool transparentCheck, engine::Ref<Bubble> root) override;
    int Moves() override;
    float ReduceY() override { return reduceY; }
    void DelayMoving(float delay) override { delayMoving = delay; }
    float LowestBubbleY() override { return lowestBubbleY; }
    void LowestY(float lowest) override { lowestY = lowest; }
    void HiddenBubble() override;
    void RemoveBubble(engine::Ref<Bubble> b) override;
    void GetLastFlyingBubble(engine::Ref<Bubble> b) override { _lastFlyingBubble = b; }

    // Grid.
    float RowPitch() const;
    static bool CheckLeftDisplacement(int y);
    // The six neighbour cells, in the order links are made.
    static std::array<GridCell, 6> NeighbourCells(int x, int y);
    Bubble* GetBubbleAtGrid(int x, int y, bool transparentSkip);
    void SetBubbleLink(Bubble& bubble);
    // x and y as the level file gives them: y counts rows downwards from 0.
    Bubble* CreateBubbleAt(int x, int y, int color);
    engine::GameObject* BubbleContainer() const;

    // Loading and the frame.
    void UpdateLoading();
    void UpdateBoardedBubble();
    void UpdateMoving();
    // What the check of a settled field decided.
    enum class Verdict { Undecided, Won, PlayOnOffered, Lost };
    Verdict UpdateWinLose();
    bool GoalReached() const override;
    // Runs the due win/loss check once nothing of the last shot is still to count.
    void CheckWinLoseWhenCounted();

    // Flight and contact.
    void UpdateFlyingBubble();
    void PowerShootKill(Bubble& bubble);
    void TransKill(Bubble& bubble);

    // Reactions, the processing pass and the hanging search.
    // Which neighbours a connected-bubble search takes, and a search with no limit on steps.
    enum class Link { AnyKind, SameColour };
    static constexpr int kWholeGroup = -1;
    // Adds to `container` what hangs together with `bubble` within `steps` steps, in walk order.
    void GetConnectedBubble(Bubble& bubble, BubbleList& container, int steps, Link link);
    void UpdateProcessList();
    engine::Routine ActiveFanBubble(engine::Ref<Bubble> bubble, engine::Ref<Bubble> root);
    engine::Routine ActiveStaticBall(engine::Ref<Bubble> bubble, engine::Ref<Bubble> root);
    void ShowImgDoubleScore(int score);

protected:
    // The field has settled and the win/loss check waits for the shot's effects to count.
    bool needWinLoseCheck = false;
    engine::Ref<BoardGame> _gameplayController;
    BubbleList _connectedList;
    int currentLoadState = 0;
    float reduceY = -0.075f;
    float movingspeed = 0.05f;
    std::vector<LevelCell> mapData;

private:
    BoardGame* controller() const;
    // The mission's goal as the counters stand now; once met it is kept in GameManager.
    bool GoalMetNow() const;
    void KeepGoalIfMet();
    engine::Vec3 LocalCell(int column, int row, float z) const;
    void SnapToCell(Bubble& root);
    void TopRowBookkeeping(const Bubble& root);
    void RunNeighbourReactions(Bubble& root);
    // One reaction a kind, chosen by the table in RunNeighbourReactions.
    void ReactRainbow(NeighbourTouch& t);
    void ReactHidden(NeighbourTouch& t);
    void ReactIce(NeighbourTouch& t);
    void ReactFan(NeighbourTouch& t);
    void ReactSame(NeighbourTouch& t);
    void ReactFire(NeighbourTouch& t);
    void ReactRow(NeighbourTouch& t);
    void ReactPlain(NeighbourTouch& t);
    void TakenByPassingShot(Bubble& b, BubbleList& destroyed);
    void PowerShotBlast(const Bubble& shot, float radius, BubbleList& destroyed);
    void TakeOffGrid(Bubble& b);
    void SweepAway(const BubbleList& members, const BlastSweep& sweep);
    void ToKillList(Bubble& b);
    void ToDropList(Bubble& b);
    void ComboStep(bool mayDouble);
    void Miss();
    void ProcessColour(Bubble& shot);
    void ProcessFire(Bubble& fire);
    void ProcessRow(Bubble& row);
    void DropUnhungBubbles();
    static void Wobble(Bubble& b, engine::Vec3 away);
};

}  // namespace game
