#pragma once
// A data set: named data tables built from one definition, loaded and saved through a provider.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
class ByteArray;
class Feature;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::mvc3 {

class IDataSet : public BasicComponent {
public:
    KIV_INTERFACE(IDataSet, "kiv.mvc3.IDataSet")

    virtual RESULT setConfigureURL(const std::wstring& url) = 0;
    virtual RESULT getConfigureURL(std::wstring& out) = 0;
    virtual RESULT setConfigure(const data::Record& definition) = 0;
    virtual RESULT getConfigure(data::Record& out) = 0;
    virtual bool setDataProvider(IComponent* provider) = 0;
    virtual bool removeDataProvider() = 0;
    // Builds the tables from the definition: 3, or 0 when the definition is faulty.
    virtual RESULT loadConfigure() = 0;
    virtual RESULT getDataTable(const std::wstring& name, IComponent*& out) = 0;
    virtual RESULT getDataTableNames(std::vector<std::wstring>& out) = 0;
    virtual RESULT getDataProvider(Feature& out) = 0;
    // A query result: children {"tablename", "data"}. With `everyTable` the result answers a
    // query of every table: a table it lacks is stored nowhere and is read empty.
    virtual RESULT loadData(const data::Record& result, bool everyTable, std::wstring& message) = 0;
    // A save result: a record of children {"name", "metaid", "log"}.
    virtual RESULT updateData(const ByteArray& result) = 0;
    virtual RESULT requestSave() = 0;
    virtual RESULT save() = 0;
    virtual RESULT hasEmptyDataTable(bool& out) = 0;
    virtual RESULT clearData() = 0;
    virtual RESULT cancel() = 0;
    virtual RESULT afterQuery() = 0;
    virtual RESULT reportError(const std::wstring& text) = 0;
    virtual RESULT afterSave() = 0;
    virtual RESULT saveFailed(const std::wstring& text) = 0;
    virtual RESULT attachDataTable(IComponent* table) = 0;
    virtual RESULT detachDataTable(IComponent* table) = 0;
    // Runs loadConfigure and answers 3 whatever it answered.
    virtual RESULT reloadConfigure() = 0;
};

}  // namespace kiv::mvc3
