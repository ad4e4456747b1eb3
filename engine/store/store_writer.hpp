#pragma once
// The writer thread of the key-value store (kv_store.hpp).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/kv_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One write as the writer carries it out.
struct StoreOp {
    enum class Kind { Put, Erase, EraseAll } kind;
    std::string key;
    KeyValueStore::Value value;
};

// Owns the file's connection and carries out writes in the order made, each batch in one
// transaction. A busy file is retried, never dropped; any other failure is said once and the
// batch given up, since retrying a full disk would only grow the queue.
class StoreWriter {
public:
    static constexpr const char* kPutSql =
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    static constexpr const char* kEraseSql = "DELETE FROM prefs WHERE key = ?1";
    static constexpr const char* kEraseAllSql = "DELETE FROM prefs";

    // Takes the open connection and starts the thread.
    explicit StoreWriter(sqlite3* db);
    // Writes what is queued (a busy file is retried for a while, then the rest is said lost).
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void push(StoreOp op);
    // Waits until the queue is written; false when the last batch failed.
    bool flush();
    bool saving() const;

private:
    enum class Outcome { Done, Busy, Failed };

    void run();
    bool givenUp();
    Outcome apply(const std::vector<StoreOp>& batch);
    int step(const StoreOp& op);
    Outcome failed(int rc);

    sqlite3* db_;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<StoreOp> queue_;
    bool busyWithBatch_ = false;
    // Written under the lock; read without it by saving(), which the HUD asks every frame.
    std::atomic<bool> failing_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point giveUpAt_;
    std::thread thread_;
};

}  // namespace engine
