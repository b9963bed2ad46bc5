/*
 * Wraps dlopen and its relatives, keeping the failure text per thread. dlerror hands out a text
 * once and then clears it, so failures are copied into lastError, which later successes leave in
 * place.
 */
#include "platform/library.h"

#include <dlfcn.h>

namespace kiv::platform {

namespace {

thread_local std::string lastError;

void rememberError() {
    const char* text = dlerror();
    lastError = text != nullptr ? text : "";
}

}  // namespace

void* openLibrary(const std::string& path) {
    if (path.empty()) {
        lastError = "empty library path";
        return nullptr;
    }
    // Clears any error left by earlier dl calls, so the text read after a failure belongs to this
    // one.
    dlerror();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) rememberError();
    return library;
}

void* librarySymbol(void* library, const char* name) {
    if (library == nullptr || name == nullptr) return nullptr;
    dlerror();
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) rememberError();
    return symbol;
}

void closeLibrary(void* library) {
    if (library == nullptr) return;
    if (dlclose(library) != 0) rememberError();
}

std::string libraryErrorText() {
    return lastError;
}

}  // namespace kiv::platform
