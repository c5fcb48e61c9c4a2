#include "app/ffmpeg_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace {

// A bigger pipe lets a small frame go over in one write while the encoder works.
constexpr int kPipeBytes = 1 << 20;

}  // namespace

FfmpegProcess::~FfmpegProcess() { Kill(); }

bool FfmpegProcess::Start(const std::filesystem::path& program,
                          const std::vector<std::string>& args) {
    int ends[2];
    // Close-on-exec: the child must not keep the writing end, or it never sees the end.
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    fcntl(ends[1], F_SETPIPE_SZ, kPipeBytes);  // a smaller pipe only costs speed

    std::vector<std::string> argvText;
    argvText.push_back(program.string());
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& text : argvText) argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    // The export ignores SIGPIPE for itself; the encoder gets the usual behaviour back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int error =
        posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    if (error != 0) {
        pid_ = -1;
        close(ends[1]);
        return false;
    }
    input_ = ends[1];
    return true;
}

bool FfmpegProcess::Write(std::span<const uint8_t> bytes) {
    if (input_ < 0) return false;
    while (!bytes.empty()) {
        const ssize_t written = write(input_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;  // EPIPE: the program has gone
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

void FfmpegProcess::CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
}

bool FfmpegProcess::Wait() {
    if (pid_ < 0) return false;
    int status = 0;
    pid_t done;
    do {
        done = waitpid(pid_, &status, 0);
    } while (done < 0 && errno == EINTR);
    pid_ = -1;
    if (done < 0) {
        outcome_ = "lost";
        return false;
    }
    if (WIFEXITED(status)) {
        outcome_ = "exit status " + std::to_string(WEXITSTATUS(status));
        return WEXITSTATUS(status) == 0;
    }
    outcome_ = "killed by signal " + std::to_string(WTERMSIG(status));
    return false;
}

bool FfmpegProcess::Finish() {
    CloseInput();
    return Wait();
}

void FfmpegProcess::Kill() {
    CloseInput();
    if (pid_ < 0) return;
    kill(pid_, SIGKILL);
    Wait();
}
