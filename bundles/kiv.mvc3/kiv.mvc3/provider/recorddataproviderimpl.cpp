#include "kiv.mvc3/provider/recorddataproviderimpl.h"

#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/btable.h"
#include "platform/fileio.h"

namespace kiv::mvc3 {

namespace {
constexpr const wchar_t* kWriteFailedText = L"记录文件写入失败，保存失败！";
}

RESULT RecordDataProviderImpl::setDataSet(IComponent* dataSet) {
    dataSet_.set(dataSet);
    return RESULT_OK;
}

RESULT RecordDataProviderImpl::getDataURL(std::wstring& out) {
    out = dataURL_;
    return RESULT_OK;
}

RESULT RecordDataProviderImpl::setDataURL(const std::wstring& url) {
    dataURL_ = url;
    return RESULT_OK;
}

bool RecordDataProviderImpl::filePath(bool forWriting, std::wstring& path) const {
    if (dataURL_.size() < 2 || dataURL_[0] != L':') return false;
    const bool found =
        forWriting ? getAbsUrl(dataURL_, path) : getResourceUrl(dataURL_, path, true);
    // A URL its alias does not resolve would be taken as a plain path: refused.
    return found && path != dataURL_;
}

RESULT RecordDataProviderImpl::query(const data::Record&) {
    std::wstring path;
    if (dataURL_.empty() || dataSet_.get() == nullptr || !filePath(false, path)) {
        return RESULT_NONE;
    }
    ByteArray bytes(0, 512);
    if (!bytes.loadFromFile(path)) return RESULT_NONE;
    data::Record content;
    bytes.setPosition(0);
    // A file that does not read whole (cut short) fails the query and empties no table.
    if (!content.read(bytes) || bytes.remaining() != 0) {
        dataSet_.reportError(L"记录文件损坏，加载查询数据失败！");
        return RESULT_NONE;
    }
    // A table saved without data is stored with empty data: it reads as a table stored nowhere,
    // empty.
    for (unsigned int i = content.count(); i-- > 0;) {
        const ByteArray* data = content.const_at(i).getValueByName("data").toByteArray();
        if (data != nullptr && data->getLength() == 0) content.remove(i);
    }
    // The file holds every table the data set had when it was saved.
    return dataSet_.deliverQuery(content, true);
}

bool RecordDataProviderImpl::writeContent(const std::wstring& path, std::wstring& why) {
    IDataSet* dataSet = dataSet_.get();
    data::Record content;
    std::vector<std::wstring> names;
    dataSet->getDataTableNames(names);
    for (const std::wstring& name : names) {
        IComponent* component = nullptr;
        dataSet->getDataTable(name, component);
        IDataTable* table = IDataTable::cast(component);
        BTable store;
        if (table == nullptr || table->getTable(store) != RESULT_OK) continue;
        ByteArray data(0, 512);
        // A table without data is stored with empty data.
        std::wstring reason;
        if (store.hasData() && !store.write(data, &reason)) {
            why =
                L"表" + name + L": " + (reason.empty() ? std::wstring(L"表数据写出失败") : reason);
            return false;
        }
        data.setPosition(0);
        data::Record& child = content.push("table");
        child.setValueByName("tablename", name, true);
        child.setValueByName("data", data, true);
    }
    ByteArray bytes(0, 512);
    content.write(bytes);
    return platform::writeFileAtomic(toString(path), bytes.getBuffer(), bytes.getLength());
}

RESULT RecordDataProviderImpl::save(const ByteArray&) {
    std::wstring path;
    if (dataSet_.get() == nullptr) return RESULT_NONE;
    std::wstring why;
    if (!filePath(true, path) || !writeContent(path, why)) {
        // A table refused before the file is touched says which and why.
        dataSet_.saveFailed(why.empty() ? kWriteFailedText : why);
        return RESULT_NONE;
    }
    // The file holds everything: the data set's pending changes are stored.
    data::Record stored;
    ByteArray result(0, 512);
    stored.write(result);
    dataSet_.deliverSave(result);
    return RESULT_OK;
}

}  // namespace kiv::mvc3
