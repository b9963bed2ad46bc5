#pragma once
// The local provider: hands each request to a database servlet of this process by procedure
// name; every request ends in a report to the data set.

#include "kiv.mvc3/features.h"
#include "kiv.mvc3/idataproviders.h"
#include "kiv.mvc3/provider/providercalls.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv::mvc3 {

class LocalDataProviderImpl : public kit::PlugsByTable<ILocalDataProvider> {
public:
    LocalDataProviderImpl();
    ~LocalDataProviderImpl() override;

    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT setDataSet(IComponent* dataSet) override;
    RESULT singleQuery(const std::wstring& tableName, const std::wstring& objectId,
                       const data::Record& request) override;
    RESULT query(const data::Record& request) override;
    RESULT createTable(const std::wstring& tableName, const std::wstring& metaId) override;
    RESULT excute(const std::wstring& text) override;
    RESULT customQuery(const data::Record&) override { return RESULT_OK; }
    RESULT save(const ByteArray& packet) override;
    RESULT saveChanges(const TableChanges& changes) override;
    bool setDatabaseServlet(IComponent* servlet) override;
    bool removeDatabaseServlet() override;

private:
    // A save through the servlet's procedure ("save" of a packet, "saveChanges" of the logs),
    // reported to the data set.
    void saveThrough(const char* procedure, void* changes);
    // The servlet's procedure with these arguments; false when there is no servlet or it did
    // not answer 3.
    bool callServlet(const char* procedure, ProcArgs& args);
    // The servlet's answer, which the data set's tables may take the bytes of.
    void deliverQuery(bool called, bool ok, data::Record& result, bool everyTable,
                      const std::wstring& message, const TakenForms* forms = nullptr);

    FeaturePlugSlotS<feature::DatabaseServlet> servlet_;
    DataSetLink dataSet_;
};

}  // namespace kiv::mvc3
