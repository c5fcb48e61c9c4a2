#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ZipEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Writes a zip archive with the entries in the given order, deflated, every entry
// stamped with the same fixed date so that equal input gives equal archive bytes.
bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);
