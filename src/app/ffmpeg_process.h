#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// One run of an encoder program fed through its standard input. The program's own
// messages go to our standard error.
class FfmpegProcess {
public:
    FfmpegProcess() = default;
    FfmpegProcess(const FfmpegProcess&) = delete;
    FfmpegProcess& operator=(const FfmpegProcess&) = delete;
    // A program still running is ended and waited for.
    ~FfmpegProcess();

    // Starts `program` with `args` (without the program name). False when it cannot run.
    bool Start(const std::filesystem::path& program, const std::vector<std::string>& args);
    // Writes every byte; false once the program no longer reads (it has exited).
    bool Write(std::span<const uint8_t> bytes);
    // Closes its input and waits for it; true when it exited with status 0.
    bool Finish();
    // Ends the program without letting it finish its output, and waits for it.
    void Kill();
    // What Finish saw: "exit status N" or "killed by signal N".
    const std::string& Outcome() const { return outcome_; }

private:
    void CloseInput();
    bool Wait();

    pid_t pid_ = -1;
    int input_ = -1;
    std::string outcome_;
};
