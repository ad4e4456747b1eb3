#include "engine/core/world.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {
namespace {
World* gCurrent = nullptr;
std::uint64_t gNextSerial = 1;
// The live worlds; almost always one, so a short list beats a map.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

World* World::bySerial(std::uint64_t serial) {
    if (serial == 0) return nullptr;
    if (gCurrent && gCurrent->serial_ == serial) return gCurrent;
    for (World* w : liveWorlds()) {
        if (w->serial_ == serial) return w;
    }
    return nullptr;
}

GameObject* resolveObject(std::uint64_t worldSerial, SlotId id) {
    const World* w = World::bySerial(worldSerial);
    return w ? w->resolve(id) : nullptr;
}

Component* resolveComponent(std::uint64_t worldSerial, SlotId id) {
    const World* w = World::bySerial(worldSerial);
    return w ? w->resolveComponent(id) : nullptr;
}

ObjectRef::ObjectRef(GameObject* object) {
    if (object) {
        world_ = object->world().serial();
        id_ = object->id();
    }
}

World::World(std::uint64_t seed)
    : random_(seed), scenes_(std::make_unique<SceneManager>(*this)), serial_(gNextSerial++) {
    liveWorlds().push_back(this);
    gCurrent = this;
}

World::~World() {
    // Routines first: their frames may hold references into objects.
    routines_.stopAllEverywhere();
    // By index: onDestroy may make objects, which grows the slot list.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i].object && !objects_[i].object->parent_) destroyNow(*objects_[i].object);
    }
    // Modules go newest first, after the objects that used them.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_[*it].reset();
    if (gCurrent == this) gCurrent = nullptr;
    std::erase(liveWorlds(), this);
}

std::size_t World::newServiceKind() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

World* World::current() { return gCurrent; }
void World::makeCurrent() { gCurrent = this; }

GameObject* World::newObject(std::string name) {
    std::uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(objects_.size());
        objects_.push_back({});
    }
    ObjectSlot& slot = objects_[index];
    SceneChanges::note();
    slot.object.reset(new GameObject(this, std::move(name)));
    slot.object->id_ = {index, slot.generation};
    slot.object->sceneSerial_ = sceneSerial_;
    return slot.object.get();
}

GameObject* World::createObject(std::string name, GameObject* parent) {
    GameObject* o = newObject(std::move(name));
    // A part of a template is template too: it lives only in the copies.
    if (parent && parent->template_) o->template_ = true;
    if (parent) o->setParent(parent, false);
    return o;
}

GameObject* World::createTemplate(std::string name) {
    GameObject* o = newObject(std::move(name));
    o->template_ = true;
    return o;
}

void World::registerComponent(GameObject& owner, Component& c) {
    std::uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(components_.size());
        components_.push_back({});
    }
    ComponentSlot& slot = components_[index];
    SceneChanges::note();
    slot.component = &c;
    c.object_ = &owner;
    c.world_ = this;
    c.worldSerial_ = serial_;
    c.id_ = {index, slot.generation};
    if (owner.template_) return;
    c.startSeq_ = ++nextStartSeq_;
    awakeIfReady(c);
}

void World::awakeIfReady(Component& c) {
    if (c.awoken_ || !c.object_ || c.object_->template_) return;
    if (batch_ > 0) {
        pendingAwake_.push_back(c.id_);
        return;
    }
    if (!c.object_->activeInHierarchy()) return;  // woken when its object is activated
    c.awoken_ = true;
    queueStart(c);
    const SlotId id = c.id_;
    callSafely("awake", c, &Component::awake);
    // awake() may have destroyed or deactivated what it belongs to.
    if (Component* still = resolveComponent(id); still && still->object_->activeInHierarchy()) {
        callSafely("onEnable", *still, &Component::onEnable);
    }
}

void World::activateTree(GameObject& root) {
    if (!root.activeInHierarchy()) return;
    // Ids first: the calls may add components or children, or remove them.
    std::vector<SlotId> ids;
    for (const auto& c : root.components_) ids.push_back(c->id_);
    for (SlotId id : ids) {
        Component* c = resolveComponent(id);
        if (!c) continue;
        if (!c->awoken_) {
            awakeIfReady(*c);
        } else if (c->object_->activeInHierarchy()) {
            queueStart(*c);
            callSafely("onEnable", *c, &Component::onEnable);
        }
    }
    std::vector<ObjectRef> kids(root.children_.begin(), root.children_.end());
    for (const ObjectRef& k : kids) {
        if (GameObject* o = k.get(); o && o->active_) activateTree(*o);
    }
}

void World::deactivateTree(GameObject& root) {
    std::vector<SlotId> ids;
    for (const auto& c : root.components_) ids.push_back(c->id_);
    for (SlotId id : ids) {
        if (Component* c = resolveComponent(id); c && c->awoken_) callSafely("onDisable", *c, &Component::onDisable);
    }
    std::vector<ObjectRef> kids(root.children_.begin(), root.children_.end());
    for (const ObjectRef& k : kids) {
        if (GameObject* o = k.get(); o && o->active_) deactivateTree(*o);
    }
}

void World::beginBatch() { ++batch_; }

void World::endBatch() {
    if (batch_ == 0 || --batch_ > 0) return;
    std::vector<SlotId> ids;
    ids.swap(pendingAwake_);
    for (SlotId id : ids) {
        if (Component* c = resolveComponent(id)) awakeIfReady(*c);
    }
}

GameObject* World::cloneTree(const GameObject& original, GameObject* parent) {
    GameObject* copy = newObject(original.name);
    copy->tag = original.tag;
    copy->active_ = original.active_;
    copy->localPosition = original.localPosition;
    copy->localEuler = original.localEuler;
    copy->localScale = original.localScale;
    if (parent) {
        copy->parent_ = parent;
        parent->children_.push_back(copy);
    }
    copy->chainActive_ = copy->active_ && (!parent || parent->chainActive_);
    for (const auto& c : original.components_) copy->attach(c->clone());
    for (const GameObject* ch : original.children_) cloneTree(*ch, copy);
    return copy;
}

GameObject* World::instantiate(const GameObject& original, GameObject* parent, bool keepWorldPosition) {
    const Vec3 pos = original.position();
    const float rot = original.rotationZ();
    const Vec3 scale = original.lossyScale();
    beginBatch();
    GameObject* copy = cloneTree(original, nullptr);
    if (parent) {
        if (keepWorldPosition) {
            copy->localPosition = pos;
            copy->localEuler.setPart(&Vec3::z, rot);
            copy->localScale = scale;
        }
        copy->setParent(parent, keepWorldPosition);
    } else {
        copy->localPosition = pos;
        copy->localEuler.setPart(&Vec3::z, rot);
        copy->localScale = scale;
    }
    endBatch();
    return copy;
}

GameObject* World::instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
    beginBatch();
    GameObject* copy = instantiate(original, parent, false);
    copy->setPosition(position);
    endBatch();
    return copy;
}

void World::markDestroy(GameObject& o) {
    if (!o.destroyRequested_) SceneChanges::note(&o);
    o.destroyRequested_ = true;
    for (GameObject* c : o.children_) markDestroy(*c);
}

void World::destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0) markDestroy(*object);
    pendingDestroy_.push_back({ObjectRef(object), time_ + std::max(0.0f, delay)});
}

void World::destroy(Component* component) {
    if (component && component->world_ == this) pendingComponentDestroy_.push_back(component->id_);
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) object->setParent(nullptr, true);
    object->sceneSerial_ = -1;
}

void World::removeComponentNow(Component& c) {
    routines_.stopAll(c.id_.key());
    if (c.awoken_ && c.object_ && c.object_->activeInHierarchy()) callSafely("onDisable", c, &Component::onDisable);
    if (c.awoken_) callSafely("onDestroy", c, &Component::onDestroy);
    // A routine started by onDisable or onDestroy would outlive its component.
    routines_.stopAll(c.id_.key());
    ComponentSlot& slot = components_[c.id_.index];
    SceneChanges::note(&c);
    slot.component = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    freeComponents_.push_back(c.id_.index);
}

void World::destroyNow(GameObject& o) {
    // onDestroy may give o new children or components: go round until none is left, so that
    // nothing registered outlives its object. Children first, from the last, so a parent's
    // onDestroy still sees a consistent object.
    for (;;) {
        while (!o.children_.empty()) destroyNow(*o.children_.back());
        std::vector<Component*> live;
        for (const auto& c : o.components_) {
            if (resolveComponent(c->id_) == c.get()) live.push_back(c.get());
        }
        if (live.empty()) break;
        // The pointers stay valid: o owns its components until it dies below.
        for (Component* c : live) removeComponentNow(*c);
    }
    if (o.parent_) o.parent_->detachChild(&o);
    SceneChanges::note(&o);
    const std::uint32_t index = o.id_.index;
    ObjectSlot& slot = objects_[index];
    if (++slot.generation == 0) slot.generation = 1;
    std::unique_ptr<GameObject> dead = std::move(slot.object);
    freeObjects_.push_back(index);
    dead.reset();  // the components die with it
    updateOrderDirty_ = true;
}

void World::runDestroys() {
    // onDestroy may ask for more removals of either kind; those due now are carried out in the
    // next round, until none is left. Each round walks a list of its own.
    for (;;) {
        std::vector<SlotId> components;
        components.swap(pendingComponentDestroy_);
        for (SlotId id : components) {
            Component* c = resolveComponent(id);
            if (!c) continue;
            GameObject* owner = c->object_;
            removeComponentNow(*c);
            std::erase_if(owner->components_, [c](const auto& p) { return p.get() == c; });
            updateOrderDirty_ = true;
        }
        std::vector<ObjectRef> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroy_) {
            if (!p.object) continue;
            if (p.at <= time_ + kTimeEpsilon) {
                due.push_back(p.object);
            } else {
                later.push_back(p);
            }
        }
        pendingDestroy_.swap(later);
        for (const ObjectRef& r : due) {
            if (GameObject* o = r.get()) destroyNow(*o);
        }
        if (components.empty() && due.empty()) break;
    }
    if (updateOrderDirty_) {
        std::erase_if(updateOrder_, [this](const Updating& u) { return resolveComponent(u.id) == nullptr; });
        std::erase_if(pendingStart_, [this](SlotId id) { return resolveComponent(id) == nullptr; });
        updateOrderDirty_ = false;
    }
}

void World::unloadSceneObjects() {
    std::vector<ObjectRef> roots;
    for (auto& s : objects_) {
        if (s.object && !s.object->parent_ && s.object->sceneSerial_ != -1) roots.emplace_back(s.object.get());
    }
    for (const ObjectRef& r : roots) {
        if (GameObject* o = r.get()) destroyNow(*o);
    }
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.object; });
    std::erase_if(updateOrder_, [this](const Updating& u) { return resolveComponent(u.id) == nullptr; });
    std::erase_if(pendingStart_, [this](SlotId id) { return resolveComponent(id) == nullptr; });
}

GameObject* World::find(std::string_view name) const {
    for (const auto& s : objects_) {
        const GameObject* o = s.object.get();
        if (o && !o->template_ && !o->destroyRequested_ && o->name == name && o->activeInHierarchy()) return s.object.get();
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    for (const auto& s : objects_) {
        const GameObject* o = s.object.get();
        if (o && !o->template_ && !o->destroyRequested_ && o->tag == tag && o->activeInHierarchy()) return s.object.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& s : objects_) {
        GameObject* o = s.object.get();
        if (o && !o->template_ && !o->destroyRequested_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o);
    }
    return out;
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(), [](const ObjectSlot& s) {
        return s.object && !s.object->template_;
    }));
}

void World::onPhase(Phase phase, std::function<void()> fn) { phases_[static_cast<int>(phase)].push_back(std::move(fn)); }

void World::runPhase(Phase phase) {
    // By index: a module made during a phase may add a hook to it, which runs in this round.
    auto& hooks = phases_[static_cast<int>(phase)];
    for (std::size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void World::callSafely(const char* what, Component& c, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        reportFault(std::string(what) + " of \"" + (c.object_ ? c.object_->name : std::string("?")) + "\" failed: " + e.what());
    }
}

void World::queueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    // Almost always the newest; one woken again finds its place by creation order.
    auto at = pendingStart_.end();
    while (at != pendingStart_.begin()) {
        const Component* before = resolveComponent(*(at - 1));
        if (before && before->startSeq_ < c.startSeq_) break;
        --at;
    }
    pendingStart_.insert(at, c.id_);
}

void World::runStarts() {
    // Most frames only find those still waiting to be enabled (or for their removal): a round
    // would leave them as they are.
    const auto waits = [this](SlotId id) {
        const Component* c = resolveComponent(id);
        return c && !c->started_ && c->awoken_ && c->object_->activeInHierarchy() &&
               (!c->enabled || c->object_->destroyRequested_);
    };
    if (std::all_of(pendingStart_.begin(), pendingStart_.end(), waits)) return;
    // Components made during these starts wait for the next frame; one woken by a start runs
    // in this round if it comes later in creation order, as if it had been waiting in line.
    const std::uint64_t madeBefore = nextStartSeq_;
    std::vector<SlotId> round;
    round.swap(pendingStart_);
    std::vector<SlotId> waiting;
    for (std::size_t i = 0; i < round.size(); ++i) {
        Component* c = resolveComponent(round[i]);
        if (!c || c->started_) continue;
        if (!c->awoken_ || !c->object_->activeInHierarchy()) {
            c->startQueued_ = false;  // back in line when it wakes or its object is active again
            continue;
        }
        if (!c->enabled || c->object_->destroyRequested_) {
            waiting.push_back(round[i]);
            continue;
        }
        c->startQueued_ = false;
        c->started_ = true;
        const std::uint64_t seq = c->startSeq_;
        joinUpdates(round[i], seq);
        callSafely("start", *c, &Component::start);
        if (pendingStart_.empty()) continue;
        // Woken by this start: those after it in line join this round.
        std::vector<SlotId> later;
        std::erase_if(pendingStart_, [&](SlotId id) {
            const Component* q = resolveComponent(id);
            if (!q || q->startSeq_ <= seq || q->startSeq_ > madeBefore) return false;
            later.push_back(id);
            return true;
        });
        for (SlotId id : later) {
            const std::uint64_t qs = resolveComponent(id)->startSeq_;
            auto at = std::find_if(round.begin() + static_cast<std::ptrdiff_t>(i) + 1, round.end(), [&](SlotId r) {
                const Component* rc = resolveComponent(r);
                return rc && rc->startSeq_ > qs;
            });
            round.insert(at, id);
        }
    }
    // Those still waiting, and those queued during the round, in creation order.
    std::vector<SlotId> merged;
    merged.reserve(waiting.size() + pendingStart_.size());
    auto seqOf = [this](SlotId id) {
        const Component* c = resolveComponent(id);
        return c ? c->startSeq_ : 0;
    };
    std::merge(waiting.begin(), waiting.end(), pendingStart_.begin(), pendingStart_.end(), std::back_inserter(merged),
               [&](SlotId a, SlotId b) { return seqOf(a) < seqOf(b); });
    pendingStart_.swap(merged);
}

void World::joinUpdates(SlotId id, std::uint64_t startSeq) {
    // Almost always the newest; one started late (its object shown only now) goes to its place.
    auto at = updateOrder_.end();
    if (at != updateOrder_.begin() && (at - 1)->startSeq > startSeq) {
        at = std::upper_bound(updateOrder_.begin(), updateOrder_.end(), startSeq,
                              [](std::uint64_t seq, const Updating& u) { return seq < u.startSeq; });
    }
    updateOrder_.insert(at, {id, startSeq});
}

void World::runUpdates() {
    const std::size_t n = updateOrder_.size();
    bool idleFound = false;
    for (std::size_t i = 0; i < n; ++i) {
        const SlotId id = updateOrder_[i].id;
        Component* c = resolveComponent(id);
        if (!c || c->noUpdate_ || !c->isActiveAndEnabled() || c->object_->destroyRequested_) continue;
        callSafely("update", *c, &Component::update);
        // The slot may hold another component now, if the update removed its own.
        if (Component* still = resolveComponent(id); still && still->noUpdate_) idleFound = true;
    }
    // Those without per-frame work leave the list for good, so that it holds only the few that
    // have some.
    if (idleFound) {
        std::erase_if(updateOrder_, [this](const Updating& u) {
            const Component* c = resolveComponent(u.id);
            return c && c->noUpdate_;
        });
    }
}

void World::step() {
    // Frames count from 1; between frames the clock reads the frame just finished, so that
    // work done there (or before the first frame) belongs to it.
    ++frame_;
    time_ = static_cast<double>(frame_) * static_cast<double>(kFrameTime);
    inFrame_ = true;
    routines_.setClock(frame_, time_);
    runPhase(Phase::Input);
    runPhase(Phase::Physics);
    runStarts();
    runUpdates();
    routines_.resumeTimed();
    runPhase(Phase::Tweens);
    runPhase(Phase::Render);
    routines_.resumeEndOfFrame();
    runDestroys();
    inFrame_ = false;
    scenes_->endOfFrame();
}

}  // namespace engine
