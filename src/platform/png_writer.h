#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

// Writes an 8-bit RGB picture, rows top first, 3 bytes per pixel without padding.
// False when the size does not match the pixels or the file cannot be written.
bool WritePngRgb(const std::filesystem::path& path, int width, int height,
                 std::span<const uint8_t> rgb);
