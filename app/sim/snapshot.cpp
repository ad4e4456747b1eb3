/*
 * Reads the running game's state into JSON, for the dump steps and for hashes of that state. Each
 * helper covers one part, reached through the game's static instances or by going through the
 * world's objects. Parts that depend on such an instance come out as null while it is absent, so a
 * snapshot can be taken in any scene; homeFields is different and needs its caller to check first.
 * TakeSnapshot puts all the parts together and hashes the result last, while StateHash hashes a
 * smaller set.
 */
#include "app/sim/snapshot.hpp"
#include "app/sim/endless_snapshot.hpp"
#include "app/sim/state_hash.hpp"

#include <cmath>

#include <variant>

#include "engine/audio/audio_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/renderables.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/store/kv_store.hpp"
#include "engine/store/prefs.hpp"
#include "game/ads/ad_manager.hpp"
#include "game/ads/fake_ads.hpp"
#include "game/board/i_bubble_board.hpp"
#include "game/bubbles/bubble.hpp"
#include "engine/ui/widgets.hpp"
#include "game/levels/camera_move.hpp"
#include "game/levels/create_button.hpp"
#include "game/levels/map.hpp"
#include "game/play/arrow_controller.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/help_game.hpp"
#include "engine/physics/collider2d.hpp"
#include "game/ui/key_aim.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/ui/home_scene.hpp"

using namespace game;

namespace sim {
namespace {

using nlohmann::json;

// These are static and exist in every scene, so there is no null case. The mode is written by
// name, so reordering the enum would not change the dump.
json globalFields() {
    return {{"currentLevel", GlobalData::currentLevel},
            {"gameMode", std::string(GameModeName(GlobalData::gameMode))},
            {"RateCount", GlobalData::RateCount},
            {"LoseCount", GlobalData::LoseCount}};
}

json gameFields() {
    const GameManager* g = GameManager::currentInstance.get();
    // Null says that there is no game, which a reader can tell from a game whose counts are all
    // zero.
    if (!g) return nullptr;
    // The keys are part of the dump and of the JSON given to both hashes, so renaming, adding or
    // removing one changes more than the text shown.
    return {{"topCount", g->topCount},
            {"rescueCount", g->rescueCount},
            {"dragonPieceCount", g->dragonPieceCount},
            {"timeCountdown", g->timeCountdown},
            {"RemainBubbleShoot", g->RemainBubbleShoot},
            {"DragonTarget", g->DragonTarget},
            {"CurrentDragon", g->CurrentDragon},
            {"ComboCount", g->ComboCount},
            {"BonusScore", g->BonusScore},
            {"TimeBonusScore", g->TimeBonusScore},
            {"isTimeBonus", g->isTimeBonus},
            {"CurrentScore", g->CurrentScore},
            {"HighScore", g->HighScore},
            {"ScoreTarget", g->ScoreTarget},
            {"GetOneStar", g->GetOneStar},
            {"GetTwoStar", g->GetTwoStar},
            {"ScoreTargetEndless", g->ScoreTargetEndless},
            {"ScoreTargetLast", g->ScoreTargetLast},
            {"enableHidden", g->enableHidden},
            {"enableIce", g->enableIce},
            {"enableFan", g->enableFan},
            {"enableRock", g->enableRock},
            {"enableShield", g->enableShield},
            {"outofStaticBall", g->outofStaticBall},
            {"speedFlyStatic", g->speedFlyStatic},
            {"speedFlySupport", g->speedFlySupport},
            {"doubleScore", g->doubleScore}};
}

// Both branches are wrapped in json because the conditional operator needs one common type, and an
// ID and nullptr have none.
json bubbleId(const engine::Ref<Bubble>& b) { return b ? json(b->ID) : json(nullptr); }

// Bubbles that physics moves: falling from the field or flying up after a win.
json fallingBubbles(const engine::World& world) {
    json out = json::array();
    world.forEachObject([&](engine::GameObject& o) {
        // An object marked for destruction can still be visited, so it is skipped here. A
        // Rigidbody2D is what sets a moving bubble apart from the others.
        if (o.destroyRequested() || !o.getComponent<engine::Rigidbody2D>()) return;
        if (const auto* b = o.getComponent<Bubble>()) out.push_back(b->ID);
    });
    return out;
}

// Null without a controller. Bubbles are given by ID, with null for an empty slot.
json controllerFields(const engine::World& world) {
    const GameplayController* gc = GameplayController::Instance.get();
    if (!gc) return nullptr;
    json flying = json::array();
    // Empty references are left out, so this list can be shorter than the game's own.
    for (const auto& b : gc->_flyingBubble) {
        if (b) flying.push_back(b->ID);
    }
    json shootUp = json::array();
    for (const auto& b : gc->listShootUp) {
        if (b) shootUp.push_back(b->ID);
    }
    const engine::Image* meter = gc->imaSkillOn.get();
    // "pencil" tells only whether there is one. "power" is null when the meter image is missing,
    // which is not the same as a meter at 0.
    return {{"GameStarted", gc->GameStarted},
            {"GameEnded", gc->GameEnded},
            {"GamePaused", gc->GamePaused},
            {"loaded", bubbleId(gc->_loadedBubble)},
            {"waiting", bubbleId(gc->_waitingBubble)},
            {"flying", std::move(flying)},
            {"shootDelay", gc->shootDelay},
            {"isShoping", gc->isShoping},
            {"_canPower", gc->_canPower},
            {"_arrowUpgrade", gc->_arrowUpgrade},
            {"_usingPencil", gc->_usingPencil},
            {"pencil", static_cast<bool>(gc->pencil)},
            {"listShootUp", std::move(shootUp)},
            {"falling", fallingBubbles(world)},
            {"money", gc->money},
            {"power", meter ? json(meter->fillAmount()) : json(nullptr)}};
}

// Where the guide points and what the keys are doing with it.
json aimFields() {
    const GameplayController* gc = GameplayController::Instance.get();
    // The arrow and KeyAim are both reached through the controller, so without it there is nothing
    // to report.
    if (!gc) return nullptr;
    // Angles to a hundredth of a degree: what the player can see, steady across compilers.
    auto degrees = [](float a) { return std::round(static_cast<double>(a) * 100.0) / 100.0; };
    const ArrowController* guide = gc->_shootArrow.get();
    const KeyAim* keys = gc->gameObject()->getComponent<KeyAim>();
    // The angle is widened to double before rounding: 12.3456 becomes 1234.56, then 1235, then
    // 12.35, and prints as just that. Without KeyAim the angle is null and the three flags are
    // false, the null test coming first in each.
    return {{"guide", guide ? json(degrees(guide->gameObject()->rotationZ())) : json(nullptr)},
            {"shown", gc->_displayingArrow},
            {"keys", keys ? json(degrees(keys->angle)) : json(nullptr)},
            {"aiming", keys && keys->aiming},
            {"hovering", keys && keys->hovering},
            {"hammer", keys && keys->holdingHammer}};
}

json barFields() {
    const SupportBubbleController* bar = SupportBubbleController::supportButton.get();
    if (!bar) return nullptr;
    // Null means that the button is missing, false that it is there but not interactable.
    auto usable = [](const engine::Ref<engine::Button>& b) { return b ? json(b->interactable) : json(nullptr); };
    return {{"NumberRainbow", bar->NumberRainbow},
            {"NumberColumn", bar->NumberColumn},
            {"NumberRow", bar->NumberRow},
            {"NumberHammer", bar->NumberHammer},
            {"NumberFire", bar->NumberFire},
            {"indexItem", bar->indexItem},
            {"btn_Pause", usable(bar->btn_Pause)},
            {"btn_Row", usable(bar->btn_Row)}};
}

// The tutorial's flags and the controls its hints switch: touch areas on or off, bar buttons
// taking clicks or not.
json helpFields() {
    const Help* h = Help::HelpGame.get();
    const GameplayController* gc = GameplayController::Instance.get();
    const SupportBubbleController* bar = SupportBubbleController::supportButton.get();
    // All three objects are needed: if one is missing, the whole section is null rather than
    // partly filled.
    if (!h || !gc || !bar) return nullptr;
    auto on = [](const engine::Ref<engine::Collider2D>& c) { return c ? json(c->enabled()) : json(nullptr); };
    auto usable = [](const engine::Ref<engine::Button>& b) { return b ? json(b->interactable) : json(nullptr); };
    return {{"isHelping", h->isHelping},
            {"isHelpSwapping", h->isHelpSwapping},
            {"isHelpedSkill", h->isHelpedSkill},
            {"touchableCol", on(gc->touchableCol)},
            {"swapBubbleCol", on(gc->swapBubbleCol)},
            {"pencilCol", on(gc->pencilCol)},
            {"btn_Pause", usable(bar->btn_Pause)},
            {"btn_Rainbow", usable(bar->btn_Rainbow)},
            {"btn_Column", usable(bar->btn_Column)},
            {"btn_Row", usable(bar->btn_Row)},
            {"btn_Fire", usable(bar->btn_Fire)}};
}

json boardFields(const engine::World& world) {
    const GameplayController* gc = GameplayController::Instance.get();
    // The board is reached only through the controller, so without a controller there is no board
    // either.
    IBubbleBoard* board = gc ? gc->_board.get() : nullptr;
    if (!board) return nullptr;
    json cells = json::array();
    // The list itself may be null, and "cells" is then an empty list. Empty references in it are
    // skipped; a bubble with _positionX 3, _positionY 0 and ID 5 is written as [3,0,5].
    if (const auto* list = board->getBubbleList()) {
        for (const auto& b : *list) {
            if (b) cells.push_back({b->_positionX, b->_positionY, b->ID});
        }
    }
    json out = {{"y", board->gameObject()->position().y}, {"lowestBubbleY", board->LowestBubbleY()}, {"cells", std::move(cells)}};
    // Writes into the finished object, so it has to follow the assignment of `out`.
    AddEndlessFields(out, *board, world);
    return out;
}

// The level map, while it is the open scene.
json mapFields(engine::World& world) {
    // Goes by the active scene's name first, so a createButton that is set while another scene is
    // open is not reported as the map.
    if (world.scenes().activeSceneName() != "SelectLevel") return nullptr;
    const CreateButton* map = CreateButton::createButton.get();
    if (!map) return nullptr;
    json buttons = json::array();
    for (const auto& ref : map->listMap) {
        const Map* b = ref.get();
        if (!b) continue;
        const engine::Vec3 p = b->gameObject()->position();
        buttons.push_back({{"level", b->level}, {"star", b->star}, {"open", !b->locked()}, {"x", p.x}, {"y", p.y}});
    }
    const engine::GameObject* marker = map->StartPoint.get();
    // A missing marker gives the position of a default Vec3, not null, so "marker" is a pair of
    // numbers in either case.
    const engine::Vec3 m = marker ? marker->position() : engine::Vec3{};
    const CameraMove* cam = CameraMove::camera.get();
    const engine::SpriteRenderer* target = map->Target.get();
    const engine::GameObject* loading = map->LoadingPop.get();
    const engine::GameObject* colPop = map->ColPop.get();
    // The pop-ups report their own switch (activeSelf), while "plusbutton" also needs its parents
    // to be active. In each of these the pointer is tested before it is used, and a missing object
    // gives false.
    return {{"buttons", std::move(buttons)},
            {"marker", {m.x, m.y}},
            {"lastLevel", map->lastLevel},
            {"StartPointIndex", CreateButton::StartPointIndex},
            {"camera_y", cam ? json(cam->height()) : json(nullptr)},
            {"isMoving", CameraMove::isMoving},
            {"popup", {{"shown", map->popupShown()}, {"lit", map->litStars()}, {"target", target ? target->sprite : ""}}},
            {"ColPop", colPop && colPop->activeSelf()},
            {"LoadingPop", loading && loading->activeSelf()},
            {"plusbutton", cam && cam->plusbutton && cam->plusbutton->activeInHierarchy()},
            {"txt_MoneyLevel", map->txt_MoneyLevel ? json(map->txt_MoneyLevel->text) : json(nullptr)}};
}

json prefsFields() {
    json out = json::object();
    for (const auto& e : engine::Prefs::store().entries()) {
        // Each entry holds one of several types; visiting it stores the value in JSON with its own
        // type instead of turning everything into text.
        std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
    }
    return out;
}

json activePanels(const engine::World& world) {
    json out = json::array();
    world.forEachObject([&](engine::GameObject& o) {
        // activeInHierarchy leaves out a panel that is switched on itself but sits under a parent
        // that is off.
        if ((o.tag == "Popup" || o.tag == "Panel") && o.activeInHierarchy()) out.push_back(o.name);
    });
    return out;
}

json labels(const engine::World& world) {
    json out = json::object();
    world.forEachObject([&](engine::GameObject& o) {
        // The object's name is the key, so one without a name cannot be listed. When two labels
        // share a name, the one visited later replaces the earlier. Whether a label is active is
        // not tested.
        if (o.name.empty()) return;
        if (const auto* t = o.getComponent<engine::TextLabel>()) out[o.name] = t->text;
    });
    return out;
}

// What the ad layer was asked for, and which of the developer stand-in's cards show (all false
// without the stand-in).
json adFields(const engine::World& world) {
    // Either lookup can come back empty, and `cards` is then null. The three card flags turn
    // false, while the AdManager fields are reported just the same.
    const engine::GameObject* fake = world.find("FakeAds");
    const FakeAdScreen* cards = fake ? fake->getComponent<FakeAdScreen>() : nullptr;
    const auto shows = [](const engine::ObjectRef& o) { return o && o->activeSelf(); };
    return {{"isVideoReady", AdManager::isVideoReady},
            {"bannerShown", AdManager::bannerShown},
            {"interstitialRequests", AdManager::interstitialRequests},
            {"banner", cards && shows(cards->Banner)},
            {"interstitial", cards && shows(cards->Interstitial)},
            {"rewarded", cards && shows(cards->Rewarded)}};
}

// The home screen's switches and overlays, while it is open.
json homeFields() {
    // Follows the instance without a null test. TakeSnapshot calls this only when
    // HomeScene::instance is set, and any new caller has to do the same.
    const HomeScene& home = *HomeScene::instance.get();
    auto switchOn = [](const engine::ObjectRef& o) {
        // Null when the object is missing or carries no Toggle, so "off" and "not there" stay
        // apart.
        const auto* t = o ? o->getComponent<engine::Toggle>() : nullptr;
        return t ? json(t->isOn()) : json(nullptr);
    };
    return {{"MusicToggle", switchOn(home.MusicToggle)},
            {"SoundToggle", switchOn(home.SoundToggle)},
            {"ismoreapp", home.ismoreapp},
            {"ispromote", home.ispromote},
            {"isShow", HomeScene::isShow}};
}

}  // namespace

// Leaves out what is not game state as such, such as the label, sounds and visible texts, and does
// not call takePlayed, so it leaves the audio manager's list alone. It covers other parts than a
// snapshot's "hash", so the two values are not to be compared with each other.
std::uint64_t StateHash(engine::World& world) {
    const json parts = {{"frame", world.frameCount()}, {"global", globalFields()}, {"game", gameFields()},
                        {"controller", controllerFields(world)}, {"board", boardFields(world)}, {"bar", barFields()},
                        {"prefs", prefsFields()}};
    // Picks the overload that takes JSON, not this function again, because `parts` is not a World.
    return StateHash(parts);
}

json TakeSnapshot(engine::World& world, const std::string& label) {
    auto& audio = world.service<engine::AudioManager>();
    json sounds = json::array();
    for (const auto& p : audio.takePlayed()) {
        // Only plays on the sound bus are listed, by group and in the order takePlayed gives them;
        // the current music has its own field below.
        if (p.bus == engine::AudioManager::kSoundBus) sounds.push_back(p.group);
    }
    json snap;
    snap["label"] = label;
    snap["frame"] = world.frameCount();
    snap["scene"] = world.scenes().activeSceneName();
    snap["global"] = globalFields();
    snap["game"] = gameFields();
    snap["controller"] = controllerFields(world);
    snap["aim"] = aimFields();
    snap["board"] = boardFields(world);
    snap["bar"] = barFields();
    snap["help"] = helpFields();
    snap["map"] = mapFields(world);
    snap["prefs"] = prefsFields();
    snap["active"] = activePanels(world);
    snap["ads"] = adFields(world);
    snap["labels"] = labels(world);
    snap["sounds"] = std::move(sounds);
    // Silence is written as null, not as an empty string.
    snap["music"] = audio.currentMusic().empty() ? json(nullptr) : json(audio.currentMusic());
    snap["quit"] = world.quitRequested();
    int objects = 0;
    // Objects marked for destruction do not count: with 40 visited and 3 of them marked, the
    // result is 37.
    world.forEachObject([&objects](engine::GameObject& o) { objects += o.destroyRequested() ? 0 : 1; });
    snap["objects"] = objects;
    // Outside the home scene the key is absent altogether, unlike the sections above, which are
    // present as null.
    if (HomeScene::instance) snap["home"] = homeFields();
    // Has to stay the last field: the hash is taken over what `snap` holds at this point, so a
    // field added after it would not be covered.
    snap["hash"] = HashText(StateHash(snap));
    return snap;
}

}  // namespace sim
