#pragma once
// Checksums of files as the file service hands them out and the deployment tool compares them.
// Files are read in blocks of 131072 bytes, never whole.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

// Bytes read at a time.
constexpr unsigned kChecksumBlockSize = 131072;

// The file's checksum: the CRC-32 register chained over its blocks, each block started from the
// previous block's result as it is (not complemented back). A file of at most one block gives
// its standard CRC-32, an empty file 0xFFFFFFFF. False, `checksum` untouched, when the file
// cannot be opened or a read fails.
KIV_API bool fileCRC32(const std::wstring& path, unsigned& checksum);

// The checksums of the file's parts as one text, each part's chained checksum written as ten
// zero-padded decimal digits. A file larger than 50 bytes a part is cut into parts of
// size / parts + size % parts bytes (the last one holding the rest), a smaller one is a single
// part; an empty file gives an empty text. False, with an empty text, for fewer than one part,
// a file that cannot be opened, or one that cannot be read as far as its size said.
KIV_API bool filePartsCRC32(const std::wstring& path, int parts, std::string& text);

}  // namespace kiv
