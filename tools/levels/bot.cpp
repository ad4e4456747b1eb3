#include "tools/levels/bot.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/sim/game_steps.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/store/kv_store.hpp"
#include "game/board/bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/saved_keys.hpp"
#include "tools/levels/game_world.hpp"

using namespace game;

namespace levels {
namespace {

using Mode = GlobalData::GameMode;

constexpr float kFirstAngle = 15, kLastAngle = 165, kCoarseStep = 6, kFineStep = 2;
constexpr int kMaxWaitFrames = 3000;     // for a shot to be possible again
constexpr int kMaxFlightFrames = 400;    // for a tried shot to land
constexpr int kMaxSettleFrames = 60;     // for its pops and falls to be listed
constexpr int kMaxEndFrames = 60 * 60;   // from the decision to the popup
constexpr float kFrameSeconds = 1.0f / 60;

// What one tried shot did.
struct Outcome {
    int removed = 0;   // bubbles popped or cut loose
    int goal = 0;      // of them, what the mission counts
    int touching = 0;  // same-coloured neighbours where it stayed
    int row = 0;       // where it stayed, 0 the top row, below negative
};

GameplayController* Controller() { return GameplayController::Instance.get(); }

BubbleBoard* Board() {
    GameplayController* gc = Controller();
    return gc ? dynamic_cast<BubbleBoard*>(gc->_board.get()) : nullptr;
}

int GoalWorth(const Outcome& o) { return o.removed * 10 + o.goal * 40; }

// Plays the shot at `degrees` to its landing and the pass that resolves it; the world is
// spent afterwards.
Outcome TryShot(engine::World& world, float degrees) {
    Outcome out;
    BubbleBoard* board = Board();
    GameplayController* gc = Controller();
    if (!board || !gc) return out;
    struct Before {
        engine::Ref<Bubble> ref;
        int id, y;
    };
    std::vector<Before> before;
    for (const auto& b : board->_bubbleList) {
        if (const Bubble* p = b.get()) before.push_back({b, p->ID, p->_positionY});
    }
    sim::Shoot(world, degrees);
    for (int f = 0; f < kMaxFlightFrames && !gc->_flyingBubble.empty(); ++f) world.step();
    for (int f = 0, quiet = 0; f < kMaxSettleFrames && quiet < 2; ++f) {
        world.step();
        quiet = board->needUpdateBoard || board->needUpdateDrop ? 0 : quiet + 1;
    }
    const Mode mode = GlobalData::gameMode;
    auto onBoard = [&](const engine::Ref<Bubble>& r) {
        return std::find(board->_bubbleList.begin(), board->_bubbleList.end(), r) != board->_bubbleList.end();
    };
    for (const Before& b : before) {
        if (b.ref && onBoard(b.ref)) continue;
        ++out.removed;
        const bool counts = (mode == Mode::CLEARTOP_MODE && b.y == 0 && clearsTopCell(b.id)) ||
                            (mode == Mode::DESTROYDRAGON_MODE && kindOf(b.id) == BubbleKind::DragonPiece) ||
                            (mode == Mode::RESCUEDRAGON_MODE && kindOf(b.id) == BubbleKind::Captive);
        out.goal += counts ? 1 : 0;
    }
    // The shot itself, where it stayed.
    for (const auto& r : board->_bubbleList) {
        const Bubble* b = r.get();
        if (!b || std::any_of(before.begin(), before.end(), [&](const Before& x) { return x.ref == r; })) continue;
        out.row = b->_positionY;
        for (const auto& n : b->linkedBubble) {
            if (const Bubble* nb = n.get(); nb && isColour(b->ID) && matchesColour(nb->ID, b->ID)) ++out.touching;
        }
        // A plain bubble left in the top row takes a cleared cell back.
        if (mode == Mode::CLEARTOP_MODE && b->_positionY == 0 && clearsTopCell(b->ID)) --out.goal;
    }
    return out;
}

// TryShot in a child process, so this one goes on from the state before the shot.
Outcome TryInCopy(engine::World& world, float degrees) {
    Outcome out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Outcome o = TryShot(world, degrees);
        [[maybe_unused]] const ssize_t n = write(fds[1], &o, sizeof o);
        _exit(0);
    }
    close(fds[1]);
    if (pid > 0) {
        if (read(fds[0], &out, sizeof out) != static_cast<ssize_t>(sizeof out)) out = {};
        waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    return out;
}

// The best of a coarse fan of angles, then of the angles beside the best; ties go to the
// higher landing, then to the seed's choice.
float ChooseAngle(engine::World& world, std::mt19937& random) {
    struct Tried {
        float angle;
        long value;
    };
    std::vector<Tried> tried;
    auto attempt = [&](float a) {
        const Outcome o = TryInCopy(world, a);
        tried.push_back({a, GoalWorth(o) * 1000L + o.touching * 100L + std::max(o.row, -99) + 99});
    };
    auto best = [&] {
        return std::max_element(tried.begin(), tried.end(), [](const Tried& x, const Tried& y) { return x.value < y.value; })->value;
    };
    for (float a = kFirstAngle; a <= kLastAngle + 0.01f; a += kCoarseStep) attempt(a);
    const long coarse = best();
    std::vector<float> around;
    for (const Tried& t : tried) {
        if (t.value == coarse) around.push_back(t.angle);
    }
    for (float a : around) {
        for (float d : {-kFineStep, kFineStep}) {
            if (a + d >= kFirstAngle && a + d <= kLastAngle) attempt(a + d);
        }
    }
    const long top = best();
    std::vector<float> choice;
    for (const Tried& t : tried) {
        if (t.value == top) choice.push_back(t.angle);
    }
    return choice[std::uniform_int_distribution<std::size_t>(0, choice.size() - 1)(random)];
}

// The game itself, to its decision and the popup that shows it.
void Play(GameResult& result) {
    const int level = result.level;
    const std::uint64_t seed = result.seed;
    auto store = engine::KeyValueStore::openInMemory();
    engine::World world(seed);
    if (!StartLevel(world, *store, level)) {
        result.stuck = true;
        return;
    }

    std::mt19937 random(static_cast<std::uint32_t>(seed * 2654435761u + static_cast<std::uint64_t>(level)));
    const auto ready = sim::UntilCondition("playing");
    const auto settled = sim::UntilCondition("settled");
    // A shot only once the last one has settled: its effects are counted and the win check is done.
    const auto playing = [&](engine::World& w) { return ready(w) && settled(w); };
    const auto popup = sim::UntilCondition("popup");
    auto ended = [] { return Controller() && Controller()->GameEnded; };
    long startFrame = -1;
    for (int waited = 0; !ended(); ++waited) {
        if (waited > kMaxWaitFrames) {
            result.stuck = true;
            return;
        }
        if (playing(world)) {
            const float a = ChooseAngle(world, random);
            sim::Shoot(world, a);
            ++result.shots;
            waited = 0;
        } else {
            world.step();
        }
        if (startFrame < 0 && Controller() && Controller()->GameStarted) startFrame = static_cast<long>(world.frameCount());
    }
    result.seconds = static_cast<float>(static_cast<long>(world.frameCount()) - startFrame) * kFrameSeconds;
    for (int f = 0; !popup(world); ++f) {
        if (f == kMaxEndFrames) {
            result.stuck = true;
            return;
        }
        world.step();
    }
    result.won = world.find("WinPopup") != nullptr;
    // The win popup shows once the stars are saved; the bonus shots have scored by then.
    result.stars = result.won ? store->getInt(SavedKeys::Star(level), 0) : 0;
    if (GameManager* gm = GameManager::currentInstance.get()) result.score = gm->CurrentScore;
}

}  // namespace

GameResult PlayLevel(int level, std::uint64_t seed) {
    GameResult result{.level = level, .seed = seed};
    engine::setLogSink([](const std::string&) {});
    engine::clearFaults();
    Play(result);
    result.errors = static_cast<int>(engine::faultCount());
    return result;
}

}  // namespace levels
