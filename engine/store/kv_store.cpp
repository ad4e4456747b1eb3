#include "engine/store/kv_store.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kGetSql = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kPutSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kEraseSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAllSql = "DELETE FROM prefs";
constexpr const char* kAllSql = "SELECT key, value FROM prefs ORDER BY key";
constexpr const char* kAllStatements[] = {kGetSql, kPutSql, kEraseSql, kEraseAllSql, kAllSql};
constexpr int kBusyTimeoutMs = 4000;

// Resets a statement when leaving scope, so no read transaction stays open and the next read
// sees what other processes committed since.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* s) : s_(s) {}
    ~ResetOnExit() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* s_;
};

bool bindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty key or value is still text.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(s, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

// Steps the lookup for key and, if its value has the wanted SQLite type, hands the statement to
// take while the row is current.
template <typename T, typename Take>
T readValue(sqlite3_stmt* get, std::string_view key, int type, T fallback, Take take) {
    if (!get) return fallback;
    ResetOnExit reset(get);
    if (!bindText(get, 1, key) || sqlite3_step(get) != SQLITE_ROW || sqlite3_column_type(get, 0) != type)
        return fallback;
    return take(get);
}

struct Attempt {
    sqlite3* db = nullptr;
    bool damaged = false;  // the file itself is unusable, as opposed to busy, full or read-only
    std::string why;
};

Attempt failWith(sqlite3* db, int rc, const std::string& why) {
    Attempt a;
    a.why = why;
    switch (rc & 0xff) {
        case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_NOMEM: case SQLITE_FULL:
        case SQLITE_READONLY: case SQLITE_PERM: case SQLITE_INTERRUPT:
            break;
        default:
            a.damaged = true;
    }
    sqlite3_close(db);
    return a;
}

// Opens the file and checks that it is a store we can read and write, creating the table in
// an empty database.
Attempt tryOpen(const fs::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failWith(db, rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Closing a rejected file must not checkpoint a stray log into it or delete that log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(db, "main") == 1) return failWith(db, SQLITE_READONLY, "opened read-only");

    // Only reads until the file is known to be ours: a foreign file is moved aside untouched.
    std::string check;
    rc = sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int, char** values, char**) {
            if (static_cast<std::string*>(out)->empty() && values[0]) *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK) return failWith(db, rc, sqlite3_errmsg(db));
    if (check != "ok") return failWith(db, SQLITE_CORRUPT, "integrity check: " + check);

    // Either a new, empty database or one holding exactly our table.
    struct {
        int objects = 0;
        bool ours = false;
    } schema;
    rc = sqlite3_exec(
        db, "SELECT type = 'table' AND name = 'prefs' FROM sqlite_schema",
        [](void* out, int, char** values, char**) {
            auto* found = static_cast<decltype(schema)*>(out);
            ++found->objects;
            found->ours = values[0] && values[0][0] == '1';
            return 0;
        },
        &schema, nullptr);
    if (rc != SQLITE_OK) return failWith(db, rc, sqlite3_errmsg(db));
    if (schema.objects > 1 || (schema.objects == 1 && !schema.ours))
        return failWith(db, SQLITE_CORRUPT, "unexpected schema");
    // A prefs table with other columns or no unique key fails to prepare.
    for (const char* sql : kAllStatements) {
        if (schema.objects == 0) break;
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        sqlite3_finalize(s);
        if (rc != SQLITE_OK)
            return failWith(db, (rc & 0xff) == SQLITE_ERROR ? SQLITE_CORRUPT : rc, sqlite3_errmsg(db));
    }

    // IF NOT EXISTS: another process may create the table between our check and here.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failWith(db, rc, sqlite3_errmsg(db));
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Attempt{db, false, {}};
}

fs::path withSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

// Renames file (with its -wal and -shm companions) to file.corrupt-N for the first free N.
std::optional<fs::path> moveAside(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        fs::path target = withSuffix(file, ".corrupt-" + std::to_string(n));
        bool taken = false;
        for (const char* suffix : {"", "-wal", "-shm"})
            taken = taken || fs::exists(fs::symlink_status(withSuffix(target, suffix), ec));
        if (taken) continue;
        fs::rename(file, target, ec);
        if (ec) return std::nullopt;
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path companion = withSuffix(file, suffix);
            if (!fs::exists(fs::symlink_status(companion, ec))) continue;
            // A leftover log must not be replayed into the fresh store.
            fs::rename(companion, withSuffix(target, suffix), ec);
            if (ec) fs::remove(companion, ec);
        }
        return target;
    }
    return std::nullopt;
}

std::unique_ptr<KeyValueStore> fallBack(const std::string& reason) {
    logMessage(reason + "; preferences are kept in memory for this session");
    return KeyValueStore::openInMemory();
}

}  // namespace

KeyValueStore::KeyValueStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {
    if (!db_) return;
    sqlite3_stmt** targets[] = {&get_, &put_, &erase_, &eraseAll_, &all_};
    for (size_t i = 0; i < std::size(targets); ++i)
        sqlite3_prepare_v3(db_, kAllStatements[i], -1, SQLITE_PREPARE_PERSISTENT, targets[i], nullptr);
}

KeyValueStore::~KeyValueStore() {
    for (sqlite3_stmt* s : {get_, put_, erase_, eraseAll_, all_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const fs::path& dir) {
    if (dir.empty()) return fallBack("no folder for the preference store");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fallBack("cannot create folder " + dir.string() + ": " + ec.message());

    const fs::path file = dir / "prefs.sqlite3";
    Attempt first = tryOpen(file);
    if (first.db) return std::unique_ptr<KeyValueStore>(new KeyValueStore(first.db, file));
    if (!first.damaged) return fallBack("cannot open " + file.string() + " (" + first.why + ")");

    std::optional<fs::path> aside = moveAside(file);
    if (!aside)
        return fallBack(file.string() + " is not a readable store (" + first.why + ") and cannot be moved aside");
    logMessage(file.string() + " is not a readable store (" + first.why + "); moved it to " + aside->string() +
               " and started a fresh one");
    Attempt second = tryOpen(file);
    if (second.db) return std::unique_ptr<KeyValueStore>(new KeyValueStore(second.db, file));
    return fallBack("cannot create " + file.string() + " (" + second.why + ")");
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK || sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        logMessage("cannot create an in-memory preference store; nothing will be kept");
        sqlite3_close(db);
        db = nullptr;
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(db, {}));
}

bool KeyValueStore::run(sqlite3_stmt* statement, const char* what) {
    if (!statement) return false;
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    // A full disk fails every write after it; one message is enough.
    if (!writeFailureLogged_) {
        writeFailureLogged_ = true;
        logMessage(std::string("preference store: ") + what + " failed: " + sqlite3_errmsg(db_) +
                   "; further write failures are not reported");
    }
    return false;
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
    return readValue(get_, key, SQLITE_INTEGER, defaultValue, [defaultValue](sqlite3_stmt* s) {
        sqlite3_int64 v = sqlite3_column_int64(s, 0);
        return v < INT_MIN || v > INT_MAX ? defaultValue : static_cast<int>(v);
    });
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
    return readValue(get_, key, SQLITE_FLOAT, defaultValue,
                     [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 0)); });
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    return readValue(get_, key, SQLITE_TEXT, std::string(defaultValue), [](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    });
}

bool KeyValueStore::hasKey(std::string_view key) const {
    if (!get_) return false;
    ResetOnExit reset(get_);
    return bindText(get_, 1, key) && sqlite3_step(get_) == SQLITE_ROW;
}

void KeyValueStore::setInt(std::string_view key, int value) {
    if (!put_) return;
    ResetOnExit reset(put_);
    if (bindText(put_, 1, key) && sqlite3_bind_int64(put_, 2, value) == SQLITE_OK) run(put_, "write");
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    if (!put_) return;
    ResetOnExit reset(put_);
    if (bindText(put_, 1, key) && sqlite3_bind_double(put_, 2, value) == SQLITE_OK) run(put_, "write");
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    if (!put_) return;
    ResetOnExit reset(put_);
    if (bindText(put_, 1, key) && bindText(put_, 2, value)) run(put_, "write");
}

void KeyValueStore::deleteKey(std::string_view key) {
    if (!erase_) return;
    ResetOnExit reset(erase_);
    if (bindText(erase_, 1, key)) run(erase_, "delete");
}

void KeyValueStore::deleteAll() {
    if (!eraseAll_) return;
    ResetOnExit reset(eraseAll_);
    run(eraseAll_, "delete all");
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
    std::vector<Entry> out;
    if (!all_) return out;
    ResetOnExit reset(all_);
    while (sqlite3_step(all_) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
        Entry e{std::string(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(all_, 0))), 0LL};
        switch (sqlite3_column_type(all_, 1)) {
            case SQLITE_INTEGER: e.value = static_cast<long long>(sqlite3_column_int64(all_, 1)); break;
            case SQLITE_FLOAT: e.value = sqlite3_column_double(all_, 1); break;
            case SQLITE_TEXT: {
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(all_, 1));
                e.value = std::string(v ? v : "", static_cast<size_t>(sqlite3_column_bytes(all_, 1)));
                break;
            }
            default: continue;  // NULL or blob: never written by us
        }
        out.push_back(std::move(e));
    }
    return out;
}

fs::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "hexdrop";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : nullptr;
    }
    return home ? fs::path(home) / ".local/share/hexdrop" : fs::path();
}

}  // namespace engine
