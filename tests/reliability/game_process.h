#pragma once
// Runs the coralwick binary (CORALWICK_BINARY) as a player or a CI job would: its own environment,
// standard input from a text, standard output and error kept in files of a scratch folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../console/temp_folder.h"
#include "tests/support/child_timeout.h"

struct GameRun {
    int status = -1;        // exit status, or -1 when a signal ended the process
    int signal = 0;         // the signal that ended it, if one did
    std::string out, err;   // standard output and standard error
};

inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameProcess {
public:
    // Starts `command` (the program first; CORALWICK_BINARY unless a tool such as valgrind leads) with
    // the variables `environment` ("NAME=value") added to this process's own. With `holdInput` the
    // standard input is a pipe that holds `input` and stays open (a player who types nothing more)
    // until closeInput or the end; else it is a file that ends after `input`.
    GameProcess(const TempFolder& folder, std::vector<std::string> command,
                const std::vector<std::string>& environment, const std::string& input = {},
                bool holdInput = false)
        : out_(folder.path() / "stdout.txt"), err_(folder.path() / "stderr.txt") {
        const std::filesystem::path in = folder.path() / "stdin.txt";
        std::ofstream(in) << input;
        int pipeFds[2] = {-1, -1};
        if (holdInput && ::pipe(pipeFds) != 0) return;
        pid_ = fork();
        if (pid_ != 0) {
            if (holdInput) {
                ::close(pipeFds[0]);
                inputPipe_ = pipeFds[1];
                if (::write(inputPipe_, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
                    closeInput();
            }
            return;
        }
        const auto redirect = [](const std::filesystem::path& path, int flags, int fd) {
            const int file = ::open(path.c_str(), flags, 0600);
            if (file < 0 || dup2(file, fd) < 0) _exit(127);
            ::close(file);
        };
        if (holdInput) {
            if (dup2(pipeFds[0], 0) < 0) _exit(127);
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
        } else {
            redirect(in, O_RDONLY, 0);
        }
        redirect(out_, O_WRONLY | O_CREAT | O_TRUNC, 1);
        redirect(err_, O_WRONLY | O_CREAT | O_TRUNC, 2);
        for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
        std::vector<char*> argv;
        for (std::string& word : command) argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() {
        closeInput();
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Waits until standard error (or output) holds `text` or the process ended; a guard against a
    // hang, not a measure of speed.
    bool waitForError(const std::string& text) { return waitFor(err_, text); }
    bool waitForOutput(const std::string& text) { return waitFor(out_, text); }

    void sendSignal(int signal) { ::kill(pid_, signal); }
    // More of what the player types, on a held input.
    bool send(const std::string& text) {
        return inputPipe_ >= 0 && ::write(inputPipe_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    pid_t pid() const { return pid_; }
    void closeInput() {
        if (inputPipe_ >= 0) ::close(inputPipe_);
        inputPipe_ = -1;
    }
    std::string outputSoFar() const { return readWholeFile(out_); }

    // Waits for the end; a process still running after the guard (cw::test::childTimeout) is killed
    // (signal SIGKILL) and named so on its standard error.
    GameRun finish() {
        closeInput();
        const bool hung = !cw::test::waitUntil([this] { return ended(); });
        if (hung) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &rawStatus_, 0);
            finished_ = true;
        }
        GameRun run;
        run.status = WIFEXITED(rawStatus_) ? WEXITSTATUS(rawStatus_) : -1;
        run.signal = WIFSIGNALED(rawStatus_) ? WTERMSIG(rawStatus_) : 0;
        run.out = readWholeFile(out_);
        run.err = readWholeFile(err_);
        if (hung) run.err += "\n(test: killed after " + cw::test::childTimeoutSeconds() + " s, taken for hung)\n";
        return run;
    }

    // Whether the process has ended (without waiting for it).
    bool ended() {
        if (!finished_ && waitpid(pid_, &rawStatus_, WNOHANG) == pid_) finished_ = true;
        return finished_;
    }

private:
    bool waitFor(const std::filesystem::path& file, const std::string& text) {
        const auto found = [&] { return readWholeFile(file).find(text) != std::string::npos; };
        return cw::test::waitUntil([&] { return found() || ended(); }) && found();
    }

    std::filesystem::path out_, err_;
    int inputPipe_ = -1;
    pid_t pid_ = -1;
    int rawStatus_ = 0;
    bool finished_ = false;
};

// The whole run of the game binary with `arguments`.
inline GameRun runGame(const TempFolder& folder, std::vector<std::string> arguments,
                       const std::string& input = {},
                       const std::vector<std::string>& environment = {"SDL_VIDEODRIVER=offscreen",
                                                                      "SDL_AUDIODRIVER=dummy"}) {
    arguments.insert(arguments.begin(), CORALWICK_BINARY);
    return GameProcess(folder, std::move(arguments), environment, input).finish();
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
