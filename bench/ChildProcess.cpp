/*
 * Runs a program with pipes on its standard streams and gathers its output, exit state and peak
 * memory. The constructor starts it, Turn may then exchange any number of rounds with it, and
 * Finish ends the exchange and reaps it. A pid_ of 0 means that no child is left to talk to or
 * wait for, after a failed start as after Finish.
 */
#include "ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>

extern char** environ;

std::int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

Child::Child(const std::vector<std::string>& argv, const Environment& environment) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        // Splits at the first equals sign, so A=b=c gives A the value b=c; an entry without one is
        // dropped.
        if (equals != std::string::npos)
            variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : environment)
        variables[name] = value;
    std::vector<std::string> texts;
    for (const auto& [name, value] : variables)
        texts.push_back(name + "=" + value);
    std::vector<char*> envp;
    // Takes pointers only now that texts has its final size: growing it could move the strings.
    for (std::string& text : texts)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = argv;
    std::vector<char*> args;
    for (std::string& argument : arguments)
        args.push_back(argument.data());
    args.push_back(nullptr);

    int in[2], out[2];
    if (pipe(in) != 0)
        return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    // Runs after the dup2 actions. A child that kept in[1] would hold its own input open and never
    // see it end.
    for (const int fd : {in[0], in[1], out[0], out[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    run_.spawnedAt = MonotonicNanoseconds();
    const int spawned = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // While this process held the write end too, reading the output would never come to an end.
    close(out[1]);
    if (spawned != 0) {
        pid_ = 0;
        close(in[1]);
        close(out[0]);
        return;
    }
    in_ = in[1];
    out_ = out[0];
}

Child::~Child() {
    if (pid_ > 0)
        Finish();
}

bool Child::Turn() {
    if (pid_ <= 0)
        return false;
    // A child that has ended no longer reads: its end of the pipe is closed.
    signal(SIGPIPE, SIG_IGN);
    if (write(in_, "go\n", 3) != 3)
        return false;
    char buffer[4096];
    for (;;) {
        // A line may arrive in parts: after "ab\ndo", "ab" goes to the output and "do" waits for
        // "ne\n". What follows "done" stays in pending_ for the next Turn or Finish.
        for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
            const std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            if (line == "done")
                return true;
            run_.output += line + "\n";
        }
        const ssize_t got = read(out_, buffer, sizeof buffer);
        // The child is not reaped here; pid_ stays set, so Finish still has to do it.
        if (got <= 0)
            return false;
        pending_.append(buffer, std::size_t(got));
    }
}

ChildRun Child::Finish() {
    if (pid_ <= 0)
        return run_;
    // Comes before the reading, since a child still waiting for a line would otherwise keep both
    // sides waiting.
    close(in_);
    char buffer[4096];
    // Drains the pipe before the wait: a child blocked on a full pipe could not exit.
    for (ssize_t got; (got = read(out_, buffer, sizeof buffer)) > 0;)
        pending_.append(buffer, std::size_t(got));
    close(out_);
    run_.output += pending_;
    pending_.clear();
    int status = 0;
    rusage usage{};
    if (wait4(pid_, &status, 0, &usage) == pid_) {
        run_.endedAt = MonotonicNanoseconds();
        run_.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run_.peakResidentBytes = std::size_t(usage.ru_maxrss) * 1024; // given in kB
    }
    // Keeps the destructor or a second Finish from closing the descriptors and waiting again.
    pid_ = 0;
    return run_;
}

ChildRun RunChild(const std::vector<std::string>& argv, const Environment& environment) {
    Child child(argv, environment);
    return child.Finish();
}

std::vector<std::pair<std::string, double>> ParseFigures(const std::string& output) {
    std::vector<std::pair<std::string, double>> figures;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        double value = 0;
        // Lines that do not fit are skipped: "peak 5 MB" gives peak and 5, but "peak memory 5"
        // gives nothing.
        if (fields >> name >> value)
            figures.emplace_back(name, value);
    }
    return figures;
}

std::string OwnPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}
