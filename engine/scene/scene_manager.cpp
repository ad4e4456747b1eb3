/*
 * Keeps named scene builders in a list and swaps the world's objects when one is loaded. A load
 * asked for inside a frame waits in pending_, an asynchronous one in async_; endOfFrame()
 * activates at most one per call, the pending one first. All paths end in activate(), and indices
 * stay valid because scenes are only appended.
 */
#include "engine/scene/scene_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

void SceneManager::registerScene(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

// With a name registered twice the first entry wins; the later one can be reached by its index
// only.
int SceneManager::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& SceneManager::nameAt(int index) const {
    static const std::string none;
    return index >= 0 && index < sceneCount() ? scenes_[static_cast<std::size_t>(index)].name : none;
}

bool SceneManager::loadScene(const std::string& name) {
    const int index = indexOf(name);
    if (index < 0) {
        logMessage("no scene named \"" + name + "\"");
        return false;
    }
    return loadScene(index);
}

bool SceneManager::loadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        logMessage("no scene at position " + std::to_string(index));
        return false;
    }
    if (world_.inFrame()) {
        // A second load in the same frame replaces the first.
        pending_ = index;
    } else {
        activate(index);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (indexOf(name) < 0) {
        logMessage("no scene named \"" + name + "\"");
        return op;  // never progresses
    }
    async_.push_back(op);
    return op;
}

void SceneManager::endOfFrame() {
    if (pending_ >= 0) {
        const int index = pending_;
        pending_ = -1;
        activate(index);
        return;
    }
    // The oldest asynchronous load goes first; one becomes ready in the frame it was asked
    // for and is activated at the end of a later frame that allows it.
    for (auto it = async_.begin(); it != async_.end(); ++it) {
        AsyncOperation& op = **it;
        if (op.progress < 0.9f) {
            op.progress = 0.9f;
            continue;
        }
        if (op.allowSceneActivation) {
            // The copy keeps the operation alive past erase(), which comes before activate()
            // because a builder that calls loadSceneAsync() would grow async_ and could invalidate
            // the iterator.
            auto keep = *it;
            async_.erase(it);
            activate(indexOf(keep->sceneName));
            keep->progress = 1.0f;
            keep->isDone = true;
            return;
        }
    }
}

void SceneManager::activate(int index) {
    world_.unloadSceneObjects();
    ++serial_;
    world_.setSceneSerial(serial_);
    activeIndex_ = index;
    activeName_ = scenes_[static_cast<std::size_t>(index)].name;
    world_.beginBatch();
    try {
        // A std::exception ends here, so endBatch() still runs; the scene stays the active one
        // with whatever was built.
        scenes_[static_cast<std::size_t>(index)].builder(world_);
    } catch (const std::exception& e) {
        reportFault("building scene \"" + activeName_ + "\" failed: " + e.what());
    }
    world_.endBatch();
}

}  // namespace engine
