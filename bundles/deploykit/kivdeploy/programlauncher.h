#pragma once
// Starting companion programs (the screen runner, the deployment tool, the programs the
// solution manager starts): a program of the program folder only, started with an argument
// vector, never through a shell and without waiting. Tests put a recording launcher in place.

#include <functional>
#include <string>
#include <vector>

namespace kiv::deploy::platform {

// Starts argv[0] with the arguments; true when it started.
using StartProgram = std::function<bool(const std::vector<std::string>& argv)>;

// The full path of the named program in the program folder, or empty when it is not there (or
// not executable).
std::string programPath(const std::string& name);
// Starts the program through the launcher in place.
bool startProgram(const std::vector<std::string>& argv);
// The same with variables ("NAME=value") for the child's environment only (a test's launcher
// receives the argument vector alone).
bool startProgram(const std::vector<std::string>& argv,
                  const std::vector<std::string>& environment);

// For tests: the program folder and launcher to use instead of the process's own; an empty
// folder or launcher puts the process's own back.
void replaceLauncher(const std::string& programFolder, StartProgram start);

}  // namespace kiv::deploy::platform
