// build/3dsinfo as a user runs it: its first two lines and its exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/test_paths.h"

namespace {

// Captured result of one tool run. exitCode stays -1 when the pipe cannot be opened or when the
// tool does not exit normally.
struct ToolRun {
    std::string out;
    int exitCode = -1;
};

ToolRun Info(const std::string& args) {
    ToolRun run;
    // Appending 2>&1 sends the tool's error stream into the same pipe, so error messages become
    // part of out alongside normal output.
    const std::string command = (BinaryDir() / "3dsinfo").string() + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code. WEXITSTATUS extracts the code only after a
    // normal exit; a run ended by a signal reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string FirstLines(const std::string& s, int n) {
    std::size_t end = 0;
    // Each pass after the first searches one past the previous newline. For "a\nb\nc" with n = 2,
    // end becomes 1 and then 3, giving "a\nb". If there are fewer than n newlines, end becomes
    // npos and substr returns the whole string.
    for (int i = 0; i < n && end != std::string::npos; ++i) end = s.find('\n', end + (i ? 1 : 0));
    return s.substr(0, end);
}

TEST(InfoTool, ReportsARealAnimatedFile) {
    const ToolRun run = Info("/usr/share/assimp/models/3DS/TargetCameraAnim.3ds --frame 150");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(FirstLines(run.out, 2),
              "result 0 internal error\n"
              "objects 1 vertices 26 faces 12 materials 0 cameras 1 lights 0 nodes 3 frames 0 300");
    EXPECT_NE(run.out.find("node camera-target id 2 parent -1 tracks position:3"),
              std::string::npos);
    EXPECT_NE(run.out.find("frame 150 set 0 update 0"), std::string::npos);
}

TEST(InfoTool, FailedLoadExitsWithOne) {
    const ToolRun missing = Info("/nonexistent/scene.3ds");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(FirstLines(missing.out, 2),
              "result 2 file not found\n"
              "objects 0 vertices 0 faces 0 materials 0 cameras 0 lights 0 nodes 0 frames 0 0");
    EXPECT_EQ(Info("/usr/share/assimp/models/invalid/empty.3ds").exitCode, 1);
}

}  // namespace
