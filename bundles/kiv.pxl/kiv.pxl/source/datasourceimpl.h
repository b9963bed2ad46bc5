#pragma once
// DataSourceImpl ("kiv.pxl.DataSource"): owns the dictionary data sources of a project, keeps
// them registered with the graphics library by name and brings their simulated values to the
// drawings and to the data-changed signal on its own thread.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kiv.pxl/idatasource.h"
#include "kiv.pxl/isimulate.h"
#include "kiv.pxl/source/datasourceowner.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::pxl {

class DataSourceImpl : public kit::PlugsByTable<IDataSource>, public DataSourceOwner {
public:
    static constexpr const char* kSimulateSlot = "Simulate";
    static constexpr const wchar_t* kLogChannel = L"DataSource";

    DataSourceImpl(MetaObject* meta, IComponent* parent);
    // Stops every simulation, deletes the sources, then empties the slot.
    ~DataSourceImpl() override;
    // Stops every simulation before the component's framework state goes: a worker still
    // queues values for it.
    void release() override;

    // Simulated values queued by the sources' workers.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    bool setSimulate(IComponent* simulate) override;
    bool unsetSimulate() override;
    RESULT loadDataSource(const std::wstring& url) override;
    RESULT loadDataSources(const std::wstring& url) override;
    RESULT dataSources(std::vector<PxlDataSource*>& out) override;
    RESULT sendDataChanged(const data::Record& values) override;
    RESULT setData(const data::Record& values) override;

    void notifyDataChanged(const data::Record& values) override;
    void queueSimulatedValues(const data::Record& values) override;

    ISimulate* simulate() const { return simulate_.get(); }

private:
    void loadFile(const std::wstring& path);
    PxlDataSource* find(const std::string& name) const;

    PlugSlotS<ISimulate> simulate_{kSimulateSlot, this};
    std::vector<std::unique_ptr<PxlDataSource>> sources_;
};

}  // namespace kiv::pxl
