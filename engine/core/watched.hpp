#pragma once
// What a frame shows changes only through fields that say so: a renderer that finds the count
// of changes where it was at the last frame it drew knows, without looking at one object, that
// the frame would come out the same.
//
// The count is one for the process, not one a world: a field does not know its world, and a
// change in a world that is not shown only costs the shown one a look at what it holds.
//
// Most changes also say where they were made: the address of the field, object or component
// changed. The last few thousand places are kept, so that a renderer can look again only at
// what holds them. A change made without a place (an object or component made) sends it back
// to looking at everything. Changes are made and read on the main thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class SceneChanges {
public:
    static std::uint64_t count() { return count_.load(std::memory_order_relaxed); }
    // A change only a look at everything finds.
    static void note() {
        if (unseen_ == 0) unplacedAt_ = count_.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    // A change to what lies at `where`: a field, or the object or component it belongs to.
    static void note(const void* where) {
        if (unseen_ != 0) return;
        const std::uint64_t at = count_.fetch_add(1, std::memory_order_relaxed) + 1;
        Place& last = places_[(next_ - 1) % kPlaces];
        // The same field set again and again (a tweened position) is kept once, as changed last.
        if (next_ > 0 && last.where == where) {
            last.at = at;
            return;
        }
        Place& slot = places_[next_ % kPlaces];
        if (next_ >= kPlaces) lostAt_ = slot.at;
        slot = {at, where};
        ++next_;
    }
    // The places of every change since the count stood at `since`, some more than once; false
    // when a change since has no place or its place is no longer kept.
    static bool placesSince(std::uint64_t since, std::vector<const void*>& out) {
        out.clear();
        if (unplacedAt_ > since || lostAt_ > since) return false;
        for (std::uint64_t i = next_; i > 0; --i) {
            // Counts grow along the list: a place changed again moves to the newest count only
            // while it is the last.
            const Place& p = places_[(i - 1) % kPlaces];
            if (p.at <= since) break;
            out.push_back(p.where);
        }
        return true;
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
    struct Place {
        std::uint64_t at;  // the count this change made
        const void* where;
    };
    static constexpr std::uint64_t kPlaces = 4096;
    // Relaxed: the count orders nothing, and only the main thread draws.
    static inline std::atomic<std::uint64_t> count_{0};
    static inline thread_local int unseen_ = 0;
    static inline std::array<Place, kPlaces> places_{};
    static inline std::uint64_t next_ = 0;        // places noted, kept or not
    static inline std::uint64_t unplacedAt_ = 0;  // the last change with no place
    static inline std::uint64_t lostAt_ = 0;      // the last change whose place is no longer kept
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
        SceneChanges::note(this);
        hook_();
    }

    T value_{};
    [[no_unique_address]] Hook hook_{};
};

}  // namespace engine
