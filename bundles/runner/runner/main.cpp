// runner: runs one UI module in its own process, for the application designer's module debug.

#include "runner/modulerunner.h"

int main(int argc, char** argv) {
    return kiv::modulerunner::runModuleRunner(argc, argv);
}
