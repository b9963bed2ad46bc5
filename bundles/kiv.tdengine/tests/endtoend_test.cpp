// End to end: the data kernel's model with the simulated device and its model server, with the
// adapter "kiv.tdengine.TDEngine" made by id and plugged over the embedded store. The frames
// the server publishes come back from "query" by name, and the same frames drive a simple and a
// synchronised chart view made by id.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "chartdoubles.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.dkmcommon/isyncchartview.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/datetime.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "tdengine_testkit.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
namespace dc = kiv::dkmcommon;
namespace k = kiv::dkmkernel;

// One stored variable, "temp", kept in the column TEMP. Its link 'devices.sim' has to match the
// path of the device in kDevices, and the station's name is also the folder that SetUp writes both
// files to.
const char* const kDictionary = R"(dict{ '名称'='站' '基准采样间隔'=50
    variabledefine{ '变量名'='temp' '变量类型'='I/O实数' '读写属性'='只读' '采样间隔'=100
        '最小值'=0 '最大值'=1000 '最小原始值'=0 '最大原始值'=100 '数据库名'='TEMP' '是否存储'=true
        '连接设备'='devices.sim' device{ } } })";
const char* const kDevices = R"(devices{ sim{ '驱动工业件'='kiv.dkmkernel.SimulateDevice' } })";

// Taps the server's frame signal: keeps each frame's time and "temp" and hands the frame to
// the two views (on the kernel's work thread, the only one that touches them while it runs).
class FrameTap : public kiv::BasicComponent {
public:
    // The slot is registered and the runtime data created before the signal is connected, because
    // a frame may arrive from then on. A constructor returns no result, so the outcome is left in
    // "connected" for the test to check.
    FrameTap(IComponent* server, dc::ISimpleChartView* simple, dc::ISyncChartView* sync)
        : meta_(new kiv::MetaObject(nullptr, "kiv.test.FrameTap", "kiv.test.IFrameTap", nullptr,
                                    false)),
          server_(server),
          event_(dc::kFrameDataChangedSignal, dc::kFrameDataChangedKey),
          simple_(simple),
          sync_(sync) {
        meta_->incRef();
        meta_->registerKpcCallBack("onFrame", event_.mask(), &FrameTap::onFrame);
        meta_->addSignalSlot("onFrame", event_);
        runtimeData().create(meta_, this, nullptr, false);
        connected = kiv::connectSignal(server, event_, this, "onFrame", false);
    }
    // Undoes the constructor in reverse: the signal is disconnected first, so that no frame
    // reaches a component whose runtime data is gone, and the reference to the meta object is
    // dropped last.
    ~FrameTap() override {
        kiv::disconnectSignal(server_, event_, this, nullptr);
        runtimeData().release();
        meta_->decRef();
    }
    // Returns a copy made under the lock, so the caller can walk it without holding up the thread
    // that delivers frames.
    std::vector<std::pair<long long, double>> seen() {
        std::lock_guard<std::mutex> hold(mutex_);
        return seen_;
    }

    bool connected = false;

private:
    // The frame is the second signal argument, passed as a pointer to a component pointer. A frame
    // without a readable "temp" is left out of seen_ but still goes to both views; an argument
    // that is no frame is ignored.
    static kiv::RESULT onFrame(IComponent* component, void** args) {
        auto* self = static_cast<FrameTap*>(component);
        auto* frame = dc::IFrame::cast(*static_cast<IComponent**>(args[1]));
        if (frame == nullptr) return kiv::RESULT_OK;
        long long stamp = 0;
        double temp = 0;
        int status = 0, tag = 0;
        frame->timeStamp(stamp);
        if (frame->getDouble("temp", temp, status, tag) == kiv::RESULT_OK) {
            // The lock covers only the list and is released before the views are called.
            std::lock_guard<std::mutex> hold(self->mutex_);
            self->seen_.emplace_back(stamp, temp);
        }
        self->simple_->addFrame(frame);
        self->sync_->addFrame(frame);
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
    // The server and the views are borrowed: the tap releases none of them, so they have to
    // outlive it.
    IComponent* server_;
    kiv::EventId event_;
    dc::ISimpleChartView* simple_;
    dc::ISyncChartView* sync_;
    std::mutex mutex_;
    std::vector<std::pair<long long, double>> seen_;
};

// Copies the points of a field buffer's "y" plug in index order. A null buffer or a missing plug
// gives an empty list, which the comparisons in the test then report.
std::vector<double> valuesOf(IComponent* fieldBuffer) {
    std::vector<double> out;
    auto* values =
        dc::IDataBuffer::cast(fieldBuffer != nullptr ? fieldBuffer->getPlug("y") : nullptr);
    int size = 0;
    if (values != nullptr) values->size(size);
    for (int i = 0; i < size; ++i) {
        double v = 0;
        values->valueAt(i, v);
        out.push_back(v);
    }
    return out;
}

class EndToEndTest : public tdtest::AdapterTest {
protected:
    void SetUp() override {
        // Set before the base SetUp and removed after the base TearDown, so whatever the base
        // starts and stops sees the fresh folder throughout.
        setenv("KIV_DATA_DIR", data_.path().c_str(), 1);
        AdapterTest::SetUp();
        kiv::appendResourceAlias(L"prj", kiv::toWString(project_.path()));
        std::filesystem::create_directories(project_.path() + "/站/设备");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before anything loads it.
        std::ofstream(project_.path() + "/站/Dictionary.rec") << kDictionary;
        std::ofstream(project_.path() + "/站/设备/DeviceConfig.rec") << kDevices;
    }
    void TearDown() override {
        AdapterTest::TearDown();
        unsetenv("KIV_DATA_DIR");
    }

    kivtest::TempDir data_;
    kivtest::TempDir project_;
};

TEST_F(EndToEndTest, PublishedFramesAreStoredQueriedAndCharted) {
    kivtest::RunLaterHost host;
    Record dictionary;
    ASSERT_TRUE(
        dictionary.loadFromRecordFile(kiv::toWString(project_.path() + "/站/Dictionary.rec")));

    // The adapter is reached only through its class id and calls by name. Database, table,
    // configuration and open come before the model starts, so that the first published frame
    // already has a place to go.
    IComponent* adapter = make(kiv::tdengine::kTDEngineClass);
    Record settings;
    settings.setValueByName("driver", std::string("TDEngine"));
    settings.setValueByName("host", std::string("localhost"));
    settings.setValueByName("dbName", std::string("plant"));
    settings.setValueByName("tableName", std::string("frames"));
    ASSERT_EQ(kivtest::call(adapter, "createDatabase", settings), RESULT_OK);
    ASSERT_EQ(kivtest::call(adapter, "createTable", settings, dictionary), RESULT_OK);
    ASSERT_EQ(kivtest::call(adapter, "setConfig", settings), RESULT_OK);
    ASSERT_EQ(kivtest::call(adapter, "open"), RESULT_OK);

    IComponent* server = make(k::kModelServerClass);
    ASSERT_TRUE(server->installPlugToSlot("TDEngine", adapter));
    IComponent* modelComponent = make(k::kModelClass);
    k::IModel* model = k::IModel::cast(modelComponent);
    ASSERT_TRUE(model->setModelServer(server));
    ASSERT_EQ(model->loadDefine(dictionary), RESULT_OK);
    // The model component is also the data definition, and both views take their fields from it,
    // so loadDefine has to come first.
    auto* definition = dc::IDataDefine::cast(modelComponent);

    auto* simple = dc::ISimpleChartView::cast(make(dc::kSimpleChartViewClass));
    auto* sync = dc::ISyncChartView::cast(make(dc::kSyncChartViewClass));
    IComponent* chart = make(kiv::dkmcommontest::kChartClass);
    std::vector<std::string> wanted = {"temp"};
    kivtest::call(chart, "wantFields", wanted);
    simple->setDefine(definition);
    simple->setChart(chart);
    sync->setDefine(definition);
    // Must equal the "name" in the storage record below, which is how the view knows the list is
    // meant for it.
    sync->setStorageName(L"store");
    Record storage("storage");
    storage.setValueByName("name", std::wstring(L"store"));
    storage.setValueByName("count", 1LL);
    Record& period = storage.push("slice");
    // The active period began 10 s ago and is stored up to now.
    period.setValueByName("start", kiv::DateTime::current().add(-10000).value());
    period.setValueByName("length", 10000LL);
    period.setValueByName("active", true);
    // The slice list is handed to the view directly; its count of 1 matches the one slice pushed
    // above.
    sync->onMessage(storage, std::string());

    // Connected before the model starts: a frame published earlier would be stored but not seen,
    // and the counts compared below would differ.
    FrameTap tap(server, simple, sync);
    ASSERT_TRUE(tap.connected);
    ASSERT_EQ(model->start(), RESULT_OK);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    // Stopped before anything is read, so that the rows, the tap's list and the chart buffers
    // describe the same set of frames.
    ASSERT_EQ(model->stop(), RESULT_OK);
    kiv_runlater_run();

    const auto seen = tap.seen();
    ASSERT_GE(seen.size(), 5u);
    Record rows;
    std::vector<std::string> names = {"temp"};
    long long from = 0, to = 0;
    ASSERT_EQ(kivtest::call(adapter, "query", names, from, to, rows), RESULT_OK);
    // Equal counts mean that no frame was lost or stored twice. Rows come back in time order, the
    // order in which the tap saw them, so they can be compared by index, with exact times and
    // values.
    ASSERT_EQ(rows.count(), seen.size());
    std::vector<double> sent;
    for (unsigned int i = 0; i < rows.count(); ++i) {
        kiv::DateTime ts;
        double temp = -1;
        ASSERT_TRUE(rows.const_at(i).getValueByName("ts", ts)) << i;
        ASSERT_TRUE(rows.const_at(i).getValueByName("temp", temp)) << i;
        EXPECT_EQ(ts, kiv::DateTime(seen[i].first)) << i;
        EXPECT_EQ(temp, seen[i].second) << i;
        sent.push_back(seen[i].second);
    }

    IComponent* buffer = nullptr;
    ASSERT_EQ(simple->fieldBuffer("temp", buffer), RESULT_OK);
    // The simple view keeps one point for each frame, repeated values included.
    EXPECT_EQ(valuesOf(buffer), sent);
    ASSERT_EQ(sync->fieldBuffer("temp", buffer), RESULT_OK);
    const std::vector<double> merged = valuesOf(buffer);
    ASSERT_FALSE(merged.empty());
    // Sent values 3, 3, 8 may come back as 3, 8: fewer points, but the same last value. Hence an
    // upper limit and a check of the end instead of equality.
    EXPECT_LE(merged.size(), sent.size()) << "repeated values share a point";
    EXPECT_EQ(merged.back(), sent.back());
    kivtest::call(adapter, "close");
}

}  // namespace
