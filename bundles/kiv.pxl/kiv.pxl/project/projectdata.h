#pragma once
// The project's data files, graphics data trees in text form: the data list "/project.data"
// (its screen list "files" and data model list "dict"), data model files, dictionaries and
// themes, and the listings of dictionaries and themes that the project view shows.

#include <string>

#include "kiv/data/record.h"

namespace kx {
class Data;
}

namespace kiv::pxl {

// folder + "/project.data".
std::wstring projectDataPath(const std::wstring& projectFolder);

// Loads "/project.data" into `data`: true with an empty tree when the file does not exist, false
// when it exists but cannot be read (it must then not be overwritten).
bool loadProjectData(const std::wstring& projectFolder, kx::Data& data);

// Appends to `files` one child per screen node (102 with a "resourceurl") below `node`, depth
// first; other nodes are walked in turn.
void collectScreenFiles(const data::Record& node, kx::Data& files);

// Rebuilds the "files" list of "/project.data" from the screens below the tree's "文件"/"画面",
// or below the whole tree when it has no such node (the tree is left as it is). False when the data
// list could not be read or written.
bool writeScreenList(const std::wstring& projectFolder, data::Record& tree);

// A data model file holding "name", listed in "dict" as "数据模型/<name>.<extension>".
bool addDataModel(const std::wstring& projectFolder, const std::wstring& name,
                  const std::wstring& extension, const std::wstring& path);
// Takes the first "dict" entry of that name out; the model's file stays.
bool removeDataModel(const std::wstring& projectFolder, const std::wstring& name);

// A theme file: "name", a copy of the default theme as "system", an empty "user". False for an
// empty name, a default theme that cannot be read, or a failed write.
bool createTheme(const std::wstring& name, const std::wstring& defaultTheme,
                 const std::wstring& path);

// The dictionary record in its file form; "array" only for the extension "dic".
void dictionaryToData(const std::string& extension, const data::Record& dictionary, kx::Data& out);
// The theme record in its file form: "name", "system" and "user" lists of "name" and "color".
void themeToData(const data::Record& theme, kx::Data& out);

// Everything after the first dot of the path's file name.
std::string completeSuffix(const std::wstring& path);

// Converts and saves; false when the file could not be written.
bool saveDictionary(const std::wstring& path, const data::Record& dictionary);
bool saveTheme(const std::wstring& path, const data::Record& theme);

// One node per "*.dic" / "*.tdic" (name filters ignoring case) or "*.them" file of the folder;
// nodes of the target that no file names are kept.
void listDictionaries(const std::wstring& folder, data::Record& target);
void listThemes(const std::wstring& folder, data::Record& target);

}  // namespace kiv::pxl
