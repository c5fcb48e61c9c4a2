#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Little-endian reads over a file's bytes in memory. Every read stops at the
// limit (the end of the chunk being read) and fails there, so a count or a
// name can never carry a read past its chunk.
struct nChunkFile {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
    std::size_t limit = 0;

    explicit nChunkFile(std::span<const std::uint8_t> data) : bytes(data), limit(data.size()) {}

    std::size_t Remaining() const { return pos < limit ? limit - pos : 0; }
    bool Skip(std::size_t n);
    bool ReadU8(std::uint8_t& v);
    bool ReadU16(std::uint16_t& v);
    bool ReadI16(std::int16_t& v);
    bool ReadU32(std::uint32_t& v);
    bool ReadFloat(float& v);
};
