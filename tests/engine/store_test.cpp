/*
 * Tests a typed key-value store kept in an SQLite file or in memory, along with the per-user
 * folder paths and the lock on a data folder. Tests that touch the disk work in a temporary
 * folder, often closing and reopening the store to see what was really saved. Where a process has
 * to be killed, run out of space or lose its rights, the body runs in a forked child that reports
 * by exit code or pipe, and the parent then looks at the folder it left. Captured log messages
 * show that trouble is reported once.
 */
#include "engine/store/kv_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/user_folders.hpp"
#include "engine/store/folder_lock.hpp"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

// A folder removed with all its contents at the end of the scope. Declare it before any store that
// uses it: locals are destroyed in reverse order, so the store closes its file before the folder
// goes.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        // An unset and an empty TMPDIR both fall back to /tmp. If mkdtemp fails, path_ stays empty
        // and the destructor removes nothing.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/hexdrop-store-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Collects log messages for as long as it lives, then puts the previous sink back. The sink holds
// a pointer to this object, so it must stay where it was built.
class LogCapture {
public:
    LogCapture() : previous_(engine::setLogSink([this](const std::string& m) { messages.push_back(m); })) {}
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    // Declared before previous_, whose initialiser installs the sink: the vector has to exist
    // before a message can arrive.
    std::vector<std::string> messages;

private:
    engine::LogSink previous_;
};

// A missing file reads as an empty string, the same as an empty one.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads a file whatever its mode, for comparing it before and after.
std::string readFileAsRoot(const fs::path& p) {
    struct stat st {};
    if (stat(p.c_str(), &st) != 0) return {};
    // The mode is opened up just for the read and put back below, so the comparison does not
    // change what it looks at. This needs the file's owner or root.
    chmod(p.c_str(), 0644);
    std::string bytes = readFile(p);
    // st_mode also holds the file type; the mask keeps the permission bits alone.
    chmod(p.c_str(), st.st_mode & 07777);
    return bytes;
}

// Replaces what was there. The stream is a temporary, closed at the end of the statement, so the
// bytes are in the file on return.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Builds a SQLite file with other tables than ours, as another program might leave.
void writeForeignDatabase(const fs::path& p, const char* sql) {
    // The path may also name a store of ours, closed beforehand, whose rows the SQL then changes
    // from outside.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

std::string pragmaText(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open(p.c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(
            db, sql,
            [](void* o, int, char** v, char**) {
                *static_cast<std::string*>(o) = v[0] ? v[0] : "";
                // Anything but 0 would make sqlite3_exec stop with an error.
                return 0;
            },
            &out, nullptr);
    }
    // Also needed when opening failed, since SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return out;
}

// A forked process running body; killed and reaped if the test ends before waiting for it.
// No store may be open while forking: an SQLite connection must not cross a fork.
class Child {
public:
    explicit Child(const std::function<int()>& body) : pid_(fork()) {
        // _exit skips the destructors of the objects copied from the parent. With a normal exit
        // path the child could remove the parent's temporary folder or print buffered test output
        // a second time.
        if (pid_ == 0) _exit(body());
    }
    ~Child() {
        // A pid of -1 marks a failed fork or a child already waited for. The check matters,
        // because kill with -1 signals every process the user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    // Call it only on a started child and before wait(), which sets the pid to -1.
    void kill9() { kill(pid_, SIGKILL); }
    // Exit code, or -signal when killed.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        // Forgotten once reaped, since the system may give the number to another process and the
        // destructor must not kill that one. A child returning 0 gives 0, one ended by SIGKILL
        // gives -9.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t pid_;
};

// After a fork both processes hold both ends. End of file arrives only when every copy of the
// write end is closed, so a reading parent closes its own copy first, or it would wait forever for
// a dead child.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() { closeFd(fds[0]); }
    void closeWrite() { closeFd(fds[1]); }
    void send() const { [[maybe_unused]] auto n = write(fds[1], "x", 1); }
    // False on end of file: the other side is gone.
    bool receive() const {
        char c;
        return read(fds[0], &c, 1) == 1;
    }

private:
    static void closeFd(int& fd) {
        if (fd >= 0) close(fd);
        // Marks the end as closed, so that the destructor does not close it again after the number
        // has gone to another file.
        fd = -1;
    }
};

// Appended, not "k" + text, which GCC 12 at -O3 warns falsely about (-Wrestrict).
std::string numbered(const char* prefix, int i) { return std::string(prefix).append(std::to_string(i)); }

// In memory the folder is ignored, which lets one test body run over both kinds of store.
std::unique_ptr<KeyValueStore> openStore(bool onDisk, const fs::path& dir) {
    return onDisk ? KeyValueStore::open(dir) : KeyValueStore::openInMemory();
}

}  // namespace

TEST(KeyValueStore, ValuesRoundTripWithTheirTypes) {
    TempDir tmp;
    for (bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "file" : "memory");
        auto store = openStore(onDisk, tmp.path());
        EXPECT_EQ(store->inMemory(), !onDisk);
        // The length is given because a string built from the literal alone would stop at the NUL
        // and hold just "a".
        const std::string withNul("a\0b", 3);
        // Its quotes and semicolon would break a statement that had the key pasted into its text.
        const std::string hostileKey = "it's\"; DROP TABLE prefs; --";
        for (int v : {0, -1, 12, INT_MIN, INT_MAX}) {
            store->setInt("gold", v);
            // The default, 99, is not among the values tried, so a lost write cannot pass for a
            // stored one. The float and string loops do the same.
            EXPECT_EQ(store->getInt("gold", 99), v);
        }
        for (float v : {0.1f, -2.5f, 1e30f, INFINITY}) {
            store->setFloat("MUSIC", v);
            EXPECT_EQ(store->getFloat("MUSIC", 7), v);
        }
        for (const std::string& v : {std::string(), std::string("h\xc3\xa9llo"), withNul}) {
            store->setString("name", v);
            EXPECT_EQ(store->getString("name", "dflt"), v);
        }
        store->setInt("", 5);
        store->setInt(hostileKey, 6);
        store->setInt(withNul, 8);
        EXPECT_EQ(store->getInt(""), 5);
        EXPECT_EQ(store->getInt(hostileKey), 6);
        EXPECT_EQ(store->getInt(withNul), 8);
        EXPECT_EQ(store->getInt("a"), 0) << "a key with a NUL must not match its prefix";
        // Rewriting a key with another type replaces the type too.
        store->setString("gold", "12");
        // Text that looks like a number is not converted: the default comes back, not 12.
        EXPECT_EQ(store->getInt("gold", -1), -1);
        EXPECT_EQ(store->getString("gold"), "12");
        store->deleteAll();
    }
}

TEST(KeyValueStore, AbsentOrOtherTypeGivesDefault) {
    auto store = KeyValueStore::openInMemory();
    store->setInt("int", 3);
    store->setFloat("float", 3.0f);
    store->setString("text", "3");
    store->setFloat("nan", NAN);  // SQLite has no NaN: stored as NULL
    for (const char* key : {"absent", "int", "float", "text", "nan"}) {
        SCOPED_TRACE(key);
        const std::string k = key;
        // Each key is read through all three getters, and only the one matching the stored type
        // may answer: "float" holds 3.0 and "text" holds "3", yet getInt gives -7 for both.
        EXPECT_EQ(store->getInt(key, -7), k == "int" ? 3 : -7);
        EXPECT_EQ(store->getFloat(key, -7.5f), k == "float" ? 3.0f : -7.5f);
        EXPECT_EQ(store->getString(key, "none"), k == "text" ? "3" : "none");
        // A key holding NULL still exists, although every getter falls back to its default for it.
        EXPECT_EQ(store->hasKey(key), k != "absent");
    }
}

TEST(KeyValueStore, IntegerOutsideIntRangeGivesDefault) {
    TempDir tmp;
    // The store is a temporary, closed at the end of this statement, before another connection
    // changes the row.
    KeyValueStore::open(tmp.path())->setInt("big", 1);
    // 4294967296 is 2^32, whose low 32 bits are all 0: cutting it to an int would give 0, which
    // the default of -1 tells apart. It is written from outside because setInt takes no number
    // that large.
    writeForeignDatabase(tmp.path() / "prefs.sqlite3", "UPDATE prefs SET value = 4294967296 WHERE key = 'big'");
    auto store = KeyValueStore::open(tmp.path());
    EXPECT_EQ(store->getInt("big", -1), -1);
    ASSERT_EQ(store->entries().size(), 1u);
    // The listing keeps the full 64-bit number that getInt turns down.
    EXPECT_EQ(std::get<long long>(store->entries()[0].value), 4294967296LL);
}

TEST(KeyValueStore, DeleteAndSortedEntries) {
    auto store = KeyValueStore::openInMemory();
    store->setInt("Star-12", 3);
    store->setString("MUSIC", "on");
    store->setFloat("gold", 0.5f);
    store->setInt("Star-2", 1);
    store->deleteKey("Star-2");
    // Deleting a key that was never set is allowed and changes nothing.
    store->deleteKey("never-set");
    EXPECT_FALSE(store->hasKey("Star-2"));

    // Keys come back in byte order, capitals before small letters: "MUSIC", "Star-12", "gold".
    auto entries = store->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "MUSIC");
    EXPECT_EQ(std::get<std::string>(entries[0].value), "on");
    EXPECT_EQ(entries[1].key, "Star-12");
    EXPECT_EQ(std::get<long long>(entries[1].value), 3);
    EXPECT_EQ(entries[2].key, "gold");
    // The float was widened to a double. 0.5 is exact in both, so plain equality holds; 0.1f would
    // not equal 0.1.
    EXPECT_EQ(std::get<double>(entries[2].value), 0.5);

    store->deleteAll();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(store->hasKey("gold"));
}

TEST(KeyValueStore, FileIsCreatedInNestedFolderAndSurvivesReopen) {
    TempDir tmp;
    // Neither of the two folder levels exists yet, so opening the store has to make both.
    const fs::path dir = tmp.path() / "share" / "somegame";
    LogCapture log;
    {
        auto store = KeyValueStore::open(dir);
        EXPECT_EQ(store->file(), dir / "prefs.sqlite3");
        store->setInt("gold", 250);
        store->setString("lang", "en");
    }
    auto store = KeyValueStore::open(dir);
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->getInt("gold"), 250);
    EXPECT_EQ(store->getString("lang"), "en");
    // Neither creating the file nor opening it again is worth a message.
    EXPECT_TRUE(log.messages.empty());
    // WAL, so a game reading in another process never blocks our writes.
    EXPECT_EQ(pragmaText(dir / "prefs.sqlite3", "PRAGMA journal_mode"), "wal");
}

TEST(UserFolders, FollowTheEnvironment) {
    // The environment belongs to the whole process, so the old values are put back for later
    // tests. An empty optional means the variable was unset, which differs from set but empty.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"XDG_DATA_HOME", {}}, {"XDG_CACHE_HOME", {}}, {"HOME", {}}};
    for (Saved& s : saved) {
        if (const char* v = std::getenv(s.name)) s.value = v;
    }
    struct Case {
        const char* xdg;
        fs::path data, cache;
    } cases[] = {
        {"/data/x", "/data/x/somegame", "/data/x/somegame"},
        {"relative/x", "/home/p/.local/share/somegame", "/home/p/.cache/somegame"},
        {"", "/home/p/.local/share/somegame", "/home/p/.cache/somegame"},
        {nullptr, "/home/p/.local/share/somegame", "/home/p/.cache/somegame"},
    };
    setenv("HOME", "/home/p", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // Both variables get the same value, so the absolute path gives one result for both
        // folders. A relative, empty or unset value falls back to the folders below HOME.
        for (const char* v : {"XDG_DATA_HOME", "XDG_CACHE_HOME"}) c.xdg ? setenv(v, c.xdg, 1) : unsetenv(v);
        EXPECT_EQ(engine::defaultDataDir("somegame"), c.data);
        EXPECT_EQ(engine::defaultCacheDir("somegame"), c.cache);
    }
    for (const Saved& s : saved) s.value ? setenv(s.name, s.value->c_str(), 1) : unsetenv(s.name);
}

TEST(DataFolderLock, OneHolderAtATimeAndAKilledHolderLetsGo) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "data";
    std::string why;
    {
        // Two lock objects in one process shut each other out just as two processes do. The scope
        // ends both, leaving the folder free for the child.
        engine::DataFolderLock first, second;
        EXPECT_EQ(first.acquire(dir, why), engine::DataFolderLock::Result::Held) << why;
        EXPECT_EQ(second.acquire(dir, why), engine::DataFolderLock::Result::TakenByAnother);
    }
    Pipe locked;
    Child child([&] {
        engine::DataFolderLock lock;
        if (lock.acquire(dir, why) != engine::DataFolderLock::Result::Held) return 1;
        locked.send();
        // Keeps the lock held until the signal comes; the return after it only completes the
        // function.
        pause();
        return 0;
    });
    ASSERT_TRUE(child.started());
    // Without this, a child that failed to get the lock would leave the parent waiting for a byte
    // instead of seeing end of file.
    locked.closeWrite();
    ASSERT_TRUE(locked.receive());
    engine::DataFolderLock mine;
    EXPECT_EQ(mine.acquire(dir, why), engine::DataFolderLock::Result::TakenByAnother);
    child.kill9();
    // Waiting first makes sure the process is gone, and its hold on the folder with it, before the
    // lock is tried again.
    EXPECT_EQ(child.wait(), -SIGKILL);
    EXPECT_EQ(mine.acquire(dir, why), engine::DataFolderLock::Result::Held) << why;
    EXPECT_EQ(mine.acquire(tmp.path() / "missing" / "x" / "\0", why), engine::DataFolderLock::Result::Held);
}

TEST(KeyValueStoreProcesses, EveryFlushedWriteSurvivesKill) {
    TempDir tmp;
    Pipe counts;
    Child child([&] {
        counts.closeRead();
        auto store = KeyValueStore::open(tmp.path());
        for (int i = 0;; ++i) {
            store->setInt(numbered("k", i), i * 3 + 1);
            // Flushes at 0, 7, 14 and so on, and only then sends the index. A number in the pipe
            // therefore promises that every key up to it is on disk.
            if (i % 7 == 0 && !store->flush()) return 2;  // writes are on disk once flushed
            if (i % 7 == 0 && write(counts.fds[1], &i, sizeof i) != sizeof i) return 1;
        }
    });
    ASSERT_TRUE(child.started());
    // Leaves the child with the only write end, so the reads below meet end of file once it has
    // been killed.
    counts.closeWrite();

    int last = -1;
    auto readCount = [&] { return read(counts.fds[0], &last, sizeof last) == sizeof last; };
    // Counts are multiples of 7, so this stops at 301, the first one not below 300. It also stops
    // if the child dies early, which the check below then reports.
    while (last < 300 && readCount()) {
    }
    ASSERT_GE(last, 300);
    child.kill9();
    EXPECT_EQ(child.wait(), -SIGKILL);
    // Runs to end of file, raising last to the highest index the child reported before it died.
    while (readCount()) {
    }  // acknowledged writes still in the pipe

    LogCapture log;
    auto store = KeyValueStore::open(tmp.path());
    EXPECT_FALSE(store->inMemory());
    // The values are never -1, so a lost key shows at once: "k2" must hold 7 and "k301" must hold
    // 904.
    for (int i = 0; i <= last; ++i) ASSERT_EQ(store->getInt(numbered("k", i), -1), i * 3 + 1) << i;
    EXPECT_TRUE(log.messages.empty());
}

TEST(KeyValueStoreProcesses, FailedWriteIsLoggedOnceAndReadsGoOn) {
    TempDir tmp;
    Child child([&] {
        LogCapture log;
        auto store = KeyValueStore::open(tmp.path());
        store->setInt("gold", 5);
        // Puts the 5 on disk before space runs out, so the parent can find it later. Each exit
        // code from 20 to 25 names the step that failed.
        if (!store->flush()) return 25;
        // Simulates a full disk: the log file may not grow past 64 KiB.
        signal(SIGXFSZ, SIG_IGN);
        // With the signal ignored, a write past the limit fails with an error; otherwise the
        // signal would end the process.
        rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 20;
        // One value alone is larger than the 64 KiB limit, so none of the five flushes can
        // succeed.
        const std::string big(100 * 1024, 'x');
        for (int i = 0; i < 5; ++i) {
            store->setString("blob" + std::to_string(i), big);
            if (store->flush()) return 23;
        }
        if (log.messages.size() != 1) return 21;
        if (store->saving()) return 24;  // the window shows its notice
        // The session goes on with what the game wrote.
        if (store->getInt("gold") != 5 || store->getString("blob4") != big) return 22;
        return 0;
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.wait(), 0);
    auto store = KeyValueStore::open(tmp.path());
    EXPECT_EQ(store->getInt("gold"), 5);
    // The blobs could be read in the child's session but never reached the file.
    EXPECT_FALSE(store->hasKey("blob0"));
}

// A write to a file another program holds is taken at once, retried off the caller's thread,
// and on disk once that program lets go.
TEST(KeyValueStoreProcesses, BusyFileIsRetriedNotDropped) {
    TempDir tmp;
    auto store = KeyValueStore::open(tmp.path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store->file().c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without writing anything, and keeps it until the COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("gold", 7);
    // Replaces a value that is still waiting to be written; the later one has to reach the file.
    store->setInt("gold", 8);
    store->setInt("stars", 3);
    EXPECT_EQ(store->getInt("gold"), 8);
    usleep(300 * 1000);  // several of the writer's tries
    EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store->flush());
    // A file that was busy for a while does not count as a failed save.
    EXPECT_TRUE(store->saving());
    store.reset();
    EXPECT_EQ(pragmaText(tmp.path() / "prefs.sqlite3", "SELECT value FROM prefs WHERE key = 'gold'"), "8");
    EXPECT_EQ(pragmaText(tmp.path() / "prefs.sqlite3", "SELECT value FROM prefs WHERE key = 'stars'"), "3");
}

TEST(KeyValueStoreRecovery, DamagedFileIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"garbage", [](const fs::path& p) { writeFile(p, std::string(3000, '\x5a') + "not a database"); }},
        {"short garbage", [](const fs::path& p) { writeFile(p, "xyz"); }},
        {"another program's tables", [](const fs::path& p) { writeForeignDatabase(p, "CREATE TABLE scores(a, b)"); }},
        {"prefs with other columns", [](const fs::path& p) { writeForeignDatabase(p, "CREATE TABLE prefs(name, data)"); }},
        {"damaged page", [](const fs::path& p) {
             {
                 // The inner scope closes the store, which makes SQLite move the rows from the WAL
                 // into the main file, the one damaged next.
                 auto store = KeyValueStore::open(p.parent_path());
                 for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), std::string(40, 'v'));
             }
             std::string bytes = readFile(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites the second and third 4096 bytes and keeps the first, so the file still
             // starts with a valid SQLite header and the damage lies further in.
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = '\xff';
             writeFile(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path file = tmp.path() / "prefs.sqlite3";
        c.make(file);
        // Taken before the store opens, since opening moves the file away.
        const std::string original = readFile(file);

        LogCapture log;
        auto store = KeyValueStore::open(tmp.path());
        EXPECT_FALSE(store->inMemory());
        EXPECT_EQ(store->getInt("gold", 4), 4);
        EXPECT_TRUE(store->entries().empty());
        store->setInt("gold", 9);
        EXPECT_EQ(store->getInt("gold"), 9);
        EXPECT_TRUE(readFile(tmp.path() / "prefs.sqlite3.corrupt-1") == original);  // no dump of binary bytes
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_NE(log.messages[0].find("prefs.sqlite3.corrupt-1"), std::string::npos) << log.messages[0];
    }
}

TEST(KeyValueStoreRecovery, FirstFreeNameIsUsedAndCompanionsMoveAlong) {
    TempDir tmp;
    const fs::path file = tmp.path() / "prefs.sqlite3";
    writeFile(tmp.path() / "prefs.sqlite3.corrupt-1", "older");
    // Number 1 is taken by a file and number 2 by a lone companion. Moving to 2 would put this
    // stray -shm beside the moved database as if it belonged to it, so 3 is the first free number.
    writeFile(tmp.path() / "prefs.sqlite3.corrupt-2-shm", "stray");
    writeFile(file, std::string(2000, '\x01'));
    // Has to move along with its database; left behind, it would lie beside the new file under the
    // name SQLite looks for.
    writeFile(tmp.path() / "prefs.sqlite3-wal", "wal bytes");

    LogCapture log;
    auto store = KeyValueStore::open(tmp.path());
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(readFile(tmp.path() / "prefs.sqlite3.corrupt-1"), "older");
    EXPECT_TRUE(readFile(tmp.path() / "prefs.sqlite3.corrupt-3") == std::string(2000, '\x01'));
    EXPECT_EQ(readFile(tmp.path() / "prefs.sqlite3.corrupt-3-wal"), "wal bytes");
    store->setInt("gold", 1);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(KeyValueStore::open(tmp.path())->getInt("gold"), 1);
}

TEST(KeyValueStoreRecovery, UnusablePlaceFallsBackWithoutCrashing) {
    TempDir tmp;
    // The folder has something in it, so a plain remove or an overwrite cannot clear it out of the
    // way.
    fs::create_directories(tmp.path() / "dirfile" / "prefs.sqlite3" / "inside");
    writeFile(tmp.path() / "plainfile", "x");
    struct Case {
        const char* name;
        fs::path dir;
        bool inMemory;
    } cases[] = {
        {"folder where the file should be", tmp.path() / "dirfile", true},
        {"file where the folder should be", tmp.path() / "plainfile", true},
        {"below a file", tmp.path() / "plainfile" / "sub", true},
        {"no folder", fs::path(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto store = KeyValueStore::open(c.dir);
        EXPECT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(store->inMemory(), c.inMemory);
        EXPECT_EQ(store->file().empty(), c.inMemory);
        store->setInt("gold", 3);
        EXPECT_EQ(store->getInt("gold"), 3);
    }
    // Whatever stood in the way is neither moved nor changed.
    EXPECT_TRUE(fs::is_directory(tmp.path() / "dirfile" / "prefs.sqlite3" / "inside"));
    EXPECT_FALSE(fs::exists(tmp.path() / "dirfile" / "prefs.sqlite3.corrupt-1"));
    EXPECT_EQ(readFile(tmp.path() / "plainfile"), "x");
}

// Failures that are not damage (no permission, no space): the file stays as it is, the session
// runs in memory, and that is said once. Root passes every permission check, so the child
// drops to an ordinary user first; a full disk is a file-size limit of 0.
TEST(KeyValueStoreRecovery, FailureThatIsNotDamageLeavesTheFileAlone) {
    struct Case {
        const char* name;
        bool existing;
        mode_t fileMode;
        mode_t folderMode;
        bool fullDisk;
    } cases[] = {
        {"file mode 000", true, 0, 0755, false},
        {"read-only folder", true, 0666, 0555, false},
        {"no space for a new store", false, 0, 0777, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const fs::path dir = tmp.path() / "data";
        const fs::path file = dir / "prefs.sqlite3";
        if (c.existing) {
            // Closed again at the end of the statement, so no connection is open when the modes
            // change and the process forks.
            KeyValueStore::open(dir)->setInt("gold", 5);
            ASSERT_EQ(chmod(file.c_str(), c.fileMode), 0);
        }
        // Makes the folder for the case with no store yet; in the other cases it is already there.
        fs::create_directories(dir);
        // mkdtemp makes a folder only its owner may enter, and the child, as another user, has to
        // pass through it.
        ASSERT_EQ(chmod(tmp.path().c_str(), 0755), 0);
        ASSERT_EQ(chmod(dir.c_str(), c.folderMode), 0);
        const std::string before = c.existing ? readFileAsRoot(file) : std::string();

        Child child([&] {
            // The group goes first: after giving up root by setuid the process could no longer
            // change it.
            if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 30;
            if (c.fullDisk) {
                signal(SIGXFSZ, SIG_IGN);
                rlimit none{0, 0};
                if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 31;
            }
            LogCapture log;
            auto store = KeyValueStore::open(dir);
            // The store must be in memory and also report that nothing is being saved.
            if (!store->inMemory() || store->saving()) return 32;
            if (log.messages.size() != 1 || log.messages[0].find("moved") != std::string::npos) return 33;
            store->setInt("gold", 9);
            return store->getInt("gold") == 9 ? 0 : 34;
        });
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.wait(), 0);
        // Gives the owner back the right to write here, needed to open the store again and to
        // clean up.
        chmod(dir.c_str(), 0755);
        EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3.corrupt-1"));
        if (c.existing) {
            EXPECT_TRUE(readFileAsRoot(file) == before);
            chmod(file.c_str(), 0644);
            // Still the 5 from before: the child's 9 lived only in its memory.
            EXPECT_EQ(KeyValueStore::open(dir)->getInt("gold"), 5);
        }
    }
}
