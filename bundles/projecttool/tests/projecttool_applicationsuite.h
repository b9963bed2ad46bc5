/*
 * Drives an application component, made anew for each test, both through its typed interface and
 * through the generic calls for properties, plugs, slots and named procedures. The extension and
 * registry doubles write the calls they get to a shared journal, which a test takes and compares
 * as a whole list, so order, repeats and missing calls all show. Taking the journal also empties
 * it, so tests take it once after their setup and again after the step they examine. The case type
 * supplies the edition, the class ids of two extension doubles with the prefixes they write, and
 * the manager double, if there is one.
 */
#pragma once
// The project tool's application over both editions, with the extension, registry and
// manager doubles of kiv.tmktest and the workbench test bundle's desktop: identity and
// properties, exact plugs, the extension slot and forwarding, registrations, menus with and
// without option pages, view binding. A bundle's test file instantiates the suite with a case
// naming its edition.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/classroute.h"
#include "projecttool/ioptionmanager.h"
#include "projecttool/itmkapplication.h"
#include "projecttool_bundlesuite.h"

namespace projecttooltest {

using AppJournal = std::vector<std::string>;

// A case must define Edition, kManagerDouble, kExtensionA, kExtensionB, kA and kB. The two
// prefixes have to match what the corresponding doubles write to the journal.
template <class Case>
class ApplicationCore : public kivtest::BundleComponentTest {
protected:
    using E = typename Case::Edition;
    using App = kiv::projecttool::ITMKApplication<E>;
    using Journal = std::vector<std::string>;

    void prepareBundles() override { useProjectToolBundles(); }
    void SetUp() override {
        BundleComponentTest::SetUp();
        // A null manager double leaves the project manager's class unrouted. The route is set up
        // before the application is made, so that a manager created along with it already goes
        // through the route.
        if (Case::kManagerDouble != nullptr) {
            route_ = std::make_unique<kivtest::ClassRoute>(E::kProjectManager, Case::kManagerDouble,
                                                           "kiv.IComponent");
        }
        component_ = make(E::kTMKApplication);
        // If the cast gives null, the fatal assertion ends the setup and the test body is skipped,
        // so the tests use app_ without checking it.
        app_ = App::cast(component_);
        ASSERT_NE(app_, nullptr);
        // Drops whatever was written while the application was being made, so each test starts
        // from an empty journal.
        takeJournal();
    }
    // The reverse of the setup: the base class tears down first, while the route still stands, and
    // the route goes last.
    void TearDown() override {
        BundleComponentTest::TearDown();
        route_.reset();
    }

    // A new journal component is made for each call, yet it returns what the doubles wrote
    // earlier, so the entries are shared and don't belong to one component. Entries returned once
    // don't come back in the next call.
    Journal takeJournal() {
        Journal out;
        kiv::callProcedure(make("kiv.tmktest.Journal"), "takeJournal", out);
        return out;
    }
    // Makes an extension double whose answer to load is chosen here: 3 is success, and 0 makes the
    // application stop loading.
    IComponent* extension(const char* id, int loadResult = 3) {
        IComponent* made = make(id);
        kiv::callProcedure(made, "setLoadResult", loadResult);
        return made;
    }
    // Reaches the menu through the "resource" plug of the global perspective. It gives null if the
    // perspective, its resource or the menu define can't be had, so callers assert on the result.
    kiv::gui::IMenuDefine* mainMenu() {
        IComponent* perspective = app_->globalPerspective();
        auto* resource = kiv::gui::IResource::cast(
            perspective != nullptr ? perspective->getPlug("resource") : nullptr);
        IComponent* define = nullptr;
        if (resource == nullptr || resource->createMenuDefine(std::string(), define) != 3) {
            return nullptr;
        }
        return kiv::gui::IMenuDefine::cast(define);
    }

    std::unique_ptr<kivtest::ClassRoute> route_;
    // Both pointers refer to the same application, once as a generic component and once as its
    // typed interface. The fixture doesn't delete them.
    IComponent* component_ = nullptr;
    App* app_ = nullptr;
};

// The fixture is a template, so the tests must reach its members through this->; a bare name
// wouldn't be looked up in the dependent base class.
TYPED_TEST_SUITE_P(ApplicationCore);

TYPED_TEST_P(ApplicationCore, AnswersItsIdTitleAndProperties) {
    std::string id;
    std::wstring title;
    EXPECT_EQ(this->app_->getId(id), kiv::RESULT_OK);
    EXPECT_EQ(id, "68DDA762-B93F-48bb-857F-1BCD0048EA75");
    this->app_->getTitle(title);
    EXPECT_EQ(title, L"工程管理");

    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(this->component_->getProperty("title", out, order), kiv::RESULT_OK);
    std::wstring read;
    EXPECT_TRUE(out.getValueByName("_title", read));
    EXPECT_EQ(read, L"工程管理");

    // Setting the editor count is answered with success, but the value isn't taken over: 5 goes in
    // and 0 is read back. The -1 below makes sure that the 0 really was read.
    kiv::data::Record count;
    count.setValueByName("_count", 5);
    EXPECT_EQ(this->component_->setProperty("EditorCount", count, kiv::Order()), kiv::RESULT_OK);
    kiv::data::Record counted;
    kiv::Order countOrder;
    EXPECT_EQ(this->component_->getProperty("EditorCount", counted, countOrder), kiv::RESULT_OK);
    int editors = -1;
    EXPECT_TRUE(counted.getValueByName("_count", editors));
    EXPECT_EQ(editors, 0);

    kiv::data::Record location;
    location.setValueByName("_workLocation", std::wstring(L"/w/projects"));
    EXPECT_EQ(this->component_->setProperty("WorkingLocation", location, kiv::Order()),
              kiv::RESULT_OK);
    // A record without a location gives RESULT_NONE and keeps the location set just before, as the
    // check on the kept value shows.
    EXPECT_EQ(this->component_->setProperty("WorkingLocation", kiv::data::Record(), kiv::Order()),
              kiv::RESULT_NONE);
    std::wstring kept;
    this->app_->workingLocation(kept);
    EXPECT_EQ(kept, L"/w/projects");
    // The record still holds a valid title from the read above, so it is the property name that is
    // refused, not the value.
    EXPECT_EQ(this->component_->setProperty("Title", out, kiv::Order()), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(this->component_->getProperty("Unknown", out, order), kiv::RESULT_NO_PROPERTY);
}

TYPED_TEST_P(ApplicationCore, OffersItsPlugsByExactName) {
    IComponent* manager = this->component_->getPlug("projectManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(this->component_->getPlug("ProjectManager"), nullptr);
    EXPECT_NE(this->component_->getPlug("resource"), nullptr);
    // The plug and the typed getter must give the same object, not two equal ones.
    EXPECT_EQ(this->component_->getPlug("globalPerspective"), this->app_->globalPerspective());
    EXPECT_NE(this->app_->globalPerspective(), nullptr);
    // Asking for these two perspectives gives null, not a substitute such as the global one.
    EXPECT_EQ(this->component_->getPlug("projectPerspective"), nullptr);
    EXPECT_EQ(this->component_->getPlug("databasePerspective"), nullptr);
    // The manager is its child and holds the application in its "Application" slot.
    EXPECT_EQ(manager->parent(), this->component_);
    IComponent* application = nullptr;
    kiv::callProcedure(manager, "application", application);
    EXPECT_EQ(application, this->component_);
}

TYPED_TEST_P(ApplicationCore, ExtensionsAreInstalledOnceAndHearEveryCallInOrder) {
    // This extension answers 0 to load, which lets the test below see the loading stop before the
    // second one.
    IComponent* a = this->extension(TypeParam::kExtensionA, 0);
    IComponent* b = this->extension(TypeParam::kExtensionB);
    EXPECT_TRUE(this->component_->installPlugToSlot("TmkApplicationExtend", a));
    // Three installs are refused, each for its own reason: the extension is already there, the
    // slot name differs in case, and the plug is no extension. The journal then holds a single
    // attach, so a refused install tells the extension nothing.
    EXPECT_FALSE(this->component_->installPlugToSlot("TmkApplicationExtend", a));
    EXPECT_FALSE(this->component_->installPlugToSlot("tmkApplicationExtend", b));
    EXPECT_FALSE(this->component_->installPlugToSlot("TmkApplicationExtend", this->component_));
    EXPECT_EQ(this->takeJournal(), (AppJournal{TypeParam::kA + std::string(" attach")}));
    // `load` stops at the first extension that answers 0.
    EXPECT_TRUE(this->app_->installExtension(b));
    this->takeJournal();
    EXPECT_EQ(this->app_->load(), kiv::RESULT_NONE);
    EXPECT_EQ(this->takeJournal(), (AppJournal{TypeParam::kA + std::string(" load")}));
    std::vector<IComponent*> listed;
    // Listing the slot ignores the case of its name, whereas installing into it does not. The
    // order is that of installation.
    EXPECT_TRUE(this->component_->getPlugs("tmkapplicationextend", listed));
    EXPECT_EQ(listed, (std::vector<IComponent*>{a, b}));
    // Unlike load, unload isn't cut short: both extensions hear it, even though the first answered
    // 0 to load and the second was never asked.
    EXPECT_EQ(this->app_->unload(), kiv::RESULT_OK);
    EXPECT_EQ(this->takeJournal(), (AppJournal{TypeParam::kA + std::string(" unload"),
                                               TypeParam::kB + std::string(" unload")}));

    // An empty name with a plug that is no extension changes nothing; null removes all.
    this->component_->uninstallPlugFromSlot("", this->component_);
    // The list is cleared before each reuse so that its size reflects one answer alone.
    listed.clear();
    this->component_->getPlugs("TmkApplicationExtend", listed);
    EXPECT_EQ(listed.size(), 2u);
    this->component_->uninstallPlugFromSlot("TmkApplicationExtend", nullptr);
    EXPECT_EQ(this->takeJournal(), (AppJournal{TypeParam::kA + std::string(" detach"),
                                               TypeParam::kB + std::string(" detach")}));
    listed.clear();
    // An empty slot is still a known one: the call answers true and lists nothing.
    EXPECT_TRUE(this->component_->getPlugs("TmkApplicationExtend", listed));
    EXPECT_TRUE(listed.empty());
    // With no extension left there is none to answer 0, so load succeeds.
    EXPECT_EQ(this->app_->load(), kiv::RESULT_OK);
    EXPECT_FALSE(this->app_->uninstallExtension(a));
}

// An extension being released is not called: it leaves the slot untold.
TYPED_TEST_P(ApplicationCore, AReleasedExtensionLeavesWithoutBeingTold) {
    IComponent* a = this->extension(TypeParam::kExtensionA);
    ASSERT_TRUE(this->component_->installPlugToSlot("TmkApplicationExtend", a));
    EXPECT_EQ(this->takeJournal(), (AppJournal{TypeParam::kA + std::string(" attach")}));
    this->release(a);
    // An extension removed through the slot writes a detach, so the empty journal tells the two
    // ways of leaving apart.
    EXPECT_EQ(this->takeJournal(), AppJournal{});
    std::vector<IComponent*> listed;
    EXPECT_TRUE(this->component_->getPlugs("TmkApplicationExtend", listed));
    EXPECT_TRUE(listed.empty());
}

TYPED_TEST_P(ApplicationCore, ALateExtensionHearsOnlyLaterCalls) {
    IComponent* registry = this->make("kiv.tmktest.SharedRegistry");
    // The views are created before the extension is installed. That call isn't replayed for a
    // latecomer, so the journal ends up with the layout call alone.
    this->app_->createViews(registry);
    IComponent* late = this->extension(TypeParam::kExtensionB);
    this->app_->installExtension(late);
    this->takeJournal();
    this->app_->layoutPerspective("some-view", kiv::Feature());
    EXPECT_EQ(this->takeJournal(),
              (AppJournal{TypeParam::kB + std::string(" layoutPerspective some-view")}));
}

TYPED_TEST_P(ApplicationCore, RegistersItselfItsViewsAndTheModuleEditor) {
    IComponent* registry = this->make("kiv.tmktest.SharedRegistry");
    IComponent* a = this->extension(TypeParam::kExtensionA);
    this->app_->installExtension(a);
    this->takeJournal();
    EXPECT_EQ(this->app_->createViews(registry), kiv::RESULT_OK);
    // The expected list fixes the whole order: the application first, then its views in the order
    // of the edition's table, then the module editor, and the extensions last, once the
    // application's own entries are in the registry.
    AppJournal expected{"registry application 68DDA762-B93F-48bb-857F-1BCD0048EA75"};
    for (const kiv::projecttool::ApplicationView& view : TypeParam::Edition::kViews) {
        expected.push_back(std::string("registry view ") + view.guid + " " + view.classId);
    }
    expected.push_back(std::string("registry type ____ModuleEditor ") +
                       TypeParam::Edition::kModuleContainerEditor);
    expected.push_back(TypeParam::kA + std::string(" createViews"));
    EXPECT_EQ(this->takeJournal(), expected);
}

TYPED_TEST_P(ApplicationCore, BuildsItsMenuAndActionsOnTheDesktop) {
    using E = typename TypeParam::Edition;
    IComponent* a = this->extension(TypeParam::kExtensionA);
    this->app_->installExtension(a);
    this->takeJournal();
    // Without a desktop the application answers RESULT_NONE, yet the extensions are still called
    // and can tell that the desktop is missing.
    EXPECT_EQ(this->app_->createActions(nullptr, nullptr), kiv::RESULT_NONE);
    EXPECT_EQ(this->takeJournal(),
              (AppJournal{TypeParam::kA + std::string(" createActions without desktop")}));

    IComponent* ui = this->make("kiv.workbenchtest.Ui");
    EXPECT_EQ(this->app_->createActions(nullptr, ui), kiv::RESULT_OK);
    auto* menu = this->mainMenu();
    ASSERT_NE(menu, nullptr);
    // Ordinary items must be there and option items must not, as no option page has been
    // registered yet. Other kinds of row aren't checked.
    for (const kiv::projecttool::ApplicationMenuRow& row : E::kMenu) {
        if (row.line == kiv::projecttool::MenuLine::Item) {
            EXPECT_EQ(menu->contains(row.path, row.id), kiv::RESULT_OK) << row.id;
        } else if (row.line == kiv::projecttool::MenuLine::OptionItem) {
            EXPECT_NE(menu->contains(row.path, row.id), kiv::RESULT_OK) << row.id;
        }
    }

    // With an option page registered, the options item shows.
    auto* options = kiv::projecttool::IOptionManager<E>::cast(this->make(E::kOptionManager));
    ASSERT_NE(options, nullptr);
    options->addOptionPage(L"常规", L":lib/page.jm");
    // The menu pointer fetched earlier is used again below, so the second call has to bring that
    // same menu up to date.
    EXPECT_EQ(this->app_->createActions(nullptr, ui), kiv::RESULT_OK);
    for (const kiv::projecttool::ApplicationMenuRow& row : E::kMenu) {
        if (row.line == kiv::projecttool::MenuLine::OptionItem) {
            EXPECT_EQ(menu->contains(row.path, row.id), kiv::RESULT_OK) << row.id;
        }
    }
}

// The options command opens the options dialog (the tests' content module), titled "选项" in
// the second edition, and answers 3 once it is closed.
TYPED_TEST_P(ApplicationCore, TheOptionCommandShowsTheOptionsDialog) {
    using E = typename TypeParam::Edition;
    // The alias is appended by a static initializer, so repeated runs of the test don't add it
    // again. As the test is a template, each case type has its own static and appends it once.
    static const bool aliased = [] {
        const std::string library = KIV_PROJECTTOOL_TEST_LIBRARY;
        // The path is widened byte by byte, which is right for ASCII paths only.
        kiv::appendResourceAlias(L"tmkapplib", std::wstring(library.begin(), library.end()));
        return true;
    }();
    (void)aliased;
    const std::string bundle = E::kBundle;
    auto* options = kiv::projecttool::IOptionManager<E>::cast(this->make(E::kOptionManager));
    ASSERT_NE(options, nullptr);
    // The content module has to be set before the command runs, since the dialog shows it.
    options->setContentModule(L":tmkapplib/" + std::wstring(bundle.begin(), bundle.end()) +
                              L"/options.jm");
    QStringList titles;
    QTimer closer;
    // The command blocks while the modal dialog is open, so the dialog must be closed from inside
    // its own event loop. A timer with interval 0 fires there as soon as the loop is idle, and it
    // has to be started before the command.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&titles] {
        // The timer may fire when no modal dialog is active; such a tick does nothing and the next
        // one tries again.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            titles << dialog->windowTitle();
            dialog->reject();
        }
    });
    closer.start();
    // A typed variable, so that the procedure receives a null Action pointer and not a bare
    // nullptr.
    kiv::Action* none = nullptr;
    EXPECT_EQ(kiv::callProcedure(this->component_, "onOption", none), kiv::RESULT_OK);
    // The list must have exactly one entry, so the dialog was shown once. An edition without a
    // title still expects an entry, just with an empty text.
    EXPECT_EQ(titles, QStringList({E::kTitledOptionDialog ? QStringLiteral("选项") : QString()}));
}

// A new test must be added to this list as well as defined above; GoogleTest reports a defined but
// unlisted one as an error at startup. The order here needn't follow that of the definitions.
REGISTER_TYPED_TEST_SUITE_P(ApplicationCore, TheOptionCommandShowsTheOptionsDialog,
                            AnswersItsIdTitleAndProperties, OffersItsPlugsByExactName,
                            ExtensionsAreInstalledOnceAndHearEveryCallInOrder,
                            AReleasedExtensionLeavesWithoutBeingTold,
                            ALateExtensionHearsOnlyLaterCalls,
                            RegistersItselfItsViewsAndTheModuleEditor,
                            BuildsItsMenuAndActionsOnTheDesktop);

}  // namespace projecttooltest
