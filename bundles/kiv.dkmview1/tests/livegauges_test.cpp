// Gauges end to end: a UI module makes the gauges, the scroll area, the drawing widget and the
// data source by id beside a kernel model with the simulated device, and connects the model
// server's frame signal to the gauges' "updateFromFrame" by name. The gauges come to show
// values the frames carried; operations called by name agree with them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.dkmview1/instrument/animatedgauge.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/module/part.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/resource.h"
#include "kx/base/runmode.h"
#include "kx/source/datasourcemanager.h"
#include "signallistener.h"
#include "viewtesting.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;

// The upper limit of 1000 is also the _maxValue of the three gauges in kGaugeModule, so a value of
// temp within its range fits on each scale.
const char* const kGaugeDictionary = R"(dict{ '名称'='plant' '基准采样间隔'=50
    variabledefine{ '变量名'='temp' '变量类型'='I/O实数' '读写属性'='只读' '采样间隔'=50
        '最小值'=0 '最大值'=1000 '最小原始值'=0 '最大原始值'=100
        '连接设备'='devices.sim' device{ } } })";

const char* const kGaugeDevices =
    R"(devices{ sim{ '驱动工业件'='kiv.dkmkernel.SimulateDevice' } })";

// The drawing's "reading" is a text that shows temp (with two decimals).
const char* const kGaugeDrawing = R"d(r{ page_size={ w=400; h=300 }
    interface{ properties{ page_size{ type="size" } reading{ map="shown.text" } } }
    content{ text{ id="shown" } }
    bind{ shown{ text{ source="plant"; field="temp" } } } })d";

// The component names are the ones the test passes to part(), and the assembles connect one server
// signal to four receivers. In setModuleValue the order matters: the model gets its definition
// before the source takes it over, the source exists under its name before the drawings that bind
// to it are loaded, and the model starts last, when all receivers are ready.
const char* const kGaugeModule = R"(v0001t
live{
  bool valid=true;
  string guid="test.live.gauges";
  moduledefine{ services{ input{ string name="setModuleValue"; string key="#x"; } } }
  extend{ script{ string type="lua"; se{ setModuleValue{ string key="#x"; } } } }
  content{
    components{
      model{ string component="kiv.dkmkernel.Model"; }
      server{ string component="kiv.dkmkernel.ModelServer"; }
      source{ string component="kiv.dkmview1.PxlDataSource"; }
      panel{ string component="kiv.dkmview1.GaugePanel";
             properties{ FieldName{ string _field="temp"; }
                         MeterScale{ double _minValue=0; double _maxValue=1000;
                                     int32 _scaleMajor=10; int32 _scaleMinor=5; } } }
      watch{ string component="kiv.dkmview1.GaugeWatch";
             properties{ FieldName{ string _field="temp"; }
                         MeterScale{ double _minValue=0; double _maxValue=1000;
                                     int32 _scaleMajor=10; int32 _scaleMinor=10; } } }
      meter{ string component="kiv.dkmview1.VLinearMeter";
             properties{ FieldName{ string _field="temp"; }
                         MeterScale{ double _minValue=0; double _maxValue=1000; int32 _longStep=100;
                                     int32 _shortStep=10; int32 _space=20; } } }
      area{ string component="kiv.dkmview1.PxlScrollArea"; }
      widget{ string component="kiv.dkmview1.PXLWidget"; }
    }
    assembles{
      plug{ string from="server"; string to="model"; string slot="ModelServer"; }
      toSource{ string from="server"; string plug="kiv.dkmcommon.signal.frame.datachanged";
                string to="source"; string slot="onFrameDataChanged"; }
      toPanel{ string from="server"; string plug="kiv.dkmcommon.signal.frame.datachanged";
               string to="panel"; string slot="updateFromFrame"; }
      toWatch{ string from="server"; string plug="kiv.dkmcommon.signal.frame.datachanged";
               string to="watch"; string slot="updateFromFrame"; }
      toMeter{ string from="server"; string plug="kiv.dkmcommon.signal.frame.datachanged";
               string to="meter"; string slot="updateFromFrame"; }
    }
  }
}
function setModuleValue(m, value)
  local parts = m.member
  parts.model.loadDefine(value.getRecord("dicData"))
  parts.source.setDataDefine(parts.model)
  parts.source.setModelServer(parts.server)
  parts.widget.setPxlUrl(value.getString("uiFile"))
  parts.area.setPxlUrl(value.getString("uiFile"))
  parts.model.start()
  return 3
end
)";

// The temp values the announced frames carried, noted on the kernel's thread.
class CarriedValues {
public:
    // An exact comparison of doubles, which works because a gauge is expected to hold the very
    // value the frame carried, without rounding.
    bool contains(double value) {
        std::lock_guard<std::mutex> hold(mutex_);
        return values_.count(value) != 0;
    }
    // A carried value that shows as `value` with two decimals.
    bool showsAs(double value) {
        std::lock_guard<std::mutex> hold(mutex_);
        // The set is sorted, so only the first value not below the lower bound needs checking. For
        // 512.35 the window is 512.345 to 512.355: with 100 and 512.3456 noted, lower_bound finds
        // 512.3456, which lies inside. With nothing noted it returns end() and the answer is
        // false.
        auto above = values_.lower_bound(value - 0.005);
        return above != values_.end() && *above <= value + 0.005;
    }
    void note(kiv::IComponent* component) {
        auto* frame = kiv::dkmcommon::IFrame::cast(component);
        double value = 0;
        int status = 0;
        int tag = 0;
        // A component that is no frame, or a frame without a readable temp, is skipped. The status
        // is read but not examined, so a value counts whatever its status.
        if (frame == nullptr || frame->getDouble("temp", value, status, tag) != RESULT_OK) return;
        // Locked only for the insert, as the reading above uses local variables alone. Repeated
        // values collapse into one entry.
        std::lock_guard<std::mutex> hold(mutex_);
        values_.insert(value);
    }

private:
    std::mutex mutex_;
    std::set<double> values_;
};

// Lays out a small project in a temporary directory: dictionary, device file, drawing and module.
// The test then refers to them by alias, as an application would.
class LiveGaugesTest : public viewtest::ViewBundleTest {
protected:
    void SetUp() override {
        ViewBundleTest::SetUp();
        kx::setRunMode(true);
        ASSERT_TRUE(project.isValid());
        // The kernel finds the devices of the dictionary "plant" under ":prj/plant/设备".
        QDir(project.path()).mkpath(QStringLiteral("plant/设备"));
        // Written to the top directory, unlike the device file: the test loads the dictionary
        // itself and passes it to the module as a record.
        write("Dictionary.rec", kGaugeDictionary);
        write("plant/设备/DeviceConfig.rec", kGaugeDevices);
        write("screen.pxl", kGaugeDrawing);
        write("gauges.jm", kGaugeModule);
        kiv::appendResourceAlias(L"h68live", project.path().toStdWString());
        kiv::appendResourceAlias(L"prj", project.path().toStdWString());
        // The same alias is registered with kx as well as with kiv, because the module file and
        // the drawing are both addressed through ":h68live".
        kx::appendResourceAlias(L"h68live", project.path().toStdWString());
    }
    void TearDown() override {
        kx::dataSourceManager()->clear();
        kx::setRunMode(false);
        ViewBundleTest::TearDown();
    }

    void write(const char* name, const char* text) {
        QFile file(QDir(project.path()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir project;
};

TEST_F(LiveGaugesTest, KernelFramesReachTheGaugesAModuleConnectedByName) {
    // Declared first and therefore destroyed last among the locals, after the listener that is
    // made below.
    kivtest::RunLaterHost host;
    auto* module = dynamic_cast<newmodule::ModuleComponent*>(make(":h68live/gauges.jm"));
    ASSERT_NE(module, nullptr);
    // Gives nullptr for a name the module does not contain, so the result can be asserted before
    // use.
    auto part = [&](const char* name) -> kiv::IComponent* {
        newmodule::Part* found = module->findInnerPart(name);
        return found != nullptr ? found->component() : nullptr;
    };
    kiv::IComponent* server = part("server");
    ASSERT_NE(server, nullptr);
    CarriedValues carried;
    // Connected before setModuleValue starts the model, so the first frames are noted too. The
    // callback refers to carried, which is declared earlier and so outlives the listener.
    viewtest::SignalListener frames(
        server,
        kiv::EventId(kiv::dkmcommon::kFrameDataChangedSignal, kiv::dkmcommon::kFrameDataChangedKey),
        [&](void** args) { carried.note(*static_cast<kiv::IComponent**>(args[1])); });

    Record value;
    Record dictionary;
    ASSERT_TRUE(dictionary.loadFromRecordFile(
        QDir(project.path()).filePath("Dictionary.rec").toStdWString()));
    // The keys "dicData" and "uiFile" are those the module's script reads with getRecord and
    // getString; a change must be made in both places.
    value.setValueByName("dicData", dictionary);
    value.setValueByName("uiFile", std::wstring(L":h68live/screen.pxl"));
    ASSERT_EQ(kivtest::call(module, "setModuleValue", value), RESULT_OK);

    auto shown = [&](const char* name) {
        // Panel, watch and meter are read through their common base AnimatedGauge. As owner() is a
        // plain number, the cast is not checked and must be used for gauge parts only.
        auto* ui = reinterpret_cast<kiv::dkmview1::AnimatedGauge*>(
            static_cast<uintptr_t>(part(name)->owner()));
        return ui->value();
    };
    // Each gauge shows a value a frame carried, inside its range.
    const bool arrived = host.serveUntil([&] {
        for (const char* gauge : {"panel", "watch", "meter"}) {
            const double v = shown(gauge);
            // Excluding 0 keeps a gauge that has not moved yet from passing. The gauges need not
            // agree with one another; each just has to show some value that was carried, and a
            // miss is simply tried again on the next check.
            if (v <= 0 || v > 1000 || !carried.contains(v)) return false;
        }
        return true;
    });
    // The drawing widget's text shows the kernel's value; the graphics library hands it out as
    // text (its variables do not read a text as a real number).
    kiv::IComponent* widget = part("widget");
    std::string reading = "reading";
    std::string drawn;
    ASSERT_TRUE(host.serveUntil([&] {
        // "reading" is the drawing's own property, mapped to the text of "shown", so this follows
        // the value through the source, the binding and the mapping. The text may lag behind the
        // gauges, hence a wait of its own.
        kivtest::call(widget, "getString", reading, drawn);
        return !drawn.empty() && carried.showsAs(std::strtod(drawn.c_str(), nullptr));
    })) << drawn;
    // Stopped before arrived is asserted, and only after both waits, since each of them needs new
    // frames to keep coming.
    ASSERT_EQ(kivtest::call(part("model"), "stop"), RESULT_OK);
    ASSERT_TRUE(arrived);

    double low = 0;
    double high = 2000;
    int major = 4;
    int minor = 2;
    // Called by name while the model stands still, so no further frame should be needed for the
    // check at the end.
    ASSERT_EQ(kivtest::call(part("panel"), "setMeterScale", low, high, major, minor), RESULT_OK);
    // Start values that differ from both limits, so a call that reports success without filling
    // them in would be noticed.
    double readLow = -1;
    double readHigh = -1;
    ASSERT_EQ(kivtest::call(part("panel"), "getMeterScale", readLow, readHigh, major, minor),
              RESULT_OK);
    EXPECT_EQ(readHigh, 2000);
    EXPECT_TRUE(carried.contains(shown("panel")));  // the value stays inside the wider range
}

}  // namespace
