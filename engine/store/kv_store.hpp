#pragma once
// Persistent key-value store for saved progress and settings: one SQLite file in WAL mode, one
// row per key.
//
// Reads come from a copy in memory, filled when the store opens, so they never wait for the
// disk. Writes change that copy at once and go to the file on a writer thread of the store, in
// the order they were made, so that no frame waits for the disk; a busy file is retried there,
// never dropped. flush() (and the destructor, so quitting) waits until every write is on disk.
// One running game owns a data folder (DataFolderLock), so nobody else writes behind the copy.
//
// Nothing here throws: a file that SQLite calls damaged or not a database is moved aside and
// replaced by a fresh one; any other failure to open (no permission, a full disk, an I/O error)
// leaves the file untouched and keeps the store in memory for the session. Both are said once.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class StoreWriter;

class KeyValueStore {
public:
    // Opens or creates dir / "prefs.sqlite3", creating dir if needed.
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

    // Waits until every write made so far is on disk or has failed. False when one failed.
    bool flush();

    bool inMemory() const { return file_.empty(); }
    const std::filesystem::path& file() const { return file_; }  // empty for in-memory
    // False while progress is not reaching the disk: a store in memory, or one whose writes
    // fail (a full disk). The window shows a notice then.
    bool saving() const;

    // A value as kept: absent type (a NaN or a foreign blob), integer, real or text.
    using Value = std::variant<std::monostate, long long, double, std::string>;

private:
    KeyValueStore(std::map<std::string, Value, std::less<>> values, std::filesystem::path file,
                  std::unique_ptr<StoreWriter> writer);
    void put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path file_;
    std::unique_ptr<StoreWriter> writer_;  // null in memory
};

}  // namespace engine
