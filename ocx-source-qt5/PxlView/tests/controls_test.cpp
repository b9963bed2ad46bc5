// Both controls driven by name over a temporary project: loading events, the four value types,
// echo order, every control hearing every change, changes from another thread, and the stop.

#include <QCoreApplication>
#include <QMetaObject>
#include <chrono>
#include <thread>

#include "changerecorder.h"
#include "kx/model/blockref.h"
#include "kx/object/dbobject.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/variable.h"
#include "kx/widget/qpxlview.h"
#include "pxlview5_testkit.h"

namespace {

using pxlview5test::ChangeRecorder;
using pxlview5test::ControlPtr;
using pxlview5test::makeControl;

// A misspelt slot or a wrong argument type fails the expectation here, while the slot's own answer
// is returned, so a test can expect a refused write.
bool setValue(QWidget* control, const char* method, const char* field, QGenericArgument v) {
    bool ok = false;
    EXPECT_TRUE(QMetaObject::invokeMethod(control, method, Qt::DirectConnection,
                                          Q_RETURN_ARG(bool, ok), Q_ARG(QString, "plant"),
                                          Q_ARG(QString, field), v));
    return ok;
}

// T has to be known to Qt's meta type system, which supplies the name: a double is passed as
// "double&".
template <class T>
bool getValue(QWidget* control, const char* method, const char* field, T& out) {
    bool ok = false;
    // The out-value goes by reference: its type name ends in "&".
    const QByteArray type = QByteArray(QMetaType::typeName(qMetaTypeId<T>())) + "&";
    // The argument keeps only a pointer to the type name, so the byte array has to live until the
    // call is over.
    EXPECT_TRUE(QMetaObject::invokeMethod(
        control, method, Qt::DirectConnection, Q_RETURN_ARG(bool, ok), Q_ARG(QString, "plant"),
        Q_ARG(QString, field), QArgument<T&>(type.constData(), out)));
    return ok;
}

void callbackMode(QWidget* control, bool on) {
    QMetaObject::invokeMethod(control, "setDataCallbackMode", Q_ARG(bool, on));
}

// Runs each test on a control that has already loaded the project's drawing; the parameter is the
// factory key.
class Controls : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        control_ = makeControl(GetParam());
        ASSERT_NE(control_, nullptr);
        // Connected before the url is set, because the load event is raised inside setProperty. It
        // goes out of scope with SetUp, so the tests start with recorders of their own.
        ChangeRecorder loaded(control_.get());
        control_->setProperty("url", project_.drawing());
        ASSERT_EQ(loaded.loads, std::vector<int>{0});
    }
    // The mode is the engine's and outlasts the control, so it is switched off to keep one test's
    // setting out of the next.
    void TearDown() override { callbackMode(control_.get(), false); }

    // Declared before the control, so the control is destroyed first, while the project still
    // exists.
    pxlview5test::ScreenProject project_;
    ControlPtr control_;
};

TEST_P(Controls, AFailedLoadRaisesOneAndKeepsTheUrl) {
    ChangeRecorder events(control_.get());
    control_->setProperty("url", project_.path("none.pxl"));
    EXPECT_EQ(events.loads, std::vector<int>{1});
    EXPECT_EQ(control_->property("url").toString(), project_.path("none.pxl"));
    // Clearing the url is not a load: the list still holds just the 1 from the failure.
    control_->setProperty("url", QString());
    EXPECT_EQ(events.loads, std::vector<int>{1});
}

// The -7 checks that the sign survives the way through long long and back, and the label that a
// character beyond ASCII survives the narrow string.
TEST_P(Controls, TheFourTypesWriteAndReadBack) {
    EXPECT_TRUE(setValue(control_.get(), "setData_Double", "level", Q_ARG(double, 42.5)));
    EXPECT_TRUE(setValue(control_.get(), "setData_Int", "count", Q_ARG(int, -7)));
    EXPECT_TRUE(setValue(control_.get(), "setData_Bool", "on", Q_ARG(bool, true)));
    EXPECT_TRUE(setValue(control_.get(), "setData_String", "label", Q_ARG(QString, "泵 1")));
    double level = 0;
    int count = 0;
    bool on = false;
    QString label;
    EXPECT_TRUE(getValue(control_.get(), "getData_Double", "level", level));
    EXPECT_TRUE(getValue(control_.get(), "getData_Int", "count", count));
    EXPECT_TRUE(getValue(control_.get(), "getData_Bool", "on", on));
    EXPECT_TRUE(getValue(control_.get(), "getData_String", "label", label));
    EXPECT_EQ(level, 42.5);
    EXPECT_EQ(count, -7);
    EXPECT_TRUE(on);
    EXPECT_EQ(label, QString("泵 1"));
    // Starts as true, so a call that never reached the slot would fail the check below.
    bool status = true;
    QMetaObject::invokeMethod(control_.get(), "setStatus", Q_RETURN_ARG(bool, status),
                              Q_ARG(QString, "x"), Q_ARG(int, 1));
    EXPECT_FALSE(status);
}

// An unknown source refuses the write, while an unset field of a known source only fails to read
// and leaves the caller's 99 alone.
TEST_P(Controls, AnUnknownSourceIsRefusedAndAnUnsetValueReadsNothing) {
    bool ok = true;
    QMetaObject::invokeMethod(control_.get(), "setData_Double", Q_RETURN_ARG(bool, ok),
                              Q_ARG(QString, "nosource"), Q_ARG(QString, "level"),
                              Q_ARG(double, 1));
    EXPECT_FALSE(ok);
    int kept = 99;
    EXPECT_FALSE(getValue(control_.get(), "getData_Int", "nofield", kept));
    EXPECT_EQ(kept, 99);
}

// The first write gives a known value before the recorder listens. With the mode off, 2.0 is
// stored without an event; with it on, writing 3.0 raises one event, and a read inside that event
// still finds 2.0.
TEST_P(Controls, EchoesComeBeforeTheValueAndOnlyInReceiveAllMode) {
    ASSERT_TRUE(setValue(control_.get(), "setData_Double", "level", Q_ARG(double, 1.0)));
    ChangeRecorder recorder(control_.get());
    EXPECT_TRUE(setValue(control_.get(), "setData_Double", "level", Q_ARG(double, 2.0)));
    EXPECT_TRUE(recorder.events.empty());
    callbackMode(control_.get(), true);
    EXPECT_TRUE(setValue(control_.get(), "setData_Double", "level", Q_ARG(double, 3.0)));
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].value, 3.0);
    EXPECT_FALSE(recorder.events[0].byDrawing);
    EXPECT_TRUE(recorder.events[0].readOk);
    EXPECT_EQ(recorder.events[0].readInside, 2.0);  // not applied yet
}

// Only one control switches the mode on and writes, yet both get the event. The second has no
// drawing loaded, so hearing changes does not depend on one.
TEST_P(Controls, EveryControlHearsEveryChange) {
    ControlPtr other = makeControl("PxlView5");
    ChangeRecorder mine(control_.get());
    ChangeRecorder theirs(other.get());
    callbackMode(control_.get(), true);
    EXPECT_TRUE(setValue(control_.get(), "setData_Double", "level", Q_ARG(double, 5.0)));
    EXPECT_EQ(mine.events.size(), 1u);
    EXPECT_EQ(theirs.events.size(), 1u);
}

TEST_P(Controls, AChangeFromTheDrawingOnAnotherThreadArrivesOnTheControlsThread) {
    // PxlView5 is the engine view itself, while the scrolling control has it as a child, so both
    // ways of finding it are needed.
    QPxlView* view = qobject_cast<QPxlView*>(control_.get());
    if (view == nullptr) view = control_->findChild<QPxlView*>();
    ASSERT_NE(view, nullptr);
    kx::DbObject* text = view->kxmodel().block().find("t4");
    ASSERT_NE(text, nullptr);
    ChangeRecorder recorder(control_.get());
    // The drawing's side writes its bound text, as a script on the engine's thread does.
    std::thread worker([text] { text->submit("text", kx::Variable(std::string("auto"))); });
    // After the join the worker has finished its write, but a queued event still waits, since this
    // thread has not run its event loop yet.
    worker.join();
    // The limit of five seconds turns a missing event into a failed check rather than an endless
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (recorder.texts.empty() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0].value, QString("auto"));
    // Receive-all mode is off here, so a change made by the drawing reaches the host without it,
    // unlike the host's own echo.
    EXPECT_TRUE(recorder.texts[0].byDrawing);
    EXPECT_EQ(recorder.texts[0].thread, control_->thread());
}

// Runs each parameterised test twice, once per control, so a difference in behaviour between the
// two shows up.
INSTANTIATE_TEST_SUITE_P(ByKey, Controls, ::testing::Values("PxlView5", "PxlScrollArea5"));

// The stop is for good, so it runs in a child process of its own.
TEST(ControlsStopped, AfterTheStopWritesAreRefused) {
    // This style starts the test program afresh for the child, so the child does not inherit a
    // half-copied set of engine threads from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child ends with 0 only if the write before the stop succeeded and the one after it was
    // refused. _Exit leaves without running destructors or exit handlers, so nothing after the
    // stop can alter the code.
    EXPECT_EXIT(
        {
            pxlview5test::ScreenProject project;
            ControlPtr control = makeControl("PxlView5");
            control->setProperty("url", project.drawing());
            callbackMode(control.get(), true);
            const bool before =
                setValue(control.get(), "setData_Double", "level", Q_ARG(double, 1.0));
            pxlview5_factory()->shutdown();
            const bool after =
                setValue(control.get(), "setData_Double", "level", Q_ARG(double, 2.0));
            std::_Exit(before && !after ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// The -1 it starts with tells a call that never arrived from the 0 that means no value.
int dataType(QWidget* control, const char* field) {
    int type = -1;
    QMetaObject::invokeMethod(control, "getDataType", Q_RETURN_ARG(int, type),
                              Q_ARG(QString, "plant"), Q_ARG(QString, field));
    return type;
}

TEST(ScrollingControl, ScalesOnlyWithinRangeAndOnlyInScaleMode) {
    pxlview5test::ScreenProject project;
    ControlPtr control = makeControl("PxlScrollArea5");
    control->resize(400, 300);
    control->setProperty("url", project.drawing());
    struct Step {
        const char* property;
        QVariant value;
        double scale;  // viewScale afterwards
    };
    // The steps build on each other, so their order matters. 4.01 and 0.19 leave the scale at 4.0
    // and 0.2; mode 3 is stored but lays nothing out; the last step is in range and still refused,
    // because the mode is no longer 0.
    const std::vector<Step> steps = {
        {"viewScale", 4.0, 4.0},  {"viewScale", 4.01, 4.0}, {"viewScale", 0.2, 0.2},
        {"viewScale", 0.19, 0.2}, {"viewSizeMode", 3, 0.2}, {"viewScale", 1.0, 0.2},
    };
    for (const Step& step : steps) {
        control->setProperty(step.property, step.value);
        EXPECT_DOUBLE_EQ(control->property("viewScale").toDouble(), step.scale)
            << step.property << " " << step.value.toString().toStdString();
    }
    EXPECT_EQ(control->property("viewSizeMode").toInt(), 3);
}

// The scrolling control has no url here and still answers 2 for the double, since the variables
// belong to the engine and not to a control.
TEST(ScrollingControl, AnswersTheVariablesTypeAsTheViewDoes) {
    pxlview5test::ScreenProject project;
    ControlPtr scroll = makeControl("PxlScrollArea5");
    ControlPtr view = makeControl("PxlView5");
    view->setProperty("url", project.drawing());
    ASSERT_TRUE(setValue(view.get(), "setData_Double", "level", Q_ARG(double, 1.5)));
    EXPECT_EQ(dataType(view.get(), "level"), 2);
    EXPECT_EQ(dataType(scroll.get(), "level"), 2);
    EXPECT_EQ(dataType(view.get(), "nofield"), 0);
    EXPECT_EQ(dataType(scroll.get(), "nofield"), 0);
}

}  // namespace

namespace {

TEST(ViewControl, StoresEveryViewModeAndAppliesOnlyTheTwoItKnows) {
    pxlview5test::ScreenProject project;
    ControlPtr control = makeControl("PxlView5");
    control->setProperty("url", project.drawing());
    // The cast works because PxlView5 derives from the engine view, which gives the test direct
    // access to the option bits.
    auto* view = qobject_cast<QPxlView*>(control.get());
    ASSERT_NE(view, nullptr);
    struct Step {
        int mode;
        bool panAndZoom;  // option bits 1 and 8 afterwards
    };
    // Mode 2 comes up twice to show that it changes nothing: after 1 the bits stay on, after 0
    // they stay off, and the property reads 2 both times.
    for (const Step& step : {Step{1, true}, Step{2, true}, Step{0, false}, Step{2, false}}) {
        control->setProperty("viewMode", step.mode);
        EXPECT_EQ(control->property("viewMode").toInt(), step.mode);
        EXPECT_EQ(view->kxview().mask(1), step.panAndZoom) << step.mode;
        EXPECT_EQ(view->kxview().mask(8), step.panAndZoom) << step.mode;
    }
}

}  // namespace
