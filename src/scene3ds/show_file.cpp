#include "scene3ds/show_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace {

bool IsRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

}  // namespace

ShowFileStatus ShowFile::Open(const std::string& path, std::uint64_t maxBytes) {
    Close();
    // Anything but a regular file is refused before it is opened: opening some devices
    // already does something.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || !IsRegular(status)) {
        return ShowFileStatus::CannotOpen;
    }
    // Without O_NONBLOCK a named pipe put there since the check would hold the open
    // until someone writes to it; the kind is checked again on what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return ShowFileStatus::CannotOpen;
    if (::fstat(fd, &status) != 0 || !IsRegular(status)) {
        ::close(fd);
        return ShowFileStatus::CannotOpen;
    }
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        ::close(fd);
        return ShowFileStatus::TooLarge;
    }
    // Regular files read the same either way; readers further on expect blocking reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return ShowFileStatus::CannotOpen;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(status.st_size);
    return ShowFileStatus::Ok;
}

void ShowFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

int ShowFile::Release() {
    const int fd = fd_;
    fd_ = -1;
    size_ = 0;
    return fd;
}

ShowFileStatus ReadShowFile(const std::string& path, std::uint64_t maxBytes, ShowFileBytes& bytes) {
    bytes = {};
    ShowFile file;
    if (const ShowFileStatus opened = file.Open(path, maxBytes); opened != ShowFileStatus::Ok) {
        return opened;
    }
    const std::size_t size = static_cast<std::size_t>(file.Size());
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[size]);
    if (!data) return ShowFileStatus::NoMemory;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.Descriptor(), data.get() + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return ShowFileStatus::ReadError;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.data = std::move(data);
    bytes.size = done;
    return ShowFileStatus::Ok;
}
