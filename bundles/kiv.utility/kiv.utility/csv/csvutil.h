#pragma once
// "kiv.utility.CsvUtil": a comma-separated text file as "row" records of "col" fields. Every
// comma splits (no quoting), and each field keeps its bytes exactly as in the file.

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

class CsvUtilImpl : public ICsvUtil {
public:
    ~CsvUtilImpl() override;

    // 37 when no file is at the path, 0 for a suffix other than "csv" (any case), else 3.
    RESULT readCsvFile(const std::wstring& path, data::Record& out) override;
};

}  // namespace kiv::utility
