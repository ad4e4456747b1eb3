#pragma once
// What a frame shows changes only through fields that say so: a renderer that finds the count
// of changes where it was at the last frame it drew knows, without looking at one object, that
// the frame would come out the same.
//
// The count is one for the process, not one a world: a field does not know its world, and a
// change in a world that is not shown only costs the shown one a look at what it holds.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace engine {

class SceneChanges {
public:
    static std::uint64_t count() { return count_.load(std::memory_order_relaxed); }
    static void note() {
        if (unseen_ == 0) count_.fetch_add(1, std::memory_order_relaxed);
    }

    // While one lives (and `hidden` holds), changes go uncounted: they are made to an object
    // that is not shown, nor is anything below it, and showing it again counts as a change.
    class Unseen {
    public:
        explicit Unseen(bool hidden) : hidden_(hidden) { unseen_ += hidden_; }
        ~Unseen() { unseen_ -= hidden_; }
        Unseen(const Unseen&) = delete;
        Unseen& operator=(const Unseen&) = delete;

    private:
        int hidden_;
    };

private:
    // Relaxed: the count orders nothing, and only the main thread draws.
    static inline std::atomic<std::uint64_t> count_{0};
    static inline thread_local int unseen_ = 0;
};

struct NoChangeHook {
    void operator()() const {}
};

// A value that counts a change each time it is set to something else. Reads convert to the
// value (or `field()`, `field->member`); writes are assignments, `setPart` for a plain part of
// it, or `edit()`, which counts a change whether or not one follows. `Hook` is called on every
// change too, counted or not, for what its owner keeps worked out from the value; with `edit()`
// that is before the edit, so nothing worked out from the value is read until the edit is done.
template <class T, class Hook = NoChangeHook>
class Watched {
public:
    Watched() = default;
    Watched(const T& v) : value_(v) {}
    Watched(T&& v) : value_(std::move(v)) {}
    Watched(const T& v, Hook hook) : value_(v), hook_(hook) {}
    template <class U>
        requires std::is_constructible_v<T, U&&> && (!std::is_same_v<std::remove_cvref_t<U>, Watched>)
    Watched(U&& v) : value_(std::forward<U>(v)) {}
    Watched(const Watched&) = default;

    Watched& operator=(const Watched& o) {
        set(o.value_);
        return *this;
    }
    Watched& operator=(const T& v) {
        set(v);
        return *this;
    }
    Watched& operator=(T&& v) {
        const bool changes = !same(value_, v);
        value_ = std::move(v);
        if (changes) changed();
        return *this;
    }
    template <class U>
        requires std::is_assignable_v<T&, U&&> && (!std::is_same_v<std::remove_cvref_t<U>, Watched>) &&
                 (!std::is_same_v<std::remove_cvref_t<U>, T>)
    Watched& operator=(U&& v) {
        return *this = T(std::forward<U>(v));
    }

    operator const T&() const { return value_; }
    const T& operator()() const { return value_; }
    const T* operator->() const { return &value_; }
    T& edit() {
        changed();
        return value_;
    }
    // One part set, `position.setPart(&Vec3::x, 2)`, a change only when it differs.
    template <class M, class U = T>
        requires std::is_class_v<U> && std::is_trivially_copyable_v<M>
    void setPart(M U::*part, const std::type_identity_t<M>& v) {
        if (std::memcmp(&(value_.*part), &v, sizeof(M)) == 0) return;
        value_.*part = v;
        changed();
    }

    template <class U>
    Watched& operator+=(const U& d) {
        return *this = T(value_ + d);
    }
    template <class U>
    Watched& operator-=(const U& d) {
        return *this = T(value_ - d);
    }
    template <class U>
    Watched& operator*=(const U& d) {
        return *this = T(value_ * d);
    }

    template <class U>
    friend auto operator+(const Watched& a, const U& b) -> decltype(std::declval<const T&>() + b) {
        return a.value_ + b;
    }
    template <class U>
    friend auto operator-(const Watched& a, const U& b) -> decltype(std::declval<const T&>() - b) {
        return a.value_ - b;
    }
    template <class U>
    friend auto operator*(const Watched& a, const U& b) -> decltype(std::declval<const T&>() * b) {
        return a.value_ * b;
    }
    friend bool operator==(const Watched& a, const Watched& b) { return a.value_ == b.value_; }
    template <class U>
        requires(!std::is_same_v<U, Watched>)
    friend bool operator==(const Watched& a, const U& b) {
        return a.value_ == b;
    }

private:
    // Bit for bit where the value is plain bits: a zero that turns negative is a change too,
    // since what is drawn from it could differ.
    static bool same(const T& a, const T& b) {
        if constexpr (std::is_trivially_copyable_v<T>) {
            return std::memcmp(&a, &b, sizeof(T)) == 0;
        } else {
            return a == b;
        }
    }
    void set(const T& v) {
        if (same(value_, v)) return;
        value_ = v;
        changed();
    }
    void changed() {
        SceneChanges::note();
        hook_();
    }

    T value_{};
    [[no_unique_address]] Hook hook_{};
};

}  // namespace engine
