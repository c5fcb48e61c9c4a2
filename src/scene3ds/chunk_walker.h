#pragma once
// Internal to the scene library: the table-driven chunk walker shared by the
// world and keyframer readers.

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

#include "scene3ds/chunk_file.h"
#include "scene3ds/chunk_ids.h"
#include "scene3ds/error_codes.h"
#include "scene3ds/scene.h"

using nCurrentRecord = std::variant<std::monostate, nObject*, nCamera*, nLight*, nMaterial*>;

// One load in progress: the scene it fills and what the walker and the chunk
// readers pass on to the chunks that follow. Each load has its own, so loads
// of different scenes do not meet.
struct nLoadContext {
    explicit nLoadContext(nScene& target, int firstId) : scene(target), idCounter(firstId) {}

    nScene& scene;
    std::uint16_t parentChunkId = 0;
    std::uint16_t chunkId = 0;
    std::uint16_t lastChunkId = 0;  // last known chunk completely processed
    int idCounter;
    nCurrentRecord current;  // the record later chunks fill
    char name[64] = {};      // last name read, truncated to 63 characters

    template <typename T>
    T* CurrentAs() const {
        T* const* r = std::get_if<T*>(&current);
        return r ? *r : nullptr;
    }
};

// Reads a chunk's own data; the file stands right after the chunk header.
using nChunkReadFn = nErrorCode (*)(nChunkFile& file, nLoadContext& load);

struct nChunkRow {
    nChunkId id;
    bool hasSubChunks;
    nChunkReadFn read;  // nullptr: the chunk has no data of its own
};

// Chunks nest at most this deep; deeper files are corrupted (the walk recurses).
inline constexpr int kMaxChunkDepth = 32;

// Checks the file's version chunks and leaves the file at its start.
nErrorCode BeginLoad(nChunkFile& file);
nErrorCode WalkChunks(nChunkFile& file, nLoadContext& load, std::size_t end, std::uint16_t parentId,
                      std::span<const nChunkRow> table, int depth = 0);
nErrorCode ReadName(nChunkFile& file, nLoadContext& load);

// The 3DS format's two readers: the world records into an emptied scene, then
// the keyframer data into the scene that holds them.
nErrorCode ReadWorld(nChunkFile& file, nScene& scene);
nErrorCode ReadMotion(nChunkFile& file, nScene& scene);
