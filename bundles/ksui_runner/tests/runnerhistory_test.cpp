// The example's history as the screen module keeps it: its model server holds the storage
// adapter in its slot "TDEngine", set up from the settings the runner hands the module (the
// example's "project.storage.rec" over the defaults), and the trend's synchronised chart view
// loads the store through the synchronisation client. Twenty minutes of simulated frames are
// stored; after a restart the view's first load holds them, and new frames follow them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmcommon/isyncchartview.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.tdengine/itdengine.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/loglistener.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "ksui_runner/historysettings.h"
#include "ksui_runner/screenrunner.h"
#include "runnertesting.h"

// The runtime's headers name members signals and slots: Qt's headers come after them.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace {

namespace dc = kiv::dkmcommon;
namespace k = kiv::dkmkernel;
using kiv::DateTime;
using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;

const std::string kHistoryExamples = std::string(KIV_SOURCE_DIR) + "/examples";
// Spacing of the simulated frames in milliseconds: five frames a second, so twenty minutes come to
// 1,200,000 / 200 = 6000 frames.
constexpr long long kHistoryFrameMs = 200;

IComponent* makeById(const char* id) {
    return kiv::createComponent(std::string(id), nullptr);
}

// One start of the example's station as the screen module wires it: the adapter plugged into
// the server, the server into the model, the store opened from the module's settings.
class Station {
public:
    // A constructor cannot use the ASSERT macros, which return from the calling function, so the
    // outcome goes into ready and failed. A test checks ready before it uses any other member.
    explicit Station(const Record& dictionary) {
        Record settings("storage");
        // The one settings record later goes to both the adapter and the synchronisation client,
        // so writer and reader agree on database and table.
        kiv::runner::buildHistorySettings(kiv::toWString(kHistoryExamples + "/demo"), L"demo",
                                          settings);
        storageComponent_ = makeById("kiv.tdengine.TDEngine");
        server_ = makeById(k::kModelServerClass);
        modelComponent_ = makeById(k::kModelClass);
        writerComponent_ = makeById(dc::kFrameWriterClass);
        historyComponent_ = makeById("kiv.tdengine.SyncClient");
        trendComponent_ = makeById(dc::kSyncChartViewClass);
        trend = dc::ISyncChartView::cast(trendComponent_);
        storage = kiv::tdengine::ITDEngine::cast(storageComponent_);
        writer_ = dc::IFrameWriter::cast(writerComponent_);
        auto* define = dc::IDataDefine::cast(modelComponent_);
        // Returning here leaves ready false, but the object counts as constructed, so the
        // destructor still runs and releases whatever parts were made.
        if (storage == nullptr || server_ == nullptr || define == nullptr || writer_ == nullptr ||
            historyComponent_ == nullptr || trend == nullptr) {
            failed = "a component cannot be made";
            return;
        }
        storage->createDatabase(settings);
        storage->createTable(settings, dictionary);
        storage->setConfig(settings);
        storage->open();
        // Calls by name take an array of untyped pointers: the first slot carries the argument
        // count, the following slots the addresses of the arguments.
        void* config[] = {kiv::ProcArgs::countSlot(1), &settings};
        // The module's assembly and set-up, step by step.
        const std::pair<const char*, bool> steps[] = {
            {"storage into the server", server_->installPlugToSlot("TDEngine", storageComponent_)},
            {"server into the model", modelComponent_->installPlugToSlot("ModelServer", server_)},
            {"model into the client",
             historyComponent_->installPlugToSlot("define", modelComponent_)},
            {"model into the view", trendComponent_->installPlugToSlot("define", modelComponent_)},
            {"client into the view",
             trendComponent_->installPlugToSlot("client", historyComponent_)},
            {"the view's storage", trend->setStorageName(L"history") == RESULT_OK},
            {"the dictionary",
             k::IModel::cast(modelComponent_)->loadDefine(dictionary) == RESULT_OK},
            {"the client's settings", historyComponent_->kpc("setConfig", config) == RESULT_OK},
            {"the writer's definition", writer_->setDefine(define)},
        };
        // The braced list above has already run every step, from top to bottom, even after one of
        // them failed. This loop just picks the first failure, since later ones may be its
        // consequences.
        for (const auto& [step, done] : steps) {
            if (!done && failed.empty()) failed = step;
        }
        ready = failed.empty();
    }
    // Releases in the reverse direction of the plugging: the view and its client first, then the
    // writer and the model, then the server and at last the storage that was plugged into it. The
    // interface pointers trend, storage and writer_ belong to these same components and are not
    // released separately.
    ~Station() {
        for (IComponent* part : {trendComponent_, historyComponent_, writerComponent_,
                                 modelComponent_, server_, storageComponent_}) {
            if (part != nullptr) part->release();
        }
    }

    // One computed frame of the trend's three variables, published by the server.
    void publish(const DateTime& at, double level) {
        // One writer serves all frames, so it is emptied before each is filled. The other two
        // values follow from the level: 1.25 gives a level_clear of 3.75 and a flow_in of 25.
        writer_->reset();
        writer_->setTimeStamp(at.value());
        writer_->setDouble("level_raw", level, 1, 0);
        writer_->setDouble("level_clear", 5 - level, 1, 0);
        writer_->setDouble("flow_in", level * 20, 1, 0);
        // This is the sole write path of the tests that use a Station: the server passes the frame
        // on to the adapter in its slot, and stored() then finds it as a row.
        k::IModelServer::cast(server_)->appendFrame(writer_);
    }
    // The screen module's frame handler: every published frame to the view.
    void publishToTrend(const DateTime& at, double level) {
        // The order matters: publish() fills the shared writer, and the view is then given that
        // same frame. A reset in between would hand it an empty one.
        publish(at, level);
        trend->addFrame(writer_);
    }
    // The view's points of a field: offsets (ms after the slice start) and values.
    std::pair<std::vector<double>, std::vector<double>> trendPoints(const char* field) {
        // The view's loading goes on in deferred calls, so they are run here before the buffers
        // are read. Repeating covers calls that queue further calls, and the fixed number keeps
        // the loop finite. A RunLaterHost must be alive in the test.
        for (int i = 0; i < 50; ++i) kiv_runlater_run();
        IComponent* buffer = nullptr;
        if (trend->fieldBuffer(field, buffer) != RESULT_OK) return {};
        return {values(buffer->getPlug("x")), values(buffer->getPlug("y"))};
    }
    // Asks the adapter directly, past the view and the client, so a test can tell what is stored
    // from what is displayed. Both ends of the range are included. A failed query gives an empty
    // list, which the callers' size checks turn into a test failure.
    std::vector<std::pair<DateTime, double>> stored(const DateTime& from, const DateTime& to) {
        Record rows;
        std::vector<std::pair<DateTime, double>> out;
        if (storage->query({"level_raw"}, from.value(), to.value(), rows) != RESULT_OK) return out;
        for (unsigned int i = 0; i < rows.count(); ++i) {
            DateTime ts;
            // No test writes a negative level, so -1 cannot be mistaken for a stored value.
            double level = -1;
            rows.const_at(i).getValueByName("ts", ts);
            rows.const_at(i).getValueByName("level_raw", level);
            out.emplace_back(ts, level);
        }
        return out;
    }

    bool ready = false;
    std::string failed;  // the first step of the set-up that failed
    kiv::tdengine::ITDEngine* storage = nullptr;
    dc::ISyncChartView* trend = nullptr;

private:
    // Copies the buffer out, so the result stays valid when the view changes it later. A plug that
    // is not a data buffer gives an empty vector.
    static std::vector<double> values(IComponent* plug) {
        std::vector<double> out;
        auto* buffer = dc::IDataBuffer::cast(plug);
        int size = 0;
        if (buffer != nullptr) buffer->size(size);
        for (int i = 0; i < size; ++i) {
            double v = 0;
            buffer->valueAt(i, v);
            out.push_back(v);
        }
        return out;
    }

    IComponent* storageComponent_ = nullptr;
    IComponent* server_ = nullptr;
    IComponent* modelComponent_ = nullptr;
    IComponent* writerComponent_ = nullptr;
    IComponent* historyComponent_ = nullptr;
    IComponent* trendComponent_ = nullptr;
    dc::IFrameWriter* writer_ = nullptr;
};

class RunnerHistoryTest : public ::testing::Test {
protected:
    // Runs once, ahead of the first test: the resource path and the alias are settings of the
    // whole process and are shared by the tests.
    static void SetUpTestSuite() {
        kiv::appendResourcePath(kiv::toWString(std::string(KIV_RUN_DIR) + "/bundles"), L"bundles");
        kiv::appendResourceAlias(L"prj", kiv::toWString(kHistoryExamples));
    }
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with an
        // empty dictionary.
        ASSERT_TRUE(dictionary_.loadFromRecordFile(
            kiv::toWString(kHistoryExamples + "/demo/数据模型/Dictionary.rec")));
    }

    kivtest::TempDir data_;
    // Must stay below data_: members are initialised in the order of declaration and this one
    // needs the folder's path. Destruction runs the other way, so the variable is dealt with
    // before the folder goes.
    runnertest::ScopedEnv dataFolder_{"KIV_DATA_DIR", data_.path()};
    Record dictionary_;
    // A fixed morning hour keeps the twenty minutes, the pause and the new frames within one local
    // day, on which the expected offsets in the view depend.
    const DateTime start_{2026, 12, 1, 8, 0, 0, 0};
};

TEST_F(RunnerHistoryTest, TheExampleStoresByDefaultInTheDataFoldersEmbeddedStore) {
    Record settings("storage");
    kiv::runner::buildHistorySettings(kiv::toWString(kHistoryExamples + "/demo"), L"demo",
                                      settings);
    std::string driver, host, db, table;
    int days = 0;
    settings.getValueByName("driver", driver);
    settings.getValueByName("host", host);
    settings.getValueByName("dbName", db);
    settings.getValueByName("tableName", table);
    settings.getValueByName("retentionDays", days);
    EXPECT_EQ(driver, "TDEngine");
    EXPECT_EQ(host, "localhost");
    EXPECT_EQ(db, "demo");
    EXPECT_EQ(table, "frames");
    EXPECT_EQ(days, 7);

    // A project without a file of its own: the defaults, its name as the database only when
    // it is a plain identifier.
    struct Case {
        const wchar_t* name;
        const char* database;
    };
    // The first name is kept: a letter followed by letters, digits or underscores. The others fall
    // back to "history" because of characters outside ASCII, a leading digit and a semicolon.
    for (const Case& c : {Case{L"plant_2", "plant_2"}, Case{L"水厂", "history"},
                          Case{L"2plant", "history"}, Case{L"a;b", "history"}}) {
        Record defaults("storage");
        kiv::runner::buildHistorySettings(kiv::toWString(data_.path()), c.name, defaults);
        std::string name;
        defaults.getValueByName("dbName", name);
        EXPECT_EQ(name, c.database) << kiv::toString(c.name);
    }

    // Declared ahead of the station so that it outlives it.
    kivtest::RunLaterHost host_;
    Station station(dictionary_);
    ASSERT_TRUE(station.ready) << station.failed;
    station.publish(start_, 1.25);
    // The database name "demo" from the settings is also the name of the file below the data
    // folder.
    EXPECT_TRUE(std::filesystem::exists(data_.path() + "/tsdb/demo.sqlite"));
    // Start and end are the same instant, so the single row also shows that the range includes its
    // bounds.
    const auto rows = station.stored(start_, start_);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second, 1.25);
}

TEST_F(RunnerHistoryTest, TwentyMinutesStoredBeforeARestartAreThereAfterItWithNewFramesBehind) {
    kivtest::RunLaterHost host;
    const long long frames = 20 * 60 * 1000 / kHistoryFrameMs;
    // A sawtooth from 2.00 to 2.99 that repeats every 100 frames; frame 250 has 2.5. The checks
    // call the same function, so they can compare exactly.
    auto levelAt = [](long long i) { return 2.0 + (i % 100) / 100.0; };
    {
        // The inner scope plays the shutdown: the first station releases its parts before the
        // second one opens the same store.
        Station first(dictionary_);
        ASSERT_TRUE(first.ready) << first.failed;
        for (long long i = 0; i < frames; ++i)
            first.publish(start_.add(i * kHistoryFrameMs), levelAt(i));
    }
    // Runs what the first station may have left queued, so that it does not mix with the second
    // one's work.
    kiv_runlater_run();

    // The runner starts again half a minute later; the trend's view loads the store.
    Station second(dictionary_);
    ASSERT_TRUE(second.ready) << second.failed;
    // 8:00:00 plus 1,200,000 ms of frames plus 30,000 ms of pause is 8:20:30.
    const DateTime restart = start_.add(frames * kHistoryFrameMs + 30000);
    const auto loaded = second.stored(restart.add(-10 * 60000), restart);
    // The window runs from 8:10:30 to 8:20:30, but its last 30 seconds are the pause without
    // frames: 570,000 / 200 = 2850 rows, frames 3150 to 5999.
    ASSERT_EQ(static_cast<long long>(loaded.size()), (10 * 60000 - 30000) / kHistoryFrameMs)
        << "the last ten minutes before the restart are in the store";
    ASSERT_EQ(second.trend->loadStorage(), RESULT_OK);
    const long long dayStart = 8 * 3600000LL;  // the slice is the local day of the frames
    auto [x, y] = second.trendPoints("level_raw");
    // Fatal, because the loop below indexes both vectors up to this count.
    ASSERT_EQ(static_cast<long long>(y.size()), frames) << "the first load holds the first run";
    for (long long i = 0; i < frames; ++i) {
        ASSERT_EQ(x[i], static_cast<double>(dayStart + i * kHistoryFrameMs)) << i;
        ASSERT_EQ(y[i], levelAt(i)) << i;
    }

    // Levels from 4.5 upwards lie above the first run's maximum of 2.99, so new points cannot pass
    // for loaded ones.
    for (long long i = 0; i < 50; ++i)
        second.publishToTrend(restart.add(i * kHistoryFrameMs), 4.5 + i);
    std::tie(x, y) = second.trendPoints("level_raw");
    ASSERT_EQ(static_cast<long long>(y.size()), frames + 50) << "the new frames follow";
    // The first new point keeps the pause: 28,800,000 + 1,200,000 + 30,000 = 30,030,000 ms after
    // midnight.
    EXPECT_EQ(x[frames], static_cast<double>(dayStart + frames * kHistoryFrameMs + 30000));
    // Strictly less, so a frame that came in twice, once loaded and once live, would fail here as
    // well as one out of order.
    for (std::size_t i = 1; i < x.size(); ++i)
        ASSERT_LT(x[i - 1], x[i]) << "in time order at " << i;
    EXPECT_EQ(y.back(), 4.5 + 49);

    const auto all = second.stored(start_, restart.add(3600000));
    EXPECT_EQ(static_cast<long long>(all.size()), frames + 50) << "and are stored behind them";
}

// The module's part of the name, or null.
IComponent* moduleHistoryPart(IComponent* module, const std::string& name) {
    // A local copy, because the argument slots are pointers to non-const data and the name comes
    // in as const.
    std::string path = name;
    IComponent* part = nullptr;
    void* args[] = {kiv::ProcArgs::countSlot(2), &path, &part};
    if (module == nullptr || module->kpc("getComponentByPath", args) != RESULT_OK) return nullptr;
    return part;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(RunnerHistoryTest, ADamagedStoreIsReportedSetAsideAndTheRunnerRunsOnANewOne) {
    const std::string store = data_.path() + "/tsdb/demo.sqlite";
    std::filesystem::create_directories(data_.path() + "/tsdb");
    // The temporary stream closes at the end of this statement, so the whole content is on disk
    // before the runner opens the store.
    std::ofstream(store) << std::string(9000, 'x');  // not a store: the file of another program

    runnertest::ExampleCommandLine commandLine;
    kiv::runner::ScreenRunner runner;
    runnertest::FinishesTheRun finish{runner};
    ASSERT_TRUE(runner.start(commandLine.count(), commandLine.argv()));
    // Connected after start() and before the screen is shown, so the report expected below has to
    // be logged in that span.
    kivtest::LogListener logs(kiv::Log::instance());
    logs.connectAll();
    std::size_t storedRows = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    poll.setInterval(50);
    // The screen's event loop fires this while showScreen() is still running. The storage part is
    // looked up afresh on each tick; while it is absent or its query fails, the row count stays as
    // it was and the next tick tries again.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* storage =
            kiv::tdengine::ITDEngine::cast(moduleHistoryPart(runner.module(), "storage"));
        Record rows;
        if (storage != nullptr && storage->query({"level_raw"}, 0, 0, rows) == RESULT_OK)
            storedRows = rows.count();
        // Three rows are enough to prove that the new store takes frames. The limit of 20 seconds
        // ends the wait when none arrive, and the row check after the run then fails. Closing the
        // modal dialog lets showScreen() return.
        if (storedRows >= 3 || clock.elapsed() > 20000) {
            poll.stop();
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
        }
    });
    poll.start();
    runner.showScreen();
    poll.stop();
    // Texts and levels are copied before finish(), so what is logged during the shutdown does not
    // count.
    std::vector<std::pair<std::wstring, float>> reports;
    for (const auto& event : logs.events) {
        if (event.kind == "add" && event.channel == L"TDEngine")
            reports.emplace_back(event.text, event.level);
    }
    runner.finish();

    EXPECT_GE(storedRows, 3u) << "the runner ran and stored its frames in a new store";
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data_.path() + "/tsdb")) {
        const std::string name = entry.path().filename().string();
        // Finding the prefix at position 0 means the name starts with it; the new demo.sqlite
        // itself does not match. All matches are collected, so a file set aside twice would show
        // in the count.
        if (name.rfind("demo.sqlite.damaged-", 0) == 0) aside.push_back(entry.path().string());
    }
    ASSERT_EQ(aside.size(), 1u) << "the damaged file is set aside";
    EXPECT_EQ(fileText(aside[0]), std::string(9000, 'x')) << "unchanged";
    int warned = 0;
    for (const auto& [text, level] : reports) {
        // Other messages of the adapter on the same channel are allowed and do not count.
        if (text.find(L"is damaged") == std::wstring::npos) continue;
        ++warned;
        EXPECT_NE(text.find(kiv::toWString(aside[0])), std::wstring::npos) << "names the new name";
        EXPECT_LT(level, 3) << "a warning, kept in the fatal log";
    }
    EXPECT_EQ(warned, 1) << "reported once";
}

}  // namespace
