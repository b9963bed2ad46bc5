#pragma once
// The simulated values of the project open in the designer: a data-source component holding the
// project's dictionaries (the "*.tdic" files of 数据模型 and its data model Dictionary.rec) with
// the simulation component plugged into it. Drawings bound to those sources show the values
// while the simulation runs; the designer's actions start and stop it.

#include <string>

#include "kiv/component/component.h"

namespace kiv::pxl {

class ProjectSimulation {
public:
    ProjectSimulation() = default;
    ~ProjectSimulation();
    ProjectSimulation(const ProjectSimulation&) = delete;
    ProjectSimulation& operator=(const ProjectSimulation&) = delete;

    // Registers the dictionaries of the project folder; a project registered before is
    // closed first. False when the data-source component cannot be made.
    bool open(const std::wstring& projectFolder);
    // Stops the simulation and lets the sources go.
    void close();
    // Starts the values of every source from phase 0; false without an open project.
    bool start();
    // Stops them, waits for each worker's step, and gives the bound properties of the open
    // drawings the values they had before.
    void stop();

    bool isOpen() const { return dataSource_.isValid(); }
    bool isRunning() const { return running_; }
    IComponent* dataSource() const { return dataSource_.component(); }

private:
    Component dataSource_;
    Component simulate_;
    bool running_ = false;
};

}  // namespace kiv::pxl
