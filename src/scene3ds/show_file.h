#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// A show folder comes from anywhere, and any file it names may be something else in
// disguise: a named pipe nobody writes, a link to a device that never ends, a directory,
// a sparse file of gigabytes. So every show file is opened here: without blocking, only
// when it is a regular file (links followed), and read whole only up to a bound for its
// kind that lies far above any real file of that kind. The scene library is the lowest
// layer that reads files, so this lives beside it and serves the resources as well.

// The bounds, in one place. A larger file is refused like a damaged one, before
// anything is allocated for it.
inline constexpr std::uint64_t kMaxScriptBytes = 1ull << 20;
inline constexpr std::uint64_t kMaxSceneBytes = 256ull << 20;
inline constexpr std::uint64_t kMaxPcxBytes = 256ull << 20;
inline constexpr std::uint64_t kMaxMusicBytes = 256ull << 20;
// The archive is never read whole, only its directory and single entries, each entry
// within its own bound.
inline constexpr std::uint64_t kMaxArchiveBytes = 4ull << 30;
inline constexpr std::uint32_t kMaxArchiveEntrySize = 64u << 20;

enum class ShowFileStatus {
    Ok,
    CannotOpen,  // missing, not readable, or not a regular file
    TooLarge,    // above the bound for its kind
    NoMemory,    // no buffer of its size could be had
    ReadError,   // the file system failed part-way
};

// An open regular show file; the descriptor is closed with the object.
class ShowFile {
public:
    ShowFile() = default;
    ShowFile(const ShowFile&) = delete;
    ShowFile& operator=(const ShowFile&) = delete;
    ~ShowFile() { Close(); }

    // Opens `path` for reading when it is a regular file of at most `maxBytes`.
    // Never blocks, whatever is found there.
    ShowFileStatus Open(const std::string& path, std::uint64_t maxBytes);
    void Close();
    // Gives up ownership: the caller closes the returned descriptor.
    int Release();

    int Descriptor() const { return fd_; }
    // The size when it was opened.
    std::uint64_t Size() const { return size_; }

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// A whole show file in memory. The buffer is allocated without throwing, so a file
// too large for the memory at hand is a failure to report, not the end of the program.
struct ShowFileBytes {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;

    std::span<const std::uint8_t> Span() const { return {data.get(), size}; }
};

// Reads the regular file at `path` whole when it holds at most `maxBytes`. A file that
// shrinks meanwhile is taken as far as it went; one that grows, as far as it was.
ShowFileStatus ReadShowFile(const std::string& path, std::uint64_t maxBytes, ShowFileBytes& bytes);
