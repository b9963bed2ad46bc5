// The component property view over UI editors on real design widgets and the test bundle's
// recording property grid: the update record of a class definition, the last update of a turn
// and the rename after it, the grid kept on re-activation, updates dropped once their design
// goes, and the refused rename.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designerviewtesting.h"
#include "kiv.designer/views/componentpropertyviewimpl.h"
#include "kiv.designer/views/propertyupdate.h"
#include "kiv.designer/views/refusalbeep.h"
#include "kiv.gui/design/idesignwidgets.h"
#include "kiv/data/recordref.h"
#include "kiv/runtime/config.h"

namespace {

using designertest::ViewsTest;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::designer::ComponentPropertyViewImpl;
using kiv::designer::UIEditorImpl;

// countBeep is a plain function that carries no state, so its count lives here; SetUp zeroes it
// before the hook is set, and a test starts counting from nothing.
int beeps = 0;
void countBeep() {
    ++beeps;
}

// Lists the direct children in stored order with duplicates kept, so comparing the result with a
// vector checks order and number as well as names.
std::vector<std::string> keywordsOf(const Record& record) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < record.count(); ++i) out.push_back(record.const_at(i).keyword());
    return out;
}

// Leaves a test with a created view, one open form page holding two objects and an empty journal.
// No editor has been activated yet: a test that wants the view to follow the design calls
// onEditorActivate itself. The view's handlers queue their grid work, so runTurn has to come
// before a look at what an activation or selection shows.
class PropertyViewTest : public ViewsTest {
protected:
    void prepareBundles() override {
        ViewsTest::prepareBundles();
        useRecordingPropertyGrid();
    }
    void SetUp() override {
        ViewsTest::SetUp();
        beeps = 0;
        // Set before the view exists, so that a refusal is counted from the start; TearDown takes
        // the counter off again before the base class cleans up.
        kiv::designer::setRefusalBeep(&countBeep);
        view = local<ComponentPropertyViewImpl>("kiv.designer.ComponentPropertyView");
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->createView(), RESULT_OK);
        design = openFormPage(editor);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(design, nullptr);
        objects = sceneObjects();
        // The tests index objects[0] and objects[1] without a check of their own, and the first
        // must be the label whose text is read back below.
        ASSERT_EQ(objects.size(), 2u);
        // Comes last, so that grid calls recorded while the view and the page were being opened
        // don't count towards a test.
        clearJournal();
    }
    void TearDown() override {
        kiv::designer::setRefusalBeep(nullptr);
        ViewsTest::TearDown();
    }

    // The paths of the scene's objects.
    std::vector<std::string> sceneObjects() {
        kiv::data::RecordRef tree;
        std::vector<std::string> out;
        // An unreadable design gives an empty list, which the count check in SetUp turns into a
        // failure.
        if (design->designRecord(tree) != RESULT_OK) return out;
        const Record& scene = tree.record().const_at(std::string("scene"));
        // A tree without a "scene" child yields an invalid record, and the loop then adds nothing.
        // scene refers into tree, which has to stay alive until the loop is done.
        for (unsigned i = 0; scene.isValid() && i < scene.count(); ++i) {
            out.push_back("scene." + scene.const_at(i).keyword());
        }
        return out;
    }
    std::vector<std::string> gridCalls() {
        std::vector<std::string> out;
        for (const std::string& entry : entries()) {
            // rfind with position 0 is a prefix test. The prefix "setObject" also takes in
            // "setObjectValues", so three kinds of call pass, in the order they were recorded;
            // other journal entries are dropped.
            if (entry.rfind("setObject", 0) == 0 || entry.rfind("setPropertyDefine", 0) == 0) {
                out.push_back(entry);
            }
        }
        return out;
    }
    // The grid calls without the rows they carry: which object, in which order.
    std::vector<std::string> gridTargets() {
        std::vector<std::string> out;
        for (const std::string& call : gridCalls()) {
            if (call.rfind("setPropertyDefine", 0) == 0) {
                out.push_back("setPropertyDefine");
            } else if (call.rfind("setObjectValues", 0) == 0) {
                // Cuts the call at the bar where its rows begin and puts the bracket back:
                // "setObjectValues(scene.a,a|...)" becomes "setObjectValues(scene.a,a)". A plain
                // setObject carries no rows and is kept whole by the last branch.
                out.push_back(call.substr(0, call.find('|')) + ")");
            } else {
                out.push_back(call);
            }
        }
        return out;
    }
    // Builds the shortened form that gridTargets returns, the object's name being what follows the
    // last dot: "scene.a" gives "setObjectValues(scene.a,a)". A path without a dot is its own
    // name, since npos + 1 wraps to 0.
    static std::string valuesFor(const std::string& path) {
        return "setObjectValues(" + path + "," + path.substr(path.rfind('.') + 1) + ")";
    }

    ComponentPropertyViewImpl* view = nullptr;
    UIEditorImpl* editor = nullptr;
    kiv::gui::IDesignWidget* design = nullptr;
    std::vector<std::string> objects;
};

TEST_F(PropertyViewTest, TheUpdateOfAClassDefinitionKeepsTheDesignPropertiesWithAccess) {
    Record definition("fixture");
    Record& designProperties = definition.push("design").push("properties");
    // Returns the new entry so that the caller can chain further fields onto it. A null access
    // leaves the field out altogether, which is the case Hidden needs.
    auto entry = [&](const char* name, const char* access) -> Record& {
        Record& property = designProperties.push("property");
        property.setValueByName("name", std::string(name));
        if (access != nullptr) property.setValueByName("access", std::string(access));
        return property;
    };
    entry("Label", "rw")
        .setValueByName("editor", std::wstring(L"textEditor"))
        .setValueByName("render", std::wstring(L"textRender"));
    entry("Hidden", nullptr);
    entry("NoSuchProperty", "r");
    entry("IconId", "rw");
    Record& properties = definition.push("properties");
    // The class's own list names the properties in another order than the design list and adds one
    // the design list lacks, so the result tells which list a section follows. None has a "set":
    // here the design entry's "access" decides, not whether the property can be written.
    for (const char* name : {"IconId", "Hidden", "Other", "NoSuchProperty", "Label"}) {
        properties.push(name).setValueByName("get", std::string(")C"));
    }
    const std::string path = objects.front();
    Record update;
    // The definition supplies names and access, while the values are read from the live object at
    // path; nothing has to be selected or activated for that.
    kiv::designer::definitionUpdate(*design, path, definition, update);

    EXPECT_EQ(update.keyword(), "updateData");
    std::string nodePath;
    std::string objectName;
    update.getValueByName("nodePath", nodePath);
    update.getValueByName("objectName", objectName);
    EXPECT_EQ(nodePath, path);
    EXPECT_EQ(objectName, path.substr(path.rfind('.') + 1));
    Record designDefines;
    Record propertyDefines;
    Record values;
    ASSERT_TRUE(update.getValueByName("designDefines", designDefines));
    ASSERT_TRUE(update.getValueByName("propertyDefines", propertyDefines));
    ASSERT_TRUE(update.getValueByName("propertyValue", values));
    // The design entries are passed on unfiltered, Hidden among them; the access rule applies to
    // the two sections checked next.
    EXPECT_EQ(designDefines.count(), 4u);
    // In the order of "properties"; an entry without "access" and an undeclared one left out.
    EXPECT_EQ(propertyDefines.keyword(), "properties");
    EXPECT_EQ(keywordsOf(propertyDefines),
              (std::vector<std::string>{"IconId", "NoSuchProperty", "Label"}));
    // In the order of "design.properties"; a value the design cannot read is missing.
    ASSERT_EQ(keywordsOf(values), (std::vector<std::string>{"Label", "IconId"}));
    const Record& label = values.const_at(0u);
    std::wstring text;
    EXPECT_TRUE(label.getValueByName("_label", text));
    EXPECT_EQ(text, L"标题");
    std::wstring editorName;
    std::wstring renderName;
    EXPECT_TRUE(label.getValueByName("____editor", editorName));
    EXPECT_TRUE(label.getValueByName("____render", renderName));
    EXPECT_EQ(editorName, L"textEditor");
    EXPECT_EQ(renderName, L"textRender");
    // The value keeps its own properties beside the two.
    std::string order;
    EXPECT_TRUE(label.getValueByName("____order", order));
    // IconId's design entry names no editor, so the key is absent rather than empty.
    EXPECT_FALSE(values.const_at(1u).getValueByName("____editor").isValueValid());
}

// The runtime's classes describe no part names: a define without them takes the shown value's
// keys (the shown editor's left out), which the grid makes its part rows of; a define naming
// its parts keeps them.
TEST_F(PropertyViewTest, ADefineWithoutPartNamesTakesTheShownValuesKeys) {
    Record definition("fixture");
    Record& designProperties = definition.push("design").push("properties");
    // Both entries name an editor, so a shown value also carries a "____editor" key. Label's
    // expected parts being just "_label" proves that this key is skipped.
    for (const char* name : {"Label", "IconId"}) {
        designProperties.push("property")
            .setValueByName("name", std::string(name))
            .setValueByName("access", std::string("rw"))
            .setValueByName("editor", std::wstring(L"textEditor"));
    }
    Record& properties = definition.push("properties");
    // An empty "ps" counts as no part names: Label's is filled from its value, while IconId's
    // "icon" below is left as it stands.
    properties.push("Label")
        .setValueByName("get", std::string(")C"))
        .setValueByName("set", std::string("#C"))
        .setValueByName("ps", std::string());
    properties.push("IconId")
        .setValueByName("get", std::string(")B"))
        .setValueByName("set", std::string("#B"))
        .setValueByName("ps", std::string("icon"));
    Record update;
    kiv::designer::definitionUpdate(*design, objects.front(), definition, update);
    Record propertyDefines;
    ASSERT_TRUE(update.getValueByName("propertyDefines", propertyDefines));
    ASSERT_EQ(keywordsOf(propertyDefines), (std::vector<std::string>{"Label", "IconId"}));
    std::string parts;
    EXPECT_TRUE(propertyDefines.const_at(0u).getValueByName("ps", parts));
    EXPECT_EQ(parts, "_label");
    EXPECT_TRUE(propertyDefines.const_at(1u).getValueByName("ps", parts));
    EXPECT_EQ(parts, "icon");
}

// A define without part names takes them from the shown value: in its declared order when it
// carries one (its keys are stored sorted), never a "____" key, nothing from a value the
// design refused to read.
TEST(PartNamesByValue, FollowTheDeclaredOrderAndSkipTheShownKeys) {
    struct Case {
        const char* name;
        const char* define;
        const char* shown;  // null: the design refused the read
        const char* parts;  // null: no "ps" set
    };
    // In the first case the value's keys are stored as _height, _width, but its declared order
    // "_width,_height" wins and comes out separated by a blank. An empty declared order falls back
    // to the stored keys. In the last case "ps" already names _width, so neither the second part
    // nor the declared order changes it.
    const Case cases[] = {
        {"declared order", "Size{}",
         "Size{ int32 _height=1; int32 _width=2; string ____order=\"_width,_height\"; }",
         "_width _height"},
        {"key order without one", "Size{ string ps; }", "Size{ int32 _height=1; int32 _width=2; }",
         "_height _width"},
        {"empty declared order", "Size{}",
         "Size{ int32 _height=1; int32 _width=2; string ____order; }", "_height _width"},
        {"only shown keys", "Label{}",
         "Label{ string ____order; wstring ____editor=\"textEditor\"; }", nullptr},
        {"refused read", "Label{}", nullptr, nullptr},
        {"parts named", "Size{ string ps=\"_width\"; }",
         "Size{ int32 _height=1; int32 _width=2; string ____order=\"_height,_width\"; }", "_width"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record define;
        ASSERT_TRUE(define.loadFromString(c.define));
        Record shown;
        if (c.shown != nullptr) {
            ASSERT_TRUE(shown.loadFromString(c.shown));
        }
        // Stays empty, so looking up "Label" in it gives the invalid record that stands for a
        // refused read.
        Record values("propertyValue");
        kiv::designer::namePartsByValue(
            define, c.shown != nullptr ? shown : values.const_at(std::string("Label")));
        std::string parts;
        // The read must come first, as it fills parts for the test on its right. An empty "ps"
        // counts as unset, because some defines start out with one.
        EXPECT_EQ(define.getValueByName("ps", parts) && !parts.empty(), c.parts != nullptr);
        if (c.parts != nullptr) {
            EXPECT_EQ(parts, c.parts);
        }
    }
}

// An editor named in narrow text is shown wide; an entry without a name shows nothing.
TEST_F(PropertyViewTest, AnEditorInNarrowTextIsShownWideAndAnEntryWithoutNameIsLeftOut) {
    Record definition("fixture");
    Record& designProperties = definition.push("design").push("properties");
    // Has access but no name, so there is no property to look up, and the single Label expected
    // below shows it was passed over.
    designProperties.push("property").setValueByName("access", std::string("rw"));
    designProperties.push("property")
        .setValueByName("name", std::string("Label"))
        .setValueByName("access", std::string("rw"))
        .setValueByName("editor", std::string("textEditor"));
    definition.push("properties").push("Label").setValueByName("get", std::string(")C"));
    Record update;
    kiv::designer::definitionUpdate(*design, objects.front(), definition, update);
    Record values;
    ASSERT_TRUE(update.getValueByName("propertyValue", values));
    ASSERT_EQ(keywordsOf(values), (std::vector<std::string>{"Label"}));
    // Checks the stored type itself, as a successful read into wide text need not prove that the
    // value is held wide.
    const kiv::data::Variant& editorName = values.const_at(0u).getValueByName("____editor");
    EXPECT_EQ(editorName.type(), kiv::type::TYPE_WSTR);
    std::wstring text;
    EXPECT_TRUE(editorName.get(text));
    EXPECT_EQ(text, L"textEditor");
    EXPECT_FALSE(values.const_at(0u).getValueByName("____render").isValueValid());
}

// The GUI bundle's widget classes name no design properties: every property they can both
// read and write stands in, so a selected widget still shows its rows.
TEST_F(PropertyViewTest, AClassWithoutDesignPropertiesShowsWhatItCanReadAndWrite) {
    Record definition("fixture");
    Record& properties = definition.push("properties");
    properties.push("Label")
        .setValueByName("get", std::string(")C"))
        .setValueByName("set", std::string("#C"));
    // Can be read but has no "set", so it drops out of both sections when there is no design list
    // to grant access.
    properties.push("ReadOnly").setValueByName("get", std::string(")C"));
    properties.push("IconId")
        .setValueByName("get", std::string(")B"))
        .setValueByName("set", std::string("#B"));
    Record update;
    kiv::designer::definitionUpdate(*design, objects.front(), definition, update);
    Record propertyDefines;
    Record values;
    ASSERT_TRUE(update.getValueByName("propertyDefines", propertyDefines));
    ASSERT_TRUE(update.getValueByName("propertyValue", values));
    EXPECT_EQ(keywordsOf(propertyDefines), (std::vector<std::string>{"Label", "IconId"}));
    EXPECT_EQ(keywordsOf(values), (std::vector<std::string>{"Label", "IconId"}));
}

TEST_F(PropertyViewTest, ATurnShowsItsLastSelectionAndThenTheRename) {
    // The activation gets a turn of its own and its calls are cleared, so the journal then holds
    // just what the selections and the rename cause.
    view->onEditorActivate(editorFeature(editor));
    runTurn();
    clearJournal();
    design->select(objects[0]);
    view->onEditorSelected(design, objects[0]);
    design->select(objects[1]);
    view->onEditorSelected(design, objects[1]);
    // Just the event is sent; the design's object keeps its old path, so the queued selection can
    // still read its values when the turn runs.
    view->onEditorRenamed(design, objects[1], "scene.renamed");
    EXPECT_TRUE(gridCalls().empty());
    runTurn();
    EXPECT_EQ(gridTargets(), (std::vector<std::string>{"setPropertyDefine", valuesFor(objects[1]),
                                                       "setObject(scene.renamed,renamed)"}));
    // "setPropertyDefine(|)" is the form sent when the grid is cleared, so anything else means
    // that rows were passed.
    EXPECT_NE(gridCalls().front(), "setPropertyDefine(|)") << "a real widget shows its rows";
}

TEST_F(PropertyViewTest,
       ReactivatingTheShownEditorKeepsItsObjectAndAnotherObjectsChangeKeepsTheGrid) {
    view->onEditorActivate(editorFeature(editor));
    design->select(objects[0]);
    view->onEditorSelected(design, objects[0]);
    runTurn();
    clearJournal();
    // Activating the editor already shown fills the grid again, and with objects[0] still as the
    // object.
    view->onEditorActivate(editorFeature(editor));
    runTurn();
    EXPECT_EQ(gridTargets(),
              (std::vector<std::string>{"setPropertyDefine", valuesFor(objects[0])}));
    clearJournal();
    view->onEditorModified(design, objects[1], "Label");
    runTurn();
    EXPECT_TRUE(gridCalls().empty());
    // The same event for the object on show sends the defines and the values again, not just the
    // changed property.
    view->onEditorModified(design, objects[0], "Label");
    runTurn();
    EXPECT_EQ(gridTargets(),
              (std::vector<std::string>{"setPropertyDefine", valuesFor(objects[0])}));
}

TEST_F(PropertyViewTest, AnUpdateQueuedBeforeItsEditorGoesIsDropped) {
    view->onEditorActivate(editorFeature(editor));
    design->select(objects[0]);
    view->onEditorSelected(design, objects[0]);
    view->onEditorRenamed(design, objects[0], "scene.late");
    // No turn has run, so the selection and the rename are both still queued. The view's handler
    // is called directly and the editor itself stays open, so the view has to drop them on the
    // strength of this event.
    view->onEditorDestroy(editorFeature(editor));
    // The grid is cleared at once ...
    EXPECT_EQ(gridCalls(),
              (std::vector<std::string>{"setPropertyDefine(|)", "setObjectValues(,|)"}));
    EXPECT_EQ(view->currentDesignWidget(), nullptr);
    clearJournal();
    // ... and what was queued for the design gone never refills it.
    runTurn();
    EXPECT_TRUE(gridCalls().empty());
    // With no current design, an edit or a rename arriving late from the grid has nothing to act
    // on and answers RESULT_NONE.
    EXPECT_EQ(view->setPropertyValue(objects[0], Record("Label")), RESULT_NONE);
    EXPECT_EQ(view->renameObject(objects[0], "x"), RESULT_NONE);
}

TEST_F(PropertyViewTest, ARefusedRenameBeepsAndKeepsTheName) {
    view->onEditorActivate(editorFeature(editor));
    // Both objects are children of the scene, so the bare name of the second is already in use
    // beside the first.
    const std::string taken = objects[1].substr(objects[1].rfind('.') + 1);
    EXPECT_EQ(view->renameObject(objects[0], taken), RESULT_NONE);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(sceneObjects(), objects);
    // Takes a full path and a bare new name; just the last part of the path changes, and the
    // object keeps its place in the scene.
    EXPECT_EQ(view->renameObject(objects[0], "caption"), RESULT_OK);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(sceneObjects().front(), "scene.caption");
}

TEST_F(PropertyViewTest, TheViewPlugsItselfIntoTheGridAndReportsItsDockSettings) {
    EXPECT_NE(view->propertyGrid(), nullptr);
    EXPECT_NE(view->focusUnit(), nullptr);
    std::wstring title;
    std::string icon;
    // Starts as true, so a view that left it untouched would fail the check below.
    bool closeable = true;
    view->title(title);
    view->iconId(icon);
    view->isCloseable(closeable);
    EXPECT_EQ(title, L"属性");
    EXPECT_EQ(icon, "kiv.designer.icon.property");
    EXPECT_FALSE(closeable);
    EXPECT_EQ(view->propertyDefine(), "kiv.designer.file.propertydefine");
}

// A part's value edited in the grid comes back with the keys only the grid reads; on a module
// page the design stores the value as given, so they are dropped before it and never reach
// the saved module.
TEST_F(PropertyViewTest, AnEditedModulePartIsSavedWithoutTheGridsKeys) {
    std::string text = designertest::formWithGuid();
    // 16 is the length of the text searched for, four blanks, "components{" and the line break, so
    // the worker lands as the first entry of the section. This relies on the form's text having
    // exactly that indentation.
    text.insert(text.find("    components{\n") + 16,
                "      worker{ string component=\"kiv.gui.Label\";\n"
                "              properties{ Label{ wstring _label=\"w\"; } } }\n");
    UIEditorImpl* moduleEditor = openEditor(writeModule("parts.jm", text));
    ASSERT_NE(moduleEditor, nullptr);
    auto* moduleDesign = kiv::gui::IDesignWidget::cast(moduleEditor->designWidget());
    ASSERT_NE(moduleDesign, nullptr);
    ASSERT_EQ(moduleDesign->setDesignViewType(kiv::gui::IDesignWidget::kModulePage), RESULT_OK);
    // setPropertyValue acts on the design of the activated editor, and the fixture's own form page
    // is open as well.
    view->onEditorActivate(editorFeature(moduleEditor));
    runTurn();
    Record label("Label");
    label.setValueByName("_label", std::wstring(L"x"));
    label.setValueByName("____editor", std::wstring(L"textEditor"));
    label.setValueByName("____render", std::wstring(L"textRender"));
    label.setValueByName("____order", std::string("_label"));
    // The worker is a component of the module and not an object of the scene, so its path is the
    // bare name without "scene." in front.
    ASSERT_EQ(view->setPropertyValue("worker", label), RESULT_OK);
    Record module("module");
    ASSERT_EQ(moduleDesign->save(module), RESULT_OK);
    const Record& stored = module.const_atPath("content/components/worker/properties/Label");
    // Must stop the test: on an invalid record the checks for absent keys below would pass without
    // proving anything.
    ASSERT_TRUE(stored.isValid());
    std::wstring saved;
    EXPECT_TRUE(stored.getValueByName("_label", saved));
    EXPECT_EQ(saved, L"x");
    EXPECT_FALSE(stored.getValueByName("____editor").isValueValid());
    EXPECT_FALSE(stored.getValueByName("____render").isValueValid());
    // Makes the view let go of the module's design before the fixture is torn down.
    view->onEditorDestroy(editorFeature(moduleEditor));
}

}  // namespace
