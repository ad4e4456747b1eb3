#pragma once
// The game's process-wide values (shared game state, the scenes' instance fields, values the
// screen fitting publishes). A fresh process starts from their first values; a demo played in
// the middle of a session starts from those too, and gives the player's back when it ends.
// Every process-wide value the game adds (a static member, an instance pointer) belongs in the
// list of take(); one left out leaks between the player's game and the demo.

#include <functional>
#include <memory>
#include <vector>

namespace game {
class GameManager;
}  // namespace game

namespace replay {

class ProcessState {
public:
    // The values as they are now. The game's per-game state object moves into the copy.
    static ProcessState take();
    ProcessState(ProcessState&&) noexcept;
    ProcessState& operator=(ProcessState&&) noexcept;
    ~ProcessState();

    // Puts the values back; the per-game state object goes back the first time.
    void restore();

private:
    ProcessState();
    std::vector<std::function<void()>> restore_;
    std::unique_ptr<game::GameManager> game_;
};

}  // namespace replay
