#pragma once
// A new symbol of a library: its initial drawing, written into the library folder under a
// checked name and registered in the folder's "_lib.info".

#include <string>

namespace kx {
class Data;
}  // namespace kx

namespace kiv::pxlt {

// The initial drawing of a component named `name` (its label is the name less its last
// extension): "define", "interface", "content" with its offset, "script".
void newDrawingContent(const std::wstring& name, kx::Data& content);

enum class NewSymbolOutcome {
    Created,
    BadName,          // empty, a separator, a quote or ".."
    Exists,           // a symbol of that name is there: it is not overwritten
    IndexUnreadable,  // "_lib.info" exists but cannot be read: it stays as it is
    WriteFailed,      // the drawing or the index could not be written
};

// Writes folder/name.pxl and appends its entry to folder/_lib.info (both atomically); path
// receives the drawing's path.
NewSymbolOutcome createSymbolFile(const std::wstring& folder, const std::wstring& name,
                                  std::wstring& path);

}  // namespace kiv::pxlt
