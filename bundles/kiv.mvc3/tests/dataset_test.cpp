// Data sets: faulty definitions, the save packet, vetoes, one save per turn, query results with
// a faulty child, and the local provider's paths to the data set.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.mvc3/idataproviders.h"
#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/order.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/btable.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "mvc3_testsupport.h"
#include "servletdouble.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::mvc3::IDataSet;
using kiv::mvc3::IDataTable;

// Ids of the two metas the tables are built on. A table definition names its meta by this id, and
// a reference between tables names its target by it too, not by the table's name.
const std::wstring kOrder = L"mvc3test.Order";
const std::wstring kLine = L"mvc3test.Line";

// Fixture for data sets of orders and lines. It registers the two metas before each test, and
// twoTables() builds the usual chain in which the data set holds a provider and the provider holds
// the servlet double.
class DataSetTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kOrder, {{L"no", L"int32"}, {L"name", L"wstring"}});
        mvc3test::registerMeta(kLine, {{L"order", L"int32"}, {L"qty", L"int32"}});
    }

    // Two tables, orders and lines, and a data set with a local provider on the servlet.
    IDataSet* twoTables(mvc3test::ServletDouble* servlet, bool linesLogged = true) {
        // With a null servlet the data set gets no provider and provider_ keeps its earlier value.
        // The lines table can be left out of logging, so that its changes do not count for a save.
        Record definition("dataset");
        mvc3test::defineTable(definition, L"orders", kOrder);
        Record& lines = mvc3test::defineTable(definition, L"lines", kLine);
        if (!linesLogged) lines.setValueByName("haslog", false);
        IDataSet* dataSet = makeDataSet(definition);
        EXPECT_EQ(dataSet->loadConfigure(), RESULT_OK);
        if (servlet != nullptr) {
            kiv::IComponent* provider = make("kiv.mvc3.LocalDataProvider");
            // The servlet double belongs to the calling test and is only plugged in here. It
            // therefore has to live as long as the provider may still call it.
            EXPECT_TRUE(provider->installPlugToSlot("DatabaseServlet", servlet));
            EXPECT_TRUE(dataSet->installPlugToSlot("DataProvider", provider));
            provider_ = kiv::mvc3::ILocalDataProvider::cast(provider);
        }
        return dataSet;
    }

    // The provider of the latest twoTables() call that had a servlet; an earlier one is no longer
    // reachable through it.
    kiv::mvc3::ILocalDataProvider* provider_ = nullptr;
};

struct DefinitionCase {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing: the meta ids
    // they use are constants of the namespace.
    void (*build)(Record& definition);
};

// Each row carries a single fault, so a refusal can be traced to it.
const DefinitionCase kFaultyDefinitions[] = {
    {"a table without name",
     [](Record& d) {
         d.push("datatable").setValueByName("meta", kOrder);
         // A sound table next to the faulty one. The test expects no table names at all, so one
         // bad table has to discard the good one as well.
         mvc3test::defineTable(d, L"ok", kOrder);
     }},
    {"a table without meta",
     [](Record& d) { d.push("datatable").setValueByName("name", std::wstring(L"orders")); }},
    {"two tables of one name",
     [](Record& d) {
         // The metas differ, so it is the shared name alone that makes the definition faulty.
         mvc3test::defineTable(d, L"orders", kOrder);
         mvc3test::defineTable(d, L"orders", kLine);
     }},
    {"a reference to no table's meta",
     [](Record& d) {
         Record& lines = mvc3test::defineTable(d, L"lines", kLine);
         Record& reference = lines.push("singlereference");
         reference.setValueByName("name", std::wstring(L"order"));
         reference.setValueByName("datatable", std::wstring(L"orders"));  // a name, not a meta
         // The table is present in the definition. What fails is only that the reference gives its
         // name where the meta id is looked for.
         mvc3test::defineTable(d, L"orders", kOrder);
     }},
    {"a reference without its target",
     [](Record& d) {
         Record& lines = mvc3test::defineTable(d, L"lines", kLine);
         lines.push("singlereference").setValueByName("name", std::wstring(L"order"));
     }},
};

TEST_F(DataSetTest, AFaultyDefinitionLeavesNoTable) {
    for (const DefinitionCase& c : kFaultyDefinitions) {
        Record definition("dataset");
        c.build(definition);
        IDataSet* dataSet = makeDataSet(definition);
        EXPECT_EQ(dataSet->loadConfigure(), RESULT_NONE) << c.what;
        // Reloading answers RESULT_OK for the same definition that loading refuses, so its answer
        // does not tell whether there are tables; the names and isReady() do.
        EXPECT_EQ(dataSet->reloadConfigure(), RESULT_OK) << c.what;
        std::vector<std::wstring> names;
        dataSet->getDataTableNames(names);
        EXPECT_TRUE(names.empty()) << c.what;
        EXPECT_FALSE(dataSet->isReady()) << c.what;
    }
}

TEST_F(DataSetTest, TwoTablesOfOneMetaLoadAndAReferenceLinksTheLaterOne) {
    // Two tables may share a meta as long as their names differ. The reference then has two
    // candidates, which must not make the load fail; the names come back in the order of the
    // definition.
    Record definition("dataset");
    mvc3test::defineTable(definition, L"a", kOrder);
    mvc3test::defineTable(definition, L"b", kOrder);
    Record& lines = mvc3test::defineTable(definition, L"lines", kLine);
    Record& reference = lines.push("singlereference");
    reference.setValueByName("name", std::wstring(L"order"));
    reference.setValueByName("datatable", kOrder);
    IDataSet* dataSet = makeDataSet(definition);
    ASSERT_EQ(dataSet->loadConfigure(), RESULT_OK);
    std::vector<std::wstring> names;
    dataSet->getDataTableNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>({L"a", L"b", L"lines"}));
}

TEST_F(DataSetTest, TheSavePacketHoldsOnlyLoggedTablesWithChanges) {
    mvc3test::ServletDouble servlet;
    servlet.ok = true;
    // An empty root record is the smallest answer the save can read back. Without it the servlet's
    // consent would still end in a load error, as the last case of the next test shows.
    Record stored("root");
    stored.write(servlet.saveAnswer);
    IDataSet* dataSet = twoTables(&servlet, false);
    IDataTable* lines = tableOf(dataSet, L"lines");
    std::string id;
    ASSERT_EQ(lines->appendObject(id), RESULT_OK);
    EXPECT_EQ(dataSet->save(), RESULT_OK);
    EXPECT_TRUE(servlet.calls.empty()) << "only an unlogged table changed: nothing is sent";

    IDataTable* orders = tableOf(dataSet, L"orders");
    // Both tables have changes now, but lines is not logged, so the packet below must hold one
    // child and not two.
    ASSERT_EQ(orders->appendObject(id), RESULT_OK);
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    ASSERT_EQ(servlet.calls, std::vector<std::string>({"save"}));
    Record packet;
    // The position is set back to the start so that the packet is read from its first byte.
    servlet.lastPacket.setPosition(0);
    ASSERT_TRUE(packet.read(servlet.lastPacket));
    EXPECT_EQ(packet.keyword(), "root");
    ASSERT_EQ(packet.count(), 1u);
    const Record& child = packet.const_at(0u);
    EXPECT_EQ(child.keyword(), "datatable");
    const mvc3test::LogEntry entry = mvc3test::logEntryOf(child);
    EXPECT_TRUE(entry.complete);
    EXPECT_EQ(entry.name, L"orders");
    EXPECT_EQ(entry.metaId, kOrder);

    // The answer was applied: the logs are clear and a second save sends nothing.
    EXPECT_EQ(orders->hasLog(), RESULT_NONE);
    // The call count stays at 1: a save without changes succeeds and does not reach the servlet.
    ASSERT_EQ(dataSet->save(), RESULT_OK);
    EXPECT_EQ(servlet.calls.size(), 1u);
}

TEST_F(DataSetTest, SaveFailuresReportTheirTextAndLeaveTheStoresWritable) {
    // Two answers are kept apart here: servletAnswer is the result of the call itself, and ok is
    // what the servlet reports about the work.
    struct Case {
        const char* what;
        kiv::RESULT servletAnswer;
        bool ok;
        std::wstring expected;
    };
    // The first case shows the servlet's own text and the second a fixed one. In the third both
    // answers are good, but saveAnswer was left unfilled and cannot be read. Its text starts with
    // a line break since it is made to follow an earlier message, and here there is none.
    const Case cases[] = {
        {"the servlet says no", RESULT_OK, false, L"servlet says no"},
        {"the servlet is not found", RESULT_NONE, true, L"本地数据服务无效，保存失败！"},
        {"an unreadable answer", RESULT_OK, true, L"\n加载保存数据失败！"},
    };
    for (const Case& c : cases) {
        mvc3test::ServletDouble servlet;
        servlet.answer = c.servletAnswer;
        servlet.ok = c.ok;
        IDataSet* dataSet = twoTables(&servlet);
        mvc3test::SignalProbe probe;
        ASSERT_TRUE(probe.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
        std::string id;
        IDataTable* orders = tableOf(dataSet, L"orders");
        ASSERT_EQ(orders->appendObject(id), RESULT_OK);
        // A failure is known from the ErrorInfo signal and not from the result: the repeated save
        // below answers RESULT_OK and reports an error all the same.
        dataSet->save();
        EXPECT_EQ(probe.texts, std::vector<std::wstring>({c.expected})) << c.what;
        // The write succeeds only if the failed save has opened the store again, and the log must
        // still be there so that a later save can send the same changes.
        EXPECT_EQ(orders->setInt32(id, L"no", 3), RESULT_OK) << c.what << ": store writable";
        EXPECT_EQ(orders->hasLog(), RESULT_OK) << c.what << ": changes kept";
        probe.texts.clear();
        EXPECT_EQ(dataSet->save(), RESULT_OK) << c.what << ": not stuck saving";
        // A new report shows that the second save really ran. Had the first left its mark of being
        // under way, the second would have ended without a text.
        EXPECT_EQ(probe.texts.size(), 1u) << c.what;
        // The servlet double and the probe end with this round of the loop, so the components
        // connected to them go first.
        release(dynamic_cast<kiv::IComponent*>(provider_));
        release(dataSet);
    }
}

TEST_F(DataSetTest, AVetoOrNoProviderStopsTheSave) {
    IDataSet* dataSet = twoTables(nullptr);
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    // Nothing has changed in this data set, yet the save is refused. The provider is therefore
    // checked before the question whether there is anything to save.
    EXPECT_EQ(dataSet->save(), RESULT_NONE);
    EXPECT_EQ(errors.texts, std::vector<std::wstring>({L"错误: 未装配DataProvider!"}));

    mvc3test::ServletDouble servlet;
    IDataSet* withProvider = twoTables(&servlet);
    mvc3test::SignalProbe veto;
    // A listener that answers RESULT_NONE to the request refuses it.
    veto.answer = RESULT_NONE;
    ASSERT_TRUE(veto.listen(withProvider, "kiv.mvc3.signal.dataset.RequestSave"));
    std::string id;
    // A real change is needed here, or the silent servlet could be explained by there being
    // nothing to send.
    tableOf(withProvider, L"orders")->appendObject(id);
    EXPECT_EQ(withProvider->save(), RESULT_NONE);
    EXPECT_EQ(veto.empties, 1);
    EXPECT_TRUE(servlet.calls.empty());
}

TEST_F(DataSetTest, TwoSaveRequestsInOneTurnGiveOneSave) {
    // The host holds back calls meant for later until kiv_runlater_run() runs them, which lets the
    // test decide when the turn ends.
    kivtest::RunLaterHost host;
    mvc3test::ServletDouble servlet;
    Record stored("root");
    stored.write(servlet.saveAnswer);
    IDataSet* dataSet = twoTables(&servlet);
    std::string id;
    tableOf(dataSet, L"orders")->appendObject(id);
    // Both requests are accepted, but they only mark the save for later. The second finds one
    // already waiting and adds none, so the servlet sees one call after the turn.
    EXPECT_EQ(dataSet->requestSave(), RESULT_OK);
    EXPECT_EQ(dataSet->requestSave(), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(servlet.calls, std::vector<std::string>({"save"}));
}

TEST_F(DataSetTest, AQueryChildWithoutDataIsSkippedAndReported) {
    mvc3test::ServletDouble servlet;
    IDataSet* dataSet = twoTables(&servlet);
    // The orders' bytes come from a table of one object.
    IDataTable* source = makeTable();
    source->setMetaID(kOrder);
    int index = -1;
    source->appendObjectById("o1", index);
    kiv::BTable store;
    source->getTable(store);
    kiv::ByteArray bytes(0, 512);
    // The data of a query child is the stored form of a table, so a real table with one object is
    // written out to get valid bytes.
    ASSERT_TRUE(store.write(bytes));
    Record& orders = servlet.result.push("table");
    orders.setValueByName("tablename", std::wstring(L"orders"));
    orders.setValueByName("data", bytes);
    // This child has its table name but no data. It comes after the good one, whose object must
    // stay loaded all the same.
    servlet.result.push("table").setValueByName("tablename", std::wstring(L"lines"));
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    // The query answers RESULT_OK although a child was skipped; the two error texts are the only
    // sign of it.
    ASSERT_EQ(provider_->query(Record()), RESULT_OK);
    int count = 0;
    tableOf(dataSet, L"orders")->count(count);
    EXPECT_EQ(count, 1) << "the good child loaded";
    tableOf(dataSet, L"lines")->count(count);
    EXPECT_EQ(count, 0) << "the child without data read nothing";
    // The data set reports what it skipped; the provider then adds that the load failed.
    ASSERT_EQ(errors.texts.size(), 2u);
    EXPECT_NE(errors.texts[0].find(L"tablename或data"), std::wstring::npos);
    const std::wstring tail = L"\n加载查询数据失败！";
    // The second text repeats the first and adds a line of its own, so a listener that shows just
    // the latest one loses nothing.
    EXPECT_EQ(errors.texts[1], errors.texts[0] + tail);
}

TEST_F(DataSetTest, AServletThatSaysNoIsReportedAndNothingLoads) {
    mvc3test::ServletDouble servlet;
    servlet.ok = false;
    IDataSet* dataSet = twoTables(&servlet);
    mvc3test::SignalProbe errors;
    ASSERT_TRUE(errors.listenText(dataSet, "kiv.mvc3.signal.dataset.ErrorInfo"));
    mvc3test::SignalProbe loaded;
    ASSERT_TRUE(loaded.listen(dataSet, "kiv.mvc3.signal.dataset.AfterDataSetLoadData"));
    provider_->query(Record());
    EXPECT_EQ(errors.texts, std::vector<std::wstring>({L"servlet says no"}));
    // When the servlet refuses, the data set must not announce a load, or views would take the old
    // content for new.
    EXPECT_EQ(loaded.empties, 0);
    servlet.ok = true;
    provider_->query(Record());
    EXPECT_EQ(loaded.empties, 1) << "an empty result loads";
    // Dropping the query calls leaves the journal with the two createTable calls alone.
    servlet.calls.clear();
    EXPECT_EQ(provider_->createTable(L"t", L"m"), RESULT_OK);
    servlet.ok = false;
    EXPECT_EQ(provider_->createTable(L"t", L"m"), RESULT_OK);
    EXPECT_EQ(servlet.calls, std::vector<std::string>({"createTable", "createTable"}));
    EXPECT_EQ(errors.texts.size(), 1u) << "createTable reports nothing";
}

TEST_F(DataSetTest, TheDefinitionComesFromARecordFileNamedByItsProperty) {
    kivtest::TempDir folder;
    // The alias makes ":mvc3cfg/set.rec" lead to the file set.rec in the temporary folder. The
    // folder object must outlive loadConfigure(), which reads the file.
    kiv::appendResourceAlias(L"mvc3cfg", kiv::toWString(folder.path()));
    Record definition("dataset");
    mvc3test::defineTable(definition, L"orders", kOrder);
    ASSERT_TRUE(definition.writeToRecordFile(kiv::toWString(folder.file("set.rec"))));
    auto* dataSet = IDataSet::cast(make("kiv.mvc3.DataSet"));
    Record value;
    value.setValueByName("_configureURL", std::wstring(L":mvc3cfg/set.rec"));
    // The property is found in any case, here in lower case, while the value inside the record
    // goes by the name "_configureURL".
    ASSERT_EQ(dataSet->setProperty("configureurl", value, kiv::Order()), RESULT_OK);
    ASSERT_EQ(dataSet->loadConfigure(), RESULT_OK);
    std::vector<std::wstring> names;
    dataSet->getDataTableNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>({L"orders"}));
    Record out;
    kiv::Order order;
    ASSERT_EQ(dataSet->getProperty("ConfigureURL", out, order), RESULT_OK);
    std::wstring url;
    EXPECT_TRUE(out.getValueByName("_configureURL", url));
    // The address comes back as it was set, with the alias and not with the folder it stands for.
    EXPECT_EQ(url, L":mvc3cfg/set.rec");
    EXPECT_EQ(dataSet->setProperty("Nothing", value, kiv::Order()), kiv::RESULT_NO_PROPERTY);
}

TEST_F(DataSetTest, ProviderSlotIsFoundInAnyCaseButPluggedOnlyByItsExactName) {
    IDataSet* dataSet = twoTables(nullptr);
    kiv::IComponent* provider = make("kiv.mvc3.LocalDataProvider");
    std::vector<kiv::IComponent*> plugs;
    EXPECT_TRUE(dataSet->getPlugs("dataprovider", plugs));
    // An empty slot answers one null entry and not an empty list, so a caller has to test the
    // entry before using it.
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>({nullptr}));
    EXPECT_FALSE(dataSet->installPlugToSlot("dataprovider", provider));
    EXPECT_TRUE(dataSet->installPlugToSlot("DataProvider", provider));
    plugs.clear();
    dataSet->getPlugs("DATAPROVIDER", plugs);
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>({provider}));
    dataSet->uninstallPlugFromSlot("", nullptr);
    plugs.clear();
    dataSet->getPlugs("DataProvider", plugs);
    // After the uninstall the slot is back to what it showed before the first plug.
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>({nullptr}));
}

}  // namespace
