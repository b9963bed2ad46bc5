// kiv.tmk's project manager and project view by name: their properties through the kit's
// rows, their plugs offered by name, and removals without a slot name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.tmk/interfaces.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "projecttool_optionsuite.h"

namespace {

using kiv::IComponent;
using projecttooltest::makeOwned;

class ProjectWiring : public ::testing::Test {
protected:
    void SetUp() override { projecttooltest::useProjectToolBundles(); }
};

TEST_F(ProjectWiring, AppConfigNeedsBothValuesAndReadsBackUnderItsKeys) {
    kivtest::OwnedComponent manager = makeOwned("kiv.tmk.ProjectManager");
    kiv::data::Record half;
    half.setValueByName("_organization", std::wstring(L"org"));
    EXPECT_EQ(manager->setProperty("AppConfig", half, kiv::Order()), kiv::RESULT_NONE);
    kiv::data::Record read;
    kiv::Order keys;
    ASSERT_EQ(manager->getProperty("appconfig", read, keys), kiv::RESULT_OK);
    std::wstring organization = L"-";
    read.getValueByName("_organization", organization);
    EXPECT_EQ(organization, L"") << "nothing stored";

    kiv::data::Record both;
    both.setValueByName("_organization", std::wstring(L"org"));
    both.setValueByName("_applicationName", std::wstring(L"app"));
    EXPECT_EQ(manager->setProperty("AppConfig", both, kiv::Order()), kiv::RESULT_OK);
    kiv::data::Record again;
    kiv::Order order;
    ASSERT_EQ(manager->getProperty("AppConfig", again, order), kiv::RESULT_OK);
    std::wstring application;
    again.getValueByName("_organization", organization);
    again.getValueByName("_applicationName", application);
    EXPECT_EQ(organization + L"/" + application, L"org/app");

    // The working location is taken and kept nowhere.
    kiv::data::Record location;
    location.setValueByName("_workLocation", std::wstring(L"/somewhere"));
    EXPECT_EQ(manager->setProperty("WorkingLocation", location, kiv::Order()), kiv::RESULT_OK);
    kiv::data::Record back;
    kiv::Order backOrder;
    EXPECT_EQ(manager->getProperty("WorkingLocation", back, backOrder), kiv::RESULT_OK);
    std::wstring kept = L"-";
    back.getValueByName("_workLocation", kept);
    EXPECT_EQ(kept, L"");
}

TEST_F(ProjectWiring, TheViewsCloseableCannotBeSetAndItsSettingsGoByName) {
    kivtest::OwnedComponent view = makeOwned("kiv.tmk.ProjectView");
    kiv::data::Record values;
    values.setValueByName("_closeable", true);
    EXPECT_EQ(view->setProperty("Closeable", values, kiv::Order()), kiv::RESULT_NO_PROPERTY);
    kiv::data::Record title;
    title.setValueByName("_title", std::wstring(L"项目"));
    EXPECT_EQ(view->setProperty("TITLE", title, kiv::Order()), kiv::RESULT_OK);
    kiv::data::Record read;
    kiv::Order order;
    ASSERT_EQ(view->getProperty("Title", read, order), kiv::RESULT_OK);
    std::wstring text;
    read.getValueByName("_title", text);
    EXPECT_EQ(text, L"项目");
    EXPECT_EQ(view->getPlug("application"), nullptr);
    EXPECT_EQ(view->getPlug("Application"), nullptr);
}

TEST_F(ProjectWiring, ARemovalWithoutASlotNameEmptiesOnlyTheSlotsThePlugFits) {
    kivtest::OwnedComponent view = makeOwned("kiv.tmk.ProjectView");
    kivtest::OwnedComponent manager = makeOwned("kiv.tmk.ProjectManager");
    kivtest::OwnedComponent application = makeOwned("kiv.tmktest.Application1");
    auto* shown = kiv::tmk::IProjectView::cast(view.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(view->installPlugToSlot("ProjectManager", manager.get()));
    EXPECT_FALSE(view->installPlugToSlot("ProjectManager", application.get()));
    EXPECT_FALSE(view->installPlugToSlot("projectManager", manager.get()));
    std::vector<IComponent*> plugs;
    EXPECT_TRUE(view->getPlugs("projectmanager", plugs));
    EXPECT_EQ(plugs, std::vector<IComponent*>{manager.get()});
    view->uninstallPlugFromSlot("", manager.get());
    plugs.clear();
    view->getPlugs("ProjectManager", plugs);
    EXPECT_EQ(plugs, std::vector<IComponent*>{nullptr});
}

}  // namespace
