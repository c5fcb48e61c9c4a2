#include "scene3ds/chunk_walker.h"

#include "scene3ds/library.h"

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kVersionOffset = 28;

const nChunkRow* FindRow(std::span<const nChunkRow> table, std::uint16_t id) {
    for (const nChunkRow& row : table) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

}  // namespace

nLoaderState& Loader() {
    static nLoaderState state;
    return state;
}

int BeginLoad(nChunkFile& file, int idCounter) {
    nLoaderState& loader = Loader();
    loader.idCounter = idCounter;
    // A record left by an earlier load may belong to a freed scene.
    loader.current = std::monostate{};
    loader.parentChunkId = loader.chunkId = loader.lastChunkId = 0;
    if (GetCurrentScene(loader.scene) != kErrNone || !loader.scene) return kErrSceneNotLoaded;
    if (file.bytes.size() <= kVersionOffset) return kErrCorruptedFile;
    if (file.bytes[kVersionOffset] < 2) return kErrUnsupportedVersion;
    file.pos = 0;
    file.limit = file.bytes.size();
    return kErrNone;
}

int WalkChunks(nChunkFile& file, std::size_t end, std::uint16_t parentId,
               std::span<const nChunkRow> table, int depth) {
    nLoaderState& loader = Loader();
    loader.parentChunkId = parentId;
    while (file.pos < end) {
        const std::size_t start = file.pos;
        file.limit = end;
        std::uint16_t id;
        std::uint32_t length;
        if (!file.ReadU16(id) || !file.ReadU32(length)) return kErrCorruptedFile;
        loader.chunkId = id;
        if (length < kHeaderSize || length > end - start) return kErrCorruptedFile;
        const std::size_t chunkEnd = start + length;
        if (const nChunkRow* row = FindRow(table, id)) {
            file.limit = chunkEnd;
            if (row->read) {
                if (const int r = row->read(file)) return r;
            }
            if (row->hasSubChunks) {
                if (depth + 1 >= kMaxChunkDepth) return kErrCorruptedFile;
                if (const int r = WalkChunks(file, chunkEnd, id, table, depth + 1)) return r;
            }
            loader.lastChunkId = id;
        }
        file.pos = chunkEnd;
    }
    return kErrNone;
}

int ReadName(nChunkFile& file) {
    char* name = Loader().name;
    std::size_t length = 0;
    for (;;) {
        std::uint8_t c;
        if (!file.ReadU8(c)) return kErrCorruptedFile;
        if (c == 0) break;
        if (length + 1 < sizeof Loader().name) name[length++] = static_cast<char>(c);
    }
    name[length] = '\0';
    return kErrNone;
}

std::string DuplicateName() { return Loader().name; }
