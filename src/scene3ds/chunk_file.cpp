/*
 * Bounds-checked little-endian reads over a byte span. Each read first asks Remaining(), which
 * measures against limit rather than the span's end, and advances pos only when the whole value
 * fits. A failed read therefore leaves pos where it was and never crosses the current chunk.
 */
#include "scene3ds/chunk_file.h"

#include <cstring>

bool nChunkFile::Skip(std::size_t n) {
    if (Remaining() < n) return false;
    pos += n;
    return true;
}

bool nChunkFile::ReadU8(std::uint8_t& v) {
    if (Remaining() < 1) return false;
    v = bytes[pos++];
    return true;
}

bool nChunkFile::ReadU16(std::uint16_t& v) {
    if (Remaining() < 2) return false;
    // Low byte first: the bytes 0x34, 0x12 give 0x1234.
    v = static_cast<std::uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
    pos += 2;
    return true;
}

bool nChunkFile::ReadI16(std::int16_t& v) {
    std::uint16_t u;
    if (!ReadU16(u)) return false;
    v = static_cast<std::int16_t>(u);
    return true;
}

bool nChunkFile::ReadU32(std::uint32_t& v) {
    if (Remaining() < 4) return false;
    v = static_cast<std::uint32_t>(bytes[pos]) | static_cast<std::uint32_t>(bytes[pos + 1]) << 8 |
        static_cast<std::uint32_t>(bytes[pos + 2]) << 16 |
        static_cast<std::uint32_t>(bytes[pos + 3]) << 24;
    pos += 4;
    return true;
}

bool nChunkFile::ReadFloat(float& v) {
    std::uint32_t u;
    if (!ReadU32(u)) return false;
    std::memcpy(&v, &u, sizeof v);
    return true;
}
