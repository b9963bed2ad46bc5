#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/edit/defaulteditor.h"
#include "kx/edit/editordefine.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/view/uiview.h"
#include "kx/view/viewdrawable.h"
#include "kx/widget/qpxlcommandmenu.h"
#include "log_testsupport.h"

using entitytest::Box;
using kx::Command;
using kx::Data;
using kx::DbEntity;
using kx::DbObjectReader;
using kx::InputResult;
using kx::View;

namespace {

// Records what a view tells its widget; the keyword menu answers with a chosen command.
class RecordingHandler : public kx::IViewHandler {
public:
    // Holds begin, wait and end entries in the order they arrive. Tests compare the whole list, so
    // one more or one fewer notification fails them; message texts are kept apart in messages for
    // that reason.
    std::vector<std::string> calls;
    std::vector<std::wstring> messages;
    // An empty answer stands for a menu that was closed without a choice.
    std::string menuAnswer;
    // Counts openings, including those that end without a choice, so a test can tell "no menu"
    // from "nothing chosen".
    int menus = 0;
    std::wstring menuTitle;
    // Runs while the keyword menu is open.
    std::function<void()> duringMenu;

    bool onBeginCommand(Command& command) override {
        calls.push_back("begin " + command.name());
        return true;
    }
    bool onShowCommandMessage(const std::wstring& text) override {
        messages.push_back(text);
        return true;
    }
    bool onWaitInput(kx::CommandWaitReason reason) override {
        // The reason is recorded as its number: a point wait leaves "wait 1" when it starts and
        // "wait 0" when it is over.
        calls.push_back("wait " + std::to_string(reason));
        return true;
    }
    bool onEndCommand() override {
        calls.push_back("end");
        return true;
    }
    bool onCursorChanged(kx::Cursor) override { return true; }
    bool onEntitySelected(DbEntity*) override { return true; }
    bool onEntityUnSelected(DbEntity*) override { return true; }
    bool onGetColor(QColor&) override { return false; }
    bool onGetString(std::wstring&) override { return false; }
    bool onShowContextMenu(const QPoint&, const std::wstring& title,
                           std::string& command) override {
        ++menus;
        menuTitle = title;
        // The callback may delete the command that opened the menu. The lines after it use only
        // the handler's own members and the caller's output string, and the answer is still
        // reported, so the waiting code has to cope with a choice that arrives for a deleted
        // command.
        if (duringMenu) duringMenu();
        if (menuAnswer.empty()) return false;
        command = menuAnswer;
        return true;
    }
    bool onShowTooltip(const QPoint&, const std::wstring&) override { return true; }
    void onRedraw() override {}
    void onUpdateGrid() override {}
    void onStatusChanged(kx::ViewStatus) override {}
    void onMouseMove(const QPointF&) override {}
    bool onRequest(REQUEST, const Data&) override { return false; }
    QWidget* widget() override { return nullptr; }
};

// An editor that keeps the entities added to its selection.
class SelectingEditor : public kx::DefaultEditor {
public:
    SelectingEditor(kx::EditorDefine& definition, View& view) : DefaultEditor(definition, view) {}
    bool appendToSelection(kx::DbObject* object) override {
        // Takes each object as it comes, without looking for duplicates, so the size of the
        // selection equals the number of append calls since it was last cleared.
        selection.emplace_back(object);
        return true;
    }
    void getSelection(std::vector<DbObjectReader>& out, bool) const override {
        // Adds to out and keeps what the caller already has there. The flag is ignored, so both of
        // its values give the same list.
        out.insert(out.end(), selection.begin(), selection.end());
    }
    void clearSelection() override { selection.clear(); }
    std::vector<DbObjectReader> selection;

    // Has the signature that the EditorDefine constructor is given as its factory. The new editor
    // leaves here as a raw pointer and is not deleted in this class.
    static kx::IEditor* make(kx::EditorDefine& definition, View& view) {
        return new SelectingEditor(definition, view);
    }
};

SelectingEditor& useSelectingEditor(View& view) {
    // Static, so one definition serves all tests and outlives the views that use it. The first
    // call creates it; a later call registers the same object again only if the registry no longer
    // finds the name.
    static std::unique_ptr<kx::EditorDefine> definition;
    const char* name = "CmdTestSelectingEditor";
    if (!definition)
        definition = std::make_unique<kx::EditorDefine>(name, L"选择", &SelectingEditor::make);
    else if (!kx::editorRegistry().find(name))
        kx::registerEditor(kx::editorRegistry(), definition.get());
    view.addEditorSupport(name);
    view.setEditor(name);
    // The cast to a reference throws std::bad_cast if the view's current editor is of another
    // type, so a failed switch stops the test here instead of handing back the wrong editor.
    return dynamic_cast<SelectingEditor&>(*view.editor());
}

// A drawable that records the calls a command makes.
class RecordingDrawable : public kx::IViewDrawable {
public:
    std::vector<std::string> calls;
    void reset() override { calls.push_back("reset"); }
    void setStart(const QPointF& p) override { calls.push_back(text("start", p)); }
    bool onPointMoved(const QPointF& p) override {
        calls.push_back(text("move", p));
        return true;
    }
    bool draw(View&, QPainter&) override { return false; }

private:
    // Coordinates are cut to whole numbers to keep the expected strings short: (5, 6) becomes
    // "move 5,6", and so would (5.9, 6.2). Use whole coordinates where the exact point matters.
    static std::string text(const char* what, const QPointF& p) {
        return std::string(what) + " " + std::to_string(int(p.x())) + "," +
               std::to_string(int(p.y()));
    }
};

// Catches log lines and records the messages sent to the host.
class HostEvents : public basetest::LogCatcher {
public:
    bool onEvent(const std::string&, const Data& event) override {
        // Keeps just the keyword of the event; its values are not recorded. Log lines are
        // collected by the base class and read through lines().
        events.push_back(event.keyword());
        return true;
    }
    std::vector<std::string> events;
};

// The answer tree the view feeds for a typed point.
std::unique_ptr<Data> pointAnswer(double x, double y) {
    // Builds a tree "wait" with one child "point" that carries x and y. The caller owns it; where
    // a test passes *pointAnswer(...) straight to a hook, the temporary lives until that call has
    // returned.
    auto answer = std::make_unique<Data>("wait");
    Data& point = answer->push("point");
    point.setValue("x", x);
    point.setValue("y", y);
    return answer;
}

// Runs fn once the next wait has started (a zero-time timer fires inside the nested loop).
void post(std::function<void()> fn) {
    // Call this before the blocking wait, since nothing after the wait runs until it returns. The
    // callbacks capture the test's locals by reference, which works because the wait returns to
    // the same scope only after the callback has run.
    QTimer::singleShot(0, std::move(fn));
}

}  // namespace

// ---- command table and runs without a view

namespace {

// Doubles "in" into "out", so 21 comes back as 42. This shows both that the function saw the
// caller's values and that what it wrote reached the caller.
kx::CommandResult writeBack(Command& command) {
    long long in = 0;
    command.userData().getValue("in", in);
    command.userData().setValue("out", in * 2);
    return kx::CommandDone;
}

kx::CommandResult throwing(Command&) {
    throw std::runtime_error("broken");
}

// Its result differs from writeBack's, so a test can tell from the return code which of the two
// functions ran.
kx::CommandResult failing(Command&) {
    return kx::CommandFailed;
}

// Scoped registration, so that one test's entries never reach another.
struct Registered {
    Registered(const std::string& name, Command::Function function) : name(name) {
        // The name must be free: reg refuses one that is taken, and the expectation then marks the
        // test as failed.
        EXPECT_TRUE(Command::reg(name, function));
    }
    // Removes whatever is registered under the name by now, even if the test replaced the function
    // meanwhile. The result is ignored because the test may already have removed the entry.
    ~Registered() { Command::unreg(name); }
    std::string name;
};

}  // namespace

TEST(CommandTable, RegisterKeepsTheFirstFunctionAndUnregRemoves) {
    Registered first("cmdtest.twice", &writeBack);
    // A second registration is refused and does not overwrite. The run below proves it: writeBack
    // gives CommandDone where failing would give CommandFailed.
    EXPECT_FALSE(Command::reg("cmdtest.twice", &failing));
    EXPECT_TRUE(Command::has("cmdtest.twice"));
    Data data;
    data.setValue("in", 4);
    // Still the first function.
    EXPECT_EQ(Command::run("cmdtest.twice", data), kx::CommandDone);

    EXPECT_TRUE(Command::unreg("cmdtest.twice"));
    EXPECT_FALSE(Command::has("cmdtest.twice"));
    // Removing a name that is no longer there reports false and does no more.
    EXPECT_FALSE(Command::unreg("cmdtest.twice"));
    // Once removed, the name can be taken by another function. This entry is registered without a
    // guard of its own; the destructor of first removes it, since that works by name.
    EXPECT_TRUE(Command::reg("cmdtest.twice", &failing));

    // A registered null function counts as no command.
    Registered null("cmdtest.null", nullptr);
    // Registering null succeeds, as the guard's own expectation shows, yet has and run treat the
    // name as if it were missing.
    EXPECT_FALSE(Command::has("cmdtest.null"));
    EXPECT_EQ(Command::run("cmdtest.null", data), kx::CommandFailed);
}

TEST(CommandTable, BuiltInCommandsWorkWithoutAView) {
    kx::setRunMode(false);
    for (const char* name :
         {"convert_pxl", "edit.SceneOnly", "edit.All", "undo.enable", "undo.disable"}) {
        EXPECT_TRUE(Command::has(name)) << name;
    }
    Data params;
    // These switches belong to the process and not to a command object. Each pair ends on the
    // permissive side, with all editing allowed and undo recording on, so that later tests do not
    // inherit a restricted state.
    EXPECT_EQ(Command::run("edit.SceneOnly", params), kx::CommandDone);
    EXPECT_TRUE(kx::sceneOnlyEditing());
    EXPECT_EQ(Command::run("edit.All", params), kx::CommandDone);
    EXPECT_FALSE(kx::sceneOnlyEditing());

    EXPECT_EQ(Command::run("undo.disable", params), kx::CommandDone);
    EXPECT_FALSE(kx::undoRecording());
    // Passes the shared empty tree where the other calls pass a real one; a command that needs no
    // parameters accepts both.
    EXPECT_EQ(Command::run("undo.enable", Data::none()), kx::CommandDone);
    EXPECT_TRUE(kx::undoRecording());
}

TEST(CommandTable, StaticRunSwapsDataInAndBack) {
    Registered reg("cmdtest.write", &writeBack);
    Data data("params");
    data.setValue("in", 21);
    EXPECT_EQ(Command::run("cmdtest.write", data), kx::CommandDone);
    // The caller's tree is handed to the command for the run and handed back afterwards, so "out"
    // can be read from data itself.
    long long out = 0;
    EXPECT_TRUE(data.getValue("out", out));
    EXPECT_EQ(out, 42);
    // The tree comes back with its own keyword, not with one from the command.
    EXPECT_EQ(data.keyword(), "params");

    // An unknown name fails and leaves the data alone.
    Data untouched;
    untouched.setValue("in", 1);
    EXPECT_EQ(Command::run("cmdtest.nothing", untouched), kx::CommandFailed);
    EXPECT_TRUE(untouched.getValue("in", out));
    // Here out is just a place for the read; the point is that "out" was not found, so no function
    // ran on this tree.
    EXPECT_FALSE(untouched.getValue("out", out));
}

TEST(CommandTable, ExceptionsBecomeAFailedCommandAndALogLine) {
    // Must exist before the run, as it catches the log line that the failure produces.
    HostEvents host;
    Registered reg("cmdtest.throw", &throwing);
    Data data;
    data.setValue("in", 1);
    EXPECT_EQ(Command::run("cmdtest.throw", data), kx::CommandFailed);
    long long in = 0;
    // The function threw before it could return, so finding "in" shows that the tree is handed
    // back on the failure path too.
    EXPECT_TRUE(data.getValue("in", in));  // swapped back all the same
    const std::vector<basetest::LogCatcher::Line> logs = host.lines();
    // An assertion and not an expectation, because the lines below index the first entry.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].category, L"Command");
    EXPECT_EQ(logs[0].level, 2);
    EXPECT_NE(logs[0].text.find(L"Run command error: cmdtest.throw"), std::wstring::npos);
    // rfind with start position 0 can match only at the beginning, so this tests that the text
    // starts with a bracket.
    EXPECT_EQ(logs[0].text.rfind(L"[", 0), 0u);
}

TEST(CommandTable, ConvertPxlRunsInDesignModeOnly) {
    HostEvents host;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("src"));
    QFile file(dir.filePath("src/readme.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("text");
    file.close();
    // Fills in the same complete parameters for the refused and the accepted run, so the run mode
    // is the only thing that differs between them.
    auto params = [&](Data& data) {
        data.setValue("source", dir.filePath("src").toStdString());
        data.setValue("target", dir.filePath("out").toStdString());
        data.setValue("format", 2);
    };

    kx::setRunMode(true);
    Data refused;
    params(refused);
    EXPECT_EQ(Command::run("convert_pxl", refused), kx::CommandFailed);
    // Back to design mode before the next run; otherwise the run with missing parameters would be
    // refused for the mode and would prove nothing about the parameters.
    kx::setRunMode(false);
    EXPECT_FALSE(QFile::exists(dir.filePath("out/readme.txt")));

    Data missing;
    // Gives the source but neither target nor format, which is not enough to start a conversion.
    missing.setValue("source", dir.filePath("src").toStdString());
    EXPECT_EQ(Command::run("convert_pxl", missing), kx::CommandFailed);

    Data data;
    params(data);
    // Drops what the two failed runs may have sent, so that the comparison below sees the events
    // of the successful run alone.
    host.events.clear();
    EXPECT_EQ(Command::run("convert_pxl", data), kx::CommandDone);
    // A text file arrives in the target folder under its own name, so files that are not drawings
    // are carried along too.
    EXPECT_TRUE(QFile::exists(dir.filePath("out/readme.txt")));
    EXPECT_EQ(host.events, (std::vector<std::string>{"success", "end"}));
}

// ---- commands bound to a view

namespace {

// Gives each test a fresh model with one block, a view on it and a watchdog. Members are destroyed
// in reverse order of declaration: the timer goes first, then the view, then the handler and the
// model it refers to, and the class definitions last. Keep that order when adding members.
class BoundCommand : public ::testing::Test {
protected:
    BoundCommand()
        : boxClass_(classdeftest::makeClass("cmdtest.box", "", entitytest::shapeClassText(),
                                            entitytest::makeBox)),
          plainClass_(
              classdeftest::makeClass("cmdtest.plain", "", "r{ }", classdeftest::makeTestObject)) {
        // The timer below and the nested loops of the waits need a running application object.
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
        block_ = new kx::BlockRef();
        model_.attach(*block_);
        view_ = std::make_unique<View>(model_, &handler_);
        // Fails a test that would otherwise wait for ever.
        watchdog_.setSingleShot(true);
        // In milliseconds, so a stuck wait is broken off after 20 seconds. The callback records
        // the failure and then aborts the wait, which lets the test return and the rest of the
        // suite go on.
        watchdog_.setInterval(20000);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            ADD_FAILURE() << "a wait did not end";
            Command::abortWaits(view_.get(), false);
        });
        watchdog_.start();
    }

    Box* box(const std::string& id, const QRectF& rect) {
        auto* made = static_cast<Box*>(kx::createObject("cmdtest.box", nullptr));
        made->rect = rect;
        // The id is set before the append, so the block takes the object in under that name. The
        // returned pointer is for comparing and for feeding hooks; the tests do not delete it.
        made->setId(id);
        EXPECT_TRUE(block_->append(made, false));
        return made;
    }

    std::unique_ptr<kx::ClassDefine> boxClass_;
    std::unique_ptr<kx::ClassDefine> plainClass_;
    kx::Model model_;
    kx::BlockRef* block_ = nullptr;
    RecordingHandler handler_;
    std::unique_ptr<View> view_;
    QTimer watchdog_;
};

}  // namespace

TEST_F(BoundCommand, RunTellsTheViewAroundTheFunction) {
    // Static because the registered lambda has to convert to a plain function pointer, which rules
    // out captures; a static local can be used without one.
    static View* seen = nullptr;
    Registered reg("cmdtest.bound", [](Command& command) {
        seen = &command.view();
        return kx::CommandDone;
    });
    Command command(view_.get(), "cmdtest.bound", Data::none());
    EXPECT_TRUE(command.isVaild());
    EXPECT_EQ(command.run(), kx::CommandDone);
    EXPECT_EQ(seen, view_.get());
    EXPECT_EQ(handler_.calls, (std::vector<std::string>{"begin cmdtest.bound", "end"}));
    // A run without a prompt of its own shows the command's name as its message.
    EXPECT_EQ(handler_.messages, (std::vector<std::wstring>{L"cmdtest.bound"}));

    // Unknown names and commands without a view are unknown; nothing is shown.
    handler_.calls.clear();
    Command unknown(view_.get(), "cmdtest.unknown", Data::none());
    EXPECT_EQ(unknown.run(), kx::CommandUnknown);
    Command viewless(nullptr, "cmdtest.bound", Data::none());
    // The name is registered here, so it is the absent view alone that makes the command unknown.
    // Compare the static Command::run, which works without a view and reports CommandFailed for a
    // name it does not know.
    EXPECT_EQ(viewless.run(), kx::CommandUnknown);
    EXPECT_FALSE(viewless.view().isValid());
    EXPECT_TRUE(handler_.calls.empty());
    EXPECT_FALSE(Command::none().isVaild());
    EXPECT_FALSE(Command::none().view().isValid());
}

TEST_F(BoundCommand, AThrowingFunctionStillEndsTheCommand) {
    HostEvents host;
    Registered reg("cmdtest.throw", &throwing);
    Command command(view_.get(), "cmdtest.throw", Data::none());
    EXPECT_EQ(command.run(), kx::CommandFailed);
    // The view hears "end" although the function never returned, so a handler can rely on begin
    // and end coming in pairs as long as the view lives.
    EXPECT_EQ(handler_.calls, (std::vector<std::string>{"begin cmdtest.throw", "end"}));
    const std::vector<basetest::LogCatcher::Line> logs = host.lines();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].text.find(L"Run command error: cmdtest.throw"), std::wstring::npos);
}

TEST_F(BoundCommand, ConstructionSwapsAValidTreeIn) {
    Data data("params");
    data.setValue("in", 3);
    // The values move into the command on construction and no run is needed for it. The caller's
    // tree lacks "in" afterwards, unlike after the static run, which swaps back before it returns.
    Command command(view_.get(), "x", data);
    long long in = 0;
    EXPECT_TRUE(command.userData().getValue("in", in));
    EXPECT_EQ(in, 3);
    EXPECT_FALSE(data.getValue("in", in));
}

// ---- point waits

TEST_F(BoundCommand, PointWaitResults) {
    // withKeyword decides whether getPoint is given a place for a keyword. point and keyword are
    // the expected outputs, and menus is the expected number of menu openings.
    struct Case {
        const char* name;
        std::function<void(Command&)> input;
        bool withKeyword;
        std::string menuAnswer;
        InputResult expected;
        QPointF point;
        std::string keyword;
        int menus;
    };
    // The value the output holds before each wait. It must still be there whenever no point was
    // given, so it differs from the points used as answers.
    const QPointF start(1, 1);
    // A right press opens the menu only if the caller takes keywords. The choice then sets the
    // result: "cancel" gives InputCancel, "ok" gives InputNone, another word such as "C" gives
    // InputKeyword, and the word is passed out in all three cases. Escape ends the wait without a
    // menu even when keywords are accepted.
    const Case cases[] = {
        {"left press", [](Command& c) { c.onMousePress(QPointF(3, 4), true); }, false, "",
         kx::InputOk, QPointF(3, 4), "", 0},
        {"point answer", [](Command& c) { c.onProcessWaitData(*pointAnswer(10, 20)); }, false, "",
         kx::InputOk, QPointF(10, 20), "", 0},
        {"escape", [](Command& c) { c.onProcessWaitData(Data("cancel")); }, true, "", kx::InputNone,
         start, "", 0},
        {"right, no keyword output", [](Command& c) { c.onMousePress(QPointF(), false); }, false,
         "C", kx::InputNone, start, "", 0},
        {"right, no choice", [](Command& c) { c.onMousePress(QPointF(), false); }, true, "",
         kx::InputNone, start, "", 1},
        {"right, keyword", [](Command& c) { c.onMousePress(QPointF(), false); }, true, "C",
         kx::InputKeyword, start, "C", 1},
        {"right, cancel", [](Command& c) { c.onMousePress(QPointF(), false); }, true, "cancel",
         kx::InputCancel, start, "cancel", 1},
        {"right, ok", [](Command& c) { c.onMousePress(QPointF(), false); }, true, "ok",
         kx::InputNone, start, "ok", 1},
        {"aborted", [this](Command&) { Command::abortWaits(view_.get(), false); }, false, "",
         kx::InputAborted, start, "", 0},
    };
    for (const Case& c : cases) {
        // The handler belongs to the fixture and would otherwise carry calls and counts over from
        // the previous case.
        handler_.calls.clear();
        handler_.menus = 0;
        handler_.menuAnswer = c.menuAnswer;
        // The name is not registered. Waits can be called directly on a command object without
        // running it.
        Command command(view_.get(), "pick", Data::none());
        bool grip = false;
        post([&] {
            // Read inside the wait and before the input ends it: the command takes grips while it
            // waits for a point and, as checked below, no longer does so afterwards.
            grip = command.receiveGrip();
            c.input(command);
        });
        QPointF point = start;
        std::string keyword;
        EXPECT_EQ(command.getPoint(nullptr, L"点 [C]", point, c.withKeyword ? &keyword : nullptr),
                  c.expected)
            << c.name;
        EXPECT_TRUE(grip) << c.name;
        EXPECT_EQ(point, c.point) << c.name;
        EXPECT_EQ(keyword, c.keyword) << c.name;
        EXPECT_EQ(command.waitReason(), kx::WaitNone) << c.name;
        EXPECT_FALSE(command.receiveGrip()) << c.name;
        // The same pair is expected for each outcome, the aborted one included, so the widget is
        // told that the wait is over however it ended.
        EXPECT_EQ(handler_.calls, (std::vector<std::string>{"wait 1", "wait 0"})) << c.name;
        EXPECT_EQ(handler_.menus, c.menus) << c.name;
    }
}

TEST_F(BoundCommand, WaitsRefuseWithoutViewAndWhileWaiting) {
    Command viewless(nullptr, "x", Data::none());
    QPointF point;
    DbObjectReader entity;
    std::vector<DbObjectReader> selection;
    double value = 0;
    std::wstring text;
    EXPECT_EQ(viewless.getPoint(nullptr, L"", point), kx::InputNone);
    EXPECT_EQ(viewless.getEntity(L"", entity), kx::InputNone);
    EXPECT_EQ(viewless.getSelection(L"", Data::none(), selection), kx::InputNone);
    EXPECT_EQ(viewless.getDistance(L"", value), kx::InputNone);
    EXPECT_EQ(viewless.getAngle(L"", value), kx::InputNone);
    EXPECT_EQ(viewless.getString(L"", text), kx::InputNone);

    Command command(view_.get(), "x", Data::none());
    std::vector<InputResult> nested;
    // Runs while the outer getPoint is waiting. Each inner wait has to return InputNone at once;
    // if one blocked, the press that ends the outer wait would not be reached.
    post([&] {
        QPointF inner;
        nested.push_back(command.getPoint(nullptr, L"", inner));
        nested.push_back(command.getEntity(L"", entity));
        nested.push_back(command.getSelection(L"", Data::none(), selection));
        command.onMousePress(QPointF(7, 8), true);
    });
    EXPECT_EQ(command.getPoint(nullptr, L"", point), kx::InputOk);
    // The point comes from the press after the refused waits, so they did not disturb the wait
    // that was already running.
    EXPECT_EQ(point, QPointF(7, 8));
    EXPECT_EQ(nested, (std::vector<InputResult>(3, kx::InputNone)));

    // Hooks without a running wait consume nothing.
    EXPECT_FALSE(command.onMousePress(QPointF(), true));
    EXPECT_FALSE(command.onMouseMove(QPointF(), false));
    EXPECT_FALSE(command.onProcessWaitData(*pointAnswer(1, 2)));
}

TEST_F(BoundCommand, PointWaitDrivesTheInstalledDrawableOnce) {
    Command command(view_.get(), "line", Data::none());
    // The drawable that the command has when none was installed; the test checks that it comes
    // back.
    kx::IViewDrawable* own = command.viewDrawable();
    ASSERT_NE(own, nullptr);
    RecordingDrawable drawable;
    // An installed drawable serves one wait. It gets the base point as its start, then the mouse
    // moves, then a reset at the end, and the command goes back to its own.
    command.setViewDrawable(&drawable);
    EXPECT_EQ(command.viewDrawable(), &drawable);
    const QPointF base(1, 2);
    bool moved = false;
    post([&] {
        moved = command.onMouseMove(QPointF(5, 6), false);
        command.onMousePress(QPointF(9, 9), true);
    });
    QPointF point;
    EXPECT_EQ(command.getPoint(&base, L"", point), kx::InputOk);
    EXPECT_TRUE(moved);
    EXPECT_EQ(drawable.calls, (std::vector<std::string>{"start 1,2", "move 5,6", "reset"}));
    EXPECT_EQ(command.viewDrawable(), own);
    command.setViewDrawable(&drawable);
    // Null does not leave the command without a drawable but restores its own. That also drops the
    // pointer to the local drawable, which is destroyed before the command is.
    command.setViewDrawable(nullptr);
    EXPECT_EQ(command.viewDrawable(), own);
}

TEST_F(BoundCommand, OrthoConstrainsAPointWithABase) {
    view_->setOrthoMode(true);
    Command command(view_.get(), "line", Data::none());
    const QPointF base(0, 0);
    // From the base (0, 0) the press at (10, 2) is mainly horizontal, so y is pulled back to the
    // base and the answer is (10, 0).
    post([&] { command.onMousePress(QPointF(10, 2), true); });
    QPointF point;
    EXPECT_EQ(command.getPoint(&base, L"", point), kx::InputOk);
    EXPECT_EQ(point, QPointF(10, 0));
}

// ---- entity waits

TEST_F(BoundCommand, EntityWaitResults) {
    Box* target = box("b1", QRectF(0, 0, 10, 10));
    struct Case {
        const char* name;
        std::function<void(Command&)> input;
        InputResult expected;
        DbEntity* entity;
    };
    // The place (5, 5) lies inside the box, yet only the left press there picks it: a typed point
    // and a right press at the same place end the wait without an entity. onGetEntity hands over
    // the entity directly, with no position involved.
    const Case cases[] = {
        {"click on nothing", [](Command& c) { c.onMousePress(QPointF(50, 50), true); },
         kx::InputNone, nullptr},
        {"click on entity", [](Command& c) { c.onMousePress(QPointF(5, 5), true); }, kx::InputOk,
         target},
        {"entity given", [&](Command& c) { c.onGetEntity(target); }, kx::InputOk, target},
        {"point answer", [](Command& c) { c.onProcessWaitData(*pointAnswer(5, 5)); }, kx::InputNone,
         nullptr},
        {"right click", [](Command& c) { c.onMousePress(QPointF(5, 5), false); }, kx::InputNone,
         nullptr},
        {"escape", [](Command& c) { c.onProcessWaitData(Data("cancel")); }, kx::InputNone, nullptr},
    };
    for (const Case& c : cases) {
        Command command(view_.get(), "pick", Data::none());
        post([&] { c.input(command); });
        DbObjectReader entity;
        EXPECT_EQ(command.getEntity(L"对象", entity), c.expected) << c.name;
        EXPECT_EQ(entity.entity(), c.entity) << c.name;
        EXPECT_EQ(command.waitReason(), kx::WaitNone) << c.name;
    }
}

TEST_F(BoundCommand, AMissStaysAMissAfterAnEarlierHit) {
    box("b1", QRectF(0, 0, 10, 10));
    // Makes the view find the box once before the wait. The click at (50, 50) is outside it and
    // must not be answered with that earlier hit.
    ASSERT_TRUE(view_->hintTest(QPointF(5, 5), nullptr, 0));
    Command command(view_.get(), "pick", Data::none());
    post([&] { command.onMousePress(QPointF(50, 50), true); });
    DbObjectReader entity;
    EXPECT_EQ(command.getEntity(L"", entity), kx::InputNone);
    EXPECT_FALSE(entity.isValid());
}

TEST_F(BoundCommand, AnEntityGoneBeforeTheWaitEndsIsNoAnswer) {
    Box* target = box("b1", QRectF(0, 0, 10, 10));
    Command command(view_.get(), "pick", Data::none());
    // Both steps happen inside the nested loop, before getEntity resumes. The entity is accepted
    // first and erased afterwards, so getEntity must check it again when the loop ends.
    post([&] {
        command.onGetEntity(target);
        target->erase();
    });
    DbObjectReader entity;
    EXPECT_EQ(command.getEntity(L"", entity), kx::InputNone);
    EXPECT_EQ(entity.object(), nullptr);
}

// ---- selection waits

TEST_F(BoundCommand, SelectionBoxesAndClicksUntilARightClick) {
    Box* left = box("left", QRectF(0, 0, 10, 10));
    // Spans x from 20 to 30, which leaves a gap between 10 and 20 beside the left box.
    Box* right = box("right", QRectF(20, 0, 10, 10));
    struct Case {
        const char* name;
        QPointF from, to;
        std::vector<DbEntity*> expected;
    };
    // Window selection takes what lies inside; dragged leftwards or upwards it crosses.
    const Case cases[] = {
        {"window", QPointF(-5, -5), QPointF(25, 15), {left}},
        {"crossing leftwards", QPointF(25, 15), QPointF(-5, -5), {left, right}},
        {"crossing upwards", QPointF(-5, 15), QPointF(25, -5), {left, right}},
        {"window missing all", QPointF(12, -5), QPointF(18, 15), {}},
    };
    for (const Case& c : cases) {
        SelectingEditor& editor = useSelectingEditor(*view_);
        editor.selection.clear();
        Command command(view_.get(), "select", Data::none());
        std::vector<bool> consumed;
        post([&] {
            consumed.push_back(command.onMousePress(c.from, true));
            consumed.push_back(command.onMouseMove(c.to, true));
            consumed.push_back(command.onMouseRelease(c.to, true));
            // A release does not end this wait, so without the right press the loop would go on.
            command.onMousePress(c.to, false);
        });
        std::vector<DbObjectReader> selection;
        const InputResult expected = c.expected.empty() ? kx::InputNone : kx::InputOk;
        EXPECT_EQ(command.getSelection(L"", Data::none(), selection), expected) << c.name;
        // The press itself is not consumed, the drag is, and the release is consumed only if it
        // added something.
        EXPECT_EQ(consumed, (std::vector<bool>{false, true, !c.expected.empty()})) << c.name;
        std::vector<DbEntity*> got;
        for (const DbObjectReader& r : selection) got.push_back(r.entity());
        // The order in which a box delivers its entities is not part of the check, so both lists
        // are sorted by pointer before they are compared.
        std::sort(got.begin(), got.end());
        std::vector<DbEntity*> want = c.expected;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.name;
    }

    // Clicks add single entities; a click on nothing adds nothing and the wait goes on.
    SelectingEditor& editor = useSelectingEditor(*view_);
    editor.selection.clear();
    Command command(view_.get(), "select", Data::none());
    std::vector<bool> consumed;
    // A press and a release at the same point count as a click. (25, 5) lies in the right box;
    // (15, 40) is below both boxes and hits nothing.
    post([&] {
        command.onMousePress(QPointF(25, 5), true);
        consumed.push_back(command.onMouseRelease(QPointF(25, 5), true));
        command.onMousePress(QPointF(15, 40), true);
        consumed.push_back(command.onMouseRelease(QPointF(15, 40), true));
        command.onMousePress(QPointF(15, 40), false);
    });
    std::vector<DbObjectReader> selection;
    EXPECT_EQ(command.getSelection(L"", Data::none(), selection), kx::InputOk);
    EXPECT_EQ(consumed, (std::vector<bool>{true, false}));
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection[0].entity(), right);
}

TEST_F(BoundCommand, SelectionKeywordMenu) {
    box("b1", QRectF(0, 0, 10, 10));
    SelectingEditor& editor = useSelectingEditor(*view_);
    struct Case {
        std::string answer;
        InputResult expected;
    };
    // With one entity already picked, closing the menu without a choice still accepts the
    // selection and gives InputOk, where a point wait would give InputNone.
    for (const Case& c :
         {Case{"cancel", kx::InputCancel}, Case{"A", kx::InputKeyword}, Case{"", kx::InputOk}}) {
        editor.selection.clear();
        handler_.menuAnswer = c.answer;
        Command command(view_.get(), "select", Data::none());
        // The click picks the box first; the right press then opens the menu, because a keyword
        // output is passed.
        post([&] {
            command.onMousePress(QPointF(5, 5), true);
            command.onMouseRelease(QPointF(5, 5), true);
            command.onMousePress(QPointF(5, 5), false);
        });
        std::vector<DbObjectReader> selection;
        std::string keyword;
        EXPECT_EQ(command.getSelection(L"选择 [A]", Data::none(), selection, &keyword), c.expected)
            << c.answer;
        EXPECT_EQ(keyword, c.answer);
        // The picked entity is handed out with each of the results, cancel and keyword included,
        // so callers have to look at the result code and not at whether the list is empty.
        EXPECT_EQ(selection.size(), 1u) << c.answer;
    }
}

// ---- dialog waits

namespace {

// Dialogs load fonts; fontconfig keeps what it loads for the life of the process, which the
// leak checker is told to ignore while a dialog shows.
struct [[maybe_unused]] FontCachesIgnored {
#ifdef __SANITIZE_ADDRESS__
    // The two calls must be paired on the same thread, which tying them to a scope ensures.
    // Without the sanitizer macro the struct is empty, and the attribute keeps the compiler quiet
    // about guards that seem unused.
    FontCachesIgnored() {
        __lsan_disable();
    }
    ~FontCachesIgnored() {
        __lsan_enable();
    }
#endif
};

// Answers the input dialog that the next wait opens.
void answerDialog(std::function<void(QInputDialog&)> answer) {
    // The answer is captured by copy, since the parameter is gone by the time the timer fires. It
    // runs in the dialog's own event loop, where the open dialog is found among the visible
    // top-level widgets.
    post([answer] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QInputDialog*>(widget);
            if (dialog && dialog->isVisible()) {
                answer(*dialog);
                // One dialog gets one answer; the list is not read further after the callback has
                // closed the dialog.
                return;
            }
        }
        ADD_FAILURE() << "no input dialog";
    });
}

}  // namespace

TEST_F(BoundCommand, NumberDialogsKeepTheirRanges) {
    struct Case {
        bool angle;
        double entered;
        bool accept;
        InputResult expected;
        double value;
    };
    // Values keep one decimal, so 12.34 becomes 12.3 and -45.24 becomes -45.2. A distance stops at
    // 0 from below and an angle at 360 and -360. The rejected case expects the 5 that was there
    // before the dialog.
    const Case cases[] = {
        {false, 12.34, true, kx::InputOk, 12.3}, {false, -3, true, kx::InputOk, 0},
        {false, 8, false, kx::InputNone, 5},     {true, 400, true, kx::InputOk, 360},
        {true, -400, true, kx::InputOk, -360},   {true, -45.24, true, kx::InputOk, -45.2},
    };
    for (const Case& c : cases) {
        Command command(view_.get(), "n", Data::none());
        kx::CommandWaitReason during = kx::WaitNone;
        answerDialog([&](QInputDialog& dialog) {
            // Read while the dialog is open, because the reason is back to WaitNone once the call
            // returns.
            during = command.waitReason();
            dialog.setDoubleValue(c.entered);
            if (c.accept) {
                dialog.accept();
            } else {
                dialog.reject();
            }
        });
        double value = 5;
        // Declared before the dialog is opened and alive until the end of this pass, so it covers
        // what the dialog loads.
        FontCachesIgnored fonts;
        const InputResult result =
            c.angle ? command.getAngle(L"角度", value) : command.getDistance(L"距离", value);
        EXPECT_EQ(result, c.expected) << c.entered;
        // Compared with a tolerance because decimals such as 12.3 have no exact binary form.
        EXPECT_NEAR(value, c.value, 1e-9) << c.entered;
        EXPECT_EQ(during, c.angle ? kx::WaitAngle : kx::WaitDistance);
        EXPECT_EQ(command.waitReason(), kx::WaitNone);
    }
}

TEST_F(BoundCommand, TextDialog) {
    Command command(view_.get(), "t", Data::none());
    QString shown;
    answerDialog([&](QInputDialog& dialog) {
        // Taken before the text is replaced: the dialog opens with the caller's current text in
        // it.
        shown = dialog.textValue();
        dialog.setTextValue(QStringLiteral("新文本"));
        dialog.accept();
    });
    std::wstring text = L"旧";
    FontCachesIgnored fonts;
    EXPECT_EQ(command.getString(L"文本", text), kx::InputOk);
    EXPECT_EQ(shown, QStringLiteral("旧"));
    EXPECT_EQ(text, L"新文本");

    // The second dialog starts from the text accepted by the first. Rejecting it must leave that
    // text as it is.
    answerDialog([](QInputDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(command.getString(L"文本", text), kx::InputNone);
    EXPECT_EQ(text, L"新文本");
}

// ---- waits broken off

TEST_F(BoundCommand, DestroyingTheCommandAbortsItsWait) {
    // On the heap so that the callback can delete it while its own getPoint is still on the stack.
    // After the nested loop getPoint must therefore find out that the object is gone before it
    // uses any member. The test does not use the pointer after the call either.
    auto* command = new Command(view_.get(), "x", Data::none());
    post([&] { delete command; });
    QPointF point(1, 1);
    EXPECT_EQ(command->getPoint(nullptr, L"", point), kx::InputAborted);
    EXPECT_EQ(point, QPointF(1, 1));
}

TEST_F(BoundCommand, DestroyingTheCommandDuringADialogAbortsIt) {
    auto* command = new Command(view_.get(), "x", Data::none());
    answerDialog([&](QInputDialog& dialog) {
        // The dialog outlives the command and is then even accepted with 9. The result must still
        // be InputAborted, with the caller's value left at 5.
        delete command;
        dialog.setDoubleValue(9);
        dialog.accept();
    });
    double value = 5;
    FontCachesIgnored fonts;
    EXPECT_EQ(command->getDistance(L"", value), kx::InputAborted);
    EXPECT_EQ(value, 5);
}

TEST_F(BoundCommand, DestroyingTheCommandDuringTheKeywordMenuAbortsIt) {
    box("b1", QRectF(0, 0, 10, 10));
    useSelectingEditor(*view_);
    // The three waits that can open the keyword menu. Each passes a keyword output, as a right
    // press opens no menu without one.
    const std::function<InputResult(Command&, std::string&)> waits[] = {
        [](Command& c, std::string& keyword) {
            QPointF point(1, 1);
            return c.getPoint(nullptr, L"", point, &keyword);
        },
        [](Command& c, std::string& keyword) {
            DbObjectReader entity;
            return c.getEntity(L"", entity, &keyword);
        },
        [](Command& c, std::string& keyword) {
            std::vector<DbObjectReader> selection;
            return c.getSelection(L"", Data::none(), selection, &keyword);
        },
    };
    for (const auto& wait : waits) {
        auto* command = new Command(view_.get(), "x", Data::none());
        handler_.menuAnswer = "C";
        // Setting the pointer to null is what the later check relies on: it shows that the menu
        // did open and the deletion took place. The handler still answers "C", and that word must
        // not reach the keyword output.
        handler_.duringMenu = [&command] {
            delete command;
            command = nullptr;
        };
        // Here the command is deleted while both its wait and its onMousePress are on the stack,
        // so neither may use the object after the menu closes.
        post([&] { command->onMousePress(QPointF(50, 50), false); });
        std::string keyword;
        EXPECT_EQ(wait(*command, keyword), kx::InputAborted);
        EXPECT_EQ(command, nullptr);
        EXPECT_EQ(keyword, "");
    }
    // The callback refers to a variable of the loop that has ended, so it must not stay installed.
    handler_.duringMenu = nullptr;
}

TEST_F(BoundCommand, ClosingTheViewAbortsTheWaitAndLeavesNoView) {
    // Static for the same reason as in the first bound test: the function has no captures. Both
    // start with the value that the test does not expect, so a function that never ran would be
    // noticed.
    static InputResult waited = kx::InputNone;
    static bool viewAfter = true;
    Registered reg("cmdtest.wait", [](Command& command) {
        QPointF point;
        waited = command.getPoint(nullptr, L"", point);
        viewAfter = command.view().isValid();
        return kx::CommandDone;
    });
    // A view of its own, because the fixture's view has to survive until teardown.
    auto view = std::make_unique<View>(model_, &handler_);
    Command command(view.get(), "cmdtest.wait", Data::none());
    post([&] { view.reset(); });
    // The function goes on after the aborted wait and its result is kept; losing the view does not
    // turn CommandDone into a failure.
    EXPECT_EQ(command.run(), kx::CommandDone);
    EXPECT_EQ(waited, kx::InputAborted);
    EXPECT_FALSE(viewAfter);
    EXPECT_FALSE(command.view().isValid());
    QPointF point;
    // With the view gone the command behaves like one made without a view: it refuses to wait and
    // does not block.
    EXPECT_EQ(command.getPoint(nullptr, L"", point), kx::InputNone);
    // The closed view was not told the command ended.
    EXPECT_EQ(handler_.calls.back(), "wait 1");
}

TEST_F(BoundCommand, AViewClosedDuringAnInvokedCommandIsLeftAlone) {
    Registered reg("cmdtest.waitdata", [](Command& command) {
        QPointF point;
        command.getPoint(nullptr, L"", point);
        // The caller's tree is the way out for this result, so the test also shows that the tree
        // is handed back after the view has gone.
        command.userData().setValue("after", command.view().isValid());
        return kx::CommandDone;
    });
    auto view = std::make_unique<View>(model_, &handler_);
    post([&] { view.reset(); });
    Data data("params");
    // The view is destroyed while its own invokeCommand is on the stack, so that method must not
    // use its members after the command returns.
    EXPECT_EQ(view->invokeCommand("cmdtest.waitdata", false, data), kx::CommandDone);
    // Starts as true, so the final check passes only if the function really wrote false.
    bool after = true;
    EXPECT_TRUE(data.getValue("after", after));
    EXPECT_FALSE(after);
}

TEST_F(BoundCommand, AnUndoDuringAWaitAbortsIt) {
    Command command(view_.get(), "x", Data::none());
    // The creation is recorded as a finished action, which gives the undo inside the wait
    // something to take back.
    model_.beginAction("add");
    Box* added = box("b1", QRectF(0, 0, 10, 10));
    model_.appendCreateObjectAction(added);
    model_.endAction(true);
    // Unlike an erased entity, which ends the wait with InputNone, an undo breaks it off as
    // aborted, even though an entity had already been given.
    post([&] {
        command.onGetEntity(added);
        model_.undo();
    });
    DbObjectReader entity;
    // The entity that the hook stored is not trusted after the undo.
    EXPECT_EQ(command.getEntity(L"", entity), kx::InputAborted);
}

// ---- objects

TEST_F(BoundCommand, ObjectsAreMadeAndAppendedToTheViewsDrawing) {
    Command command(view_.get(), "make", Data::none());
    EXPECT_EQ(command.createObject("cmdtest.none", "a"), nullptr);
    // The class exists, but its objects are not entities, so createEntity gives null instead of an
    // object of the wrong kind.
    EXPECT_EQ(command.createEntity("cmdtest.plain", "a"), nullptr);

    DbEntity* first = command.createEntity("cmdtest.box", "same");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id(), "same");
    Command viewless(nullptr, "make", Data::none());
    // A refused append leaves the object as it was: the same pointer is appended successfully two
    // lines further down.
    EXPECT_FALSE(viewless.appendObject(first));
    EXPECT_FALSE(command.appendObject(nullptr));
    ASSERT_TRUE(command.appendObject(first));
    EXPECT_EQ(block_->find("same"), first);

    kx::DbObject* second = command.createObject("cmdtest.box", "same");
    ASSERT_TRUE(command.appendObject(second));
    // The id "same" is already taken in the block. The append succeeds all the same and gives the
    // object a new id, under which it is then found, so read the id again after appending.
    EXPECT_NE(second->id(), "same");
    EXPECT_EQ(block_->find(second->id()), second);
}

// ---- keyword menu

TEST(CommandMenu, EntriesRefuseZeroAndUsedKeys) {
    entitytest::ensureGuiApplication();
    QPxlCommandMenu menu;
    struct Case {
        const char* label;
        wchar_t key;
        const char* command;  // null: a keyword entry
        bool added;
    };
    // A keyword entry uses its key as the command, so key 0 is refused there but allowed when a
    // command is given. Commands must be unique whichever way they were made: "C" is refused under
    // the key x too. Only the low byte of the key counts, so 0x141 becomes 0x41, which is "A".
    const Case cases[] = {
        {"Circle(C)", L'C', nullptr, true}, {"zero", 0, nullptr, false},
        {"again", L'C', nullptr, false},    {"explicit C", L'x', "C", false},
        {"empty", L'y', "", false},         {"确认", 0, "ok", true},
        {"ok again", L'o', "ok", false},    {"low bits", wchar_t(0x141), nullptr, true},
    };
    int count = 0;
    for (const Case& c : cases) {
        const QString label = QString::fromUtf8(c.label);
        const bool added = c.command ? menu.addCmdAction(label, c.key, c.command)
                                     : menu.addCmdAction(label, c.key);
        EXPECT_EQ(added, c.added) << c.label;
        if (added) ++count;
        EXPECT_EQ(menu.count(), count) << c.label;
    }
    // Refused entries leave no action behind in the menu.
    EXPECT_EQ(menu.actions().size(), count);
    EXPECT_TRUE(menu.command().empty());

    // Triggering an entry chooses its command; a foreign action changes nothing.
    const QList<QAction*> actions = menu.actions();
    // Three entries were accepted, in the order "C", "ok", "A", so index 2 is the one made from
    // 0x141.
    actions[2]->trigger();
    EXPECT_EQ(menu.command(), "A");
    // Added through QMenu itself and so without a command; triggering it must keep the last
    // choice. The list of actions was taken earlier, so its indexes still hold.
    QAction* foreign = menu.addAction(QStringLiteral("foreign"));
    foreign->trigger();
    EXPECT_EQ(menu.command(), "A");
    actions[1]->trigger();
    EXPECT_EQ(menu.command(), "ok");
}
