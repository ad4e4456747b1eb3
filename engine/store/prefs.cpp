/*
 * Forwards each call to whichever store store() picks at that moment, so a change of current world
 * takes effect on the next call.
 */
#include "engine/store/prefs.hpp"

#include "engine/core/world.hpp"
#include "engine/store/kv_store.hpp"

namespace engine {

KeyValueStore& Prefs::store() {
    if (World* w = World::current(); w && w->prefs()) return *w->prefs();
    // Made on first use and kept until the program exits; values set here are not carried over to
    // a world's store.
    static std::unique_ptr<KeyValueStore> memory = KeyValueStore::openInMemory();
    return *memory;
}

int Prefs::getInt(std::string_view key, int defaultValue) { return store().getInt(key, defaultValue); }
void Prefs::setInt(std::string_view key, int value) { store().setInt(key, value); }
float Prefs::getFloat(std::string_view key, float defaultValue) { return store().getFloat(key, defaultValue); }
void Prefs::setFloat(std::string_view key, float value) { store().setFloat(key, value); }
bool Prefs::hasKey(std::string_view key) { return store().hasKey(key); }
void Prefs::deleteKey(std::string_view key) { store().deleteKey(key); }

}  // namespace engine
