#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/decoded_image.h"

// Runs a test with the working directory in a fresh folder (the show reads everything
// relative to it) and restores the previous one afterwards.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& directory);
    ~ScopedWorkingDirectory();

private:
    std::filesystem::path previous_;
};

struct ZipEntrySpec {
    std::string name;
    std::string data;
    // 0: the entry is deflated and records its real size. Otherwise it is stored as is
    // and records this as its uncompressed size (a damaged or hostile archive).
    uint32_t declaredSize = 0;
};

// Writes a zip archive with minizip's writer.
bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntrySpec>& entries);

// Runs a shell command; its standard output, or empty when it failed.
std::string RunCommand(const std::string& command);

// A binary PPM (P6) or PGM (P5, expanded to RGB) as a decoded image; false when the
// bytes are not one.
bool ParseNetpbm(const std::string& bytes, DecodedImage& image);

// Real test data shipped by Debian packages.
inline const std::filesystem::path kAssimpModels = "/usr/share/assimp/models";
inline const std::filesystem::path kOpenInvaders = "/usr/share/open-invaders";
inline const std::filesystem::path kPingusMusic = "/usr/share/games/pingus/data/music";
inline const std::filesystem::path kGl117Music = "/usr/share/games/gl-117/music";
