// The drawing widget with small drawings: typed values written into and read from the running
// drawing over a table of kinds, failed loads, transparency, and the message entity's receiver
// withdrawn when the drawing is replaced or the component goes.

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <string>
#include <thread>

#include "kiv.dkmview1/drawing/pxlviewwidget.h"
#include "kiv.dkmview1/drawing/pxlwidget.h"
#include "kiv.dkmview1/drawing/pxlwidgetimpl.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kx/base/resource.h"
#include "kx/base/runmode.h"
#include "messagelistener.h"
#include "viewtesting.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::Variant;
using kiv::dkmview1::PxlWidget;
using kiv::dkmview1::PXLWidgetImpl;

// One property for each kind the tests write or read, and a message entity whose id messageEntity
// looks up.
const char* const kTyped = R"d(r{ interface{ properties{ n{ type="int" } x{ type="real" }
    s{ type="string" } b{ type="bool" } d{ type="date" } t{ type="time" } dt{ type="datetime" }
    c{ type="color" } } }
    content{ dbMessage{ id="dbMessage1" } } })d";
const char* const kPlain = R"d(r{ content{ } })d";

// Each test starts with typed.pxl loaded and running from a temporary directory of its own.
class DrawingWidgetTest : public viewtest::ViewBundleTest {
protected:
    void SetUp() override {
        ViewBundleTest::SetUp();
        kx::setRunMode(true);
        ASSERT_TRUE(roots.isValid());
        // Maps the prefix in ":h68widget/typed.pxl" to the temporary directory, so it has to be
        // registered before the address is set.
        kx::appendResourceAlias(L"h68widget", roots.path().toStdWString());
        write("typed.pxl", kTyped);
        write("plain.pxl", kPlain);
        view = dynamic_cast<PXLWidgetImpl*>(make("kiv.dkmview1.PXLWidget"));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->setPxlUrl(L":h68widget/typed.pxl"), RESULT_OK);
    }
    void TearDown() override {
        kx::setRunMode(false);
        ViewBundleTest::TearDown();
    }

    // The file is closed, and so flushed, when the local QFile goes out of scope; a drawing loaded
    // after this call finds the full text.
    void write(const char* name, const char* text) {
        QFile file(roots.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    PxlWidget* widget() const {
        // The component answers its widget as a plain integer, which has to be turned back into a
        // pointer. The pointer is borrowed: the tests never delete the widget.
        return reinterpret_cast<PxlWidget*>(static_cast<uintptr_t>(view->owner()));
    }
    kx::DbMessage* messageEntity() const {
        // Searches the drawing loaded at the moment, so the result belongs to that drawing and has
        // to be fetched again after a reload. Null when there is no such entity or it is of
        // another class.
        return dynamic_cast<kx::DbMessage*>(widget()->kxmodel().block().find("dbMessage1"));
    }

    QTemporaryDir roots;
    PXLWidgetImpl* view = nullptr;
};

// The form designer lets drawing views take drops: they carry the drop marker.
TEST_F(DrawingWidgetTest, TheDrawingWidgetsAnswerTheWrapperAndDropMarkerCasts) {
    // The casts go by class name through Qt's meta-object system, so a null result means that the
    // widget does not announce that name.
    ASSERT_NE(widget(), nullptr);
    EXPECT_NE(widget()->qt_metacast("Wrapper"), nullptr);
    EXPECT_NE(widget()->qt_metacast("IAcceptDrops"), nullptr);
    kiv::dkmview1::PxlViewWidget view(nullptr);
    EXPECT_NE(view.qt_metacast("IAcceptDrops"), nullptr);
}

TEST_F(DrawingWidgetTest, VariantsReachTheDrawingByKindAndReadBackInTheDrawingsType) {
    struct Case {
        const char* property;
        Variant written;
        // The kind follows the drawing's property and not the variant written: a short goes in and
        // a 64-bit integer comes out.
        kiv::type::DATA_TYPE readKind;
        double number;     // read back, for numbers
        const char* text;  // read back, for texts
    };
    Variant wide;
    wide.set(std::wstring(L"宽字"));
    Variant big;
    big.set(static_cast<unsigned int>(4000000000u));
    Variant small;
    small.set(static_cast<short>(-2));
    Variant real;
    real.set(2.5);
    const Case cases[] = {
        {"n", small, kiv::type::TYPE_INT64, -2, ""},
        {"n", big, kiv::type::TYPE_INT64, 4000000000.0, ""},  // unsigned, not -294967296
        {"x", real, kiv::type::TYPE_DOUBLE, 2.5, ""},
        {"s", wide, kiv::type::TYPE_STR, 0, "宽字"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(view->setVariant(c.property, c.written), RESULT_OK);
        Variant read;
        ASSERT_EQ(view->getVariant(c.property, read), RESULT_OK);
        EXPECT_EQ(read.type(), c.readKind) << c.property;
        if (c.readKind == kiv::type::TYPE_STR) {
            EXPECT_EQ(read.toString(), c.text) << c.property;
        } else {
            // Integers and reals are compared as doubles; 4000000000 is represented exactly.
            EXPECT_EQ(read.toDouble(), c.number) << c.property;
        }
    }
    // A record has no drawing counterpart: nothing is written.
    Record record("r");
    Variant holder;
    holder.set(record);
    // The call still answers success, so only reading the property back can show that nothing was
    // written. The 2.5 expected below was left in x by the third case of the table.
    ASSERT_EQ(view->setVariant("x", holder), RESULT_OK);
    double x = 0;
    ASSERT_EQ(view->getDouble("x", x), RESULT_OK);
    EXPECT_EQ(x, 2.5);
    // A colour and a property the drawing lacks leave the output as it was.
    Variant untouched;
    // A marker value: both reads answer success, and only the surviving 7 shows that they
    // delivered nothing.
    untouched.set(7LL);
    EXPECT_EQ(view->getVariant("c", untouched), RESULT_OK);
    EXPECT_EQ(view->getVariant("nothing", untouched), RESULT_OK);
    EXPECT_EQ(untouched.toInt64(), 7);
}

TEST_F(DrawingWidgetTest, TypedValuesRoundTripAndIntegersGiveTheirLow32Bits) {
    // This is 4294967297, which does not fit an int. Its low 32 bits are 1, and that is what
    // getInt must answer.
    long long wideNumber = (1LL << 32) + 1;
    // Puts a known 0 into n, so that a wide value that was dropped could not pass for the expected
    // 1.
    ASSERT_EQ(view->setVariant("n", Variant(0)), RESULT_OK);
    Variant number;
    number.set(wideNumber);
    view->setVariant("n", number);
    int low = 0;
    ASSERT_EQ(view->getInt("n", low), RESULT_OK);
    EXPECT_EQ(low, 1);
    const kiv::Date date(20261219);
    ASSERT_EQ(view->setDate("d", date), RESULT_OK);
    kiv::Date readDate;
    ASSERT_EQ(view->getDate("d", readDate), RESULT_OK);
    EXPECT_EQ(readDate.value(), 20261219);
    const kiv::DateTime moment(static_cast<int64_t>(20261219153045123LL));
    std::string name = "dt";
    kiv::DateTime copy = moment;
    // The two date-time procedures are called by name through the component, unlike the direct
    // calls around them.
    ASSERT_EQ(kivtest::call(view, "setDateTime", name, copy), RESULT_OK);
    kiv::DateTime readMoment;
    ASSERT_EQ(kivtest::call(view, "getDateTime", name, readMoment), RESULT_OK);
    EXPECT_EQ(readMoment.value(), moment.value());
    ASSERT_EQ(view->setBool("b", true), RESULT_OK);
    bool flag = false;
    ASSERT_EQ(view->getBool("b", flag), RESULT_OK);
    EXPECT_TRUE(flag);
    double untouched = 9.5;
    EXPECT_EQ(view->getDouble("nothing", untouched), RESULT_OK);
    EXPECT_EQ(untouched, 9.5);
}

TEST_F(DrawingWidgetTest, AFailedLoadAnswersZeroAndKeepsTheAddress) {
    // No such file was written to the directory. The address reported afterwards must still be the
    // one loaded in setup.
    EXPECT_EQ(view->setPxlUrl(L":h68widget/absent.pxl"), RESULT_NONE);
    std::wstring url;
    ASSERT_EQ(view->pxlUrl(url), RESULT_OK);
    EXPECT_EQ(url, L":h68widget/typed.pxl");
    bool transparent = false;
    ASSERT_EQ(view->setTransparent(true), RESULT_OK);
    ASSERT_EQ(view->isTransparent(transparent), RESULT_OK);
    EXPECT_TRUE(transparent);
}

TEST_F(DrawingWidgetTest, AMessageFromAnotherThreadArrivesOnTheGuiThread) {
    // As long as serveUntil does not run, whatever the other thread hands over stays queued.
    kivtest::RunLaterHost host;
    viewtest::MessageListener listener(view);
    kx::DbMessage* entity = messageEntity();
    ASSERT_NE(entity, nullptr);
    std::thread sender([&] {
        kx::Variable four(4LL);
        entity->command("sendMessage", four);
    });
    sender.join();
    // The sender has finished, so an empty list shows that the message was not delivered on the
    // sender's thread.
    EXPECT_TRUE(listener.messages.empty());
    ASSERT_TRUE(host.serveUntil([&] { return !listener.messages.empty(); }));
    EXPECT_EQ(listener.messages[0].code, 4);
}

TEST_F(DrawingWidgetTest, TheEntityLetsGoOfTheComponentOnReloadAndRelease) {
    kx::DbMessage* entity = messageEntity();
    ASSERT_NE(entity, nullptr);
    EXPECT_NE(entity->receiver(), nullptr);
    ASSERT_EQ(view->setPxlUrl(L":h68widget/typed.pxl"), RESULT_OK);  // reloads
    // The reload replaced the drawing and its entities; the earlier pointer must not be used any
    // more.
    entity = messageEntity();
    ASSERT_NE(entity, nullptr);
    // A QPointer turns null by itself when the widget is destroyed, which lets the test tell a
    // live drawing from a deleted one.
    QPointer<QWidget> guard(widget());
    view->release();
    view = nullptr;
    // The component was released by hand, so the fixture must let go of it too and not release it
    // a second time.
    forgetLast();
    ASSERT_FALSE(guard.isNull());  // the drawing lives on until the event loop deletes it
    // The widget, and with it the entity, is still alive here while the component is gone. A
    // receiver left in place would point to a released object.
    EXPECT_EQ(entity->receiver(), nullptr);
    kx::Variable one(1LL);
    // Nothing is asserted afterwards: the step passes when the command returns without calling
    // anyone.
    entity->command("sendMessage", one);  // reaches nobody
}

}  // namespace
