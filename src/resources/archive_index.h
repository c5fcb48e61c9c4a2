#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scene3ds/show_file.h"

struct ArchiveEntry {
    std::string name;  // full stored name, directory part included
    uint32_t uncompressedSize = 0;
    // Position of the entry in the central directory, so it can be opened directly.
    unsigned long ordinal = 0;
    unsigned long directoryOffset = 0;
};

// The entries of one zip archive, looked up by name without regard to letter case.
class ArchiveIndex {
public:
    ArchiveIndex() = default;
    ArchiveIndex(const ArchiveIndex&) = delete;
    ArchiveIndex& operator=(const ArchiveIndex&) = delete;
    ~ArchiveIndex() { Close(); }

    // Opens "DATA\" + archiveName.
    bool Open(const std::string& archiveName);
    // Opens the archive at `path` (resolved like every file name).
    bool OpenPath(const std::string& path);
    // Reads the first entry named `entryName` (ignoring case) whole into `data`. Returns
    // its size; 0 with `data` empty when it is missing, too large or not fully read. The
    // size comes from the archive and is not trusted to allocate more than
    // kMaxArchiveEntrySize.
    uint32_t Read(const std::string& entryName, std::vector<uint8_t>& data);
    void Close();

    const std::vector<ArchiveEntry>& Entries() const { return entries_; }

private:
    void* archive_ = nullptr;  // minizip unzFile
    std::vector<ArchiveEntry> entries_;
};
