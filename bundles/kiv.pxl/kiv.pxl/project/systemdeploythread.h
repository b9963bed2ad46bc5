#pragma once
// SystemDeployThread: the screen-project designer's system deploy. From the project's deploy
// configuration file it copies the project folder to <deployPath>/pxl/prj/<name>, the system
// folder (":sys") to <deployPath>/pxl/sys and the dependent library files below
// <deployPath>/pxl/lib, reporting to the project component.

#include <string>

#include "kivdeploy/deployworker.h"

namespace kiv::data {
class Record;
}

namespace kiv::pxl {

class SystemDeployThread : public deploy::DeployWorker {
public:
    using DeployWorker::DeployWorker;
    ~SystemDeployThread() override;

    // The configuration file (a leading resource alias is resolved), the component the
    // reports go to, and the project's name and folder as the project has them now.
    void setConfig(const std::wstring& configPath, IComponent* owner,
                   const std::wstring& projectName, const std::wstring& projectFolder);

    // The deploy steps for a loaded configuration with a deploy path.
    void deploy(const data::Record& config);

protected:
    void run() override;

private:
    void deployLibraryFiles(const data::Record& config, const std::wstring& deployPath);

    std::wstring configPath_;
    std::wstring projectName_;
    std::wstring projectFolder_;
};

}  // namespace kiv::pxl
