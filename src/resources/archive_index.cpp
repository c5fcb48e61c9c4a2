/*
 * Indexes a zip archive's entries through minizip and reads single entries whole by
 * case-insensitive name. OpenPath replaces minizip's file open with one that goes through ShowFile
 * under the kMaxArchiveBytes cap. It then walks the central directory once, recording each entry's
 * name, uncompressed size and directory position. Read finds the first matching entry, jumps
 * straight to its recorded position and inflates it into the caller's buffer. Every failure during
 * opening calls Close, so a failed open leaves the list empty.
 */
#include "resources/archive_index.h"

#include <minizip/unzip.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "resources/path_resolver.h"

namespace {

// The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The current entry's name (up to 255 characters) and sizes; false when the directory
// record cannot be read.
bool ReadCurrentEntry(unzFile archive, ArchiveEntry& entry) {
    // The buffer is zero-filled and offered one byte short, so the name stays terminated even when
    // the stored name is 256 characters or longer.
    char name[256] = {};
    unz_file_info info;
    if (unzGetCurrentFileInfo(archive, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
        return false;
    }
    unz_file_pos position;
    if (unzGetFilePos(archive, &position) != UNZ_OK) return false;
    entry.name = name;
    entry.uncompressedSize = static_cast<uint32_t>(info.uncompressed_size);
    entry.ordinal = position.num_of_file;
    entry.directoryOffset = position.pos_in_zip_directory;
    return true;
}

// minizip opens the archive itself; its open goes through the show-file rules so that
// a pipe or a device in the archive's place never blocks or streams without end.
voidpf OpenArchiveFile(voidpf, const void* path, int) {
    ShowFile file;
    if (file.Open(static_cast<const char*>(path), kMaxArchiveBytes) != ShowFileStatus::Ok) {
        return nullptr;
    }
    // The descriptor taken from file is closed here when fdopen fails; otherwise it belongs to the
    // returned stream.
    const int fd = file.Release();
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) ::close(fd);
    return stream;
}

}  // namespace

bool ArchiveIndex::Open(const std::string& archiveName) { return OpenPath("DATA\\" + archiveName); }

bool ArchiveIndex::OpenPath(const std::string& path) {
    // Closing first keeps a reopen from mixing entries of two archives.
    Close();
    zlib_filefunc64_def io;
    // Starts from the stdio functions and swaps only the open, so reads, seeks and close work on
    // the FILE stream OpenArchiveFile returns.
    fill_fopen64_filefunc(&io);
    io.zopen64_file = OpenArchiveFile;
    archive_ = unzOpen2_64(ResolvePath(path).c_str(), &io);
    if (!archive_) return false;
    unz_global_info global;
    if (unzGetGlobalInfo(archive_, &global) != UNZ_OK) {
        Close();
        return false;
    }
    // The count comes from the file: entries are added as they are read rather than
    // reserved up front.
    for (uLong i = 0; i < global.number_entry; ++i) {
        ArchiveEntry entry;
        // A step that fails before number_entry entries have been read fails the whole open.
        const bool stepped =
            i == 0 ? unzGoToFirstFile(archive_) == UNZ_OK : unzGoToNextFile(archive_) == UNZ_OK;
        if (!stepped || !ReadCurrentEntry(archive_, entry)) {
            Close();
            return false;
        }
        entries_.push_back(std::move(entry));
    }
    return true;
}

uint32_t ArchiveIndex::Read(const std::string& entryName, std::vector<uint8_t>& data) {
    data.clear();
    const ArchiveEntry* found = nullptr;
    for (const ArchiveEntry& entry : entries_) {
        if (SameIgnoringCase(entry.name, entryName)) {
            found = &entry;
            break;
        }
    }
    // A zero-size entry is reported as missing, since 0 is also the failure return.
    if (!found || found->uncompressedSize == 0 || found->uncompressedSize > kMaxArchiveEntrySize) {
        return 0;
    }
    // The brace order matches unz_file_pos: directory offset first, then ordinal, restoring the
    // pair ReadCurrentEntry stored.
    unz_file_pos position{found->directoryOffset, found->ordinal};
    if (unzGoToFilePos(archive_, &position) != UNZ_OK || unzOpenCurrentFile(archive_) != UNZ_OK) {
        return 0;
    }
    data.resize(found->uncompressedSize);
    const int read = unzReadCurrentFile(archive_, data.data(), found->uncompressedSize);
    // The entry is closed before the size check, leaving the archive ready for the next Read on
    // either outcome.
    unzCloseCurrentFile(archive_);
    // A short read, such as 900 of 1000 bytes from a truncated entry, empties data and returns 0
    // as a missing entry would.
    if (read < 0 || static_cast<uint32_t>(read) != found->uncompressedSize) {
        data.clear();
        return 0;
    }
    return found->uncompressedSize;
}

void ArchiveIndex::Close() {
    entries_.clear();
    if (archive_) unzClose(archive_);
    archive_ = nullptr;
}
