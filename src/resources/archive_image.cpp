#include "resources/archive_image.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "resources/archive_index.h"
#include "resources/jpeg_decoder.h"
#include "resources/path_resolver.h"

namespace {

// What identifies one state of an archive file: where it is and which bytes it holds.
struct ArchiveStamp {
    std::string path;  // absolute
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const ArchiveStamp& other) const {
        return path == other.path && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

bool StampOf(const std::string& archiveName, ArchiveStamp& stamp) {
    const std::string resolved = ResolvePath("DATA\\" + archiveName);
    struct stat status;
    if (::stat(resolved.c_str(), &status) != 0) return false;
    std::error_code error;
    stamp.path = std::filesystem::absolute(resolved, error).string();
    if (error) return false;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = status.st_mtim;
    return true;
}

// Start-up reads about a hundred pictures from one archive, and opening it and walking
// its central directory costs more than inflating and decoding a small picture. So the
// archive opened last stays open with its index and serves the next call as long as
// the file is the same one, unchanged; every call still gets exactly what a fresh
// open and index would give.
struct OpenArchive {
    ArchiveStamp stamp;
    ArchiveIndex index;
    bool open = false;
};

ArchiveIndex* IndexOf(const std::string& archiveName) {
    static OpenArchive cached;
    ArchiveStamp stamp;
    if (!StampOf(archiveName, stamp)) {
        cached.index.Close();
        cached.open = false;
        return nullptr;
    }
    if (cached.open && cached.stamp == stamp) return &cached.index;
    cached.open = cached.index.Open(archiveName);
    cached.stamp = stamp;
    return cached.open ? &cached.index : nullptr;
}

}  // namespace

bool LoadImageFromArchive(const std::string& archiveName, const std::string& fileName,
                          DecodedImage& image, JpegOutput output) {
    ArchiveIndex* index = IndexOf(archiveName);
    if (!index) return false;
    std::vector<uint8_t> data;
    if (index->Read(fileName, data) == 0) return false;
    // The extension runs from the first dot: "haar1.2.jpg" is refused.
    const size_t dot = fileName.find('.');
    if (dot == std::string::npos || fileName.compare(dot, std::string::npos, ".jpg") != 0) {
        return false;
    }
    return DecodeJpegFromMemory(data.data(), data.size(), image, output) == 0;
}
