// Grid geometry, the bubble lists and the board's small operations.

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "game/board/board_game.hpp"
#include "game/board/bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/levels/map_data.hpp"
#include "game/state/global_data.hpp"

namespace game {

namespace {
constexpr float kCreatedZ = -0.05f;

}  // namespace

// Both flags start raised, so the first update of a running game makes a processing pass and
// settles the field even if no shot has landed.
void BubbleBoard::start() {
    needUpdateBoard = true;
    needUpdateMoving = true;
    _gameplayController = world().findObjectOfType<BoardGame>();
}

BoardGame* BubbleBoard::controller() const {
    // Operations may be called before the board's first frame has looked the controller up.
    if (BoardGame* gc = _gameplayController.get()) return gc;
    return BoardGame::Current();
}

// Rewinds only the loading cursor, so update() starts calling UpdateLoading again. The bubble
// lists are not emptied here.
void BubbleBoard::InitBubbleBoard() {
    isDidFinishLoading = false;
    currentLoadState = 0;
}

int BubbleBoard::Moves() {
    const auto it = game::MapData::moveData.find(GlobalData::currentLevel);
    return it == game::MapData::moveData.end() ? 0 : it->second;
}

float BubbleBoard::RowPitch() const { return Bubble::BUBBLE_RADIUS + reduceY; }

// Holds for rows below 0 too: -3 % 2 is -1, not 0, so odd rows count as odd whatever their sign.
bool BubbleBoard::CheckLeftDisplacement(int y) { return (y % 2 == 0) == game::MapData::isStartWithLeft; }

// Rows alternate by half a cell, so the diagonal columns depend on the row. For (3, -2) in an
// unshifted row u is 1 and the row above gives columns 2 and 3; in a shifted row u is 0 and it
// gives 3 and 4. This must agree with the shift in LocalCell.
std::array<BubbleBoard::GridCell, 6> BubbleBoard::NeighbourCells(int x, int y) {
    const int u = CheckLeftDisplacement(y) ? 1 : 0;
    return {{{x - 1, y}, {x + 1, y}, {x - u, y + 1}, {x + 1 - u, y + 1}, {x - u, y - 1}, {x + 1 - u, y - 1}}};
}

engine::Vec3 BubbleBoard::LocalCell(int column, int row, float z) const {
    const float r = Bubble::BUBBLE_RADIUS;
    const float shift = CheckLeftDisplacement(row) ? 0.0f : r / 2;
    return {r * static_cast<float>(column) + shift, RowPitch() * static_cast<float>(row), z};
}

engine::GameObject* BubbleBoard::BubbleContainer() const {
    engine::GameObject* board = gameObject();
    if (!board) return nullptr;
    engine::GameObject* container = board->child(0);
    return container ? container : board;
}

Bubble* BubbleBoard::GetBubbleAtGrid(int x, int y, bool transparentSkip) {
    for (const auto& ref : _bubbleList) {
        Bubble* b = ref.get();
        if (!b || b->_positionX != x || b->_positionY != y) continue;
        if (transparentSkip && b->kind() == BubbleKind::Transparent) continue;
        return b;
    }
    return nullptr;
}

// Links are kept on both sides. Only the neighbour's list is checked for a duplicate, so the
// bubble should come here without links, and with its grid position already set.
void BubbleBoard::SetBubbleLink(Bubble& bubble) {
    const engine::Ref<Bubble> self(&bubble);
    for (const GridCell& cell : NeighbourCells(bubble._positionX, bubble._positionY)) {
        Bubble* found = GetBubbleAtGrid(cell.x, cell.y, false);
        if (!found) continue;
        bubble.linkedBubble.emplace_back(found);
        auto& theirs = found->linkedBubble;
        if (std::find(theirs.begin(), theirs.end(), self) == theirs.end()) theirs.push_back(self);
    }
}

Bubble* BubbleBoard::CreateBubbleAt(int x, int y, int color) {
    engine::GameObject* tpl = BubblePrefabs.get();
    engine::GameObject* container = BubbleContainer();
    if (!tpl || !container) return nullptr;
    engine::GameObject* obj = world().instantiate(*tpl, container, false);
    // The level counts rows downwards; on the board they go below row 0.
    const engine::Vec3 local = LocalCell(x, -y, kCreatedZ);
    obj->localPosition = local;
    Bubble* b = obj->getComponent<Bubble>();
    if (!b) return nullptr;
    b->SetBubbleColor(color, false);
    b->_positionX = x;
    b->_positionY = -y;
    _bubbleList.emplace_back(b);
    if (kindOf(color) == BubbleKind::Ice || kindOf(color) == BubbleKind::Transparent) b->isNotScore = true;
    SetBubbleLink(*b);
    return b;
}

// The reference is taken by value because a caller may pass an element of one of these lists,
// which the first erase would overwrite. Links are left alone; TakeOffGrid breaks them as well.
void BubbleBoard::RemoveBubble(engine::Ref<Bubble> b) {
    std::erase(_bubbleList, b);
    std::erase(_bubbleCache, b);
}

// Draws from the bubbles on the field, so colours that are common there come up more often.
// Special kinds and dead references are drawn again, up to 51 times, before colour 1 is returned.
int BubbleBoard::GetRandomColor() {
    if (_bubbleList.empty()) return 1;
    // The last bubble of the list is never drawn; a single bubble is always drawn.
    const int upper = static_cast<int>(_bubbleList.size()) - 1;
    int id = 0;
    for (int attempt = 0; attempt < 51; ++attempt) {
        const Bubble* b = _bubbleList[static_cast<std::size_t>(world().random().range(0, upper))].get();
        id = b ? b->ID : 0;
        if (isColour(id)) return id;
    }
    return 1;
}

// Sets the anchor row and the window that DropUnhungBubbles works with. With the lowest row at
// -25, safeY is -6 and the cache holds rows -6 and below; with it at -10, safeY is 0 and the limit
// of 9 lets in every row from 0 down.
void BubbleBoard::HiddenBubble() {
    safeY = lowestBubbleY > -19 ? 0 : lowestBubbleY + 19;
    _bubbleCache.clear();
    for (const auto& ref : _bubbleList) {
        const Bubble* b = ref.get();
        if (b && static_cast<float>(b->_positionY) <= lowestBubbleY + 19) _bubbleCache.push_back(ref);
    }
}

}  // namespace game
