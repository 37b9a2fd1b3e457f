#pragma once

// Runs one of the build's programs as a user would, in a process of its own,
// and waits for it, for the tests that send it signals or pull its window
// away. Waits are bounded, so a program that hangs fails its test rather
// than the whole run; how long anything took is never asserted.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace program_run
{
    // Long enough for a sanitizer build under load, short of hanging CI.
    constexpr std::chrono::seconds PATIENCE { 60 };

    // Polls `ready` every few milliseconds, for at most PATIENCE.
    inline bool waitFor(const std::function<bool()>& ready)
    {
        const auto give_up = std::chrono::steady_clock::now() + PATIENCE;
        while (!ready())
        {
            if (std::chrono::steady_clock::now() > give_up)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    inline std::string readFile(const std::string& path)
    {
        std::ifstream in(path);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    class Program
    {
    public:
        // `argv[0]` is the program, looked for on the PATH unless it is a path;
        // `environment` entries ("NAME=value") come before this process's own,
        // and so win over them. Standard output and standard error go to the
        // files `out` and `err`. Ctrl+C and SIGTERM start at their
        // defaults whatever this process was given, as from a terminal.
        Program(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                const std::string& out, const std::string& err)
        {
            std::vector<std::string> env_text(environment);
            for (char** e = environ; *e; ++e)
                env_text.emplace_back(*e);
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            std::vector<char*> env;
            for (const std::string& e : env_text)
                env.push_back(const_cast<char*>(e.c_str()));
            env.push_back(nullptr);

            posix_spawn_file_actions_t files;
            posix_spawn_file_actions_init(&files);
            posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawnattr_t attributes;
            posix_spawnattr_init(&attributes);
            sigset_t defaults;
            sigemptyset(&defaults);
            sigaddset(&defaults, SIGINT);
            sigaddset(&defaults, SIGTERM);
            sigset_t none;
            sigemptyset(&none);
            posix_spawnattr_setsigdefault(&attributes, &defaults);
            posix_spawnattr_setsigmask(&attributes, &none);
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
            if (posix_spawnp(&pid_, args[0], &files, &attributes, args.data(), env.data()) != 0)
                pid_ = -1;
            posix_spawnattr_destroy(&attributes);
            posix_spawn_file_actions_destroy(&files);
        }
        // One still running is asked to stop, as Xvfb must be to tidy up its
        // socket, then killed.
        ~Program()
        {
            if (!running())
                return;
            kill(pid_, SIGTERM);
            for (int i = 0; i < 200 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        Program(const Program&) = delete;
        Program& operator=(const Program&) = delete;

        bool started() const { return pid_ > 0; }
        void signal(int number) const { kill(pid_, number); }

        // Its wait status once it has ended, or none if it runs on past PATIENCE.
        std::optional<int> end()
        {
            if (status_)
                return status_;
            waitFor([this] {
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_)
                    status_ = status;
                return status_.has_value();
            });
            return status_;
        }

    private:
        pid_t pid_ = -1;
        std::optional<int> status_;

        bool running() const { return pid_ > 0 && !status_; }
    };
}
