// The solution explorer around the shipped module: its record view handed to the solution
// manager plugged into it and taken back when the manager leaves, the application passed on to
// the module, and its dock settings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designerviewtesting.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv.designer/views/projectviewimpl.h"
#include "kiv/runtime/config.h"

namespace {

using designertest::ViewsTest;
using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::designer::ProjectViewImpl;

class ExplorerTest : public ViewsTest {
protected:
    void prepareBundles() override {
        ViewsTest::prepareBundles();
        kiv::data::Record classes;
        classes.setValueByName("projectClass", std::string("kiv.designertest.Project"));
        classes.setValueByName("workbenchClass", std::string("kiv.designertest.Workbench"));
        classes.setValueByName("dialogClass", std::string("kiv.designertest.DialogUtil"));
        kiv::writeConfig("kiv.designer.ProjectManager", classes);
    }
    static IComponent* plugged(IComponent* component, const char* slot) {
        std::vector<IComponent*> out;
        component->getPlugs(slot, out);
        return out.empty() ? nullptr : out.front();
    }
};

TEST_F(ExplorerTest, APluggedManagerShowsItsTreeInTheModulesRecordView) {
    auto* view = local<ProjectViewImpl>("kiv.designer.ProjectView");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->moduleComponent(), nullptr);
    IComponent* recordView = nullptr;
    ASSERT_EQ(view->recordView(recordView), RESULT_OK);
    ASSERT_NE(recordView, nullptr);
    ASSERT_NE(view->focusUnit(), nullptr);
    EXPECT_NE(view->uiDefine(), nullptr);
    IComponent* manager = make("kiv.designer.ProjectManager");
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(view->installPlugToSlot("ProjectManager", manager));
    EXPECT_EQ(plugged(manager, "RecordView"), recordView);
    view->uninstallPlugFromSlot("ProjectManager", manager);
    EXPECT_EQ(plugged(manager, "RecordView"), nullptr);
    EXPECT_EQ(view->projectManager(), nullptr);
}

TEST_F(ExplorerTest, TheApplicationReachesTheModule) {
    auto* view = local<ProjectViewImpl>("kiv.designer.ProjectView");
    ASSERT_NE(view, nullptr);
    IComponent* application = make("kiv.workbenchtest.Application");
    ASSERT_NE(application, nullptr);
    // Anything but a workbench application is refused.
    EXPECT_FALSE(view->installPlugToSlot("Application", journal));
    ASSERT_TRUE(view->installPlugToSlot("Application", application));
    EXPECT_EQ(view->application(), application);
    EXPECT_EQ(plugged(view->moduleComponent(), "Application"), application);
    view->uninstallPlugFromSlot("Application", nullptr);
    EXPECT_EQ(view->application(), nullptr);
    EXPECT_EQ(plugged(view->moduleComponent(), "Application"), nullptr);
}

TEST_F(ExplorerTest, ANewViewReportsItsDockSettings) {
    auto* view = local<ProjectViewImpl>("kiv.designer.ProjectView");
    ASSERT_NE(view, nullptr);
    std::wstring title;
    bool closeable = false;
    bool moveable = false;
    int area = 0;
    std::string icon = "x";
    view->getTitle(title);
    view->getCloseable(closeable);
    view->getMoveable(moveable);
    view->getDockArea(area);
    view->getIconId(icon);
    EXPECT_EQ(title, L"解决方案资源浏览器");
    EXPECT_TRUE(closeable);
    EXPECT_TRUE(moveable);
    EXPECT_EQ(area, 3);
    EXPECT_EQ(icon, "");
    EXPECT_EQ(view->createView(), RESULT_OK);
}

}  // namespace
