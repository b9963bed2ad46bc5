#pragma once
// kiv::pxl::IDataSource: the component that loads a project's dictionaries ("*.tdic") into the
// graphics library as data sources, hands value records to them and announces simulated values.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::pxl {

class PxlDataSource;

class IDataSource : public PassiveComponent {
public:
    KIV_INTERFACE(IDataSource, "kiv.pxl.IDataSource")

    // Plugs a simulation component (kiv.pxl.ISimulate) into "Simulate"; any other component
    // leaves the slot empty. True.
    virtual bool setSimulate(IComponent* simulate) = 0;
    virtual bool unsetSimulate() = 0;
    // Loads one dictionary file; a name loaded before is replaced. 3.
    virtual RESULT loadDataSource(const std::wstring& url) = 0;
    // Loads every "*.tdic" file of the folder. 3.
    virtual RESULT loadDataSources(const std::wstring& url) = 0;
    // Appends the loaded sources in load order. 3.
    virtual RESULT dataSources(std::vector<PxlDataSource*>& out) = 0;
    // Sends "kiv.pxl.signal.pxldata.datachanged" with the record. 3.
    virtual RESULT sendDataChanged(const data::Record& values) = 0;
    // Hands the record to the source its keyword names, without the signal. 3.
    virtual RESULT setData(const data::Record& values) = 0;
};

}  // namespace kiv::pxl
