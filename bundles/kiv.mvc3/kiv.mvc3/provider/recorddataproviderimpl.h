#pragma once
// The record provider: the whole data set as one record file under a resource URL.

#include "kiv.mvc3/idataproviders.h"
#include "kiv.mvc3/provider/providercalls.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc3 {

class RecordDataProviderImpl : public kit::PropertiesByName<IRecordDataProvider> {
public:
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT setDataSet(IComponent* dataSet) override;
    RESULT singleQuery(const std::wstring&, const std::wstring&, const data::Record&) override {
        return RESULT_OK;
    }
    // Reads the file and hands it to the data set; 0 when it cannot be read.
    RESULT query(const data::Record& request) override;
    RESULT createTable(const std::wstring&, const std::wstring&) override { return RESULT_OK; }
    RESULT excute(const std::wstring&) override { return RESULT_OK; }
    RESULT customQuery(const data::Record&) override { return RESULT_OK; }
    // Writes every table of the data set; the data set hears the outcome.
    RESULT save(const ByteArray& packet) override;
    RESULT getDataURL(std::wstring& out) override;
    RESULT setDataURL(const std::wstring& url) override;

private:
    // The file of the URL: only a resource URL (":alias/...") that stays inside its folder.
    bool filePath(bool forWriting, std::wstring& path) const;
    // False, with `why` set when a table refused to be written, when the file is not written.
    bool writeContent(const std::wstring& path, std::wstring& why);

    std::wstring dataURL_;
    DataSetLink dataSet_;
};

}  // namespace kiv::mvc3
