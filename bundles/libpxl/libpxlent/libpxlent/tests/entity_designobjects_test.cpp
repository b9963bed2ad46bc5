// The design-time objects: timer, message outlet and dialog launcher.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/object/eventslot.h"
#include "kx/timer/timerman.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/message.h"
#include "libpxlent/entities/pxldialog.h"
#include "libpxlent/entities/timer.h"
#include "object_testsupport.h"
#include "timer_testsupport.h"

namespace {

using kx::Variable;

// This is a reference to the shared fake clock and not a copy, so storing a tick here moves the
// time the timer manager sees. It is atomic because the timer thread works alongside the test.
// Moving it is not enough for a signal to arrive: events must be processed too.
std::atomic<uint32_t>& designTick = timertest::fakeTick();
using timertest::processFor;
using timertest::processUntil;
using timertest::readFakeTick;

struct SignalCounter : kx::ISignalEventHandler {
    std::vector<std::string> signalsSeen;
    bool onSignalEvent(const std::string& signal, const std::vector<Variable*>&) override {
        signalsSeen.push_back(signal);
        return true;
    }
    int count() const { return static_cast<int>(signalsSeen.size()); }
};

// ---- timer

class EntityTimer : public ::testing::Test {
protected:
    // The fake clock starts at 1000, so the due times in the tests count from there: an interval
    // of 100 started at once is due at 1100.
    void SetUp() override {
        entitytest::ensureGuiApplication();
        timers_.emplace(1000);
        ASSERT_NE(kx::timerManager(), nullptr);
        kx::setRunMode(true);  // signals are delivered in run mode
        timer_ = objecttest::make<kx::DbTimer>("timer");
        ASSERT_NE(timer_, nullptr);
        timer_->ensureEventSlot().setSignalEventSlot(&fired_);
    }
    // The timer goes first, while the manager it is registered with still exists. The tick source
    // is reset last, when no manager is left to read it.
    void TearDown() override {
        timer_.reset();
        kx::setRunMode(false);
        kx::destroyTimerManager();
        kx::setTimerTickSource(nullptr);
    }

    // Advances the clock and waits for the firings to reach the count.
    bool advanceTo(uint32_t tick, int firings) {
        // Answers false when the count is not reached in the time processUntil allows. More
        // firings than asked for also pass, so tests that need an exact number check the count
        // themselves.
        designTick = tick;
        return processUntil([&] { return fired_.count() >= firings; });
    }

    // Held as an optional so that the manager is made in SetUp, after the application exists, and
    // not when the fixture is constructed.
    std::optional<timertest::OwnTimerManager> timers_;
    std::unique_ptr<kx::DbTimer> timer_;
    SignalCounter fired_;
};

TEST_F(EntityTimer, ZeroIntervalFiresAtTheShortestPeriod) {
    // An interval of 0 is accepted and runs with a period of 10: silent at 1009, firing at 1010
    // and again at 1020.
    ASSERT_EQ(timer_->set("interval", Variable(0LL)), kx::RES_SUCCESS);
    ASSERT_EQ(timer_->set("singleshot", Variable(false)), kx::RES_SUCCESS);
    ASSERT_EQ(timer_->command("start"), kx::RES_SUCCESS);
    designTick = 1009;
    processFor(30);
    EXPECT_EQ(fired_.count(), 0);
    ASSERT_TRUE(advanceTo(1010, 1));
    ASSERT_TRUE(advanceTo(1020, 2));
    EXPECT_EQ(fired_.signalsSeen[0], "timeout");
    ASSERT_EQ(timer_->command("stop"), kx::RES_SUCCESS);
    // Eight more periods would have passed by now, so a timer that was not really stopped would
    // raise the count.
    designTick = 1100;
    processFor(30);
    EXPECT_EQ(fired_.count(), 2);
}

TEST_F(EntityTimer, SingleShotFiresOncePerStart) {
    ASSERT_EQ(timer_->set("interval", Variable(100LL)), kx::RES_SUCCESS);
    // Single shot is not set here, because it is what a new timer does.
    ASSERT_EQ(timer_->command("start"), kx::RES_SUCCESS);
    ASSERT_TRUE(advanceTo(1100, 1));
    // Two more periods go by without a firing. The new start then counts from 1300, which makes
    // the next one due at 1400.
    designTick = 1300;
    processFor(30);
    EXPECT_EQ(fired_.count(), 1);
    ASSERT_EQ(timer_->command("start"), kx::RES_SUCCESS);
    ASSERT_TRUE(advanceTo(1400, 2));
}

TEST_F(EntityTimer, StartRestartsThePeriodWritingTheIntervalDoesNot) {
    ASSERT_EQ(timer_->set("interval", Variable(100LL)), kx::RES_SUCCESS);
    ASSERT_EQ(timer_->set("singleshot", Variable(false)), kx::RES_SUCCESS);
    ASSERT_EQ(timer_->command("start"), kx::RES_SUCCESS);
    designTick = 1050;
    processFor(20);
    ASSERT_EQ(timer_->command("start"), kx::RES_SUCCESS);  // due at 1150 now
    // Written while the timer runs, the new interval is stored but the running period stays at 100
    // until the next start.
    ASSERT_EQ(timer_->set("interval", Variable(1000LL)), kx::RES_SUCCESS);
    // This is past 1100, where the first start would have fired, and before 1150. Silence here
    // shows that the second start replaced the first.
    designTick = 1120;
    processFor(30);
    EXPECT_EQ(fired_.count(), 0);
    ASSERT_TRUE(advanceTo(1150, 1));
    ASSERT_TRUE(advanceTo(1250, 2));  // still the old period
}

TEST_F(EntityTimer, DestroyedTimerNeverFires) {
    ASSERT_EQ(timer_->set("interval", Variable(10LL)), kx::RES_SUCCESS);
    ASSERT_EQ(timer_->command("start"), kx::RES_SUCCESS);
    designTick = 1050;
    processFor(20);  // fired in the timer thread, perhaps not yet delivered
    // Due at 1010, the firing may or may not have been delivered by now, so the count is 0 or 1.
    // The check is against this value and not a fixed number: nothing may arrive once the timer is
    // gone.
    const int before = fired_.count();
    timer_.reset();
    processFor(30);
    EXPECT_EQ(fired_.count(), before);
}

// Whichever of two single-shot timers due together fires first destroys the other.
struct PeerDestroyer : kx::ISignalEventHandler {
    // Points to the owner of the other timer and not to the timer itself, so the reset also leaves
    // the test's own variable null.
    std::unique_ptr<kx::DbTimer>* peer = nullptr;
    int fired = 0;
    bool onSignalEvent(const std::string&, const std::vector<Variable*>&) override {
        ++fired;
        if (peer) peer->reset();
        return true;
    }
};

TEST_F(EntityTimer, TimerDestroyedByAPeerDueAtTheSameTickNeverFires) {
    PeerDestroyer first, second;
    std::unique_ptr<kx::DbTimer> other = objecttest::make<kx::DbTimer>("timer");
    ASSERT_NE(other, nullptr);
    // Each handler holds the other's timer, so the test works whichever of them is delivered
    // first.
    first.peer = &other;
    second.peer = &timer_;
    timer_->ensureEventSlot().setSignalEventSlot(&first);
    other->ensureEventSlot().setSignalEventSlot(&second);
    for (kx::DbTimer* timer : {timer_.get(), other.get()}) {
        ASSERT_EQ(timer->set("interval", Variable(100LL)), kx::RES_SUCCESS);
        ASSERT_EQ(timer->command("start"), kx::RES_SUCCESS);
    }
    // Both timers become due in one step of the clock. Which fires first is not fixed, so the
    // checks use the sum of both counts.
    designTick = 1100;
    ASSERT_TRUE(processUntil([&] { return first.fired + second.fired >= 1; }));
    // Time moves on and events are processed once more, giving a firing still pending for the
    // destroyed timer the chance to show up.
    designTick = 1500;
    processFor(30);
    EXPECT_EQ(first.fired + second.fired, 1);
    // Exactly one of the two is gone: the comparisons give different answers only then.
    EXPECT_NE(timer_ == nullptr, other == nullptr);
    // The handlers are locals and end with this function, while a surviving timer_ lives until
    // TearDown. It gets the fixture's counter back so that it does not keep a pointer to a dead
    // handler.
    if (timer_) timer_->ensureEventSlot().setSignalEventSlot(&fired_);
}

TEST_F(EntityTimer, PropertiesAndStoredDefaults) {
    for (const char* name : {"interval", "singleshot"}) {
        Variable saved;
        // Asked for the value to save, a property that holds its default answers with an empty
        // variable, though the call itself succeeds.
        ASSERT_EQ(timer_->get(name, saved, kx::PRR_SAVE), kx::RES_SUCCESS);
        EXPECT_EQ(saved.value(), nullptr) << name << " holds its default";
    }
    ASSERT_EQ(timer_->set("interval", Variable(250LL)), kx::RES_SUCCESS);
    ASSERT_EQ(timer_->set("singleshot", Variable(false)), kx::RES_SUCCESS);
    // Text that is no number and a value too large for 32 bits are both refused, and 250 stays, as
    // the copies below show.
    EXPECT_EQ(timer_->set("interval", Variable("soon")), kx::RES_ERROR);
    EXPECT_EQ(timer_->set("interval", Variable(1LL << 40)), kx::RES_ERROR);
    EXPECT_NE(timer_->set("speed", Variable(1LL)), kx::RES_SUCCESS);

    kx::Data stored;
    ASSERT_TRUE(timer_->classDefine()->writeObject(timer_.get(), stored, false));
    auto copy = objecttest::make<kx::DbTimer>("timer");
    ASSERT_TRUE(copy->classDefine()->readObject(copy.get(), stored));
    Variable interval, singleshot;
    copy->get("interval", interval);
    copy->get("singleshot", singleshot);
    // The starting values are the opposite of what is expected, so a read that writes nothing
    // would be noticed.
    long long ms = 0;
    bool once = true;
    EXPECT_TRUE(interval.get(ms));
    EXPECT_TRUE(singleshot.get(once));
    EXPECT_EQ(ms, 250);
    EXPECT_FALSE(once);

    // The copy constructor must carry the interval over as well, without going through stored
    // data.
    kx::DbTimer copied(*timer_);
    Variable copiedInterval;
    copied.get("interval", copiedInterval);
    EXPECT_TRUE(copiedInterval.get(ms));
    EXPECT_EQ(ms, 250);
    // An unknown command has its own answer, different from the error a known command gives for
    // wrong arguments.
    EXPECT_EQ(timer_->command("fire"), kx::RES_UNDEFINE_COMMAND);
    EXPECT_EQ(timer_->classDefine()->color(), QColor(255, 160, 160));
    EXPECT_TRUE(timer_->classDefine()->findSignalDefine("timeout", true).isValid());
}

// ---- message

struct Receiver : kx::IDbMessageReceiver {
    struct Message {
        int id;
        bool none;
        std::string text;
    };
    std::vector<Message> messages;
    void onMessage(const int& msgId, const kx::Data& data) override {
        // The flag none keeps a message sent without data apart from one whose data just has no
        // text, as both give an empty string.
        messages.push_back({msgId, data.is(kx::Data::none()), data.getString("text", "")});
    }
};

TEST(EntityMessage, SendMessageReachesTheReceiver) {
    auto message = objecttest::make<kx::DbMessage>("dbMessage");
    ASSERT_NE(message, nullptr);
    Variable id(7LL);
    kx::Data payload("payload");
    payload.setValue("text", "hello");
    Variable data(payload);

    EXPECT_EQ(message->command("sendMessage", id), kx::RES_SUCCESS);  // nobody listens

    Receiver receiver;
    message->setReceiver(&receiver);
    EXPECT_EQ(message->receiver(), &receiver);
    EXPECT_EQ(message->command("sendMessage", id), kx::RES_SUCCESS);
    EXPECT_EQ(message->command("sendMessage", id, data), kx::RES_SUCCESS);
    // A second argument that holds no data object does not stop the message: it is delivered as if
    // no data had been given.
    Variable notData(QPointF(1, 1));
    EXPECT_EQ(message->command("sendMessage", id, notData), kx::RES_SUCCESS);
    // Four messages were sent so far, but the first had no receiver. It is not kept for a later
    // one.
    ASSERT_EQ(receiver.messages.size(), 3u);
    EXPECT_EQ(receiver.messages[0].id, 7);
    EXPECT_TRUE(receiver.messages[0].none);
    EXPECT_FALSE(receiver.messages[1].none);
    EXPECT_EQ(receiver.messages[1].text, "hello");
    EXPECT_TRUE(receiver.messages[2].none);

    // A message without a readable id is refused and reaches nobody.
    Variable badId("seven");
    EXPECT_EQ(message->command("sendMessage", badId), kx::RES_ERROR);
    EXPECT_EQ(message->command("sendMessage"), kx::RES_ERROR);
    EXPECT_EQ(receiver.messages.size(), 3u);
    EXPECT_EQ(message->command("post"), kx::RES_UNDEFINE_COMMAND);

    // A null receiver ends the connection. Sending still succeeds, since having no listener is not
    // an error.
    message->setReceiver(nullptr);
    EXPECT_EQ(message->command("sendMessage", id), kx::RES_SUCCESS);
    EXPECT_EQ(receiver.messages.size(), 3u);
}

TEST(EntityMessage, AGoneReceiverIsNeverCalled) {
    auto message = objecttest::make<kx::DbMessage>("dbMessage");
    ASSERT_NE(message, nullptr);
    Variable id(1LL);
    std::unique_ptr<kx::DbMessage> copy;
    {
        Receiver receiver;
        message->setReceiver(&receiver);
        // The copy takes over the receiver, so one receiver can be known to several outlets at
        // once.
        copy = std::make_unique<kx::DbMessage>(*message);
        EXPECT_EQ(copy->receiver(), &receiver);
        EXPECT_EQ(copy->command("sendMessage", id), kx::RES_SUCCESS);
        EXPECT_EQ(receiver.messages.size(), 1u);
    }
    // Nobody called setReceiver(nullptr): the end of the receiver alone clears it in the original
    // and in the copy. Without that, both sends below would go through a dangling pointer.
    EXPECT_EQ(message->receiver(), nullptr);
    EXPECT_EQ(copy->receiver(), nullptr);
    EXPECT_EQ(message->command("sendMessage", id), kx::RES_SUCCESS);
    EXPECT_EQ(copy->command("sendMessage", id), kx::RES_SUCCESS);
}

TEST(EntityMessage, ClassDefinitionDeclaresTheService) {
    auto message = objecttest::make<kx::DbMessage>("dbMessage");
    ASSERT_NE(message, nullptr);
    const kx::ClassDefine* define = message->classDefine();
    // The two parameters are the id, which is required, and the data, which can be left out in a
    // call.
    EXPECT_EQ(define->findServiceDefine("sendMessage").count(), 2);
    EXPECT_EQ(define->findSignalType("message", false).count(), 2);
    EXPECT_EQ(define->color(), QColor(160, 255, 160));
    EXPECT_FALSE(define->isSingleton());
}

// ---- dialog launcher

// Answers the next message boxes with Ok, remembering their texts.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        // A message box runs its own event loop while it blocks the caller, so this timer still
        // fires and can close it. The timer is a member and the sender of the signal, so the
        // connection ends with the object its handler uses.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // A box that was already answered is hidden and may still be in the list. Skipping
                // it keeps its text from being recorded twice.
                if (!box || !box->isVisible()) continue;
                texts.push_back(box->text().toStdWString());
                titles.push_back(box->windowTitle().toStdWString());
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start(5);
    }
    std::vector<std::wstring> texts;
    std::vector<std::wstring> titles;

private:
    QTimer timer_;
};

// An alias folder holding drawings for the launcher.
class DrawingFolder {
public:
    // Makes a url such as ":h6draw/first.pxl" lead to the temporary folder. The table belongs to
    // the whole application, so the destructor takes the entry out again before the folder is
    // deleted.
    DrawingFolder() { kx::appInfo().resourceAliases[L"h6draw"] = folder_.path().toStdWString(); }
    ~DrawingFolder() { kx::appInfo().resourceAliases.erase(L"h6draw"); }

    // A drawing whose class has the property "level" (int) and one rectangle-free content.
    void write(const std::string& name, long long level) {
        // The level goes into the text as a number, so write("first.pxl", 5) gives a drawing with
        // level=5. Tests tell by this value which drawing is loaded.
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString(
            "r{ interface{ properties{ level{ type=\"int\" } } services{ ping{} } } level=" +
            std::to_string(level) + " content{} }"));
        ASSERT_TRUE(tree.save(folder_.path().toStdWString() + L"/" + kx::toWString(name)));
    }

private:
    QTemporaryDir folder_;
};

class EntityPXLDialog : public ::testing::Test {
protected:
    void SetUp() override {
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        launcher_ = objecttest::make<kx::DbPXLDialog>("pxldialog");
        ASSERT_NE(launcher_, nullptr);
    }

    // Reads the property of the loaded drawing through the launcher. A failed read gives -1, so
    // the drawings in these tests use other values.
    long long level() {
        Variable value;
        if (launcher_->get("level", value) != kx::RES_SUCCESS) return -1;
        long long out = -1;
        value.get(out);
        return out;
    }

    std::unique_ptr<kx::DbPXLDialog> launcher_;
};

TEST_F(EntityPXLDialog, PropertiesAndStoredDefaults) {
    for (const char* name : {"url", "model", "size", "title"}) {
        Variable saved;
        ASSERT_EQ(launcher_->get(name, saved, kx::PRR_SAVE), kx::RES_SUCCESS);
        EXPECT_EQ(saved.value(), nullptr) << name << " holds its default";
        // A plain read gives the actual default, while the read for saving above leaves it empty.
        // Both forms are needed: one for display, one for leaving defaults out of the file.
        Variable shown;
        ASSERT_EQ(launcher_->get(name, shown), kx::RES_SUCCESS);
        EXPECT_NE(shown.value(), nullptr) << name;
    }
    // The default size is 300 by 200. Sizes are compared with a tolerance, so a rounding
    // difference this small still counts as the default and is not saved.
    ASSERT_EQ(launcher_->set("size", Variable(QSizeF(300.0000000001, 200))), kx::RES_SUCCESS);
    Variable fuzzy;
    launcher_->get("size", fuzzy, kx::PRR_SAVE);
    EXPECT_EQ(fuzzy.value(), nullptr);

    ASSERT_EQ(launcher_->set("url", Variable(":h6draw/a.pxl")), kx::RES_SUCCESS);
    ASSERT_EQ(launcher_->set("model", Variable(false)), kx::RES_SUCCESS);
    ASSERT_EQ(launcher_->set("size", Variable(QSizeF(640, 480))), kx::RES_SUCCESS);
    // Characters outside ASCII must come back unchanged after being stored and read.
    ASSERT_EQ(launcher_->set("title", Variable("标题")), kx::RES_SUCCESS);
    // The refused write leaves 640 by 480 in place, which is the size checked after reloading.
    EXPECT_EQ(launcher_->set("size", Variable("big")), kx::RES_ERROR);
    kx::Data stored;
    ASSERT_TRUE(launcher_->classDefine()->writeObject(launcher_.get(), stored, false));
    auto copy = objecttest::make<kx::DbPXLDialog>("pxldialog");
    ASSERT_TRUE(copy->classDefine()->readObject(copy.get(), stored));
    Variable url, model, size, title;
    copy->get("url", url);
    copy->get("model", model);
    copy->get("size", size);
    copy->get("title", title);
    std::string text;
    bool modal = true;
    QSizeF sides;
    EXPECT_TRUE(url.get(text));
    EXPECT_EQ(text, ":h6draw/a.pxl");
    EXPECT_TRUE(model.get(modal));
    EXPECT_FALSE(modal);
    EXPECT_TRUE(size.get(sides));
    EXPECT_EQ(sides, QSizeF(640, 480));
    EXPECT_TRUE(title.get(text));
    EXPECT_EQ(text, "标题");
}

TEST_F(EntityPXLDialog, WithoutADrawingOtherNamesAnswerZero) {
    // The launcher has no property of this name. It would be passed on to the loaded drawing, and
    // with none there the set, the get and the command each answer an error.
    EXPECT_EQ(launcher_->set("level", Variable(3LL)), kx::RES_ERROR);
    Variable value;
    EXPECT_EQ(launcher_->get("level", value), kx::RES_ERROR);
    EXPECT_EQ(launcher_->command("ping"), kx::RES_ERROR);
    EXPECT_FALSE(launcher_->agentClassDefine().isValid());
    // The dialog is not made with the launcher but by the first show.
    EXPECT_EQ(launcher_->dialog(), nullptr);
}

TEST_F(EntityPXLDialog, EmptyOrMissingDrawingIsReported) {
    // The message boxes block until they are answered, so without the closer the test would hang
    // in the first show.
    MessageBoxCloser closer;
    ASSERT_EQ(launcher_->set("model", Variable(false)), kx::RES_SUCCESS);
    // The command succeeds although nothing is shown: the failure is reported by the message
    // alone. The dialog object exists afterwards but stays hidden.
    EXPECT_EQ(launcher_->command("show"), kx::RES_SUCCESS);
    ASSERT_NE(launcher_->dialog(), nullptr);
    EXPECT_FALSE(launcher_->dialog()->isVisible());
    ASSERT_EQ(launcher_->set("url", Variable(":h6nowhere/none.pxl")), kx::RES_SUCCESS);
    EXPECT_EQ(launcher_->command("show"), kx::RES_SUCCESS);
    EXPECT_FALSE(launcher_->dialog()->isVisible());
    EXPECT_FALSE(launcher_->dialog()->loaded);
    // One message for each show: an empty url has its own text, and a drawing that cannot be
    // loaded is named in the other.
    ASSERT_EQ(closer.texts.size(), 2u);
    EXPECT_EQ(closer.texts[0], L"PXL文件为空");
    EXPECT_EQ(closer.texts[1], L"加载:h6nowhere/none.pxl失败。");
    EXPECT_EQ(closer.titles[0], L"ERROR");
}

TEST_F(EntityPXLDialog, ShowsTheDrawingAndReachesIntoIt) {
    DrawingFolder folder;
    folder.write("first.pxl", 5);
    folder.write("second.pxl", 9);
    ASSERT_EQ(launcher_->set("url", Variable(":h6draw/first.pxl")), kx::RES_SUCCESS);
    ASSERT_EQ(launcher_->set("model", Variable(false)), kx::RES_SUCCESS);
    // Sizes below 10 are raised to 10 on each side, as the checks after the show confirm.
    ASSERT_EQ(launcher_->set("size", Variable(QSizeF(5, 5))), kx::RES_SUCCESS);
    ASSERT_EQ(launcher_->set("title", Variable("看板")), kx::RES_SUCCESS);
    ASSERT_EQ(launcher_->command("show"), kx::RES_SUCCESS);
    kx::QPXLDialog* dialog = launcher_->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->width, 10);
    EXPECT_EQ(dialog->height, 10);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("看板"));
    EXPECT_EQ(dialog->loadedUrl, ":h6draw/first.pxl");

    EXPECT_TRUE(launcher_->agentClassDefine().findPropertyDefine("level").isValid());
    EXPECT_EQ(level(), 5);
    // The write goes through to the drawing in the dialog. It changes the loaded object and not
    // the file, which still says 5.
    ASSERT_EQ(launcher_->set("level", Variable(6LL)), kx::RES_SUCCESS);
    EXPECT_EQ(level(), 6);

    // The same url again: shown without loading again.
    dialog->hide();
    ASSERT_EQ(launcher_->command("show"), kx::RES_SUCCESS);
    EXPECT_TRUE(dialog->isVisible());
    // A second load would have brought back the 5 from the file.
    EXPECT_EQ(level(), 6);

    // Another url loads the other drawing into the same dialog.
    ASSERT_EQ(launcher_->set("url", Variable(":h6draw/second.pxl")), kx::RES_SUCCESS);
    ASSERT_EQ(launcher_->command("show"), kx::RES_SUCCESS);
    // The pointer taken before stays valid, because the dialog is used again and only its content
    // is replaced.
    EXPECT_EQ(launcher_->dialog(), dialog);
    EXPECT_EQ(level(), 9);
    dialog->hide();
}

TEST_F(EntityPXLDialog, ModalShowRunsTheDialogAndAnswersItsResult) {
    DrawingFolder folder;
    folder.write("modal.pxl", 1);
    ASSERT_EQ(launcher_->set("url", Variable(":h6draw/modal.pxl")), kx::RES_SUCCESS);
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        bool wasVisible = false;
        // Queued before the show, since a modal show does not return until the dialog closes. The
        // handler then runs inside the dialog's own event loop and is what ends it.
        QTimer::singleShot(0, [&] {
            kx::QPXLDialog* dialog = launcher_->dialog();
            wasVisible = dialog && dialog->isVisible() && dialog->isModal();
            if (dialog) dialog->done(answer);
        });
        // Starts as the opposite of the expected answer, so a show that left it unwritten would
        // fail the check below.
        bool result = !answer;
        // The variable wraps the address of result, and through it the command hands back its
        // answer.
        Variable out(&result);
        ASSERT_EQ(launcher_->command("show", out), kx::RES_SUCCESS);
        EXPECT_TRUE(wasVisible);
        EXPECT_EQ(result, answer != 0);
        EXPECT_FALSE(launcher_->dialog()->isVisible());
    }
}

// Exposes show() so that a launcher can be destroyed while the message of its show is open.
class OpenLauncher : public kx::DbPXLDialog {
public:
    using kx::DbPXLDialog::DbPXLDialog;
    using kx::DbPXLDialog::show;
};

TEST_F(EntityPXLDialog, LauncherDestroyedWhileItsMessageIsOpen) {
    // Held by a raw pointer, because the launcher is deleted from inside its own call and no owner
    // may delete it again.
    auto* launcher =
        new OpenLauncher(const_cast<kx::ClassDefine*>(launcher_->classDefine()), nullptr);
    ASSERT_EQ(launcher->set("model", Variable(false)), kx::RES_SUCCESS);
    int boxes = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) continue;
            ++boxes;
            delete launcher;  // its dialog, another top-level widget, goes with it
            launcher = nullptr;
            box->done(QMessageBox::Ok);
            // The list of widgets was taken before the deletion and may still hold the destroyed
            // dialog, so the loop must not go on.
            return;
        }
    });
    closer.start(5);
    // The handler sets launcher to null while show() is running, so the call is made through a
    // pointer of its own.
    OpenLauncher* const showing = launcher;
    // When the message closes, show() returns into an object that no longer exists. It has to
    // notice that and answer false without touching its members.
    EXPECT_FALSE(showing->show());
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(launcher, nullptr);
}

TEST_F(EntityPXLDialog, LauncherDestroyedByAHandlerOfItsModalDialog) {
    DrawingFolder folder;
    folder.write("modal.pxl", 1);
    auto* launcher =
        new OpenLauncher(const_cast<kx::ClassDefine*>(launcher_->classDefine()), nullptr);
    ASSERT_EQ(launcher->set("url", Variable(":h6draw/modal.pxl")), kx::RES_SUCCESS);
    // Turns null by itself when the dialog is destroyed, which lets the checks below see whether
    // it still exists.
    QPointer<kx::QPXLDialog> dialog;
    // The launcher is modal by default, so this too must be queued before the show blocks.
    QTimer::singleShot(0, [&] {
        dialog = launcher->dialog();
        ASSERT_FALSE(dialog.isNull());
        // The dialog still signals after `accepted`: the launcher goes in the middle of it.
        QObject::connect(dialog, &QDialog::accepted, [&] {
            delete launcher;
            launcher = nullptr;
        });
        // The signal is sent from inside this call, so the launcher is deleted while the dialog's
        // own code is still running.
        dialog->done(QDialog::Accepted);
    });
    OpenLauncher* const showing = launcher;
    EXPECT_FALSE(showing->show());  // its answer is not read from a gone launcher
    EXPECT_EQ(launcher, nullptr);
    // Unlike in the test above, the dialog outlives its launcher for a while. Deleting it at once
    // would pull it away beneath done(), so it is hidden and its deletion is put off.
    ASSERT_FALSE(dialog.isNull());
    EXPECT_FALSE(dialog->isVisible());
    // Deferred deletions are handled by an event loop, and none is running here any more, so they
    // are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(EntityPXLDialog, ClassDefinitionDeclaresShowWithAnOutput) {
    const kx::ClassDefine* define = launcher_->classDefine();
    const kx::ParameterTable& show = define->findServiceDefine("show");
    // The count is asserted and not just expected, since at(0) needs an entry to read.
    ASSERT_EQ(show.count(), 1);
    EXPECT_EQ(show.at(0).access, 1);
    for (const char* name : {"url", "model", "size", "title"})
        EXPECT_TRUE(define->findPropertyDefine(name).isValid()) << name;
}

}  // namespace
