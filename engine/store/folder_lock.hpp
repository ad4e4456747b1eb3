#pragma once
// An advisory lock on a data folder, so that one running game owns its saved progress: a
// second copy on the same folder is told so instead of fighting over the store. The lock is
// the kernel's (flock on a file in the folder), so it goes with the process, even a killed one.

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Result { Held, TakenByAnother, Unavailable };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates dir if needed and takes its lock. Unavailable (the folder cannot be made or locked,
    // `why` says why) leaves the caller to go on without it: the store then says its own piece.
    Result acquire(const std::filesystem::path& dir, std::string& why);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace engine
