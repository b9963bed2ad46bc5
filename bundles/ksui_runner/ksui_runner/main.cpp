// ksui_runner: runs one screen drawing in a modal dialog with a tray icon.

#include "ksui_runner/screenrunner.h"

int main(int argc, char** argv) {
    return kiv::runner::runScreenRunner(argc, argv);
}
