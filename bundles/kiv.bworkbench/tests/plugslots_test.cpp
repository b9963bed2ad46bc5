// The plug slots of the workbench components made by class name: what each takes, lists and
// gives up on a removal naming the slot, naming none, or giving a component of another kind.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "bworkbench_testsupport.h"
#include "kiv/component/componentinfo.h"
#include "kivtest/plugcases.h"

namespace {

using kiv::IComponent;
using kivtest::plugsOf;

// One row is the whole script for one slot. Names go to the factory and the slot calls as they
// stand, so a row must spell its slot exactly as the owner does.
struct SlotCase {
    const char* owner;
    const char* slot;
    const char* fits;
    const char* misfit;         // a component of another kind
    bool misfitInstalls;        // a slot held through a feature answers true and stays empty
    bool misfitRemovalEmpties;  // a slot held through a feature is emptied by any removal
    bool answeredByName;        // getPlug gives the plug under the slot's name
};

// Rows with the same owner run on one instance, one after another, so each row has to leave its
// slot empty. The two misfit flags are true in the same rows, those of the slots held through a
// feature.
const SlotCase kCases[] = {
    {"kiv.bworkbench.Workbench", "application", "kiv.bworkbenchtest.Application",
     "kiv.bworkbenchtest.Server", false, false, true},
    {"kiv.bworkbench.Workbench", "Server", "kiv.bworkbenchtest.Server",
     "kiv.bworkbenchtest.Application", false, false, false},
    {"kiv.bworkbench.Workbench", "module", "kiv.bworkbenchtest.ClientModule",
     "kiv.bworkbenchtest.Server", true, true, false},
    {"kiv.bworkbench.Workbench", "UiDefineBlock", "kiv.bworkbenchtest.UiDefineBlock",
     "kiv.bworkbenchtest.Server", false, false, false},
    {"kiv.bworkbench.BrowserWorkbench", "MainModule", "kiv.bworkbenchtest.ClientModule",
     "kiv.bworkbenchtest.Server", true, true, false},
    {"kiv.bworkbench.BrowserWorkbench", "UiDefineBlock", "kiv.bworkbenchtest.UiDefineBlock",
     "kiv.bworkbenchtest.Server", false, false, false},
    {"kiv.bworkbench.BrowserWorkbench", "Server", "kiv.bworkbenchtest.Server",
     "kiv.bworkbenchtest.UiDefineBlock", false, false, false},
    {"kiv.bworkbench.NavWorkbench", "Application", "kiv.bworkbenchtest.SiteMapApplication",
     "kiv.bworkbenchtest.Server", true, true, false},
    {"kiv.bworkbench.NavWorkbench", "Server", "kiv.bworkbenchtest.Server",
     "kiv.bworkbenchtest.SiteMapApplication", false, false, false},
    {"kiv.bworkbench.LoginDialogInner", "passwordEdit", "kiv.gui.LineEdit", "kiv.gui.Label", false,
     false, false},
    {"kiv.bworkbench.LoginDialogInner", "DialogWidget", "kiv.gui.Dialog", "kiv.gui.LineEdit", false,
     false, false},
    {"kiv.bworkbench.LoginDialogInner", "module", "kiv.bworkbenchtest.ClientModule",
     "kiv.gui.Label", true, true, false},
};

class PlugSlotTest : public bworkbenchtesting::GuiBundleTest {
protected:
    // Swaps the case of each letter, so "Server" becomes "sERVER" and can't equal the exact name.
    // The cast keeps islower defined where char is signed and the value negative.
    static std::string otherCase(std::string name) {
        for (char& c : name) {
            c = std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c);
        }
        return name;
    }
};

TEST_F(PlugSlotTest, EachSlotTakesItsKindListsItAndGivesItUpAsItsRuleSays) {
    std::map<std::string, IComponent*> owners;  // the workbenches are singletons: one each
    for (const SlotCase& c : kCases) {
        SCOPED_TRACE(std::string(c.owner) + " " + c.slot);
        // operator[] puts null under an owner not seen before. Since this is a reference into the
        // map, the component made next is stored there and found by the owner's later rows.
        IComponent*& owner = owners[c.owner];
        if (owner == nullptr) owner = make(c.owner);
        IComponent* fits = make(c.fits);
        IComponent* misfit = make(c.misfit);
        ASSERT_NE(owner, nullptr);
        ASSERT_NE(fits, nullptr);
        ASSERT_NE(misfit, nullptr);
        // Taken before anything is plugged, because an empty slot lists either nothing or a single
        // null entry, depending on the slot.
        const std::vector<IComponent*> empty = plugsOf(owner, c.slot);  // as the owner lists it
        const std::vector<IComponent*> held{fits};
        // For "module" a removal giving the misfit clears the slot; for "Server" the fitting plug
        // must still be there.
        const std::vector<IComponent*> afterMisfit = c.misfitRemovalEmpties ? empty : held;

        EXPECT_FALSE(owner->installPlugToSlot(c.slot, nullptr));
        EXPECT_EQ(owner->installPlugToSlot(c.slot, misfit), c.misfitInstalls);
        // Checked after the misfit whatever the answer was: even where the install answers true,
        // nothing may be listed.
        EXPECT_EQ(plugsOf(owner, c.slot), empty);
        EXPECT_FALSE(owner->installPlugToSlot(otherCase(c.slot), fits)) << "names are exact";
        ASSERT_TRUE(owner->installPlugToSlot(c.slot, fits));
        EXPECT_EQ(plugsOf(owner, otherCase(c.slot).c_str()), held) << "listing ignores case";
        EXPECT_EQ(owner->getPlug(c.slot), c.answeredByName ? fits : nullptr);

        // A null plug under the exact name empties the slot further down, so here the wrong case
        // alone must be what keeps it filled.
        owner->uninstallPlugFromSlot(otherCase(c.slot), nullptr);
        EXPECT_EQ(plugsOf(owner, c.slot), held);
        owner->uninstallPlugFromSlot(std::string(), misfit);
        EXPECT_EQ(plugsOf(owner, c.slot), afterMisfit);
        // Refills the slot in the rows where the misfit emptied it. The answer isn't checked,
        // since a slot that still holds the plug may refuse it: a server is taken once.
        owner->installPlugToSlot(c.slot, fits);
        owner->uninstallPlugFromSlot(c.slot, misfit);
        EXPECT_EQ(plugsOf(owner, c.slot), afterMisfit);
        owner->installPlugToSlot(c.slot, fits);
        owner->uninstallPlugFromSlot(c.slot, nullptr);
        EXPECT_EQ(plugsOf(owner, c.slot), empty);
        owner->installPlugToSlot(c.slot, fits);
        // With no slot named, the plug alone decides what goes.
        owner->uninstallPlugFromSlot(std::string(), fits);
        EXPECT_EQ(plugsOf(owner, c.slot), empty);
    }
}

}  // namespace
