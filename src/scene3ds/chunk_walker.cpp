#include "scene3ds/chunk_walker.h"

#include <algorithm>

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::uint32_t kOldestVersion = 2;

const nChunkRow* FindRow(std::span<const nChunkRow> table, std::uint16_t id) {
    for (const nChunkRow& row : table) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

// The version chunks sit in the main chunk (file version) and in the editor
// chunk (mesh version); exporters write either, both or neither, and not at a
// fixed offset. A damaged header ends the search: the walk reports it.
nErrorCode CheckVersions(nChunkFile file, std::size_t end, int depth) {
    while (end - file.pos >= kHeaderSize) {
        const std::size_t start = file.pos;
        file.limit = end;
        std::uint16_t id;
        std::uint32_t length;
        if (!file.ReadU16(id) || !file.ReadU32(length) || length < kHeaderSize) return kErrNone;
        // A cut file still shows its version: the chunks that hold it come first.
        const std::size_t chunkEnd = start + std::min<std::size_t>(length, end - start);
        file.limit = chunkEnd;
        if (id == kChunkFileVersion || id == kChunkMeshVersion) {
            std::uint32_t version;
            if (!file.ReadU32(version)) return kErrCorruptedFile;
            if (version < kOldestVersion) return kErrUnsupportedVersion;
        } else if ((id == kChunkMain || id == kChunkEditor) && depth < 2) {
            if (const nErrorCode r = CheckVersions(file, chunkEnd, depth + 1)) return r;
        }
        file.pos = chunkEnd;
    }
    return kErrNone;
}

}  // namespace

nErrorCode BeginLoad(nChunkFile& file) {
    // A file without a single chunk header is no scene file.
    if (file.bytes.size() < kHeaderSize) return kErrCorruptedFile;
    file.pos = 0;
    file.limit = file.bytes.size();
    return CheckVersions(file, file.bytes.size(), 0);
}

nErrorCode WalkChunks(nChunkFile& file, nLoadContext& load, std::size_t end, std::uint16_t parentId,
                      std::span<const nChunkRow> table, int depth) {
    load.parentChunkId = parentId;
    while (file.pos < end) {
        const std::size_t start = file.pos;
        file.limit = end;
        std::uint16_t id;
        std::uint32_t length;
        if (!file.ReadU16(id) || !file.ReadU32(length)) return kErrCorruptedFile;
        load.chunkId = id;
        if (length < kHeaderSize || length > end - start) return kErrCorruptedFile;
        const std::size_t chunkEnd = start + length;
        if (const nChunkRow* row = FindRow(table, id)) {
            file.limit = chunkEnd;
            if (row->read) {
                if (const nErrorCode r = row->read(file, load)) return r;
            }
            if (row->hasSubChunks) {
                if (depth + 1 >= kMaxChunkDepth) return kErrCorruptedFile;
                if (const nErrorCode r = WalkChunks(file, load, chunkEnd, id, table, depth + 1)) {
                    return r;
                }
            }
            load.lastChunkId = id;
        }
        file.pos = chunkEnd;
    }
    return kErrNone;
}

nErrorCode ReadName(nChunkFile& file, nLoadContext& load) {
    std::size_t length = 0;
    for (;;) {
        std::uint8_t c;
        if (!file.ReadU8(c)) return kErrCorruptedFile;
        if (c == 0) break;
        if (length + 1 < sizeof load.name) load.name[length++] = static_cast<char>(c);
    }
    load.name[length] = '\0';
    return kErrNone;
}
