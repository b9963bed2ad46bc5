#pragma once
// The scan of the designer's template folder: one "folder" or "template" child per sub-folder,
// recursively. A folder holding the file <its name>.jm is a template and is not entered. It only
// reads the file system and the resource aliases, so it runs on any thread.

#include <filesystem>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

// Fills `out` with the tree below `folder` (nothing when it is no folder). Every folder is
// entered once, and a linked folder leading outside `folder` is not entered.
void scanTemplateFolder(const std::filesystem::path& folder, data::Record& out);

}  // namespace kiv::designer
