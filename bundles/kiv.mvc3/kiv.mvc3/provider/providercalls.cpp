/*
 * Passes query and save results to a data set that is held weakly, so each call looks it up again
 * and does nothing once it is gone. Query results end in afterLoad, which picks between afterQuery
 * and reportError. Save results choose between afterSave and saveFailed in the same way.
 */
#include "kiv.mvc3/provider/providercalls.h"

#include "kiv.mvc3/data/datasetimpl.h"
#include "kiv.mvc3/data/datatableimpl.h"
#include "kiv.mvc3/idataset.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/store/formranges.h"

namespace kiv::mvc3 {

IDataSet* DataSetLink::get() const {
    return IDataSet::cast(dataSet_.get());
}

RESULT DataSetLink::deliverQuery(const data::Record& result, bool everyTable) const {
    IDataSet* dataSet = get();
    if (dataSet == nullptr) return RESULT_NONE;
    std::wstring error;
    // afterLoad takes error by reference, so it sees the text loadData wrote whichever argument is
    // evaluated first.
    return afterLoad(*dataSet, dataSet->loadData(result, everyTable, error), error);
}

RESULT DataSetLink::deliverOwnedQuery(data::Record& result, bool everyTable,
                                      const TakenForms* forms) const {
    IDataSet* dataSet = get();
    if (dataSet == nullptr) return RESULT_NONE;
    // takeData exists on DataSetImpl only. Any other data set goes through loadData, so every
    // range in forms must be obtained in full beforehand. The first refusal ends the delivery
    // before loadData runs, and the data set keeps its tables and gets the refusal text.
    auto* own = dynamic_cast<DataSetImpl*>(dataSet);
    if (own == nullptr) {
        for (size_t i = 0; forms != nullptr && i < forms->forms.size(); ++i) {
            std::wstring refused;
            if (!forms->forms[i].ranges->needAll(&refused)) {
                return afterLoad(*dataSet, RESULT_NONE,
                                 DataTableImpl::refusedRead(forms->forms[i].table, refused));
            }
        }
        return deliverQuery(result, everyTable);
    }
    std::wstring error;
    return afterLoad(*dataSet, own->takeData(result, everyTable, error, forms), error);
}

RESULT DataSetLink::afterLoad(IDataSet& dataSet, RESULT loaded, const std::wstring& error) {
    if (loaded == RESULT_OK) {
        dataSet.afterQuery();
    } else {
        dataSet.reportError(error + L"\n加载查询数据失败！");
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
