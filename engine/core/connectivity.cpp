/*
 * Keeps one replaceable check for the whole program and answers online while none is set.
 */
#include "engine/core/connectivity.hpp"

#include <utility>

namespace engine {
namespace {
std::function<bool()>& check() {
    static std::function<bool()> c;
    return c;
}
}  // namespace

bool isOnline() { return check() ? check()() : true; }
void setOnlineCheck(std::function<bool()> c) { check() = std::move(c); }

}  // namespace engine
