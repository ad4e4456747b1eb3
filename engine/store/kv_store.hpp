#pragma once
// Persistent key-value store for saved progress and settings: one SQLite file in WAL mode, one
// row per key. Every write is durable when the call returns, and every read goes to the file,
// so a second running game process sees our writes on its next read and we see its writes.
//
// Nothing here throws: a damaged file is moved aside and replaced by a fresh one, a store that
// cannot be opened at all becomes an in-memory one, and failed writes are logged (once) and
// otherwise ignored. Reads that fail return the caller's default.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // Opens or creates dir / "prefs.sqlite3", creating dir if needed. A file that is not a
    // readable store is renamed to "prefs.sqlite3.corrupt-N" (first free N) and a fresh one is
    // created; if no file can be used the store lives in memory. Both cases are logged.
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& dir);
    static std::unique_ptr<KeyValueStore> openInMemory();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Each getter returns the default when the key is absent or holds another type (an integer
    // outside the int range counts as another type). Floats are kept as doubles; SQLite has no
    // NaN, so a NaN is kept as a key without value: getters give their default, entries() skips it.
    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key, float defaultValue = 0) const;
    void setFloat(std::string_view key, float value);
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Every key with its value, sorted by key bytes (for snapshots of the headless driver).
    struct Entry {
        std::string key;
        std::variant<long long, double, std::string> value;
    };
    std::vector<Entry> entries() const;

    bool inMemory() const { return file_.empty(); }
    const std::filesystem::path& file() const { return file_; }  // empty for in-memory

private:
    // Takes ownership of db (may be null: then every read gives the default).
    KeyValueStore(sqlite3* db, std::filesystem::path file);
    bool run(sqlite3_stmt* statement, const char* what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    std::filesystem::path file_;
    bool writeFailureLogged_ = false;
};

// $XDG_DATA_HOME/hexdrop if XDG_DATA_HOME is set and absolute, else $HOME/.local/share/hexdrop
// (the home folder from the user database when HOME is unset). Empty when there is no home.
std::filesystem::path defaultDataDir();

}  // namespace engine
