#pragma once
// The saved-settings facade that game code uses: the current world's store, or a store in
// memory when no world has one (tools, unit tests), so a read never fails.

#include <string>
#include <string_view>

namespace engine {

class KeyValueStore;

class Prefs {
public:
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setInt(std::string_view key, int value);
    static float getFloat(std::string_view key, float defaultValue = 0);
    static void setFloat(std::string_view key, float value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static KeyValueStore& store();
};

}  // namespace engine
