/*
 * Helpers shared by the resource tests. They provide a guard that switches the process working
 * directory and puts it back, and a minizip writer that can store entries with a forged
 * uncompressed size. They also provide a shell runner that returns a command's output only when it
 * succeeds, and a reader for binary PPM and PGM bytes.
 */
#include "resource_test_support.h"

#include <minizip/zip.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

// previous_ is taken in the initializer, before current_path changes, so the destructor can return
// to it.
ScopedWorkingDirectory::ScopedWorkingDirectory(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() { std::filesystem::current_path(previous_); }

namespace {

bool WriteZipEntry(zipFile zip, const ZipEntrySpec& entry) {
    zip_fileinfo info{};
    // A non-zero declaredSize selects raw mode. Method 0 and level 0 store the bytes as given, and
    // zipCloseFileInZipRaw then records declaredSize as the uncompressed size together with a CRC
    // of the real data. The recorded size and the data can therefore disagree.
    const bool raw = entry.declaredSize != 0;
    const auto size = static_cast<unsigned>(entry.data.size());
    if (zipOpenNewFileInZip2(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                             raw ? 0 : Z_DEFLATED, raw ? 0 : Z_DEFAULT_COMPRESSION,
                             raw) != ZIP_OK ||
        zipWriteInFileInZip(zip, entry.data.data(), size) != ZIP_OK) {
        return false;
    }
    if (!raw) return zipCloseFileInZip(zip) == ZIP_OK;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), size);
    return zipCloseFileInZipRaw(zip, entry.declaredSize, crc) == ZIP_OK;
}

}  // namespace

bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntrySpec>& entries) {
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    // ok comes last, so every entry is still written after an earlier one failed; zipClose runs in
    // all cases.
    for (const ZipEntrySpec& entry : entries) ok = WriteZipEntry(zip, entry) && ok;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

std::string RunCommand(const std::string& command) {
    struct PipeCloser {
        void operator()(FILE* pipe) const { pclose(pipe); }
    };
    // The deleter closes the pipe if anything throws while reading. On the normal path, release()
    // hands the pipe to the explicit pclose, whose exit status decides the result.
    std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe) return {};
    std::string output;
    std::array<char, 65536> buffer;
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        output.append(buffer.data(), got);
    }
    // A non-zero exit discards whatever was read. A command that succeeds but prints nothing also
    // gives an empty string.
    return pclose(pipe.release()) == 0 ? output : std::string();
}

bool ParseNetpbm(const std::string& bytes, DecodedImage& image) {
    std::istringstream in(bytes);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();  // the single whitespace byte before the samples
    // Only P6 and P5 with a maxValue of 255 are accepted, so each sample is exactly one byte.
    const int channels = magic == "P6" ? 3 : magic == "P5" ? 1 : 0;
    if (!in || channels == 0 || maxValue != 255 || width <= 0 || height <= 0) return false;
    const size_t count = static_cast<size_t>(width) * height;
    std::string samples(count * channels, '\0');
    if (!in.read(samples.data(), static_cast<std::streamsize>(samples.size()))) return false;
    // image is written only after all samples were read, so a false return leaves it untouched.
    image.width = width;
    image.height = height;
    image.pixels.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c) {
            // c % channels picks the single grey sample for all three channels of a P5 (grey 80
            // becomes 80, 80, 80) and picks channel c of a P6.
            image.pixels[3 * i + c] = static_cast<uint8_t>(samples[i * channels + c % channels]);
        }
    }
    return true;
}
