// pxldeployer: the deployment client in the tray.

#include "pxldeployer/deploytool.h"

int main(int argc, char** argv) {
    return kiv::deployer::runDeployTool(argc, argv);
}
