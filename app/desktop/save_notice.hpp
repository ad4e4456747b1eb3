#pragma once
// A small line at the top of the window while progress is not reaching the disk (a store in
// memory, or saves failing), so a player does not find out only on the next start.

namespace engine {
class World;
}

namespace desktop {

// Adds the notice to the world, kept across scene loads; it shows and hides itself.
void AddSaveNotice(engine::World& world);

}  // namespace desktop
