#include "engine/store/kv_store.hpp"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/store/store_writer.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kAllSql = "SELECT key, value FROM prefs ORDER BY key";
// The statements the store runs: a prefs table they do not fit is not ours.
constexpr const char* kAllStatements[] = {StoreWriter::kPutSql, StoreWriter::kEraseSql, StoreWriter::kEraseAllSql, kAllSql};
// Opening happens before the first frame and may wait; the writer waits briefly and retries.
constexpr int kOpenBusyTimeoutMs = 4000;

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, column)));
}

struct Attempt {
    sqlite3* db = nullptr;
    // SQLite calls the file damaged or not a database (or it is not our store): it is moved
    // aside. Any other failure (no permission, a full disk, an I/O error, busy) leaves it be.
    bool damaged = false;
    std::string why;
};

Attempt failWith(sqlite3* db, int rc, const std::string& why) {
    Attempt a;
    a.why = why;
    a.damaged = (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
    sqlite3_close(db);
    return a;
}

// Opens the file and checks that it is a store we can read and write, creating the table in
// an empty database.
Attempt tryOpen(const fs::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failWith(db, rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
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
std::optional<fs::path> moveAside(const fs::path& file, std::error_code& ec) {
    for (int n = 1; n < 10000; ++n) {
        fs::path target = withSuffix(file, ".corrupt-" + std::to_string(n));
        bool taken = false;
        for (const char* suffix : {"", "-wal", "-shm"})
            taken = taken || fs::exists(fs::symlink_status(withSuffix(target, suffix), ec));
        ec.clear();
        if (taken) continue;
        fs::rename(file, target, ec);
        if (ec) return std::nullopt;
        for (const char* suffix : {"-wal", "-shm"}) {
            fs::path companion = withSuffix(file, suffix);
            std::error_code companionError;
            if (!fs::exists(fs::symlink_status(companion, companionError))) continue;
            // A leftover log must not be replayed into the fresh store.
            fs::rename(companion, withSuffix(target, suffix), companionError);
            if (companionError) fs::remove(companion, companionError);
        }
        ec.clear();
        return target;
    }
    return std::nullopt;
}

std::unique_ptr<KeyValueStore> fallBack(const std::string& reason) {
    logMessage(reason + "; progress is kept in memory for this session and not saved");
    return KeyValueStore::openInMemory();
}

// Everything in the file, read once when it opens.
std::map<std::string, KeyValueStore::Value, std::less<>> readAll(sqlite3* db) {
    std::map<std::string, KeyValueStore::Value, std::less<>> out;
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, kAllSql, -1, &all, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(all) == SQLITE_ROW) {
        KeyValueStore::Value v;
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER: v = static_cast<long long>(sqlite3_column_int64(all, 1)); break;
            case SQLITE_FLOAT: v = sqlite3_column_double(all, 1); break;
            case SQLITE_TEXT: v = columnText(all, 1); break;
            default: break;  // NULL (a NaN) or a blob: a key without a value we read
        }
        out.emplace(columnText(all, 0), std::move(v));
    }
    sqlite3_finalize(all);
    return out;
}

}  // namespace

KeyValueStore::KeyValueStore(std::map<std::string, Value, std::less<>> values, fs::path file,
                             std::unique_ptr<StoreWriter> writer)
    : values_(std::move(values)), file_(std::move(file)), writer_(std::move(writer)) {}

KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::open(const fs::path& dir) {
    if (dir.empty()) return fallBack("no folder for the preference store");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fallBack("cannot create folder " + dir.string() + ": " + ec.message());

    const fs::path file = dir / "prefs.sqlite3";
    auto opened = [&file](sqlite3* db) {
        auto values = readAll(db);
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(values), file, std::make_unique<StoreWriter>(db)));
    };
    Attempt first = tryOpen(file);
    if (first.db) return opened(first.db);
    if (!first.damaged) return fallBack("cannot open " + file.string() + " (" + first.why + "); the file is left as it is");

    std::error_code why;
    std::optional<fs::path> aside = moveAside(file, why);
    if (!aside) {
        return fallBack(file.string() + " is damaged (" + first.why + ") and cannot be moved aside (" +
                        (why ? why.message() : std::string("no free name")) + ")");
    }
    logMessage(file.string() + " is damaged (" + first.why + "); moved it to " + aside->string() +
               " and started a fresh one");
    Attempt second = tryOpen(file);
    if (second.db) return opened(second.db);
    return fallBack("cannot create " + file.string() + " (" + second.why + ")");
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore({}, {}, nullptr));
}

void KeyValueStore::put(std::string_view key, Value value) {
    if (writer_) writer_->push({StoreOp::Kind::Put, std::string(key), value});
    // A NaN is written as SQL NULL and read back as a key without value.
    if (const auto* d = std::get_if<double>(&value); d && std::isnan(*d)) value = std::monostate{};
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

int KeyValueStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    const auto* v = it == values_.end() ? nullptr : std::get_if<long long>(&it->second);
    return !v || *v < INT_MIN || *v > INT_MAX ? defaultValue : static_cast<int>(*v);
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    const auto* v = it == values_.end() ? nullptr : std::get_if<double>(&it->second);
    return v ? static_cast<float>(*v) : defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    const auto* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool KeyValueStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::setInt(std::string_view key, int value) { put(key, static_cast<long long>(value)); }
void KeyValueStore::setFloat(std::string_view key, float value) { put(key, static_cast<double>(value)); }
void KeyValueStore::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void KeyValueStore::deleteKey(std::string_view key) {
    if (writer_) writer_->push({StoreOp::Kind::Erase, std::string(key), {}});
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void KeyValueStore::deleteAll() {
    if (writer_) writer_->push({StoreOp::Kind::EraseAll, {}, {}});
    values_.clear();
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
    std::vector<Entry> out;
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<long long>(&value)) {
            out.push_back({key, *i});
        } else if (const auto* d = std::get_if<double>(&value)) {
            out.push_back({key, *d});
        } else if (const auto* t = std::get_if<std::string>(&value)) {
            out.push_back({key, *t});
        }
    }
    return out;
}

bool KeyValueStore::flush() { return writer_ && writer_->flush(); }

bool KeyValueStore::saving() const { return writer_ && writer_->saving(); }

}  // namespace engine
