#pragma once
// For kiv.mvc3's tests: the bundle loaded from the run tree and unloaded around each test,
// meta definitions of plain fields, a listener that journals or refuses signals, and data sets
// made from a definition.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/tablemetamanager.h"
#include "kivtest/bundlecomponenttest.h"

namespace mvc3test {

using Fields = std::vector<std::pair<std::wstring, std::wstring>>;

// Registers a meta definition of plain fields, each a name and a value type id.
inline void registerMeta(const std::wstring& id, const Fields& fields) {
    kiv::data::Record record("meta");
    for (const auto& field : fields) {
        kiv::data::Record& child = record.push("field");
        child.setValueByName("name", field.first);
        child.setValueByName("metameta", field.second);
    }
    bool loaded = false;
    ASSERT_TRUE(kiv::getMetaManager().createMetaDefine(id, record, loaded).isValid());
}

// A table's change log as it stands in a save packet.
struct LogEntry {
    std::wstring name;
    std::wstring metaId;
    kiv::ByteArray log;
    bool complete = false;  // name, meta id and log all present
};
inline LogEntry logEntryOf(const kiv::data::Record& child) {
    LogEntry entry;
    const bool named = child.getValueByName("name", entry.name);
    const bool typed = child.getValueByName("metaid", entry.metaId);
    entry.complete = named && typed && child.getValueByName("log", entry.log);
    return entry;
}

// A "datatable" child of a definition.
inline kiv::data::Record& defineTable(kiv::data::Record& definition, const std::wstring& name,
                                      const std::wstring& meta) {
    kiv::data::Record& table = definition.push("datatable");
    table.setValueByName("name", name);
    table.setValueByName("meta", meta);
    return table;
}

// Listens to signals: journals the wide-text ones (ErrorInfo) and the empty ones by id, and
// answers `answer` (0 refuses).
class SignalProbe : public kiv::BasicComponent {
public:
    SignalProbe() {
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.Mvc3Probe", "kiv.test.IMvc3Probe", nullptr,
                                    false);
        meta_->registerKpcCallBack("onText", "#C", &SignalProbe::onText);
        meta_->registerKpcCallBack("onEmpty", "", &SignalProbe::onEmpty);
        meta_->registerKpcCallBack("onId", "#B", &SignalProbe::onId);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~SignalProbe() override { runtimeData().release(); }

    bool listenText(kiv::IComponent* source, const char* id) {
        return source->runtimeData().connectEventListener(kiv::EventId(id, "#C"), this, "onText",
                                                          false);
    }
    bool listen(kiv::IComponent* source, const char* id) {
        return source->runtimeData().connectEventListener(kiv::EventId(id, ""), this, "onEmpty",
                                                          false);
    }

    std::vector<std::wstring> texts;
    std::vector<std::string> ids;
    int empties = 0;
    kiv::RESULT answer = kiv::RESULT_OK;

private:
    static kiv::RESULT onText(kiv::IComponent* self, void** args) {
        auto* probe = static_cast<SignalProbe*>(self);
        probe->texts.push_back(*static_cast<std::wstring*>(args[1]));
        return probe->answer;
    }
    static kiv::RESULT onId(kiv::IComponent* self, void** args) {
        auto* probe = static_cast<SignalProbe*>(self);
        probe->ids.push_back(*static_cast<std::string*>(args[1]));
        return probe->answer;
    }
    static kiv::RESULT onEmpty(kiv::IComponent* self, void**) {
        auto* probe = static_cast<SignalProbe*>(self);
        ++probe->empties;
        return probe->answer;
    }

    kiv::MetaObject* meta_;
};

class Mvc3BundleTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        static const bool added = [] {
            const std::string root = KIV_BUNDLE_ROOT;
            kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"mvc3 bundles");
            return true;
        }();
        (void)added;
    }

    kiv::mvc3::IDataTable* makeTable() {
        return kiv::mvc3::IDataTable::cast(make("kiv.mvc3.DataTable"));
    }
    kiv::mvc3::IDataSet* makeDataSet(const kiv::data::Record& definition) {
        auto* dataSet = kiv::mvc3::IDataSet::cast(make("kiv.mvc3.DataSet"));
        if (dataSet == nullptr) return nullptr;
        dataSet->setConfigure(definition);
        return dataSet;
    }
    kiv::mvc3::IDataTable* tableOf(kiv::mvc3::IDataSet* dataSet, const std::wstring& name) {
        kiv::IComponent* table = nullptr;
        dataSet->getDataTable(name, table);
        return kiv::mvc3::IDataTable::cast(table);
    }
};

}  // namespace mvc3test
