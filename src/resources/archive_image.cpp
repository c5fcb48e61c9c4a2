#include "resources/archive_image.h"

#include <vector>

#include "resources/archive_index.h"
#include "resources/jpeg_decoder.h"

bool LoadImageFromArchive(const std::string& archiveName, const std::string& fileName,
                          DecodedImage& image) {
    // The archive is opened and indexed afresh for every image; nothing is cached.
    ArchiveIndex index;
    if (!index.Open(archiveName)) return false;
    std::vector<uint8_t> data;
    if (index.Read(fileName, data) == 0) return false;
    // The extension runs from the first dot: "haar1.2.jpg" is refused.
    const size_t dot = fileName.find('.');
    if (dot == std::string::npos || fileName.compare(dot, std::string::npos, ".jpg") != 0) {
        return false;
    }
    return DecodeJpegFromMemory(data.data(), data.size(), image) == 0;
}
