// The project view: its dock properties by name, the procedures the desktop places a view with,
// its plugs and plug slots, a view whose UI module is not in the library, and the run tree's module
// with the project label and, when its class is there, the record view of the tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kiv.pxl/iprojectview.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlelog.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "pxltesting.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::pxl::callProcedure;
using kiv::pxl::IProjectView;

// Checks a project view, made through the component factory by its id, through its component
// interface: properties, procedures, slots and plugs. The base fixture keeps each component it
// makes and releases them all in TearDown; the module fixture reuses that, but holds the view back
// until a test calls makeView. Resource aliases, registered classes and the bundle log tap belong
// to the whole process, so tests set them before making the view they examine, and the tap and the
// registered class are taken back afterwards.
class ProjectViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        pxltest::useBundles();
        component = make("kiv.pxl.ProjectView");
        view = IProjectView::cast(component);
        ASSERT_NE(view, nullptr);
    }
    // Releases from the back, and since make() inserts at the front, the oldest component goes
    // first: the view from SetUp before a project or label that was plugged into it.
    void TearDown() override {
        while (!made.empty()) {
            made.back()->release();
            made.pop_back();
        }
    }

    // Releases one component before the test ends. Taking it out of `made` first keeps TearDown
    // from releasing it a second time. `which` has to be a component from make() that is still
    // listed, as erase() needs a valid position.
    void release(IComponent* which) {
        made.erase(std::find(made.begin(), made.end(), which));
        which->release();
    }

    // A null result is handed back but not stored, so TearDown can release what it finds without a
    // check; the caller asserts on null itself.
    IComponent* make(const char* id) {
        IComponent* made_ = kiv::createComponent(std::string(id), nullptr);
        if (made_ != nullptr) made.insert(made.begin(), made_);
        return made_;
    }

    std::vector<IComponent*> made;
    IComponent* component = nullptr;
    IProjectView* view = nullptr;
};

TEST_F(ProjectViewTest, PropertiesByNameInAnyCase) {
    struct Case {
        const char* name;
        const char* key;
        kiv::RESULT set;  // with the key present
    };
    // Four properties can be set; the last two answer RESULT_NO_PROPERTY whether or not the record
    // holds their key.
    const Case cases[] = {
        {"tITLE", "_title", RESULT_OK},
        {"dockarea", "_dockArea", RESULT_OK},
        {"MOVEABLE", "_moveable", RESULT_OK},
        {"iconid", "_iconId", RESULT_OK},
        {"Closeable", "_closeable", kiv::RESULT_NO_PROPERTY},
        {"Name", "_name", kiv::RESULT_NO_PROPERTY},
    };
    Record values("v");
    values.setValueByName("_title", std::wstring(L"工程"));
    values.setValueByName("_dockArea", 2);
    values.setValueByName("_moveable", false);
    values.setValueByName("_iconId", std::string(":lib/pxl/icon/prj.png"));
    values.setValueByName("_closeable", false);
    values.setValueByName("_name", std::wstring(L"x"));
    for (const Case& c : cases) {
        // For a settable property a record without its key gives RESULT_NONE: the name is known,
        // but there is nothing to take. For the other two the refusal is the same as with the key.
        EXPECT_EQ(component->setProperty(c.name, Record("empty"), kiv::Order()),
                  c.set == RESULT_OK ? kiv::RESULT_NONE : c.set)
            << c.name << " without its key";
        EXPECT_EQ(component->setProperty(c.name, values, kiv::Order()), c.set) << c.name;
    }

    Record got("got");
    kiv::Order order;
    for (const Case& c : cases) {
        // Every value is read into the one record `got`. Closeable can be read although it cannot
        // be set; Name can be neither read nor set.
        EXPECT_EQ(component->getProperty(c.name, got, order),
                  std::string(c.name) == "Name" ? kiv::RESULT_NO_PROPERTY : RESULT_OK)
            << c.name;
    }
    EXPECT_EQ(got.getValueByName("_title").toWString(), L"工程");
    EXPECT_EQ(got.getValueByName("_dockArea").toInt32(), 2);
    EXPECT_FALSE(got.getValueByName("_moveable").toBool());
    EXPECT_EQ(got.getValueByName("_iconId").toString(), ":lib/pxl/icon/prj.png");
    // The loop offered false under this key and was refused, so the default true must still be
    // there.
    EXPECT_TRUE(got.getValueByName("_closeable").toBool());
}

TEST_F(ProjectViewTest, ANewViewHasItsDefaultsAndAnswersTheDesktopsProcedures) {
    std::wstring title;
    ASSERT_EQ(callProcedure(component, "getTitle", title), RESULT_OK);
    EXPECT_EQ(title, L"PXL工程");
    int area = 0;
    ASSERT_EQ(callProcedure(component, "getDockArea", area), RESULT_OK);
    EXPECT_EQ(area, 3);
    EXPECT_EQ(callProcedure(component, "createView"), RESULT_OK);
    bool unused = false;
    EXPECT_EQ(callProcedure(component, "show", unused), RESULT_OK);
    // Starts as false, so the true expected below can only have been written by the call.
    bool flag = false;
    EXPECT_EQ(view->projectViewFlag(flag), RESULT_OK);
    EXPECT_TRUE(flag);
}

TEST_F(ProjectViewTest, WithoutItsModuleTheViewHandsOutNothing) {
    // A library without the module; another test of this process may have named the run tree's.
    kivtest::TempDir empty;
    // SetUp made its view while the alias still had its earlier target, so that view is released
    // and a second one is made against the empty folder.
    kiv::appendResourceAlias(L"lib", kiv::toWString(empty.path()));
    release(component);
    component = make("kiv.pxl.ProjectView");
    view = IProjectView::cast(component);
    ASSERT_NE(view, nullptr);

    // Preset to a real component, to show that RESULT_NONE leaves the out parameter alone rather
    // than clearing it.
    IComponent* out = component;
    EXPECT_EQ(view->recordView(out), kiv::RESULT_NONE);
    EXPECT_EQ(view->projectLabel(out), kiv::RESULT_NONE);
    EXPECT_EQ(out, component);
    EXPECT_EQ(view->uiDefine(), nullptr);
    EXPECT_EQ(view->focusUnit(), nullptr);
    EXPECT_EQ(component->getPlug("uiDefine"), nullptr);
}

TEST_F(ProjectViewTest, SlotsTakeOnlyTheirInterface) {
    IComponent* project = make("kiv.pxl.Project");
    IComponent* label = make("kiv.pxltest.Label");
    ASSERT_NE(project, nullptr);
    ASSERT_NE(label, nullptr);

    EXPECT_FALSE(component->installPlugToSlot("Project", label));
    EXPECT_FALSE(component->installPlugToSlot("Application", label));
    // Installing matches the slot name exactly: the same project is refused under "project" and
    // accepted under "Project". getPlugs below takes the name in any case.
    EXPECT_FALSE(component->installPlugToSlot("project", project));
    ASSERT_TRUE(component->installPlugToSlot("Project", project));
    std::vector<IComponent*> plugs;
    EXPECT_TRUE(component->getPlugs("PROJECT", plugs));
    EXPECT_EQ(plugs, std::vector<IComponent*>{project});
    plugs.clear();
    EXPECT_TRUE(component->getPlugs("application", plugs));
    // A known but empty slot gives true and a single null entry, not an empty list, so callers
    // have to check the entries. False, as for "Other", means there is no such slot.
    EXPECT_EQ(plugs, std::vector<IComponent*>{nullptr});
    EXPECT_FALSE(component->getPlugs("Other", plugs));

    // A refused plug leaves the slot as it was; setProject with one empties it.
    EXPECT_FALSE(component->installPlugToSlot("Project", label));
    plugs.clear();
    component->getPlugs("Project", plugs);
    EXPECT_EQ(plugs, std::vector<IComponent*>{project});
    // Unlike installPlugToSlot, this returns true for a component of the wrong type, and the
    // project set before is gone.
    EXPECT_TRUE(view->setProject(label));
    plugs.clear();
    component->getPlugs("Project", plugs);
    EXPECT_EQ(plugs, std::vector<IComponent*>{nullptr});

    ASSERT_TRUE(view->setProject(project));
    // An empty slot name with a null plug still empties the Project slot.
    component->uninstallPlugFromSlot("", nullptr);
    plugs.clear();
    component->getPlugs("Project", plugs);
    EXPECT_EQ(plugs, std::vector<IComponent*>{nullptr});

    // The plug lookup is exact.
    EXPECT_EQ(component->getPlug("Application"), nullptr);
    EXPECT_EQ(component->getPlug("FocusUnit"), nullptr);
}

// The run tree's module, with the sheet-grid record view standing in as a recording double when
// `withTree`.
class ProjectViewModuleTest : public ProjectViewTest {
protected:
    // Leaves out the base SetUp on purpose of order: `component` and `view` stay null until
    // makeView, so a test can register classes and paths first.
    void SetUp() override {
        pxltest::useBundles();
        pxltest::qtApplication();
        pxltest::useRunTreeLibrary();
    }
    // Components go before the class they may have been made through. Only a registration made by
    // this fixture is undone; a record view class that was there already stays.
    void TearDown() override {
        ProjectViewTest::TearDown();
        if (standIn) kiv::ComponentFactory::instance().unregisterClass(kRecordViewClass);
    }

    void makeView(bool withTree) {
        if (withTree && !kiv::ComponentFactory::instance().isRegistered(kRecordViewClass)) {
            kiv::MetaObject* recording =
                kiv::ComponentFactory::instance().findMetaObject("kiv.pxltest.RecordView");
            ASSERT_NE(recording, nullptr);
            // The new class borrows the bundle of the test's own record view but carries the sheet
            // grid's id and interface, so whoever asks for that id gets the double.
            standIn = kiv::ComponentFactory::instance().registerClass(
                new kiv::MetaObject(recording->bundle(), kRecordViewClass, "kiv.grid3.IRecordView",
                                    &createRecording, false));
            ASSERT_TRUE(standIn);
        }
        // Separate from the registration above, because the folder is needed also when the class
        // was registered already.
        if (withTree) {
            // The module adds the record view only when the sheet grid's bundle is installed.
            std::filesystem::create_directory(installed.file("kiv.grid3"));
            kiv::appendResourcePath(kiv::toWString(installed.path()), L"sheet grid stand-in");
        }
        component = make("kiv.pxl.ProjectView");
        view = IProjectView::cast(component);
        ASSERT_NE(view, nullptr);
    }

    // Static, so that it can be passed as the plain creating function of the meta object. It
    // forwards the parent and creates the double under its own id.
    static IComponent* createRecording(kiv::MetaObject*, IComponent* parent) {
        return kiv::createComponent(std::string("kiv.pxltest.RecordView"), parent);
    }

    static constexpr const char* kRecordViewClass = "kiv.grid3.RecordView";
    // True only while a class registered by this fixture stands; TearDown relies on it.
    bool standIn = false;
    kivtest::TempDir installed;
};

TEST_F(ProjectViewModuleTest, TheModuleGivesTheTreeAndTheLabel) {
    makeView(true);
    IComponent* tree = nullptr;
    ASSERT_EQ(view->recordView(tree), RESULT_OK);
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(tree->as("kiv.grid3.IRecordView"), nullptr);
    IComponent* label = nullptr;
    ASSERT_EQ(view->projectLabel(label), RESULT_OK);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->as("kiv.gui.ILabel"), nullptr);
    EXPECT_NE(view->focusUnit(), nullptr);

    // The project takes both.
    IComponent* project = make("kiv.pxl.Project");
    ASSERT_NE(project, nullptr);
    // Both components came from the view and not from make(), so the test does not release them.
    EXPECT_TRUE(project->installPlugToSlot("RecordView", tree));
    EXPECT_TRUE(project->installPlugToSlot("ProjectLabel", label));
}

TEST_F(ProjectViewModuleTest, WithoutTheSheetGridTheViewStillHasItsLabel) {
    if (kiv::ComponentFactory::instance().isRegistered(kRecordViewClass)) {
        GTEST_SKIP() << "the sheet-grid record view is there";
    }
    // A class under the record view's id that makes nothing, as when the sheet grid lacks it.
    if (IComponent* loaded = kiv::createComponent(std::string("kiv.pxltest.RecordView"), nullptr)) {
        // Only the creation matters, not the instance. It happens before the log tap is set, so
        // anything it logs is not counted below.
        loaded->release();
    }
    kiv::MetaObject* recording =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxltest.RecordView");
    ASSERT_NE(recording, nullptr);
    standIn = kiv::ComponentFactory::instance().registerClass(new kiv::MetaObject(
        recording->bundle(), kRecordViewClass, "kiv.grid3.IRecordView",
        [](kiv::MetaObject*, IComponent*) -> IComponent* { return nullptr; }, false));
    ASSERT_TRUE(standIn);
    // Quietly: the missing bundle is not looked up.
    std::vector<std::wstring> bundleRecords;
    // The tap holds a reference to the local vector, so it has to be removed before the test
    // returns.
    kiv::setBundleLogTap([&bundleRecords](const std::wstring&, const std::wstring& text, float) {
        bundleRecords.push_back(text);
    });
    // False, because true would put a kiv.grid3 folder on the resource path, and this test is
    // about its absence.
    makeView(false);
    kiv::setBundleLogTap(nullptr);
    EXPECT_EQ(bundleRecords, std::vector<std::wstring>());
    IComponent* tree = component;
    EXPECT_EQ(view->recordView(tree), kiv::RESULT_NONE);
    EXPECT_EQ(tree, component);
    IComponent* label = nullptr;
    // The label arrives although the tree did not, so the RESULT_NONE above concerns the tree
    // alone and not the whole module.
    ASSERT_EQ(view->projectLabel(label), RESULT_OK);
    EXPECT_NE(label->as("kiv.gui.ILabel"), nullptr);
}

}  // namespace
