// Procedures of the GUI interfaces called by name and through their table entries: the component
// and the argument array are checked before anything is read, numbers that should name
// components are looked up, calls from another thread are refused, exceptions answer 28.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/app/iapplication.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/log/log.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::RESULT;

// An application component of this test binary whose beep throws.
class ThrowingApplication : public kiv::gui::IApplication {
public:
    // The overrides other than beep do nothing or return a constant, so RESULT_EXCEPTION from a
    // call on this object can only come from beep.
    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    kiv::IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<kiv::IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, kiv::IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, kiv::IComponent*) override {}
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<kiv::data::Variant>&) override { return kiv::RESULT_OK; }
    RESULT write(kiv::data::Record&) override { return kiv::RESULT_OK; }
    RESULT read(const kiv::data::Record&) override { return kiv::RESULT_OK; }
    RESULT setProperty(const std::string&, const kiv::data::Record&, const kiv::Order&) override {
        return kiv::RESULT_NO_PROPERTY;
    }
    RESULT getProperty(const std::string&, kiv::data::Record&, kiv::Order&) override {
        return kiv::RESULT_NO_PROPERTY;
    }
    void onInstallPlug(const std::string&, kiv::IComponent*) override {}
    void onUninstallPlug(const std::string&, kiv::IComponent*) override {}
    RESULT setWindowIcon(kiv::IComponent*) override { return kiv::RESULT_OK; }
    RESULT setStyleSheet(const std::string&) override { return kiv::RESULT_OK; }
    RESULT styleSheet(std::string&) override { return kiv::RESULT_OK; }
    RESULT exec() override { return kiv::RESULT_OK; }
    // The exception is let out of the method on purpose: AnExceptionAnswers28 calls this through
    // the table entry and expects a result code in its place.
    RESULT beep() override { throw std::runtime_error("no speaker"); }
    RESULT reserved(int&) override { return kiv::RESULT_NONE; }
    RESULT closeAllWindows() override { return kiv::RESULT_OK; }
    RESULT quit() override { return kiv::RESULT_OK; }
};

// Each test gets its own widget with the known geometry 10, 20, 100, 30, so a refused setGeometry
// can be told from an applied one by reading the geometry back.
class GuiInvoker : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests use widget_
        // without checking it again.
        ASSERT_NE(widget_.get(), nullptr);
        ASSERT_EQ(call(widget_.get(), "setGeometry", {&left_, &top_, &width_, &height_}),
                  kiv::RESULT_OK);
    }

    // The geometry the widget reports.
    std::vector<int> geometry() {
        // The -1 values differ from every geometry the tests expect, so a getGeometry that
        // answered RESULT_OK without writing would still be noticed. The check below is an EXPECT
        // because the ASSERT macros need a function returning void.
        int l = -1, t = -1, w = -1, h = -1;
        EXPECT_EQ(call(widget_.get(), "getGeometry", {&l, &t, &w, &h}), kiv::RESULT_OK);
        return {l, t, w, h};
    }

    // Members are built in declaration order, so this one must stay above widget_.
    kiv::IComponent* application_ = guitest::application();  // before any widget
    Made widget_{"kiv.gui.Widget"};
    int left_ = 10, top_ = 20, width_ = 100, height_ = 30;
};

TEST_F(GuiInvoker, AnEntryChecksTheComponentBeforeReadingTheArray) {
    // stubOf gives the entry itself, which takes a component and a raw argument array, so no
    // lookup by name stands between the test and the entry's own checks.
    const kiv::KpcCallback setEnabled = guitest::stubOf("kiv.gui.Widget", "setEnabled");
    ASSERT_NE(setEnabled, nullptr);
    // A null array proves that nothing is read.
    EXPECT_EQ(setEnabled(nullptr, nullptr), kiv::RESULT_NONE);
    EXPECT_EQ(setEnabled(guitest::application(), nullptr), kiv::RESULT_NONE);  // no IWidget
    // A new QWidget is enabled, so only a call that really read this false can make isEnabled()
    // false below.
    bool enabled = false;
    // Slot 0 of the array carries the argument count, and the addresses of the arguments follow
    // from slot 1.
    void* args[] = {kiv::ProcArgs::countSlot(1), &enabled};
    EXPECT_EQ(setEnabled(widget_.get(), args), kiv::RESULT_OK);
    EXPECT_FALSE(guitest::qtWidget(widget_.get())->isEnabled());
}

TEST_F(GuiInvoker, TheArgumentCountMustBeTheProceduresOwn) {
    int l = 1, t = 2, w = 3, h = 4;
    struct Case {
        const char* name;
        std::vector<void*> args;
    };
    // "short" claims 3 while four addresses are present, so the count itself must be what refuses
    // it. "long" really holds five addresses, so the array is as long as its count says. "null
    // element" has the right count and fails on its second address alone.
    const Case cases[] = {
        {"short", {kiv::ProcArgs::countSlot(3), &l, &t, &w, &h}},
        {"long", {kiv::ProcArgs::countSlot(5), &l, &t, &w, &h, &h}},
        {"negative", {kiv::ProcArgs::countSlot(-4), &l, &t, &w, &h}},
        {"null element", {kiv::ProcArgs::countSlot(4), &l, nullptr, &w, &h}},
    };
    for (const Case& c : cases) {
        // The case is const, but kpc is given a pointer to mutable slots, so each round works on a
        // copy.
        std::vector<void*> args = c.args;
        EXPECT_EQ(widget_->kpc("setGeometry", args.data()), kiv::RESULT_NONE) << c.name;
        // The refused arrays point at 1, 2, 3, 4. Still reading the values from SetUp shows that
        // no part of them was applied, not even the ones before the null element.
        EXPECT_EQ(geometry(), (std::vector<int>{10, 20, 100, 30})) << c.name;
    }
}

// A number standing for a component is used only when it names a live component of the kind.
TEST_F(GuiInvoker, ForgedComponentNumbersAreRefused) {
    // The memory is real and zero-filled, but no component was ever built in it. The address
    // therefore looks plausible, and only a lookup among live components can refuse it.
    long long storage[8] = {};
    auto* forged = reinterpret_cast<kiv::IComponent*>(storage);
    Made other("kiv.gui.Widget");
    // The probe is a live component of another kind, which separates the check of the kind from
    // the check that the component exists.
    Made probe("kiv.guitest.Probe");
    struct Case {
        const char* name;
        kiv::IComponent* argument;
        RESULT expected;
    };
    const Case cases[] = {
        {"forged", forged, kiv::RESULT_NONE},
        {"not a widget", probe.get(), kiv::RESULT_NONE},
        {"a widget", other.get(), kiv::RESULT_OK},
        {"none: lowered", nullptr, kiv::RESULT_OK},
    };
    for (const Case& c : cases) {
        // The slot holds the address of a variable that holds the pointer, not the pointer itself.
        // The copy supplies a variable that is not const.
        kiv::IComponent* argument = c.argument;
        EXPECT_EQ(call(widget_.get(), "stackUnder", {&argument}), c.expected) << c.name;
    }
    // The same forged address goes to procedures that expect other kinds of component, a font here
    // and an icon below, so the lookup is not peculiar to stackUnder.
    kiv::IComponent* font = forged;
    EXPECT_EQ(call(widget_.get(), "setFont", {&font}), kiv::RESULT_NONE);
    kiv::IComponent* icon = forged;
    EXPECT_EQ(call(guitest::application(), "setWindowIcon", {&icon}), kiv::RESULT_NONE);
}

// The GUI's components belong to the GUI thread: another thread is refused and logged.
TEST_F(GuiInvoker, CallsFromAnotherThreadAreRefusedAndLogged) {
    Made spy("kiv.guitest.Spy");
    // The spy is connected before the worker starts, otherwise the record of the refusal could be
    // missed.
    ASSERT_TRUE(kiv::logConnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, spy.get(), "onLogRecord"));
    std::wstring label = L"elsewhere";
    // Starting from RESULT_OK, the opposite of the expected answer, makes a worker that never
    // stored its result fail the test.
    RESULT result = kiv::RESULT_OK;
    std::thread worker([&] { result = call(widget_.get(), "setLabel", {&label}); });
    // The join orders the worker's write of result before the read below, so the plain variable
    // needs no lock.
    worker.join();
    EXPECT_EQ(result, kiv::RESULT_NONE);
    EXPECT_EQ(guitest::qtWidget(widget_.get())->windowTitle(), QString());
    EXPECT_TRUE(guitest::waitUntil([&] {
        for (const std::wstring& record : guitest::records(spy.get())) {
            // The first find must answer 0, so the record has to begin with that text, while the
            // procedure's name may stand anywhere in it.
            if (record.find(L"log kpc|") == 0 &&
                record.find(L"kiv.gui.IWidget::setLabel") != std::wstring::npos) {
                return true;
            }
        }
        return false;
    }));
    kiv::logDisconnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, spy.get(), "onLogRecord");
    // The same call on the same widget succeeds from the test's own thread, so the refusal above
    // was due to the thread and not to the arguments.
    label = L"here";
    EXPECT_EQ(call(widget_.get(), "setLabel", {&label}), kiv::RESULT_OK);
}

TEST_F(GuiInvoker, AnExceptionAnswers28) {
    const kiv::KpcCallback beep = guitest::stubOf("kiv.gui.Application", "beep");
    ASSERT_NE(beep, nullptr);
    // This object is not the registered application, yet the entry accepts it because it
    // implements IApplication, and the call ends in its throwing beep.
    ThrowingApplication throwing;
    // A procedure without arguments still gets an array, whose single slot holds the count 0.
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    EXPECT_EQ(beep(&throwing, none), kiv::RESULT_EXCEPTION);
}

TEST_F(GuiInvoker, OutputsAreWrittenThroughTheirAddresses) {
    std::wstring label = L"Title";
    ASSERT_EQ(call(widget_.get(), "setLabel", {&label}), kiv::RESULT_OK);
    std::wstring read;
    EXPECT_EQ(call(widget_.get(), "getLabel", {&read}), kiv::RESULT_OK);
    EXPECT_EQ(read, L"Title");
    // The first argument of startTimer is read and the second is written. The 0 set here shows
    // that a number arrived, and killTimer then takes that same number as input.
    int timer = 0;
    int interval = 1000;
    EXPECT_EQ(call(widget_.get(), "startTimer", {&interval, &timer}), kiv::RESULT_OK);
    EXPECT_NE(timer, 0);
    EXPECT_EQ(call(widget_.get(), "killTimer", {&timer}), kiv::RESULT_OK);
    // The 7 must survive: a call that answers RESULT_NONE has to leave its output as it was.
    int reserved = 7;
    EXPECT_EQ(call(guitest::application(), "reserved", {&reserved}), kiv::RESULT_NONE);
    EXPECT_EQ(reserved, 7);
}

}  // namespace
