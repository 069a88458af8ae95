#pragma once

// Runs a program of this build as the player would: its exit status, and what it wrote to the standard
// error stream (and, run from a command line, to the standard output stream).

#include "support/TestSupport.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test_support {

struct ProgramRun {
    // -1 when the program could not be started or did not exit by itself.
    int status = -1;
    // Collected only by the command-line form.
    std::string output;
    std::string errors;
};

// The arguments start with the program's path; `environment` adds NAME=value entries to (or, for a
// name already set, in place of) the test's own environment.
inline ProgramRun runProgram(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment = {}) {
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const std::string& added : environment) {
            replaced = replaced || added.substr(0, added.find('=')) == name;
        }
        if (!replaced) {
            variables.push_back(variable);
        }
    }
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& argument : args) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    const ScratchDirectory scratch("program-run");
    const std::filesystem::path errorsFile = scratch.create() / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProgramRun run;
    pid_t pid = 0;
    const int started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.errors = readFile(errorsFile);
    return run;
}

// Runs a command line of the test's own making (fixed paths and options, no outside input) and collects
// its standard output and standard error streams apart.
inline ProgramRun runProgram(const std::string& commandLine) {
    static int serial = 0;
    const std::filesystem::path errors =
        std::filesystem::temp_directory_path() /
        ("snoutwick-run-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".err");
    ProgramRun run;
    FILE* pipe = ::popen((commandLine + " 2>'" + errors.string() + "'").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.output.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    std::error_code ignored;
    std::filesystem::remove(errors, ignored);
    return run;
}

} // namespace test_support
