// The data-source and simulation components made by id: loading a folder of dictionaries, the
// "Simulate" slot, routing value records, the data-changed signal, and a simulation whose
// values reach the graphics library on the owner's thread.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "dictionaryfixtures.h"
#include "kiv.pxl/source/datasourceimpl.h"
#include "kiv.pxl/source/pxldatasource.h"
#include "kiv.pxl/source/simulateimpl.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/callrecorder.h"
#include "kivtest/loglistener.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "kx/source/datasourcemanager.h"
#include "pxltesting.h"
#include "setdatajournal.h"

namespace {

using kiv::data::Record;
using kiv::pxl::DataSourceImpl;
using kiv::pxl::PxlDataSource;
using kiv::pxl::SimulateImpl;
using pxltest::dictionary;
using pxltest::field;

const kiv::EventId kDataChanged("kiv.pxl.signal.pxldata.datachanged", "#x");

// Makes both components by class id and connects a call recorder to the data-changed signal, so a
// test can tell values that reached the graphics library (the journal) from values that were
// signalled (the listener).
class DataSourceComponent : public ::testing::Test {
protected:
    void SetUp() override {
        pxltest::useBundles();
        dataSource =
            dynamic_cast<DataSourceImpl*>(kiv::createComponent("kiv.pxl.DataSource", nullptr));
        simulate = dynamic_cast<SimulateImpl*>(kiv::createComponent("kiv.pxl.Simulate", nullptr));
        ASSERT_NE(dataSource, nullptr);
        ASSERT_NE(simulate, nullptr);
        listener.addSignalSlot("onDataChanged", kDataChanged);
        ASSERT_TRUE(
            kiv::connectSignal(dataSource, kDataChanged, &listener, "onDataChanged", false));
    }
    void TearDown() override {
        // The null checks cover a SetUp that failed half way and the test that releases the data
        // source itself. Releasing here, before the members are destroyed, means the run-later
        // host and the listener outlive both components.
        if (simulate != nullptr) simulate->release();
        if (dataSource != nullptr) dataSource->release();
    }

    std::vector<PxlDataSource*> sources() {
        std::vector<PxlDataSource*> out;
        dataSource->dataSources(out);
        return out;
    }
    std::wstring folderUrl() const { return std::filesystem::path(folder.path()).wstring(); }

    kivtest::RunLaterHost host;
    kivtest::TempDir folder;
    kivtest::CallRecorder listener;
    DataSourceImpl* dataSource = nullptr;
    SimulateImpl* simulate = nullptr;
};

// Five candidates, each but the first with one reason to be passed over: an int field without
// maxValue, another extension, a leading dot, and a symbolic link.
TEST_F(DataSourceComponent, LoadsTheValidDictionariesOfAFolderOnly) {
    pxltest::writeFile(folder.file("plant.tdic"),
                       dictionary("plant", {field("a", "type=2 minValue=0.0 maxValue=1.0")}));
    pxltest::writeFile(folder.file("broken.tdic"),
                       dictionary("broken", {field("i", "type=1 minValue=0.0")}));
    pxltest::writeFile(folder.file("other.dic"), dictionary("other", {field("b", "type=3")}));
    pxltest::writeFile(folder.file(".hidden.tdic"), dictionary("hidden", {field("b", "type=3")}));
    kivtest::TempDir outside;
    pxltest::writeFile(outside.file("linked.tdic"), dictionary("linked", {field("b", "type=3")}));
    // The linked dictionary is valid and has the right extension, so being a link is the only
    // thing that can keep it out.
    std::filesystem::create_symlink(outside.file("linked.tdic"), folder.file("link.tdic"));

    kivtest::LogListener log(kiv::Log::instance());
    ASSERT_TRUE(log.connectAll());
    EXPECT_EQ(dataSource->loadDataSources(folderUrl()), kiv::RESULT_OK);
    ASSERT_EQ(sources().size(), 1u);
    EXPECT_EQ(sources()[0]->name(), "plant");
    // The user's log names the component, never the place of its source file in a build tree.
    std::vector<std::wstring> loaded;
    for (const auto& event : log.events) {
        if (event.kind == "add" && event.text.find(L"词典加载成功") != std::wstring::npos)
            loaded.push_back(event.text);
    }
    ASSERT_EQ(loaded.size(), 1u);
    // rfind with start position 0 can match only at the beginning, which makes this a test for the
    // prefix.
    EXPECT_EQ(loaded[0].rfind(L"[DataSourceImpl , ", 0), 0u) << kiv::toString(loaded[0]);
    kx::DataSource registered;
    ASSERT_TRUE(kx::findDataSource("plant", registered));
    EXPECT_TRUE(registered.is(sources()[0]));
    // Accepts either outcome for a rejected dictionary: no entry under the name, or an entry that
    // is not valid.
    EXPECT_FALSE(kx::findDataSource("broken", registered) && registered.isValid());
}

// Covers an unknown alias and a missing folder below an existing one. Neither is an error to the
// caller: the result stays RESULT_OK, so callers have to look at the sources to learn that nothing
// was loaded.
TEST_F(DataSourceComponent, AFolderThatDoesNotResolveLoadsNothing) {
    EXPECT_EQ(dataSource->loadDataSources(L":nosuchalias/dictionaries"), kiv::RESULT_OK);
    EXPECT_EQ(dataSource->loadDataSources(folderUrl() + L"/missing"), kiv::RESULT_OK);
    EXPECT_TRUE(sources().empty());
}

TEST_F(DataSourceComponent, ASecondLoadOfANameReplacesTheFirst) {
    pxltest::writeFile(folder.file("a.tdic"), dictionary("plant", {field("b", "type=3")}));
    ASSERT_EQ(dataSource->loadDataSource(folder.wfile("a.tdic")), kiv::RESULT_OK);
    ASSERT_EQ(dataSource->loadDataSource(folder.wfile("a.tdic")), kiv::RESULT_OK);
    ASSERT_EQ(sources().size(), 1u);
    kx::DataSource registered;
    // The registry must hold the surviving source; an entry still pointing to the first one would
    // refer to a source the component no longer lists.
    ASSERT_TRUE(kx::findDataSource("plant", registered));
    EXPECT_TRUE(registered.is(sources()[0]));
}

TEST_F(DataSourceComponent, SetDataReachesTheNamedSourceWithoutTheSignal) {
    pxltest::writeFile(folder.file("a.tdic"), dictionary("plant", {field("b", "type=3")}));
    dataSource->loadDataSource(folder.wfile("a.tdic"));
    // Only subscribed fields reach the graphics library, so without this the journal would stay
    // empty for the matching keyword too.
    sources()[0]->subscribe({"b"});
    pxltest::SetDataJournal journal;
    Record values("elsewhere");
    values.push("b")
        .setValueByName("type", std::string("bool"), true)
        .setValueByName("value", true, true);
    // The record's keyword picks the source. No source is called "elsewhere", so the call succeeds
    // and delivers nothing; the same record renamed to "plant" arrives.
    EXPECT_EQ(dataSource->setData(values), kiv::RESULT_OK);
    EXPECT_TRUE(journal.entries().empty());
    values.setKeyword("plant");
    EXPECT_EQ(dataSource->setData(values), kiv::RESULT_OK);
    ASSERT_EQ(journal.entries().size(), 1u);
    EXPECT_EQ(journal.entries()[0].field, "b");
    EXPECT_TRUE(listener.calls().empty());
}

TEST_F(DataSourceComponent, SendDataChangedSendsOneSignalWithTheRecord) {
    Record values("plant");
    values.push("a");
    EXPECT_EQ(dataSource->sendDataChanged(values), kiv::RESULT_OK);
    // The recorder writes a record as its keyword and number of children, here one pushed field.
    EXPECT_EQ(listener.calls(), (std::vector<std::string>{"onDataChanged(plant/1)"}));
}

TEST_F(DataSourceComponent, TheSimulateSlotTakesOnlySimulationComponents) {
    EXPECT_FALSE(dataSource->installPlugToSlot("Simulate", &listener));
    // Installing matches the slot name by exact case, whereas the getPlugs call further down finds
    // the same slot as "SIMULATE".
    EXPECT_FALSE(dataSource->installPlugToSlot("simulate", simulate));
    ASSERT_TRUE(dataSource->installPlugToSlot("Simulate", simulate));
    EXPECT_EQ(dataSource->simulate(), simulate);
    // One install links both ways: the data source knows its simulation, and the simulation knows
    // the source it is to drive.
    EXPECT_EQ(simulate->dataSource(), dataSource);
    std::vector<kiv::IComponent*> plugs;
    EXPECT_TRUE(dataSource->getPlugs("SIMULATE", plugs));
    EXPECT_EQ(plugs, (std::vector<kiv::IComponent*>{simulate}));
    EXPECT_FALSE(dataSource->getPlugs("Other", plugs));

    dataSource->uninstallPlugFromSlot("Simulate", &listener);  // no simulation: kept
    EXPECT_EQ(dataSource->simulate(), simulate);
    // An empty slot name with a null plug clears the simulation, unlike the call above, whose plug
    // is not a simulation component.
    dataSource->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(dataSource->simulate(), nullptr);
    EXPECT_EQ(simulate->dataSource(), dataSource) << "removal leaves the reference";
    EXPECT_TRUE(dataSource->setSimulate(simulate));
    // Unlike installPlugToSlot, which refuses a component of the wrong kind, setSimulate answers
    // true and leaves the data source with no simulation.
    EXPECT_TRUE(dataSource->setSimulate(&listener));
    EXPECT_EQ(dataSource->simulate(), nullptr);
}

TEST_F(DataSourceComponent, NeitherComponentHasProperties) {
    Record value;
    kiv::Order order;
    // "Simulate" names a slot, and that does not make it readable as a property.
    EXPECT_EQ(dataSource->getProperty("Simulate", value, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(simulate->setProperty("x", value, order), kiv::RESULT_NO_PROPERTY);
}

TEST_F(DataSourceComponent, SimulatedValuesReachTheLibraryAndTheSignalOnTheOwnersThread) {
    pxltest::writeFile(folder.file("a.tdic"),
                       dictionary("plant", {field("a", "type=2 minValue=0.0 maxValue=100.0"),
                                            field("b", "type=3")}));
    dataSource->loadDataSource(folder.wfile("a.tdic"));
    // Field "b" stays unsubscribed on purpose: it must be missing from the journal yet still be
    // counted in the signalled record.
    sources()[0]->subscribe({"a"});
    ASSERT_TRUE(dataSource->installPlugToSlot("Simulate", simulate));
    pxltest::SetDataJournal journal;
    EXPECT_EQ(simulate->start(), kiv::RESULT_OK);
    EXPECT_TRUE(sources()[0]->isSimulating());
    // The worker only queues its records. They are applied while the host serves its queue on this
    // thread, so a plain wait here would never see an entry.
    ASSERT_TRUE(host.serveUntil([&] { return !journal.entries().empty(); }));
    EXPECT_EQ(simulate->stop(), kiv::RESULT_OK);
    EXPECT_FALSE(sources()[0]->isSimulating());

    const auto entry = journal.entries()[0];
    EXPECT_EQ(entry.thread, std::this_thread::get_id());
    EXPECT_EQ(entry.source, "plant");
    EXPECT_EQ(entry.field, "a");
    double value = 0;
    EXPECT_TRUE(entry.value.get(value));
    // Field "a" comes first in name order and the phase starts at 0, so the first step gives (sin
    // 0 + 1) * 50 + 0 = 50 exactly. Later steps differ, which is why the first entry is the one
    // checked.
    EXPECT_DOUBLE_EQ(value, 50.0);
    for (const auto& seen : journal.entries()) EXPECT_NE(seen.field, "b") << "not subscribed";
    ASSERT_FALSE(listener.calls().empty());
    // Both fields are in the signalled record, subscribed or not, hence 2 where the journal shows
    // only "a".
    EXPECT_EQ(listener.calls()[0], "onDataChanged(plant/2)");
}

// The release happens while a worker may be in the middle of a step, so it has to end that worker
// before the source it refers to goes away.
TEST_F(DataSourceComponent, ReleasingTheDataSourceMidSimulationStopsItsWorkers) {
    pxltest::writeFile(folder.file("a.tdic"), dictionary("plant", {field("b", "type=3")}));
    dataSource->loadDataSource(folder.wfile("a.tdic"));
    ASSERT_TRUE(dataSource->installPlugToSlot("Simulate", simulate));
    simulate->start();
    dataSource->release();
    // Keeps TearDown from releasing the component a second time.
    dataSource = nullptr;
    // The simulation holds only a weak handle, which reads as null once the component is gone;
    // start() and stop() must then still answer RESULT_OK.
    EXPECT_EQ(simulate->dataSource(), nullptr);
    EXPECT_EQ(simulate->start(), kiv::RESULT_OK);  // nothing left to simulate
    EXPECT_EQ(simulate->stop(), kiv::RESULT_OK);
}

}  // namespace
