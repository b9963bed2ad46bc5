#pragma once
// Entry points of services that other areas of the library own, for kx::init and kx::stop.
// Each area sets its entries when the library loads; an entry left null is skipped.

namespace kx {

class ClassDefine;
class IVM;

// The hooks, each null until its owner sets it.
struct LibraryServices {
    void (*startTimer)() = nullptr;        // creates the timer manager when there is none
    void (*stopTimer)() = nullptr;         // destroys the timer manager and forgets it
    void (*clearDataSources)() = nullptr;  // empties the data-source manager when it is alive
    void (*releaseEditors)() = nullptr;    // deletes the editor registry
    // A new script machine bound to the class definition, or null when binding fails.
    IVM* (*createLuaVM)(ClassDefine* classDefine) = nullptr;
};

LibraryServices& libraryServices();

}  // namespace kx
