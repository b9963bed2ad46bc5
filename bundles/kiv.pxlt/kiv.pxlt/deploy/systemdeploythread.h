#pragma once
// SystemDeployThread: the component designer's symbol deploy. From a copy of the deploy
// configuration it copies the external drawing files to <deployPath>/pxl/wgt, the library
// files and the dependent library files below <deployPath>/pxl/lib and the system folder
// (":sys") to <deployPath>/pxl/sys, reporting to the application. A configuration that lists
// no external and no library file deploys every file of the library folder.

#include <string>

#include "kiv/data/record.h"
#include "kivdeploy/deployworker.h"

namespace kiv::pxlt {

class SystemDeployThread : public deploy::DeployWorker {
public:
    using DeployWorker::DeployWorker;
    ~SystemDeployThread() override;

    // Not while a run is going (start() refuses then as well).
    void setConfig(const data::Record& config, IComponent* owner);

protected:
    void run() override;

private:
    // False when the deploy folder overlaps a source folder: nothing was touched.
    bool checkFolders(const std::wstring& deployPath, const std::wstring& library,
                      const std::wstring& system);
    void deploy(const std::wstring& deployPath);

    data::Record config_;
};

}  // namespace kiv::pxlt
