// The project wizard page: the complete flag and the wizard record after each edit, the
// previous and next pages, the control, and one button refresh of the wizard dialog per edit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designermanagertesting.h"
#include "designertoolstesting.h"
#include "kiv/component/feature.h"
#include "kiv/data/recordref.h"

namespace {

using designertest::ToolsTest;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// Plays the user on the project wizard page: a test puts text into a line edit with setShown and
// then calls onNameChanged or onDescriptionChanged itself. The page reads the line edits in its
// slots, writes to the record of the wizard in its "Wizard" slot and has that wizard's dialog
// refresh its buttons, so the slots must be filled before an edit is reported. The record is
// checked on the project wizard, the refreshes on a test wizard whose calls land in a journal.
class WizardPageTest : public ToolsTest {
protected:
    // Makes a page with both line edits in place but leaves the "Wizard" slot for the test to
    // fill. Each call replaces `name` and `description`, so they belong to the page made last.
    IComponent* page() {
        IComponent* made = make("kiv.designer.KProjectWizardPageInner");
        if (made == nullptr) return nullptr;
        name = lineEdit();
        description = lineEdit();
        made->installPlugToSlot("projectNameLineEdit", name);
        made->installPlugToSlot("DescriptionLineEdit", description);
        return made;
    }
    // The flag starts false, so a call that sets nothing reads as an incomplete page.
    static bool complete(IComponent* page) {
        bool flag = false;
        kiv::callProcedure(page, "isPageComplete", flag);
        return flag;
    }
    static std::wstring text(const kiv::data::RecordRef& record, const char* key) {
        std::wstring value = L"<none>";
        record->getValueByName(key, value);
        return value;
    }

    IComponent* name = nullptr;
    IComponent* description = nullptr;
};

TEST_F(WizardPageTest, EditsSetTheCompleteFlagAndTheWizardRecord) {
    struct Edit {
        const wchar_t* name;         // null: unchanged
        const wchar_t* description;  // null: unchanged
        bool complete;
        const wchar_t* recordName;
        const wchar_t* recordDescription;
    };
    // The rows run in order on one page and build on each other. In the second row only the name
    // is edited, yet the record also gets the description typed in the first, which was held back
    // while the name was empty.
    const Edit edits[] = {
        // A description while the name is empty writes nothing.
        {nullptr, L"演示工程", false, L"<none>", L"<none>"},
        {L"demo", nullptr, true, L"demo", L"演示工程"},
        {nullptr, L"第二版", true, L"demo", L"第二版"},
        // Emptied: incomplete, the record keeps the last name.
        {L"", nullptr, false, L"demo", L"第二版"},
        {L"demo2", nullptr, true, L"demo2", L"第二版"},
    };
    IComponent* wizardPage = page();
    ASSERT_NE(wizardPage, nullptr);
    IComponent* wizard = make("kiv.tmk2.ProjectWizard");
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizardPage->installPlugToSlot("Wizard", wizard));
    kiv::data::RecordRef record;
    // Fetched once, before the edits: the handle refers to the wizard's own record, so each later
    // write shows through it.
    ASSERT_EQ(kiv::callProcedure(wizard, "getData", record), RESULT_OK);
    EXPECT_FALSE(complete(wizardPage));
    int step = 0;
    for (const Edit& edit : edits) {
        if (edit.name != nullptr) setShown(name, edit.name);
        if (edit.description != nullptr) setShown(description, edit.description);
        // Just one procedure is called per row, so a row should change one field. With both set,
        // only the name edit would be reported.
        const char* procedure = edit.name != nullptr ? "onNameChanged" : "onDescriptionChanged";
        EXPECT_EQ(kiv::callProcedure(wizardPage, procedure), RESULT_OK) << step;
        EXPECT_EQ(complete(wizardPage), edit.complete) << step;
        EXPECT_EQ(text(record, "projectName"), edit.recordName) << step;
        EXPECT_EQ(text(record, "projectDescription"), edit.recordDescription) << step;
        ++step;
    }
    // Starts true, so the false has to come from the page. It holds although the last row left the
    // page complete.
    bool canFlip = true;
    kiv::callProcedure(wizardPage, "canFlipToNextPage", canFlip);
    EXPECT_FALSE(canFlip);
}

TEST_F(WizardPageTest, WithoutADescriptionEditTheDescriptionIsEmpty) {
    IComponent* wizardPage = make("kiv.designer.KProjectWizardPageInner");
    IComponent* wizard = make("kiv.tmk2.ProjectWizard");
    name = lineEdit(L"solo");
    wizardPage->installPlugToSlot("projectNameLineEdit", name);
    wizardPage->installPlugToSlot("Wizard", wizard);
    kiv::callProcedure(wizardPage, "onNameChanged");
    kiv::data::RecordRef record;
    kiv::callProcedure(wizard, "getData", record);
    EXPECT_EQ(text(record, "projectName"), L"solo");
    EXPECT_EQ(text(record, "projectDescription"), L"");
}

TEST_F(WizardPageTest, EachEditRefreshesTheDialogsButtonsOnce) {
    IComponent* journal = make("kiv.designertest.Journal");
    IComponent* wizardPage = page();
    IComponent* wizard = make("kiv.designertest.Wizard");
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(wizardPage->installPlugToSlot("Wizard", wizard));
    // Drops what the setup has recorded, so the list begins with the first edit.
    kiv::callProcedure(journal, "clear");
    for (const wchar_t* typed : {L"a", L"ab", L""}) {
        setShown(name, typed);
        kiv::callProcedure(wizardPage, "onNameChanged");
    }
    // The name is empty by now, and the buttons are refreshed all the same. Three name edits and
    // this one give the four refreshButtons entries.
    kiv::callProcedure(wizardPage, "onDescriptionChanged");
    designertest::Journal entries;
    kiv::callProcedure(journal, "entries", entries);
    // The dialog is asked for once and kept.
    EXPECT_EQ(entries, (designertest::Journal{"getWizardDialog", "refreshButtons", "refreshButtons",
                                              "refreshButtons", "refreshButtons"}));
}

TEST_F(WizardPageTest, PagesTitleAndControl) {
    IComponent* wizardPage = page();
    std::wstring title;
    std::wstring message;
    EXPECT_EQ(kiv::callProcedure(wizardPage, "getTitleAndMessage", title, message), RESULT_OK);
    EXPECT_EQ(title, L"创建J+工程");
    EXPECT_EQ(message, L"请输入工程名称,及工程描述");
    kiv::Feature previous("kiv.tmk2.feature.WizardPage", nullptr);
    EXPECT_EQ(kiv::callProcedure(wizardPage, "getPreviousPage", previous), RESULT_NONE);
    IComponent* other = make("kiv.tmk2.NewWizardSelectionPage");
    kiv::Feature stored("kiv.tmk2.feature.WizardPage", other);
    // Makes sure the component really offers the feature before the page is asked to store it.
    ASSERT_TRUE(stored.isValid());
    EXPECT_EQ(kiv::callProcedure(wizardPage, "setPreviousPage", stored), RESULT_OK);
    EXPECT_EQ(kiv::callProcedure(wizardPage, "getPreviousPage", previous), RESULT_OK);
    EXPECT_EQ(previous.component(), other);
    // The previous page set above does not serve as a next page: there is still none.
    kiv::Feature next("kiv.tmk2.feature.WizardPage", nullptr);
    EXPECT_EQ(kiv::callProcedure(wizardPage, "getNextPage", next), RESULT_NONE);
    // A dummy non-null pointer, never followed. It shows that getControl really writes null.
    IComponent* control = reinterpret_cast<IComponent*>(1);
    EXPECT_EQ(kiv::callProcedure(wizardPage, "getControl", control), RESULT_OK);
    EXPECT_EQ(control, nullptr);
    // The opposite case: with no wizard in the slot, getWizard leaves its argument as it was, so
    // the dummy value must survive.
    IComponent* wizard = reinterpret_cast<IComponent*>(1);
    kiv::callProcedure(wizardPage, "getWizard", wizard);
    EXPECT_EQ(wizard, reinterpret_cast<IComponent*>(1));
    kiv::data::Record properties;
    kiv::Order order;
    // The title is reached through getTitleAndMessage only; it is not a property of the component.
    EXPECT_EQ(wizardPage->getProperty("Title", properties, order), kiv::RESULT_NO_PROPERTY);
}

}  // namespace
