/*
 * Gives tests the source and build tree paths fixed at compile time, a scratch folder per test,
 * whole-file read and write helpers, and a count of open descriptors taken from /proc/self/fd.
 */
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

std::filesystem::path SourceDir() { return VEXO_SOURCE_DIR; }

std::filesystem::path BinaryDir() { return VEXO_BINARY_DIR; }

// The folder is named suite.test, with any '/' from parameterised names turned into '_' so it
// stays one directory level. A leftover folder from an earlier run is removed first, and outside a
// running test the name is test.
std::filesystem::path FreshTempDir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    auto dir = BinaryDir() / "test-tmp" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lists /proc/self/fd, so it works only where that Linux directory exists.
int OpenDescriptorCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}
