#pragma once

// Runs a program of this build as the player would: its exit status and what it wrote to the standard
// output and error streams.

#include "support/TestSupport.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace test_support {

struct ProgramRun {
    // -1 when the program could not be started or did not exit by itself.
    int status = -1;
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
    const std::filesystem::path outputFile = scratch.path() / "stdout";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
    run.output = readFile(outputFile);
    run.errors = readFile(errorsFile);
    return run;
}

} // namespace test_support
