/*
 * Claims a lock name for the process and, for a process that lost the claim, shows a notice and
 * shuts the runtime down.
 */
#include "launcher/singleinstance.h"

#include <QApplication>
#include <memory>

#include "kiv/capi/kiv_c.h"
#include "kiv/support/singleinstance.h"
#include "launcher/messagebox.h"

namespace kiv::launcher {

bool claimSingleInstance(const char* lockName) {
    return registerProcess(lockName);
}

int endSecondInstance(int argc, char** argv) {
    // Held until the function returns, so it outlives the box.
    std::unique_ptr<QApplication> application;
    if (QCoreApplication::instance() == nullptr)
        application = std::make_unique<QApplication>(argc, argv);
    showInformation("程序已经运行");
    kiv_runtime_exit();
    return 0;
}

}  // namespace kiv::launcher
