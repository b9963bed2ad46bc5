#pragma once
// "kiv.jask.KSolutionManager": the current workspace, its scan for solutions and projects, the
// running state of the applications the designer starts and quits, and the companion programs.

#include <memory>
#include <string>

#include "kiv.jask/ijask.h"
#include "kiv.jask/workspacedialogs.h"

namespace kiv {
class MetaObject;
}

namespace kiv::jask {

class KSolutionManagerImpl : public IKSolutionManager {
public:
    KSolutionManagerImpl(MetaObject* meta, IComponent* parent);
    ~KSolutionManagerImpl() override;

    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    RESULT setCurrentWorkspace(const std::wstring& root, const std::wstring& name) override;
    RESULT getCurrentWorkspace(std::wstring& root, std::wstring& name) override;
    RESULT scanSolutions(data::Record& out) override;
    RESULT getApplicationStatus(data::Record& out) override;
    RESULT startProgram(const std::wstring& program) override;

    RESULT onApplicationStart(const data::Record& application);
    RESULT onApplicationQuit(const data::Record& application);
    RESULT onApplicationChanged(const data::Record& application);

private:
    void sendStatus(int status, const data::Record& application);

    std::wstring root_;
    std::wstring name_;
    std::wstring folder_;
    data::Record template_;
    data::Record status_;
    Component dialogUtil_;
    std::unique_ptr<WorkspaceDialogs> dialogs_;
};

}  // namespace kiv::jask
