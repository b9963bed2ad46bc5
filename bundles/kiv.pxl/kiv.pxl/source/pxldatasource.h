#pragma once
// PxlDataSource: one dictionary file ("*.tdic", or the project's data model) as a data source of
// the graphics library. It keeps the variables drawings subscribed to and hands value records for
// them to kx::setData; its simulation produces such records on a worker thread.

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kiv.pxl/source/simulatethread.h"
#include "kx/source/datasource.h"

namespace kiv::data {
class Record;
}

namespace kiv::pxl {

class DataSourceOwner;

class PxlDataSource : public kx::IDataSource {
public:
    explicit PxlDataSource(DataSourceOwner* owner);
    // Stops and joins the simulation first.
    ~PxlDataSource() override;

    // Reads the dictionary: the root's "name" names the source, its children are the fields.
    // A project's data model (a "*.rec" record file) gives its 名称 and variables instead.
    // False when the file cannot be read or a definition is incomplete.
    bool load(const std::wstring& path);
    // Whether the path names a data model record file rather than a dictionary.
    static bool isDataModelFile(const std::wstring& path);

    void subscribe(const std::vector<std::string>& names) override;
    void unsubscribe(const std::vector<std::string>& names) override;
    // Drawings cannot write to or query a dictionary in the designer.
    void requestSet(const std::string&, const kx::Variable&, long long) override {}
    void requestQuery(unsigned long long, const std::vector<std::string>&, long long,
                      long long) override {}

    // With `notify`, the owner first announces the record; then every subscribed variable the
    // record holds goes to kx::setData with the record's "datetime".
    void applyValues(const data::Record& values, bool notify);

    // A fresh simulation from phase 0; a running one is stopped and joined first.
    void startSimulation();
    void startSimulation(SimulateThread::Random random, unsigned int phase);
    // Stops and joins the simulation; nothing when none runs. Not from the simulation's thread.
    void stopSimulation();
    bool isSimulating() const;

    std::set<std::string> subscribed() const;
    DataSourceOwner* owner() const { return owner_; }

private:
    mutable std::mutex subscribedLock_;
    std::set<std::string> subscribed_;
    std::unique_ptr<SimulateThread> simulation_;
    DataSourceOwner* owner_;
};

}  // namespace kiv::pxl
