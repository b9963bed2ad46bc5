#pragma once
// Entry points of services that other areas of the library own, for kx::init and kx::stop.
// Each area sets its entries when the library loads; an entry left null is skipped.

#include <string>

#include "kivcommon/api.h"

namespace kx {

class ClassDefine;
class Data;
class IVM;

// The hooks, each null until its owner sets it.
struct LibraryServices {
    void (*clearDataSources)() = nullptr;  // empties the data-source manager when it is alive
    void (*releaseEditors)() = nullptr;    // deletes the editor registry
    // A new script machine bound to the class definition, or null when binding fails.
    IVM* (*createLuaVM)(ClassDefine* classDefine) = nullptr;
    // Reads a drawing file in either form; false when it cannot be read. While null, class
    // definitions read drawing files in the text form only.
    bool (*readPxlFile)(const std::wstring& path, Data& tree) = nullptr;
    // Writes a drawing file, the text form for format 1; while null, drawings are written as
    // text-form trees.
    bool (*writePxlFile)(const std::wstring& path, const Data& tree, int format) = nullptr;
    // Reloads every loaded drawing of the class from the tree; true when one was reloaded.
    bool (*reloadDrawingsOfClass)(ClassDefine* classDefine, const Data& tree) = nullptr;
};

KIV_API LibraryServices& libraryServices();

}  // namespace kx
