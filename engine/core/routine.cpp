/*
 * Runs coroutines as a list of nodes, one for each started routine. Awaiting a wait type records
 * in the node what it waits for and suspends; the two resume passes compare that with the clock
 * and continue the innermost coroutine. A nested routine shares its parent's node and hands
 * control straight back when it ends. Nodes are dropped from the list only while no routine or
 * pass is active, which depth_ tracks, so the clock must be set before a pass and loops over the
 * list stay valid.
 */
#include "engine/core/routine.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/log.hpp"

namespace engine {

// A routine's timing is compared against frame times that are multiples of 1/60 s; the
// tolerance keeps a one-second wait from missing its 60th frame through rounding.
static constexpr double kTimeEpsilon = 1e-7;

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Rethrows only to reach the message. The coroutine then goes on to its final suspension, so an
// error in a nested routine ends that one and the routine awaiting it continues.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        reportFault(std::string("routine stopped by an error: ") + e.what());
    } catch (...) {
        reportFault("routine stopped by an unknown error");
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // The node must point at the parent before control moves there, since the parent's next
        // wait is resumed through current.
        p.node->current = p.parent;
        return p.parent;
    }
    // The frame is not freed here: the no-op handle returns control to resume(), which sees Done
    // and destroys it.
    if (p.node) p.node->wait = WaitKind::Done;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineNode* node = parent.promise().node;
    child.promise().node = node;
    child.promise().parent = parent;
    // From here the scheduler resumes the child; the parent waits until the child's final
    // suspension puts it back.
    node->current = child;
    return child;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    RoutineNode* n = h.promise().node;
    n->wait = WaitKind::Seconds;
    n->resumeTime = n->scheduler->time() + static_cast<double>(seconds);
    // A wait of no time still yields: it resumes on the next frame.
    n->resumeFrame = n->scheduler->frame() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineNode* n = h.promise().node;
    n->wait = WaitKind::NextFrame;
    n->resumeFrame = n->scheduler->frame() + 1;
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    RoutineNode* n = h.promise().node;
    n->wait = WaitKind::EndOfFrame;
    // Uses the current frame, not the next, so a wait begun in the timed pass ends in the same
    // frame's end-of-frame pass.
    n->resumeFrame = n->scheduler->frame();
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    RoutineNode* n = h.promise().node;
    n->wait = WaitKind::Until;
    // await_ready has already tested the condition once in this frame, so the next test is due a
    // frame later.
    n->until = std::move(condition);
    n->resumeFrame = n->scheduler->frame() + 1;
}

bool RoutineHandle::running() const { return scheduler_ && scheduler_->running(serial_); }

RoutineScheduler::~RoutineScheduler() {
    for (auto& n : nodes_) {
        // Destroying the outermost frame is enough: a nested routine is held by a Routine object
        // inside its parent's frame and goes with it.
        if (n->top) n->top.destroy();
    }
}

RoutineHandle RoutineScheduler::start(std::uint64_t owner, Routine routine) {
    // Takes the frame over from the argument, whose destructor would otherwise destroy it when
    // start() returns.
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto node = std::make_unique<RoutineNode>();
    node->scheduler = this;
    node->owner = owner;
    node->serial = nextSerial_++;
    node->top = h;
    node->current = h;
    h.promise().node = node.get();
    // The node lives on the heap, so this reference holds even when the routine starts others and
    // the list reallocates.
    RoutineNode& n = *node;
    nodes_.push_back(std::move(node));
    const std::uint64_t serial = n.serial;
    resume(n);
    return RoutineHandle(this, serial);
}

void RoutineScheduler::resume(RoutineNode& n) {
    // Clears the old wait kind; the next suspension writes the new one.
    n.wait = WaitKind::Running;
    n.running = true;
    ++depth_;
    n.current.resume();
    --depth_;
    // Has to be cleared before destroyNode, which only marks a running node as cancelled and
    // leaves its frame alone.
    n.running = false;
    if (n.cancelled || n.wait == WaitKind::Done) destroyNode(n);
}

void RoutineScheduler::destroyNode(RoutineNode& n) {
    if (n.running) {
        // It is on the stack: it ends at its next suspension.
        n.cancelled = true;
        return;
    }
    if (n.top) {
        Routine::Handle top = n.top;
        n.top = {};
        top.destroy();
    }
    n.wait = WaitKind::Done;
    n.until = nullptr;
    needsCompact_ = true;
}

void RoutineScheduler::stopAll(std::uint64_t owner) {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        RoutineNode& n = *nodes_[i];
        if (n.owner == owner && n.wait != WaitKind::Done) destroyNode(n);
    }
    // Called from inside a routine, the depth is above zero and the removal is left to the end of
    // the next pass or to a later stop call.
    if (depth_ == 0) compact();
}

void RoutineScheduler::stopAllEverywhere() {
    for (auto& n : nodes_) {
        if (n->wait != WaitKind::Done) destroyNode(*n);
    }
    if (depth_ == 0) compact();
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    for (auto& n : nodes_) {
        if (n->serial == handle.serial() && n->wait != WaitKind::Done) destroyNode(*n);
    }
    if (depth_ == 0) compact();
}

bool RoutineScheduler::running(std::uint64_t serial) const {
    for (const auto& n : nodes_) {
        // A cancelled routine that is still on the stack already counts as stopped.
        if (n->serial == serial) return n->wait != WaitKind::Done && !n->cancelled;
    }
    return false;
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](const auto& n) {
        return n->wait != WaitKind::Done && !n->cancelled;
    }));
}

std::size_t RoutineScheduler::countFor(std::uint64_t owner) const {
    return static_cast<std::size_t>(std::count_if(nodes_.begin(), nodes_.end(), [owner](const auto& n) {
        return n->owner == owner && n->wait != WaitKind::Done && !n->cancelled;
    }));
}

void RoutineScheduler::resumeTimed() {
    // Routines started during this pass are appended and looked at too; their own wait
    // conditions keep them from running twice in one frame. The depth count keeps the list
    // from being compacted under the loop.
    ++depth_;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        RoutineNode& n = *nodes_[i];
        if (n.running || n.cancelled) continue;
        bool due = false;
        switch (n.wait) {
            case WaitKind::NextFrame: due = frame_ >= n.resumeFrame; break;
            // Both tests must hold. A 1 s wait begun at time 2 is due at 3; a clock that has
            // reached only 2.99999995 through rounding passes thanks to the tolerance.
            case WaitKind::Seconds: due = frame_ >= n.resumeFrame && time_ + kTimeEpsilon >= n.resumeTime; break;
            case WaitKind::Until:
                if (frame_ >= n.resumeFrame) {
                    try {
                        due = n.until();
                    } catch (const std::exception& e) {
                        reportFault(std::string("routine condition failed: ") + e.what());
                        // due stays false here, so the destroyed routine is not resumed below.
                        destroyNode(n);
                    }
                }
                break;
            default: break;
        }
        if (due) {
            // Cleared before resuming, because the routine may await another WaitUntil at once and
            // clearing afterwards would erase its new condition.
            n.until = nullptr;
            resume(n);
        }
    }
    --depth_;
    compact();
}

void RoutineScheduler::resumeEndOfFrame() {
    ++depth_;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        RoutineNode& n = *nodes_[i];
        if (n.running || n.cancelled) continue;
        // The <= matters for a routine that awaits the end of frame during this very pass: its
        // stored frame is 5 when the pass of frame 6 picks it up.
        if (n.wait == WaitKind::EndOfFrame && n.resumeFrame <= frame_) resume(n);
    }
    --depth_;
    compact();
}

void RoutineScheduler::compact() {
    if (!needsCompact_ || depth_ != 0) return;
    // Done alone is not enough: a routine that has just ended is Done while its node still owns
    // the frame.
    std::erase_if(nodes_, [](const auto& n) { return n->wait == WaitKind::Done && !n->top; });
    needsCompact_ = false;
}

}  // namespace engine
