#pragma once
// A new symbol library: a folder below the library root with an index "_lib.info" that lists
// nothing yet, so that the browser finds it as a library.

#include <string>

namespace kiv::pxlt {

enum class NewLibraryOutcome {
    Created,
    NoRoot,       // the browser has no working location
    BadName,      // empty, a separator, a quote, ".." or a dot (ids end at the first dot)
    Exists,       // a file or folder of that name is there: it is left alone
    WriteFailed,  // the folder or its index could not be made
};

// Makes root/name and its "_lib.info"; folder receives the library's folder.
NewLibraryOutcome createLibraryFolder(const std::wstring& root, const std::wstring& name,
                                      std::wstring& folder);
// What the user is told of the outcome.
std::wstring newLibraryMessage(NewLibraryOutcome outcome, const std::wstring& name);

}  // namespace kiv::pxlt
