// pxlt: the component designer's desktop.

#include "pxlt/componentdesigner.h"

int main(int argc, char** argv) {
    return kiv::pxltdesigner::runDesigner(argc, argv);
}
