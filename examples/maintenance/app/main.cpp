// kivmaint: the maintenance log of the water station's equipment, an application of the
// platform's own modules on the run-time desktop.

#include "maintenanceapp.h"

int main(int argc, char** argv) {
    return maintlog::runProgram(argc, argv);
}
