#pragma once
#include <filesystem>

// Composes the default show's soundtrack and writes it as dataDir/vexo.xm.
// True on success.
bool WriteSoundtrack(const std::filesystem::path& dataDir);
