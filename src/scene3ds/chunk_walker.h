#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "scene3ds/chunk_file.h"
#include "scene3ds/scene.h"

// Shared state of the world and keyframer readers (one load at a time).
using nCurrentRecord = std::variant<std::monostate, nObject*, nCamera*, nLight*, nMaterial*>;

struct nLoaderState {
    nScene* scene = nullptr;
    std::uint16_t parentChunkId = 0;
    std::uint16_t chunkId = 0;
    std::uint16_t lastChunkId = 0;  // last known chunk completely processed
    int idCounter = 0;
    nCurrentRecord current;  // the record later chunks fill
    char name[64] = {};      // last name read, truncated to 63 characters

    template <typename T>
    T* CurrentAs() const {
        T* const* r = std::get_if<T*>(&current);
        return r ? *r : nullptr;
    }
};

nLoaderState& Loader();

using nChunkReadFn = int (*)(nChunkFile& file);

struct nChunkRow {
    std::uint16_t id;
    bool hasSubChunks;
    nChunkReadFn read;  // nullptr: the chunk has no data of its own
};

// Chunks nest at most this deep; deeper files are corrupted (the walk recurses).
inline constexpr int kMaxChunkDepth = 32;

// Starts a load: binds the current scene, clears the record being filled.
int BeginLoad(nChunkFile& file, int idCounter);
int WalkChunks(nChunkFile& file, std::size_t end, std::uint16_t parentId,
               std::span<const nChunkRow> table, int depth = 0);
int ReadName(nChunkFile& file);
std::string DuplicateName();

int ReadWorld(nChunkFile& file);
int ReadMotion(nChunkFile& file);
