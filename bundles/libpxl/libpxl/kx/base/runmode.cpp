#include "kx/base/runmode.h"

namespace kx {

namespace {
bool running = false;
bool recordingUndo = true;
}  // namespace

bool runMode() {
    return running;
}

void setRunMode(bool run) {
    running = run;
    recordingUndo = !run;
}

bool undoRecording() {
    return recordingUndo;
}

void setUndoRecording(bool on) {
    recordingUndo = on;
}

}  // namespace kx
