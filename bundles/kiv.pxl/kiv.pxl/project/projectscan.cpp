#include "kiv.pxl/project/projectscan.h"

#include <filesystem>
#include <system_error>

#include "kiv.pxl/projectpaths.h"

namespace kiv::pxl {

void scanProjects(const std::wstring& root, data::Record& solution) {
    solution.clear();
    if (root.empty()) return;
    std::error_code error;
    std::filesystem::directory_iterator entries(nativePath(root), error);
    if (error) return;
    for (const std::filesystem::directory_entry& entry : entries) {
        if (!entry.is_directory(error)) continue;
        const std::filesystem::path folder = std::filesystem::absolute(entry.path(), error);
        if (error) continue;
        data::Record project("project");
        if (!project.loadFromRecordFile(widePath(folder / kProjectFileName))) continue;
        const int width = project.getValueByName("width").toInt32();
        const int height = project.getValueByName("height").toInt32();
        const std::wstring path = widePath(folder);
        data::Record& child = solution.push(folder.string());
        std::wstring name = widePath(folder.filename());
        // The complete base name: the folder's name without its last suffix.
        if (const std::size_t dot = name.rfind(L'.'); dot != std::wstring::npos) {
            name.erase(dot);
        }
        child.setValueByName("name", name);
        child.setValueByName("path", path);
        child.setValueByName("width", width);
        child.setValueByName("height", height);
        child.setValueByName("resolution", std::to_wstring(width) + L"*" + std::to_wstring(height));
        child.setValueByName("description", project.getValueByName("description").toWString());
    }
}

}  // namespace kiv::pxl
