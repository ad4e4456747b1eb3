#pragma once
// Everything a world needs before its first scene: the scene list, the shipped text
// resources and the sound groups. Shared by the windowed game and the headless driver.

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace content {

// Scene list positions, which the shop and the map rely on.
inline constexpr int kLoadingScene = 0;
inline constexpr int kHomeScene = 1;
inline constexpr int kSelectLevelScene = 2;
inline constexpr int kGameScene = 3;

struct ContentOptions {
    // Building the sound buffers costs start-up time; a world whose audio nobody hears
    // registers the groups' names only.
    bool synthesizeSounds = true;
};

// Makes the shipped level file the "gamedata" resource unless one was set already, and
// registers the shipped templates ("Prefabs/PopUp").
void RegisterShippedResources();
void RegisterScenes(engine::World& world);
void RegisterSounds(engine::World& world, const ContentOptions& options);
// The large pictures the first screen of a run shows at once (a level's, when the run starts
// in one, else the home screen's), for reading them ahead while the window opens.
std::vector<std::string> FirstPictures(bool level);
// The recorded game the home screen shows after a minute without input.
std::string ShippedDemo();

}  // namespace content
