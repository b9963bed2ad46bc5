#include "kx/base/runmode.h"

namespace kx {

namespace {
bool running = false;
}  // namespace

bool runMode() {
    return running;
}

void setRunMode(bool run) {
    running = run;
}

}  // namespace kx
