#pragma once
// The data-set component: named data tables built from a definition, the outside tables that
// share them by name, and the traffic with the provider.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kiv.mvc3/features.h"
#include "kiv.mvc3/idataset.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
struct TakenForms;
}

namespace kiv::mvc3 {

class DataTableImpl;
class IDataTable;

class DataSetImpl : public kit::PropertiesByName<kit::PlugsByTable<IDataSet>> {
public:
    DataSetImpl();
    ~DataSetImpl() override;

    bool isReady() override { return loaded_; }
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT setConfigureURL(const std::wstring& url) override;
    RESULT getConfigureURL(std::wstring& out) override;
    RESULT setConfigure(const data::Record& definition) override;
    RESULT getConfigure(data::Record& out) override;
    bool setDataProvider(IComponent* provider) override;
    bool removeDataProvider() override;
    RESULT loadConfigure() override;
    RESULT getDataTable(const std::wstring& name, IComponent*& out) override;
    RESULT getDataTableNames(std::vector<std::wstring>& out) override;
    RESULT getDataProvider(Feature& out) override;
    RESULT loadData(const data::Record& result, bool everyTable, std::wstring& message) override;
    // As loadData, the tables taking the result's bytes (the result is left without them).
    // With `forms`, the bytes of the tables they name are read as those tables ask for them.
    RESULT takeData(data::Record& result, bool everyTable, std::wstring& message,
                    const TakenForms* forms);
    RESULT updateData(const ByteArray& result) override;
    RESULT requestSave() override;
    RESULT save() override;
    RESULT hasEmptyDataTable(bool& out) override;
    RESULT clearData() override;
    RESULT cancel() override;
    RESULT afterQuery() override { return RESULT_OK; }
    RESULT reportError(const std::wstring& text) override;
    RESULT afterSave() override { return RESULT_OK; }
    RESULT saveFailed(const std::wstring& text) override;
    RESULT attachDataTable(IComponent* table) override;
    RESULT detachDataTable(IComponent* table) override;
    RESULT reloadConfigure() override;

private:
    // loadData; with `takeBytes` the tables take the result's bytes.
    RESULT loadAnswer(const data::Record& result, bool everyTable, bool takeBytes,
                      const TakenForms* forms, std::wstring& message);
    // Tells a provider entering the slot of this data set.
    void introduceToProvider();

    struct TableEntry {
        std::wstring name;
        ComponentWeakHandle table;
        int origin = 1;  // 1 defined here, 2 an outside table under its own name
        bool logged = true;
    };

    bool loadDefinition();
    void releaseOwnTables();
    bool bindAttached(IComponent* table);
    bool unbindAttached(IComponent* table);
    // The live tables of this bundle's class, in name order.
    std::vector<DataTableImpl*> liveTables() const;
    void passState(int code);
    void sendError(const std::wstring& text);
    void setStoresReadOnly(bool readOnly);

    FeaturePlugSlotS<feature::DataProvider> dataProvider_;
    std::wstring configureURL_;
    data::Record configure_;
    bool loaded_ = false;
    std::map<std::wstring, TableEntry> tables_;
    std::map<std::wstring, IComponent*> ownTables_;
    std::map<IComponent*, ComponentWeakHandle> attachedTables_;
    std::set<std::wstring> definedNames_;
    bool saving_ = false;
};

}  // namespace kiv::mvc3
