// Plug slots of the MVC classes by name: listing blind to case, installing and removing by
// exact names, type checks on the plugged object, nameless removal by interface, and slots
// that forget what is released elsewhere.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.mvc/model/metaimpls.h"
#include "kiv.mvc/mvcids.h"
#include "kiv/component/procargs.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;

// Fixture for the slot tests. Its helper plugsOf lists a slot and fails the test when the owner
// does not know the slot's name.
class MvcPlugs : public mvctest::MvcTest {
protected:
    // An empty single slot is listed as one null entry, not as an empty list, which is why the
    // tests below compare front() with nullptr after a removal. An unknown slot name fails the
    // expectation but still returns the list.
    std::vector<IComponent*> plugsOf(IComponent* owner, const std::string& slot) {
        std::vector<IComponent*> out;
        EXPECT_TRUE(owner->getPlugs(slot, out)) << slot;
        return out;
    }
};

// One install by name and what the slot lists afterwards.
struct InstallCase {
    const char* what;
    const char* ownerId;
    // Passed to installPlugToSlot as written, so a differing case is part of the test:
    // "StyleManager" is refused by the control, whose slot is "styleManager".
    const char* slot;
    const char* plugId;
    // The answer expected from installPlugToSlot. It can be true while the slot stays empty, so it
    // is kept apart from "listed".
    bool installed;
    // The same slot spelled in another case in every row, which checks that getPlugs finds it
    // regardless of case even after a refused install.
    const char* listedAs;
    bool listed;  // the slot lists the plug afterwards
};

TEST_F(MvcPlugs, InstallByExactNameListBlindToCase) {
    // The rows pair accepted and refused plugs. For example "dbviewSet" given a style manager
    // answers true but lists nothing, while "metaManager" given a style manager answers false.
    // Exact names differ between classes too: the control has "styleManager", the UI view
    // "StyleManager".
    const InstallCase cases[] = {
        {"exact name", "kiv.mvc.MVCStateMachineControl", "styleManager", "kiv.mvc.StyleManager",
         true, "STYLEMANAGER", true},
        {"name in another case", "kiv.mvc.MVCStateMachineControl", "StyleManager",
         "kiv.mvc.StyleManager", false, "stylemanager", false},
        {"a component of another class", "kiv.mvc.MVCStateMachineControl", "metaManager",
         "kiv.mvc.StyleManager", false, "MetaManager", false},
        {"a view set without the feature leaves the slot empty", "kiv.mvc.MVCStateMachineControl",
         "dbviewSet", "kiv.mvc.StyleManager", true, "DBVIEWSET", false},
        {"a view set with the feature", "kiv.mvc.MVCStateMachineControl", "dbviewSet",
         "kiv.mvctest.RecordingViewSet", true, "dbviewset", true},
        {"the UI view's style manager", "kiv.mvc.UIView", "StyleManager", "kiv.mvc.StyleManager",
         true, "stylemanager", true},
        {"the meta's attribute slot", "kiv.mvc.BusinessObjectMeta", "_attributeExtends",
         "kiv.mvc.AttributeInfo", true, "_ATTRIBUTEEXTENDS", true},
        {"a reference into the attribute slot", "kiv.mvc.BusinessObjectMeta", "_attributeExtends",
         "kiv.mvc.ReferenceInfo", false, "_attributeextends", false},
        {"a selector's object editor", "kiv.mvc.ObjectList", "_objectEditor",
         "kiv.mvc.ObjectEditor", true, "_OBJECTEDITOR", true},
        {"a date editor is no object editor", "kiv.mvc.ObjectList", "_objectEditor",
         "kiv.mvc.DateEditor", false, "_objecteditor", false},
        {"a filter's object editor", "kiv.mvc.ObjectFilter", "_objectEditor",
         "kiv.mvc.ObjectEditor", true, "_objectEDITOR", true},
        {"a filter's handler slot after its own", "kiv.mvc.ObjectFilter", "EditorEventHandler",
         "kiv.mvc.MetaManager", true, "editoreventhandler", false},
        {"the list manager's meta manager", "kiv.mvc.BusinessObjectListManager", "metaManager",
         "kiv.mvc.MetaManager", true, "METAMANAGER", true},
    };
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a new owner and a new plug, so no slot carries a component over from an
        // earlier row.
        IComponent* owner = make(c.ownerId);
        IComponent* plug = make(c.plugId);
        EXPECT_EQ(owner->installPlugToSlot(c.slot, plug), c.installed);
        const std::vector<IComponent*> listed = plugsOf(owner, c.listedAs);
        // Looks at the last entry, where a newly added plug stands in a slot that holds several.
        // An empty list and a list holding one null entry both count as not listed.
        EXPECT_EQ(!listed.empty() && listed.back() == plug, c.listed);
    }
}

// One plug, then one removal, and whether the slot is empty afterwards.
struct RemovalCase {
    const char* what;
    const char* ownerId;
    const char* slot;
    const char* plugId;
    // The slot name given to the removal. An empty one makes it nameless, so the owner has to
    // choose the slots by the component.
    const char* removalSlot;
    const char* removedId;  // "": the plugged component; null: none
    // True when the slot must hold null after the removal, false when the first plug must still be
    // there.
    bool emptied;
};

// The selector's and the filter's slots: by their own name whatever the component, nameless by
// the interface (the selector feature slot by none), never by another slot's name.
TEST_F(MvcPlugs, TheSelectorsAndFiltersSlotsEmptyByTheirRules) {
    // Read the rows in groups. The selector's editor goes by its name even when a meta manager is
    // handed in, since the name alone decides. Without a name the same meta manager leaves it in
    // place, while another object editor, not the plugged one, empties it because the interface
    // fits.
    const RemovalCase cases[] = {
        {"the selector's editor by name", "kiv.mvc.ObjectList", "_objectEditor",
         "kiv.mvc.ObjectEditor", "_objectEditor", "kiv.mvc.MetaManager", true},
        {"the selector's editor, nameless, of another kind", "kiv.mvc.ObjectList", "_objectEditor",
         "kiv.mvc.ObjectEditor", "", "kiv.mvc.MetaManager", false},
        {"the selector's editor, nameless, another editor", "kiv.mvc.ObjectList", "_objectEditor",
         "kiv.mvc.ObjectEditor", "", "kiv.mvc.ObjectEditor", true},
        {"the selector's filter by name", "kiv.mvc.ObjectList", "_objectFilter",
         "kiv.mvc.ObjectFilter", "_objectFilter", "kiv.mvc.MetaManager", true},
        {"the selector's filter by the editor's name", "kiv.mvc.ObjectList", "_objectFilter",
         "kiv.mvc.ObjectFilter", "_objectEditor", "", false},
        {"the selector's filter, nameless, none", "kiv.mvc.ObjectList", "_objectFilter",
         "kiv.mvc.ObjectFilter", "", nullptr, true},
        {"the selector's list, nameless, of another kind", "kiv.mvc.ObjectList",
         "BusinessObjectList", kiv::mvc::kBusinessObjectListClass, "", "kiv.mvc.MetaManager",
         false},
        {"the selector's list by name", "kiv.mvc.ObjectList", "BusinessObjectList",
         kiv::mvc::kBusinessObjectListClass, "BusinessObjectList", "kiv.mvc.MetaManager", true},
        {"the selector's list, nameless, itself", "kiv.mvc.ObjectList", "BusinessObjectList",
         kiv::mvc::kBusinessObjectListClass, "", "", true},
        {"the filter's editor by name", "kiv.mvc.ObjectFilter", "_objectEditor",
         "kiv.mvc.ObjectEditor", "_objectEditor", "kiv.mvc.MetaManager", true},
        {"the filter's editor, nameless, of another kind", "kiv.mvc.ObjectFilter", "_objectEditor",
         "kiv.mvc.ObjectEditor", "", "kiv.mvc.MetaManager", false},
        {"the filter's editor by the handler's name", "kiv.mvc.ObjectFilter", "_objectEditor",
         "kiv.mvc.ObjectEditor", "EditorEventHandler", "", false},
        {"the filter's selector, nameless, any component", "kiv.mvc.ObjectFilter",
         "_objectSelector", "kiv.mvctest.SelectorModule", "", "kiv.mvc.MetaManager", true},
        {"the filter's selector by the editor's name", "kiv.mvc.ObjectFilter", "_objectSelector",
         "kiv.mvctest.SelectorModule", "_objectEditor", "", false},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.what);
        IComponent* owner = make(c.ownerId);
        IComponent* plug = make(c.plugId);
        ASSERT_TRUE(owner->installPlugToSlot(c.slot, plug));
        // The slot must hold exactly this plug before the removal. Otherwise a slot that had been
        // empty from the start would pass the rows that expect it emptied.
        ASSERT_EQ(plugsOf(owner, c.slot), std::vector<IComponent*>{plug});
        IComponent* removed = nullptr;
        // Three cases: a null id hands in no component, an empty id hands in the plugged component
        // itself, and any other id makes a new component. The null test has to come first, since
        // the next one reads the first character.
        if (c.removedId != nullptr) removed = *c.removedId == 0 ? plug : make(c.removedId);
        owner->uninstallPlugFromSlot(c.removalSlot, removed);
        EXPECT_EQ(plugsOf(owner, c.slot).front(), c.emptied ? nullptr : plug);
    }
}

TEST_F(MvcPlugs, AnUnknownSlotListsNothing) {
    IComponent* control = make("kiv.mvc.MVCStateMachineControl");
    std::vector<IComponent*> out;
    // "style" is only the beginning of "styleManager", so a partial name does not find the slot.
    // The answer is false and the list stays empty, unlike a known but empty slot, which lists a
    // null entry.
    EXPECT_FALSE(control->getPlugs("style", out));
    EXPECT_TRUE(out.empty());
    // The slot name is right here, so the refusal is due to the null component.
    EXPECT_FALSE(control->installPlugToSlot("styleManager", nullptr));
}

TEST_F(MvcPlugs, ANamelessRemovalEmptiesTheSlotsTheComponentFits) {
    IComponent* control = make("kiv.mvc.MVCStateMachineControl");
    IComponent* style = make("kiv.mvc.StyleManager");
    IComponent* meta = make("kiv.mvc.MetaManager");
    ASSERT_TRUE(control->installPlugToSlot("styleManager", style));
    ASSERT_TRUE(control->installPlugToSlot("metaManager", meta));
    // Without a name the component decides. The meta manager fits "metaManager", so that slot
    // empties and the style manager stays.
    control->uninstallPlugFromSlot("", meta);
    EXPECT_EQ(plugsOf(control, "metaManager").front(), nullptr);
    EXPECT_EQ(plugsOf(control, "styleManager").front(), style);
    // With a name, this slot compares the component as well: the meta manager is not what is
    // plugged there, so nothing changes. The feature slots in the next test behave differently.
    control->uninstallPlugFromSlot("styleManager", meta);
    EXPECT_EQ(plugsOf(control, "styleManager").front(), style);
    // No name and no component together act as a wildcard and empty the slot that is still filled.
    control->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(plugsOf(control, "styleManager").front(), nullptr);
}

// A feature slot empties whatever component its removal names.
TEST_F(MvcPlugs, AnEditorsHandlerSlotEmptiesWhateverItIsGiven) {
    IComponent* editor = make("kiv.mvc.ObjectEditor");
    IComponent* viewSet = make("kiv.mvctest.RecordingViewSet");
    IComponent* other = make("kiv.mvc.MetaManager");
    EXPECT_TRUE(editor->installPlugToSlot("EditorEventHandler", viewSet));
    EXPECT_EQ(plugsOf(editor, "editoreventhandler").size(), 1u);
    // The meta manager was not plugged here, yet the name alone is enough to empty this slot.
    editor->uninstallPlugFromSlot("EditorEventHandler", other);
    EXPECT_EQ(plugsOf(editor, "EditorEventHandler").front(), nullptr);
    EXPECT_EQ(editor->getPlug("widget"), nullptr);
    EXPECT_EQ(editor->getPlug("Widget"), nullptr);
}

// Follows a slot that holds several components through a duplicate install, the release of a
// plugged component, indexed access and removal by name. The order of installation a, b, c must
// hold for whatever remains.
TEST_F(MvcPlugs, AMultipleSlotForgetsWhatIsReleasedElsewhereAndKeepsItsOrder) {
    IComponent* owner = make("kiv.mvc.BusinessObjectMeta");
    IComponent* a = make("kiv.mvc.AttributeInfo");
    IComponent* b = make("kiv.mvc.AttributeInfo");
    IComponent* c = make("kiv.mvc.AttributeInfo");
    for (IComponent* attribute : {a, b, c}) {
        ASSERT_TRUE(owner->installPlugToSlot("_attributeExtends", attribute));
    }
    // A component already in the slot is refused, so it cannot be listed twice.
    EXPECT_FALSE(owner->installPlugToSlot("_attributeExtends", a));
    // Releasing b without first unplugging it must take it out of the slot, or the owner would go
    // on listing a pointer to a component that is gone. The remaining a and c close up to
    // positions 0 and 1.
    release(b);
    const std::vector<IComponent*> left = plugsOf(owner, "_attributeExtends");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], a);
    EXPECT_EQ(left[1], c);
    // The typed list is a member of the implementation class, so the test needs that class to
    // compare it with the slot as listed by name.
    auto* meta = dynamic_cast<kiv::mvc::BusinessObjectMetaImpl*>(owner);
    ASSERT_NE(meta, nullptr);
    // The list holds interface pointers, whose address can differ from the component pointer of
    // the same object, so a is cast to the interface before comparing.
    EXPECT_EQ(meta->attributeExtends().at(0), dynamic_cast<kiv::mvc::IAttributeInfo*>(a));
    EXPECT_EQ(meta->attributeExtends().at(1), dynamic_cast<kiv::mvc::IAttributeInfo*>(c));
    // Two entries are left, so the valid indexes are 0 and 1. Both -1 and 2 lie just outside and
    // must change nothing.
    meta->attributeExtends().removeAt(-1);
    meta->attributeExtends().removeAt(2);
    EXPECT_EQ(meta->attributeExtends().count(), 2);
    owner->uninstallPlugFromSlot("_attributeExtends", c);
    EXPECT_EQ(plugsOf(owner, "_attributeExtends"), std::vector<IComponent*>{a});
}

// The plugged components outlive the owner and are never released by it.
TEST_F(MvcPlugs, AnOwnerDestroyedWithPlugsLetsThemGo) {
    IComponent* view = make("kiv.mvc.UIView");
    IComponent* meta = make("kiv.mvc.MetaManager");
    IComponent* context = make("kiv.mvc.ContextManager");
    IComponent* style = make("kiv.mvc.StyleManager");
    ASSERT_TRUE(view->installPlugToSlot("MetaManager", meta));
    ASSERT_TRUE(view->installPlugToSlot("ContextManager", context));
    ASSERT_TRUE(view->installPlugToSlot("StyleManager", style));
    // The owner goes first, while three components are still plugged into it. It has to drop its
    // links without releasing them.
    release(view);
    IComponent* control = make("kiv.mvc.MVCStateMachineControl");
    // Plugging the same meta and style managers into a second owner shows that they are still
    // usable and not bound to the first.
    EXPECT_TRUE(control->installPlugToSlot("metaManager", meta));
    EXPECT_TRUE(control->installPlugToSlot("styleManager", style));
}

// The shown component must offer the feature; a refused one still answers true.
TEST_F(MvcPlugs, APropertyViewShowsOnlyAComponentWithItsFeature) {
    IComponent* view = make("kiv.mvc.PropertyView");
    EXPECT_EQ(view->getPlug("resource"), nullptr);
    EXPECT_EQ(view->getPlug("ViewModel"), nullptr);
    // The meta manager does not offer the feature, so the name is accepted but the slot stays at
    // its one null entry. Callers therefore cannot take true as proof that the component is shown.
    EXPECT_TRUE(view->installPlugToSlot("ComponentView", make("kiv.mvc.MetaManager")));
    EXPECT_EQ(plugsOf(view, "componentview"), std::vector<IComponent*>{nullptr});
    // Here the name differs in its first letter and the answer is false, which separates an
    // unknown slot from an unfit component.
    EXPECT_FALSE(view->installPlugToSlot("componentView", make("kiv.mvc.MetaManager")));
    EXPECT_FALSE(view->installPlugToSlot("ComponentView", nullptr));
}

// The id a class answers is not enough to be plugged; a nameless removal goes by the id.
TEST_F(MvcPlugs, AComponentAnsweringTheIdButOfAnotherClassIsRefused) {
    IComponent* lookalike = make("kiv.mvctest.StyleManagerLookalike");
    // Makes sure that the lookalike does answer the interface id. Only then do the refusals below
    // show that the install checks more than the id.
    ASSERT_NE(lookalike->as("kiv.mvc.IStyleManager"), nullptr);
    for (const char* owner : {"kiv.mvc.UIView", "kiv.mvc.FormView", "kiv.mvc.DBNavigator"}) {
        SCOPED_TRACE(owner);
        IComponent* component = make(owner);
        EXPECT_FALSE(component->installPlugToSlot("StyleManager", lookalike));
        IComponent* style = make("kiv.mvc.StyleManager");
        ASSERT_TRUE(component->installPlugToSlot("StyleManager", style));
        EXPECT_EQ(plugsOf(component, "StyleManager").front(), style);
        // The lookalike was refused as a plug, but it answers the id, and a nameless removal asks
        // for no more. The real style manager therefore leaves the slot.
        component->uninstallPlugFromSlot("", lookalike);
        EXPECT_EQ(plugsOf(component, "StyleManager").front(), nullptr);
    }
    IComponent* control = make("kiv.mvc.MVCStateMachineControl");
    EXPECT_FALSE(control->installPlugToSlot("styleManager", lookalike));
}

// Renders offer "widget" and "formator" by exact name and have no slots.
TEST_F(MvcPlugs, ARenderOffersTheFormatterItWasGiven) {
    IComponent* formator = make("kiv.mvc.StringFormator");
    // The array holds the address of the variable, not the component itself, behind a count of one
    // argument. The variable must stay alive and unchanged while the calls use the array, which
    // every render below shares.
    void* args[] = {kiv::ProcArgs::countSlot(1), &formator};
    struct Case {
        const char* render;
        // Whether getPlug("formator") gives the formatter back. The renders for dates and booleans
        // accept the call too but do not offer it.
        bool offers;
    };
    for (const Case c :
         {Case{"kiv.mvc.LineEditorRender", true}, Case{"kiv.mvc.MultiLineRender", true},
          Case{"kiv.mvc.DateRender", false}, Case{"kiv.mvc.BoolRender", false}}) {
        SCOPED_TRACE(c.render);
        IComponent* render = make(c.render);
        // The answer is OK for all four renders, so it does not tell whether the render offers the
        // formatter. That is asked by name in the next line.
        EXPECT_EQ(render->kpc("setFormator", args), kiv::RESULT_OK);
        EXPECT_EQ(render->getPlug("formator"), c.offers ? formator : nullptr);
        EXPECT_EQ(render->getPlug("Formator"), nullptr);
        EXPECT_EQ(render->getPlug("widget"), nullptr);
        EXPECT_FALSE(render->installPlugToSlot("formator", formator));
    }
    IComponent* render = make("kiv.mvc.LineEditorRender");
    EXPECT_EQ(render->kpc("setFormator", args), kiv::RESULT_OK);
    // The formatter is released while the render still refers to it. The render must then answer
    // null and not a pointer to a component that is gone.
    release(formator);
    EXPECT_EQ(render->getPlug("formator"), nullptr);
}

}  // namespace
