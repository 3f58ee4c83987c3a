#pragma once
// Runs a program as a child process the way a shell would, from the program's own folder (or the
// given start folder): each
// argument as given, standard output and standard error into one file, and environment entries on top
// of this process's own. Reports the
// exit code (-1 when a signal ended the child), what it printed and its peak resident memory.
// With a `killWhenPrinted` text, the child is killed with SIGKILL as soon as its output holds that
// text, as a crash or a power loss would end it.
//
// The kernel counts in a child's peak the pages it shared with this process when it was forked, so the
// peak says something about the program only where it exceeds this process's own peak, which is
// reported beside it.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ProgramRun {
    int exitCode = -1;
    std::string output;
    long peakKilobytes = 0;
    long parentPeakKilobytes = 0;
};

// environment: "NAME=value" entries that replace or add to the inherited ones; of two entries with
// one name the first counts.
inline ProgramRun RunProgram(const std::string& program, std::vector<std::string> arguments,
    const std::filesystem::path& outputFile, const std::vector<std::string>& environment = {},
    const std::string& killWhenPrinted = "", const std::filesystem::path& startFolder = {})
{
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> entries;
    auto add = [&entries](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        for (const std::string& present : entries) {
            if (present.rfind(name, 0) == 0)
                return;
        }
        entries.push_back(entry);
    };
    for (const std::string& entry : environment)
        add(entry);
    // The address-space limit below would otherwise count the 64 MB that the C library reserves for
    // each drawing thread's own heap, not what the program allocates.
    add("MALLOC_ARENA_MAX=2");
    for (char** entry = environ; *entry != nullptr; ++entry)
        add(*entry);
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const std::string outputPath = outputFile.string();
    const std::string folder
        = startFolder.empty() ? std::filesystem::path(program).parent_path().string() : startFolder.string();
    ProgramRun result;
    rusage own{};
    getrusage(RUSAGE_SELF, &own);
    result.parentPeakKilobytes = own.ru_maxrss;
    const pid_t child = fork();
    if (child < 0)
        return result;
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(output, STDERR_FILENO) < 0
            || chdir(folder.c_str()) != 0)
            _exit(127);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // A runaway allocation fails at once instead of taking the machine's memory (the sanitizers
        // reserve address space of their own, so they run without this limit).
        const rlimit addressSpace{rlim_t{1} << 30, rlim_t{1} << 30};
        setrlimit(RLIMIT_AS, &addressSpace);
#endif
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    bool ended = false;
    while (!killWhenPrinted.empty() && !ended) {
        ended = wait4(child, &status, WNOHANG, &usage) == child;
        if (!ended) {
            std::ifstream file(outputFile);
            const std::string printed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (printed.find(killWhenPrinted) != std::string::npos) {
                kill(child, SIGKILL);
                break;
            }
            usleep(10000);
        }
    }
    if (!ended && wait4(child, &status, 0, &usage) != child)
        return result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peakKilobytes = usage.ru_maxrss;
    std::ifstream file(outputFile);
    std::stringstream text;
    text << file.rdbuf();
    result.output = text.str();
    return result;
}
