// Zip archives and JPEG images over arbitrary bytes. Input starting with "PK" is
// written out as an archive whose every entry is read and decoded as a JPEG; anything
// else is decoded as a JPEG directly.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "resources/archive_index.h"
#include "resources/jpeg_decoder.h"

namespace {

void DecodeChecked(const uint8_t* data, size_t size) {
    DecodedImage image;
    if (DecodeJpegFromMemory(data, size, image) == 0 &&
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || data[0] != 'P' || data[1] != 'K') {
        DecodeChecked(data, size);
        return 0;
    }
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("vexo-fuzz-archive-" + std::to_string(getpid()) + ".zip"))
                                        .string();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ArchiveIndex index;
    if (index.OpenPath(path)) {
        const std::vector<ArchiveEntry> entries = index.Entries();
        for (const ArchiveEntry& entry : entries) {
            std::vector<uint8_t> bytes;
            const uint32_t read = index.Read(entry.name, bytes);
            if (read != bytes.size()) __builtin_trap();
            if (read > 0) DecodeChecked(bytes.data(), bytes.size());
        }
    }
    index.Close();
    std::filesystem::remove(path);
    return 0;
}
