#pragma once
// Whether the library runs drawings (true) or edits them (false), and whether undo is recorded.

#include "kivcommon/api.h"

namespace kx {

KIV_API bool runMode();
// Also turns undo recording to the opposite of the mode.
KIV_API void setRunMode(bool run);

// Whether undoable actions are recorded; true at start.
KIV_API bool undoRecording();
KIV_API void setUndoRecording(bool on);

}  // namespace kx
