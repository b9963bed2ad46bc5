// kivdesigner: the application designer's desktop.

#include "kivdesigner/applicationdesigner.h"

int main(int argc, char** argv) {
    return kiv::kivdesigner::runDesigner(argc, argv);
}
