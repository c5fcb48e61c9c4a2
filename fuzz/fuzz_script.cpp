// The demo script parser over arbitrary text, with a target that accepts everything
// except textures whose file name starts with "fail".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "resources/demo_script.h"

namespace {

// Traps on any texture unit outside 0 to 3, so the fuzzer reports scripts that get such a unit
// through; LoadTexture returns false only for names prefixed "fail", exercising the parser's
// failure path.
struct AcceptingTarget : ScriptTarget {
    void Step() override {}
    bool LoadTexture(const std::string& fileName, const std::string&, int unit, int, int,
                     int) override {
        if (unit < 0 || unit > 3) __builtin_trap();
        return fileName.rfind("fail", 0) != 0;
    }
    void CreateEmptyTexture(const std::string&, int, int, int unit, int, int, int) override {
        if (unit < 0 || unit > 3) __builtin_trap();
    }
    void LoadAlphaMap(const std::string&, const std::string&) override {}
    void AddScene(const std::string&, float, float, float) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One file per process, named by pid and built once, so parallel fuzzing processes never share
    // it.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("vexo-fuzz-script-" + std::to_string(getpid())))
            .string();
    {
        // The inner scope closes the stream, flushing the bytes before ParseScript reads the file.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    AcceptingTarget target;
    std::string music;
    ParseScript(target, music, path);
    // Removed after each input; the next one truncates and rewrites the file.
    std::filesystem::remove(path);
    return 0;
}
