// pxl: the screen-project designer's desktop.

#include "pxl/designerlauncher.h"

int main(int argc, char** argv) {
    return kiv::pxldesigner::runDesigner(argc, argv);
}
