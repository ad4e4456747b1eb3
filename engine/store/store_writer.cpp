/*
 * Writes queued changes to SQLite on a thread of its own, a batch at a time. push() appends under
 * mutex_ and wakes run(), which takes the whole queue, has apply() commit it as one transaction,
 * then publishes the outcome in failing_ and signals done_ for flush(). The connection and its
 * statements are set up before the thread starts and released after it is joined, so no lock
 * guards them.
 */
#include "engine/store/store_writer.hpp"

#include <sqlite3.h>

#include <iterator>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// A busy attempt waits about 50 ms inside SQLite and 20 ms in the pause, so givenUp() is asked
// roughly every 70 ms.
constexpr int kBusyTimeoutMs = 50;
constexpr auto kRetryPause = std::chrono::milliseconds(20);
// At exit, how long a busy file is retried before the writes still waiting are given up (loudly).
constexpr auto kExitRetryLimit = std::chrono::seconds(10);

bool bindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty key or value is still text.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(s, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

// The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff gives 5,
// SQLITE_BUSY.
bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

}  // namespace

StoreWriter::StoreWriter(sqlite3* db) : db_(db) {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A statement that does not prepare stays null; step() then answers SQLITE_ERROR for it.
    sqlite3_prepare_v3(db_, kPutSql, -1, SQLITE_PREPARE_PERSISTENT, &put_, nullptr);
    sqlite3_prepare_v3(db_, kEraseSql, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr);
    sqlite3_prepare_v3(db_, kEraseAllSql, -1, SQLITE_PREPARE_PERSISTENT, &eraseAll_, nullptr);
    thread_ = std::thread([this] { run(); });
}

// The thread drains the queue before it returns, so join() can take as long as the waiting writes
// do.
StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        giveUpAt_ = std::chrono::steady_clock::now() + kExitRetryLimit;
    }
    wake_.notify_all();
    thread_.join();
    for (sqlite3_stmt* s : {put_, erase_, eraseAll_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

void StoreWriter::push(StoreOp op) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(op));
    }
    wake_.notify_all();
}

bool StoreWriter::flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: run() empties it before the batch has reached the file.
    done_.wait(lock, [this] { return queue_.empty() && !busyWithBatch_; });
    return !failing_;
}

bool StoreWriter::saving() const { return !failing_.load(std::memory_order_relaxed); }

// The lock is held only to take a batch and to report on it, never while SQLite works, so a
// caller that queues a write never waits for the disk.
void StoreWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and all is written
        std::vector<StoreOp> batch(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        busyWithBatch_ = true;
        lock.unlock();
        Outcome outcome = apply(batch);
        while (outcome == Outcome::Busy && !givenUp()) {
            std::this_thread::sleep_for(kRetryPause);
            outcome = apply(batch);
        }
        lock.lock();
        // Still busy here means the exit limit has passed. With 3 writes in the batch and 2 queued
        // since, 5 are reported lost; the emptied queue then lets the loop end.
        if (outcome == Outcome::Busy) {
            const std::size_t lost = batch.size() + queue_.size();
            queue_.clear();
            logMessage("preference store: the file stayed busy; " + std::to_string(lost) +
                       " write(s) made at the end were not saved");
        }
        if (outcome == Outcome::Done && failing_) logMessage("preference store: saving works again");
        failing_ = outcome != Outcome::Done;
        busyWithBatch_ = false;
        done_.notify_all();
    }
}

bool StoreWriter::givenUp() {
    std::lock_guard lock(mutex_);
    // giveUpAt_ is set together with stopping_, so before shutdown a busy file is retried without
    // limit.
    return stopping_ && std::chrono::steady_clock::now() >= giveUpAt_;
}

StoreWriter::Outcome StoreWriter::apply(const std::vector<StoreOp>& batch) {
    // Takes the write lock at once, so a busy file is normally noticed before any change is made.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    for (const StoreOp& op : batch) {
        rc = step(op);
        if (rc != SQLITE_DONE) {
            // Called before ROLLBACK, which would replace the message that failed() reads from the
            // connection.
            const Outcome outcome = failed(rc);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return outcome;
        }
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const Outcome outcome = failed(rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return outcome;
    }
    return Outcome::Done;
}

int StoreWriter::step(const StoreOp& op) {
    sqlite3_stmt* s = op.kind == StoreOp::Kind::Put ? put_ : op.kind == StoreOp::Kind::Erase ? erase_ : eraseAll_;
    if (!s) return SQLITE_ERROR;
    bool bound = op.kind == StoreOp::Kind::EraseAll || bindText(s, 1, op.key);
    if (bound && op.kind == StoreOp::Kind::Put) {
        if (const auto* i = std::get_if<long long>(&op.value)) {
            bound = sqlite3_bind_int64(s, 2, *i) == SQLITE_OK;
        } else if (const auto* d = std::get_if<double>(&op.value)) {
            bound = sqlite3_bind_double(s, 2, *d) == SQLITE_OK;  // a NaN becomes NULL
        } else if (const auto* t = std::get_if<std::string>(&op.value)) {
            bound = bindText(s, 2, *t);
        } else {
            bound = sqlite3_bind_null(s, 2) == SQLITE_OK;
        }
    }
    const int rc = bound ? sqlite3_step(s) : SQLITE_NOMEM;
    // A statement must be reset before it can be bound again; the reset keeps the bindings, so
    // they are cleared separately.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc;
}

// Busy is retried quietly; anything else is said once, until saving works again.
StoreWriter::Outcome StoreWriter::failed(int rc) {
    if (isBusy(rc)) return Outcome::Busy;
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = !failing_;
    }
    if (first) {
        logMessage(std::string("preference store: saving failed (") + sqlite3_errmsg(db_) +
                   "); progress is not being saved until it works again");
    }
    return Outcome::Failed;
}

}  // namespace engine
