#pragma once
#include <filesystem>

// Writes the nine scene files of the default show, dataDir/scene0.3ds to
// dataDir/scene8.3ds, in the order the parts index them. True on success.
bool WriteScenes(const std::filesystem::path& dataDir);
