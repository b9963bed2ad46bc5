// kiv.tmk2's wizard framework: the suite both editions share, the application designer's
// page contract and a whole run of the dialog.

#include "kiv.tmk2/interfaces.h"
#include "kiv.tmk2/iwizards.h"
#include "projecttool_wizardsuite.h"

namespace {

struct SecondEditionWizards {
    using Edition = kiv::tmk2::Edition;
    static constexpr const char* kManager = "kiv.tmktest.ProjectManager2";
    static constexpr const char* kApplication = "kiv.tmktest.ProjectApplication2";
    static constexpr const char* kFixtureWizard = "kiv.tmktest.FixtureWizard2";
    // The other edition's application: it hands out no manager this edition can find.
    static constexpr const char* kOtherApplication = "kiv.tmktest.ProjectApplication1";
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk2, WizardFramework, ::testing::Types<SecondEditionWizards>);

namespace {

using Tmk2Wizards = WizardFramework<SecondEditionWizards>;
using kiv::projecttool::wizardKey;

// The record a wizard gets holds the seven wide keys; one with "metaattributename" and 8-bit
// values is read without it, widened.
TEST_F(Tmk2Wizards, TheTypeRecordHasSevenWideKeysAndTakesEightBitValues) {
    IComponent* manager =
        managerWith({typeOf(L"类A", L"甲", L"说明", SecondEditionWizards::kFixtureWizard)});
    newItemDialog(manager);
    WizardWindow window = findWizardWindow();
    selectNode(wizardKey(L"类A", L"甲"));
    takeOptionJournal();
    window.press("下一步 >");
    const Journal journal = takeOptionJournal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(),
              "setData projectcomponentinfo projecttype wizard wizardcategory "
              "wizarddescription wizardicon wizardname");

    IComponent* page = pageNamed("p1");
    setFlag(page, "markPageComplete", true);
    auto* wizard = projectWizard(manager, {page});
    kiv::data::Record narrow;
    const char* keys[] = {
        "projecttype", "metaattributename", "projectcomponentinfo", "wizardcategory",
        "wizardicon",  "wizardname",        "wizarddescription",    "wizard"};
    for (const char* key : keys) narrow.setValueByName(key, std::string("值") + key);
    wizard->setData(narrow);
    bool ok = false;
    wizard->finishWizard(ok);
    kiv::data::Record type;
    kiv::data::Record data;
    kiv::callProcedure(manager, "lastCreated", type, data);
    EXPECT_EQ(type.propertyCount(), 7u);
    std::wstring text;
    EXPECT_TRUE(type.getValueByName("wizardicon", text));
    EXPECT_EQ(text, L"值wizardicon");
    EXPECT_TRUE(type.getValueByName("projecttype", text));
    EXPECT_EQ(text, L"值projecttype");
    EXPECT_FALSE(type.getValueByName("metaattributename", text));
}

// An icon id outside any 8-bit code page reaches "create" and comes back unchanged.
TEST_F(Tmk2Wizards, AWideIconIdReachesTheWizardUnchanged) {
    Info type = typeOf(L"类A", L"甲", L"", SecondEditionWizards::kFixtureWizard);
    type.icon = L"图标\u2603\U0001F600";
    IComponent* manager = managerWith({type});
    auto* dialog = newItemDialog(manager);
    WizardWindow window = findWizardWindow();
    selectNode(wizardKey(L"类A", L"甲"));
    window.press("下一步 >");
    IComponent* made = nullptr;
    kiv::callProcedure(currentPage(dialog), "getWizard", made);
    auto* wizard = kiv::tmk2::IWizard::cast(made);
    ASSERT_NE(wizard, nullptr);
    std::wstring category;
    std::wstring icon;
    wizard->getCategoryAndIcon(category, icon);
    EXPECT_EQ(category, L"类A");
    EXPECT_EQ(icon, type.icon);
}

// A page built like the application designer's writes the project name through the shared
// header's getData, and the manager is handed a data record holding it.
TEST_F(Tmk2Wizards, TheDesignersPageFillsTheDataRecordTheManagerReceives) {
    IComponent* manager = managerWith({});
    IComponent* designerPage = make("kiv.tmktest.DesignerPage");
    std::string name = "designer";
    kiv::callProcedure(designerPage, "setName", name);
    auto* wizard = projectWizard(manager, {designerPage});
    auto* dialog = this->dialog();
    dialog->attachWizard(wizard);
    WizardWindow window = findWizardWindow();
    EXPECT_EQ(window.buttons(), "0001");
    takeOptionJournal();
    std::wstring projectName = L"水厂";
    EXPECT_EQ(kiv::callProcedure(designerPage, "enterName", projectName), kiv::RESULT_OK);
    EXPECT_EQ(takeOptionJournal().front(), "designer current");
    // Its refresh through the dialog's interface enabled finish.
    EXPECT_EQ(window.buttons(), "0011");
    EXPECT_EQ(run(dialog, [&] { window.press("完成"); }), 1);
    kiv::data::Record type;
    kiv::data::Record data;
    kiv::callProcedure(manager, "lastCreated", type, data);
    std::wstring written;
    EXPECT_TRUE(data.getValueByName("projectName", written));
    EXPECT_EQ(written, L"水厂");
}

// The whole run: the new-item wizard over two types, a wizard chosen, next to the project
// wizard's page, finish pressed from the running dialog.
TEST_F(Tmk2Wizards, ANewProjectRunsFromTheListToTheManager) {
    IComponent* manager = managerWith(
        {typeOf(L"工业", L"水厂工程", L"水厂", SecondEditionWizards::kFixtureWizard, "water"),
         typeOf(L"工业", L"电厂工程", L"电厂", SecondEditionWizards::kFixtureWizard, "power")});
    auto* dialog = newItemDialog(manager);
    WizardWindow window = findWizardWindow();
    std::wstring titleOnFixture;
    const int result = run(dialog, [&] {
        selectNode(wizardKey(L"工业", L"电厂工程"));
        window.press("下一步 >");
        titleOnFixture = window.title();
        QTimer::singleShot(0, [&] { window.press("完成"); });
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(titleOnFixture, L"夹具页");
    kiv::data::Record type;
    kiv::data::Record data;
    kiv::callProcedure(manager, "lastCreated", type, data);
    std::wstring projectType;
    type.getValueByName("projecttype", projectType);
    EXPECT_EQ(projectType, L"power");
    const Journal journal = takeOptionJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "createProject 电厂工程 "), journal.end());
}

}  // namespace
}  // namespace projecttooltest
