// The entity property grid on a component editor, offscreen, with the record view standing in
// as a recording double: its rows for a line and a rectangle, the id check, every edit of a
// turn applied, a pen member edited on several objects as one undo step keeping their colours,
// one object's members shown after several, rows edited by the object's own editor, detaching,
// and an edit that reaches the saved file.

#include <gtest/gtest.h>

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kiv.pxlt/docks/propertyview1impl.h"
#include "kiv.pxlt/docks/propertyviewimpl.h"
#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/support/editordialogs.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kivtest/bundletesting.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::pxlt::PropertyViewImpl;
using kiv::pxlt::PXLEditorImpl;

// The drawing that SetUp writes to comp.pxl. The three rectangles differ in pen colour, so a test
// that edits several pens can tell whether each kept its own, and the signal slot names r1 as
// sender, so a test can see the script follow a renamed object.
const char* const kDrawing =
    "r{ define{ singleton=false; label=\"图\"; }\n"
    "  script{ signalslots{ s1{ sender=\"r1\"; signal=\"clicked\"; code=\"x()\"; } } }\n"
    "  content{\n"
    "    line{ id=\"l1\"; pen={ c=\"0,0,255\" } }\n"
    "    rectangle{ id=\"r1\"; base={ x=10; y=10 } width=20; height=20; pen={ c=\"255,0,0\" } }\n"
    "    rectangle{ id=\"r2\"; base={ x=40; y=10 } width=20; height=20; pen={ c=\"0,255,0\" } }\n"
    "    rectangle{ id=\"r3\"; base={ x=70; y=10 } width=20; height=20; pen={ c=\"0,0,255\" } }\n"
    "  } }";

constexpr const char* kRecordViewClass = "kiv.grid3.RecordView";

// Each test runs the same path: an editor opens the drawing, a grid or binding view is attached to
// it, objects are selected, and edits go in through the record view's "exitEdit". That call
// answers at once, while the write to the drawing waits for kiv_runlater_run. Tests therefore look
// first at the answer and then, after the run, at the objects, the messages and the undo count.
class PropertyViewTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        kivtest::useRunTreeLibrary();
        ASSERT_TRUE(folder_.isValid());
        const std::wstring folder = folder_.path().toStdWString();
        // The alias is what lets makeEditor open the file as ":pxltprop/comp.pxl" although the
        // temporary folder's path changes from run to run.
        kiv::appendResourceAlias(L"pxltprop", folder);
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString(kDrawing));
        ASSERT_TRUE(kx::writePxlFile(folder + L"/comp.pxl", tree, kx::PXL_TEXT));
        // Messages are collected as "title:text" instead of being shown, so no dialog can block an
        // offscreen run. The lambda captures this fixture, which is why TearDown puts the message
        // boxes back before the fixture goes.
        kiv::pxlt::editorDialogs().inform = [this](const std::wstring& title,
                                                   const std::wstring& text) {
            messages.push_back(title + L":" + text);
        };
        // The module adds the record view only when the sheet grid's bundle is installed.
        std::filesystem::create_directory(installed.file("kiv.grid3"));
        // The empty kiv.grid3 directory must exist before this path is added, and both must come
        // before the first property view is made.
        kiv::appendResourcePath(kiv::toWString(installed.path()), L"sheet grid stand-in");
        auto& factory = kiv::ComponentFactory::instance();
        // If a class is already registered under this id it is left alone, and standIn stays false
        // so that TearDown does not remove what this fixture did not add.
        if (!factory.isRegistered(kRecordViewClass)) {
            createComponentInBundle("kiv.pxltdoc.RecordView");
            kiv::MetaObject* recording = factory.findMetaObject("kiv.pxltdoc.RecordView");
            ASSERT_NE(recording, nullptr);
            standIn = factory.registerClass(
                new kiv::MetaObject(recording->bundle(), kRecordViewClass, "kiv.grid3.IRecordView",
                                    &createRecording, false));
        }
    }
    void TearDown() override {
        // Grids go before editors: a grid that is still attached takes itself off its editor's
        // property editor when released, so that editor has to be alive.
        for (IComponent* grid : grids) grid->release();
        grids.clear();
        for (IComponent* editor : editors) editor->release();
        editors.clear();
        // Runs the deletions that the releases only posted, while the application and the
        // fixture's members still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kiv::pxlt::useEditorMessageBoxes();
        PxltComponentTest::TearDown();
        // Done last, after the components that were made through this registration are released.
        // The test without a record view puts its own class under the same id and relies on this
        // line to remove that too.
        if (standIn) kiv::ComponentFactory::instance().unregisterClass(kRecordViewClass);
    }

    void createComponentInBundle(const char* id) {
        IComponent* made = kiv::createComponent(std::string(id), nullptr);
        // A null result is accepted quietly here; a class that could not be made shows up in
        // SetUp, where its meta object is asserted.
        if (made != nullptr) made->release();
    }
    static IComponent* createRecording(kiv::MetaObject*, IComponent* parent) {
        return kiv::createComponent(std::string("kiv.pxltdoc.RecordView"), parent);
    }

    // A grid made here, so that its messages come to the test.
    PropertyViewImpl* makeGrid() {
        // The grid is built with new rather than through the factory, so the test gets the
        // concrete type. It is entered in grids at once, and that entry stands for the one
        // reference TearDown releases. Null is returned when the class is not registered, so
        // callers assert on the result.
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.PropertyView");
        EXPECT_NE(meta, nullptr);
        if (meta == nullptr) return nullptr;
        auto* grid = new PropertyViewImpl(meta, nullptr);
        grids.push_back(grid);
        EXPECT_NE(grid->recordView(), nullptr);
        return grid;
    }
    // A grid attached to a new editor whose objects of the ids are selected.
    PropertyViewImpl* gridShowing(IComponent*& editor, const std::vector<std::string>& ids) {
        // The grid is attached before the selection is made, because it learns of the objects from
        // the selection notice that select sends. The editor is made and selected even when there
        // is no grid; callers check the returned pointer.
        PropertyViewImpl* grid = makeGrid();
        editor = makeEditor();
        if (grid != nullptr) kivtest::call(grid, "setEditor", editor);
        select(editor, ids);
        return grid;
    }
    // A binding property view made here, attached to a new editor with the objects selected.
    kiv::pxlt::PropertyView1Impl* bindingViewShowing(IComponent*& editor,
                                                     const std::vector<std::string>& ids) {
        // Unlike gridShowing, this hands the selection straight to onSelectionChanged instead of
        // going through the property editor. A later change of selection in these tests must be
        // passed on by hand in the same way. When the class is not registered the editor argument
        // is left as the caller set it.
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.PropertyView1");
        EXPECT_NE(meta, nullptr);
        if (meta == nullptr) return nullptr;
        auto* view1 = new kiv::pxlt::PropertyView1Impl(meta, nullptr);
        grids.push_back(view1);
        EXPECT_NE(view1->recordView(), nullptr);
        editor = makeEditor();
        kivtest::call(view1, "setEditor", editor);
        std::vector<kx::DbObjectReader> objects;
        for (const std::string& id : ids) objects.emplace_back(object(editor, id));
        view1->onSelectionChanged(&view(editor), objects);
        return view1;
    }
    // The index path of the first row named so below a category of the rows.
    static std::string oidIn(const Record& rows, const std::string& path) {
        // Tries the path under each category in turn, so a caller need not know which category
        // holds a property: "pen/width" finds the width member below whichever category has the
        // pen. When none has it, the result is a text such as "missing:pen/width", which names the
        // lost row wherever the value turns up in a failure.
        for (unsigned int i = 0; i < rows.count(); ++i) {
            const Record& row = rows.const_at(i).const_atPath(path);
            if (row.isValid()) return row.indexPath();
        }
        return "missing:" + path;
    }
    template <class V>
    static int exitEditOn(IComponent* recordView, const std::string& oid, const V& value) {
        // The arguments are copied into named variables because the call passes them by name to
        // the record view, which writes its result into the last one. The edited value goes in
        // under the empty name, as the value of the record itself. The answer starts at -1, so a
        // call that sets no answer cannot be taken for RESULT_OK by accident.
        std::string id = oid;
        std::wstring field = L"value";
        Record edited;
        edited.setValueByName("", value);
        int answer = -1;
        kivtest::call(recordView, "exitEdit", id, field, edited, answer);
        return answer;
    }
    void dropGrid(PropertyViewImpl* grid) {
        // The grid must be one that is still in grids, since the result of find is erased
        // unchecked. Taking it out first keeps TearDown from releasing it a second time.
        grids.erase(std::find(grids.begin(), grids.end(), grid));
        grid->release();
    }
    IComponent* makeEditor() {
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.PXLEditor");
        // Each call makes a new editor on the same file, so two editors from one test have
        // separate objects under the same ids, and an editor made after a save reads what was
        // saved.
        EXPECT_NE(meta, nullptr);
        auto* editor = new PXLEditorImpl(meta, nullptr);
        editors.push_back(editor);
        Record data;
        std::wstring url = L":pxltprop/comp.pxl";
        EXPECT_EQ(kivtest::call(editor, "setDocumentUrl", url, data), RESULT_OK);
        return editor;
    }
    static kx::View& view(IComponent* editor) { return PXLEditorImpl::pxlView(editor)->kxview(); }
    static kx::DbObject* object(IComponent* editor, const std::string& id) {
        // Looks the object up by its present id. After a rename the old id gives null, which the
        // id tests use as proof that the object moved to the new one.
        return view(editor).model().block().find(id);
    }
    static void select(IComponent* editor, const std::vector<std::string>& ids) {
        std::vector<kx::DbObjectReader> objects;
        for (const std::string& id : ids) objects.emplace_back(object(editor, id));
        kx::PropertyEditor& properties = view(editor).propertyEditor();
        // The selection is set first and announced second, so that the handler finds the new
        // objects when it is notified.
        properties.setSelection(&view(editor), objects);
        properties.selectionChanged();
    }
    // What the record view shows now.
    const Record& shown(PropertyViewImpl* grid) {
        // The result refers to the fixture's own record, which the next call of shown clears and
        // fills again. References into the rows, such as a category or a pen row, must not be used
        // after another call.
        shownRows.clear();
        kivtest::call(grid->recordView(), "shown", shownRows);
        return shownRows;
    }
    // The index path of the row at the keyword path ("category/name[/member]").
    static std::string oidOf(PropertyViewImpl* grid, const std::string& path) {
        // The path includes the category here, in contrast to oidIn. Rows may be built anew after
        // an edit, so tests ask for the index path again rather than keep one across edits.
        const Record& row = grid->rows().const_atPath(path);
        return row.isValid() ? row.indexPath() : std::string("missing:" + path);
    }
    static std::string categoryOf(PropertyViewImpl* grid, const std::string& property) {
        // Searches the categories for the one directly holding the property. An empty string means
        // that no category has it; a path built from that then finds no row and oidOf reports it
        // as missing.
        for (unsigned int i = 0; i < grid->rows().count(); ++i) {
            if (grid->rows().const_at(i).const_at(property).isValid()) {
                return grid->rows().const_at(i).keyword();
            }
        }
        return std::string();
    }
    // The record view's answer to a value edited into the row's "value".
    template <class V>
    static int exitEdit(PropertyViewImpl* grid, const std::string& oid, const V& value) {
        // The same exchange as exitEditOn, sent to the record view of this grid.
        std::string id = oid;
        std::wstring field = L"value";
        Record edited;
        edited.setValueByName("", value);
        int answer = -1;
        kivtest::call(grid->recordView(), "exitEdit", id, field, edited, answer);
        return answer;
    }
    static QColor penColor(kx::DbObject* entity) {
        kx::Variable value;
        kx::KxPen pen;
        // When the object has no readable pen, the colour of a default KxPen is returned instead
        // of an error, and the comparison in the test is what exposes it.
        if (entity->get("pen", value) == kx::RES_SUCCESS) value.get(pen);
        return pen.pen().color();
    }
    static double penWidth(kx::DbObject* entity) {
        kx::Variable value;
        kx::KxPen pen;
        if (entity->get("pen", value) == kx::RES_SUCCESS) value.get(pen);
        return pen.pen().widthF();
    }
    static bool setPenWidth(kx::DbObject* entity, double width) {
        kx::Variable value;
        // Reads the whole pen, changes its width and writes the whole pen back, so colour and
        // style stay as they were. This goes to the object directly, past the property views,
        // which lets a test change the drawing behind a view's back. False means that the read or
        // the write failed.
        if (entity->get("pen", value) != kx::RES_SUCCESS) return false;
        kx::KxPen pen;
        value.get(pen);
        QPen qpen = pen.pen();
        qpen.setWidthF(width);
        pen.setPen(qpen);
        return entity->set("pen", kx::Variable(pen)) == kx::RES_SUCCESS;
    }
    // The "value" the record view's tree shows on the member row of the composite row at oid;
    // false when the member or its value is missing.
    static bool shownMemberValue(kiv::pxlt::PropertyView1Impl* view1, const std::string& oid,
                                 const std::string& member, double& out) {
        // Asks for the tree as the record view holds it, not for the rows the view built, so it
        // also sees values that were changed in place after the rows were shown. Members are
        // matched by their "name" value rather than by position.
        kiv::BTree root;
        if (kivtest::call(view1->recordView(), "tree", root) != kiv::RESULT_OK) return false;
        kiv::BTree& row = root.treeview()->at(oid);
        if (!row.isValid()) return false;
        for (unsigned int i = 0; i < row.count(); ++i) {
            std::string name;
            row.at(i).getValue(L"name", name);
            if (name == member) return row.at(i).getValue(L"value", out);
        }
        return false;
    }

    // The tests' state: the folder with the drawing, the directory posing as installed bundles,
    // the components to release, and the messages. Messages add up over a test, so one that checks
    // several edits clears them in between.
    QTemporaryDir folder_;
    kivtest::TempDir installed;
    bool standIn = false;
    std::vector<IComponent*> grids;
    std::vector<IComponent*> editors;
    std::vector<std::wstring> messages;
    Record shownRows;
};

TEST_F(PropertyViewTest, ShowsTheRowsOfTheSelectedLineAndRectangle) {
    PropertyViewImpl* grid = makeGrid();
    ASSERT_NE(grid, nullptr);
    std::wstring title;
    grid->title(title);
    EXPECT_EQ(title, L"图元属性");
    IComponent* editor = makeEditor();
    ASSERT_EQ(kivtest::call(grid, "setEditor", editor), RESULT_OK);
    // One object of each kind in turn, on the same grid: the second pass also shows that a new
    // selection replaces the rows of the first, since the id shown must be the one just selected.
    for (const char* id : {"l1", "r1"}) {
        select(editor, {id});
        const Record& rows = shown(grid);
        ASSERT_GT(rows.count(), 0u) << id;
        const std::string category = categoryOf(grid, "pen");
        ASSERT_FALSE(category.empty()) << id;
        const Record& pen = rows.const_at(category).const_at("pen");
        std::wstring rowType;
        pen.getValueByName("*", rowType);
        EXPECT_EQ(rowType, L"PEN") << id;
        // The pen is a composite row, and its child rows are its members, with the colour first.
        // Edits elsewhere address them as "pen/color" and "pen/width".
        ASSERT_EQ(pen.count(), 4u) << id;
        EXPECT_EQ(pen.const_at(0).keyword(), "color");
        const Record& categoryRow = rows.const_at(category);
        categoryRow.getValueByName("*", rowType);
        EXPECT_EQ(rowType, L"CATEGORY");
        const std::string idCategory = categoryOf(grid, "id");
        ASSERT_FALSE(idCategory.empty());
        std::string shownId;
        rows.const_at(idCategory).const_at("id").getValueByName("value", shownId);
        EXPECT_EQ(shownId, id);
    }
    // The definitions reached the record view with the font list.
    Record definitions;
    kivtest::call(grid->recordView(), "definitions", definitions);
    EXPECT_TRUE(definitions.const_atPath("metadefine/metas").isValid());
}

TEST_F(PropertyViewTest, NewIdsAreCheckedBeforeTheyAreQueued) {
    IComponent* editor = nullptr;
    PropertyViewImpl* grid = gridShowing(editor, {"r1"});
    ASSERT_NE(grid, nullptr);
    const std::string idPath = categoryOf(grid, "id") + "/id";
    const std::string oid = oidOf(grid, idPath);
    // One case for each way to break the rule: a leading digit, a leading underscore, a character
    // that is neither letter, digit nor underscore, and letters outside the Latin alphabet.
    const char* refused[] = {"1a", "_a", "ab-c", "泵一"};
    for (const char* id : refused) {
        messages.clear();
        // The refusal and its message come from the call itself. No run of queued work is needed,
        // so a bad id does not get as far as the drawing.
        EXPECT_EQ(exitEdit(grid, oid, std::string(id)), RESULT_NONE) << id;
        EXPECT_EQ(messages,
                  (std::vector<std::wstring>{
                      L"错误:id不合法，只能是以字母为首,字母、数字或下划线组成的字符串."}))
            << id;
    }
    kivtest::RunLaterHost host;
    // Each id replaces the one before, so the same object goes r1, a1, Pump_2, ab, a. The set
    // covers capitals, a digit, an underscore inside, and a single letter as the shortest id.
    const char* accepted[] = {"a1", "Pump_2", "ab", "a"};
    std::string current = "r1";
    for (const char* id : accepted) {
        messages.clear();
        // RESULT_OK says only that the id is well formed and the change is queued; the object is
        // renamed in the run that follows. The row is looked up afresh for every id.
        EXPECT_EQ(exitEdit(grid, oidOf(grid, idPath), std::string(id)), RESULT_OK) << id;
        kiv_runlater_run();
        EXPECT_EQ(messages, std::vector<std::wstring>()) << id;
        EXPECT_EQ(object(editor, current), nullptr) << id;
        EXPECT_NE(object(editor, id), nullptr) << id;
        current = id;
    }
    // The script's signal slot follows the object's id.
    auto* document = dynamic_cast<kiv::pxlt::PXLFileImpl*>(editor->getPlug("PXLFile"));
    ASSERT_NE(document, nullptr);
    kiv::pxlt::SignalSlotItem item;
    // The script in the drawing names r1 as sender. Finding the slot under "a" after four renames
    // shows that each step passed on the id the object had just before it.
    EXPECT_TRUE(document->scriptDefineModel().findSignalSlotOf("a", "clicked", item));
    // An id another object has is refused by the drawing.
    messages.clear();
    // The id is well formed, so the immediate check lets it through. That it is taken can only
    // come out when the queued change reaches the drawing, hence RESULT_OK here and the message
    // after the run.
    EXPECT_EQ(exitEdit(grid, oidOf(grid, idPath), std::string("r2")), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"错误:设置id失败，改id已存在。"}));
    EXPECT_NE(object(editor, "a"), nullptr);
}

TEST_F(PropertyViewTest, EveryEditOfATurnIsAppliedInOrder) {
    IComponent* editor = nullptr;
    PropertyViewImpl* grid = gridShowing(editor, {"r1"});
    ASSERT_NE(grid, nullptr);
    const std::string pen = categoryOf(grid, "pen") + "/pen";
    kivtest::RunLaterHost host;
    EXPECT_EQ(exitEdit(grid, oidOf(grid, pen + "/width"), 3.0), RESULT_OK);
    // Both edits are queued before anything runs, and both touch the same pen, so a write built
    // from the pen as it was before the first edit would lose the width. The colour is 0xFFFF0000,
    // read from the high byte as alpha, blue, green, red: blue is 255 and red 0, which is the
    // QColor(0, 0, 255) expected below.
    EXPECT_EQ(exitEdit(grid, oidOf(grid, pen + "/color"), 4294901760u), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(messages, std::vector<std::wstring>());
    EXPECT_DOUBLE_EQ(penWidth(object(editor, "r1")), 3.0);
    EXPECT_EQ(penColor(object(editor, "r1")), QColor(0, 0, 255));
}

TEST_F(PropertyViewTest, APenWidthOnThreeObjectsIsOneUndoStepKeepingTheirColours) {
    IComponent* editor = nullptr;
    PropertyViewImpl* grid = gridShowing(editor, {"r1", "r2", "r3"});
    ASSERT_NE(grid, nullptr);
    const std::string pen = categoryOf(grid, "pen") + "/pen";
    ASSERT_TRUE(grid->rows().const_atPath(pen).isValid());
    kx::ActionHistory& history = view(editor).model().actionHistory();
    // The count is compared with its value before the edit, so the test does not depend on what
    // opening the drawing left in the history.
    const int before = history.undoCount();
    kivtest::RunLaterHost host;
    EXPECT_EQ(exitEdit(grid, oidOf(grid, pen + "/width"), 4.0), RESULT_OK);
    kiv_runlater_run();
    // Three objects change but the count grows by one, so a single undo takes the whole edit back.
    EXPECT_EQ(history.undoCount(), before + 1);
    const std::pair<const char*, QColor> colours[] = {
        {"r1", QColor(255, 0, 0)}, {"r2", QColor(0, 255, 0)}, {"r3", QColor(0, 0, 255)}};
    for (const auto& [id, colour] : colours) {
        EXPECT_DOUBLE_EQ(penWidth(object(editor, id)), 4.0) << id;
        // Only the width member was edited. Copying one object's whole pen to the others would set
        // the width correctly as well, and the colours are what tells the two apart.
        EXPECT_EQ(penColor(object(editor, id)), colour) << id;
    }
}

// The record view asks before an in-place edit: rows and members of editable fields may, a
// row the grid does not know may, and nothing may once the grid left the drawing.
TEST_F(PropertyViewTest, InPlaceEditsNeedAnEditableFieldOfTheAttachedDrawing) {
    IComponent* editor = nullptr;
    PropertyViewImpl* grid = gridShowing(editor, {"r1"});
    ASSERT_NE(grid, nullptr);
    const std::string pen = categoryOf(grid, "pen") + "/pen";
    const auto enter = [grid](const std::string& oid) {
        std::string id = oid;
        std::wstring field = L"value";
        // Starts at a value that is neither of the expected answers, so an unanswered request
        // fails the test.
        int answer = -1;
        kivtest::call(grid->recordView(), "enterEdit", id, field, answer);
        return answer;
    };
    EXPECT_EQ(enter(oidOf(grid, pen)), RESULT_OK);
    EXPECT_EQ(enter(oidOf(grid, pen + "/width")), RESULT_OK);
    EXPECT_EQ(enter("97.3"), RESULT_OK);
    // The index path is taken while the grid is still attached, so the last check asks about a row
    // that was editable a moment ago and is refused only because the editor was cleared.
    const std::string width = oidOf(grid, pen + "/width");
    kivtest::call(grid, "clearEditor", editor);
    EXPECT_EQ(enter(width), RESULT_NONE);
}

TEST_F(PropertyViewTest, AValueThatIsNotWrittenIsReportedAndTheRowsShowTheDrawingAgain) {
    IComponent* editor = nullptr;
    PropertyViewImpl* grid = gridShowing(editor, {"r1"});
    ASSERT_NE(grid, nullptr);
    const std::string pen = categoryOf(grid, "pen") + "/pen";
    kivtest::RunLaterHost host;
    // A pen text of three fields does not parse.
    EXPECT_EQ(exitEdit(grid, oidOf(grid, pen), std::string("1#2#3")), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"错误:设置属性pen值失败。"}));
    std::string text;
    shown(grid).const_atPath(pen).getValueByName("value", text);
    // The rows must show the drawing's pen and not the rejected text. 4278190335 is 0xFF0000FF,
    // opaque with red 255 in the lowest byte, which is the pen "255,0,0" of r1. Searching
    // backwards from position 0 makes rfind a test for the beginning of the text.
    EXPECT_EQ(text.rfind("4278190335#", 0), 0u) << text;
}

TEST_F(PropertyViewTest, DetachingABackgroundEditorKeepsTheActiveOneShown) {
    PropertyViewImpl* grid = makeGrid();
    ASSERT_NE(grid, nullptr);
    IComponent* background = makeEditor();
    IComponent* active = makeEditor();
    kivtest::call(grid, "setEditor", active);
    select(active, {"r1"});
    ASSERT_GT(shown(grid).count(), 0u);
    // The background editor was never given to this grid. Clearing it has to succeed and yet leave
    // the rows and the link to the active editor alone, which the next selection proves by
    // reaching the grid.
    EXPECT_EQ(kivtest::call(grid, "clearEditor", background), RESULT_OK);
    EXPECT_GT(shown(grid).count(), 0u);
    select(active, {"r2"});
    std::string shownId;
    shown(grid).const_atPath(categoryOf(grid, "id") + "/id").getValueByName("value", shownId);
    EXPECT_EQ(shownId, "r2");
    // The attached one leaves: nothing shown, and the property editor has no handler.
    EXPECT_EQ(kivtest::call(grid, "clearEditor", active), RESULT_OK);
    EXPECT_EQ(shown(grid).count(), 0u);
    // A handler left behind would keep receiving the selections of an editor that the grid no
    // longer follows.
    EXPECT_EQ(view(active).propertyEditor().handler(), nullptr);
    auto* document = dynamic_cast<kiv::pxlt::PXLFileImpl*>(active->getPlug("PXLFile"));
    ASSERT_NE(document, nullptr);
}

TEST_F(PropertyViewTest, TheGridLeavesItsPropertyEditorAndDocumentWhenReleased) {
    PropertyViewImpl* grid = makeGrid();
    ASSERT_NE(grid, nullptr);
    IComponent* editor = makeEditor();
    kivtest::call(grid, "setEditor", editor);
    EXPECT_NE(view(editor).propertyEditor().handler(), nullptr);
    dropGrid(grid);
    // The property editor holds a plain pointer to its handler, so it must be cleared before the
    // grid is gone; the selection below would otherwise call into a deleted grid.
    EXPECT_EQ(view(editor).propertyEditor().handler(), nullptr);
    // The document still notifies its observers without the grid.
    select(editor, {"r1"});
}

// Without the sheet grid's record view the grid follows its editor and shows nothing.
TEST_F(PropertyViewTest, WithoutARecordViewTheGridStaysEmpty) {
    auto& factory = kiv::ComponentFactory::instance();
    // The id has to be free before another class can take it. Registering again stores the result
    // in standIn, so TearDown removes the replacement in the same way.
    if (standIn) factory.unregisterClass(kRecordViewClass);
    kiv::MetaObject* meta = factory.findMetaObject("kiv.pxlt.PropertyView");
    ASSERT_NE(meta, nullptr);
    // A class under the record view's id that makes nothing, as when the sheet grid lacks it.
    standIn = factory.registerClass(new kiv::MetaObject(
        meta->bundle(), kRecordViewClass, "kiv.grid3.IRecordView",
        [](kiv::MetaObject*, IComponent*) -> IComponent* { return nullptr; }, false));
    ASSERT_TRUE(standIn);
    auto* grid = new PropertyViewImpl(meta, nullptr);
    grids.push_back(grid);
    EXPECT_EQ(grid->recordView(), nullptr);
    IComponent* editor = makeEditor();
    EXPECT_EQ(kivtest::call(grid, "setEditor", editor), RESULT_OK);
    select(editor, {"r1"});
    // The grid still builds its own rows from the selection. Only their display depends on the
    // record view, so rows() is filled while recordView() stays null.
    EXPECT_GT(grid->rows().count(), 0u);
    EXPECT_EQ(kivtest::call(grid, "clearEditor", editor), RESULT_OK);
}

// The shipped module places the record view of both property views so that a click on a value
// edits it: a choice opens its list at once, a colour its dialog.
TEST_F(PropertyViewTest, BothViewsEditAValueOnAClick) {
    IComponent* editor = nullptr;
    PropertyViewImpl* grid = makeGrid();
    kiv::pxlt::PropertyView1Impl* binding = bindingViewShowing(editor, {"r1"});
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(binding, nullptr);
    // The two views are set up separately, so the setting is checked on the record view of each.
    for (IComponent* records : {grid->recordView(), binding->recordView()}) {
        ASSERT_NE(records, nullptr);
        Record value;
        kiv::Order order;
        ASSERT_EQ(records->getProperty("ClickEdit", value, order), RESULT_OK);
        bool clickEdit = false;
        EXPECT_TRUE(value.getValueByName("_clickedit", clickEdit));
        EXPECT_TRUE(clickEdit);
    }
}

// The component designer's way: the grid and the editor made by id, the record view's edit of
// the pen colour, one undo step, "save" by name, and the file read back.
TEST_F(PropertyViewTest, AnEditedPenColourIsSavedWithTheComponent) {
    // These two are made by id and are not in the fixture's lists, so the test releases them
    // itself further down.
    IComponent* grid = make("kiv.pxlt.PropertyView");
    ASSERT_NE(grid, nullptr);
    IComponent* editor = make("kiv.pxlt.PXLEditor");
    ASSERT_NE(editor, nullptr);
    Record data;
    std::wstring url = L":pxltprop/comp.pxl";
    ASSERT_EQ(kivtest::call(editor, "setDocumentUrl", url, data), RESULT_OK);
    ASSERT_EQ(kivtest::call(grid, "setEditor", editor), RESULT_OK);
    select(editor, {"r1"});
    auto* typed = dynamic_cast<PropertyViewImpl*>(grid);
    IComponent* recordView = nullptr;
    std::string colorPath;
    Record rows;
    // The record view's rows as the grid handed them.
    ASSERT_EQ(kivtest::call(typed != nullptr ? typed->recordView() : nullptr, "shown", rows),
              RESULT_OK);
    // The category is not known here, so each one is tried until the colour member of the pen is
    // found.
    for (unsigned int i = 0; i < rows.count() && colorPath.empty(); ++i) {
        const Record& member = rows.const_at(i).const_atPath("pen/color");
        if (member.isValid()) colorPath = member.indexPath();
    }
    ASSERT_FALSE(colorPath.empty());
    recordView = typed->recordView();
    const int before = view(editor).model().actionHistory().undoCount();
    kivtest::RunLaterHost host;
    std::wstring field = L"value";
    Record edited;
    edited.setValueByName("", 4278255360u);  // opaque green
    int answer = -1;
    ASSERT_EQ(kivtest::call(recordView, "exitEdit", colorPath, field, edited, answer), RESULT_OK);
    // Two results are checked: the assertion above covers the call to the record view, this one
    // the answer to the edit itself.
    EXPECT_EQ(answer, RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(penColor(object(editor, "r1")), QColor(0, 255, 0));
    // The queued edit of one member makes one undo step, and the same change marks the document as
    // changed, which is checked before the save.
    EXPECT_EQ(view(editor).model().actionHistory().undoCount(), before + 1);
    bool changed = false;
    kivtest::call(editor, "getChanged", changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(kivtest::call(editor, "save"), RESULT_OK);
    release(grid);
    release(editor);
    // Finishes the posted deletions before the file is opened again, so the colour read below
    // comes from the file and not from an editor that is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    IComponent* reopened = makeEditor();
    ASSERT_NE(object(reopened, "r1"), nullptr);
    EXPECT_EQ(penColor(object(reopened, "r1")), QColor(0, 255, 0));
}

// The binding property view: one object in its categories with "id" first, an id change that
// reports the id the row held, a refused write shown again, a member on several objects.
TEST_F(PropertyViewTest, TheBindingViewShowsOneObjectByItsClassWithIdFirst) {
    IComponent* editor = nullptr;
    kiv::pxlt::PropertyView1Impl* view1 = bindingViewShowing(editor, {"r1"});
    ASSERT_NE(view1, nullptr);
    std::wstring title;
    view1->title(title);
    EXPECT_EQ(title, L"图元属性_old");
    Record shownRows1;
    kivtest::call(view1->recordView(), "shown", shownRows1);
    ASSERT_GT(shownRows1.count(), 0u);
    // The binding view orders its categories by key, and the first one, "1", must begin with the
    // id row.
    EXPECT_EQ(shownRows1.const_at(0).keyword(), "1");
    EXPECT_EQ(shownRows1.const_at(0).const_at(0).keyword(), "id");
}

// A reload of the binding view (here after a refused write) keeps the rows the user closed
// closed.
TEST_F(PropertyViewTest, TheBindingViewKeepsClosedRowsClosedAcrossAReload) {
    IComponent* editor = nullptr;
    kiv::pxlt::PropertyView1Impl* view1 = bindingViewShowing(editor, {"r1"});
    ASSERT_NE(view1, nullptr);
    // Fetches the tree anew on each call, so it reports the state after a reload and not that of a
    // tree held from before.
    const auto categoryOpen = [&](const std::string& id) {
        kiv::BTree root;
        EXPECT_EQ(kivtest::call(view1->recordView(), "tree", root), kiv::RESULT_OK);
        kiv::BTree& node = root.treeview()->at(id);
        EXPECT_TRUE(node.isValid()) << id;
        return node.isValid() && node.isExpand();
    };
    Record rows;
    kivtest::call(view1->recordView(), "shown", rows);
    ASSERT_GE(rows.count(), 2u);
    const std::string closed = rows.const_at(0).indexPath();
    const std::string open = rows.const_at(1).indexPath();
    ASSERT_TRUE(categoryOpen(closed));
    {
        kiv::BTree root;
        kivtest::call(view1->recordView(), "tree", root);
        // Closes the row in the record view's tree, as a user would. The second category is left
        // open as the control: the reload must neither open the first nor close the second.
        ASSERT_TRUE(root.treeview()->at(closed).unexpand());
    }
    int defines = 0;
    int before = 0;
    kivtest::call(view1->recordView(), "counts", defines, before);
    kivtest::RunLaterHost host;
    // "1#2" is not a valid pen. The edit is accepted for queueing and refused in the run, and that
    // refusal is what makes the view show its rows again.
    EXPECT_EQ(exitEditOn(view1->recordView(), oidIn(view1->rows(), "pen"), std::string("1#2")),
              RESULT_OK);
    kiv_runlater_run();
    int after = 0;
    kivtest::call(view1->recordView(), "counts", defines, after);
    // Proves that a reload took place. Without it the closed row would still be closed simply
    // because nothing had touched the tree.
    ASSERT_EQ(after, before + 1);  // shown again
    EXPECT_FALSE(categoryOpen(closed));
    EXPECT_TRUE(categoryOpen(open));
}

// A change of the shown object refreshes the rows in place: the value row and the members of a
// composite row take the new values, nothing is shown anew.
TEST_F(PropertyViewTest, TheBindingViewRefreshesItsRowsInPlaceWhenTheObjectChanges) {
    IComponent* editor = nullptr;
    kiv::pxlt::PropertyView1Impl* view1 = bindingViewShowing(editor, {"r1"});
    ASSERT_NE(view1, nullptr);
    const std::string width = oidIn(view1->rows(), "width");
    const std::string pen = oidIn(view1->rows(), "pen");
    ASSERT_FALSE(width.empty());
    ASSERT_FALSE(pen.empty());
    kx::DbObject* r1 = object(editor, "r1");
    // Both values differ from those in the file, where the width is 20, so the old rows cannot
    // pass the checks below.
    ASSERT_EQ(r1->set("width", kx::Variable(33.0)), kx::RES_SUCCESS);
    ASSERT_TRUE(setPenWidth(r1, 4.5));

    int defines = 0;
    int before = 0;
    // Counted after the object was changed and just before the notice, so the comparison covers
    // the notice alone.
    kivtest::call(view1->recordView(), "counts", defines, before);
    // A null view and an empty list are enough to make the view read its selected objects again.
    view1->onObjectsChanged(nullptr, {});
    int after = 0;
    kivtest::call(view1->recordView(), "counts", defines, after);
    EXPECT_EQ(after, before);

    kiv::BTree root;
    ASSERT_EQ(kivtest::call(view1->recordView(), "tree", root), kiv::RESULT_OK);
    double shownWidth = 0;
    EXPECT_TRUE(root.treeview()->at(width).getValue(L"value", shownWidth));
    EXPECT_DOUBLE_EQ(shownWidth, 33.0);
    double shownPenWidth = 0;
    // The pen is one value on the object, but its members are separate rows in the tree. A refresh
    // that updated only the composite row would leave the old width here.
    EXPECT_TRUE(shownMemberValue(view1, pen, "width", shownPenWidth));
    EXPECT_DOUBLE_EQ(shownPenWidth, 4.5);
}

// Several objects whose pens differ show no member values; one of them selected next shows
// its pen's members, and takes their new values in place.
TEST_F(PropertyViewTest, TheBindingViewShowsTheMembersOfOneObjectSelectedAfterSeveral) {
    IComponent* editor = nullptr;
    kiv::pxlt::PropertyView1Impl* view1 = bindingViewShowing(editor, {"r1", "r2", "r3"});
    ASSERT_NE(view1, nullptr);
    // This refers into the view's rows, so it is used up before the selection changes below and
    // the rows are replaced.
    const Record& several = view1->rows().const_atIndexPath(oidIn(view1->rows(), "pen/width"));
    ASSERT_TRUE(several.isValid());
    ASSERT_FALSE(several.getValueByName("value").isValueValid());
    kx::DbObject* r1 = object(editor, "r1");
    // Set before r1 is selected alone, so that the first value checked comes from the selection
    // and the second, 4.5, from the refresh in place.
    ASSERT_TRUE(setPenWidth(r1, 2.5));
    view1->onSelectionChanged(&view(editor), {kx::DbObjectReader(r1)});
    const std::string pen = oidIn(view1->rows(), "pen");
    double shown = 0;
    EXPECT_TRUE(shownMemberValue(view1, pen, "width", shown));
    EXPECT_DOUBLE_EQ(shown, 2.5);

    ASSERT_TRUE(setPenWidth(r1, 4.5));
    view1->onObjectsChanged(nullptr, {});
    EXPECT_TRUE(shownMemberValue(view1, pen, "width", shown));
    EXPECT_DOUBLE_EQ(shown, 4.5);
}

TEST_F(PropertyViewTest, TheBindingViewReportsTheIdTheRowHeld) {
    IComponent* editor = nullptr;
    kiv::pxlt::PropertyView1Impl* view1 = bindingViewShowing(editor, {"r1"});
    ASSERT_NE(view1, nullptr);
    kivtest::RunLaterHost host;
    // The bad id is refused on the spot and must leave the row as it was: the good id that follows
    // still has to be reported as a change from r1, not from "1a".
    EXPECT_EQ(exitEditOn(view1->recordView(), oidIn(view1->rows(), "id"), std::string("1a")),
              RESULT_NONE);
    EXPECT_EQ(exitEditOn(view1->recordView(), oidIn(view1->rows(), "id"), std::string("pump")),
              RESULT_OK);
    kiv_runlater_run();
    EXPECT_NE(object(editor, "pump"), nullptr);
    auto* document = dynamic_cast<kiv::pxlt::PXLFileImpl*>(editor->getPlug("PXLFile"));
    ASSERT_NE(document, nullptr);
    kiv::pxlt::SignalSlotItem item;
    // The slot was stored for r1. It is found under the new id only if the view passed on the old
    // id together with the new one.
    EXPECT_TRUE(document->scriptDefineModel().findSignalSlotOf("pump", "clicked", item));
}

TEST_F(PropertyViewTest, TheBindingViewShowsARefusedValueAgain) {
    IComponent* editor = nullptr;
    kiv::pxlt::PropertyView1Impl* view1 = bindingViewShowing(editor, {"r1"});
    ASSERT_NE(view1, nullptr);
    kivtest::RunLaterHost host;
    const std::string pen = oidIn(view1->rows(), "pen");
    EXPECT_EQ(exitEditOn(view1->recordView(), pen, std::string("1#2")), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"错误:设置属性pen值失败。"}));
    Record again;
    kivtest::call(view1->recordView(), "shown", again);
    std::string text;
    // Read at the index path taken before the edit, so showing the rows again must also leave the
    // pen at the same place.
    again.const_atIndexPath(pen).getValueByName("value", text);
    // The text has to begin with r1's own colour, 4278190335, and not with the "1" of the refused
    // pen.
    EXPECT_EQ(text.rfind("4278190335#", 0), 0u) << text;
}

TEST_F(PropertyViewTest, TheBindingViewChangesOneMemberOnEveryObject) {
    IComponent* editor = nullptr;
    kiv::pxlt::PropertyView1Impl* view1 = bindingViewShowing(editor, {"r1", "r2", "r3"});
    ASSERT_NE(view1, nullptr);
    kx::ActionHistory& history = view(editor).model().actionHistory();
    const int before = history.undoCount();
    kivtest::RunLaterHost host;
    EXPECT_EQ(exitEditOn(view1->recordView(), oidIn(view1->rows(), "pen/width"), 5.0), RESULT_OK);
    kiv_runlater_run();
    EXPECT_EQ(messages, std::vector<std::wstring>());
    // The same rule as for the grid: one member edited on three objects gives one undo step, and
    // each object keeps the rest of its own pen.
    EXPECT_EQ(history.undoCount(), before + 1);
    const std::pair<const char*, QColor> colours[] = {
        {"r1", QColor(255, 0, 0)}, {"r2", QColor(0, 255, 0)}, {"r3", QColor(0, 0, 255)}};
    for (const auto& [id, colour] : colours) {
        EXPECT_DOUBLE_EQ(penWidth(object(editor, id)), 5.0) << id;
        EXPECT_EQ(penColor(object(editor, id)), colour) << id;
    }
}

}  // namespace
