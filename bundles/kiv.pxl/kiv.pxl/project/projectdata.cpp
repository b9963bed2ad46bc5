/*
 * Carries project records over into the data files kept beside them. A change to the data list
 * loads the whole file, alters one of its lists and saves it back, so the other list survives; a
 * file that exists but can't be read stops the change before it is overwritten. Dictionaries and
 * themes go one way, from record to data tree to disk. The listings walk a folder and enter a node
 * for each matching file in a record.
 */
#include "kiv.pxl/project/projectdata.h"

#include <filesystem>
#include <system_error>

#include "kiv.pxl/projectpaths.h"
#include "kiv/base/textutils.h"
#include "kx/data/data.h"

namespace kiv::pxl {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFilesList = "files";
constexpr const char* kModelsList = "dict";

// A missing key and an empty text both come out as an empty string, so callers can write the field
// in either case.
std::string textOf(const data::Record& record, const char* key) {
    std::wstring text;
    if (!record.getValueByName(key, text)) return std::string();
    return toString(text);
}

std::string lowerCopy(std::string text) {
    return toLower(text);
}

}  // namespace

std::wstring projectDataPath(const std::wstring& projectFolder) {
    return projectFolder + L"/project.data";
}

bool loadProjectData(const std::wstring& projectFolder, kx::Data& data) {
    data.clear();
    const std::wstring path = projectDataPath(projectFolder);
    std::error_code error;
    // exists gives false for a missing file and also for a failed query; only the error code tells
    // them apart. A query that failed must not pass for an empty list, or the next save would
    // replace a file that is there.
    if (!fs::exists(nativePath(path), error)) return !error;
    if (data.load(path)) return true;
    // Callers get an empty tree, not whatever a failed load left in it.
    data.clear();
    return false;
}

void collectScreenFiles(const data::Record& node, kx::Data& files) {
    for (unsigned int i = 0; i < node.count(); ++i) {
        const data::Record& child = node.const_at(i);
        int type = -1;
        // A node that is not a screen is searched but not listed, while a listed screen's own
        // children are not searched. Folder A (101) holding screen B (102) gives the one entry B.
        if (!child.getValueByName("nodetype", type) || type != 102) {
            collectScreenFiles(child, files);
            continue;
        }
        std::wstring url;
        child.getValueByName("resourceurl", url);
        if (url.empty()) continue;
        files.push(child.keyword()).setValue("file", toString(url));
    }
}

bool writeScreenList(const std::wstring& projectFolder, data::Record& tree) {
    kx::Data data;
    if (!loadProjectData(projectFolder, data)) return false;
    kx::Data& files = data.get(kFilesList);
    // Collecting only appends, so without this step each save would repeat the whole list.
    files.clearChildren();
    // Projects laid out with "画面" at the top have no "文件" node: their screens are the tree's.
    const data::Record& screens = tree.const_at("文件").const_at("画面");
    // const_at gives an invalid record for a missing name and adds nothing, which makes the test
    // possible without changing the tree.
    collectScreenFiles(screens.isValid() ? screens : tree, files);
    return data.save(projectDataPath(projectFolder));
}

bool addDataModel(const std::wstring& projectFolder, const std::wstring& name,
                  const std::wstring& extension, const std::wstring& path) {
    kx::Data model;
    model.setValue("name", toString(name));
    const bool written = model.save(path);
    kx::Data data;
    if (!loadProjectData(projectFolder, data)) return false;
    data.get(kModelsList)
        .push(toString(name))
        .setValue("file", toString(L"数据模型/" + name + L"." + extension));
    // The save stands first in the condition, so the list is written even when the model file was
    // not; true needs both.
    return data.save(projectDataPath(projectFolder)) && written;
}

bool removeDataModel(const std::wstring& projectFolder, const std::wstring& name) {
    kx::Data data;
    if (!loadProjectData(projectFolder, data)) return false;
    kx::Data& models = data.get(kModelsList);
    const int at = models.indexOf(toString(name));
    // A name that is not listed is no failure: the list is saved as it was.
    if (at >= 0) models.remove(at);
    return data.save(projectDataPath(projectFolder));
}

bool createTheme(const std::wstring& name, const std::wstring& defaultTheme,
                 const std::wstring& path) {
    if (name.empty()) return false;
    kx::Data defaults;
    // The default theme is loaded before anything is written, so a failure here leaves no new file
    // behind.
    if (defaultTheme.empty() || !defaults.load(defaultTheme)) return false;
    kx::Data theme;
    theme.setValue("name", toString(name));
    kx::Data& system = theme.push("system");
    system.copyFrom(defaults, false);
    // Called for its effect: get adds the empty "user" list.
    theme.get("user");
    return theme.save(path);
}

void dictionaryToData(const std::string& extension, const data::Record& dictionary, kx::Data& out) {
    if (!dictionary.isValid()) return;
    out.setValue("name", textOf(dictionary, "name"));
    for (unsigned int i = 0; i < dictionary.count(); ++i) {
        const data::Record& variable = dictionary.const_at(i);
        kx::Data& entry = out.push(std::string());
        entry.setValue("name", textOf(variable, "name"));
        entry.setValue("label", textOf(variable, "label"));
        entry.setValue("desc", textOf(variable, "desc"));
        long long type = 0;
        variable.getValueByName("type", type);
        entry.setValue("type", type);
        entry.setValue("format", textOf(variable, "format"));
        // Only types 1 and 2 carry the four range values; one missing from the record is written
        // as 0.
        if (type == 1 || type == 2) {
            for (const char* key : {"minValue", "maxValue", "minScale", "maxScale"}) {
                double value = 0.0;
                variable.getValueByName(key, value);
                entry.setValue(key, value);
            }
        }
        if (extension == "dic") {
            long long array = 0;
            variable.getValueByName("array", array);
            entry.setValue("array", array != 0);
        }
    }
}

void themeToData(const data::Record& theme, kx::Data& out) {
    if (!theme.isValid()) return;
    out.setValue("name", textOf(theme, "name"));
    for (const char* list : {"system", "user"}) {
        // get adds the list even when the record lacks it, so the file holds both lists in any
        // case.
        kx::Data& colours = out.get(list);
        const data::Record& source = theme.const_at(list);
        for (unsigned int i = 0; source.isValid() && i < source.count(); ++i) {
            const data::Record& colour = source.const_at(i);
            std::string text;
            // A colour without a readable value keeps its entry and its name, with an empty
            // "color".
            if (!colour.getValueByName("color", text)) text.clear();
            kx::Data& entry = colours.push(std::string());
            entry.setValue("name", colour.keyword());
            entry.setValue("color", text);
        }
    }
}

std::string completeSuffix(const std::wstring& path) {
    const std::string name = nativePath(path).filename().string();
    // "plant.dic" gives "dic", "a.b.dic" gives "b.dic", and a name without a dot gives an empty
    // string.
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool saveDictionary(const std::wstring& path, const data::Record& dictionary) {
    kx::Data data;
    dictionaryToData(completeSuffix(path), dictionary, data);
    return data.save(path);
}

bool saveTheme(const std::wstring& path, const data::Record& theme) {
    kx::Data data;
    themeToData(theme, data);
    return data.save(path);
}

namespace {

// The regular files of the folder (links not followed and left out), in the order the file
// system gives them.
template <class Visit>
void forEachFile(const std::wstring& folder, Visit visit) {
    std::error_code error;
    // A folder that can't be opened yields no visits, and an error on the way ends the walk
    // without throwing.
    for (fs::directory_iterator it(nativePath(folder), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        // The link test is needed because is_regular_file follows links and would accept a link to
        // a file.
        if (!it->is_symlink(kind) && it->is_regular_file(kind)) visit(it->path());
    }
}

// The base name up to the last dot and the suffix after it.
void splitName(const fs::path& file, std::string& base, std::string& suffix) {
    const std::string name = file.filename().string();
    const std::size_t dot = name.rfind('.');
    base = dot == std::string::npos ? name : name.substr(0, dot);
    suffix = dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

}  // namespace

void listDictionaries(const std::wstring& folder, data::Record& target) {
    forEachFile(folder, [&target](const fs::path& file) {
        std::string base;
        std::string suffix;
        splitName(file, base, suffix);
        const std::string lower = lowerCopy(suffix);
        if (lower != "dic" && lower != "tdic") return;
        // get returns the node of that name or adds it, so listing a folder again updates its
        // nodes instead of doubling them.
        data::Record& node = target.get(base);
        node.setValueByName("*", std::wstring(L"数据词典管理"));
        node.setValueByName("name", toWString(base));
        node.setValueByName("type", toWString(suffix));
        if (suffix == "dic") node.setValueByName("icon", std::wstring(L":lib/pxl/icon/dic.png"));
        if (suffix == "tdic") {
            node.setValueByName("icon", std::wstring(L":lib/pxl/icon/tdic.png"));
        }
    });
}

void listThemes(const std::wstring& folder, data::Record& target) {
    forEachFile(folder, [&target](const fs::path& file) {
        std::string base;
        std::string suffix;
        splitName(file, base, suffix);
        if (suffix != "them") return;
        data::Record& node = target.get(base);
        node.setValueByName("*", std::wstring(L"主题管理"));
        node.setValueByName("name", toWString(base));
    });
}

}  // namespace kiv::pxl
