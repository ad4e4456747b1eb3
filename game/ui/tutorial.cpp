/*
 * Runs the level's hints one at a time as a small state machine. start queues the lessons this
 * level teaches and the save has not seen; update turns the controller's state into one-frame
 * events, then, while the game lasts, either opens the front lesson in a quiet moment or lets
 * Watch look for what closes it. From Shown a lesson passes through Warning, Hand or Closing, as
 * its kind needs, and back to Idle, when it leaves the queue. While the phase is not Idle the
 * queue is never empty, which Watch relies on.
 */
#include "game/ui/tutorial.hpp"

#include <string>

#include "engine/core/object_switches.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/renderables.hpp"
#include "engine/store/prefs.hpp"
#include "game/bubbles/bubble.hpp"
#include "game/levels/bubble_ids.hpp"
#include "game/levels/map_data.hpp"
#include "game/play/gameplay_controller.hpp"
#include "game/play/help_game.hpp"
#include "game/shop/support_bubble_controller.hpp"
#include "game/state/global_data.hpp"
#include "game/state/saved_keys.hpp"
#include "game/state/texts.hpp"

namespace game {

using Lesson = Tutorial::Lesson;
using Mode = GlobalData::GameMode;

namespace {

struct LessonInfo {
    Lesson lesson;
    LevelHint hint;
    const char* name;  // the level file's name for it, and its saved key's
};

// The order lessons run in when a level teaches several.
constexpr LessonInfo kLessons[] = {
    {Lesson::Rule, kHintRule, "rule"},       {Lesson::Rule2, kHintRule2, "rule2"},
    {Lesson::Shoot, kHintShoot, "shoot"},    {Lesson::Swap, kHintSwap, "swap"},
    {Lesson::Skill, kHintSkill, "skill"},    {Lesson::Rainbow, kHintRainbow, "rainbow"},
    {Lesson::Column, kHintColumn, "column"}, {Lesson::Hammer, kHintHammer, "hammer"},
    {Lesson::Fire, kHintFire, "fire"},
};

const LessonInfo& infoOf(Lesson lesson) {
    for (const LessonInfo& i : kLessons) {
        if (i.lesson == lesson) return i;
    }
    // Each Lesson has a row in the table, so this only satisfies the return type.
    return kLessons[0];
}

// Each mission explains its own goal, so the rule panel is remembered per mission.
std::string savedKey(Lesson lesson) {
    if (lesson != Lesson::Rule) return SavedKeys::Hint(infoOf(lesson).name);
    // Mode number 2, say, gives "rule-2", so the panel opens once more in each other mode.
    // Renumbering GameMode would detach the saved keys.
    std::string name = "rule-";
    name.append(std::to_string(static_cast<int>(GlobalData::gameMode)));
    return SavedKeys::Hint(name);
}

Text arrowText(Lesson lesson) {
    switch (lesson) {
    case Lesson::Rainbow: return Text::HintRainbow;
    case Lesson::Column: return Text::HintColumn;
    case Lesson::Hammer: return Text::HintHammer;
    default: return Text::HintFire;
    }
}

int powerOf(Lesson lesson) {
    switch (lesson) {
    case Lesson::Rainbow: return Help::kRainbow;
    case Lesson::Column: return Help::kColumn;
    case Lesson::Hammer: return Help::kHammer;
    default: return Help::kFire;
    }
}

// An ordinary coloured bubble has an ID from 1 to kColours; an empty slot is not plain.
bool plain(const engine::Ref<Bubble>& b) { return b && b->ID >= 1 && b->ID <= kColours; }

// Must cover the same boosters as Stock: Open writes under this key when Stock gives an empty
// counter, so a null here would reach setInt.
const char* stockKey(Lesson lesson) {
    switch (lesson) {
    case Lesson::Skill: return SavedKeys::NumberRow;
    case Lesson::Rainbow: return SavedKeys::NumberRainbow;
    case Lesson::Column: return SavedKeys::NumberColumn;
    case Lesson::Hammer: return SavedKeys::NumberHammer;
    case Lesson::Fire: return SavedKeys::NumberFire;
    default: return nullptr;
    }
}

}  // namespace

void Tutorial::start() {
    const auto hints = MapData::hintData.find(GlobalData::currentLevel);
    // No lessons in endless mode or in a level without hints; the queue stays empty and update has
    // nothing to open.
    if (GlobalData::gameMode == Mode::ENDLESS_MODE || hints == MapData::hintData.end()) return;
    if (engine::Prefs::getInt(SavedKeys::Hints, 1) == 0) return;
    for (const LessonInfo& i : kLessons) {
        if ((hints->second & i.hint) == 0) continue;
        // The dragon pieces are only there to point at in a dragon level.
        if (i.lesson == Lesson::Rule2 && GlobalData::gameMode != Mode::DESTROYDRAGON_MODE) continue;
        if (engine::Prefs::getInt(savedKey(i.lesson), 0) != 0) continue;
        lessons_.push_back(i.lesson);
    }
}

// Points into the booster bar's live counter, so Open can top it up and Watch can see it fall.
// Null for lessons without a booster, and when there is no bar.
int* Tutorial::Stock(Lesson lesson) const {
    SupportBubbleController* bar = SupportBubbleController::supportButton.get();
    if (!bar) return nullptr;
    switch (lesson) {
    case Lesson::Skill: return &bar->NumberRow;
    case Lesson::Rainbow: return &bar->NumberRainbow;
    case Lesson::Column: return &bar->NumberColumn;
    case Lesson::Hammer: return &bar->NumberHammer;
    case Lesson::Fire: return &bar->NumberFire;
    default: return nullptr;
    }
}

bool Tutorial::Ready(const GameplayController& gc, const Help& h) const {
    // A quiet moment: the controls are live and the launcher holds two plain bubbles, so the
    // swap or the booster the hint asks for will be taken.
    if (!gc.GameStarted || gc.GameEnded || gc.GamePaused || gc.isShoping || !gc._canPower || h.isHelping) return false;
    if (gc.EffectsPending() || gc.swappingBubble || gc._usingArrow || gc._usingPencil) return false;
    if (!gc.touchableCol || !gc.touchableCol->enabled) return false;
    return plain(gc._loadedBubble) && plain(gc._waitingBubble);
}

void Tutorial::Open(GameplayController& gc, Help& h) {
    const Lesson lesson = lessons_.front();
    // Saved before anything is shown, so quitting halfway does not bring the lesson back.
    engine::Prefs::setInt(savedKey(lesson), 1);
    if (int* stock = Stock(lesson)) {
        if (*stock <= 0) {
            *stock = 1;
            engine::Prefs::setInt(stockKey(lesson), 1);
            gc.NumberOfPower();
        }
        // Taken after the gift: a stock of 0 becomes 1 and is noted as 1, so using it leaves 0,
        // which Watch sees as less.
        stockAtOpen_ = *stock;
    }
    phase_ = Phase::Shown;
    switch (lesson) {
    case Lesson::Rule: h.startRoutine(h.ShowRule()); break;
    case Lesson::Rule2: h.startRoutine(h.ShowRule2()); break;
    case Lesson::Shoot: h.ShowHelpShoot(); break;
    case Lesson::Swap:
        h.isHelpSwapping = true;
        h.ShowHelpSwap();
        break;
    case Lesson::Skill: h.ShowHelpSkill(); break;
    default:
        if (engine::TextLabel* caption = arrowCaption.get()) {
            // The words stay in the middle of the screen wherever the arrow goes.
            caption->text = texts::Get(arrowText(lesson));
            // An arrow at x = 120 puts the caption at -120, cancelling the arrow's offset.
            caption->gameObject()->localPosition.setPart(&engine::Vec3::x, -h.ArrowPositions[powerOf(lesson)].x);
        }
        h.startRoutine(h.ShowHelpPower(powerOf(lesson)));
        break;
    }
}

void Tutorial::update() {
    GameplayController* gc = GameplayController::Instance.get();
    Help* h = help.get();
    if (!gc || !h) return;

    // The flags compare this frame with the last, so each is true for one frame only. They are
    // worked out in every phase, even Idle, so that a shot already in flight when a hint opens
    // does not count as the answer to it.
    const bool flying = !gc->_flyingBubble.empty();
    shot_ = flying && !wasFlying_;
    swapped_ = gc->swappingBubble && !wasSwapping_;
    pickedUp_ = gc->_usingPencil && !wasPencil_;
    putDown_ = !gc->_usingPencil && wasPencil_;
    wasFlying_ = flying;
    wasSwapping_ = gc->swappingBubble;
    wasPencil_ = gc->_usingPencil;

    if (gc->GameEnded) {
        // A hint never outlives its game; the ending has set the controls as it wants them.
        if (phase_ != Phase::Idle) h->HideAll();
        phase_ = Phase::Idle;
        lessons_.clear();
    } else if (phase_ == Phase::Idle) {
        if (!lessons_.empty() && Ready(*gc, *h)) Open(*gc, *h);
    } else {
        Watch(*h);
    }
    // A press is good for one update; one that nothing was waiting for must not close a later
    // panel.
    dismissed_ = false;
}

void Tutorial::Watch(Help& h) {
    const Lesson lesson = lessons_.front();
    auto next = [this] {
        lessons_.erase(lessons_.begin());
        phase_ = Phase::Idle;
    };
    auto shown = [](const engine::ObjectRef& o) { return o && o->activeSelf(); };
    const int* stock = Stock(lesson);
    // Without a counter this is false, whatever stockAtOpen_ holds from an earlier lesson.
    const bool used = stock && *stock < stockAtOpen_;

    switch (phase_) {
    case Phase::Shown:
        switch (lesson) {
        case Lesson::Rule:
            // Until the panel is up, a shot or a press is ignored.
            if (shown(h.HelpRule) && (shot_ || dismissed_)) {
                h.HideRule();
                phase_ = Phase::Closing;
            }
            break;
        case Lesson::Rule2:
            if (shown(h.HelpRule2) && (shot_ || dismissed_)) {
                h.HideRule2();
                phase_ = Phase::Closing;
            }
            break;
        case Lesson::Shoot:
            if (shot_) {
                h.HideHelpShoot();
                phase_ = Phase::Closing;
            }
            break;
        case Lesson::Swap:
            if (swapped_) {
                h.isHelpSwapping = false;
                h.HideHelpSwap();
                phase_ = Phase::Warning;
            }
            break;
        case Lesson::Skill:
            if (used) {
                h.HideHelpSkill();
                phase_ = Phase::Closing;
            }
            break;
        // Watched by the pick-up rather than by the stock, since the hammer is first taken in hand
        // and then put down.
        case Lesson::Hammer:
            if (pickedUp_) {
                h.HideHelpPower(Help::kHammer);
                phase_ = Phase::Hand;
            }
            break;
        default:
            if (used) {
                h.HideHelpPower(powerOf(lesson));
                phase_ = Phase::Hand;
            }
            break;
        }
        break;
    case Phase::Warning: {
        engine::GameObject* content = h.HelpWarning ? h.HelpWarning->child(0) : nullptr;
        // The warning counts as up once its first child is active; before that the phase waits as
        // long as help is running.
        if (content && content->activeSelf() && (shot_ || dismissed_)) {
            h.HideWarning();
            phase_ = Phase::Closing;
        } else if (!h.isHelping) {
            next();  // the endless mode has no warning
        }
        break;
    }
    case Phase::Hand:
        // The hammer's lesson ends when it is put down, the other boosters' with the next shot.
        if (lesson == Lesson::Hammer ? putDown_ : shot_) {
            h.EndHelpPower();
            next();
        }
        break;
    case Phase::Closing:
        // Holds the next lesson back until Help reports that it is done.
        if (!h.isHelping) next();
        break;
    case Phase::Idle: break;
    }
}

}  // namespace game
