#pragma once
// What a dictionary data source needs of the component that owns it: the data-changed signal,
// and a way to bring simulated values from the worker thread to the owner's thread.

namespace kiv::data {
class Record;
}

namespace kiv::pxl {

class DataSourceOwner {
public:
    virtual ~DataSourceOwner() = default;
    // Sends "kiv.pxl.signal.pxldata.datachanged" with the value record.
    virtual void notifyDataChanged(const data::Record& values) = 0;
    // Called on a simulation thread: the record is handed back to the source on the owner's
    // thread (PxlDataSource::applyValues with notification).
    virtual void queueSimulatedValues(const data::Record& values) = 0;
};

}  // namespace kiv::pxl
