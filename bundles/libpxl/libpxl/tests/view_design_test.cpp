/*
 * Drives a design-mode view through its public calls and checks what it leaves behind: page state,
 * the undo list, the clipboard and the notices sent to a handler and an adapter. A shared fixture
 * builds a model with one root block, two test classes and a view; recording doubles turn
 * callbacks into lists that the tests compare. Part of the notices is deferred and held until
 * deliver() is called, so tests look both before and after that call. The clipboard, the menu hook
 * and the command table outlive a single test, so whoever fills them also has to empty them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "entity_testsupport.h"
#include "kx/base/appinfo.h"
#include "kx/base/runmode.h"
#include "kx/data/datavar.h"
#include "kx/edit/command.h"
#include "kx/edit/contextmenu.h"
#include "kx/edit/defaulteditor.h"
#include "kx/edit/editordefine.h"
#include "kx/edit/propertyeditor.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/source/runlater.h"
#include "kx/value/variable.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"
#include "menu_testsupport.h"
#include "source_testsupport.h"
#include "view_testsupport.h"

using kx::Data;
using kx::DbObjectReader;
using kx::Variable;
using kx::View;

namespace {

using viewtest::idsOf;

using RecordingHandler = viewtest::RecordingViewHandler;

// Writes down every notification as one line.
class RecordingAdapter : public kx::IIdeAdapter {
public:
    bool supportBind() override { return true; }
    void onLoaded(bool ok) override { log.push_back(ok ? "loaded" : "loadFailed"); }
    void documentChanged() override { log.push_back("documentChanged"); }
    // Replaces the remembered ids instead of adding to them, so `selection` shows the latest
    // notice while `log` keeps the order of all logged ones.
    void selectionChanged(View*, const std::vector<DbObjectReader>& objects) override {
        selection = idsOf(objects);
        log.push_back("selection");
    }
    // An empty object list empties `changed`, which lets a test tell a notice about the view
    // itself from one about particular objects.
    void objectsChanged(View*, const std::vector<DbObjectReader>& objects) override {
        changed = idsOf(objects);
        log.push_back("changed");
    }
    // Leaves no trace in the log, so exact log comparisons are not disturbed by refreshes.
    void objectsRefreshed(View*, const std::vector<DbObjectReader>&) override {}
    // Keeps one inner list per call: two objects in one notice give {{"a","b"}}, while two notices
    // would give {{"a"},{"b"}}. The tests of batching depend on this difference.
    void objectsAdded(View*, const std::vector<DbObjectReader>& objects) override {
        added.push_back(idsOf(objects));
        log.push_back("added");
    }
    // Logs first, then runs the hook, then answers. The hook may destroy the view, so the View
    // pointer can be dead by the time the answer returns; this method never touches it.
    bool requestDeleteObject(View*, const DbObjectReader&) override {
        log.push_back("requestDelete");
        if (duringDeleteRequest) duringDeleteRequest();
        return allowDelete;
    }
    // Receives ids rather than readers, and like `added` keeps one list per call.
    void objectsDeleted(View*, const std::vector<std::string>& ids) override {
        deleted.push_back(ids);
        log.push_back("deleted");
    }
    bool objectBindData(View*, const DbObjectReader&) override { return true; }
    void actionStatusChanged(View*, kx::ViewActionType type) override {
        statuses.push_back(type);
        log.push_back("status");
    }
    void DbSetExploded(View*, const std::string&, const std::map<std::string, std::string>&,
                       const std::vector<DbObjectReader>&) override {}
    bool DbSetMade(View*, const std::vector<std::string>&, const DbObjectReader&) override {
        return true;
    }

    bool allowDelete = true;
    // Empty by default, which means no side effect while the question is being asked.
    std::function<void()> duringDeleteRequest;
    std::vector<std::string> log;
    std::vector<std::string> selection;
    std::vector<std::string> changed;
    std::vector<std::vector<std::string>> added;
    std::vector<std::vector<std::string>> deleted;
    std::vector<kx::ViewActionType> statuses;
};

// An editor that keeps a selection of any objects and copies it as the clipboard format.
class SelectingEditor : public kx::DefaultEditor {
public:
    using DefaultEditor::DefaultEditor;
    Features features() const override { return FeatureSelect; }
    void clearSelection() override { selection.clear(); }
    // Adds without checking for duplicates or kind of object, so a test can see whether the view
    // appended to the selection or replaced it through setSelection.
    bool appendToSelection(kx::DbObject* object) override {
        selection.emplace_back(object);
        return true;
    }
    bool setSelection(const std::vector<DbObjectReader>& objects) override {
        selection = objects;
        return true;
    }
    void getSelection(std::vector<DbObjectReader>& out, bool) const override { out = selection; }
    int selectionCount() const override { return static_cast<int>(selection.size()); }
    bool hasSelection() const override { return !selection.empty(); }
    bool refresh() override {
        ++refreshes;
        return true;
    }
    // Replaces the clipboard with one child node per selected object, named after the entity name
    // of its class. Clearing comes first, so copying an empty selection leaves an empty clipboard
    // and still answers true.
    bool copySelection(Data& clipboard, const Variable&) override {
        clipboard.clear();
        for (const DbObjectReader& reader : selection) {
            const kx::DbObject* object = reader.object();
            // A reader may hold no object, and an object may have no class definition; neither can
            // be written, so both are left out without failing the copy.
            if (!object || !object->classDefine()) continue;
            const kx::ClassDefine* definition = object->classDefine();
            definition->writeObject(object, clipboard.push(definition->entityName()), true);
        }
        return true;
    }
    // Only counts the call. Objects and selection stay as they are, so a test can prove that the
    // request reached the editor, or did not.
    bool deleteSelection(kx::View&) override {
        ++deletes;
        return true;
    }

    std::vector<DbObjectReader> selection;
    int refreshes = 0;
    int deletes = 0;
};

// Gives -1 for a null object or a failed read. Shapes start with x at 1 and the tests write only
// positive values, so -1 cannot be mistaken for a stored one.
long long xOf(const kx::DbObject* object) {
    Variable value;
    long long x = -1;
    if (object && object->get("x", value) == kx::RES_SUCCESS) value.get(x);
    return x;
}

kx::IEditor* makeSelectingEditor(kx::EditorDefine& definition, kx::View& view) {
    return new SelectingEditor(definition, view);
}

// The registry is given a pointer to the definition, so it is static and outlives the tests. The
// lookup keeps the second and later callers from registering the same name again.
kx::EditorDefine& selectingEditorDefine() {
    static kx::EditorDefine definition("VdtSelectEditor", L"选择测试", &makeSelectingEditor);
    if (!kx::editorRegistry().find("VdtSelectEditor"))
        kx::registerEditor(kx::editorRegistry(), &definition);
    return definition;
}

// Chooses the entry as a click would.
QAction* pick(QMenu& menu, const QString& text) {
    // Triggers the action and also returns it, as QMenu::exec does for a click. An unknown text
    // gives null, which the hook passes on as no choice made.
    QAction* action = menutest::findAction(menu, text);
    if (action) action->trigger();
    return action;
}

// Opens the view's own context menu to the tests.
class MenuView : public View {
public:
    using View::showViewContextMenu;
    using View::View;
};

// Declaration order matters here: members are destroyed in reverse, so the view goes first, then
// the model, then the class definitions its objects were made from, and last the recorders the
// view reports to.
class ViewDesignTest : public ::testing::Test {
protected:
    // Mode and GUI application are set up before anything that may need them, and both classes
    // exist before any test creates an object by class name.
    ViewDesignTest() {
        kx::setRunMode(false);
        entitytest::ensureGuiApplication();
        // `bad` is declared exactly like `x`. A refused write to it therefore comes from the
        // object, not from the class text.
        shapeClass_ = classdeftest::makeClass("vdt.shape", "", R"d(r{ interface{ properties{
            x{ type="int"; access=7 }
            bad{ type="int"; access=7 }
        } } })d",
                                              classdeftest::makeTestObject);
        boxClass_ = classdeftest::makeClass("vdt.box", "", entitytest::shapeClassText(),
                                            entitytest::makeBox);
        block_ = new kx::BlockRef();
        model_.attach(*block_);
        view_ = std::make_unique<MenuView>(model_, &handler_);
    }
    // The hook goes first because it may hold references to locals of a finished test. The
    // clipboard is static and would carry nodes into the next test. The view is released before
    // the model it works on is cleared.
    ~ViewDesignTest() override {
        kx::ContextMenu::setExecHook(nullptr);
        View::clipboard().clear();
        view_.reset();
        model_.clear();
    }

    // Sets id and x before the shape joins the block. It goes straight into the block without
    // opening a model action and without calling onObjectAdded, so tests that need either do it
    // themselves.
    classdeftest::TestObject* addShape(const std::string& id) {
        auto* shape =
            static_cast<classdeftest::TestObject*>(kx::createObject("vdt.shape", nullptr));
        shape->setId(id);
        shape->set("x", Variable(1LL));
        block_->append(shape, false);
        return shape;
    }

    // The entity counterpart of addShape: its rectangle lets paste tests measure where a copy
    // lands.
    entitytest::Box* addBox(const std::string& id, const QRectF& rect) {
        auto* box = static_cast<entitytest::Box*>(kx::createObject("vdt.box", nullptr));
        box->setId(id);
        box->rect = rect;
        block_->append(box, false);
        return box;
    }

    // The cast to a reference throws if the view did not take the editor, so a test cannot go on
    // with the wrong one. The reference belongs to the view's current editor and must not be used
    // once the view is gone.
    SelectingEditor& useSelectingEditor() {
        const std::string& name = selectingEditorDefine().className();
        view_->addEditorSupport(name);
        view_->setEditor(name);
        return dynamic_cast<SelectingEditor&>(*view_->editor());
    }

    // Drops the detail value that getActionStatus fills in; the VA_EDITOR check needs that value
    // and calls the view directly.
    bool status(kx::ViewActionType type) {
        Variable out;
        return view_->getActionStatus(type, out);
    }

    // Shows the view's context menu and chooses the entry with that text (none for empty).
    bool choose(const QString& text) {
        // The text is captured by value because the hook stays installed after this call returns.
        kx::ContextMenu::setExecHook([text](QMenu& menu, const QPoint&) -> QAction* {
            return text.isEmpty() ? nullptr : pick(menu, text);
        });
        return view_->showViewContextMenu(QPoint(10, 10));
    }

    // Holds back the deferred codes of views: waiting() shows what is queued for one view and
    // deliver() lets it run.
    viewtest::HeldCodes runlater_;
    RecordingHandler handler_;
    RecordingAdapter adapter_;
    std::unique_ptr<kx::ClassDefine> shapeClass_;
    std::unique_ptr<kx::ClassDefine> boxClass_;
    kx::Model model_;
    // A plain pointer into the model, set once in the constructor; the fixture never deletes it.
    kx::BlockRef* block_ = nullptr;
    std::unique_ptr<MenuView> view_;
};

TEST_F(ViewDesignTest, DesignDataWritesPageAndGuidesAndReadsGuidesBack) {
    View::Page& page = view_->page();
    page.enabled = true;
    page.size = QSizeF(800, 600);
    page.unit = 1;
    page.color = QColor(10, 20, 30, 40);
    page.imagePath = L"背景.png";
    page.imageMode = View::BIM_PAGE;
    // Twelve guides take the keys to two digits: 0 to 11, with key 11 holding 11 * 10.5 = 115.5.
    // The lists read back are sorted before comparing, so the order of reading is not part of the
    // check.
    for (int i = 0; i < 12; ++i) page.horizontalGuides.push_back(i * 10.5);
    page.verticalGuides = {-3, 7};

    Data tree;
    ASSERT_TRUE(view_->getDesignData(tree));
    // Each page setting is stored twice: its type under interface/properties and its value at the
    // root of the tree. Both halves are checked.
    const Data& properties = tree.const_at("interface").const_at("properties");
    const std::map<std::string, std::string> types = {{"page_size", "size"},
                                                      {"page_unit", "string"},
                                                      {"page_color", "color"},
                                                      {"page_image", "string"},
                                                      {"page_imagemode", "int"}};
    for (const auto& [name, type] : types)
        EXPECT_EQ(properties.const_at(name).getString("type", ""), type) << name;
    Data size;
    ASSERT_TRUE(tree.getValue("page_size", size));
    EXPECT_EQ(size.getReal("w", 0), 800);
    EXPECT_EQ(size.getReal("h", 0), 600);
    EXPECT_EQ(tree.getString("page_unit", ""), "Inch");
    // rgba() puts alpha in the top byte, so (10, 20, 30, 40) becomes 0x280A141E. The unsigned
    // result is widened to long long to match what getInt returns.
    EXPECT_EQ(tree.getInt("page_color", 0), static_cast<long long>(QColor(10, 20, 30, 40).rgba()));
    EXPECT_EQ(tree.getString("page_image", ""), "背景.png");
    // The fallback -1 keeps a missing entry from passing as a valid mode.
    EXPECT_EQ(tree.getInt("page_imagemode", -1), 1);
    const Data& hori = tree.const_at("design").const_at("ruler").const_at("hori");
    EXPECT_EQ(hori.propertyCount(), 12);
    EXPECT_EQ(hori.getReal("11", 0), 115.5);

    RecordingHandler otherHandler;
    View other(model_, &otherHandler);
    // This guide has to disappear: reading design data replaces the lists instead of extending
    // them.
    other.page().horizontalGuides = {99};
    ASSERT_TRUE(other.setDesignData(tree));
    std::vector<double> read = other.page().horizontalGuides;
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, page.horizontalGuides);
    std::vector<double> vertical = other.page().verticalGuides;
    std::sort(vertical.begin(), vertical.end());
    EXPECT_EQ(vertical, (std::vector<double>{-3, 7}));

    // Without ruler data both lists end empty.
    Data bare;
    EXPECT_FALSE(other.setDesignData(bare));
    EXPECT_TRUE(other.page().horizontalGuides.empty());
    EXPECT_TRUE(other.page().verticalGuides.empty());
    // The tree is valid for other views, so both refusals come from the placeholder view itself.
    EXPECT_FALSE(View::none().getDesignData(tree));
    EXPECT_FALSE(View::none().setDesignData(tree));
}

TEST_F(ViewDesignTest, PageUnitIsWrittenAsItsText) {
    const std::vector<std::pair<int, std::string>> units = {
        {0, "MM"}, {1, "Inch"}, {2, "px"}, {7, "px"}};
    // The last pair covers a number without a text of its own: 7 is written as "px", the same as
    // 2.
    for (const auto& [unit, text] : units) {
        view_->page().enabled = true;
        view_->page().unit = unit;
        Data tree;
        view_->getDesignData(tree);
        EXPECT_EQ(tree.getString("page_unit", ""), text) << unit;
    }
}

TEST_F(ViewDesignTest, DisabledPageRemovesPageEntriesAndStaleGuides) {
    Data tree;
    // The tree starts with all five page entries, each as value and as declaration, next to two
    // foreign entries, `keep` and `other`. Only the page entries may go.
    ASSERT_TRUE(tree.readFromString(R"d(r{
        page_size="x"; page_unit="MM"; page_color=1; page_image="a"; page_imagemode=0; keep=1
        interface{ properties{ page_size{ type="size" } page_unit{ type="string" }
            page_color{ type="color" } page_image{ type="string" } page_imagemode{ type="int" }
            other{ type="int" } } }
        design{ ruler{ hori{ 0=5 } } } })d"));
    // A new view has its page switched off and no guides, so writing into an existing tree has to
    // remove old entries and not merely skip new ones.
    ASSERT_TRUE(view_->getDesignData(tree));
    for (const char* name :
         {"page_size", "page_unit", "page_color", "page_image", "page_imagemode"}) {
        kx::DataVar value;
        EXPECT_FALSE(tree.getValue(name, value)) << name;
        EXPECT_FALSE(tree.const_at("interface").const_at("properties").const_at(name).isValid())
            << name;
    }
    EXPECT_EQ(tree.getInt("keep", 0), 1);
    EXPECT_TRUE(tree.const_at("interface").const_at("properties").const_at("other").isValid());
    // The ruler node goes as a whole; the old `hori` entry does not survive a view without guides.
    EXPECT_FALSE(tree.const_at("design").const_at("ruler").isValid());
}

TEST_F(ViewDesignTest, ActionStatuses) {
    SelectingEditor& editor = useSelectingEditor();
    struct Case {
        kx::ViewActionType type;
        bool expected;
    };
    // The starting point is an empty selection, an empty clipboard, no undo step, scale 1 and no
    // page. One-to-one is off because the scale is already 1, and page zoom is off because there
    // is no page.
    const Case fresh[] = {
        {kx::VA_ANY, false},         {kx::VA_UNDO, false},      {kx::VA_REDO, false},
        {kx::VA_DELETE, false},      {kx::VA_FULLSCREEN, true}, {kx::VA_ONE_TO_ONE, false},
        {kx::VA_ZOOM_CONTENT, true}, {kx::VA_ZOOM_PAGE, false}, {kx::VA_ZOOM_WINDOW, false},
        {kx::VA_OPTIONS, true},      {kx::VA_COPY, false},      {kx::VA_PASTE, false},
        {kx::VA_VISIBLE, false}};
    for (const Case& c : fresh) EXPECT_EQ(status(c.type), c.expected) << c.type;

    // For VA_EDITOR the interesting part is the out value: it carries the class name of the active
    // editor.
    Variable name;
    EXPECT_TRUE(view_->getActionStatus(kx::VA_EDITOR, name));
    std::string active;
    ASSERT_TRUE(name.get(active));
    EXPECT_EQ(active, "VdtSelectEditor");

    view_->setScale(2);
    view_->page().enabled = true;
    editor.selection = {DbObjectReader(addShape("s"))};
    // A bare node is enough to turn pasting on; this test only asks for the status and never
    // pastes it.
    View::clipboard().push("vdt.box");
    const Case changed[] = {{kx::VA_ONE_TO_ONE, true}, {kx::VA_ZOOM_PAGE, true},
                            {kx::VA_COPY, true},       {kx::VA_PASTE, true},
                            {kx::VA_DELETE, true},     {kx::VA_ZOOM_WINDOW, false}};
    for (const Case& c : changed) EXPECT_EQ(status(c.type), c.expected) << c.type;

    // The answer is false although the action took effect, going from scale 2 to 1. The return
    // value is no sign of success here, so the scale itself is checked.
    EXPECT_FALSE(view_->runAction(kx::VA_ONE_TO_ONE, Variable()));
    EXPECT_EQ(view_->scale(), 1);
    EXPECT_FALSE(status(kx::VA_ONE_TO_ONE));

    EXPECT_TRUE(view_->runAction(kx::VA_DELETE, Variable()));
    EXPECT_EQ(editor.deletes, 1);
}

// What the view allows while a command runs, seen from inside the command.
struct BusyProbe {
    kx::DbObject* shape = nullptr;
    // The answers start out true, the opposite of what is expected, so a command that never ran
    // makes the test fail.
    bool undoStatus = true;
    bool redoStatus = true;
    bool deleteStatus = true;
    bool deleteAnswer = true;
    bool changeAnswer = true;
    bool zoomWindowStarted = false;
};
// Commands are plain functions and cannot capture test state, so command and test share this
// static object. The test resets it before each use.
BusyProbe& busyProbe() {
    static BusyProbe probe;
    return probe;
}

// Asks for the statuses first and then tries the actions anyway, because a disabled status alone
// does not prove that the action is refused.
kx::CommandResult busyCommand(kx::Command& command) {
    View& view = command.view();
    BusyProbe& probe = busyProbe();
    Variable out;
    probe.undoStatus = view.getActionStatus(kx::VA_UNDO, out);
    probe.redoStatus = view.getActionStatus(kx::VA_REDO, out);
    probe.deleteStatus = view.getActionStatus(kx::VA_DELETE, out);
    // The answer is not kept; the test reads x afterwards, which an undo would have put back to 1.
    view.runAction(kx::VA_UNDO, Variable());
    probe.deleteAnswer = view.runAction(kx::VA_DELETE, Variable());
    // Uses 9, a value nothing else writes, so a change that slipped through would show in x.
    probe.changeAnswer = view.requestChangeObjectProperty(nullptr, {DbObjectReader(probe.shape)},
                                                          "x", Variable(9LL));
    // Running this from inside a command would start a second one, which has to be refused.
    view.runAction(kx::VA_ZOOM_WINDOW, Variable());
    return kx::CommandDone;
}

kx::CommandResult zoomWindowCommand(kx::Command&) {
    busyProbe().zoomWindowStarted = true;
    return kx::CommandDone;
}

TEST_F(ViewDesignTest, UndoRedoAndDeleteWaitWhileACommandRuns) {
    SelectingEditor& editor = useSelectingEditor();
    editor.selection = {DbObjectReader(addShape("s"))};
    auto* shape = addShape("t");
    model_.beginAction("a");
    // Recorded before the new value is set, so the action keeps the old 1 that undo brings back.
    // Swapping these two lines would lose it.
    model_.appendModifyObjectAction(shape, "x");
    shape->set("x", Variable(5LL));
    model_.endAction(true);
    // Undoing and redoing ends with x at 5 again and with a step that can be undone.
    model_.undo();
    model_.redo();
    ASSERT_TRUE(status(kx::VA_UNDO));
    ASSERT_TRUE(status(kx::VA_DELETE));

    ASSERT_TRUE(kx::Command::reg("vdt.busy", &busyCommand));
    ASSERT_TRUE(kx::Command::reg("zoomwindow", &zoomWindowCommand));
    busyProbe() = BusyProbe();
    busyProbe().shape = shape;
    EXPECT_EQ(view_->runCommand("vdt.busy", false, Data::none()), kx::CommandDone);
    const BusyProbe& probe = busyProbe();
    EXPECT_FALSE(probe.undoStatus);
    EXPECT_FALSE(probe.redoStatus);
    EXPECT_FALSE(probe.deleteStatus);
    EXPECT_FALSE(probe.deleteAnswer);
    EXPECT_FALSE(probe.changeAnswer);
    EXPECT_FALSE(probe.zoomWindowStarted);
    // One check covers two refusals: an undo would have left 1 and the property change 9.
    EXPECT_EQ(xOf(shape), 5);
    EXPECT_EQ(editor.deletes, 0);

    // Without a command the same actions work.
    view_->runAction(kx::VA_ZOOM_WINDOW, Variable());
    EXPECT_TRUE(busyProbe().zoomWindowStarted);
    view_->runAction(kx::VA_UNDO, Variable());
    EXPECT_EQ(xOf(shape), 1);
    EXPECT_TRUE(status(kx::VA_REDO));
    view_->runAction(kx::VA_REDO, Variable());
    EXPECT_EQ(xOf(shape), 5);
    // The command table is shared, so the test functions are taken out again before other tests
    // use it.
    kx::Command::unreg("vdt.busy");
    kx::Command::unreg("zoomwindow");
}

TEST_F(ViewDesignTest, PasteTwicePlacesBothCopiesAtTheSameOffset) {
    SelectingEditor& editor = useSelectingEditor();
    view_->setIdeAdapter(&adapter_);
    view_->setScale(2);
    editor.selection = {DbObjectReader(addBox("b", QRectF(10, 10, 5, 5)))};
    // Copying answers false even though the clipboard is filled, so the count is what proves the
    // copy.
    EXPECT_FALSE(view_->runAction(kx::VA_COPY, Variable()));
    ASSERT_EQ(View::clipboard().count(), 1);
    // The status notice is deferred: code 6 waits for the view, and its delivery reports VA_ANY.
    EXPECT_TRUE(runlater_.waiting(view_.get()).count(6));
    runlater_.deliver();
    EXPECT_EQ(adapter_.statuses.back(), kx::VA_ANY);

    // The shift is 20 DPI-adjusted pixels, turned into model units by dividing by the scale of 2.
    // With an adjusted value of 20, d is 10 and the box at (10, 10) is pasted at (20, 20).
    const double d = kx::adjustByDpi(20) / 2.0;
    const int undoBefore = model_.actionHistory().undoCount();
    std::vector<QRectF> pasted;
    for (int round = 0; round < 2; ++round) {
        adapter_.log.clear();
        view_->runAction(kx::VA_PASTE, Variable());
        // After pasting, the editor has the copy selected in place of "b".
        ASSERT_EQ(editor.selection.size(), 1u);
        auto* copy = dynamic_cast<entitytest::Box*>(editor.selection[0].object());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->id(), "b");
        pasted.push_back(copy->rect);
        // Guards the index size() - 2 below. Only the last two lines are fixed, the change before
        // the selection; earlier ones are left open.
        ASSERT_GE(adapter_.log.size(), 2u);
        EXPECT_EQ(adapter_.log[adapter_.log.size() - 2], "changed");
        EXPECT_EQ(adapter_.log.back(), "selection");
        EXPECT_EQ(adapter_.selection, (std::vector<std::string>{copy->id()}));
        // Pasting does not use up the clipboard, which is why the second round can work without
        // copying again.
        EXPECT_EQ(View::clipboard().count(), 1);
    }
    EXPECT_EQ(pasted[0], QRectF(10 + d, 10 + d, 5, 5));
    // The shift is measured from the copied box, not from the previous paste, so it does not add
    // up.
    EXPECT_EQ(pasted[1], pasted[0]);
    // Each paste is one undo step, however many changes it makes inside.
    EXPECT_EQ(model_.actionHistory().undoCount(), undoBefore + 2);
    std::vector<std::string> names;
    model_.actionHistory().getUndoList(names);
    EXPECT_EQ(names.back(), "粘贴");

    // Nothing on the clipboard: nothing happens.
    View::clipboard().clear();
    // The first copy's selection is emptied too, so anything selected afterwards could only come
    // from this paste.
    editor.selection.clear();
    view_->runAction(kx::VA_PASTE, Variable());
    EXPECT_TRUE(editor.selection.empty());
}

TEST_F(ViewDesignTest, ChangeObjectPropertyReportsOnlyObjectsThatTookTheValue) {
    view_->setIdeAdapter(&adapter_);
    auto* a = addShape("a");
    auto* b = addShape("b");
    // A second adapter plays the tool that asks for the change. The view informs the adapter it
    // was given, not the one that asks.
    RecordingAdapter requester;
    EXPECT_TRUE(view_->requestChangeObjectProperty(
        &requester, {DbObjectReader(a), DbObjectReader(b)}, "x", Variable(4LL)));
    EXPECT_EQ(adapter_.changed, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(requester.log.empty());
    EXPECT_EQ(xOf(a), 4);
    std::vector<std::string> names;
    model_.actionHistory().getUndoList(names);
    // The name of the undo step carries the property name, and the newest step is last in the
    // list.
    EXPECT_EQ(names.back(), "修改属性:x");

    adapter_.log.clear();
    // Two ways to fail: `bad` is declared but does not take the value, and `nosuch` is not
    // declared at all. Both answer false and send no change notice.
    EXPECT_FALSE(
        view_->requestChangeObjectProperty(nullptr, {DbObjectReader(a)}, "bad", Variable(4LL)));
    EXPECT_FALSE(
        view_->requestChangeObjectProperty(nullptr, {DbObjectReader(a)}, "nosuch", Variable(4LL)));
    EXPECT_EQ(std::count(adapter_.log.begin(), adapter_.log.end(), "changed"), 0);
    EXPECT_FALSE(
        View::none().requestChangeObjectProperty(nullptr, {DbObjectReader(a)}, "x", Variable(1LL)));
}

TEST_F(ViewDesignTest, DeleteRequestCanBeVetoedAndIsReportedLater) {
    view_->setIdeAdapter(&adapter_);
    auto* shape = addShape("gone");
    // With a veto the object stays in the block and the handler hears nothing, so the question
    // comes before any effect.
    adapter_.allowDelete = false;
    EXPECT_FALSE(view_->requestDeleteObject(shape));
    EXPECT_NE(block_->find("gone"), nullptr);
    EXPECT_TRUE(handler_.statuses.empty());

    adapter_.allowDelete = true;
    // The object leaves the block and the handler is told during the call itself; only the adapter
    // has to wait for the delivery.
    EXPECT_TRUE(view_->requestDeleteObject(shape));
    EXPECT_EQ(block_->find("gone"), nullptr);
    EXPECT_EQ(handler_.statuses, (std::vector<kx::ViewStatus>{kx::VS_OBJECT_DELETED}));
    EXPECT_TRUE(adapter_.deleted.empty());  // at the next delivery
    runlater_.deliver();
    EXPECT_EQ(adapter_.deleted, (std::vector<std::vector<std::string>>{{"gone"}}));
    EXPECT_FALSE(view_->requestDeleteObject(nullptr));

    // The view closed while the tool was asking: nothing is deleted.
    auto* kept = addShape("kept");
    adapter_.duringDeleteRequest = [this] { view_.reset(); };
    // The raw pointer is taken because view_ becomes null inside the callback. After the call it
    // serves only as an address for isAlive and is not dereferenced.
    MenuView* const view = view_.get();
    // The adapter's answer is yes, yet the result is false: the view has to notice after asking
    // that it no longer exists. The block belongs to the model and can still be searched.
    EXPECT_FALSE(view->requestDeleteObject(kept));
    EXPECT_FALSE(View::isAlive(view));
    EXPECT_NE(block_->find("kept"), nullptr);
}

TEST_F(ViewDesignTest, AddedObjectsReachTheAdapterInOneDelivery) {
    view_->setIdeAdapter(&adapter_);
    // Adding to the block does not announce the object, so the test makes the announcement itself.
    view_->onObjectAdded(addShape("a"));
    view_->onObjectAdded(addShape("b"));
    EXPECT_TRUE(adapter_.added.empty());
    runlater_.deliver();
    // Both objects arrive in a single notice, in the order they were added, and the handler
    // likewise gets one status for the two.
    EXPECT_EQ(adapter_.added, (std::vector<std::vector<std::string>>{{"a", "b"}}));
    EXPECT_EQ(std::count(handler_.statuses.begin(), handler_.statuses.end(), kx::VS_OBJECTS_ADDED),
              1);
    // The next batch holds only "c", which shows that a delivery empties the pending list.
    view_->onObjectAdded(addShape("c"));
    runlater_.deliver();
    EXPECT_EQ(adapter_.added.back(), (std::vector<std::string>{"c"}));

    // actionChanged coalesces too and always reports VA_ANY.
    adapter_.statuses.clear();
    view_->actionChanged(kx::VA_COPY);
    view_->actionChanged(kx::VA_PASTE);
    runlater_.deliver();
    EXPECT_EQ(adapter_.statuses, (std::vector<kx::ViewActionType>{kx::VA_ANY}));
}

TEST_F(ViewDesignTest, SelectRequestSelectsAndTellsTheAdapter) {
    SelectingEditor& editor = useSelectingEditor();
    view_->setIdeAdapter(&adapter_);
    editor.selection = {DbObjectReader(addShape("old"))};
    auto* box = addBox("box", QRectF(0, 0, 1, 1));
    // The box is an entity, so it replaces the old selection. The adapter learns the new
    // selection, and its latest status notice is VA_COPY.
    EXPECT_TRUE(view_->requestSelectObject(box));
    EXPECT_EQ(idsOf(editor.selection), (std::vector<std::string>{"box"}));
    EXPECT_EQ(adapter_.selection, (std::vector<std::string>{"box"}));
    EXPECT_EQ(adapter_.statuses.back(), kx::VA_COPY);
    // A non-entity is offered to the editor on top of the selection.
    auto* shape = addShape("plain");
    EXPECT_TRUE(view_->requestSelectObject(shape));
    EXPECT_EQ(idsOf(editor.selection), (std::vector<std::string>{"box", "plain"}));
    EXPECT_FALSE(view_->requestSelectObject(nullptr));
}

TEST_F(ViewDesignTest, UndoAndRedoTellTheAdapterAndRefreshTheEditor) {
    SelectingEditor& editor = useSelectingEditor();
    view_->setIdeAdapter(&adapter_);
    auto* shape = addShape("s");
    editor.selection = {DbObjectReader(shape)};
    model_.beginAction("a");
    model_.appendModifyObjectAction(shape, "x");
    shape->set("x", Variable(3LL));
    // Cleared just before closing the action, so the next comparison sees only what endAction
    // sends.
    adapter_.statuses.clear();
    model_.endAction(true);
    EXPECT_EQ(adapter_.statuses, (std::vector<kx::ViewActionType>{kx::VA_UNDO}));
    EXPECT_EQ(adapter_.changed, (std::vector<std::string>{"s"}));
    EXPECT_GE(editor.refreshes, 1);
    // Besides the immediate notices, code 8 stays queued for the view.
    EXPECT_TRUE(runlater_.waiting(view_.get()).count(8));
    model_.undo();
    model_.redo();
    // No delivery is needed for this: undo and redo report their status directly, and the redo
    // comes last.
    EXPECT_EQ(adapter_.statuses.back(), kx::VA_REDO);
}

TEST_F(ViewDesignTest, ChangedFlagIsReportedOnceByResetChanged) {
    SelectingEditor& editor = useSelectingEditor();
    view_->setIdeAdapter(&adapter_);
    editor.selection = {DbObjectReader(addShape("s"))};
    // Without a preceding change() the reset stays silent, so not a single line may be logged.
    view_->resetChanged();
    EXPECT_TRUE(adapter_.log.empty());
    view_->change();
    // change() names no object, yet the notice lists the selected shape. Reporting also clears the
    // flag.
    view_->resetChanged();
    EXPECT_EQ(adapter_.changed, (std::vector<std::string>{"s"}));
    EXPECT_FALSE(view_->isChanged());

    // Closing cuts the links to adapter and handler and empties the selection, but the view and
    // its editor still exist, so the editor reference is read below.
    view_->close();
    EXPECT_FALSE(view_->hasIdeAdapter());
    EXPECT_EQ(view_->viewHandler(), nullptr);
    EXPECT_TRUE(editor.selection.empty());
}

TEST_F(ViewDesignTest, AdapterForwardingWithAndWithoutAdapter) {
    const DbObjectReader object(addShape("s"));
    // Without an adapter each of these calls answers false. The recording adapter answers true to
    // the same questions, so the later results prove that they were passed on.
    EXPECT_FALSE(view_->ide_supportBind());
    EXPECT_FALSE(view_->ide_objectBindData(object));
    EXPECT_FALSE(view_->ide_selectionChanged({object}));
    EXPECT_FALSE(view_->ide_DbSetMade({"s"}, object));
    view_->setIdeAdapter(&adapter_);
    EXPECT_TRUE(view_->ide_supportBind());
    {
        // Limited to this block so that it covers just the one bind request.
        sourcetest::LogCatcher log;
        EXPECT_TRUE(view_->ide_objectBindData(object));
        EXPECT_TRUE(log.find(L"IDE", L"").empty()) << "a bind request is no log line";
    }
    EXPECT_TRUE(view_->ide_selectionChanged({object}));
    EXPECT_TRUE(view_->ide_DbSetMade({"s"}, object));
    view_->ide_actionStatusChanged(kx::VA_PASTE);
    EXPECT_EQ(adapter_.statuses.back(), kx::VA_PASTE);

    // The placeholder view takes no adapter, so it cannot leak one into other tests.
    View::none().setIdeAdapter(&adapter_);
    EXPECT_FALSE(View::none().hasIdeAdapter());
}

TEST_F(ViewDesignTest, MenuAndTooltipPointsAreMappedToWholeWidgetPixels) {
    view_->setScale(2);
    view_->setBase(QPointF(10, 20));
    handler_.menuResult = true;
    handler_.menuAnswer = "chosen";
    std::string command;
    // The point is scaled, moved by the base and cut to whole pixels: 1.3 * 2 + 10 = 12.6 gives
    // 12, and 2.9 * 2 + 20 = 25.8 gives 25.
    EXPECT_TRUE(view_->showContextMenu(QPointF(1.3, 2.9), L"标题", command));
    EXPECT_EQ(command, "chosen");
    ASSERT_EQ(handler_.menus.size(), 1u);
    EXPECT_EQ(handler_.menus[0].first, QPoint(12, 25));
    EXPECT_EQ(handler_.menus[0].second, L"标题");
    view_->showTooltip(QPointF(1.3, 2.9), L"tip");
    view_->showTooltip(QPointF(1.3, 2.9), L"");
    ASSERT_EQ(handler_.tooltips.size(), 2u);
    EXPECT_EQ(handler_.tooltips[0].first, QPoint(12, 25));
    // An empty text still reaches the handler, with the point (0, 0) in place of the mapped one.
    EXPECT_EQ(handler_.tooltips[1].first, QPoint(0, 0));

    View bare(model_, nullptr);
    EXPECT_FALSE(bare.showContextMenu(QPointF(), L"", command));
}

TEST_F(ViewDesignTest, ContextMenuCommands) {
    // Each entry changes one setting; zooms go in the given direction.
    struct Case {
        const char* title;
        // The answer expected from showViewContextMenu. It is false for the ruler entry even
        // though the setting does change.
        bool answer;
        // Reads the setting as a number so that switches and the scale fit one table; switches
        // become 0 or 1.
        std::function<double(View&)> probe;
        // 0 asks only for a different value, 1 for a larger one and -1 for a smaller one.
        int direction;
    };
    const auto flag = [](bool on) { return on ? 1.0 : 0.0; };
    const Case cases[] = {
        {"显示网格", true, [&](View& v) { return flag(v.page().showGrid); }, 0},
        {"显示标尺参考线", true, [&](View& v) { return flag(v.page().showGuides); }, 0},
        {"显示标尺", false, [&](View& v) { return flag(v.page().showRuler); }, 0},
        {"显示控制对象", true, [&](View& v) { return flag(v.showDesignObject()); }, 0},
        {"吸附到夹点", true, [&](View& v) { return flag(v.snapMode(kx::SNAP_GRIP)); }, 0},
        {"与自身夹点正交", true, [&](View& v) { return flag(v.snapMode(kx::SNAP_GRIP_ORTHO)); }, 0},
        {"吸附到网格", true, [&](View& v) { return flag(v.snapMode(kx::SNAP_GRID)); }, 0},
        {"对齐到边框", true, [&](View& v) { return flag(v.dragMode() & 0x1000); }, 0},
        {"对齐到中线", true, [&](View& v) { return flag(v.dragMode() & 0x2000); }, 0},
        {"对齐到间隔居中", true, [&](View& v) { return flag(v.dragMode() & 0x4000); }, 0},
        {"正交模式", true, [&](View& v) { return flag(v.orthoMode()); }, 0},
        {"放大", true, [](View& v) { return v.scale(); }, 1},
        {"缩小", true, [](View& v) { return v.scale(); }, -1},
    };
    for (const Case& c : cases) {
        RecordingHandler handler;
        // A new view for each entry, so no toggle affects the next one. The model is shared by all
        // of them.
        MenuView view(model_, &handler);
        const double before = c.probe(view);
        kx::ContextMenu::setExecHook(
            [&c](QMenu& menu, const QPoint&) { return pick(menu, QString::fromUtf8(c.title)); });
        EXPECT_EQ(view.showViewContextMenu(QPoint(5, 5)), c.answer) << c.title;
        const double after = c.probe(view);
        if (c.direction == 0) {
            EXPECT_NE(after, before) << c.title;
        }
        if (c.direction > 0) {
            EXPECT_GT(after, before) << c.title;
        }
        if (c.direction < 0) {
            EXPECT_LT(after, before) << c.title;
        }
    }
    // The loop's views are gone but their model is not, so the switch for design entities is
    // turned on again for the rest of the test.
    model_.setShowDesignEntity(true);

    // The ruler toggle tells the handler; no choice answers false.
    handler_.statuses.clear();
    // The answer is ignored because this entry gives false even when chosen.
    choose(QString::fromUtf8("显示标尺"));
    EXPECT_EQ(handler_.statuses, (std::vector<kx::ViewStatus>{kx::VS_RULER}));
    EXPECT_TRUE(view_->isChanged());
    EXPECT_FALSE(choose(QString()));

    // Sub-grid snapping with grid snapping on: only the sub-grid bit goes.
    view_->setSnapMode(0xff, false);
    view_->setSnapMode(kx::SNAP_GRID | kx::SNAP_SUBGRID, true);
    EXPECT_TRUE(choose(QString::fromUtf8("吸附到子网格")));
    EXPECT_TRUE(view_->snapMode(kx::SNAP_GRID));
    EXPECT_FALSE(view_->snapMode(kx::SNAP_SUBGRID));

    view_->setScale(3);
    EXPECT_TRUE(choose(QStringLiteral("1:1")));
    EXPECT_EQ(view_->scale(), 1);

    // In run mode the same entry that worked above has no effect on the answer: the menu gives
    // false.
    view_->setOperateMode(View::OM_RUN);
    EXPECT_FALSE(choose(QString::fromUtf8("显示网格")));
}

TEST_F(ViewDesignTest, ContextMenuOffersEditorsAndPasteState) {
    SelectingEditor& editor = useSelectingEditor();
    editor.selection = {DbObjectReader(addShape("s"))};
    QStringList editorTitles;
    // Starts as true, so the later false proves that the paste entry was found and was disabled.
    bool pasteEnabled = true;
    bool sawEditorMenu = false;
    // The menu is inspected while it is open, since its entries are at hand only inside the hook.
    // A star marks the checked editor.
    kx::ContextMenu::setExecHook([&](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text() == QString::fromUtf8("粘贴")) pasteEnabled = action->isEnabled();
            if (action->menu() && action->text() == QString::fromUtf8("编辑模式")) {
                sawEditorMenu = true;
                for (QAction* entry : action->menu()->actions())
                    editorTitles << entry->text() + (entry->isChecked() ? "*" : "");
            }
        }
        return pick(menu, QString::fromUtf8("显示网格"));
    });
    view_->showViewContextMenu(QPoint(1, 1));
    // Showing the menu clears the editor's selection.
    EXPECT_TRUE(editor.selection.empty());
    EXPECT_FALSE(pasteEnabled);
    ASSERT_TRUE(sawEditorMenu);
    EXPECT_TRUE(editorTitles.contains(QString::fromUtf8("选择测试*")));

    // Choosing another editor switches to it.
    static kx::EditorDefine other("VdtOtherEditor", L"另一测试", &makeSelectingEditor);
    if (!kx::editorRegistry().find("VdtOtherEditor"))
        kx::registerEditor(kx::editorRegistry(), &other);
    ASSERT_TRUE(view_->addEditorSupport("VdtOtherEditor"));
    kx::ContextMenu::setExecHook([&](QMenu& menu, const QPoint&) -> QAction* {
        return pick(menu, QString::fromUtf8("另一测试"));
    });
    EXPECT_TRUE(view_->showViewContextMenu(QPoint(1, 1)));
    EXPECT_EQ(view_->editor()->name(), "VdtOtherEditor");

    // One editor only: no editor submenu.
    view_->resetEditorTable();
    // Reset because the first hook had set it to true.
    sawEditorMenu = false;
    kx::ContextMenu::setExecHook([&](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions())
            if (action->text() == QString::fromUtf8("编辑模式")) sawEditorMenu = true;
        // Chooses nothing: this hook only looks for the submenu, and the menu therefore answers
        // false.
        return nullptr;
    });
    EXPECT_FALSE(view_->showViewContextMenu(QPoint(1, 1)));
    EXPECT_FALSE(sawEditorMenu);
}

// The option dialog stands in for the entity library's command.
kx::CommandResult fakeOptionDialog(kx::Command& command) {
    // The user data goes both ways: the view puts its settings in, and the command changes them in
    // place as the dialog's result.
    Data& data = command.userData();
    // The image path doubles as a signal to act as a cancelled dialog. It returns before writing
    // anything, so the data stays untouched.
    if (data.const_at("page").getString("image", "") == "cancel") return kx::CommandFailed;
    data.get("display").setValue("grid", false);
    Data& page = data.get("page");
    page.setValue("enable", true);
    page.setValue("width", 640.0);
    page.setValue("height", 480.0);
    page.setValue("color", static_cast<long long>(QColor(Qt::black).rgba()));
    page.setValue("fullscreen", false);
    return kx::CommandDone;
}

TEST_F(ViewDesignTest, OptionDialogTakesItsResultOrNothing) {
    ASSERT_TRUE(kx::Command::reg("option", &fakeOptionDialog));
    view_->setIdeAdapter(&adapter_);
    // Set to true because the dialog turns it off; the value then shows whether its result was
    // taken.
    view_->page().showGrid = true;
    view_->page().imagePath = L"cancel";
    view_->showOptionDialog();
    EXPECT_FALSE(view_->page().enabled);
    EXPECT_TRUE(view_->page().showGrid);
    // A cancelled dialog sends no notice at all.
    EXPECT_TRUE(adapter_.log.empty());

    view_->page().imagePath.clear();
    EXPECT_TRUE(status(kx::VA_OPTIONS));
    view_->runAction(kx::VA_OPTIONS, Variable());
    EXPECT_TRUE(view_->page().enabled);
    EXPECT_FALSE(view_->page().showGrid);
    EXPECT_EQ(view_->page().size, QSizeF(640, 480));
    EXPECT_EQ(QColor(view_->page().color), QColor(Qt::black));
    // The dialog gives no grid colour; the view derives white from the black page.
    EXPECT_EQ(view_->page().gridColor, QColor(Qt::white));
    EXPECT_EQ(view_->page().imageMode, View::BIM_PAGE);
    EXPECT_EQ(adapter_.log.back(), "changed");
    // The notice carries no objects, because it is the view itself that changed.
    EXPECT_TRUE(adapter_.changed.empty());
    kx::Command::unreg("option");
}

// Closes the view it runs in, then answers done.
std::function<void()>& closeDuringCommand() {
    // Static for the same reason as the probe above: a command function has no other way to reach
    // the test.
    static std::function<void()> close;
    return close;
}

kx::CommandResult closingCommand(kx::Command& command) {
    // Closes the view first and writes the result afterwards, so the caller gets a successful
    // answer for a view that no longer exists and must not apply it.
    if (closeDuringCommand()) closeDuringCommand()();
    fakeOptionDialog(command);
    // Answers done whatever the inner function returned, so the path taken after success is the
    // one tested.
    return kx::CommandDone;
}

TEST_F(ViewDesignTest, AViewClosedDuringItsMenuOrDialogIsLeftAlone) {
    ASSERT_TRUE(kx::Command::reg("option", &closingCommand));
    ASSERT_TRUE(kx::Command::reg("view_offset", &closingCommand));
    closeDuringCommand() = [this] { view_.reset(); };

    // The dialog closes the view, reached directly or from the menu; the menu itself closes it.
    const std::function<bool(MenuView&)> routes[] = {
        [](MenuView& view) {
            // showOptionDialog has no result to pass on, so this route supplies the true that the
            // loop expects.
            view.showOptionDialog();
            return true;
        },
        [](MenuView& view) {
            kx::ContextMenu::setExecHook(
                [](QMenu& menu, const QPoint&) { return pick(menu, QString::fromUtf8("选项")); });
            return view.showViewContextMenu(QPoint(5, 5));
        },
        [](MenuView& view) {
            kx::ContextMenu::setExecHook([](QMenu& menu, const QPoint&) {
                return pick(menu, QString::fromUtf8("修改原点"));
            });
            return view.showViewContextMenu(QPoint(5, 5));
        },
        [this](MenuView& view) {
            kx::ContextMenu::setExecHook([this](QMenu& menu, const QPoint&) {
                // The view goes while its menu is still open, and an entry is then chosen all the
                // same. The menu has to outlive the view for this.
                view_.reset();
                return pick(menu, QString::fromUtf8("显示网格"));
            });
            return view.showViewContextMenu(QPoint(5, 5));
        },
    };
    for (size_t i = 0; i < std::size(routes); ++i) {
        // Each route destroys the view, so every round needs a new one.
        view_ = std::make_unique<MenuView>(model_, &handler_);
        MenuView* const view = view_.get();
        // The menu routes answer true although the view is gone by then; `view` is used only as an
        // address from here on.
        EXPECT_TRUE(routes[i](*view)) << i;
        EXPECT_FALSE(View::isAlive(view)) << i;
    }
    // The stored function captures the test object, so it must not stay behind in the static once
    // the test ends.
    closeDuringCommand() = nullptr;
    kx::Command::unreg("option");
    kx::Command::unreg("view_offset");
}

TEST_F(ViewDesignTest, PropertyRowsOfTheViewAndTheirWrites) {
    kx::PropertyEditor& editor = view_->propertyEditor();
    // With no objects selected, the rows are those of the view itself.
    editor.setSelection(view_.get(), {});
    ASSERT_EQ(editor.count(), 2);
    EXPECT_EQ(editor.at(0).name(), "pageenable");
    // Group names already contain the property name, and this full text is the key used for later
    // writes.
    EXPECT_EQ(editor.at(0).group(), L"支持页面.pageenable");
    EXPECT_EQ(editor.at(1).name(), "pagesize");
    EXPECT_EQ(editor.at(1).access(), 5);  // page disabled

    const std::wstring sizeKey = L"页面.pagesize";
    // Neither a width of 1 nor a text is taken. A refused size changes nothing, so the default
    // 1024 by 768 stays and the height of 100 is not taken on its own.
    EXPECT_EQ(editor.modifyValueByEditor(sizeKey, Variable(QSizeF(1, 100))), kx::RES_ERROR);
    EXPECT_EQ(editor.modifyValueByEditor(sizeKey, Variable(std::string("big"))), kx::RES_ERROR);
    EXPECT_EQ(view_->page().size, QSizeF(1024, 768));
    EXPECT_EQ(editor.modifyValueByEditor(sizeKey, Variable(QSizeF(300, 200))), kx::RES_SUCCESS);
    EXPECT_EQ(view_->page().size, QSizeF(300, 200));

    const std::wstring enableKey = L"支持页面.pageenable";
    // The integer 1 is not accepted for this switch; it takes only a real bool.
    EXPECT_EQ(editor.modifyValueByEditor(enableKey, Variable(1LL)), kx::RES_ERROR);
    // Runs what earlier writes have queued, so the counts of code 9 below start from zero.
    runlater_.deliver();
    // Writing the value already held succeeds but queues nothing. Only the real change two lines
    // on queues code 9, and exactly once.
    EXPECT_EQ(editor.modifyValueByEditor(enableKey, Variable(false)), kx::RES_SUCCESS);
    EXPECT_EQ(runlater_.waiting(view_.get()).count(9), 0u);  // unchanged
    EXPECT_EQ(editor.modifyValueByEditor(enableKey, Variable(true)), kx::RES_SUCCESS);
    EXPECT_TRUE(view_->page().enabled);
    EXPECT_EQ(runlater_.waiting(view_.get()).count(9), 1u);

    // Values are read back through the view's hook.
    view_->page().size = QSizeF(50, 60);
    editor.updateValue();
    QSizeF shown;
    EXPECT_TRUE(editor.at(sizeKey).value().get(shown));
    EXPECT_EQ(shown, QSizeF(50, 60));

    // One object: its class name; several: the count in the group.
    auto* a = addShape("a");
    auto* b = addShape("b");
    // A second editor for the same view, so selecting shapes does not alter the rows checked
    // above.
    kx::PropertyEditor rows(*view_);
    rows.setSelection(view_.get(), {DbObjectReader(a)});
    std::string type;
    EXPECT_TRUE(rows.at(L"选择集.objecttype").value().get(type));
    EXPECT_EQ(type, "vdt.shape");
    rows.setSelection(view_.get(), {DbObjectReader(a), DbObjectReader(b)});
    EXPECT_TRUE(rows.at(L"选择集 (2).objecttype").isValid());
}

// Writes the view's design data into a drawing file under an alias for the test's life.
class DrawingFolder {
public:
    // The alias lets the tests load files as ":vdtdraw/name" wherever the temporary folder happens
    // to be.
    DrawingFolder() { kx::appInfo().resourceAliases[L"vdtdraw"] = folder_.path().toStdWString(); }
    // This body runs before folder_ is destroyed, so the alias never points to a deleted folder.
    ~DrawingFolder() { kx::appInfo().resourceAliases.erase(L"vdtdraw"); }
    bool write(View& view, const std::wstring& name) {
        // Starts from a minimal drawing with an empty content node and adds the design data to it.
        // The chain stops at the first failure, so nothing is saved from an incomplete tree.
        Data tree;
        return tree.readFromString("r{ content{ } }") && view.getDesignData(tree) &&
               tree.save(folder_.path().toStdWString() + L"/" + name);
    }

private:
    QTemporaryDir folder_;
};

TEST_F(ViewDesignTest, LoadedDrawingGivesItsPageSettingsAndTellsTheAdapter) {
    DrawingFolder folder;
    View::Page& page = view_->page();
    page.enabled = true;
    page.size = QSizeF(640, 480);
    page.unit = 1;
    page.color = QColor(Qt::black);
    page.horizontalGuides = {12.5};
    ASSERT_TRUE(folder.write(*view_, L"paged.pxl"));
    // The same view is saved a second time with only the page switched off, which gives a file
    // without page settings.
    view_->page().enabled = false;
    ASSERT_TRUE(folder.write(*view_, L"plain.pxl"));

    kx::Model model;
    RecordingHandler handler;
    View view(model, &handler);
    RecordingAdapter adapter;
    view.setIdeAdapter(&adapter);
    Data design;
    ASSERT_TRUE(model.loadForEdit(L":vdtdraw/paged.pxl", design, &view));
    // The whole log is compared: loading reports the selection, then the status, and the
    // successful end last.
    EXPECT_EQ(adapter.log, (std::vector<std::string>{"selection", "status", "loaded"}));
    EXPECT_TRUE(view.page().enabled);
    EXPECT_EQ(view.page().size, QSizeF(640, 480));
    EXPECT_EQ(view.page().unit, 1);
    EXPECT_EQ(QColor(view.page().color), QColor(Qt::black));
    EXPECT_EQ(view.page().gridColor, QColor(Qt::white));
    EXPECT_TRUE(view.page().showGrid);
    // The black of the page does not spread to the area around it, which keeps its own grey.
    EXPECT_EQ(view.backgroundColor(), QColor(200, 200, 200));
    // Loading has already applied the page settings; the guides are checked once the returned
    // design data has been handed to the view.
    EXPECT_TRUE(view.setDesignData(design));
    EXPECT_EQ(view.page().horizontalGuides, (std::vector<double>{12.5}));

    adapter.log.clear();
    // Model, view and handler are new so that nothing from the first drawing remains. Only the
    // adapter is reused, which is why its log was cleared.
    Data plainDesign;
    RecordingHandler plainHandler;
    kx::Model plainModel;
    View plainView(plainModel, &plainHandler);
    plainView.setIdeAdapter(&adapter);
    ASSERT_TRUE(plainModel.loadForEdit(L":vdtdraw/plain.pxl", plainDesign, &plainView));
    EXPECT_EQ(adapter.log, (std::vector<std::string>{"selection", "status", "loaded"}));
    EXPECT_FALSE(plainView.page().enabled);
}

}  // namespace
