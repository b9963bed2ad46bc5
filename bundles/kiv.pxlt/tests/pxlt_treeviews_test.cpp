// The object tree and script tree dock views on component editors, offscreen, with a recording
// module double: the module started and given the document and selection, selections of none,
// one and several objects, picks selecting in the drawing (a bogus handle refused), attaching
// another editor leaving the first document, and release leaving none; the module is handed the
// document's tree with the values a record tree view shows, and the member a bind-mode click binds
// shows as the set it is in; the shipped script tree's menu adds, edits, renames and removes
// interface properties, services and signals.

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "componenteditortesting.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.pxlt/docks/objecttreeviewimpl.h"
#include "kiv.pxlt/docks/scripttreeviewimpl.h"
#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/editor/pxleditorimpl.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv.pxlt/script/scintillaedit.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/action.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/dialogplay.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::pxlt::ObjectTreeViewImpl;
using kiv::pxlt::PXLEditorImpl;
using kiv::pxlt::ScriptTreeViewImpl;

// Drives the object tree and script tree docks from both ends: a selection made in an editor's
// drawing must reach the dock's module, and a pick in the module must come back as a selection.
// The first tests replace the module by a double and compare its recorded calls as text; the later
// ones use the real modules and look at their tree views. The menu tests build a context menu for
// a tree node, run one action and answer the modal dialogs from callbacks. Their results are read
// from the document and again from the saved file. A test that changes the document directly
// refreshes the tree before it uses the menu.
const char* const kTreeDrawing =
    "r{ define{ singleton=false; }\n"
    "  content{\n"
    "    rectangle{ id=\"r1\"; base={ x=10; y=10 } width=20; height=20; }\n"
    "    rectangle{ id=\"r2\"; base={ x=40; y=10 } width=20; height=20; }\n"
    "    rectangle{ base={ x=70; y=10 } width=20; height=20; }\n"
    "  } }";

// Passed by makeView as the view's third constructor argument; a view constructed without that
// argument uses its own module.
constexpr const wchar_t* kModuleDouble = L"kiv.pxltdoc.TreeModule";

class TreeViewsTest : public pxlttest::PxltComponentTest {
protected:
    // The drawing is written into a fresh folder for each test, so a test may save over comp.pxl
    // without the next one seeing it. The alias makes it reachable as :pxlttree/comp.pxl. Besides
    // r1 and r2 the drawing holds a rectangle without an id, which the script tree test needs.
    void SetUp() override {
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        kivtest::useRunTreeLibrary();
        ASSERT_TRUE(folder_.isValid());
        kiv::appendResourceAlias(L"pxlttree", folder_.path().toStdWString());
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString(kTreeDrawing));
        ASSERT_TRUE(
            kx::writePxlFile(folder_.path().toStdWString() + L"/comp.pxl", tree, kx::PXL_TEXT));
        make("kiv.pxlt.PxlUtil");
    }
    // Views go before editors: a view that still follows an editor then leaves a document that is
    // alive. Deferred deletions are sent by hand, since no event loop runs between tests, and
    // before the base class takes its part down. Both lists are released here, so a test that
    // releases a view itself must first take it out of the list.
    void TearDown() override {
        for (IComponent* view : views) view->release();
        views.clear();
        for (IComponent* editor : editors) editor->release();
        editors.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PxltComponentTest::TearDown();
    }

    // Constructs the C++ class directly instead of asking the factory for a component, because the
    // tests need members such as module() that the interface type does not show. The fixture keeps
    // the view and releases it; null comes back when the class id has no meta object.
    template <class View>
    View* makeView(const char* classId) {
        kiv::MetaObject* meta = kiv::ComponentFactory::instance().findMetaObject(classId);
        EXPECT_NE(meta, nullptr) << classId;
        if (meta == nullptr) return nullptr;
        auto* view = new View(meta, nullptr, kModuleDouble);
        views.push_back(view);
        return view;
    }
    // Every call opens another editor on the same comp.pxl, which is how a test gets two documents
    // to switch between. TearDown releases them.
    IComponent* makeEditor() {
        IComponent* editor = pxlttest::makeComponentEditor(L":pxlttree/comp.pxl");
        editors.push_back(editor);
        return editor;
    }
    static kx::View& drawing(IComponent* editor) { return pxlttest::drawingOf(editor); }
    static kx::DbObject* object(IComponent* editor, const std::string& id) {
        return drawing(editor).model().block().find(id);
    }
    // Issues the handle the module is expected to use for the object. The comparisons count on the
    // same object getting the same number again, since the view has its own handle issued
    // independently of this call.
    static unsigned long long handleOf(IComponent* editor, const std::string& id) {
        return drawing(editor).model().objectHandles().issue(object(editor, id));
    }
    // Selects through the drawing itself, as a click in it would, so that the docks hear of it as
    // observers. An empty list clears the selection.
    static void select(IComponent* editor, const std::vector<std::string>& ids) {
        std::vector<kx::DbObjectReader> objects;
        for (const std::string& id : ids) objects.emplace_back(object(editor, id));
        drawing(editor).setSelectionByObject(objects);
    }
    static std::vector<std::string> selectedIds(IComponent* editor) {
        return pxlttest::selectedIds(editor);
    }
    // Gives 0 when the editor has no file, the same number the module receives when a view has
    // left its editor.
    static unsigned long long documentOf(IComponent* editor) {
        auto* file = kiv::pxlt::IPXLEditor::cast(editor)->pxlFile();
        return file != nullptr ? file->handle() : 0;
    }
    // The module's calls since the last look, one text each.
    static std::vector<std::string> takeCalls(IComponent* module) {
        // Turns each recorded call into one line and then empties the record, so that the next
        // look sees new calls only. A number on the call itself follows the name, as in "setFile
        // 12"; the values of a passed selection are named, as in "select handle=7". A value that
        // is present but empty is still written, which gives "select category= id=" for an empty
        // selection of the script tree.
        Record calls("calls");
        kivtest::call(module, "calls", calls);
        kivtest::call(module, "forget");
        std::vector<std::string> out;
        for (unsigned int i = 0; i < calls.count(); ++i) {
            const Record& call = calls.const_at(i);
            std::string text = call.keyword();
            unsigned long long handle = 0;
            if (call.getValueByName("handle", handle)) text += " " + std::to_string(handle);
            if (call.count() > 0) {
                const Record& selection = call.const_at(0u);
                std::string id;
                std::string category;
                if (selection.getValueByName("handle", handle))
                    text += " handle=" + std::to_string(handle);
                if (selection.getValueByName("category", category)) text += " category=" + category;
                if (selection.getValueByName("id", id)) text += " id=" + id;
            }
            out.push_back(text);
        }
        return out;
    }
    // Shown widgets painted (a tree lays its rows out as it paints), then run-later turns and
    // posted events until both are drained.
    static void settle() {
        // Several rounds are needed because a run-later turn may post events and an event may
        // queue another turn; three are enough for what these tests set off.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) widget->repaint();
        }
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            kiv_runlater_run();
        }
    }
    // The dotted paths of the selected nodes, asked of the tree's inner node view rather than of
    // the module, so the result is what the tree really shows.
    static std::vector<std::string> treeSelection(IComponent* recordTree) {
        std::vector<std::string> paths;
        kivtest::call(recordTree->getPlug("treeNodeView"), "selectedPaths", paths);
        return paths;
    }
    // Lets the module double act as if the user had picked a node with these values.
    static void pick(IComponent* module, Record& selection) {
        kivtest::call(module, "pick", selection);
    }

    QTemporaryDir folder_;
    // Views and editors made by the tests, held as plain pointers and released in TearDown.
    std::vector<IComponent*> views;
    std::vector<IComponent*> editors;
    // The view grid's own bundle, not the MVC tests' double under its name: the shipped
    // modules place its record tree view.
    pxlttest::RunTreeBundlesFirst runTreeBundles_;
};

TEST_F(TreeViewsTest, TheObjectTreeStartsItsModuleAndFollowsTheSelection) {
    auto* tree = makeView<ObjectTreeViewImpl>("kiv.pxlt.ObjectTreeView");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->module(), nullptr);
    // The module is activated and then run while the view is constructed, before there is any
    // editor. Taking the calls here also clears them for the steps below.
    EXPECT_EQ(takeCalls(tree->module()), (std::vector<std::string>{"activeModule", "runModule"}));
    std::wstring title;
    kivtest::call(tree, "getTitle", title);
    EXPECT_EQ(title, L"图元对象树");
    EXPECT_EQ(tree->getPlug("uiDefine"), nullptr);
    EXPECT_NE(tree->getPlug("focusUnit"), nullptr);

    IComponent* editor = makeEditor();
    // Selected before the view is attached: attaching has to hand over the selection that already
    // exists, and only after the document it belongs to.
    select(editor, {"r1"});
    ASSERT_EQ(kivtest::call(tree, "setEditor", editor), RESULT_OK);
    const std::string r1 = std::to_string(handleOf(editor, "r1"));
    EXPECT_EQ(takeCalls(tree->module()),
              (std::vector<std::string>{"setFile " + std::to_string(documentOf(editor)),
                                        "select handle=" + r1}));
    select(editor, {"r1", "r2"});
    // The tree can show one object, so a selection of two is not passed on and the module keeps
    // its last one. An empty selection is different: it is sent, as handle 0.
    EXPECT_EQ(takeCalls(tree->module()), std::vector<std::string>{}) << "two objects: nothing";
    select(editor, {});
    EXPECT_EQ(takeCalls(tree->module()), std::vector<std::string>{"select handle=0"});
    select(editor, {"r2"});
    EXPECT_EQ(takeCalls(tree->module()),
              std::vector<std::string>{"select handle=" + std::to_string(handleOf(editor, "r2"))});
}

TEST_F(TreeViewsTest, APickSelectsALiveObjectAndABogusHandleIsRefused) {
    auto* tree = makeView<ObjectTreeViewImpl>("kiv.pxlt.ObjectTreeView");
    IComponent* editor = makeEditor();
    Record none("selection");
    none.setValueByName("handle", 5);
    pick(tree->module(), none);  // no editor attached: ignored
    kivtest::call(tree, "setEditor", editor);
    // Drops the calls made by attaching, so that the check further down counts only what the pick
    // itself causes.
    takeCalls(tree->module());
    Record picked("selection");
    picked.setValueByName("handle", handleOf(editor, "r2"));
    pick(tree->module(), picked);
    EXPECT_EQ(selectedIds(editor), std::vector<std::string>{"r2"});
    // The selection comes back to the module once, as the drawing reports it.
    EXPECT_EQ(takeCalls(tree->module()),
              std::vector<std::string>{"select handle=" + std::to_string(handleOf(editor, "r2"))});
    // A number that was never issued and the address of a living object. The second would select
    // r1 if the view took the handle for a pointer, so the handle has to be looked up among the
    // issued ones.
    for (unsigned long long bogus :
         {987654321ULL, static_cast<unsigned long long>(
                            reinterpret_cast<std::uintptr_t>(object(editor, "r1")))}) {
        Record forged("selection");
        forged.setValueByName("handle", bogus);
        pick(tree->module(), forged);
        EXPECT_EQ(selectedIds(editor), std::vector<std::string>{"r2"}) << bogus;
    }
    // A pick without a handle is ignored even though it names an id, and r2 stays selected. A
    // handle that is present and 0 means no object and clears the selection, as the last step
    // shows.
    Record withoutHandle("selection");
    withoutHandle.setValueByName("id", std::string("r1"));
    pick(tree->module(), withoutHandle);
    EXPECT_EQ(selectedIds(editor), std::vector<std::string>{"r2"});
    Record nothing("selection");
    nothing.setValueByName("handle", 0);
    pick(tree->module(), nothing);
    EXPECT_EQ(selectedIds(editor), std::vector<std::string>{});
}

TEST_F(TreeViewsTest, AttachingAnotherEditorLeavesTheFirstAndReleaseLeavesBoth) {
    auto* tree = makeView<ObjectTreeViewImpl>("kiv.pxlt.ObjectTreeView");
    IComponent* first = makeEditor();
    IComponent* second = makeEditor();
    // The implementation type is needed here because the test asks the document whether it
    // observes the view.
    auto documentOfEditor = [](IComponent* editor) {
        return dynamic_cast<kiv::pxlt::PXLFileImpl*>(
            kiv::pxlt::IPXLEditor::cast(editor)->pxlFile());
    };
    kivtest::call(tree, "setEditor", first);
    EXPECT_TRUE(documentOfEditor(first)->isObserving(tree));
    kivtest::call(tree, "setEditor", second);
    EXPECT_FALSE(documentOfEditor(first)->isObserving(tree));
    EXPECT_TRUE(documentOfEditor(second)->isObserving(tree));
    takeCalls(tree->module());
    // Clearing an editor the view does not follow changes nothing: the second document stays
    // observed and the module hears no call. Otherwise an editor that closes late would detach the
    // view from its successor.
    kivtest::call(tree, "clearEditor", first);  // not the one followed
    EXPECT_TRUE(documentOfEditor(second)->isObserving(tree));
    EXPECT_EQ(takeCalls(tree->module()), std::vector<std::string>{});
    kivtest::call(tree, "clearEditor", second);
    EXPECT_FALSE(documentOfEditor(second)->isObserving(tree));
    EXPECT_EQ(takeCalls(tree->module()), std::vector<std::string>{"setFile 0"});
    kivtest::call(tree, "setEditor", second);
    // Taken out of the list first, because TearDown would otherwise release the view a second
    // time. The erased entry is the tree, the only view made in this test.
    views.erase(views.begin());
    tree->release();
    EXPECT_FALSE(documentOfEditor(second)->isObserving(tree));
    // If the release had left an observer behind, this change of selection would call into a view
    // that no longer exists.
    select(second, {"r1"});  // nobody left to hear it
}

TEST_F(TreeViewsTest, TheScriptTreeSendsClassAndIdAndPicksById) {
    auto* tree = makeView<ScriptTreeViewImpl>("kiv.pxlt.ScriptTreeView");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->module(), nullptr);
    std::wstring title;
    kivtest::call(tree, "getTitle", title);
    EXPECT_EQ(title, L"脚本模型");
    takeCalls(tree->module());
    IComponent* editor = makeEditor();
    kivtest::call(tree, "setEditor", editor);
    // The category sent for an object is the name of its class, so it is read from the drawing and
    // not written out here.
    const std::string className = object(editor, "r1")->classDefine()->name();
    EXPECT_EQ(takeCalls(tree->module()),
              (std::vector<std::string>{"setFile " + std::to_string(documentOf(editor)),
                                        "select category= id="}));
    select(editor, {"r1"});
    EXPECT_EQ(takeCalls(tree->module()),
              std::vector<std::string>{"select category=" + className + " id=r1"});
    select(editor, {"r1", "r2"});
    EXPECT_EQ(takeCalls(tree->module()), std::vector<std::string>{});
    // The drawing has a single rectangle without an id. This tree finds objects by id, so a
    // selection of that one cannot be shown and is not sent at all, unlike the empty selection,
    // which is sent with both values empty.
    kx::DbObject* unnamed = nullptr;
    for (kx::DbObject* candidate : drawing(editor).model().block().objects()) {
        if (candidate != nullptr && candidate->id().empty()) unnamed = candidate;
    }
    ASSERT_NE(unnamed, nullptr);
    drawing(editor).setSelectionByObject({unnamed});
    EXPECT_EQ(takeCalls(tree->module()), std::vector<std::string>{}) << "an object without id";
    Record picked("selection");
    picked.setValueByName("id", std::string("r2"));
    pick(tree->module(), picked);
    EXPECT_EQ(selectedIds(editor), std::vector<std::string>{"r2"});
    // A category alone names no object: the pick is ignored and r2 stays selected.
    Record withoutId("selection");
    withoutId.setValueByName("category", className);
    pick(tree->module(), withoutId);
    EXPECT_EQ(selectedIds(editor), std::vector<std::string>{"r2"});
}

TEST_F(TreeViewsTest, TheShippedModulesMakeEmptyDocksThatFollowEditors) {
    kiv::MetaObject* objectMeta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.ObjectTreeView");
    kiv::MetaObject* scriptMeta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.ScriptTreeView");
    ASSERT_NE(objectMeta, nullptr);
    ASSERT_NE(scriptMeta, nullptr);
    // No third argument, so the view loads its own module instead of the double. The test sees it
    // through module(), which must not be null.
    auto* objects = new ObjectTreeViewImpl(objectMeta, nullptr);
    views.push_back(objects);
    auto* scripts = new ScriptTreeViewImpl(scriptMeta, nullptr);
    views.push_back(scripts);
    EXPECT_NE(objects->module(), nullptr);
    EXPECT_NE(scripts->module(), nullptr);
    IComponent* editor = makeEditor();
    EXPECT_EQ(kivtest::call(objects, "setEditor", editor), RESULT_OK);
    EXPECT_EQ(kivtest::call(scripts, "setEditor", editor), RESULT_OK);
    select(editor, {"r1"});
    // The view has to hold the very drawing of the editor, so pointers are compared.
    EXPECT_EQ(objects->attachedView(), &drawing(editor));
}

// A node picked in the shipped modules' record tree views selects its object in the drawing:
// by handle in the object tree, by id in the script tree; the drawing's own selection shows in
// both trees and is not sent back.
TEST_F(TreeViewsTest, APickInTheShippedTreesSelectsInTheDrawing) {
    kivtest::RunLaterHost host;
    kiv::MetaObject* objectMeta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.ObjectTreeView");
    kiv::MetaObject* scriptMeta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.ScriptTreeView");
    ASSERT_NE(objectMeta, nullptr);
    ASSERT_NE(scriptMeta, nullptr);
    auto* objects = new ObjectTreeViewImpl(objectMeta, nullptr);
    views.push_back(objects);
    auto* scripts = new ScriptTreeViewImpl(scriptMeta, nullptr);
    views.push_back(scripts);
    IComponent* editor = makeEditor();
    ASSERT_EQ(kivtest::call(objects, "setEditor", editor), RESULT_OK);
    ASSERT_EQ(kivtest::call(scripts, "setEditor", editor), RESULT_OK);
    IComponent* objectTree = nullptr;
    IComponent* scriptTree = nullptr;
    ASSERT_EQ(kivtest::call(objects->module(), "getTreeView", objectTree), RESULT_OK);
    ASSERT_EQ(kivtest::call(scripts->module(), "getTreeView", scriptTree), RESULT_OK);
    ASSERT_NE(objectTree, nullptr);
    ASSERT_NE(scriptTree, nullptr);
    // The trees lay out their rows while painting, so both scenes get a size and are shown before
    // a path is selected in them.
    for (IComponent* module : {objects->module(), scripts->module()}) {
        auto* scene = kiv::gui::IWidget::cast(module->getPlug("scene"));
        ASSERT_NE(scene, nullptr);
        scene->resize(300, 300);
        scene->show();
    }
    settle();

    // In the object tree a top-level object sits directly at the root under its id. The script
    // tree puts it below its category, so r1 is reached as content.rectangle.r1.
    std::string path = "r2";
    bool exclusive = true;
    ASSERT_EQ(kivtest::call(objectTree, "selectPath", path, exclusive), RESULT_OK);
    settle();
    EXPECT_EQ(selectedIds(editor), std::vector<std::string>{"r2"});

    path = "content.rectangle.r1";
    ASSERT_EQ(kivtest::call(scriptTree, "selectPath", path, exclusive), RESULT_OK);
    settle();
    EXPECT_EQ(selectedIds(editor), std::vector<std::string>{"r1"});

    // A category entry selects nothing.
    path = "content.rectangle";
    // The node is really selected in the tree but stands for no object, so the drawing keeps r1
    // from the step before.
    ASSERT_EQ(kivtest::call(scriptTree, "selectPath", path, exclusive), RESULT_OK);
    settle();
    EXPECT_EQ(selectedIds(editor), std::vector<std::string>{"r1"});

    // The drawing's own choice shows in both trees and stays the drawing's.
    select(editor, {"r2"});
    settle();
    EXPECT_EQ(selectedIds(editor), std::vector<std::string>{"r2"});
    EXPECT_EQ(treeSelection(objectTree), std::vector<std::string>{"r2"});
    EXPECT_EQ(treeSelection(scriptTree), std::vector<std::string>{"content.rectangle.r2"});
    select(editor, {"r1"});
    settle();
    EXPECT_EQ(selectedIds(editor), std::vector<std::string>{"r1"});
    EXPECT_EQ(treeSelection(objectTree), std::vector<std::string>{"r1"});
}

TEST_F(TreeViewsTest, TheModuleIsHandedTheDocumentsTreeAsARecordTree) {
    auto* objects = makeView<ObjectTreeViewImpl>("kiv.pxlt.ObjectTreeView");
    auto* scripts = makeView<ScriptTreeViewImpl>("kiv.pxlt.ScriptTreeView");
    IComponent* editor = makeEditor();
    ASSERT_EQ(kivtest::call(objects, "setEditor", editor), RESULT_OK);
    ASSERT_EQ(kivtest::call(scripts, "setEditor", editor), RESULT_OK);
    Record tree("tree");
    // The double also reports how many trees it was handed; one or more will do, because attaching
    // may refresh the tree repeatedly.
    int count = 0;
    ASSERT_EQ(kivtest::call(objects->module(), "lastTree", tree, count), RESULT_OK);
    ASSERT_GE(count, 1);
    ASSERT_TRUE(tree.at("r1").isValid());
    ASSERT_TRUE(tree.at("r2").isValid());
    std::wstring title;
    EXPECT_TRUE(tree.at("r1").getValueByName("_title", title));
    // Only the id is looked for, since the title of an object may hold more than that.
    EXPECT_NE(title.find(L"r1"), std::wstring::npos);

    Record scriptTree("tree");
    ASSERT_EQ(kivtest::call(scripts->module(), "lastTree", scriptTree, count), RESULT_OK);
    // A handler that the drawing does not define is listed too, and its title is the plain name.
    const Record& onInit = scriptTree.at("onInit");
    ASSERT_TRUE(onInit.isValid());
    std::string icon;
    EXPECT_TRUE(onInit.getValueByName("_title", title));
    EXPECT_EQ(L"onInit", title);
    EXPECT_TRUE(onInit.getValueByName("_icon", icon));
    EXPECT_EQ(":lib/pxlt/icon/method.png", icon);

    // Left by its editor, the module is handed an empty tree.
    kivtest::call(objects, "clearEditor", editor);
    // The same record is filled again, so a count of 0 also shows that the earlier r1 and r2 are
    // gone from it.
    kivtest::call(objects->module(), "lastTree", tree, count);
    EXPECT_EQ(0u, tree.count());
}

// What a record tree view reads of each node: "_title" from "label" (wide or narrow, rich
// text made plain) or the keyword, "_icon" from a wide "icon"; every other value and the
// nesting stay.
TEST(TreeDockRecordTree, NodesGainTheValuesARecordTreeViewShows) {
    // Four shapes of node: a wide label with an icon, a narrow label with another value, a child
    // without a label, and a label in rich text. The child checks two things at once, that nesting
    // is kept and that the keyword stands in for a label.
    Record source("tree");
    Record& wide = source.push("wide");
    wide.setValueByName("label", std::wstring(L"宽"))
        .setValueByName("icon", std::wstring(L":lib/i.png"));
    Record& narrow = source.push("narrow");
    narrow.setValueByName("label", std::string("n")).setValueByName("handle", 7ull);
    narrow.push("bare");
    source.push("rich").setValueByName(
        "label",
        std::wstring(
            L"<font color=\"black\">a&lt;b</font>&nbsp;<font color=\"#64A600\">rect</font>"));
    Record out("tree");
    kiv::pxlt::TreeDockCore::recordTreeOf(source, out);
    std::wstring title;
    std::string icon;
    EXPECT_TRUE(out.at("wide").getValueByName("_title", title));
    EXPECT_EQ(L"宽", title);
    EXPECT_TRUE(out.at("wide").getValueByName("_icon", icon));
    EXPECT_EQ(":lib/i.png", icon);
    EXPECT_TRUE(out.at("narrow").getValueByName("_title", title));
    EXPECT_EQ(L"n", title);
    unsigned long long handle = 0;
    EXPECT_TRUE(out.at("narrow").getValueByName("handle", handle));
    EXPECT_EQ(7ull, handle);
    EXPECT_TRUE(out.at("narrow").at("bare").getValueByName("_title", title));
    EXPECT_EQ(L"bare", title);
    // No icon in the source gives no _icon in the result, not an empty one.
    EXPECT_FALSE(out.at("narrow").getValueByName("_icon", icon));
    // Rich-text labels are shown as their plain text.
    EXPECT_TRUE(out.at("rich").getValueByName("_title", title));
    // The tags are gone, &lt; has become the character itself and &nbsp; a space, so the two
    // coloured parts read as one title.
    EXPECT_EQ(L"a<b rect", title);
}

// A symbol is a set with an id whose members have none. A click on it selects the set in the
// select editor; the bind editor binds the member hit, and the object tree shows the same set
// for it without handing the set back to the drawing.
TEST_F(TreeViewsTest, TheShippedObjectTreeShowsTheSymbolABindModeClickBinds) {
    kivtest::RunLaterHost host;
    kx::Data symbol;
    ASSERT_TRUE(symbol.readFromString(
        "r{ define{ singleton=false; }\n"
        "  content{\n"
        "    rectangle{ id=\"r1\"; base={ x=10; y=10 } width=20; height=20; }\n"
        "    set{ id=\"pump\"; content{\n"
        "      rectangle{ base={ x=10; y=100 } width=20; height=20; }\n"
        "      rectangle{ base={ x=40; y=100 } width=20; height=20; } } }\n"
        "  } }"));
    ASSERT_TRUE(
        kx::writePxlFile(folder_.path().toStdWString() + L"/symbol.pxl", symbol, kx::PXL_TEXT));
    // The screen-project designer's kind offers the bind editor.
    struct DesignerKind {
        // Sets the kind on the shared PxlUtil and puts 255 there at the end of the test. The
        // destructor does that even when an ASSERT returns early; without it later tests would go
        // on with kind 1.
        explicit DesignerKind(int kind) { set(kind); }
        ~DesignerKind() { set(255); }
        static void set(int kind) {
            IComponent* util = kiv::createComponent("kiv.pxlt.PxlUtil", nullptr);
            if (auto* typed = kiv::pxlt::IPxlUtil::cast(util)) typed->setAppType(kind);
        }
    } screenDesigner(1);
    kiv::MetaObject* meta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.ObjectTreeView");
    ASSERT_NE(meta, nullptr);
    auto* objects = new ObjectTreeViewImpl(meta, nullptr);
    views.push_back(objects);
    IComponent* editor = pxlttest::makeComponentEditor(L":pxlttree/symbol.pxl");
    editors.push_back(editor);
    ASSERT_EQ(kivtest::call(objects, "setEditor", editor), RESULT_OK);
    IComponent* objectTree = nullptr;
    ASSERT_EQ(kivtest::call(objects->module(), "getTreeView", objectTree), RESULT_OK);
    ASSERT_NE(objectTree, nullptr);
    auto* scene = kiv::gui::IWidget::cast(objects->module()->getPlug("scene"));
    ASSERT_NE(scene, nullptr);
    scene->resize(300, 300);
    scene->show();
    settle();

    kx::View& view = drawing(editor);
    kx::DbObject* set = object(editor, "pump");
    ASSERT_NE(set, nullptr);
    // Feeds a press and a release straight to the drawing at the screen position of a world point.
    // The release event carries no held button, as Qt reports it once the only button is up. The
    // trees are settled afterwards, so each click can be checked at once.
    const auto click = [&](const QPointF& world) {
        const QPointF at = view.worldToScreen(world);
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        view.onMousePressEvent(&press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        view.onMouseReleaseEvent(&release);
        settle();
    };
    // The one selected object, or null when there is none or more than one, so that comparing with
    // it also checks the count.
    const auto selected = [&] {
        std::vector<kx::DbObjectReader> out;
        view.getSelection(out, false);
        return out.size() == 1 ? out.front().object() : nullptr;
    };
    // On the first member's left edge.
    const QPointF onMember(10, 110);

    ASSERT_TRUE(view.setEditor("SelectEditor"));
    // The member starts at x 10, y 100 and is 20 high, so the point (10, 110) lies halfway up its
    // left edge. In the select editor that hit stands for the whole set.
    click(onMember);
    ASSERT_EQ(selected(), set);
    // Kept as it is shown, without spelling out the path, because what matters is that bind mode
    // shows the same node later.
    const std::vector<std::string> shownInSelectMode = treeSelection(objectTree);
    ASSERT_EQ(shownInSelectMode.size(), 1u);
    // The middle of r1's left edge. It moves the tree away from the set, so the later match cannot
    // simply be left over from the first click.
    click(QPointF(10, 20));
    EXPECT_EQ(treeSelection(objectTree), std::vector<std::string>{"r1"});

    ASSERT_TRUE(view.setEditor("BindEditor"));
    click(onMember);
    kx::DbObject* bound = selected();
    ASSERT_NE(bound, nullptr);
    EXPECT_NE(bound, set) << "the member is bound";
    // The bound object is a member: its container belongs to the set, and the set itself is not
    // what is selected.
    EXPECT_EQ(bound->container()->object(), set);
    EXPECT_EQ(treeSelection(objectTree), shownInSelectMode);
    // Asked again after the tree has shown the set: had the tree sent that back as a pick, the
    // drawing would now hold the set and the binding target would be lost.
    EXPECT_EQ(selected(), bound) << "the tree hands nothing back";
    click(QPointF(10, 20));
    EXPECT_EQ(treeSelection(objectTree), std::vector<std::string>{"r1"});
}

// The shipped script tree's menu on the interface: 添加属性… on 接口定义 stores what its dialog is
// given in the document (changed, saved with the file), a wrong or taken name or an unmapped
// property with neither 读 nor 写 is refused in the dialog, 修改… rewrites the entry (a mapped one
// keeps its bind bit), 重命名… and 删除 (asked first) change the entry by name.
class InterfacePropertyMenuTest : public TreeViewsTest {
protected:
    void SetUp() override {
        TreeViewsTest::SetUp();
        kiv::MetaObject* meta =
            kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.ScriptTreeView");
        ASSERT_NE(meta, nullptr);
        // Uses the view's own module, because the menus under test are made there. The view and
        // the editor go into the fixture's lists, so nothing has to be released here.
        scripts = new ScriptTreeViewImpl(meta, nullptr);
        views.push_back(scripts);
        editor = makeEditor();
        ASSERT_EQ(kivtest::call(scripts, "setEditor", editor), RESULT_OK);
        document = kiv::pxlt::IPXLFile::cast(kiv::pxlt::IPXLEditor::cast(editor)->pxlFile());
        ASSERT_NE(document, nullptr);
    }
    // Runs the menu entry of that id on the interface root (no name) or on the property of
    // that name, the dialogs answered by whoever listens; false when the menu has no such entry.
    bool run(const std::string& property, const std::string& id) {
        // An empty name means the interface root, for which runOn leaves the category out of the
        // path.
        return runOn(property.empty() ? L"interface_root" : L"interface_property", "properties",
                     property, id);
    }
    // Runs the menu entry of that id on a node of that kind, of the category's entry of that
    // name (none for the root or a category).
    bool runOn(const wchar_t* kind, const std::string& category, const std::string& name,
               const std::string& id) {
        // Asks the module to fill an empty menu for a node, as a right click would, then looks the
        // entry up by id and runs it. The action runs its dialogs modally, so a caller has to set
        // up whatever answers them before calling this. True means only that the entry was there;
        // whether a dialog was shown or accepted is checked separately.
        IComponent* menu = kiv::createComponent(std::string("kiv.gui.UiDefine"), nullptr);
        auto* define = kiv::gui::IUiDefine::cast(menu);
        if (define == nullptr) return false;
        const std::wstring type = kind;
        // The node's keyword and path must agree with its kind. The root is "interface", a
        // category gives for example "interface.services", and an entry
        // "interface.properties.level" with "level" as both keyword and name value.
        Record node(type == L"interface_root"       ? std::string("interface")
                    : type == L"interface_category" ? category
                                                    : name);
        node.setValueByName("*", type);
        if (!name.empty()) node.setValueByName("name", name);
        IComponent* view = nullptr;
        std::string path = type == L"interface_root" ? "interface" : "interface." + category;
        if (!name.empty()) path += "." + name;
        // No tree view is passed: the path and the node record are enough for the module to build
        // the menu.
        kivtest::call(scripts->module(), "onTreeViewContextMenu", view, path, node, menu);
        kiv::Action* action = nullptr;
        define->findAction(id, action);
        const bool found = action != nullptr;
        if (found) action->runAction();
        menu->release();
        // What the action queued, such as showing the tree again, is done before the caller looks
        // at the result.
        settle();
        return found;
    }
    // Whether the document has the interface property, described into `out`.
    bool describe(const std::string& name, Record& out) {
        // Kind 4 selects the interface properties here and in the calls below.
        return document->describeDefinition(4, name, out) == RESULT_OK;
    }
    bool has(const std::string& name) {
        Record out("property");
        return describe(name, out);
    }
    // The property dialog filled in: name, type, map and the three access boxes (读, 写, 绑定).
    struct Typed {
        QString name;
        QString type;
        QString map;
        std::vector<bool> access;
    };
    // Finds the fields by where they stand, as they are told apart neither by name nor by the
    // order of findChildren. From top to bottom the edits are name and map; from left to right the
    // boxes are 读, 写 and 绑定. The asserts on the counts catch a changed dialog before a value goes
    // into the wrong field.
    static void fill(QDialog& dialog, const Typed& typed) {
        std::vector<QLineEdit*> edits;
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            // An editable combo box has a line edit of its own, which must not be counted as a
            // field.
            if (qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr) edits.push_back(edit);
        }
        std::sort(edits.begin(), edits.end(),
                  [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        ASSERT_EQ(edits.size(), 2u);
        edits[0]->setText(typed.name);
        edits[1]->setText(typed.map);
        // An empty type leaves the choice as the dialog opened with it. A text the list does not
        // have would clear the choice, as findText then gives -1.
        if (!typed.type.isEmpty()) {
            QComboBox* box = dialog.findChild<QComboBox*>();
            ASSERT_NE(box, nullptr);
            box->setCurrentIndex(box->findText(typed.type));
        }
        std::vector<QCheckBox*> boxes;
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) boxes.push_back(box);
        std::sort(boxes.begin(), boxes.end(),
                  [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        ASSERT_EQ(boxes.size(), 3u);
        // A shorter list leaves the remaining boxes alone; an empty one keeps all three as the
        // dialog set them.
        for (size_t i = 0; i < typed.access.size() && i < boxes.size(); ++i) {
            boxes[i]->setChecked(typed.access[i]);
        }
    }
    // 添加属性… run with its dialog filled in and accepted; how many dialogs were shown.
    int add(const Typed& typed) {
        // The callback fills the dialog while it is open and the play then presses 确定. It has to
        // be in place before run, which returns only after the dialog is closed. The result -1
        // tells an absent menu entry from a dialog that never came, which gives 0.
        kivtest::DialogPlay added([&](QDialog& dialog) { fill(dialog, typed); },
                                  QString::fromUtf8("确定"));
        return run("", "pxlt.scripttree.property.add") ? added.played() : -1;
    }
    static QString message(QDialog& dialog) {
        // The dialog's messages are sentences ending in 。 while its field captions do not, which
        // is how the message is told from the other labels. Empty when nothing is shown.
        QString shown;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().endsWith(QString::fromUtf8("。"))) shown = label->text();
        }
        return shown;
    }
    // Clicks a button by its text from inside a play's callback, so that a test can be refused and
    // still go on in the same dialog.
    static void press(QDialog& dialog, const QString& label) {
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->text() == label) button->click();
        }
    }
    // Saves first and reads the file back, so the text shows what was written. Saving resets the
    // changed flag, so a test that wants that flag has to ask for it earlier.
    std::string savedText() {
        kx::Data saved;
        readSaved(saved);
        std::string text;
        saved.writeToString(text);
        return text;
    }
    // Works on the comp.pxl of the fixture's folder; document must therefore be one opened from
    // that file.
    void readSaved(kx::Data& saved) {
        EXPECT_EQ(document->save(), RESULT_OK);
        kx::readPxlFile(folder_.path().toStdWString() + L"/comp.pxl", saved);
    }

    ScriptTreeViewImpl* scripts = nullptr;
    IComponent* editor = nullptr;
    kiv::pxlt::IPXLFile* document = nullptr;
};

TEST_F(InterfacePropertyMenuTest, AddedPropertiesAreStoredSavedAndWrongNamesRefused) {
    ASSERT_EQ(add({"level", "real", "", {true, false, true}}), 1);
    Record level("property");
    ASSERT_TRUE(describe("level", level));
    std::string type;
    int access = 0;
    EXPECT_TRUE(level.getValueByName("type", type));
    EXPECT_EQ(type, "real");
    EXPECT_TRUE(level.getValueByName("access", access));
    // The access is a sum of bits. The default of 15 is 1, 2, 4 and 8; taking 写 off removes 2 and
    // setting 绑定 adds 256, which leaves 269.
    EXPECT_EQ(access, 1 | 4 | 8 | 256) << "读 and 绑定 on, 写 off, the design bits kept";
    bool changed = false;
    document->isChanged(changed);
    EXPECT_TRUE(changed);
    EXPECT_NE(savedText().find("level"), std::string::npos);

    // Refused in the dialog with what is wrong (the tree was shown again, so "level" is taken).
    struct Refusal {
        Typed typed;
        const char* shown;
    };
    const std::vector<bool> readWrite{true, true, false};
    // The attempts are typed one after another into the same open dialog, so each gives all three
    // access boxes and does not inherit those of the one before.
    const Refusal refusals[] = {
        {{"", "", "", readWrite}, "请输入属性名称。"},
        {{"1x", "", "", readWrite}, "名称须以字母或下划线开头，只含字母、数字和下划线。"},
        {{"a-b", "", "", readWrite}, "名称须以字母或下划线开头，只含字母、数字和下划线。"},
        {{"end", "", "", readWrite}, "“end”是脚本关键字，不能作名称。"},
        {{"function", "", "", readWrite}, "“function”是脚本关键字，不能作名称。"},
        {{"level", "", "", readWrite}, "属性“level”已存在。"},
        {{"flow", "", "", {false, false, true}}, "属性须可读或可写。"},
        {{"shade", "", "text1", readWrite}, "映射应写作“对象.属性”，如 text1.text。"},
    };
    QStringList messages;
    {
        // One dialog serves all eight attempts. It is closed by 取消, and a count of 1 shows that no
        // refusal closed it.
        kivtest::DialogPlay refused(
            [&](QDialog& dialog) {
                for (const Refusal& refusal : refusals) {
                    fill(dialog, refusal.typed);
                    press(dialog, QString::fromUtf8("确定"));
                    messages << message(dialog);
                }
            },
            QString::fromUtf8("取消"));
        ASSERT_TRUE(run("", "pxlt.scripttree.property.add"));
        EXPECT_EQ(refused.played(), 1);
    }
    // Fatal, because the loop below indexes the list with the position of each refusal.
    ASSERT_EQ(messages.size(), static_cast<int>(std::size(refusals)));
    for (size_t i = 0; i < std::size(refusals); ++i) {
        EXPECT_EQ(messages[static_cast<int>(i)], QString::fromUtf8(refusals[i].shown))
            << refusals[i].typed.name.toStdString();
    }
    // Neither the refusals nor the final 取消 may have stored anything, so the list holds the first
    // property alone.
    std::vector<std::wstring> names;
    document->listDefinitions(4, names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"level"});
}

TEST_F(InterfacePropertyMenuTest, EditRenameAndRemoveChangeTheEntryByName) {
    ASSERT_EQ(add({"caption", "string", "", {}}), 1);
    ASSERT_TRUE(has("caption"));
    QStringList shownName;
    {
        kivtest::DialogPlay edited(
            [&](QDialog& dialog) {
                // Read before fill writes to the field, so it is the name the dialog opened with.
                shownName << dialog.findChild<QLineEdit*>()->text();
                // The type is left empty and so stays string; the map and all three boxes are new.
                fill(dialog, {"caption", "", "r1.width", {true, true, true}});
            },
            QString::fromUtf8("确定"));
        ASSERT_TRUE(run("caption", "pxlt.scripttree.property.edit"));
        EXPECT_EQ(edited.played(), 1);
    }
    EXPECT_EQ(shownName, QStringList{"caption"}) << "修改… opens on the property's name";
    Record caption("property");
    ASSERT_TRUE(describe("caption", caption));
    bool isMap = false;
    std::string map;
    int access = 0;
    EXPECT_TRUE(caption.getValueByName("isMap", isMap));
    EXPECT_TRUE(isMap);
    EXPECT_TRUE(caption.getValueByName("map", map));
    EXPECT_EQ(map, "r1.width");
    EXPECT_TRUE(caption.getValueByName("access", access));
    // Only the bind bit is tested, so the other access bits of a mapped property may differ
    // without failing this.
    EXPECT_EQ(access & 256, 256) << "a mapped property stays bindable";
    EXPECT_NE(savedText().find("r1.width"), std::string::npos);

    {
        kivtest::DialogPlay renamed(
            [](QDialog& dialog) {
                // The rename dialog is filled with the same helper, which expects the same two
                // edits and three boxes. Only the names are checked afterwards.
                fill(dialog, {"title", "", "", {}});
            },
            QString::fromUtf8("确定"));
        ASSERT_TRUE(run("caption", "pxlt.scripttree.property.rename"));
    }
    EXPECT_FALSE(has("caption"));
    EXPECT_TRUE(has("title"));

    // 删除 asks first: cancelled keeps the property, confirmed removes it.
    for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        // The question is a modal box that blocks inside run, so it has to be answered from its
        // own event loop. A timer of interval 0 fires there again and again until the box is up.
        // Cancel comes first in the loop, as the property must still be there for the second
        // round.
        QTimer answering;
        answering.setInterval(0);
        QObject::connect(&answering, &QTimer::timeout, [answer] {
            // Early ticks come before the box is shown, when there is no modal widget or one of
            // another kind.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->button(answer) != nullptr) box->button(answer)->click();
        });
        answering.start();
        ASSERT_TRUE(run("title", "pxlt.scripttree.property.remove"));
        EXPECT_EQ(has("title"), answer != QMessageBox::Ok);
    }
}

// 修改… pressed with nothing changed leaves the entry as it was: its enum type and category.
TEST_F(InterfacePropertyMenuTest, EditingWithoutChangesKeepsTypeAndCategory) {
    // Stored directly in the document, because the type name and the category given here are not
    // among the values that fill can enter in the dialog. Accepting the dialog untouched must
    // carry them over all the same.
    Record entry("mode");
    entry.setValueByName("isMap", false);
    entry.setValueByName("type", std::string("Mode"));
    entry.setValueByName("access", 15);
    entry.setValueByName("category", 2);
    ASSERT_EQ(document->setDefinition(4, "mode", entry), RESULT_OK);
    // The entry did not come through the menu, so the tree has to be told to show it before the
    // menu is used on it.
    scripts->refreshTree();
    settle();
    {
        kivtest::DialogPlay edited([](QDialog&) {}, QString::fromUtf8("确定"));
        ASSERT_TRUE(run("mode", "pxlt.scripttree.property.edit"));
        EXPECT_EQ(edited.played(), 1);
    }
    Record mode("property");
    ASSERT_TRUE(describe("mode", mode));
    std::string type;
    // Starts at a value the entry does not have, so a category lost on the way would fail the
    // comparison.
    int category = -1;
    mode.getValueByName("type", type);
    mode.getValueByName("category", category);
    EXPECT_EQ(type, "Mode");
    EXPECT_EQ(category, 2);
}

// A property with neither 读 nor 写 and no 映射 would be left out of the tree, out of reach of
// its menu: the dialog refuses it and the document is not touched.
TEST_F(InterfacePropertyMenuTest, APropertyWithoutReadOrWriteIsRefused) {
    QString shown;
    {
        kivtest::DialogPlay added(
            [&](QDialog& dialog) {
                fill(dialog, {"flow", "real", "", {false, false, true}});
                press(dialog, QString::fromUtf8("确定"));
                shown = message(dialog);
            },
            QString::fromUtf8("取消"));
        ASSERT_TRUE(run("", "pxlt.scripttree.property.add"));
        EXPECT_EQ(added.played(), 1);
    }
    EXPECT_EQ(shown, QString::fromUtf8("属性须可读或可写。"));
    EXPECT_FALSE(has("flow"));
    // Starts as true, so the false expected below must come from the document.
    bool changed = true;
    document->isChanged(changed);
    EXPECT_FALSE(changed);
}

// A mapped property added with the default access (读 and 写, no 绑定) is saved as before the
// menu kept a mapped property's access: its map without an access entry.
TEST_F(InterfacePropertyMenuTest, AMappedPropertyWithTheDefaultAccessIsSavedWithoutAccess) {
    ASSERT_EQ(add({"shade", "", "r1.width", {true, true, false}}), 1);
    Record shade("property");
    ASSERT_TRUE(describe("shade", shade));
    int access = 0;
    EXPECT_TRUE(shade.getValueByName("access", access));
    // The description still reports 15, though the saved text below has no access entry: the
    // default is filled in on reading.
    EXPECT_EQ(access, 15);
    const std::string text = savedText();
    // The closing brace right after the map is the point: nothing else may be saved with it.
    EXPECT_NE(text.find("shade{ map=\"r1.width\";}"), std::string::npos) << text;
}

// The shipped script tree's menus on 方法 and 信号: 添加方法… and 添加信号… store a service (its
// parameters in order, its return value last) and a signal (its parameters in the define
// section's signal of its name) in the document and the saved file; names are refused as a
// property's are, and a parameter name given twice or the return value's; 修改…, 重命名… and
// 删除 change the entry (a signal's define section's signal with it).
class InterfaceMemberMenuTest : public InterfacePropertyMenuTest {
protected:
    // The method dialog filled in: name, return type ("" keeps it, "无" for none) and the
    // parameters to add as name and type.
    struct Member {
        QString name;
        QString returns;
        std::vector<std::pair<QString, QString>> parameters;
    };
    // Sorts by vertical position, which gives the fields a fixed order whatever order findChildren
    // returned them in.
    static std::vector<QWidget*> byTop(std::vector<QWidget*> widgets) {
        std::sort(widgets.begin(), widgets.end(),
                  [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        return widgets;
    }
    // First the member's name, then the name for a parameter to add. The line edits inside combo
    // boxes are left out.
    static std::vector<QLineEdit*> edits(QDialog& dialog) {
        std::vector<QWidget*> found;
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            if (qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr) found.push_back(edit);
        }
        std::vector<QLineEdit*> out;
        for (QWidget* widget : byTop(found)) out.push_back(static_cast<QLineEdit*>(widget));
        return out;
    }
    // First the return type, then the type for a parameter to add.
    static std::vector<QComboBox*> boxes(QDialog& dialog) {
        std::vector<QWidget*> found;
        for (QComboBox* box : dialog.findChildren<QComboBox*>()) found.push_back(box);
        std::vector<QComboBox*> out;
        for (QWidget* widget : byTop(found)) out.push_back(static_cast<QComboBox*>(widget));
        return out;
    }
    // The parameter rows as the dialog shows them, each as "name : type"; empty when the dialog
    // has no list.
    static QStringList rows(QDialog& dialog) {
        QStringList out;
        if (auto* list = dialog.findChild<QListWidget*>()) {
            for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        }
        return out;
    }
    // Types one parameter and presses 添加参数. A refused parameter leaves the rows as they were, and
    // its message can be read afterwards.
    static void addParameter(QDialog& dialog, const QString& name, const QString& type) {
        std::vector<QLineEdit*> lines = edits(dialog);
        std::vector<QComboBox*> combos = boxes(dialog);
        ASSERT_EQ(lines.size(), 2u);
        ASSERT_EQ(combos.size(), 2u);
        lines[1]->setText(name);
        combos[1]->setCurrentIndex(combos[1]->findText(type));
        press(dialog, QString::fromUtf8("添加参数"));
    }
    // Sets the name, then the return type if one is given, then adds the parameters one by one.
    // They go after the rows already in the dialog, so when editing this extends a member and does
    // not replace its parameters.
    static void fillMember(QDialog& dialog, const Member& member) {
        std::vector<QLineEdit*> lines = edits(dialog);
        ASSERT_EQ(lines.size(), 2u);
        lines[0]->setText(member.name);
        if (!member.returns.isEmpty()) {
            QComboBox* returns = boxes(dialog).front();
            returns->setCurrentIndex(returns->findText(member.returns));
        }
        for (const auto& [name, type] : member.parameters) addParameter(dialog, name, type);
    }
    // 添加方法… or 添加信号… on 接口定义 with its dialog filled in and accepted; how many dialogs
    // were shown.
    int addMember(const char* member, const Member& given) {
        // The id is put together from the member's kind, so "service" gives
        // pxlt.scripttree.service.add. The result is read as in add: -1 for an absent entry,
        // otherwise the number of dialogs.
        kivtest::DialogPlay added([&](QDialog& dialog) { fillMember(dialog, given); },
                                  QString::fromUtf8("确定"));
        const std::string id = std::string("pxlt.scripttree.") + member + ".add";
        return runOn(L"interface_root", "", "", id) ? added.played() : -1;
    }
    // The saved entry's children as "name:type:access", in order.
    static std::string parametersOf(const kx::Data& entry) {
        // A service started with two parameters and a return reads "speed:real:0 count:int:0
        // result:bool:1". A value that was not saved shows as "?" for the type and -1 for the
        // access, so an absent access cannot pass for 0.
        std::string out;
        for (int i = 0; i < entry.count(); ++i) {
            const kx::Data& parameter = entry.const_at(i);
            if (!out.empty()) out += " ";
            out += parameter.keyword() + ":" + parameter.getString("type", "?") + ":" +
                   std::to_string(parameter.getInt("access", -1));
        }
        return out;
    }
    std::vector<std::wstring> listed(int kind) {
        std::vector<std::wstring> names;
        document->listDefinitions(kind, names);
        return names;
    }
    // Puts a signal with one int parameter into the define section, which is kind 2. No interface
    // signal is made with it.
    void defineSignal(const std::string& name, const std::string& parameter) {
        Record signal(name);
        signal.push("in").push(parameter).setValueByName("type", std::string("int"));
        ASSERT_EQ(document->setDefinition(2, name, signal), RESULT_OK);
    }
    // Puts a signal into the interface, which is kind 6. Its type is the name of the define
    // section's signal that holds its parameters, and nothing here requires that one to exist.
    void interfaceSignal(const std::string& name, const std::string& type) {
        Record signal(name);
        signal.setValueByName("type", type);
        ASSERT_EQ(document->setDefinition(6, name, signal), RESULT_OK);
    }
    // The interface signal's type, "-" when there is no such signal.
    std::string typeOf(const std::string& signal) {
        Record found("signal");
        if (document->describeDefinition(6, signal, found) != RESULT_OK) return "-";
        std::string type;
        found.getValueByName("type", type);
        return type;
    }
    // Whether the interface property (kind 4) or service (5) has code.
    bool hasCode(int kind, const std::string& name) {
        // False both for a member without code and for a member that does not exist; a test that
        // has to tell them apart asks the document itself.
        bool has = false;
        return document->hasScript(kind, name, has) == RESULT_OK && has;
    }
    // The section of that request (a getter, a service) opened in the script tab with the text
    // typed at its end.
    void typeInto(int request, const std::string& name, const char* typed) {
        // Opens the section, making it if needed, and types through the editor widget like a user.
        // The document is not saved here, so the text is still open in the tab when the next step
        // renames or removes the member.
        bool created = false;
        ASSERT_EQ(document->openScriptSection(request, name, true, created), RESULT_OK);
        settle();
        kiv::pxlt::LuaScriptor* script = pxlttest::scriptEditorOf(editor);
        ASSERT_NE(script, nullptr);
        // The caret goes to the end of the text first, since keyClicks types wherever it stands.
        script->editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(script->editor(), typed);
    }
    // 重命名… on the entry with the new name accepted; how many dialogs were shown.
    int renameEntry(const wchar_t* kind, const std::string& category, const std::string& name,
                    const std::string& id, const QString& newName) {
        // Only the name is replaced and the rest of the dialog is accepted as it opened.
        kivtest::DialogPlay renamed([&](QDialog& dialog) { edits(dialog)[0]->setText(newName); },
                                    QString::fromUtf8("确定"));
        return runOn(kind, category, name, id) ? renamed.played() : -1;
    }
    // Message boxes accepted as they show, the last one's text kept in "said".
    static void acceptBoxes(QTimer& answering, QString& said) {
        // For message boxes that may or may not appear. The timer and the string belong to the
        // caller and must both last until the action has returned. An empty string afterwards
        // means that no box was seen.
        answering.setInterval(0);
        QObject::connect(&answering, &QTimer::timeout, [&said] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            said = box->text();
            box->accept();
        });
        answering.start();
    }
    // 删除 on the entry, confirmed; the question asked is kept in "asked".
    void removeEntry(const wchar_t* kind, const std::string& category, const std::string& name,
                     const std::string& id, QString* asked = nullptr) {
        // Confirms with the Ok button and ignores a box that has none. The timer ends with this
        // function, so it cannot answer a box of a later step.
        QTimer answering;
        answering.setInterval(0);
        QObject::connect(&answering, &QTimer::timeout, [asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box->button(QMessageBox::Ok) == nullptr) return;
            if (asked != nullptr) *asked = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        answering.start();
        ASSERT_TRUE(runOn(kind, category, name, id));
    }
};

// The tree shown again after an add keeps the nodes the user had open, opens the way to the new
// entry and selects it.
TEST_F(InterfaceMemberMenuTest, AnAddedMemberIsShownSelectedAndTheOpenNodesStayOpen) {
    kivtest::RunLaterHost host;
    IComponent* tree = nullptr;
    ASSERT_EQ(kivtest::call(scripts->module(), "getTreeView", tree), RESULT_OK);
    ASSERT_NE(tree, nullptr);
    IComponent* nodes = tree->getPlug("treeNodeView");
    ASSERT_NE(nodes, nullptr);
    auto* scene = kiv::gui::IWidget::cast(scripts->module()->getPlug("scene"));
    ASSERT_NE(scene, nullptr);
    scene->resize(300, 600);
    scene->show();
    settle();
    // Follows a dotted path through the saved expansion, one keyword at a time: for
    // content.rectangle it goes to content and then to rectangle. A step that is not there gives
    // an invalid record, which ends the walk and counts as closed. Only the last node's own state
    // is read.
    const auto isOpen = [&](const std::string& path) {
        Record saved("expansion");
        kivtest::call(nodes, "saveExpansion", saved);
        const Record* at = &saved;
        std::string rest = path;
        while (at->isValid() && !rest.empty()) {
            const std::string::size_type dot = rest.find('.');
            at = &at->const_at(rest.substr(0, dot));
            rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
        }
        return at->isValid() && at->getValueByName("expend").toBool();
    };
    for (std::string path : {"content", "content.rectangle"}) {
        kivtest::call(nodes, "expandPath", path);
    }
    // Both starting states are checked: the rectangle category must be open to be kept open, and
    // the interface must be closed so that its opening can only come from the add.
    ASSERT_TRUE(isOpen("content.rectangle"));
    ASSERT_FALSE(isOpen("interface"));

    ASSERT_EQ(add({"level", "real", "", {true, true, false}}), 1);
    settle();
    EXPECT_TRUE(isOpen("content"));
    EXPECT_TRUE(isOpen("content.rectangle"));
    EXPECT_TRUE(isOpen("interface.properties"));
    // The new entry is the whole selection, so whatever was selected before has been let go.
    EXPECT_EQ(treeSelection(tree), std::vector<std::string>{"interface.properties.level"});

    ASSERT_EQ(addMember("signal", {"alarm", "", {{"level", "int"}}}), 1);
    settle();
    // By the second add the open nodes come from two sources, the test's own and those opened by
    // the first add; both have to survive.
    EXPECT_TRUE(isOpen("content.rectangle"));
    EXPECT_TRUE(isOpen("interface.properties")) << "open before the second add";
    EXPECT_TRUE(isOpen("interface.signals"));
    EXPECT_EQ(treeSelection(tree), std::vector<std::string>{"interface.signals.alarm"});
}

TEST_F(InterfaceMemberMenuTest, AServiceAndASignalAreStoredAndSavedWithTheirParameters) {
    ASSERT_EQ(addMember("service", {"start", "bool", {{"speed", "real"}, {"count", "int"}}}), 1);
    ASSERT_EQ(addMember("signal", {"alarm", "", {{"level", "int"}}}), 1);
    bool changed = false;
    document->isChanged(changed);
    EXPECT_TRUE(changed);

    Record start("service");
    ASSERT_EQ(document->describeDefinition(5, "start", start), RESULT_OK);
    std::string type;
    // The described service keeps parameters in two groups, in and out, with the return value as
    // result in the second. The saved entry checked below is one flat list, in which the access
    // tells them apart: 0 for in and 1 for out.
    start.const_at("in").const_at("count").getValueByName("type", type);
    EXPECT_EQ(type, "int");
    start.const_at("out").const_at("result").getValueByName("type", type);
    EXPECT_EQ(type, "bool");

    kx::Data saved;
    readSaved(saved);
    EXPECT_EQ(parametersOf(saved.const_atPath("interface.services.start")),
              "speed:real:0 count:int:0 result:bool:1")
        << "in order, the return value last";
    // The interface entry holds no parameters, only the name of the signal in the define section
    // that has them. For a new signal both have the same name.
    EXPECT_EQ(saved.const_atPath("interface.signals.alarm").getString("type", ""), "alarm");
    EXPECT_EQ(parametersOf(saved.const_atPath("define.signals.alarm")), "level:int:0");
}

TEST_F(InterfaceMemberMenuTest, WrongNamesAndParametersAreRefusedAndNothingChanges) {
    ASSERT_EQ(addMember("service", {"start", "", {}}), 1);
    scripts->refreshTree();
    settle();
    // Saved so that the changed flag is off when the refusals begin; if it is still off at the
    // end, none of them touched the document.
    ASSERT_EQ(document->save(), RESULT_OK);
    // A parameter is refused as it is added (添加参数), the rest on 确定.
    struct Refusal {
        // The flag tells whether the message is expected from 确定 or already from adding the
        // parameter. In the second case 确定 is not pressed, as it could replace the message.
        Member member;
        const char* shown;
        bool onOk;
    };
    // The case of the return value stands last because its row and its return type stay in the
    // dialog. The parameter result is accepted as a row and clashes only on 确定, when it is seen
    // together with the return type real.
    const Refusal refusals[] = {
        {{"", "", {}}, "请输入方法名称。", true},
        {{"1x", "", {}}, "名称须以字母或下划线开头，只含字母、数字和下划线。", true},
        {{"end", "", {}}, "“end”是脚本关键字，不能作名称。", true},
        {{"start", "", {}}, "方法“start”已存在。", true},
        {{"stop", "", {{"a", "int"}, {"a", "real"}}}, "参数“a”已存在。", false},
        {{"stop", "", {{"while", "int"}}}, "“while”是脚本关键字，不能作名称。", false},
        {{"stop", "", {{"", "int"}}}, "请输入参数名称。", false},
        {{"stop", "real", {{"result", "int"}}}, "参数“result”与返回值同名。", true},
    };
    QStringList messages;
    QStringList shownRows;
    {
        kivtest::DialogPlay refused(
            [&](QDialog& dialog) {
                for (const Refusal& refusal : refusals) {
                    // Each case starts with no rows.
                    while (!rows(dialog).isEmpty()) {
                        dialog.findChild<QListWidget*>()->setCurrentRow(0);
                        press(dialog, QString::fromUtf8("删除参数"));
                    }
                    fillMember(dialog, refusal.member);
                    if (refusal.onOk) press(dialog, QString::fromUtf8("确定"));
                    messages << message(dialog);
                }
                // Taken while the dialog is still open, after the last case.
                shownRows = rows(dialog);
            },
            QString::fromUtf8("取消"));
        ASSERT_TRUE(runOn(L"interface_category", "services", "", "pxlt.scripttree.service.add"));
        EXPECT_EQ(refused.played(), 1);
    }
    ASSERT_EQ(messages.size(), static_cast<int>(std::size(refusals)));
    for (size_t i = 0; i < std::size(refusals); ++i) {
        EXPECT_EQ(messages[static_cast<int>(i)], QString::fromUtf8(refusals[i].shown))
            << refusals[i].member.name.toStdString();
    }
    EXPECT_EQ(shownRows, QStringList{"result : int"}) << "a refused parameter is not added";
    EXPECT_EQ(listed(5), std::vector<std::wstring>{L"start"});
    bool changed = true;
    document->isChanged(changed);
    EXPECT_FALSE(changed);

    // A signal's dialog names a signal.
    QString shown;
    {
        kivtest::DialogPlay refused(
            [&](QDialog& dialog) {
                press(dialog, QString::fromUtf8("确定"));
                shown = message(dialog);
            },
            QString::fromUtf8("取消"));
        ASSERT_TRUE(runOn(L"interface_root", "", "", "pxlt.scripttree.signal.add"));
    }
    EXPECT_EQ(shown, QString::fromUtf8("请输入信号名称。"));
    // The empty name was refused and 取消 closed the dialog, so no interface signal was stored.
    EXPECT_TRUE(listed(6).empty());
}

TEST_F(InterfaceMemberMenuTest, EditMovesRowsAndRenameAndRemoveTakeTheSignalsDefinition) {
    ASSERT_EQ(addMember("service", {"start", "bool", {{"a", "int"}, {"b", "real"}}}), 1);
    ASSERT_EQ(addMember("signal", {"alarm", "", {{"level", "int"}}}), 1);
    scripts->refreshTree();
    settle();

    // 修改… opens on the service's rows; 下移 moves the first after the second, 删除参数 and
    // 无 drop the rest.
    QStringList opened;
    {
        kivtest::DialogPlay edited(
            [&](QDialog& dialog) {
                // The rows a and b are moved to b and a, then c is added at the end. Removing the
                // first row takes b away and leaves a and c, the order expected in the saved file.
                // 无 drops the bool return value.
                opened = rows(dialog);
                dialog.findChild<QListWidget*>()->setCurrentRow(0);
                press(dialog, QString::fromUtf8("下移"));
                fillMember(dialog, {"start", QString::fromUtf8("无"), {{"c", "string"}}});
                dialog.findChild<QListWidget*>()->setCurrentRow(0);
                press(dialog, QString::fromUtf8("删除参数"));
            },
            QString::fromUtf8("确定"));
        ASSERT_TRUE(
            runOn(L"interface_method", "services", "start", "pxlt.scripttree.service.edit"));
        EXPECT_EQ(edited.played(), 1);
    }
    EXPECT_EQ(opened, (QStringList{"a : int", "b : real"}));
    kx::Data saved;
    readSaved(saved);
    EXPECT_EQ(parametersOf(saved.const_atPath("interface.services.start")), "a:int:0 c:string:0");

    // 修改… with a new name takes the service's code along.
    bool created = false;
    ASSERT_EQ(document->openScriptSection(kiv::pxlt::kRequestService, "start", true, created),
              RESULT_OK);
    // True because the service had no code yet: the section is made here so that the rename has
    // something to take along.
    ASSERT_TRUE(created);
    {
        kivtest::DialogPlay edited([](QDialog& dialog) { edits(dialog)[0]->setText("begin"); },
                                   QString::fromUtf8("确定"));
        ASSERT_TRUE(
            runOn(L"interface_method", "services", "start", "pxlt.scripttree.service.edit"));
    }
    EXPECT_EQ(listed(5), std::vector<std::wstring>{L"begin"});
    bool hasCode = false;
    EXPECT_EQ(document->hasScript(5, "begin", hasCode), RESULT_OK);
    EXPECT_TRUE(hasCode);
    // The old name answers RESULT_NONE, not a false flag: the service itself is gone under that
    // name and not merely its code.
    EXPECT_EQ(document->hasScript(5, "start", hasCode), kiv::RESULT_NONE);
    kx::Data renamed;
    readSaved(renamed);
    EXPECT_EQ(parametersOf(renamed.const_atPath("interface.services.begin")), "a:int:0 c:string:0");

    // 修改… on the signal rewrites its define section's signal.
    {
        kivtest::DialogPlay edited(
            [&](QDialog& dialog) {
                // The dialog opens with the row level, so code is added after it and both are
                // saved.
                fillMember(dialog, {"alarm", "", {{"code", "string"}}});
            },
            QString::fromUtf8("确定"));
        ASSERT_TRUE(runOn(L"interface_signal", "signals", "alarm", "pxlt.scripttree.signal.edit"));
    }
    kx::Data edited;
    readSaved(edited);
    EXPECT_EQ(parametersOf(edited.const_atPath("define.signals.alarm")),
              "level:int:0 code:string:0");

    ASSERT_EQ(renameEntry(L"interface_signal", "signals", "alarm", "pxlt.scripttree.signal.rename",
                          "alert"),
              1);
    // The interface signal and the define section's signal are renamed together, and the type that
    // links them follows. Were one of them left behind, the signal would lose its parameters.
    EXPECT_EQ(listed(6), std::vector<std::wstring>{L"alert"});
    EXPECT_EQ(listed(2), std::vector<std::wstring>{L"alert"});
    Record alert("signal");
    ASSERT_EQ(document->describeDefinition(6, "alert", alert), RESULT_OK);
    std::string type;
    alert.getValueByName("type", type);
    EXPECT_EQ(type, "alert");

    scripts->refreshTree();
    settle();
    QString asked;
    removeEntry(L"interface_signal", "signals", "alert", "pxlt.scripttree.signal.remove", &asked);
    EXPECT_EQ(asked, QString::fromUtf8("确定删除信号“alert”吗？")) << "no code to take";
    EXPECT_TRUE(listed(6).empty());
    EXPECT_TRUE(listed(2).empty()) << "the signal's own parameters go with it";
    removeEntry(L"interface_method", "services", "begin", "pxlt.scripttree.service.remove", &asked);
    // The question mentions code for the service, which received some above, but not for the
    // signal.
    EXPECT_EQ(asked, QString::fromUtf8("确定删除方法“begin”及其代码吗？"));
    EXPECT_TRUE(listed(5).empty());
}

// 修改… pressed with nothing changed leaves a service as it was: an array parameter's access
// bits and two out parameters in their order.
TEST_F(InterfaceMemberMenuTest, EditingAServiceWithoutChangesKeepsItsParameters) {
    // Built directly in the document with values the dialog's rows do not show: the access 0x20,
    // which is saved as 32, and the public flag. The dialog shows value as the return type and
    // only quality as a row, yet both must be saved in their first order.
    Record service("read");
    service.setValueByName("public", false);
    Record& in = service.push("in");
    in.push("ids").setValueByName("type", std::string("int"));
    in.at("ids").setValueByName("access", 0x20);
    Record& out = service.push("out");
    out.push("value").setValueByName("type", std::string("real"));
    out.at("value").setValueByName("access", 1);
    out.push("quality").setValueByName("type", std::string("string"));
    out.at("quality").setValueByName("access", 1);
    ASSERT_EQ(document->setDefinition(5, "read", service), RESULT_OK);
    kx::Data before;
    readSaved(before);
    const std::string stored = parametersOf(before.const_atPath("interface.services.read"));
    // The state before the edit is checked too; otherwise two equally wrong texts would compare as
    // the same.
    ASSERT_EQ(stored, "ids:int:32 value:real:1 quality:string:1");
    scripts->refreshTree();
    settle();

    QStringList opened;
    {
        kivtest::DialogPlay edited([&](QDialog& dialog) { opened = rows(dialog); },
                                   QString::fromUtf8("确定"));
        ASSERT_TRUE(runOn(L"interface_method", "services", "read", "pxlt.scripttree.service.edit"));
        EXPECT_EQ(edited.played(), 1);
    }
    EXPECT_EQ(opened, (QStringList{"ids : int", "quality : string"})) << "value is the return";
    kx::Data after;
    readSaved(after);
    EXPECT_EQ(parametersOf(after.const_atPath("interface.services.read")), stored);
    EXPECT_FALSE(after.const_atPath("interface.services.read").getBool("public", true))
        << "still not public";
}

// 重命名… on a property or service whose code is open and typed in takes the typed text along:
// the tab does not write it back later under the old name. 删除 takes the code with it, so that a
// member later given that name starts without it.
TEST_F(InterfaceMemberMenuTest, RenamingOrRemovingAMemberTakesItsOpenTypedCode) {
    struct Case {
        const char* member;
        int kind;
        int request;
        const wchar_t* node;
        const char* category;
        const char* name;
        const char* newName;
        // A property's getter code is saved one level deeper, for example in
        // script.properties.boost.get, while a service's code lies directly at
        // script.services.run.
        const char* code;  // where the saved code is below the new name
        const char* noun;
    };
    for (const Case& member : {Case{"property", 4, kiv::pxlt::kRequestGetter, L"interface_property",
                                    "properties", "gain", "boost", ".get", "属性"},
                               Case{"service", 5, kiv::pxlt::kRequestService, L"interface_method",
                                    "services", "start", "run", "", "方法"}}) {
        SCOPED_TRACE(member.member);
        if (member.kind == 4) {
            ASSERT_EQ(add({member.name, "int", "", {true, true, false}}), 1);
        } else {
            ASSERT_EQ(addMember("service", {member.name, "", {}}), 1);
        }
        // The typed text is only in the open tab at this point, and the rename has to pick it up
        // from there.
        typeInto(member.request, member.name, "typed()");
        scripts->refreshTree();
        settle();
        const std::string id = std::string("pxlt.scripttree.") + member.member;
        ASSERT_EQ(
            renameEntry(member.node, member.category, member.name, id + ".rename", member.newName),
            1);
        const std::string section = std::string("script.") + member.category + ".";
        kx::Data saved;
        // Saving is the moment when a tab still bound to the old name would write its text back,
        // so the old section is looked for only after it.
        readSaved(saved);
        EXPECT_FALSE(saved.const_atPath(section + member.name).isValid());
        std::string code;
        saved.const_atPath(section + member.newName + member.code).getValue("code", code);
        EXPECT_NE(code.find("typed()"), std::string::npos) << code;

        // Typed under the new name, which shows that the tab follows the rename, and leaves open
        // text for the removal to deal with.
        typeInto(member.request, member.newName, "more()");
        scripts->refreshTree();
        settle();
        QString asked;
        removeEntry(member.node, member.category, member.newName, id + ".remove", &asked);
        EXPECT_EQ(asked,
                  QString::fromUtf8("确定删除%1“%2”及其代码吗？")
                      .arg(QString::fromUtf8(member.noun), QString::fromUtf8(member.newName)));
        EXPECT_FALSE(hasCode(member.kind, member.newName));
        kx::Data removed;
        readSaved(removed);
        // Saved again after the removal: neither the open tab nor the document may bring the code
        // or the interface entry back.
        EXPECT_FALSE(removed.const_atPath(section + member.newName).isValid());
        EXPECT_FALSE(
            removed.const_atPath(std::string("interface.") + member.category + "." + member.newName)
                .isValid());
    }
}

// A define section's signal that another interface signal's type names stays where it is when
// the signal of its name is renamed or removed.
TEST_F(InterfaceMemberMenuTest, ADefineSignalAnotherSignalNamesStays) {
    // Two interface signals, alarm and backup, share one definition. Renaming it along with the
    // first would leave backup naming a signal that is not there, so alert keeps the type alarm.
    defineSignal("alarm", "level");
    interfaceSignal("alarm", "alarm");
    interfaceSignal("backup", "alarm");
    scripts->refreshTree();
    settle();
    ASSERT_EQ(renameEntry(L"interface_signal", "signals", "alarm", "pxlt.scripttree.signal.rename",
                          "alert"),
              1);
    EXPECT_EQ(typeOf("alert"), "alarm");
    EXPECT_EQ(typeOf("backup"), "alarm");
    EXPECT_EQ(listed(2), std::vector<std::wstring>{L"alarm"});

    defineSignal("siren", "level");
    interfaceSignal("siren", "siren");
    interfaceSignal("spare", "siren");
    scripts->refreshTree();
    settle();
    // The same sharing, now with a removal: the interface signal siren goes, but its definition
    // stays for spare.
    removeEntry(L"interface_signal", "signals", "siren", "pxlt.scripttree.signal.remove");
    EXPECT_EQ(typeOf("siren"), "-");
    EXPECT_EQ(typeOf("spare"), "siren");
    EXPECT_EQ(listed(2), (std::vector<std::wstring>{L"alarm", L"siren"}));

    // Each signal removed in turn: the define signal goes with the last one that names it,
    // whatever that one's name, and its name is free again.
    scripts->refreshTree();
    settle();
    // Backup still names alarm after this removal, so the definition stays. Only when backup goes
    // as well does nobody name it, and it is removed although backup has another name.
    removeEntry(L"interface_signal", "signals", "alert", "pxlt.scripttree.signal.remove");
    scripts->refreshTree();
    settle();
    EXPECT_EQ(listed(2), (std::vector<std::wstring>{L"alarm", L"siren"}));
    removeEntry(L"interface_signal", "signals", "backup", "pxlt.scripttree.signal.remove");
    EXPECT_EQ(listed(2), std::vector<std::wstring>{L"siren"});
    scripts->refreshTree();
    settle();
    // A definition left behind would make the dialog refuse this name.
    ASSERT_EQ(addMember("signal", {"alarm", "", {{"level", "int"}}}), 1);
    EXPECT_EQ(typeOf("alarm"), "alarm");
}

// 修改… on a signal without a local define section's signal (a parent class's or another
// component's) edits its name only: no empty local one is written to hide the parent's, and a
// new name is taken whole.
TEST_F(InterfaceMemberMenuTest, EditingASignalWithoutALocalDefinitionEditsItsNameOnly) {
    // Neither type has a signal in this document's define section. The second names one in another
    // component, so its type must stay as it is when the signal is renamed.
    interfaceSignal("tick", "tick");
    interfaceSignal("remote", "lib@remote");
    scripts->refreshTree();
    settle();
    struct Case {
        const char* signal;
        const char* newName;
        const char* type;
    };
    for (const Case& edit : {Case{"tick", "tick", "tick"}, Case{"remote", "far", "lib@remote"}}) {
        SCOPED_TRACE(edit.signal);
        bool parametersEditable = true;
        QString said;
        {
            kivtest::DialogPlay edited(
                [&](QDialog& dialog) {
                    // Fatal on the count, since a message shown in place of the signal's dialog
                    // would not have these two fields.
                    const std::vector<QLineEdit*> lines = edits(dialog);
                    ASSERT_EQ(lines.size(), 2u) << "the signal's dialog, no message";
                    parametersEditable = lines[1]->isEnabled();
                    lines[0]->setText(edit.newName);
                },
                QString::fromUtf8("确定"));
            // Catches a message box that should not come. Without it such a box would block the
            // test, and its text would not be known.
            QTimer answering;
            acceptBoxes(answering, said);
            ASSERT_TRUE(
                runOn(L"interface_signal", "signals", edit.signal, "pxlt.scripttree.signal.edit"));
            EXPECT_EQ(edited.played(), 1);
        }
        EXPECT_FALSE(parametersEditable);
        EXPECT_EQ(said, QString());
        EXPECT_EQ(typeOf(edit.newName), edit.type);
        // Still no signal in the define section: an empty one written here would stand before the
        // signal it was meant to refer to.
        EXPECT_TRUE(listed(2).empty());
        scripts->refreshTree();
        settle();
    }
    EXPECT_EQ(listed(6), (std::vector<std::wstring>{L"tick", L"far"}));
}

// A service's parameters saved without an access are in parameters, as the runtime reads them:
// 修改… shows them as rows (no return value) and keeps them in.
TEST_F(InterfaceMemberMenuTest, ParametersWithoutAccessAreInParameters) {
    // The file is changed behind the first editor, which has already loaded it, so a second editor
    // is opened and the fixture's editor and document are set to it. The first stays in the list
    // for TearDown. The parameters get a type and no access, which the dialogs would not write.
    const std::wstring file = folder_.path().toStdWString() + L"/comp.pxl";
    kx::Data tree;
    kx::readPxlFile(file, tree);
    kx::Data& service = tree.atPath("interface/services/svc", true);
    service.atPath("a", true).setValue("type", std::string("int"));
    service.atPath("b", true).setValue("type", std::string("real"));
    ASSERT_TRUE(kx::writePxlFile(file, tree, kx::PXL_TEXT));
    editor = makeEditor();
    ASSERT_EQ(kivtest::call(scripts, "setEditor", editor), RESULT_OK);
    document = kiv::pxlt::IPXLFile::cast(kiv::pxlt::IPXLEditor::cast(editor)->pxlFile());
    scripts->refreshTree();
    settle();
    QStringList opened;
    QString returns;
    {
        kivtest::DialogPlay edited(
            [&](QDialog& dialog) {
                opened = rows(dialog);
                returns = boxes(dialog).front()->currentText();
            },
            QString::fromUtf8("确定"));
        ASSERT_TRUE(runOn(L"interface_method", "services", "svc", "pxlt.scripttree.service.edit"));
        EXPECT_EQ(edited.played(), 1);
    }
    EXPECT_EQ(opened, (QStringList{"a : int", "b : real"}));
    EXPECT_EQ(returns, QString::fromUtf8("无"));
    kx::Data saved;
    readSaved(saved);
    // After the edit the access is written out as 0, so the parameters are still in parameters and
    // none has become the return value.
    EXPECT_EQ(parametersOf(saved.const_atPath("interface.services.svc")), "a:int:0 b:real:0");
}

// A name another kind of member has (Lua would find that one first) or, for a new signal, that a
// define section's signal has is refused in the dialog, which stays open and says why.
TEST_F(InterfaceMemberMenuTest, NamesOfOtherKindsAndOfDefineSignalsAreRefused) {
    ASSERT_EQ(add({"level", "int", "", {true, true, false}}), 1);
    defineSignal("alarm", "value");
    scripts->refreshTree();
    settle();
    struct Case {
        const char* member;
        const char* name;
        const char* said;
    };
    // A service and a signal may not take a property's name, and the message names the kind that
    // has it. The third case clashes with a define section's signal that no interface signal uses.
    for (const Case& refused : {Case{"service", "level", "属性“level”已存在。"},
                                Case{"signal", "level", "属性“level”已存在。"},
                                Case{"signal", "alarm", "信号定义“alarm”已存在。"}}) {
        SCOPED_TRACE(refused.name);
        QString shown;
        {
            kivtest::DialogPlay added(
                [&](QDialog& dialog) {
                    fillMember(dialog, {refused.name, "", {}});
                    press(dialog, QString::fromUtf8("确定"));
                    // Read after 确定 while the dialog is still open; 取消 closes it afterwards.
                    shown = message(dialog);
                },
                QString::fromUtf8("取消"));
            const std::string id = std::string("pxlt.scripttree.") + refused.member + ".add";
            ASSERT_TRUE(runOn(L"interface_root", "", "", id));
            EXPECT_EQ(added.played(), 1);
        }
        EXPECT_EQ(shown, QString::fromUtf8(refused.said));
    }
    EXPECT_TRUE(listed(5).empty());
    EXPECT_TRUE(listed(6).empty());
}

// Without the dialogs' shared name checks (missing, or failing to load) the dialog cannot be
// made: the menu says so instead of doing nothing.
TEST_F(InterfaceMemberMenuTest, ADialogWithoutItsNameChecksIsReported) {
    // The test points lib at temporary folders that are deleted as it goes. The destructor sets
    // the run tree's library again, also when an ASSERT leaves the test early.
    struct RunTreeLibraryAgain {
        ~RunTreeLibraryAgain() { kivtest::useRunTreeLibrary(); }
    } again;
    const QString source =
        QString::fromUtf8(KIV_SOURCE_DIR "/bundles/launcher/runtree/share/kivlib");
    const QString dialogs = QString::fromUtf8("/pxlt/属性视图/");
    // An empty text stands for a library without the file of name checks; the other is a file that
    // raises an error when it is loaded.
    for (const char* checks : {"", "error('broken')"}) {
        SCOPED_TRACE(checks);
        QTemporaryDir library;
        ASSERT_TRUE(library.isValid());
        ASSERT_TRUE(QDir().mkpath(library.path() + dialogs));
        // The dialogs themselves are copied as they are, so only the checks they share can keep
        // them from opening.
        for (const char* file : {"接口属性.jm", "接口方法.jm"}) {
            const QString name = dialogs + QString::fromUtf8(file);
            ASSERT_TRUE(QFile::copy(source + name, library.path() + name));
        }
        if (*checks != 0) {
            QFile broken(library.path() + dialogs + QString::fromUtf8("接口名称.lua"));
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
            broken.write(checks);
        }
        kiv::appendResourceAlias(L"lib", library.path().toStdWString());
        for (const char* member : {"property", "service"}) {
            SCOPED_TRACE(member);
            QString said;
            QTimer answering;
            // The report is a modal box and would block the menu action if nothing accepted it.
            // Its text is kept to be compared below.
            acceptBoxes(answering, said);
            ASSERT_TRUE(runOn(L"interface_root", "", "",
                              std::string("pxlt.scripttree.") + member + ".add"));
            EXPECT_TRUE(said.startsWith(QString::fromUtf8("无法打开对话框"))) << said.toStdString();
        }
    }
    // An add that could not open its dialog must not leave a half-made entry either.
    EXPECT_TRUE(listed(4).empty());
    EXPECT_TRUE(listed(5).empty());
}

}  // namespace
