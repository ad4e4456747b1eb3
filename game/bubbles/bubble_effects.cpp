// What happens to a bubble that leaves the board: it pops in place, falls into the score slots
// at the bottom, or (after a win) flies up and falls; plus the goal effects that fly a
// collected item to the goal counter.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/clip_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/particles/particle_emitter.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/renderables.hpp"
#include "engine/tween/tweener.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/bubbles/bubble_game.hpp"
#include "game/bubbles/bubble_prefab_manager.hpp"
#include "game/bubbles/effect_hold.hpp"
#include "game/bubbles/plume.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/levels/map_data.hpp"
#include "game/levels/moving_queue.hpp"
#include "game/state/audio_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/global_data.hpp"
#include "game/state/number_text.hpp"

namespace game {

using engine::GameObject;
using engine::ObjectRef;
using engine::Routine;
using engine::Vec2;
using engine::Vec3;
using engine::WaitSeconds;

namespace {

// Smaller than BUBBLE_RADIUS (0.49), so falling bubbles can come closer to each other than their
// cells on the board.
constexpr float kFallColliderRadius = 0.3f;
// A falling bubble that has moved less than a bubble's radius in this time is resting.
constexpr float kRestCheckSeconds = 1;
// No fall or bonus shot takes longer than this to reach a slot.
constexpr float kMostSecondsInPlay = 4;
constexpr float kBonusSeconds = 20;
// Per multiplier bubble (x2, x4, x8): its multiplier and its badge pictures.
constexpr std::array<int, 3> kBonusMultiplier{2, 4, 8};
// Indices into the controller's arrImgCondition: x2 shows entry 4 as its badge and entry 7 in the
// centre, x8 shows entries 6 and 9.
constexpr std::array<std::size_t, 3> kBonusBadge{4, 5, 6};
constexpr std::array<std::size_t, 3> kBonusCentre{7, 8, 9};

// Pop particles by colour slot.
constexpr std::array<engine::Color, 5> kPopColours{{
    {0.8745098f, 0, 0.16078432f, 1},
    {0.3137255f, 0.9411765f, 0.14509804f, 1},
    {0.1254902f, 0.3529412f, 1, 1},
    {1, 1, 0, 1},
    {0.5f, 0, 1, 1},
}};

GameManager* state() { return GameManager::currentInstance.get(); }

bool isMode(GlobalData::GameMode mode) { return GlobalData::gameMode == mode; }

int colourSlot(int id) {
    if (BubblePrefabManager* m = BubblePrefabManager::_instance.get()) return m->ColorSlot(id);
    // Without a prefab manager the slot is the identifier modulo five. The second modulo keeps
    // negative identifiers in range: -1 gives 4, and 7 gives 2.
    return ((id % 5) + 5) % 5;
}

engine::Color popColour(int id) {
    // Identifiers outside the colour range pop in white. For the others the slot indexes a table
    // of five without a check, so ColorSlot must answer 0 to 4.
    if (id < 0 || id > kColours) return {1, 1, 1, 1};
    return kPopColours[static_cast<std::size_t>(colourSlot(id))];
}

// Takes the front of a pool, skipping entries that have been destroyed since they were handed
// back, or makes a new one from the template.
GameObject* takePooled(engine::World& world, std::vector<ObjectRef>& pool, const ObjectRef& tpl) {
    // The object handed out leaves the pool, and nothing here puts it back. The result is null
    // when the pool is empty and the template is gone.
    while (!pool.empty()) {
        GameObject* o = pool.front().get();
        pool.erase(pool.begin());
        if (o && !o->destroyRequested()) return o;
    }
    GameObject* t = tpl.get();
    return t ? world.instantiate(*t) : nullptr;
}

void playClip(GameObject* o, const char* clip) {
    if (!o) return;
    if (auto* player = o->getComponent<engine::ClipPlayer>()) {
        player->enabled = true;
        player->play(clip);
    }
}

void showScoreText(GameObject* text, int score, Vec3 position, const char* clip) {
    if (!text) return;
    text->setPosition(position);
    if (GameObject* label = text->child(0)) {
        if (auto* mesh = label->getComponent<engine::TextMesh>()) mesh->text = std::to_string(score);
    }
    // Position and number are set before the text is shown, so that a pooled text does not appear
    // with its last score at its last place.
    text->setActive(true);
    playClip(text, clip);
}

void removeFrom(std::vector<engine::Ref<Bubble>>& list, const Bubble* b) {
    const auto it = std::find_if(list.begin(), list.end(), [b](const engine::Ref<Bubble>& r) { return r.get() == b; });
    if (it != list.end()) list.erase(it);
}

// A slot's tag is also its value. Zero means that the object is not a score slot, and the trigger
// test relies on that.
int slotValue(const std::string& tag) {
    if (tag == "200") return 200;
    if (tag == "500") return 500;
    if (tag == "1000") return 1000;
    return 0;
}

// The score slot closest to a point, for a bubble that came to rest elsewhere.
GameObject* nearestSlot(engine::World& world, Vec3 at) {
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (const char* tag : {"200", "500", "1000"}) {
        for (GameObject* slot : world.findAllWithTag(tag)) {
            // Depth is ignored, since slots and bubbles may lie on different z planes. On a tie
            // the slot found first wins, and the result is null when the scene has no slots.
            const float d = (slot->position().xy() - at.xy()).length();
            if (!best || d < bestDistance) {
                best = slot;
                bestDistance = d;
            }
        }
    }
    return best;
}

// Where collected items fly to: just in front of the goal counter.
Vec3 goalTarget(const BubbleGame* gc) {
    if (gc && gc->imgCondition) return gc->imgCondition->gameObject()->position() - Vec3{0, 0, 2};
    // Without a goal counter the items fly to the middle of the field, so the effect still ends
    // and its count is still made.
    return Vec3{0, 0, -2};
}

float goalZ(const BubbleGame* gc) {
    return gc && gc->imgCondition ? gc->imgCondition->gameObject()->position().z : 0.0f;
}

// The end of every goal effect: the goal text, a board re-check and the star flash.
void finishGoal(const engine::Ref<BubbleGame>& controller, const std::string& text) {
    BubbleGame* gc = controller.get();
    // The controller may have gone while the item was flying; the count is then already made, and
    // only the display is skipped.
    if (!gc) return;
    if (gc->txtCondition) gc->txtCondition->text = text;
    gc->RecheckBoard();
    if (GameObject* stars = gc->StarsShow.get()) stars->setActive(true);
    AudioController::PlaySFX("GetStar");
}

}  // namespace

engine::RoutineHandle Bubble::Kill(bool isPowerShoot) { return startRoutine(killRoutine(isPowerShoot)); }

engine::RoutineHandle Bubble::Drop() { return startRoutine(dropRoutine()); }

engine::RoutineHandle Bubble::ShootUp(Vec2 force) { return startRoutine(shootUpRoutine(force)); }

// Runs a pop in fixed stages: mark the bubble, play the special kind's clip, wait for its turn in
// the chain, score, then hide and clean up. Other bubbles pop at the same time, so whatever must
// hold during the waits has to be set before the first of them.
Routine Bubble::killRoutine(bool isPowerShoot) {
    if (isKilled) co_return;
    engine::Ref<BubbleGame> controller = game();
    // Until the pop has scored and started its goal effect.
    std::optional<EffectHold> uncounted;
    uncounted.emplace(controller);
    if (BubbleGame* gc = controller.get()) {
        // Only an ordinary pop during play feeds runFillAmount. Power shots, transparent bubbles
        // and bubbles with neededFillPower set are left out.
        if (gc->GameStarted && !gc->GameEnded && !isPowerShoot && !neededFillPower && kind() != BubbleKind::Transparent) {
            gc->runFillAmount();
        }
    }
    // Set before the first wait, so that a second Kill on the same bubble ends at the check above
    // and cannot score twice.
    isKilled = true;
    markedToKill = true;
    isMoving = false;

    // Bubbles of one group pop in turn, 0.05 seconds per step: a dieDelayCount of 4 waits 0.2
    // seconds. A special kind waits this long after its own clip, so a fire bubble with that count
    // scores after 0.75 seconds.
    const float d = static_cast<float>(dieDelayCount) * 0.05f;
    // A special kind without a picture, such as a fire bubble coloured with `run`, has no clip to
    // play and goes through the ordinary branch.
    const bool special = hasPicture() && (kind() == BubbleKind::Transparent || kind() == BubbleKind::Ice || kind() == BubbleKind::Fire || kind() == BubbleKind::RowLightning ||
                                          kind() == BubbleKind::PowerShot);
    if (special && kind() == BubbleKind::Transparent) {
        playClip(ShowingPart.get(), "TransBubble");
        co_await WaitSeconds{0.5f};
        destroyPicture();
    } else if (special && kind() == BubbleKind::Ice) {
        AudioController::PlaySFX("IceBreak");
        co_await WaitSeconds{0.2f};
        destroyPicture();
    } else if (special && kind() == BubbleKind::Fire) {
        playClip(ShowingPart.get(), "BombBubble");
        co_await WaitSeconds{0.55f};
        destroyPicture();
    } else if (special && kind() == BubbleKind::RowLightning) {
        AudioController::PlaySFX("Lighting");
        // The board is asked to hold its movement for nearly the whole 0.43 seconds of the
        // lightning, which is placed at the row's height and does not follow the board.
        if (BubbleGame* gc = controller.get()) gc->DelayBoardMoving(0.41f);
        GameObject* picture = ShowingPart.get();
        playClip(picture, "SkillGreenBubble");
        // The lightning spans the row from the middle of the field.
        const Vec3 at = gameObject()->position();
        // Detached, the picture can be centred on the field whatever the bubble's column. It no
        // longer goes away with the bubble, so it has to be destroyed by hand after the wait.
        picture->setParent(nullptr, true);
        picture->setPosition({0, at.y - 0.05f, at.z});
        co_await WaitSeconds{0.43f};
        destroyPicture();
    } else if (special && kind() == BubbleKind::PowerShot) {
        AudioController::PlaySFX("PowerShoot");
        playClip(ShowingPart.get(), "SkillGreenExplo");
        co_await WaitSeconds{0.7f};
        destroyPicture();
        if (BubbleGame* gc = controller.get()) {
            gc->RecheckBoard();
            removeFrom(gc->_flyingBubble, this);
            if (gc->imaSkillOn) gc->imaSkillOn->fillAmount = 0;
        }
    } else {
        // The pop sequence lasts as long as its slowest pop.
        if (BubbleGame::timeCount < d) BubbleGame::timeCount = d;
    }
    co_await WaitSeconds{d};

    // Row 0 is the top row. Only a cell there whose kind passes clearsTopCell adds to the
    // clear-top goal.
    if (isMode(GlobalData::GameMode::CLEARTOP_MODE) && _positionY == 0 && clearsTopCell(ID)) EffectPlume();

    // isNotScore silences the pop as well: no sound, no text, no points.
    if (!isNotScore) {
        AudioController::PlaySFX("Break");
        GameManager* gm = state();
        BubblePrefabManager* prefabs = BubblePrefabManager::_instance.get();
        GameObject* text = prefabs ? takePooled(world(), prefabs->ScoreList, prefabs->ScoreText) : nullptr;
        // Ten points plus five per combo step: a combo of 3 gives 25. In the endless mode the
        // running bonus multiplies that, so with x4 it gives 100.
        int score = (gm ? gm->ComboCount : 0) * 5 + 10;
        if (isMode(GlobalData::GameMode::ENDLESS_MODE) && gm) score *= gm->BonusScore;
        showScoreText(text, score, gameObject()->position() - Vec3{0, 0.1f, 0}, "KillScore");
        if (gm) gm->CurrentScore += score;
    }
    // Released only now, when the points are in and a plume, if any, has taken its own hold.
    // Released earlier, the pop could look finished while its score was still missing.
    uncounted.reset();

    // The endless field never ends: what it has popped must not pile up.
    const bool endless = isMode(GlobalData::GameMode::ENDLESS_MODE);
    // These kinds skip the hiding, the star burst and the child clean-up below. Ice is not among
    // them: it is hidden and cleaned up like a coloured bubble, but without stars.
    if (kind() == BubbleKind::DragonPiece || kind() == BubbleKind::Transparent || kind() == BubbleKind::Fire || kind() == BubbleKind::RowLightning || kind() == BubbleKind::PowerShot) {
        if (endless) world().destroy(gameObject());
        co_return;
    }

    // A popped bubble stays in the scene, invisible.
    gameObject()->localScale = Vec3::zero();

    if (kind() != BubbleKind::Ice) {
        BubbleGame* gc = controller.get();
        // One emitter serves all pops, so its colour and place are set anew right before each
        // burst.
        if (engine::ParticleEmitter* stars = gc ? gc->PartStar.get() : nullptr) {
            stars->startColor = popColour(ID);
            stars->gameObject()->setPosition(gameObject()->position());
            stars->emit(6);
        }
    }

    co_await WaitSeconds{0.4f};
    if (GameObject* picture = hasPicture() ? ShowingPart.get() : nullptr) {
        // Only the child named "Render" is kept; the picture's other children would otherwise stay
        // on with the hidden bubble.
        for (GameObject* c : picture->children()) {
            if (c->name != "Render") world().destroy(c);
        }
    }
    if (endless) world().destroy(gameObject());
}

// Decides by kind how a loosened bubble leaves: dragon pieces and captives fly to the goal
// counter, right and bottom parts just lose their picture, and all others get a physics body and
// fall until they reach a slot.
Routine Bubble::dropRoutine() {
    // A falling bubble counts when it enters a slot; the goal effects hold on their own.
    const EffectHold uncounted(game());
    isMoving = false;
    markedToKill = true;
    const BubbleGame* gc = game().get();
    const bool ended = gc && gc->GameEnded;
    // Unlike a pop, a drop earns no plume once the game has ended.
    if (isMode(GlobalData::GameMode::CLEARTOP_MODE) && _positionY == 0 && !ended && clearsTopCell(ID)) {
        EffectPlume();
    }
    switch (kind()) {
        case BubbleKind::DragonPiece: EffectDestroy(); break;
        case BubbleKind::Captive: EffectRescue(); break;
        case BubbleKind::RightPart:
        case BubbleKind::BottomPart: destroyPicture(); break;
        default:
            // A random sideways push of up to 200 either way spreads the bubbles over the slots;
            // the upward 100 is the same for each.
            addFallingBody({world().random().range(-200.0f, 200.0f), 100});
            co_await watchFall();
            co_return;
    }
    // The kinds that do not fall keep their hold for one second. The goal flights last longer, 2.2
    // seconds for a captive and 1.3 for a dragon piece, and are covered by holds of their own.
    co_await WaitSeconds{1};
}

// The same fall as a drop, but with the caller's push and without an EffectHold. The bubble is
// taken out of listShootUp when it is scored or removed.
Routine Bubble::shootUpRoutine(Vec2 force) {
    isMoving = false;
    addFallingBody(force);
    co_await watchFall();
}

// Must run before watchFall, which looks the body up once at its start and could not notice a
// sleeping body without it.
void Bubble::addFallingBody(Vec2 force) {
    GameObject* o = gameObject();
    // Physics moves it from here on: a motion still under way (a landed shot settling into
    // its cell, a bubble on its way into the launcher) would fight it. And free of the
    // board, which would otherwise carry a falling bubble along as it slides.
    if (MovingQueue* motion = movingQueue.get()) motion->stopAllRoutines();
    world().service<engine::Tweener>().cancel(o);
    o->setParent(nullptr, true);
    auto* collider = o->addComponent<engine::CircleCollider2D>();
    collider->radius = kFallColliderRadius;
    collider->material = BouncyMat;
    auto* body = o->addComponent<engine::Rigidbody2D>();
    body->bodyType = engine::BodyType::Dynamic;
    body->addForce(force);
}

// Ends the fall of a bubble that no slot has caught. If a slot's trigger catches it first, the
// bubble is destroyed and this routine ends with it, so the loop needs no test for that.
Routine Bubble::watchFall() {
    GameObject* o = gameObject();
    const engine::Ref<engine::Rigidbody2D> body(o->getComponent<engine::Rigidbody2D>());
    // Two clocks run: inPlay measures the whole fall against the four-second limit, while
    // sinceMark restarts each second, when the place is compared with the mark.
    float inPlay = 0, sinceMark = 0;
    Vec2 mark = o->position().xy();
    for (;;) {
        co_await engine::NextFrame{};
        const float dt = world().deltaTime();
        inPlay += dt;
        sinceMark += dt;
        bool resting = body && body->isSleeping();
        if (sinceMark >= kRestCheckSeconds) {
            // Only the two ends of the second are compared. A bubble that moved 0.3 counts as
            // resting, and so does one that bounced and came back near its mark.
            resting = resting || (o->position().xy() - mark).length() < BUBBLE_RADIUS;
            mark = o->position().xy();
            sinceMark = 0;
        }
        if (resting || inPlay > kMostSecondsInPlay) break;
    }
    // The slot scores the bubble from wherever it lies; it is not moved there first. With no slot
    // in the scene it is removed without points.
    if (GameObject* slot = nearestSlot(world(), o->position())) {
        EnterSlot(*slot);
    } else {
        if (BubbleGame* gc = game().get()) {
            removeFrom(gc->listShootUp, this);
        }
        world().destroy(o);
    }
}

// Other triggers have no slot value and are ignored, so the bubble keeps falling through them.
void Bubble::onTriggerEnter2D(engine::Collider2D& other) {
    if (slotValue(other.gameObject()->tag) > 0) EnterSlot(*other.gameObject());
}

void Bubble::EnterSlot(GameObject& slotObject) {
    GameObject* slot = &slotObject;
    const int value = slotValue(slot->tag);
    // Only once: a bubble may touch a second slot, or rest, in the frame it entered one.
    if (value == 0 || gameObject()->destroyRequested()) return;
    AudioController::PlaySFX("Drop");

    BubbleGame* gc = game().get();
    GameManager* gm = state();
    if (isMultiplier(ID)) {
        // The three multiplier identifiers must follow one another from X2, since the difference
        // indexes the tables: x2 gives 0, x4 gives 1, x8 gives 2.
        const std::size_t step = static_cast<std::size_t>(ID - idOf(BubbleKind::X2));
        if (gc) {
            // An index past the end of arrImgCondition gives an empty name instead of a read out
            // of range.
            const auto sprite = [gc](std::size_t i) { return i < gc->arrImgCondition.size() ? gc->arrImgCondition[i] : std::string(); };
            if (engine::Image* badge = gc->imgScore.get()) {
                badge->gameObject()->setActive(true);
                badge->sprite = sprite(kBonusBadge[step]);
            }
            if (engine::SpriteRenderer* centre = gc->imgScoreCenter.get()) {
                centre->gameObject()->setActive(true);
                centre->sprite = sprite(kBonusCentre[step]);
            }
            if (gc->StarFill) gc->StarFill->fillAmount = 1;
        }
        if (gm) {
            // A new multiplier replaces the running one and restarts the time. Catching x4 while
            // x2 is active gives x4 for a full 20 seconds, not x8 or a longer bonus. It applies to
            // pops; the slot's own value below is not multiplied by it.
            gm->BonusScore = kBonusMultiplier[step];
            gm->TimeBonusScore = kBonusSeconds;
            gm->isTimeBonus = true;
        }
    }

    // Light and score text are placed from the slot, not from the bubble, so they look right for a
    // bubble that came to rest elsewhere.
    const Vec3 at = slot->position();
    BubblePrefabManager* prefabs = BubblePrefabManager::_instance.get();
    if (GameObject* light = prefabs ? takePooled(world(), prefabs->LightDropList, prefabs->LightDropPrefabs) : nullptr) {
        light->setActive(true);
        if (auto* sprite = light->getComponentInChildren<engine::SpriteRenderer>()) {
            const std::size_t i = static_cast<std::size_t>(colourSlot(ID));
            // If fallLight has no entry for this colour slot, the light keeps the sprite it
            // already had, which for a pooled one may be another bubble's colour.
            if (i < prefabs->fallLight.size()) sprite->sprite = prefabs->fallLight[i];
        }
        light->setPosition(at + Vec3{0, 0.65f, -1.5f});
    }

    // From here destroyRequested answers true, and that is what turns away a second slot. The
    // lines below still use this bubble, so the removal must not take effect at once.
    world().destroy(gameObject());

    GameObject* text = prefabs ? takePooled(world(), prefabs->ScoreListDrop, prefabs->ScoreText) : nullptr;
    delayDrop = BubbleGame::DROP_DELAY_TIME;
    int score = value;
    // Outside the endless mode a combo of 7 or more doubles the slot: 500 becomes 1000, while a
    // combo of 6 still gives 500.
    if (gm && gm->ComboCount > 6 && !isMode(GlobalData::GameMode::ENDLESS_MODE)) score *= 2;
    if (gm) gm->CurrentScore += score;
    showScoreText(text, score, at + Vec3{0, 0.3f, 1.5f}, "DropScore");

    // Done last, so that whoever finds listShootUp empty also finds the points of its last bubble
    // in CurrentScore.
    if (gc) removeFrom(gc->listShootUp, this);
}

// Makes two objects from one template: a marker that stays on the board in the bubble's place, and
// a copy that flies to the goal counter. Without the template nothing is made and topCount does
// not rise.
void Bubble::EffectPlume() {
    BubblePrefabManager* prefabs = BubblePrefabManager::_instance.get();
    GameObject* tpl = prefabs ? prefabs->PlumeAniPrefabs.get() : nullptr;
    if (!tpl) return;
    const engine::Ref<BubbleGame> controller = game();
    BubbleGame* gc = controller.get();
    const Vec3 at = gameObject()->position();

    GameObject* marker = world().instantiate(*tpl);
    game::Plume* plume = marker->getComponent<game::Plume>();
    if (plume) plume->posX = _positionX;
    Plume = plume;
    GameObject* board = gc ? gc->BoardObject() : nullptr;
    marker->setParent(board, false);
    marker->setPosition(at);
    // The marker is listed with its column in posX, so that it can be found later without the
    // bubble, which may be gone by then.
    if (plume) prefabs->PlumeAniList.push_back(plume);

    GameObject* copy = world().instantiate(*tpl);
    PlumeMove = copy->getComponent<engine::ClipPlayer>();
    // The flying copy does not play the template's clip; the tweener alone moves it.
    if (PlumeMove) PlumeMove->enabled = false;
    copy->setPosition({at.x, at.y, goalZ(gc) - 2});

    // Counted at take-off, while the text changes at landing. If two plumes leave before the first
    // lands, both landings show 2. Rescues and dragon pieces are counted at landing instead.
    if (GameManager* gm = state()) gm->topCount += 1;

    const Vec3 p = copy->position();
    const ObjectRef flying(copy);
    // Shared, so that all copies of the callback refer to one hold, which lasts until the flight
    // lands or the callback is dropped.
    const auto uncounted = std::make_shared<EffectHold>(controller);
    // The tweener's spline passes through its ends itself, so the doubled end points of the
    // path are left out.
    world()
        .service<engine::Tweener>()
        .moveSpline(copy, {p, p - Vec3{0, 0.37f, 0}, goalTarget(gc)}, 1.5f)
        .setOnComplete([controller, flying, uncounted] {
            const GameManager* gm = state();
            // The copy is not destroyed after landing but parked away from the counter.
            if (GameObject* o = flying.get()) o->setPosition({10, 10, 10});
            finishGoal(controller, GoalProgress(gm ? gm->topCount : 0, 6));
            uncounted->release();
        });
}

// Frees the captive figure from its picture and flies it to the goal counter in two linked tweens:
// it swells for 0.7 seconds, then shrinks while it moves for 1.5. The rescue counts only when the
// second one ends.
void Bubble::EffectRescue() {
    AudioController::PlaySFX("DragonRescue");
    const engine::Ref<BubbleGame> controller = game();
    const BubbleGame* gc = controller.get();
    const Vec3 at = gameObject()->position();
    // Brought forward in depth, so that the figure is drawn over the field as it swells.
    gameObject()->setPosition({at.x, at.y, goalZ(gc) - 4});

    GameObject* picture = ShowingPart.get();
    // The picture must have the figure as its second child; its first child is removed below.
    // Without a figure there is no flight, and the rescue is not counted.
    GameObject* figure = picture ? picture->child(1) : nullptr;
    if (!figure) return;
    world().destroy(picture->child(0));
    if (auto* player = figure->getComponent<engine::ClipPlayer>()) player->enabled = true;

    const ObjectRef figureRef(figure);
    const ObjectRef pictureRef(picture);
    const Vec3 target = goalTarget(gc);
    const auto uncounted = std::make_shared<EffectHold>(controller);
    engine::Tweener* tweens = &world().service<engine::Tweener>();
    tweens->scaleTo(figure, {1.2f, 1.2f, 1}, 0.7f).setOnComplete([tweens, figureRef, pictureRef, controller, target, uncounted] {
        GameObject* f = figureRef.get();
        // The figure may vanish while it swells. The chain then stops without a count, and the
        // hold goes with the last callback that shares it.
        if (!f) return;
        tweens->scaleTo(f, {0.5f, 0.5f, 1}, 1.5f);
        tweens->moveTo(f, target, 1.5f).setOnComplete([pictureRef, controller, uncounted] {
            GameManager* gm = state();
            if (gm) gm->rescueCount += 1;
            // The figure is still a child of the picture, so destroying the picture removes both.
            if (GameObject* pic = pictureRef.get()) pic->world().destroy(pic);
            const auto goal = MapData::animalData.find(GlobalData::GetCurrentLevel());
            // A level without an entry in animalData shows a target of 0.
            const int target = goal != MapData::animalData.end() ? goal->second : 0;
            finishGoal(controller, GoalProgress(gm ? gm->rescueCount : 0, target));
            uncounted->release();
        });
    });
}

// Works like EffectRescue, but moves the whole picture: 0.3 seconds to swell, then one second of
// flight.
void Bubble::EffectDestroy() {
    const engine::Ref<BubbleGame> controller = game();
    const BubbleGame* gc = controller.get();
    const Vec3 at = gameObject()->position();
    gameObject()->setPosition({at.x, at.y, goalZ(gc) - 2});

    GameObject* picture = ShowingPart.get();
    if (!picture) return;
    const ObjectRef pictureRef(picture);
    const Vec3 target = goalTarget(gc);
    const auto uncounted = std::make_shared<EffectHold>(controller);
    engine::Tweener* tweens = &world().service<engine::Tweener>();
    tweens->scaleTo(picture, {1.5f, 1.5f, 1}, 0.3f).setOnComplete([tweens, pictureRef, controller, target, uncounted] {
        GameObject* pic = pictureRef.get();
        if (!pic) return;
        tweens->moveTo(pic, target, 1).setOnComplete([pictureRef, controller, uncounted] {
            GameManager* gm = state();
            // Counted on arrival and before finishGoal, whose text and board re-check need the new
            // total.
            if (gm) gm->dragonPieceCount += 1;
            if (GameObject* p = pictureRef.get()) p->world().destroy(p);
            finishGoal(controller, GoalProgress(gm ? gm->dragonPieceCount : 0, 5));
            uncounted->release();
        });
        // Runs alongside the move with the same length, so the piece is back to normal size just
        // as it arrives.
        tweens->scaleTo(pic, {1, 1, 1}, 1);
    });
}

}  // namespace game
