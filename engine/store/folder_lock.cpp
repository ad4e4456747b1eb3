/*
 * Holds an exclusive flock through an open descriptor in fd_ (-1 when there is none), so closing
 * it releases the lock and a move hands it over by leaving -1 behind.
 */
#include "engine/store/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::Result DataFolderLock::acquire(const std::filesystem::path& dir, std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        why = "cannot create " + dir.string() + ": " + ec.message();
        return Result::Unavailable;
    }
    const std::filesystem::path file = dir / "lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close() may overwrite errno.
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) return Result::TakenByAnother;
        why = "cannot lock " + file.string() + ": " + std::strerror(error);
        return Result::Unavailable;
    }
    // The old lock is dropped only once the new one is taken, so a failed call keeps it. Acquiring
    // the same folder again while holding it gives TakenByAnother, since flock treats each open
    // separately.
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
    return Result::Held;
}

}  // namespace engine
