#pragma once
// What every provider does with its data set: a weak hold on it and the reports of a query or
// save result.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {
class ByteArray;
struct TakenForms;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::mvc3 {

class IDataSet;

class DataSetLink {
public:
    void set(IComponent* dataSet) { dataSet_.assign(dataSet); }
    // The data set while it lives, else null.
    IDataSet* get() const;
    // A query result: loadData, then afterQuery, or reportError with the data set's text and
    // "\n加载查询数据失败！". Answers loadData's answer (0 without a data set). `everyTable`: the
    // result answers a query of every table (see IDataSet::loadData).
    RESULT deliverQuery(const data::Record& result, bool everyTable) const;
    // As deliverQuery for a result that is the caller's to give away: the platform's own data
    // set's tables take its bytes.
    // With `forms`, the bytes of the tables they name are read as those tables ask for them
    // (whole first for any other data set).
    RESULT deliverOwnedQuery(data::Record& result, bool everyTable, const TakenForms* forms) const;
    // A save result: updateData, then afterSave, or saveFailed ("\n加载保存数据失败！").
    void deliverSave(const ByteArray& result) const;
    void reportError(const std::wstring& text) const;
    void saveFailed(const std::wstring& text) const;

private:
    // afterQuery after a load answered 3, else reportError.
    static RESULT afterLoad(IDataSet& dataSet, RESULT loaded, const std::wstring& error);

    ComponentWeakHandle dataSet_;
};

}  // namespace kiv::mvc3
