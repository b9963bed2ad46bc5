#pragma once
// The parsed drawing files of one load, so that a file read several times is parsed once.

#include <string>

#include "kivcommon/api.h"

namespace kx {

class Data;

// The cached tree of the file, read on first use; Data::none() when the file cannot be read or
// the cache is gone.
Data& cachedDrawingFile(const std::wstring& path);
// Forgets every cached tree.
void clearDrawingFileCache();

// Reads a drawing file in either form; false when it cannot be read.
KIV_API bool readDrawingTree(const std::wstring& path, Data& tree);
// Writes a drawing file, the text form for format 1; false when writing fails.
KIV_API bool writeDrawingTree(const std::wstring& path, const Data& tree, int format);

}  // namespace kx
