#pragma once
// Rewrites a folder tree of drawing files into one form (text or binary) and copies every other
// file along; the body of the command "convert_pxl".

#include <string>

#include "kivcommon/api.h"

namespace kx {

class Data;

// The command's name, also the source name of its messages to the system event handler.
extern const char* const convertPxlCommandName;

// Reads "source", "target" (folders) and "format" (1 text, 2 binary) from params and converts
// the source tree into the target tree, sending one message per file and "end" at the close.
// True when the top folder was converted (file-level failures included), false when nothing was
// done. Refused in run mode; the target must lie outside the source; symbolic links are neither
// followed nor copied (each is reported as "copy_error").
KIV_API bool convertPxlFiles(const Data& params);

}  // namespace kx
