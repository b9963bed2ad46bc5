/*
 * Runs simulated data for one project at a time through two components, a data source and a
 * simulation plugged into it. open() makes and joins them and loads the dictionaries, start() and
 * stop() switch the values on and off, and close() stops the run before it takes the pair apart.
 */
#include "kiv.pxl/app/projectsimulation.h"

#include "kiv.pxl/ids.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv/component/componentinfo.h"
#include "kiv/log/log.h"
#include "kx/base/runmode.h"
#include "kx/source/designvalues.h"

namespace kiv::pxl {

namespace {

constexpr const wchar_t* kSimulationLogChannel = L"pxl";

}  // namespace

ProjectSimulation::~ProjectSimulation() {
    close();
}

bool ProjectSimulation::open(const std::wstring& projectFolder) {
    close();
    dataSource_ = createComponent(std::string(kDataSourceClass), nullptr);
    simulate_ = createComponent(std::string(kSimulateClass), nullptr);
    if (!dataSource_.isValid() || !simulate_.isValid()) {
        logWriteRecord(kSimulationLogChannel, L"模拟数据组件不存在", 2);
        // One of the two may have been made; close() releases it and skips the unplugging, which
        // needs both.
        close();
        return false;
    }
    dataSource_.component()->installPlugToSlot("Simulate", simulate_.component());
    // For the project folder "D:/p" this gives "D:/p/数据模型", and the model below is
    // "D:/p/数据模型/Dictionary.rec".
    std::wstring folder = projectFolder + L"/数据模型";
    callProcedure(dataSource_.component(), "loadDataSources", folder);
    std::wstring model = folder + L"/Dictionary.rec";
    callProcedure(dataSource_.component(), "loadDataSource", model);
    return true;
}

void ProjectSimulation::close() {
    // Has to precede the releases below, because stop() still calls the simulation component.
    stop();
    if (dataSource_.isValid() && simulate_.isValid()) {
        dataSource_.component()->uninstallPlugFromSlot("Simulate", simulate_.component());
    }
    dataSource_.release();
    simulate_.release();
}

bool ProjectSimulation::start() {
    if (!isOpen()) return false;
    // The editors' drawings take the values while they are edited.
    kx::setDesignData(true);
    callProcedure(simulate_.component(), "start");
    running_ = true;
    return true;
}

void ProjectSimulation::stop() {
    if (!running_) return;
    if (simulate_.isValid()) callProcedure(simulate_.component(), "stop");
    // The edited drawings get their own values back, so a save keeps them.
    kx::endDesignData();
    running_ = false;
}

}  // namespace kiv::pxl
