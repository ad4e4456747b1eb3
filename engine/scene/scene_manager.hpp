#pragma once
// Scenes registered by name, in list order (the position is the scene's build index).
// A load replaces every object that does not survive loads with what the scene's builder
// makes. Loads asked for during a frame happen at the end of that frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

// An asynchronous load. Its progress reads 0.9 once the scene is ready; the scene then
// becomes active at the end of a frame in which allowSceneActivation is true.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    void registerScene(std::string name, Builder builder);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    int indexOf(const std::string& name) const;  // -1 when not registered
    const std::string& nameAt(int index) const;

    // Return false for an unknown scene, which is then not loaded.
    bool loadScene(const std::string& name);
    bool loadScene(int index);
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    int loadSerial() const { return serial_; }

    // Called by the world after the frame's deferred destroys.
    void endOfFrame();

private:
    void activate(int index);

    struct Entry {
        std::string name;
        Builder builder;
    };
    World& world_;
    std::vector<Entry> scenes_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    int pending_ = -1;
    std::string activeName_;
    int activeIndex_ = -1;
    int serial_ = 0;
};

}  // namespace engine
