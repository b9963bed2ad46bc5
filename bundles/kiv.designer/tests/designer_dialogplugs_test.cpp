// The plug slots of the option page, the project wizard page and the three generator dialogs,
// one table over the five classes.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "designertoolstesting.h"

namespace {

using designertest::ToolsTest;
using kiv::IComponent;

// The tests install components into the named slots of five dialog classes and read the slots back
// through held. The first two run over the table, so a class is covered by adding a row; the third
// covers the module slot of the wizard page, which has rules of its own. Installing and removing
// match slot names by exact case, while held asks getPlugs with the lowercase name. Every check
// therefore looks at the slot's content as well as at the returned value.
struct PlugCase {
    const char* classId;
    std::vector<const char*> lineEditSlots;
    std::vector<const char*> otherSlots;
};

const PlugCase kPlugCases[] = {
    {"kiv.designer.OptionPageInner", {"pathLineEditor"}, {"DialogWidget"}},
    {"kiv.designer.KProjectWizardPageInner",
     {"projectNameLineEdit", "DescriptionLineEdit"},
     {"selectedButton", "module", "Wizard"}},
    {"kiv.designer.BundleDialogInner", {"bundleLineEdit", "outputLineEdit"}, {}},
    {"kiv.designer.DatabaseDialogInner", {"metaLineEdit", "outputLineEdit"}, {}},
    {"kiv.designer.MetaDefineDialogInner", {"metaLineEdit", "outputLineEdit"}, {}},
};

std::string lowered(std::string text) {
    // tolower is defined only for unsigned char values and EOF, so a plain negative char must be
    // converted first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The name with the case of its first letter turned.
std::string capitalised(std::string text) {
    // Reads the first character, so the name must not be empty. "pathLineEditor" becomes
    // "PathLineEditor", and "DescriptionLineEdit" becomes "descriptionLineEdit".
    const auto first = static_cast<unsigned char>(text[0]);
    text[0] = static_cast<char>(std::isupper(first) ? std::tolower(first) : std::toupper(first));
    return text;
}

class DialogPlugsTest : public ToolsTest {
protected:
    IComponent* held(IComponent* component, const char* slot) {
        std::vector<IComponent*> out;
        EXPECT_TRUE(component->getPlugs(lowered(slot), out)) << slot;
        // A known slot reports exactly one entry, which is null while the slot is empty. Any other
        // count gives a pointer that equals neither null nor a real component, so both kinds of
        // comparison fail; it must not be dereferenced.
        return out.size() == 1 ? out[0] : reinterpret_cast<IComponent*>(-1);
    }
};

TEST_F(DialogPlugsTest, LineEditSlotsTakeLineEditsByTheirExactNames) {
    for (const PlugCase& c : kPlugCases) {
        IComponent* dialog = make(c.classId);
        ASSERT_NE(dialog, nullptr);
        IComponent* button = make("kiv.gui.Button");
        for (const char* slot : c.lineEditSlots) {
            IComponent* edit = lineEdit();
            // Offers a valid line edit under a name wrong only in the case of its first letter, so
            // the refusal is due to the name.
            EXPECT_FALSE(dialog->installPlugToSlot(capitalised(slot), edit)) << c.classId << slot;
            EXPECT_EQ(held(dialog, slot), nullptr) << c.classId << slot;
            EXPECT_TRUE(dialog->installPlugToSlot(slot, edit)) << c.classId << slot;
            EXPECT_EQ(held(dialog, slot), edit) << c.classId << slot;
            // A button or nothing is refused and the line edit stays.
            EXPECT_FALSE(dialog->installPlugToSlot(slot, button)) << c.classId << slot;
            EXPECT_FALSE(dialog->installPlugToSlot(slot, nullptr)) << c.classId << slot;
            EXPECT_EQ(held(dialog, slot), edit) << c.classId << slot;
        }
        for (const char* slot : c.otherSlots) EXPECT_EQ(held(dialog, slot), nullptr) << slot;
        std::vector<IComponent*> out;
        EXPECT_FALSE(dialog->getPlugs("noSuchSlot", out));
    }
}

TEST_F(DialogPlugsTest, AnUninstallWithoutNameClearsOnlyTheSlotsHoldingTheLineEdit) {
    for (const PlugCase& c : kPlugCases) {
        IComponent* dialog = make(c.classId);
        std::vector<IComponent*> edits;
        for (const char* slot : c.lineEditSlots) {
            edits.push_back(lineEdit());
            ASSERT_TRUE(dialog->installPlugToSlot(slot, edits.back()));
        }
        // An empty name reaches every slot, but clears just the one that holds this line edit; the
        // others keep theirs.
        dialog->uninstallPlugFromSlot("", edits[0]);
        EXPECT_EQ(held(dialog, c.lineEditSlots[0]), nullptr) << c.classId;
        for (std::size_t i = 1; i < edits.size(); ++i) {
            EXPECT_EQ(held(dialog, c.lineEditSlots[i]), edits[i]) << c.classId;
        }
        // A named uninstall of the wrong name leaves the slot.
        dialog->uninstallPlugFromSlot(capitalised(c.lineEditSlots.back()), nullptr);
        // The option page has a single line edit slot, already emptied by the removal above, so
        // there is nothing left to compare.
        if (edits.size() > 1) {
            EXPECT_EQ(held(dialog, c.lineEditSlots.back()), edits.back());
        }
        // With the exact name the component does not matter: null is enough to clear the slot.
        dialog->uninstallPlugFromSlot(c.lineEditSlots.back(), nullptr);
        EXPECT_EQ(held(dialog, c.lineEditSlots.back()), nullptr) << c.classId;
    }
}

// The wizard page's module slot binds only a component with the module feature and empties on
// any removal naming it or none.
TEST_F(DialogPlugsTest, TheModuleSlotHoldsAModuleUntilAnyRemovalReachesIt) {
    IComponent* page = make("kiv.designer.KProjectWizardPageInner");
    IComponent* module = make("kiv.designertest.Module");
    IComponent* other = make("kiv.gui.Button");
    ASSERT_NE(module, nullptr);
    // The install reports true although nothing is bound, so the result alone does not tell
    // whether the slot was filled.
    EXPECT_TRUE(page->installPlugToSlot("module", other));
    EXPECT_EQ(held(page, "module"), nullptr);
    EXPECT_FALSE(page->installPlugToSlot("Module", module));
    EXPECT_EQ(held(page, "module"), nullptr);
    ASSERT_TRUE(page->installPlugToSlot("module", module));
    EXPECT_EQ(held(page, "MODULE"), module);
    // Null is refused and does not serve as a way to empty the slot.
    EXPECT_FALSE(page->installPlugToSlot("module", nullptr));
    EXPECT_EQ(held(page, "module"), module);
    // Both removals pass the module that is held, yet the names decide: one belongs to another
    // slot, the other has the wrong case.
    page->uninstallPlugFromSlot("Wizard", module);
    page->uninstallPlugFromSlot("Module", module);
    EXPECT_EQ(held(page, "module"), module);
    // Unlike the line edit slots, this one does not compare the component on an unnamed removal: a
    // button that was never bound empties it.
    page->uninstallPlugFromSlot("", other);
    EXPECT_EQ(held(page, "module"), nullptr);
    ASSERT_TRUE(page->installPlugToSlot("module", module));
    page->uninstallPlugFromSlot("module", other);
    EXPECT_EQ(held(page, "module"), nullptr);
}

}  // namespace
