#include "kx/object/classdefine_builtin.h"

#include "kx/object/dbobject.h"

namespace kx {

namespace {

// Constant-initialised, so it is set whatever the order of the library's static objects.
BuiltInClassInstaller builtInClassInstaller = nullptr;
bool rootClassRegistered = false;

}  // namespace

void registerBuiltInClassDefines() {
    registerObjectClass();
    rootClassRegistered = true;
    if (builtInClassInstaller) builtInClassInstaller();
}

void setBuiltInClassInstaller(BuiltInClassInstaller installer) {
    builtInClassInstaller = installer;
    if (rootClassRegistered && installer) installer();
}

}  // namespace kx
