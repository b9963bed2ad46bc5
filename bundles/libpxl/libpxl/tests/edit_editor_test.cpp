// Editor kinds by name: the registry, the default editor and switching a view's editor.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/services.h"
#include "kx/data/data.h"
#include "kx/edit/defaulteditor.h"
#include "kx/edit/editordefine.h"
#include "kx/model/model.h"
#include "kx/view/ideadapter.h"
#include "kx/view/uiview.h"

namespace {

using kx::DbObjectReader;
using kx::EditorDefine;
using kx::IEditor;

// Editors that remember which factory made them.
class TaggedEditor : public kx::DefaultEditor {
public:
    // The tag sits beside the base editor's own state, so a test can tell from the finished object
    // which factory ran, even though the registry was asked by name.
    TaggedEditor(EditorDefine& definition, kx::View& view, int tag)
        : kx::DefaultEditor(definition, view), tag(tag) {}
    int tag;
};

// Hands back a plain new object. The tests put what createEditor returns into a unique_ptr, so
// whoever asks for an editor owns it.
IEditor* makeFirst(EditorDefine& definition, kx::View& view) {
    return new TaggedEditor(definition, view, 1);
}
IEditor* makeSecond(EditorDefine& definition, kx::View& view) {
    return new TaggedEditor(definition, view, 2);
}

// Gives 0 for an editor of another kind and for null, since dynamic_cast of a null pointer yields
// null. The real tags therefore start at 1.
int tagOf(IEditor* editor) {
    auto* tagged = dynamic_cast<TaggedEditor*>(editor);
    return tagged ? tagged->tag : 0;
}

// An editor with a selection of its own; counts the calls a switch makes.
class SelectingEditor : public kx::DefaultEditor {
public:
    using kx::DefaultEditor::DefaultEditor;
    Features features() const override { return FeatureSelect; }
    // The count tells a hand-over by the view from a fresh start: a switch without an adapter
    // leaves it at 0, one with an adapter brings it to 1.
    bool setSelection(const std::vector<DbObjectReader>& objects) override {
        ++setCalls;
        selection = objects;
        return true;
    }
    // Replaces the caller's list instead of adding to it, and gives the same answer whatever the
    // flag says.
    void getSelection(std::vector<DbObjectReader>& out, bool) const override { out = selection; }
    int selectionCount() const override { return static_cast<int>(selection.size()); }
    bool hasSelection() const override { return !selection.empty(); }
    ~SelectingEditor() override { ++destroyed; }

    std::vector<DbObjectReader> selection;
    int setCalls = 0;
    // Static because the instance is gone by the time a test looks. It keeps growing from test to
    // test, so compare it with a value read just before the switch.
    static int destroyed;
};
int SelectingEditor::destroyed = 0;

IEditor* makeSelecting(EditorDefine& definition, kx::View& view) {
    return new SelectingEditor(definition, view);
}

// Keeps what selectionChanged and actionStatusChanged report. The other callbacks store nothing
// and give fixed answers.
class RecordingAdapter : public kx::IIdeAdapter {
public:
    bool supportBind() override { return false; }
    void onLoaded(bool) override {}
    void documentChanged() override {}
    // Each report becomes one entry even when its list is empty, so "reported an empty selection"
    // stays distinct from "reported nothing".
    void selectionChanged(kx::View*, const std::vector<DbObjectReader>& objects) override {
        selections.push_back(objects);
    }
    void objectsChanged(kx::View*, const std::vector<DbObjectReader>&) override {}
    void objectsRefreshed(kx::View*, const std::vector<DbObjectReader>&) override {}
    void objectsAdded(kx::View*, const std::vector<DbObjectReader>&) override {}
    bool requestDeleteObject(kx::View*, const DbObjectReader&) override { return true; }
    void objectsDeleted(kx::View*, const std::vector<std::string>&) override {}
    bool objectBindData(kx::View*, const DbObjectReader&) override { return false; }
    void actionStatusChanged(kx::View*, kx::ViewActionType type) override {
        statuses.push_back(type);
    }
    void DbSetExploded(kx::View*, const std::string&, const std::map<std::string, std::string>&,
                       const std::vector<DbObjectReader>&) override {}
    bool DbSetMade(kx::View*, const std::vector<std::string>&, const DbObjectReader&) override {
        return true;
    }

    std::vector<std::vector<DbObjectReader>> selections;
    std::vector<kx::ViewActionType> statuses;
};

// ---- registry

TEST(EditorRegistry, FirstRegistrationOfANameWins) {
    entitytest::Scene scene;
    // Constructing a definition is what registers it, so no explicit call comes before the lookup
    // below.
    EditorDefine first("EdTest.Twice", L"第一", &makeFirst);
    EditorDefine second("EdTest.Twice", L"第二", &makeSecond);
    EXPECT_EQ(second.title(), L"第二") << "the ignored definition keeps its own title";
    EXPECT_EQ(kx::editorRegistry().find("EdTest.Twice"), &first);
    // Asking explicitly is refused as well while the first definition holds the name.
    EXPECT_FALSE(kx::registerEditor(kx::editorRegistry(), &second));

    std::unique_ptr<IEditor> editor(kx::createEditor("EdTest.Twice", scene.view));
    // Tag 1 shows that the factory came from the registry entry, not from the definition made
    // last.
    EXPECT_EQ(tagOf(editor.get()), 1);
    EXPECT_EQ(editor->name(), "EdTest.Twice");
    EXPECT_EQ(&editor->view(), &scene.view);
    EXPECT_EQ(&editor->definition(), &first);

    kx::Data node("EdTest.Twice");
    EXPECT_TRUE(kx::describeEditor("EdTest.Twice", node));
    // The definition holds a wide string, while the node returns the same title as narrow text.
    EXPECT_EQ(node.getString("title", ""), "第一");
}

TEST(EditorRegistry, InvalidDefinitionsAreNeverRegistered) {
    struct Case {
        const char* name;
        EditorDefine::Factory factory;
    };
    // Each case spoils one thing: the factory, the length of the name, or the name pointer itself.
    // The title is kept in all three, so a readable title says nothing about validity.
    for (const Case& c :
         {Case{"EdTest.NoFactory", nullptr}, Case{"", &makeFirst}, Case{nullptr, &makeFirst}}) {
        EditorDefine definition(c.name, L"x", c.factory);
        EXPECT_FALSE(definition.isValid());
        EXPECT_EQ(definition.title(), L"x");
        EXPECT_FALSE(kx::registerEditor(kx::editorRegistry(), &definition));
        // A null name is looked up as an empty one, because a std::string must not be built from a
        // null pointer.
        EXPECT_EQ(kx::editorRegistry().find(c.name ? c.name : ""), nullptr);
    }
    EXPECT_FALSE(kx::registerEditor(kx::editorRegistry(), nullptr));

    // A null title is accepted and read back as an empty string; it does not stop the
    // registration.
    EditorDefine untitled("EdTest.Untitled", nullptr, &makeFirst);
    EXPECT_TRUE(untitled.isValid());
    EXPECT_TRUE(untitled.title().empty());
    EXPECT_EQ(kx::editorRegistry().find("EdTest.Untitled"), &untitled);
}

TEST(EditorRegistry, UnknownNamesFallBackToTheDefaultEditor) {
    entitytest::Scene scene;
    std::unique_ptr<IEditor> editor(kx::createEditor("EdTest.Nobody", scene.view));
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(dynamic_cast<kx::DefaultEditor*>(editor.get()), nullptr);
    // The name is that of the definition really used, not the one that was asked for.
    EXPECT_EQ(editor->name(), "DefaultEditor");
    EXPECT_EQ(editor->features(), 0u);

    // Neither the default kind nor an unknown one has a title to write.
    for (const char* name : {"DefaultEditor", "EdTest.Nobody"}) {
        kx::Data node(name);
        EXPECT_TRUE(kx::describeEditor(name, node));
        // The entry is absent rather than empty, although describeEditor reports success.
        EXPECT_FALSE(node.getValue("title").isValid()) << name;
    }
}

TEST(EditorRegistry, ADyingDefinitionLeavesTheRegistry) {
    entitytest::Scene scene;
    {
        EditorDefine local("EdTest.Local", L"局部", &makeSecond);
        { EditorDefine copy(local); }  // a copy is not registered and leaves the entry alone
        // The copy has been destroyed by now. If its destructor removed the entry by name alone,
        // without checking whose entry it is, this lookup would give null.
        EXPECT_EQ(kx::editorRegistry().find("EdTest.Local"), &local);
    }
    EXPECT_EQ(kx::editorRegistry().find("EdTest.Local"), nullptr);
    {
        EditorDefine original("EdTest.Moved", L"", &makeFirst);
        // Both objects die at the end of this block, the moved one first, so the check below
        // covers the entry whichever of the two held it.
        EditorDefine moved(std::move(original));
    }
    EXPECT_EQ(kx::editorRegistry().find("EdTest.Moved"), nullptr) << "no entry is left dangling";
    std::unique_ptr<IEditor> editor(kx::createEditor("EdTest.Local", scene.view));
    EXPECT_EQ(editor->name(), "DefaultEditor");
}

TEST(EditorRegistry, ReleaseIsHookedIntoStopAndTheRegistryComesBack) {
    kx::EditorRegistry& registry = kx::editorRegistry();
    EXPECT_EQ(kx::libraryServices().releaseEditors, &kx::releaseEditorRegistry);

    // Definitions of other tests are put back afterwards; the built-in ones come back anew.
    const std::map<std::string, EditorDefine*> before = registry.definitions();
    // Made after the copy in before was taken, so the loop at the end does not put it back.
    EditorDefine survivor("EdTest.Survivor", L"", &makeFirst);
    kx::releaseEditorRegistry();
    kx::EditorRegistry& fresh = kx::editorRegistry();
    EXPECT_EQ(fresh.find("EdTest.Survivor"), nullptr);
    ASSERT_NE(fresh.find("DefaultEditor"), nullptr);
    // For a missing name lookup refers to the default definition, where find gives null.
    EXPECT_EQ(&fresh.lookup("EdTest.Survivor"), &fresh.defaultDefinition());
    // The copied map points at the definition objects themselves, so an old entry goes back
    // without making a new object. Names the fresh registry already has are skipped.
    for (const auto& [name, definition] : before)
        if (!fresh.find(name)) kx::registerEditor(fresh, definition);
}

// ---- the default editor

TEST(DefaultEditor, AnswersNothing) {
    entitytest::Scene scene;
    std::unique_ptr<IEditor> editor(kx::createEditor("DefaultEditor", scene.view));
    entitytest::Box box(QRectF(0, 0, 1, 1), nullptr, nullptr);
    // Starts with one object so that both clearing and appending would show, as a size of 0 or 2.
    std::vector<DbObjectReader> list{DbObjectReader(&box)};
    editor->getSelection(list, true);
    EXPECT_EQ(list.size(), 1u) << "the list is left untouched";
    EXPECT_FALSE(editor->setSelection(list));
    EXPECT_FALSE(editor->appendToSelection(&box));
    EXPECT_EQ(editor->selectionCount(), 0);
    EXPECT_EQ(editor->entityUnderGrip(), nullptr);
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_FALSE(editor->decoratesEntities());
    // Starts false, so the check after the press shows that the editor did not set it.
    bool changed = false;
    EXPECT_FALSE(editor->mousePress(QPointF(), Qt::NoModifier, true, changed));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(editor->isSelected(&box));
    EXPECT_FALSE(editor->reserved());
}

// ---- switching a view's editor

class EditorSwitch : public ::testing::Test {
protected:
    // Runs once the members exist: selecting_ has to be registered before the view can take its
    // title into the table.
    EditorSwitch() {
        scene_.view.addEditorSupport("EdTest.Selecting");
        scene_.view.addEditorSupport(entitytest::testEditorDefine(4).className());
    }

    // Makes the selecting editor active with the two boxes selected.
    SelectingEditor& selectTwo() {
        EXPECT_TRUE(scene_.view.setEditor("EdTest.Selecting"));
        auto* editor = dynamic_cast<SelectingEditor*>(scene_.view.editor());
        EXPECT_NE(editor, nullptr);
        // Written straight into the field, so setCalls still counts nothing but calls made by the
        // view.
        editor->selection = {DbObjectReader(&a_), DbObjectReader(&b_)};
        return *editor;
    }

    // Must stay above scene_. Members are destroyed in reverse order, so the definition outlives
    // the view and the editor made from it.
    EditorDefine selecting_{"EdTest.Selecting", L"选择测试", &makeSelecting};
    entitytest::Scene scene_;
    entitytest::Box a_{QRectF(0, 0, 1, 1), nullptr, nullptr};
    entitytest::Box b_{QRectF(2, 2, 1, 1), nullptr, nullptr};
};

TEST_F(EditorSwitch, ANewViewStartsWithTheDefaultEditor) {
    kx::Model model;
    kx::View view(model, nullptr);
    ASSERT_NE(view.editor(), nullptr);
    EXPECT_EQ(view.editor()->name(), "DefaultEditor");
    EXPECT_EQ(view.editorFeatures(), 0u);
    // The default kind is in the table without any addEditorSupport call.
    EXPECT_TRUE(view.editorTable().find("DefaultEditor").isValid());
}

TEST_F(EditorSwitch, TheTableHoldsTheTitlesAndRefusesOtherNames) {
    const kx::Data& table = scene_.view.editorTable();
    EXPECT_EQ(table.find("EdTest.Selecting").getString("title", ""), "选择测试");
    EXPECT_FALSE(scene_.view.addEditorSupport("EdTest.Selecting")) << "added once";

    IEditor* before = scene_.view.editor();
    EXPECT_FALSE(scene_.view.setEditor("EdTest.NotInTable"));
    EXPECT_EQ(scene_.view.editor(), before);
}

TEST_F(EditorSwitch, WithoutAdapterTheNewEditorStartsEmpty) {
    selectTwo();
    const int destroyed = SelectingEditor::destroyed;
    ASSERT_TRUE(scene_.view.setEditor(entitytest::testEditorDefine(4).className()));
    // The switch destroys the old editor at once, so a pointer or reference obtained from editor()
    // or selectTwo() before it must not be used afterwards.
    EXPECT_EQ(SelectingEditor::destroyed, destroyed + 1);
    EXPECT_EQ(scene_.view.editorFeatures(), unsigned(IEditor::FeatureGrip));

    // Back to a selecting editor: nothing is handed over without an adapter.
    ASSERT_TRUE(scene_.view.setEditor("EdTest.Selecting"));
    // This is a new object of the same kind; the two boxes selected earlier went away with the
    // first one.
    auto* editor = dynamic_cast<SelectingEditor*>(scene_.view.editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->setCalls, 0);
    EXPECT_TRUE(editor->selection.empty());
}

TEST_F(EditorSwitch, WithAdapterTheSelectionIsHandedOverAndReported) {
    RecordingAdapter adapter;
    scene_.view.setIdeAdapter(&adapter);
    selectTwo();
    // selectTwo has already switched editors with the adapter in place, so its reports are dropped
    // and the counts below start from zero.
    adapter.selections.clear();
    adapter.statuses.clear();

    // Same kind again: the editor object stays and nothing is reported.
    IEditor* active = scene_.view.editor();
    EXPECT_TRUE(scene_.view.setEditor("EdTest.Selecting"));
    EXPECT_EQ(scene_.view.editor(), active);
    EXPECT_TRUE(adapter.selections.empty());

    // The same factory under another name makes this a real switch, because asking for the active
    // name again keeps the editor.
    kx::EditorDefine other("EdTest.Selecting2", L"", &makeSelecting);
    scene_.view.addEditorSupport("EdTest.Selecting2");
    ASSERT_TRUE(scene_.view.setEditor("EdTest.Selecting2"));
    auto* editor = dynamic_cast<SelectingEditor*>(scene_.view.editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->setCalls, 1);
    ASSERT_EQ(editor->selection.size(), 2u);
    EXPECT_EQ(editor->selection[0].object(), &a_);
    EXPECT_EQ(editor->selection[1].object(), &b_);
    // One switch gives one report, and it carries both objects.
    ASSERT_EQ(adapter.selections.size(), 1u);
    EXPECT_EQ(adapter.selections[0].size(), 2u);
    EXPECT_EQ(adapter.statuses, std::vector<kx::ViewActionType>{kx::VA_EDITOR});

    // An editor that keeps no selection reports what it kept: nothing.
    ASSERT_TRUE(scene_.view.setEditor("DefaultEditor"));
    // The list was not cleared since the last switch, so the new report is entry 1. DefaultEditor
    // refuses setSelection, which is why that entry is empty.
    ASSERT_EQ(adapter.selections.size(), 2u);
    EXPECT_TRUE(adapter.selections[1].empty());
    scene_.view.setEditor("EdTest.Selecting");
    // The adapter is local to this test while the view belongs to the fixture, so the view has to
    // let go of it before it dies.
    scene_.view.setIdeAdapter(nullptr);
}

}  // namespace
