// Live data end to end: a kernel model with the simulated device runs; the frames its model
// server announces feed the data source, and a running drawing's text bound to a variable shows
// that variable's value. A value written in the drawing reaches the model server as the record
// {"field", "value"}.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmview1/drawing/pxlsceneimpl.h"
#include "kiv.dkmview1/drawing/pxlviewwidget.h"
#include "kiv.dkmview1/source/pxldatasourceimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/resource.h"
#include "kx/base/runmode.h"
#include "kx/model/blockref.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/variable.h"
#include "signallistener.h"
#include "viewtesting.h"

namespace {

namespace k = kiv::dkmkernel;
using kiv::RESULT_OK;
using kiv::data::Record;

// The name "plant" must match the source named in kDrawing and the directory the device file is
// written to. temp is declared read-only and setpoint read-write, since the test reads the first
// and writes the second. Both are tied to "devices.sim".
const char* const kDictionary = R"(dict{ '名称'='plant' '基准采样间隔'=50
    variabledefine{ '变量名'='temp' '变量类型'='I/O实数' '读写属性'='只读' '采样间隔'=50
        '最小值'=0 '最大值'=1000 '最小原始值'=0 '最大原始值'=100
        '连接设备'='devices.sim' device{ } }
    variabledefine{ '变量名'='setpoint' '变量类型'='I/O实数' '读写属性'='读写' '采样间隔'=50
        '最小值'=0 '最大值'=1000 '最小原始值'=0 '最大原始值'=100
        '连接设备'='devices.sim' device{ } } })";

// The entry "sim" is the one the dictionary refers to as "devices.sim"; renaming it here alone
// would leave both variables without their device.
const char* const kDevices = R"(devices{ sim{ '驱动工业件'='kiv.dkmkernel.SimulateDevice' } })";

// A text showing temp, and a text whose width writes setpoint.
const char* const kDrawing = R"d(r{ content{ text{ id="shown" } text{ id="knob" } }
    bind{ shown{ text{ source="plant"; field="temp" } }
          knob{ width{ source="plant"; field="setpoint" } } } })d";

// Copies each announced frame into a frame of its own, on the thread that serves the run-later
// queue.
class FrameCatcher {
public:
    // The writer must already have its definition when the catcher is made, because a frame may be
    // assigned to it from the first signal on. The catcher keeps only the pointer, so the writer
    // has to outlive it.
    FrameCatcher(kiv::IComponent* server, kiv::dkmcommon::IFrameWriter* copy)
        : listener_(server,
                    kiv::EventId(kiv::dkmcommon::kFrameDataChangedSignal,
                                 kiv::dkmcommon::kFrameDataChangedKey),
                    [this, copy](void** args) {
                        // args[1] holds the address of a component pointer, not the pointer
                        // itself, hence the cast to a double pointer and the dereference.
                        auto* frame =
                            kiv::dkmcommon::IFrame::cast(*static_cast<kiv::IComponent**>(args[1]));
                        std::lock_guard<std::mutex> hold(mutex_);
                        // Copy and count change under one lock, and only a successful assign
                        // counts. A count of 3 therefore means that three frames were really
                        // copied, the last of them being what the writer holds.
                        if (frame != nullptr && copy->assign(frame) == RESULT_OK) ++frames_;
                    }) {}

    bool isConnected() const { return listener_.isConnected(); }
    // Serves the run-later queue until `count` frames came (ten seconds at most).
    bool waitFor(kivtest::RunLaterHost& host, int count) {
        return host.serveUntil([&] {
            std::lock_guard<std::mutex> hold(mutex_);
            // Compared with >= because more than one frame may arrive between two checks.
            return frames_ >= count;
        });
    }

private:
    // The mutex and the counter are declared before the listener whose callback uses them: they
    // are built before it connects and destroyed after it is gone.
    std::mutex mutex_;
    int frames_ = 0;
    viewtest::SignalListener listener_;
};

class LiveDataTest : public viewtest::ViewBundleTest {
protected:
    void SetUp() override {
        ViewBundleTest::SetUp();
        kx::setRunMode(true);
        ASSERT_TRUE(project.isValid());
        // Opening a file for writing does not create directories, so the path has to exist before
        // the device file is written.
        QDir(project.path()).mkpath(QStringLiteral("plant/设备"));
        write("plant/Dictionary.rec", kDictionary);
        write("plant/设备/DeviceConfig.rec", kDevices);
        write("screen.pxl", kDrawing);
        // Both aliases lead to the same temporary directory but are registered in different
        // libraries: "prj" with kiv, "h44live" with kx, for the drawing's address
        // ":h44live/screen.pxl".
        kiv::appendResourceAlias(L"prj", project.path().toStdWString());
        kx::appendResourceAlias(L"h44live", project.path().toStdWString());
    }
    void TearDown() override {
        // The manager is reached through a global function and outlasts the fixture, so it is
        // emptied here; otherwise a source named "plant" could carry over into the next test.
        kx::dataSourceManager()->clear();
        kx::setRunMode(false);
        ViewBundleTest::TearDown();
    }

    // The name is decoded as UTF-8 because one path contains Chinese characters. The file closes
    // when the local QFile goes out of scope, so its content is complete once the function
    // returns.
    void write(const char* name, const char* text) {
        QFile file(QDir(project.path()).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir project;
};

TEST_F(LiveDataTest, KernelValuesReachTheDrawingAndItsWritesReachTheServer) {
    Record dictionary;
    ASSERT_TRUE(dictionary.loadFromRecordFile(
        QDir(project.path()).filePath(QStringLiteral("plant/Dictionary.rec")).toStdWString()));
    kiv::IComponent* server = make(k::kModelServerClass);
    kiv::IComponent* modelComponent = make(k::kModelClass);
    k::IModel* model = k::IModel::cast(modelComponent);
    ASSERT_NE(model, nullptr);
    // The server is plugged in before the definition is loaded and the model started, so the
    // frames come out of the same server the catcher listens to.
    ASSERT_TRUE(model->setModelServer(server));
    ASSERT_EQ(model->loadDefine(dictionary), RESULT_OK);

    auto* source =
        dynamic_cast<kiv::dkmview1::PxlDataSourceImpl*>(make("kiv.dkmview1.PxlDataSource"));
    ASSERT_NE(source, nullptr);
    // The source takes its name from the model's dictionary. This has to come before the drawing
    // is loaded, whose bindings look for a source called "plant".
    ASSERT_EQ(source->setDataDefine(modelComponent), RESULT_OK);
    ASSERT_TRUE(source->isRegistered());
    EXPECT_EQ(source->name(), "plant");

    auto* scene = dynamic_cast<kiv::dkmview1::PXLSceneImpl*>(make("kiv.dkmview1.PXLScene"));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->setPxlUrl(L":h44live/screen.pxl"), RESULT_OK);
    // Loading the drawing is enough to subscribe. The set also contains setpoint, so a binding
    // used for writing subscribes its field too.
    EXPECT_EQ(source->subscribedFields(), (std::set<std::string>{"setpoint", "temp"}));

    auto* copy = kiv::dkmcommon::IFrameWriter::cast(make(kiv::dkmcommon::kFrameWriterClass));
    ASSERT_NE(copy, nullptr);
    copy->setDefine(model);
    {
        kivtest::RunLaterHost host;
        FrameCatcher catcher(server, copy);
        ASSERT_TRUE(catcher.isConnected());
        ASSERT_EQ(model->start(), RESULT_OK);
        // The result is kept and asserted only after stop: a failing ASSERT leaves the test at
        // once and would leave the model running.
        const bool arrived = catcher.waitFor(host, 3);
        ASSERT_EQ(model->stop(), RESULT_OK);
        ASSERT_TRUE(arrived);
    }
    // -1 lies outside the variable's range of 0 to 1000, so it cannot be taken for a value from
    // the device.
    double temp = -1;
    int status = 0;
    int tag = 0;
    ASSERT_EQ(copy->getDouble("temp", temp, status, tag), RESULT_OK);
    ASSERT_EQ(status, 1);
    // The source is not connected to the server in this test. It gets the copied frame by hand, so
    // the text can be compared with exactly this temp instead of with whichever frame came last.
    ASSERT_EQ(source->updateFromFrame(copy), RESULT_OK);

    auto* ui =
        reinterpret_cast<kiv::dkmview1::PxlViewWidget*>(static_cast<uintptr_t>(scene->owner()));
    kx::DbObject* shown = ui->kxmodel().block().find("shown");
    ASSERT_NE(shown, nullptr);
    kx::Variable text;
    ASSERT_EQ(shown->get("text", text, kx::PropertyReadNormal), kx::RES_SUCCESS);
    std::string textValue;
    ASSERT_TRUE(text.get(textValue));
    // The text shows two decimals: a temp of 512.3456 is expected as "512.35".
    EXPECT_EQ(textValue, QString::number(temp, 'f', 2).toStdString());

    // A value set in the drawing goes back to the kernel's server.
    kiv::IComponent* recorder = make("kiv.dkmview1test.RecordingServer");
    // From here on the source sends its writes to the recorder instead of a kernel server, so the
    // journal starts empty and holds just what the drawing causes.
    source->setModelServer(recorder);
    kx::DbObject* knob = ui->kxmodel().block().find("knob");
    ASSERT_NE(knob, nullptr);
    ASSERT_EQ(knob->set("width", kx::Variable(42.5), kx::PropertyWriteNormal), kx::RES_SUCCESS);
    std::vector<std::string> journal;
    ASSERT_EQ(kivtest::call(recorder, "journal", journal), RESULT_OK);
    // Comparing the whole list also checks that the one change caused exactly one write, with the
    // bound field's name and still as a double.
    EXPECT_EQ(journal, (std::vector<std::string>{"write setpoint=42.5 double"}));
}

}  // namespace
