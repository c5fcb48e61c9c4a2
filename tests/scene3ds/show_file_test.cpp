/*
 * Checks the bounded show-file reader against whatever can stand at a path: regular files, links,
 * pipes, devices, directories and files above the size limit. ReadShowFile either fills a
 * ShowFileBytes with the whole file or returns a failure status with the buffer left empty.
 * ShowFile keeps the open descriptor so that Release can hand it on. The last test sends the same
 * kinds of path through the scene loader, which turns a refused open into kErrFileNotFound and an
 * over-limit file into kErrCorruptedFile.
 */
#include "scene3ds/show_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "scene3ds/library.h"
#include "scene3ds/scene.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// A small limit keeps the over-limit files cheap to make.
constexpr std::uint64_t kBound = 4096;

// resize_file sets the length without writing data, so even the 6 GiB case is quick to create.
void MakeSparseFile(const fs::path& path, std::uint64_t size) {
    WriteFileBytes(path, "");
    fs::resize_file(path, size);
}

// One kind of path: make builds it at the given path, and expected is the status ReadShowFile must
// return for it.
struct HostileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    ShowFileStatus expected;
};

// What may stand where a show file is expected. None of them may block or be read
// beyond the bound, and only regular files within it are read.
const HostileCase kCases[] = {
    {"regular", [](const fs::path& p) { WriteFileBytes(p, "3DS data"); }, ShowFileStatus::Ok},
    {"empty", [](const fs::path& p) { WriteFileBytes(p, ""); }, ShowFileStatus::Ok},
    {"at_bound", [](const fs::path& p) { MakeSparseFile(p, kBound); }, ShowFileStatus::Ok},
    {"missing", [](const fs::path&) {}, ShowFileStatus::CannotOpen},
    {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     ShowFileStatus::CannotOpen},
    {"dev_zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     ShowFileStatus::CannotOpen},
    {"directory", [](const fs::path& p) { fs::create_directory(p); }, ShowFileStatus::CannotOpen},
    {"dangling_link", [](const fs::path& p) { fs::create_symlink("nowhere", p); },
     ShowFileStatus::CannotOpen},
    {"link_to_regular",
     [](const fs::path& p) {
         // The target sits beside the link, and the link names it by file name only, so it
         // resolves within the same directory.
         WriteFileBytes(p.string() + ".target", "linked");
         fs::create_symlink(p.filename().string() + ".target", p);
     },
     ShowFileStatus::Ok},
    {"sparse_over_bound", [](const fs::path& p) { MakeSparseFile(p, kBound + 1); },
     ShowFileStatus::TooLarge},
    {"sparse_6_gib", [](const fs::path& p) { MakeSparseFile(p, 6ull << 30); },
     ShowFileStatus::TooLarge},
};

// The bound is inclusive: exactly kBound bytes is read, while kBound + 1 is TooLarge. A success
// must copy the file's whole content, and a failure must leave data null and size 0. Counting
// descriptors around the loop shows that no case leaves one open.
TEST(ShowFile, OnlyRegularFilesWithinTheBoundAreRead) {
    const fs::path dir = FreshTempDir();
    const int descriptorsBefore = OpenDescriptorCount();
    for (const HostileCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        c.make(path);
        ShowFileBytes bytes;
        EXPECT_EQ(ReadShowFile(path, kBound, bytes), c.expected);
        if (c.expected == ShowFileStatus::Ok) {
            std::error_code error;
            // file_size follows the link, so the linked case is compared with its target's length.
            EXPECT_EQ(bytes.size, fs::file_size(path, error));
            EXPECT_EQ(std::string(bytes.Span().begin(), bytes.Span().end()), ReadFileBytes(path));
        } else {
            EXPECT_EQ(bytes.size, 0u);
            EXPECT_EQ(bytes.data, nullptr);
        }
    }
    EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
}

// The archive and the MP3 reader take the open descriptor; it reads like the file.
TEST(ShowFile, OpenHandsOverADescriptorOfTheFile) {
    const fs::path path = FreshTempDir() / "tex.zip";
    WriteFileBytes(path, "PK zip");
    ShowFile file;
    ASSERT_EQ(file.Open(path, kBound), ShowFileStatus::Ok);
    EXPECT_EQ(file.Size(), 6u);
    // Release gives the descriptor to the caller, who must close it; the ShowFile then holds -1.
    const int fd = file.Release();
    EXPECT_EQ(file.Descriptor(), -1);
    char text[7] = {};
    // Reading from the released descriptor starts at the file's first byte.
    EXPECT_EQ(::read(fd, text, 6), 6);
    EXPECT_STREQ(text, "PK zip");
    ::close(fd);
}

// A scene that is not a file does not open; one above the bound is damaged; either
// leaves the scene empty.
TEST(ShowFile, SceneLoadsReportHostileFiles) {
    const fs::path dir = FreshTempDir();
    // The pipe, the directory and the device are refused at open, and huge.3ds is one byte over
    // kMaxSceneBytes.
    ASSERT_EQ(::mkfifo((dir / "pipe.3ds").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.3ds");
    fs::create_symlink("/dev/zero", dir / "zero.3ds");
    MakeSparseFile(dir / "huge.3ds", kMaxSceneBytes + 1);
    const struct {
        const char* name;
        int code;
    } cases[] = {{"pipe.3ds", kErrFileNotFound},
                 {"folder.3ds", kErrFileNotFound},
                 {"zero.3ds", kErrFileNotFound},
                 {"huge.3ds", kErrCorruptedFile}};
    // The resolver captures dir by reference, so it is cleared below before dir goes out of scope.
    SetScenePathResolver([&dir](const std::string& name) { return (dir / name).string(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nScene scene;
        EXPECT_EQ(LoadWorldAndMotion(c.name, &scene), c.code);
        EXPECT_TRUE(scene.IsEmpty());
    }
    SetScenePathResolver(nullptr);
}

}  // namespace
