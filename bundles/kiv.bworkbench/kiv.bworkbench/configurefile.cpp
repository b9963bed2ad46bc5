#include "kiv.bworkbench/configurefile.h"

#include <vector>

#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::bworkbench {

bool loadConfigureFile(const std::wstring& url, ConfigureFile& into) {
    std::wstring path;
    getResourceUrl(url, path, true);
    data::Record loaded;
    if (path.empty() || !loaded.loadFromRecordFile(path)) {
        logWriteRecord(L"系统配置", L"加载" + path + L"配置出现错误. ", 3);
        return false;
    }
    std::map<std::string, data::Variant> values;
    flattenConfigure(loaded, values);
    into.record.copyFrom(loaded, true);
    into.values.swap(values);
    return true;
}

void flattenConfigure(const data::Record& record, std::map<std::string, data::Variant>& table) {
    std::vector<std::string> names;
    record.propertyNameArray(names);
    for (const std::string& name : names) table[name] = record.getValueByName(name);
    for (unsigned i = 0; i < record.count(); ++i) flattenConfigure(record.at(i), table);
}

}  // namespace kiv::bworkbench
