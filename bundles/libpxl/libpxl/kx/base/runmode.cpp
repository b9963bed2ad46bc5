/*
 * Keeps the library's mode switches in process-wide atomic flags, so that threads can read and
 * change them without a lock.
 */
#include "kx/base/runmode.h"

#include <atomic>

namespace kx {

namespace {
// Read by data-source and timer threads too.
std::atomic<bool> running{false};
std::atomic<bool> recordingUndo{true};
std::atomic<bool> designValues{false};
}  // namespace

bool runMode() {
    return running;
}

void setRunMode(bool run) {
    running = run;
    // Overwrites an earlier setUndoRecording; a differing choice must be set after the mode.
    recordingUndo = !run;
}

bool undoRecording() {
    return recordingUndo;
}

void setUndoRecording(bool on) {
    recordingUndo = on;
}

bool designData() {
    return designValues;
}

void setDesignData(bool on) {
    designValues = on;
}

}  // namespace kx
