#include "kiv.mvc3/provider/providercalls.h"

#include "kiv.mvc3/idataset.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"

namespace kiv::mvc3 {

IDataSet* DataSetLink::get() const {
    return IDataSet::cast(dataSet_.get());
}

RESULT DataSetLink::deliverQuery(const data::Record& result, bool everyTable) const {
    IDataSet* dataSet = get();
    if (dataSet == nullptr) return RESULT_NONE;
    std::wstring error;
    const RESULT loaded = dataSet->loadData(result, everyTable, error);
    if (loaded == RESULT_OK) {
        dataSet->afterQuery();
    } else {
        dataSet->reportError(error + L"\n加载查询数据失败！");
    }
    return loaded;
}

void DataSetLink::deliverSave(const ByteArray& result) const {
    IDataSet* dataSet = get();
    if (dataSet == nullptr) return;
    if (dataSet->updateData(result) == RESULT_OK) {
        dataSet->afterSave();
    } else {
        dataSet->saveFailed(L"\n加载保存数据失败！");
    }
}

void DataSetLink::reportError(const std::wstring& text) const {
    if (IDataSet* dataSet = get()) dataSet->reportError(text);
}

void DataSetLink::saveFailed(const std::wstring& text) const {
    if (IDataSet* dataSet = get()) dataSet->saveFailed(text);
}

}  // namespace kiv::mvc3
