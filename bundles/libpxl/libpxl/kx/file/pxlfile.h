#pragma once
// Drawing files (.pxl): the text form of the data tree, or a signed, scrambled buffer form.

#include <string>

#include "kivcommon/api.h"

namespace kx {

class Data;

// The form of a drawing file; callers may pass other numbers, which the writer takes as binary.
enum PxlFormat : int { PXL_NONE = 0, PXL_TEXT = 1, PXL_BINARY = 2 };

// Reads a drawing (a resource URL or a file path): the binary form first, else the text form.
KIV_API PxlFormat readPxlFile(const std::wstring& path, Data& tree);
// Writes the text form for format 1 and the binary form for any other format; true when the
// whole file was written. The binary form is written to the path as given, not resolved.
KIV_API bool writePxlFile(const std::wstring& path, const Data& tree, PxlFormat format);
// 2 when the file carries the binary signature, 1 for any other readable file, 0 otherwise.
KIV_API PxlFormat getPxlFileFormat(const std::wstring& path);
// Decodes the drawing's preview picture (PNG bytes) into out; out is unchanged on false.
KIV_API bool readThumbnail(const std::wstring& path, std::string& out);
KIV_API bool readThumbnail(const Data& tree, std::string& out);

// One body byte scrambled for the binary form, and the inverse.
KIV_API unsigned char scramblePxlByte(unsigned char plain);
KIV_API unsigned char unscramblePxlByte(unsigned char stored);

// Sets the drawing file entries of kx::LibraryServices; called by kx::init.
KIV_API void installPxlFileServices();

}  // namespace kx
