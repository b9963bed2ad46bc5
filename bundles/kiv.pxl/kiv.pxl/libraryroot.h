#pragma once
// The library root both designers work on: a folder with "lib" (the symbol libraries, the
// graphics library's ":lib") and "sys" (its ":sys") below it. The check the options make, the
// per-user default root copied from the run tree on first use, and the choice made at start
// between the stored folders and the default.

#include <functional>
#include <string>

namespace kiv::pxl {

enum class LibraryRootProblem { None, Empty, Missing, NoLibraryFolder, NoSystemFolder };

// Which part of the root is missing, looked at in the order of the enumeration.
LibraryRootProblem checkLibraryRoot(const std::wstring& root);
// The user's message for a problem; empty for None.
std::wstring libraryRootMessage(LibraryRootProblem problem, const std::wstring& root);

std::wstring libraryFolderOf(const std::wstring& root);
std::wstring systemFolderOf(const std::wstring& root);
// The root whose "lib" and "sys" the two folders are; empty when they are not such a pair.
std::wstring rootOfLibraryFolders(const std::wstring& library, const std::wstring& system);

// "图元库" in the data folder.
std::wstring defaultLibraryRoot();
// The shipped root the default is copied from: ":lib/pxlt/图元库" of the runtime; empty when
// the run tree has none.
std::wstring shippedLibraryRoot();
// Makes the default root when it is not there yet (a copy of the shipped one, renamed into
// place whole); an existing one is used as it is, and only a missing "lib" or "sys" below it
// is added. False, with the reason in error, when it cannot be made.
bool ensureDefaultLibraryRoot(std::wstring& root, std::wstring& error);

// What a designer works on after its start.
struct LibraryStartFolders {
    std::wstring library;
    std::wstring system;
    // The folders are the default's and nothing was stored: the caller stores them.
    bool store = false;
    // A folder pair to apply (stored or default); false leaves the aliases as they are.
    bool usable = false;
};

// Asks the user a yes/no question (title, text); true for yes.
using LibraryQuestion = std::function<bool(const std::wstring&, const std::wstring&)>;
// Shows the user a message (title, text).
using LibraryNotice = std::function<void(const std::wstring&, const std::wstring&)>;

// The start-up choice. Stored folders that exist are used. Stored folders that are gone are
// reported; the default root is offered and, when taken, used for this run without touching
// what is stored (the stored folders stay in force otherwise). Nothing stored: the default root
// is made, used and handed back to be stored.
LibraryStartFolders chooseLibraryFolders(const std::wstring& storedLibrary,
                                         const std::wstring& storedSystem,
                                         const LibraryQuestion& ask, const LibraryNotice& tell);

// Message boxes, unless a test put its own answers in place.
LibraryQuestion& libraryQuestion();
LibraryNotice& libraryNotice();

}  // namespace kiv::pxl
