// The component document as its drawing view's design-tool adapter: the binding editor shown
// modally offscreen (accepted, cancelled, unchanged, per host mode), one undo step "修改绑定",
// deleted objects clearing the maps that name them by whole id, and the reports it passes on.

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <vector>

#include "bindingeditordouble.h"
#include "kiv.pxlt/document/pxlfileadapter.h"
#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/ipxlobserver.h"
#include "kiv.pxlt/ipxlutil.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/dialoganswer.h"
#include "kivtest/dialogplay.h"
#include "kivtest/kpccall.h"
#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"
#include "kx/view/viewhandles.h"
#include "pxlttesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::pxlt::PXLFileImpl;

// A part with the bindable property speed and the plain property size.
const char* const kBindingPart = R"(r{ define{ singleton=false; }
  interface{ properties{ speed{ type="int"; access=259; } size{ type="int"; access=3; } } }
  content{ } })";

// Builds a drawing that inserts one part twice, as "a" and "ab", and exports three properties
// mapped to their speed. The ids are chosen for the deletion test: "ab" begins with "a", so
// matching by prefix would hit p2 by mistake, while p3 names "a" as the middle segment of
// "g.a.speed".
std::string bindingDrawing(const std::string& part) {
    return "r{ define{ singleton=false; }\n"
           "  interface{ properties{ p1{ map=\"a.speed\"; } p2{ map=\"ab.speed\"; }"
           " p3{ map=\"g.a.speed\"; } } }\n"
           "  content{ insert{ id=\"a\"; block=\"" +
           part +
           "\"; }\n"
           "           insert{ id=\"ab\"; block=\"" +
           part + "\"; } } }";
}

using kivtest::DialogPlay;
using pxlttest::BindingDialogCloser;

// A project dictionary: the data source 泵站 with two variables and a nameless one.
const char* const kPumpDictionary = R"(dict{ '名称'='泵站' '基准采样间隔'=100
    variabledefine{ '变量名'='level' '变量类型'='I/O实数' }
    variabledefine{ '变量名'='flow' '变量类型'='I/O实数' }
    variabledefine{ '变量类型'='I/O整数' } })";

// Turns each report into a short text, such as "loaded" or "changed 2", so a test can compare the
// whole sequence, order and object counts included. Renames and removals leave no entry, so an
// expected list proves nothing about those two.
class BindingObserver : public pxlt::IPXLObserver {
public:
    void onLoadedChanged(bool loaded) override { seen.push_back(loaded ? "loaded" : "unloaded"); }
    void onDocumentReset() override { seen.push_back("reset"); }
    void onSelectionChanged(kx::View*, const std::vector<kx::DbObjectReader>& objects) override {
        seen.push_back("selection " + std::to_string(objects.size()));
    }
    void onObjectsChanged(kx::View*, const std::vector<kx::DbObjectReader>& objects) override {
        seen.push_back("changed " + std::to_string(objects.size()));
    }
    void onObjectRenamed(kx::View*, const kx::DbObjectReader&) override {}
    void onObjectRemoved(kx::View*, const kx::DbObjectReader&) override {}
    std::vector<std::string> seen;
};

// Gives each test a temporary folder holding a part and a drawing, an editor with that drawing
// open, and a document whose owner is that editor. Tests then edit through the document and read
// the outcome back from the editor's view.
class BindingTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        // Qt widgets can't be created before the application object exists, so this comes ahead of
        // everything else.
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
        kivtest::useRunTreeLibrary();
        ASSERT_TRUE(folder_.isValid());
        // The alias must stand before the drawing is opened, because the inserts name their block
        // as ":pxltbinding/part.pxl".
        kx::appendResourceAlias(L"pxltbinding", folder_.path().toStdWString());
        writeDrawing("part.pxl", kBindingPart);
        writeDrawing("drawing.pxl", bindingDrawing(":pxltbinding/part.pxl"));
        pxlttest::installBindingEditorDouble(folder_.path());
        util = kiv::pxlt::IPxlUtil::cast(make("kiv.pxlt.PxlUtil"));
        util->setAppType(1);
        editor = make("kiv.pxltdoc.Editor");
        std::wstring path = folder_.path().toStdWString() + L"/drawing.pxl";
        ASSERT_EQ(kivtest::call(editor, "openDrawing", path), RESULT_OK);
        // The document comes last, since it is handed the editor as its owner.
        file = makeDocument();
        ASSERT_NE(file, nullptr);
    }

    void TearDown() override {
        util->setAppType(255);
        PxltComponentTest::TearDown();
        // The alias points into the temporary folder, which goes away with the fixture, so it must
        // not stay registered for later tests.
        kx::appInfo().resourceAliases.erase(L"pxltbinding");
    }

    // Parses the text before saving it, so a malformed drawing fails here with its text shown. A
    // failed assertion leaves only this helper; the caller carries on.
    void writeDrawing(const std::string& name, const std::string& text) {
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString(text)) << text;
        ASSERT_TRUE(tree.save(folder_.path().toStdWString() + L"/" + kx::toWString(name)));
    }

    // Every call makes a separate document on the same editor, which lets a test start over with
    // one that has not loaded an editor module yet. Returns null when the component is of another
    // class. The project path is only a name at this point: its folder appears when
    // writeDictionary() creates it.
    PXLFileImpl* makeDocument() {
        IComponent* doc = make("kiv.pxlt.PXLFile");
        auto* made = dynamic_cast<PXLFileImpl*>(doc);
        if (made == nullptr) return nullptr;
        kivtest::call(doc, "setOwner", editor);
        std::wstring project = folder_.path().toStdWString() + L"/project";
        kivtest::call(doc, "setProjectPath", project);
        return made;
    }

    // The library alias at the test's own module while a binding edit runs.
    bool editWithTestModule(PXLFileImpl& document, const kx::DbObjectReader& object) {
        // The alias holds only until this function returns. Later edits on the same document go
        // through without it, because the document keeps the module it loaded the first time.
        pxlttest::LibraryAliasAt library(folder_.path());
        return document.editBinding(view(), object);
    }

    // Looks the view up by its number on each call instead of keeping a pointer.
    kx::View* view() {
        unsigned long long handle = 0;
        kivtest::call(editor, "viewNumber", handle);
        return kx::findView(handle);
    }
    // Returns null for an unknown id. binding() and speedBinding() use the result unchecked, so
    // pass them only ids the drawing contains.
    kx::DbObject* object(const std::string& id) {
        for (kx::DbObject* candidate : view()->model().block().objects()) {
            if (candidate != nullptr && candidate->id() == id) return candidate;
        }
        return nullptr;
    }
    // Gives the source bound to speed, or "none" when the object has no bind value or the value
    // holds no tree.
    std::string binding(const std::string& id) {
        kx::Variable value;
        kx::Data tree;
        if (object(id)->get("bind", value) != kx::RES_SUCCESS || !value.get(tree)) return "none";
        std::string text;
        tree.const_at("speed").getValue("source", text);
        return text;
    }
    // The six values of the object's binding of speed, in one text.
    std::string speedBinding(const std::string& id) {
        // Each value ends with a bar, the texts first and then the numbers with six decimals:
        // source 泵站, field flow, no format and three zeros read
        // "泵站|flow||0.000000|0.000000|0.000000|".
        kx::Variable value;
        kx::Data tree;
        if (object(id)->get("bind", value) != kx::RES_SUCCESS || !value.get(tree)) return "none";
        const kx::Data& node = tree.const_at("speed");
        std::string text;
        for (const char* name : {"source", "field", "format"}) {
            std::string part;
            node.getValue(name, part);
            text += part + "|";
        }
        for (const char* name : {"custom", "min", "max"}) {
            double number = 0;
            node.getValue(name, number);
            text += std::to_string(number) + "|";
        }
        return text;
    }
    // Replaces any dictionary written earlier, as opening for writing truncates the file. The file
    // is closed on return, so its content is complete before an edit reads it.
    void writeDictionary(const char* text) {
        QDir().mkpath(folder_.path() + "/project/数据模型");
        QFile out(folder_.path() + "/project/数据模型/Dictionary.rec");
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    std::vector<std::string> undoSteps() {
        std::vector<std::string> steps;
        view()->model().actionHistory().getUndoList(steps);
        return steps;
    }

    QTemporaryDir folder_;
    // The fixture never deletes these pointers itself; a test that ends the document early does so
    // through release().
    kiv::pxlt::IPxlUtil* util = nullptr;
    IComponent* editor = nullptr;
    PXLFileImpl* file = nullptr;
};

// The first edit runs with the test's own module, whose accepted answer binds "a" to dev1.
TEST_F(BindingTest, AnAcceptedEditIsOneUndoStepAndTheSameAnswerAgainIsNone) {
    ASSERT_NE(view()->ideAdapter(), nullptr) << "the owner's view takes the document as adapter";
    EXPECT_TRUE(view()->ide_supportBind());
    BindingDialogCloser accept(1);
    ASSERT_TRUE(editWithTestModule(*file, object("a")));
    EXPECT_EQ(binding("a"), "dev1");
    EXPECT_EQ(undoSteps(), std::vector<std::string>{"修改绑定"});
    // The module is kept: the same answer again changes nothing.
    EXPECT_FALSE(file->editBinding(view(), object("a")));
    EXPECT_EQ(undoSteps().size(), 1u);
    // Two dialogs were shown, so the second edit returned false because its answer changed
    // nothing, not because it was refused beforehand.
    EXPECT_EQ(accept.shown, 2);
}

TEST_F(BindingTest, CancelledOrUnchangedEditsLeaveTheObject) {
    {
        // The block ends this closer before the accepting one below is created, so the two never
        // wait for the same dialog.
        BindingDialogCloser cancel(0);
        EXPECT_FALSE(editWithTestModule(*file, object("a")));
        EXPECT_EQ(cancel.shown, 1);
    }
    EXPECT_EQ(binding("a"), "none");
    // The shipped editor gives the bindings back as they were.
    PXLFileImpl* second = makeDocument();
    // A fresh document, edited without the test alias, gets the shipped editor. Accepting it
    // untouched on the unbound "ab" must count as no change and add no undo step.
    BindingDialogCloser accept(1);
    EXPECT_FALSE(second->editBinding(view(), object("ab")));
    EXPECT_EQ(accept.shown, 1);
    EXPECT_TRUE(undoSteps().empty());
}

// The shipped editor lists the bindable properties; the texts typed for the chosen one come
// back with the others unchanged.
TEST_F(BindingTest, TheShippedEditorBindsTheChosenProperty) {
    {
        // Types the three texts into the fields in order and presses the named button. shown()
        // keeps what the fields held on opening, here three empty texts for an unbound property.
        kivtest::DialogAnswer answer({"dev9", "f9", "%.1f"}, "确定");
        EXPECT_TRUE(file->editBinding(view(), object("ab")));
        EXPECT_EQ(answer.answered(), 1);
        EXPECT_EQ(answer.shown(), (QStringList{"", "", ""}));
    }
    EXPECT_EQ(binding("ab"), "dev9");
    EXPECT_EQ(undoSteps(), std::vector<std::string>{"修改绑定"});
    // The typed "other" must be dropped on cancel, so the binding checked afterwards is still
    // dev9.
    kivtest::DialogAnswer cancel({"other"}, "取消");
    EXPECT_FALSE(file->editBinding(view(), object("ab")));
    EXPECT_EQ(cancel.shown(), (QStringList{"dev9", "f9", "%.1f"})) << "the binding is shown again";
    EXPECT_EQ(binding("ab"), "dev9");
}

// The shipped editor offers the dictionary's data sources and, for the one named, its
// variables; a variable picked binds as the same names typed do, and a bound property opens
// with its source's variables offered.
TEST_F(BindingTest, TheShippedEditorOffersTheDictionarysVariablesAndAPickBindsAsTyped) {
    writeDictionary(kPumpDictionary);
    {
        // Binds "a" by typing, as the reference that the picked binding of "ab" is compared with.
        kivtest::DialogAnswer typed({"泵站", "flow", ""}, "确定");
        EXPECT_TRUE(file->editBinding(view(), object("a")));
        EXPECT_EQ(typed.answered(), 1);
    }
    QStringList sources;
    QStringList variablesBefore;
    QStringList variables;
    {
        // The lambda runs while editBinding() is blocked in the modal dialog, so it copies what it
        // sees into the outer lists, which are checked once the dialog has closed. A failed
        // assertion inside leaves only the lambda.
        DialogPlay picked(
            [&](QDialog& dialog) {
                const std::vector<QComboBox*> boxes = kivtest::editableComboBoxes(dialog);
                ASSERT_EQ(boxes.size(), 2u) << "no data source and variable boxes";
                sources = kivtest::comboItems(*boxes[0]);
                // Read before the source is picked, to show that the pick is what fills the
                // variable box.
                variablesBefore = kivtest::comboItems(*boxes[1]);
                kivtest::pickItem(*boxes[0], QString::fromUtf8("泵站"));
                variables = kivtest::comboItems(*boxes[1]);
                kivtest::pickItem(*boxes[1], "flow");
            },
            QString::fromUtf8("确定"));
        EXPECT_TRUE(file->editBinding(view(), object("ab")));
        EXPECT_EQ(picked.played(), 1);
    }
    EXPECT_EQ(sources, QStringList{QString::fromUtf8("泵站")});
    EXPECT_TRUE(variablesBefore.isEmpty()) << "an unbound property names no source yet";
    // The dictionary defines three variables, but the one without a name is not offered.
    EXPECT_EQ(variables, (QStringList{"level", "flow"}));
    // Compares all six values, so a pick that also altered the format or the limits would show up.
    EXPECT_EQ(speedBinding("ab"), speedBinding("a"));
    // rfind() with position 0 can match only at the start, which makes this a test for a prefix.
    EXPECT_EQ(speedBinding("ab").rfind("泵站|flow|", 0), 0u) << speedBinding("ab");

    // Opened again: the bound source's variables are there, and typing still wins.
    QStringList shown;
    DialogPlay retyped(
        [&](QDialog& dialog) {
            const std::vector<QComboBox*> boxes = kivtest::editableComboBoxes(dialog);
            ASSERT_EQ(boxes.size(), 2u);
            // Appends the box's current text to its items, so the expected list has "flow" twice:
            // once as an item and once as the text shown.
            shown = kivtest::comboItems(*boxes[1]) << boxes[1]->currentText();
            boxes[1]->setEditText("spare");
        },
        QString::fromUtf8("确定"));
    EXPECT_TRUE(file->editBinding(view(), object("ab")));
    EXPECT_EQ(shown, (QStringList{"level", "flow", "flow"}));
    EXPECT_EQ(speedBinding("ab").rfind("泵站|spare|", 0), 0u) << speedBinding("ab");
}

// While the variable box offers nothing, the shipped editor's hint says how to get variables
// there: a new project's dictionary has none, an unbound property names no source yet, a
// source may have none of its own; a source with variables shows no hint. Each hint fits its
// line: a long source name is cut.
TEST_F(BindingTest, TheShippedEditorSaysWhyItOffersNoVariables) {
    const char* const newProject = R"(dict{ '名称'='新工程' '基准采样间隔'=100 })";
    const char* const spareGroup = R"(dict{ '名称'='泵站'
        variabledefine{ '变量名'='level' '变量类型'='I/O实数' }
        group{ '名称'='备用' }
        group{ '名称'='北区一号泵站备用机组' }
        group{ '名称'='北区一号泵站备用机组二' } })";
    struct Row {
        const char* dictionary;
        const char* pick;  // the source picked, none for the one shown
        const char* hint;
    };
    // The first two rows give the same hint: a dictionary without variables takes precedence over
    // the question of which source is chosen. The last two rows bracket the cut: the ten-character
    // name appears whole, while the eleven-character one becomes its first nine characters and an
    // ellipsis.
    const Row rows[] = {
        {newProject, nullptr, "双击“PXL工程”中的“数据词典”添加变量"},
        {newProject, "新工程", "双击“PXL工程”中的“数据词典”添加变量"},
        {kPumpDictionary, nullptr, "先选择数据源，再选择它的变量"},
        {kPumpDictionary, "泵站", ""},
        {spareGroup, "备用", "数据源“备用”没有变量"},
        {spareGroup, "北区一号泵站备用机组", "数据源“北区一号泵站备用机组”没有变量"},
        {spareGroup, "北区一号泵站备用机组二", "数据源“北区一号泵站备用机…”没有变量"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.dictionary) + " / " + (row.pick ? row.pick : "-"));
        writeDictionary(row.dictionary);
        QStringList variables;
        QStringList hints;
        bool fits = true;
        DialogPlay play(
            [&](QDialog& dialog) {
                const std::vector<QComboBox*> boxes = kivtest::editableComboBoxes(dialog);
                ASSERT_EQ(boxes.size(), 2u);
                if (row.pick) kivtest::pickItem(*boxes[0], QString::fromUtf8(row.pick));
                variables = kivtest::comboItems(*boxes[1]);
                // The field labels end with a colon; the hint is the other label.
                for (QLabel* label : dialog.findChildren<QLabel*>()) {
                    // A source with variables still yields one entry, an empty text, because the
                    // hint label stays in the dialog.
                    if (label->text().endsWith(':')) continue;
                    hints << label->text();
                    fits = fits &&
                           label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
                }
            },
            QString::fromUtf8("取消"));
        // Each row is cancelled, so "ab" stays unbound and the next row again opens with no source
        // named.
        EXPECT_FALSE(file->editBinding(view(), object("ab")));
        ASSERT_EQ(play.played(), 1);
        // The variable box is empty exactly when the row expects a hint.
        EXPECT_EQ(variables.isEmpty(), *row.hint != 0);
        EXPECT_EQ(hints, QStringList{QString::fromUtf8(row.hint)});
        EXPECT_TRUE(fits);
    }
}

TEST_F(BindingTest, HostModesWithoutBindingOrDictionaryRefuse) {
    BindingDialogCloser accept(1);
    util->setAppType(0);
    EXPECT_FALSE(view()->ide_supportBind());
    EXPECT_FALSE(file->editBinding(view(), object("a")));
    // The fixture writes no dictionary, so this mode has none to find.
    util->setAppType(2);  // no "/数据模型/Dictionary.rec"
    EXPECT_FALSE(file->editBinding(view(), object("a")));
    util->setAppType(1);
    // Mode 1 allows editing in the other tests, so here it is the empty reader that is refused.
    EXPECT_FALSE(file->editBinding(view(), kx::DbObjectReader()));
    // All the refusals come before a dialog is opened.
    EXPECT_EQ(accept.shown, 0);
    EXPECT_TRUE(undoSteps().empty());
}

TEST_F(BindingTest, DeletedObjectsClearOnlyTheMapsThatNameThemWhole) {
    kx::Data tree;
    ASSERT_NE(kx::readPxlFile(folder_.path().toStdWString() + L"/drawing.pxl", tree), kx::PXL_NONE);
    for (const char* section : {"define", "interface"}) {
        // Fills the document's definitions from the saved drawing, so the maps of p1 to p3 are
        // there to be cleared.
        file->scriptDefineModel().classDefine().push(tree.const_at(section));
    }
    file->scriptDefineModel().load(folder_.path().toStdWString() + L"/drawing.pxl");
    file->onDrawingLoaded(true);
    BindingObserver observer;
    // Added after the load has been reported, so "loaded" is not among the entries seen.
    file->addObserver(&observer);
    // Only the report is made; the object itself stays in the drawing. Clearing the maps therefore
    // depends on the ids passed here.
    view()->ideAdapter()->objectsDeleted(view(), {"a"});
    auto mapOf = [&](const std::string& name) {
        Record description("d");
        std::string key = name;
        int kind = 4;
        kivtest::call(file, "describeDefinition", kind, key, description);
        // Starts as "?" so that a map that was never delivered can't pass for one that was
        // cleared.
        std::string map = "?";
        description.getValueByName("map", map);
        return map;
    };
    EXPECT_EQ(mapOf("p1"), "");
    EXPECT_EQ(mapOf("p2"), "ab.speed");
    EXPECT_EQ(mapOf("p3"), "");
    // The deletion report alone makes the document announce an empty selection.
    EXPECT_EQ(observer.seen, std::vector<std::string>{"selection 0"});
    file->removeObserver(&observer);
}

TEST_F(BindingTest, ReportsReachTheObserversAndMarkTheDocument) {
    BindingObserver observer;
    file->addObserver(&observer);
    kx::IIdeAdapter* adapter = view()->ideAdapter();
    ASSERT_NE(adapter, nullptr);
    adapter->onLoaded(true);
    adapter->documentChanged();
    adapter->selectionChanged(view(), {object("a")});
    // Starts as true, so the check below passes only if the call really wrote false: loading,
    // resetting and selecting don't mark the document.
    bool changed = true;
    kivtest::call(file, "getChanged", changed);
    EXPECT_FALSE(changed);
    adapter->objectsChanged(view(), {});
    kivtest::call(file, "getChanged", changed);
    EXPECT_TRUE(changed) << "an empty report still notifies kind 4 once loaded";
    adapter->objectsChanged(view(), {object("a")});
    EXPECT_TRUE(adapter->requestDeleteObject(view(), object("a")));
    EXPECT_FALSE(adapter->DbSetMade(view(), {}, object("a")));
    // Neither the delete request, which is granted, nor DbSetMade(), which is declined, adds an
    // entry.
    EXPECT_EQ(observer.seen, (std::vector<std::string>{"loaded", "reset", "selection 1",
                                                       "changed 0", "changed 1"}));
    // The observer is a local object, so it is taken off before the document is released.
    file->removeObserver(&observer);
    // The document going leaves the view without an adapter.
    release(file);
    EXPECT_EQ(view()->ideAdapter(), nullptr);
}

}  // namespace
