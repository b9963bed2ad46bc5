#pragma once
// Starting programs and documents, and the process's own command line.

#include <sys/types.h>

#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kiv::platform {

// Starts `argv[0]` (searched in PATH when it has no slash) with the argument vector, in
// `directory` when not empty, without waiting for it; the child is reaped in the background.
// Never goes through a shell. `environment` ("NAME=value") adds to or replaces variables of
// the process's environment for the child only. False when the program could not be started.
KIV_API bool startProcess(const std::vector<std::string>& argv, const std::string& directory,
                          const std::vector<std::string>& environment = {});

// The same start without the reaping: the child's pid is handed out and the caller waits for
// it (waitpid). False when the program could not be started.
KIV_API bool spawnProcess(const std::vector<std::string>& argv, const std::string& directory,
                          const std::vector<std::string>& environment, pid_t& pid);

// Opens a file: an executable file runs as a program, anything else goes to the desktop's
// document opener ("xdg-open"). Relative names are taken from `directory` when given.
bool openFile(const std::string& file, const std::string& directory);

// The process's command-line arguments (element 0 is the program), read once.
KIV_API const std::vector<std::string>& commandLine();

}  // namespace kiv::platform
