#include "kiv.pxl/source/simulateimpl.h"

#include <vector>

#include "kiv.pxl/idatasource.h"
#include "kiv.pxl/source/pxldatasource.h"
#include "kiv/component/componentruntimedata.h"

namespace kiv::pxl {

namespace {

std::vector<PxlDataSource*> sourcesOf(IComponent* component) {
    std::vector<PxlDataSource*> sources;
    if (IDataSource* dataSource = IDataSource::cast(component)) dataSource->dataSources(sources);
    return sources;
}

}  // namespace

SimulateImpl::SimulateImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

SimulateImpl::~SimulateImpl() {
    runtimeData().release();
}

RESULT SimulateImpl::setDataSource(IComponent* dataSource) {
    dataSource_.assign(dataSource);
    return RESULT_OK;
}

RESULT SimulateImpl::start() {
    for (PxlDataSource* source : sourcesOf(dataSource_.get())) {
        if (source != nullptr) source->startSimulation();
    }
    return RESULT_OK;
}

RESULT SimulateImpl::stop() {
    for (PxlDataSource* source : sourcesOf(dataSource_.get())) {
        if (source != nullptr) source->stopSimulation();
    }
    return RESULT_OK;
}

}  // namespace kiv::pxl
