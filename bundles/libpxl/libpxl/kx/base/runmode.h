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

// Whether the data caches take values while drawings are edited, so that a designer shows its
// simulated values in its editors; false at start. In run mode they always do.
KIV_API bool designData();
KIV_API void setDesignData(bool on);

}  // namespace kx
