// datagen OUTDIR: writes the default show into OUTDIR/DATA (script, textures, scenes,
// soundtrack). Exits non-zero when anything cannot be made.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "show_data.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dataDir = std::filesystem::path(argv[1]) / "DATA";
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        std::fprintf(stderr, "datagen: cannot create %s: %s\n", dataDir.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    if (!WriteTextures(dataDir)) return 1;
    // The script goes last: its presence marks a complete show for the build.
    if (!WriteDemoScript(dataDir)) return 1;
    return 0;
}
