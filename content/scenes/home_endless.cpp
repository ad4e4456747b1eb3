// The endless mode's best score under its button on the home screen, once there is one.

#include "content/scenes/home_endless.hpp"

#include <string>

#include "content/scenes/game_scene_parts.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/prefs.hpp"
#include "game/state/global_data.hpp"
#include "game/state/number_text.hpp"
#include "game/state/texts.hpp"

using namespace game;

namespace content {

void BuildEndlessBest(engine::World& world, engine::GameObject* canvas, engine::Vec3 at) {
    const int best = engine::Prefs::getInt(std::string(GameModeName(GlobalData::GameMode::ENDLESS_MODE)), 0);
    if (best <= 0) return;
    std::string text = texts::Get(Text::Best);
    text.append(" ").append(GroupedNumber(best));
    auto* label = game_scene::label(world, "txt_EndlessBest", text, canvas, at, 0.26f);
    label->sortingOrder = 152;
}

}  // namespace content
