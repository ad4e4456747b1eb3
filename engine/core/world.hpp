#pragma once
// The world: every live object and component, the frame loop and the services a frame uses
// (clock, random source, routines, scenes, saved settings). One world runs one game; the app,
// the driver and each test make their own.
//
// Frame order, one fixed step of 1/60 s:
//   input → physics and triggers → start() of new components → update() in creation order →
//   routines (next frame, seconds) → tweens → render → end-of-frame routines →
//   deferred destroys → pending scene change.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class SceneManager;
class KeyValueStore;

enum class Phase { Input, Physics, Tweens, Render };

class World {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit World(std::uint64_t seed = 1);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // The world that static game helpers reach. The newest world is current until destroyed.
    static World* current();
    void makeCurrent();
    // Unique in the process, never reused: what references name their world by.
    std::uint64_t serial() const { return serial_; }
    static World* bySerial(std::uint64_t serial);

    // Objects.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // A template is never updated, drawn or found; instantiate() copies it with its children.
    GameObject* createTemplate(std::string name);
    // Copies the template (or any object). Without a parent the copy is a root at the
    // template's position. With keepWorldPosition the copy keeps the template's world
    // transform under its new parent; without it, the template's local transform applies.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr, bool keepWorldPosition = false);
    GameObject* instantiate(const GameObject& original, Vec3 position, GameObject* parent = nullptr);
    // Removed at the end of the frame, or at the end of the first frame `delay` seconds on.
    void destroy(GameObject* object, float delay = 0);
    void destroy(Component* component);
    void dontDestroyOnLoad(GameObject* object);

    GameObject* find(std::string_view name) const;  // active objects only
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType() const {
        for (const auto& s : objects_) {
            if (!s.object || s.object->template_ || s.object->destroyRequested_ || !s.object->activeInHierarchy()) continue;
            if (T* t = s.object->getComponent<T>()) return t;
        }
        return nullptr;
    }
    // Calls fn for each live, non-template object in creation order of their slots.
    template <class Fn>
    void forEachObject(Fn&& fn) const {
        for (const auto& s : objects_) {
            if (s.object && !s.object->template_) fn(*s.object);
        }
    }

    // Inline: every reference the game follows comes through here, many times a frame.
    GameObject* resolve(SlotId id) const {
        if (id.index >= objects_.size()) return nullptr;
        const ObjectSlot& s = objects_[id.index];
        return s.generation == id.generation ? s.object.get() : nullptr;
    }
    // Asks for an object's memory ahead of a walk that reads it a few steps on.
    void prefetch(SlotId id) const {
        if (id.index < objects_.size()) __builtin_prefetch(objects_[id.index].object.get());
    }
    Component* resolveComponent(SlotId id) const {
        if (id.index >= components_.size()) return nullptr;
        const ComponentSlot& s = components_[id.index];
        return s.generation == id.generation ? s.component : nullptr;
    }

    // While a batch is open (scene building), awake() waits until the batch closes, so that
    // the builder can set fields first.
    void beginBatch();
    void endBatch();

    // The frame.
    void step();
    void onPhase(Phase phase, std::function<void()> fn);
    std::uint64_t frameCount() const { return frame_; }  // frames run so far; the current one inside a frame
    double time() const { return time_; }
    float deltaTime() const { return kFrameTime; }
    bool inFrame() const { return inFrame_; }
    // The game asks to end (the back key on the home screen): the host stops stepping and
    // closes after the frame that asked.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    Random& random() { return random_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return *scenes_; }

    // Engine modules (physics, tweens, input, audio, drawing) live beside the world, one of
    // each kind, made on first use with `T(World&)`. They outlive every object.
    // Looked up by a number each kind gets once in the process: the game asks for them in
    // every frame, many times.
    template <class T>
    T& service() {
        const std::size_t kind = serviceKind<T>();
        if (kind < services_.size() && services_[kind]) [[likely]] return *static_cast<T*>(services_[kind].get());
        return makeService<T>(kind);
    }
    template <class T>
    T* findService() const {
        const std::size_t kind = serviceKind<T>();
        return kind < services_.size() ? static_cast<T*>(services_[kind].get()) : nullptr;
    }

    // Saved settings; null until the app opens a store.
    KeyValueStore* prefs() const { return prefs_; }
    void setPrefs(KeyValueStore* store) { prefs_ = store; }

    // Scene support: removes every object that does not survive loads, at once.
    void unloadSceneObjects();
    void setSceneSerial(int serial) { sceneSerial_ = serial; }

    std::size_t objectCount() const;
    // Grows by one with every component made outside templates: unchanged, no new one exists.
    std::uint64_t componentsMade() const { return nextStartSeq_; }
    // Grows by one whenever an object moves to another parent.
    std::uint64_t reparents() const { return reparents_; }

private:
    friend class GameObject;
    friend class Component;

    // Out of line, so that the lookup above stays small enough to inline where it is asked.
    template <class T>
    [[gnu::noinline]] T& makeService(std::size_t kind) {
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        if (kind >= services_.size()) services_.resize(kind + 1);
        services_[kind] = std::move(made);
        serviceOrder_.push_back(kind);
        return ref;
    }

    struct ObjectSlot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 1;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        std::uint32_t generation = 1;
    };
    struct PendingDestroy {
        ObjectRef object;
        double at;
    };

    GameObject* newObject(std::string name);
    void registerComponent(GameObject& owner, Component& c);
    void activateTree(GameObject& root);
    void deactivateTree(GameObject& root);
    void awakeIfReady(Component& c);
    GameObject* cloneTree(const GameObject& original, GameObject* parent);
    void markDestroy(GameObject& o);
    void destroyNow(GameObject& o);
    void removeComponentNow(Component& c);
    void queueStart(Component& c);
    void runStarts();
    void joinUpdates(SlotId id, std::uint64_t startSeq);
    void runUpdates();
    void runDestroys();
    void runPhase(Phase phase);
    void callSafely(const char* what, Component& c, void (Component::*fn)());

    std::vector<ObjectSlot> objects_;
    std::vector<std::uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<std::uint32_t> freeComponents_;
    // Started components in creation order: one that has not started has nothing to update,
    // and most never start (every renderer in a hidden popup or pool).
    struct Updating {
        SlotId id;
        std::uint64_t startSeq;
    };
    std::vector<Updating> updateOrder_;
    // Components awake in an active object and not started yet, in creation order; the rest
    // join when they wake or their object becomes active.
    std::vector<SlotId> pendingStart_;
    std::vector<SlotId> pendingAwake_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<SlotId> pendingComponentDestroy_;
    // A deque, so that a hook added while its phase runs leaves the running one in place.
    std::deque<std::function<void()>> phases_[4];

    static std::size_t newServiceKind();
    template <class T>
    static std::size_t serviceKind() {
        static const std::size_t kind = newServiceKind();
        return kind;
    }
    std::vector<std::shared_ptr<void>> services_;  // by kind
    std::vector<std::size_t> serviceOrder_;        // kinds, in the order they were made
    Random random_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    KeyValueStore* prefs_ = nullptr;
    std::uint64_t serial_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t nextStartSeq_ = 0;
    std::uint64_t reparents_ = 0;
    double time_ = 0;
    int batch_ = 0;
    int sceneSerial_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool updateOrderDirty_ = false;
};

}  // namespace engine
