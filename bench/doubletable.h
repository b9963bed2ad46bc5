#pragma once
// What the storage benchmarks write into: the adapter's settings for a table of the bench
// database, and a dictionary and a chart definition of `columns` stored doubles c0, c1, ...

#include <string>

#include "kiv/data/record.h"

namespace benchsupport {

// Fills the settings for `table` and a dictionary and a definition of `columns` doubles.
inline void describeDoubleTable(const std::string& table, int columns, kiv::data::Record& settings,
                                kiv::data::Record& dictionary, kiv::data::Record& define) {
    settings.setValueByName("driver", std::string("TDEngine"));
    settings.setValueByName("host", std::string("localhost"));
    settings.setValueByName("dbName", std::string("bench"));
    settings.setValueByName("tableName", table);
    for (int i = 0; i < columns; ++i) {
        const std::string name = "c" + std::to_string(i);
        kiv::data::Record& variable = dictionary.push("v");
        variable.setValueByName("数据库名", name);
        variable.setValueByName("变量类型", std::wstring(L"内存实数"));
        variable.setValueByName("是否存储", true);
        kiv::data::Record& field = define.push(name);
        field.setValueByName("type", std::string("double"));
        field.setValueByName("text", name);
    }
}

}  // namespace benchsupport
