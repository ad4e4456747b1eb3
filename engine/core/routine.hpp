#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the world.
//
//   Routine Blink(ObjectRef target) {           // take arguments by value: references
//       co_await WaitSeconds{0.5f};             // would dangle after the first suspension
//       ...
//       co_await NextFrame{};
//       co_await otherRoutine();                // nested: resumes when that one ends
//   }
//   startRoutine(Blink(obj));                   // first step runs now, in the caller's frame
//
// A routine is lazy until it is started. Stopping the owner's routines, or destroying the
// owner, destroys the coroutine frames; a routine that stops itself runs on to its next wait.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class RoutineScheduler;
struct RoutineNode;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineNode* node = nullptr;
        std::coroutine_handle<> parent;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{h_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

    Handle release() noexcept {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Waits. Each is used as `co_await WaitSeconds{1.0f};`.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Checks the condition once per frame, in the routine phase, first on the frame after.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

enum class WaitKind : std::uint8_t { Running, NextFrame, Seconds, EndOfFrame, Until, Done };

struct RoutineNode {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t owner = 0;          // the owning component's key; 0 for none
    std::uint64_t serial = 0;
    Routine::Handle top;              // the started routine; owns the nested ones
    std::coroutine_handle<> current;  // the innermost routine, the one to resume
    WaitKind wait = WaitKind::Running;
    std::uint64_t resumeFrame = 0;
    double resumeTime = 0;
    std::function<bool()> until;
    bool running = false;
    bool cancelled = false;
};

// A started routine. Tells whether it is still running; stopping it is the scheduler's job.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* s, std::uint64_t serial) : scheduler_(s), serial_(serial) {}
    bool running() const;
    std::uint64_t serial() const { return serial_; }

private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t serial_ = 0;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine's first step now. `owner` is the key routines are stopped by.
    RoutineHandle start(std::uint64_t owner, Routine routine);
    void stopAll(std::uint64_t owner);
    void stopAllEverywhere();
    void stop(const RoutineHandle& handle);
    bool running(std::uint64_t serial) const;
    std::size_t count() const;
    std::size_t countFor(std::uint64_t owner) const;

    // Called by the world: the clock of the current frame, then the two resume points.
    void setClock(std::uint64_t frame, double time) {
        frame_ = frame;
        time_ = time;
    }
    void resumeTimed();
    void resumeEndOfFrame();

    std::uint64_t frame() const { return frame_; }
    double time() const { return time_; }

private:
    void resume(RoutineNode& n);
    void destroyNode(RoutineNode& n);
    void compact();

    std::vector<std::unique_ptr<RoutineNode>> nodes_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t frame_ = 0;
    double time_ = 0;
    int depth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
