#pragma once
// The project list the project manager dialog shows: one child per project folder under the
// project root, named by the folder's absolute path.

#include <string>

#include "kiv/data/record.h"

namespace kiv::pxl {

constexpr const char* kProjectFileName = "project.pxlprj";

// Empties `solution`, then adds a child for every folder of `root` (in the order the file system
// gives them) whose "project.pxlprj" reads as a record file, with "name", "path", "width",
// "height", "resolution" ("<width>*<height>") and "description".
void scanProjects(const std::wstring& root, data::Record& solution);

}  // namespace kiv::pxl
