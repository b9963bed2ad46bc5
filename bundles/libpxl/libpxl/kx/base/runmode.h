#pragma once
// Whether the library runs drawings (true) or edits them (false), and whether undo is recorded.

namespace kx {

bool runMode();
// Also turns undo recording to the opposite of the mode.
void setRunMode(bool run);

// Whether undoable actions are recorded; true at start.
bool undoRecording();
void setUndoRecording(bool on);

}  // namespace kx
