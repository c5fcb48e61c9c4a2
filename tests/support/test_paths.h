#pragma once
#include <filesystem>
#include <string>

// Where tests find the source tree, the build tree, and a fresh scratch folder.
std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();
// A new empty folder under the build tree, named after the running test.
std::filesystem::path FreshTempDir();
// Whole file contents, or an empty string when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
// Open file descriptors of this process, to show that nothing was left open.
int OpenDescriptorCount();
