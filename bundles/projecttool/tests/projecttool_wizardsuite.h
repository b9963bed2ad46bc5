/*
 * Lets the real dialog, wizards and pages work on doubles and checks them from two sides: the live
 * Qt widgets, read through WizardWindow, and the journal the doubles write to. The fixture's
 * make() owns the components it makes, and helpers chain them together: a manager goes into an
 * application, that into a project wizard, and the wizard into a dialog. Released windows must
 * really be gone before the next test, since findWizardWindow() expects exactly one wizard dialog.
 * Most tests press buttons without a modal loop; those about finishing go through run().
 */
#pragma once
// The wizard framework over both editions: the wizard dialog shown offscreen with page doubles
// that answer the page procedures by name and note what they are asked, the project wizard with
// an application and a project manager double, the selection page over a recording tree node
// view (routed in for the view grid's one), the node handlers and the database page. A bundle's
// test file instantiates the suite with a case naming its edition and its doubles.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.grid/inodehandler.h"
#include "kiv.grid/itreenoderender.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kivtest/bundletesting.h"
#include "kivtest/classroute.h"
#include "projecttool/iwizards.h"
#include "projecttool/project/projecttype.h"
#include "projecttool/support/nodekeyword.h"
#include "projecttool_optionsuite.h"

namespace projecttooltest {

// While it lives, "kiv.grid.TreeNodeView" makes the recording tree double of kiv.tmktest.
class TreeNodeViewRoute : public kivtest::ClassRoute {
public:
    // The selection page makes its tree itself, by id, so the double can get in only by a route.
    // The route has to stand before such a page is made.
    TreeNodeViewRoute()
        : ClassRoute("kiv.grid.TreeNodeView", "kiv.tmktest.TreeNodeView",
                     "kiv.grid.ITreeNodeView") {}
};

// The Qt side of a wizard dialog.
struct WizardWindow {
    // Borrowed from the wizard dialog component and gone with it. The helpers below use it
    // unchecked, so a test should have found a window first.
    QDialog* dialog = nullptr;

    // Matches the whole text, arrows and spaces included. A miss is recorded as a failure and
    // gives null, which callers have to allow for.
    QPushButton* button(const QString& text) const {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == text) return button;
        }
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    // The header's line at that place: the title at (10, 10), the message at (40, 50).
    std::wstring headerLine(int x, int y) const {
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // The position is relative to the label's parent widget and stands in for a name; the
            // first label that matches wins.
            if (label->geometry().topLeft() == QPoint(x, y)) return label->text().toStdWString();
        }
        ADD_FAILURE() << "no header line at " << x << "," << y;
        return std::wstring();
    }
    std::wstring title() const { return headerLine(10, 10); }
    std::wstring message() const { return headerLine(40, 50); }
    // back, next, finish, cancel: enabled flags, then which is the default button.
    std::string buttons() const {
        // Reads like "0101": back off, next on, finish off, cancel on. A button that is missing
        // counts as off, besides the failure button() records.
        std::string states;
        for (const char* text : {"< 上一步", "下一步 >", "完成", "取消"}) {
            QPushButton* b = button(QString::fromUtf8(text));
            states += b != nullptr && b->isEnabled() ? '1' : '0';
        }
        return states;
    }
    std::string defaultButton() const {
        const bool next = button(QString::fromUtf8("下一步 >"))->isDefault();
        const bool finish = button(QString::fromUtf8("完成"))->isDefault();
        // Exactly one of the two should be the default; the third text equals neither expected
        // value, so a comparison with "next" or "finish" fails.
        return next && !finish ? "next" : finish && !next ? "finish" : "both or none";
    }
    void press(const char* text) const {
        // click() on a disabled button does nothing, so a press has an effect only while the
        // dialog allows that step.
        if (QPushButton* b = button(QString::fromUtf8(text))) b->click();
    }
};

// The released components' Qt objects go now.
inline void flushDeletes() {
    // Objects given to deleteLater() wait for an event loop, and the tests mostly run none.
    // Sending just the DeferredDelete events destroys them without handling other posted events;
    // otherwise dead dialogs would still be among the top-level widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline WizardWindow findWizardWindow() {
    WizardWindow found;
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        // A dialog with a stacked widget inside is taken for a wizard dialog; other top-level
        // dialogs are passed over.
        if (dialog == nullptr || dialog->findChild<QStackedWidget*>() == nullptr) continue;
        found.dialog = dialog;
        ++count;
    }
    // Two would mean that a dialog of an earlier test or round is still alive, and the window
    // found could be the wrong one. With none, the pointer in the result stays null.
    EXPECT_EQ(count, 1) << "wizard dialogs alive";
    return found;
}

// Makes a narrow or a wide string from the same ASCII literal, since the text types are the
// edition's choice: textOf<std::wstring>("meta") gives L"meta". Each char is copied as it is, so
// non-ASCII text must not go through here.
template <class T>
T textOf(const char* ascii) {
    return T(ascii, ascii + std::char_traits<char>::length(ascii));
}

// Fixture for one edition and its doubles: Case names the edition, the manager, the applications
// and the fixture wizard. Components come from make() and are held until TearDown().
template <class Case>
class WizardFramework : public ::testing::Test {
protected:
    using E = typename Case::Edition;
    using Info = kiv::projecttool::ProjectTypeInfo<E>;
    using IWizard = kiv::projecttool::IWizard<E>;
    using IWizardDialog = kiv::projecttool::IWizardDialog<E>;
    using IProjectWizard = kiv::projecttool::IProjectWizard<E>;
    using INewWizard = kiv::projecttool::INewWizard<E>;
    using ISelectionPage = kiv::projecttool::IProjectSelectedWizardPage<E>;
    using IDBWizardPage = kiv::projecttool::IDBWizardPage<E>;

    // The order counts: bundles before the first component, the edition's component before the
    // doubles, the route before a test can make a selection page. The journal is emptied last, so
    // lines noted during the set-up are dropped too.
    void SetUp() override {
        useProjectToolBundles();
        flushDeletes();
        // The edition's bundle first, so that its features are defined for the doubles.
        make(E::kCategoryNodeHandler);
        route_ = std::make_unique<TreeNodeViewRoute>();
        takeOptionJournal();
    }
    // Pops the handles one by one because clearing a vector promises no order of destruction. The
    // route goes after the components, and the flush comes last so that the windows just released
    // are destroyed as well.
    void TearDown() override {
        while (!owned_.empty()) owned_.pop_back();
        route_.reset();
        flushDeletes();
    }

    // Released at the end of the test, the latest first.
    IComponent* make(const std::string& id, IComponent* parent = nullptr) {
        // The pointer handed out is borrowed. A growing vector moves handles, not components, so
        // the pointer stays good until TearDown() or releaseNow().
        owned_.emplace_back(kiv::createComponent(id, parent));
        return owned_.back().get();
    }

    // Only what the tests vary is a parameter; the rest gets fixed texts. The wizard argument is
    // the id the selection page makes its wizard from, so it decides what pressing next leads to.
    static Info typeOf(const wchar_t* category, const wchar_t* name, const wchar_t* description,
                       const char* wizard = E::kProjectWizard, const char* projectType = "t") {
        Info type;
        type.projectType = textOf<typename E::TypeText>(projectType);
        type.metaAttributeName = textOf<typename E::TypeText>("meta");
        type.projectComponentInfo = textOf<typename E::TypeText>("kiv.tmktest.Project");
        type.category = category;
        type.icon = textOf<typename E::IconText>("icon.a");
        type.name = name;
        type.description = description;
        type.wizard = textOf<std::wstring>(wizard);
        return type;
    }
    // Registers the types in list order, which the selection tree follows. A repeated category and
    // name is handed over as well, so a test can see how the later one is merged.
    IComponent* managerWith(std::initializer_list<Info> types) {
        IComponent* manager = make(Case::kManager);
        for (Info type : types) kiv::callProcedure(manager, "registerProjectType", type);
        return manager;
    }
    // An application of the case's kind that hands out the manager.
    IComponent* applicationWith(IComponent* manager, const char* id = Case::kApplication) {
        IComponent* application = make(id);
        kiv::callProcedure(application, "setProjectManager", manager);
        // The link goes both ways: the application hands out the manager, and the manager knows
        // its application. A null manager is still set on the application but has nothing to be
        // told.
        if (manager != nullptr) kiv::callProcedure(manager, "setApplication", application);
        return application;
    }
    // The name is also the prefix of the page's journal lines, as in "p1 isPageComplete", which
    // tells the pages of one test apart.
    IComponent* pageNamed(const std::string& name, const wchar_t* title = L"",
                          const wchar_t* message = L"") {
        IComponent* page = make("kiv.tmktest.WizardPage");
        std::string given = name;
        std::wstring pageTitle = title;
        std::wstring pageMessage = message;
        kiv::callProcedure(page, "setName", given);
        kiv::callProcedure(page, "setTitleAndMessage", pageTitle, pageMessage);
        return page;
    }
    // Dialog, wizard and pages pass a page around as a feature handle, not as a component pointer;
    // this wraps one under the edition's page feature.
    static kiv::Feature asPage(IComponent* page) {
        return kiv::Feature(E::kWizardPageFeature, page);
    }
    // The result is not looked at, so it can be called on a page double whatever that double makes
    // of the procedure.
    static void setFlag(IComponent* page, const char* procedure, bool value) {
        kiv::callProcedure(page, procedure, value);
    }

    // A project wizard named "工程" with an application handing out `manager` and the pages
    // plugged in order; its project type set, so its pages are listed.
    IWizard* projectWizard(IComponent* manager, std::initializer_list<IComponent*> pages) {
        IComponent* wizard = make(E::kProjectWizard);
        auto* typed = IWizard::cast(wizard);
        EXPECT_NE(typed, nullptr);
        if (typed == nullptr) return nullptr;
        typed->create(L"类", L"工程", L"说明", textOf<typename E::IconText>("icon.a"));
        // Plugged before the data is set, because the wizard lists its pages only when its
        // application gives it a project manager.
        EXPECT_TRUE(wizard->installPlugToSlot("Application", applicationWith(manager)));
        for (IComponent* page : pages) EXPECT_TRUE(wizard->installPlugToSlot("WizardPages", page));
        kiv::data::Record type;
        kiv::projecttool::projectTypeToRecord<E>(typeOf(L"类", L"工程", L"说明"), type);
        // Has to follow the plugging: setting the data collects the pages plugged so far, and one
        // plugged later is not counted until collectPages() runs.
        typed->setData(type);
        return typed;
    }
    // The new-item wizard over the manager's types, attached to a fresh dialog.
    // The manager serves an application of the case's kind.
    IWizardDialog* newItemDialog(IComponent* manager, IComponent** wizardOut = nullptr) {
        if (manager != nullptr) applicationWith(manager);
        IComponent* wizard = make(E::kNewWizard);
        auto* typed = INewWizard::cast(wizard);
        EXPECT_NE(typed, nullptr);
        if (typed == nullptr) return nullptr;
        // The second text is what the tests read later as the window title, and as the header
        // title while a category is selected.
        typed->init(L"", L"选择一个向导", L"", typename E::IconText(), manager);
        IWizardDialog* shown = dialog();
        // From here on the selection page is the dialog's current page, and the tree double
        // exists.
        EXPECT_EQ(shown->attachWizard(typed), kiv::RESULT_OK);
        if (wizardOut != nullptr) *wizardOut = wizard;
        return shown;
    }
    // The tree double the selection page made last, and a selection of one of its nodes.
    static IComponent* tree() {
        // The selection page gives out no pointer to its tree, so the journal double is asked for
        // the one made last. With several dialogs in one test this is the newest dialog's tree.
        IComponent* journal = kiv::createComponent(std::string("kiv.tmktest.Journal"), nullptr);
        IComponent* made = nullptr;
        kiv::callProcedure(journal, "lastTree", made);
        return made;
    }
    static std::vector<std::string> treeNodes() {
        std::vector<std::string> nodes;
        kiv::callProcedure(tree(), "nodes", nodes);
        return nodes;
    }
    // Stands in for a click: asks the tree double which handler serves the path and calls that
    // handler directly. RESULT_NONE means that no node handler was found for the path.
    static kiv::RESULT selectNode(const std::string& path) {
        std::string node = path;
        IComponent* handler = nullptr;
        kiv::callProcedure(tree(), "handlerOf", node, handler);
        auto* typed = kiv::grid::INodeHandler::cast(handler);
        if (typed == nullptr) return kiv::RESULT_NONE;
        return typed->nodeSelected(tree(), path, {});
    }
    static IComponent* currentPage(IWizardDialog* dialog) {
        kiv::Feature current;
        dialog->currentPage(current);
        return current.component();
    }
    // Releases one component made by `make` now.
    void releaseNow(IComponent* component) {
        // Overwriting the handle releases the component at once and leaves an empty entry behind,
        // which TearDown() pops without effect.
        for (auto& owned : owned_) {
            if (owned.get() == component) owned = kivtest::OwnedComponent();
        }
    }

    // Makes a new dialog on each call, and findWizardWindow() accepts just one alive, so call it
    // once per test or release the previous one.
    IWizardDialog* dialog() {
        IComponent* made = make(E::kWizardDialog);
        auto* typed = IWizardDialog::cast(made);
        EXPECT_NE(typed, nullptr);
        return typed;
    }
    // Runs the dialog modally; `whileOpen` runs on the first turn of its loop.
    int run(IWizardDialog* dialog, std::function<void()> whileOpen) {
        // Queued before open(), which blocks until the dialog ends. The callback has to end the
        // dialog itself by pressing finish or cancel, or the test does not come back.
        QTimer::singleShot(0, [whileOpen] { whileOpen(); });
        // No button gives -1, so a result that was not written stands out from 0 for cancel and 1
        // for finish.
        int result = -1;
        EXPECT_EQ(dialog->open(result), kiv::RESULT_OK);
        return result;
    }

private:
    std::vector<kivtest::OwnedComponent> owned_;
    // Members are destroyed in reverse order of declaration, which would end the route before the
    // components; TearDown() empties both explicitly in the right order.
    std::unique_ptr<TreeNodeViewRoute> route_;
};

TYPED_TEST_SUITE_P(WizardFramework);

TYPED_TEST_P(WizardFramework, AFreshDialogHasItsFixedShape) {
    this->dialog();
    WizardWindow window = findWizardWindow();
    ASSERT_NE(window.dialog, nullptr);
    EXPECT_EQ(window.dialog->windowTitle().toStdWString(), L"工程向导");
    EXPECT_EQ(window.dialog->size(), QSize(800, 700));
    EXPECT_EQ(window.title(), TypeParam::Edition::kWizardHeaderTitle);
    EXPECT_EQ(window.message(), L"");
    // Without a wizard there is nowhere to go and nothing to finish; cancel alone is enabled.
    EXPECT_EQ(window.buttons(), "0001");
}

TYPED_TEST_P(WizardFramework, AttachingShowsTheWizardsTitleAndItsStartingPage) {
    IComponent* first = this->pageNamed("p1", L"第一页", L"填写名称");
    IComponent* manager = this->managerWith({});
    auto* wizard = this->projectWizard(manager, {first, this->pageNamed("p2")});
    auto* dialog = this->dialog();
    ASSERT_EQ(dialog->attachWizard(wizard), kiv::RESULT_OK);
    WizardWindow window = findWizardWindow();
    // Two sources meet in one window: the window title is the wizard's name, while the header
    // lines come from the page.
    EXPECT_EQ(window.dialog->windowTitle().toStdWString(), L"工程");
    EXPECT_EQ(window.title(), L"第一页");
    EXPECT_EQ(window.message(), L"填写名称");
    kiv::Feature current;
    dialog->currentPage(current);
    EXPECT_EQ(current.component(), first);
    // The starting page is shown as it is: asked for no wizard and to create no control.
    EXPECT_EQ(takeOptionJournal(), (Journal{"p1 getTitleAndMessage", "p1 isPageComplete"}));
}

TYPED_TEST_P(WizardFramework, GoingForwardTellsTheNewPageWhereItCameFromGoingBackDoesNot) {
    IComponent* first = this->pageNamed("p1");
    IComponent* second = this->pageNamed("p2", L"第二页");
    kiv::Feature next = this->asPage(second);
    kiv::callProcedure(first, "setNextPage", next);
    this->setFlag(first, "setCanFlip", true);
    auto* wizard = this->projectWizard(this->managerWith({}), {first, second});
    auto* dialog = this->dialog();
    dialog->attachWizard(wizard);
    WizardWindow window = findWizardWindow();
    // p1 may flip, has no page before it and is not complete: next and cancel.
    EXPECT_EQ(window.buttons(), "0101");
    // Drops the lines noted while attaching, so that the next take holds what the press caused.
    takeOptionJournal();

    window.press("下一步 >");
    kiv::Feature current;
    dialog->currentPage(current);
    EXPECT_EQ(current.component(), second);
    EXPECT_EQ(window.title(), L"第二页");
    const Journal forward = takeOptionJournal();
    EXPECT_NE(std::find(forward.begin(), forward.end(), "p2 setPreviousPage p1"), forward.end());
    EXPECT_NE(std::find(forward.begin(), forward.end(), "p2 createControl"), forward.end());
    // p2 now has a page to go back to. It was not allowed to flip and is not complete, so next and
    // finish are off.
    EXPECT_EQ(window.buttons(), "1001");

    window.press("< 上一步");
    dialog->currentPage(current);
    EXPECT_EQ(current.component(), first);
    // Were back to set a previous page too, p1 would point at p2 and pressing back would swing
    // between the two.
    for (const std::string& line : takeOptionJournal()) {
        EXPECT_EQ(line.find("setPreviousPage"), std::string::npos) << line;
    }
}

TYPED_TEST_P(WizardFramework, APageNamingItselfAsPreviousMakesBackDoNothing) {
    IComponent* only = this->pageNamed("p1");
    auto* wizard = this->projectWizard(this->managerWith({}), {only});
    auto* dialog = this->dialog();
    dialog->attachWizard(wizard);
    kiv::Feature itself = this->asPage(only);
    // Makes the page its own predecessor; following that link would show the same page again.
    kiv::callProcedure(only, "setPreviousPage", itself);
    takeOptionJournal();
    kiv::Feature signal;
    // Called by name instead of through the button, because a click does not give back the result.
    // The empty feature just fills the procedure's parameter.
    EXPECT_EQ(kiv::callProcedure(dialog, "onPrevious", signal), kiv::RESULT_NONE);
    kiv::Feature current;
    dialog->currentPage(current);
    EXPECT_EQ(current.component(), only);
}

TYPED_TEST_P(WizardFramework, TheDefaultButtonIsNextOnlyWhenThePageCanFlipAndFinishIsNotAllowed) {
    // Next follows canFlip and finish follows complete, so the middle digits run 10, 11, 00, 01.
    // Next is the default in the first row alone; in the third row finish is the default although
    // it is disabled.
    const struct {
        bool canFlip;
        bool complete;
        const char* buttons;
        const char* defaultButton;
    } cases[] = {{true, false, "0101", "next"},
                 {true, true, "0111", "finish"},
                 {false, false, "0001", "finish"},
                 {false, true, "0011", "finish"}};
    IComponent* page = this->pageNamed("p1");
    auto* wizard = this->projectWizard(this->managerWith({}), {page});
    auto* dialog = this->dialog();
    dialog->attachWizard(wizard);
    WizardWindow window = findWizardWindow();
    for (const auto& c : cases) {
        this->setFlag(page, "setCanFlip", c.canFlip);
        this->setFlag(page, "markPageComplete", c.complete);
        // Makes the dialog read the page's flags again, so one dialog can serve all four rows.
        dialog->refreshButtons();
        EXPECT_EQ(window.buttons(), c.buttons) << c.canFlip << c.complete;
        EXPECT_EQ(window.defaultButton(), c.defaultButton) << c.canFlip << c.complete;
    }
}

TYPED_TEST_P(WizardFramework, ARefusedFinishKeepsTheDialogOpenWithTheManagersReason) {
    IComponent* page = this->pageNamed("p1");
    this->setFlag(page, "markPageComplete", true);
    IComponent* manager = this->managerWith({});
    std::wstring reason = L"工程已存在";
    // From now on the manager double turns down the project and gives this text as its reason.
    kiv::callProcedure(manager, "refuseWith", reason);
    auto* wizard = this->projectWizard(manager, {page});
    auto* dialog = this->dialog();
    dialog->attachWizard(wizard);
    WizardWindow window = findWizardWindow();
    std::wstring shownAfterFinish;
    bool openAfterFinish = false;
    const int result = this->run(dialog, [&] {
        window.press("完成");
        // Read between the two presses, while the loop still runs; once open() has returned the
        // dialog is closed and its visibility would prove nothing.
        shownAfterFinish = window.message();
        openAfterFinish = window.dialog->isVisible();
        // The refused finish left the loop running, so something has to end it; this press is also
        // why the result is 0.
        window.press("取消");
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(openAfterFinish);
    EXPECT_EQ(shownAfterFinish, L"工程已存在");
    // The last line is the manager's, so finish did reach it and the cancel after it noted
    // nothing.
    EXPECT_EQ(takeOptionJournal().back(), "createProject 工程 ");
}

TYPED_TEST_P(WizardFramework, AnAcceptedFinishEndsTheRunWithOneAndCancelWithZero) {
    IComponent* page = this->pageNamed("p1");
    this->setFlag(page, "markPageComplete", true);
    auto* wizard = this->projectWizard(this->managerWith({}), {page});
    auto* dialog = this->dialog();
    dialog->attachWizard(wizard);
    WizardWindow window = findWizardWindow();
    EXPECT_EQ(this->run(dialog, [&] { window.press("完成"); }), 1);
    EXPECT_EQ(takeOptionJournal().back(), "createProject 工程 ");

    // The same dialog is run a second time, so an earlier accepted run must not leave its result
    // behind.
    EXPECT_EQ(this->run(dialog, [&] { window.press("取消"); }), 0);
    // Cancel asks the wizard nothing: no page is asked whether it is complete.
    EXPECT_EQ(takeOptionJournal(), Journal{});
}

TYPED_TEST_P(WizardFramework, TheSelectionTreeListsEachCategoryOnceWithItsWizardsInOrder) {
    using kiv::projecttool::nodeKeyword;
    // Four registrations for three wizards: the last repeats category and name of the first with
    // another description, and comes after a type of another category.
    IComponent* manager = this->managerWith(
        {this->typeOf(L"类A", L"甲", L"先"), this->typeOf(L"类A", L"乙", L"乙说明"),
         this->typeOf(L"类B", L"v1.2", L"带点", TypeParam::kFixtureWizard),
         this->typeOf(L"类A", L"甲", L"后")});
    auto* dialog = this->newItemDialog(manager);
    const std::string a = nodeKeyword(L"类A");
    const std::string b = nodeKeyword(L"类B");
    // Five nodes, two categories and three wizards. The repeated one keeps its first place in the
    // list, and the category 类A is not listed again after 类B. A dot separates the levels of a
    // path, so the one in "v1.2" is written as %2E.
    EXPECT_EQ(this->treeNodes(),
              (std::vector<std::string>{a, a + "." + nodeKeyword(L"甲"),
                                        a + "." + nodeKeyword(L"乙"), b, b + ".v1%2E2"}));
    WizardWindow window = findWizardWindow();
    EXPECT_EQ(window.dialog->windowTitle().toStdWString(), L"选择一个向导");
    EXPECT_EQ(window.buttons(), "0001");
    // The node of a name and category registered twice shows the later texts.
    EXPECT_EQ(this->selectNode(a + "." + nodeKeyword(L"甲")), kiv::RESULT_OK);
    EXPECT_EQ(window.title(), L"甲");
    EXPECT_EQ(window.message(), L"后");
    // A wizard whose name holds "." is listed and made.
    EXPECT_EQ(this->selectNode(b + ".v1%2E2"), kiv::RESULT_OK);
    EXPECT_EQ(window.title(), L"v1.2");
    // The wizard behind the node is made at this point; its first page becomes the current one.
    window.press("下一步 >");
    EXPECT_NE(this->currentPage(dialog), nullptr);
    std::string shownName;
    kiv::callProcedure(this->currentPage(dialog), "getName", shownName);
    // The name of the page that the fixture wizard brings along, which shows that the dialog has
    // left the selection page.
    EXPECT_EQ(shownName, "fixture");
}

TYPED_TEST_P(WizardFramework, SelectingACategoryOrAWizardSetsTheHeaderAndTheButtons) {
    IComponent* manager = this->managerWith({this->typeOf(L"类A", L"甲", L"甲说明")});
    this->newItemDialog(manager);
    WizardWindow window = findWizardWindow();
    const std::string category = kiv::projecttool::nodeKeyword(L"类A");
    // Gives the path of the wizard's node below its category, the same form the tree lists.
    const std::string wizard = kiv::projecttool::wizardKey(L"类A", L"甲");
    this->selectNode(wizard);
    EXPECT_EQ(window.title(), L"甲");
    EXPECT_EQ(window.message(), L"甲说明");
    EXPECT_EQ(window.buttons(), "0101");
    this->selectNode(category);
    EXPECT_EQ(window.title(), L"选择一个向导");
    EXPECT_EQ(window.message(), L"");
    // A category has no wizard to go on to, so next is switched off again after having been on for
    // the wizard.
    EXPECT_EQ(window.buttons(), "0001");
    // A key the wizard handler does not know: no signal, the header stays.
    auto* handler = kiv::grid::INodeHandler::cast([&] {
        std::string node = wizard;
        IComponent* found = nullptr;
        kiv::callProcedure(this->tree(), "handlerOf", node, found);
        return found;
    }());
    ASSERT_NE(handler, nullptr);
    // Selecting an unknown key still answers RESULT_OK, so the unchanged header is the real check.
    EXPECT_EQ(handler->nodeSelected(this->tree(), category + ".unknown", {}), kiv::RESULT_OK);
    EXPECT_EQ(window.title(), L"选择一个向导");
    // With a null render nothing can be drawn, and the result alone tells whether the handler
    // knows the key.
    EXPECT_EQ(handler->fillRender(this->tree(), category + ".unknown", "", nullptr),
              kiv::RESULT_NONE);
    EXPECT_EQ(handler->fillRender(this->tree(), wizard, "", nullptr), kiv::RESULT_OK);
}

TYPED_TEST_P(WizardFramework, NextBackNextReusesTheOneWizardItMade) {
    IComponent* manager =
        this->managerWith({this->typeOf(L"类A", L"甲", L"", TypeParam::kFixtureWizard, "typeA")});
    IComponent* newWizard = nullptr;
    auto* dialog = this->newItemDialog(manager, &newWizard);
    WizardWindow window = findWizardWindow();
    // Kept to compare pointers later: coming back has to show this very page, not one like it.
    IComponent* selection = this->currentPage(dialog);
    this->selectNode(kiv::projecttool::wizardKey(L"类A", L"甲"));
    window.press("下一步 >");
    IComponent* fixture = this->currentPage(dialog);
    ASSERT_NE(fixture, selection);
    EXPECT_EQ(window.dialog->windowTitle().toStdWString(), L"甲");
    EXPECT_EQ(window.title(), L"夹具页");
    // The fixture page is complete: the project wizard allows finish, back leads to the list.
    EXPECT_EQ(window.buttons(), "1011");
    window.press("< 上一步");
    EXPECT_EQ(this->currentPage(dialog), selection);
    EXPECT_EQ(window.dialog->windowTitle().toStdWString(), L"选择一个向导");
    // The selection survives the way back: next is still enabled without choosing the node again.
    EXPECT_EQ(window.buttons(), "0101");
    window.press("下一步 >");
    // The same page component as the first time, so the wizard was not made anew.
    EXPECT_EQ(this->currentPage(dialog), fixture);

    // Destroying the new-item wizard (and its page) releases the wizard the page made.
    IComponent* made = nullptr;
    kiv::callProcedure(fixture, "getWizard", made);
    // A feature handle notices when its component is destroyed, which the raw pointer could not
    // show.
    kiv::Feature wizard(TypeParam::Edition::kWizardFeature, made);
    ASSERT_TRUE(wizard.isValid());
    this->releaseNow(newWizard);
    EXPECT_FALSE(wizard.isValid());
}

TYPED_TEST_P(WizardFramework, AWizardIdThatMakesNoWizardKeepsTheSelectionPage) {
    // The first id names no component at all; the second makes one that lacks the wizard feature.
    // Both have to end the same way.
    for (const char* id : {"kiv.tmktest.NoSuchWizard", "kiv.tmktest.Stranger"}) {
        IComponent* manager = this->managerWith({this->typeOf(L"类A", L"甲", L"", id)});
        auto* dialog = this->newItemDialog(manager);
        IComponent* selection = this->currentPage(dialog);
        this->selectNode(kiv::projecttool::wizardKey(L"类A", L"甲"));
        kiv::Feature signal;
        EXPECT_EQ(kiv::callProcedure(dialog, "onNext", signal), kiv::RESULT_NONE) << id;
        EXPECT_EQ(this->currentPage(dialog), selection) << id;
        // Removes this round's dialog and its window before the next round makes another.
        this->releaseNow(dialog);
        flushDeletes();
    }
}

TYPED_TEST_P(WizardFramework, AProjectWizardIsReadyOnlyWithAProjectManager) {
    // Three kinds of application get the same manager, and only the case's own kind makes the
    // wizard ready.
    const struct {
        const char* application;
        bool ready;
    } cases[] = {{TypeParam::kApplication, true},
                 {TypeParam::kOtherApplication, false},
                 {"kiv.tmktest.PlainApplication", false}};
    for (const auto& c : cases) {
        IComponent* manager = this->managerWith({});
        IComponent* wizard = this->make(TypeParam::Edition::kProjectWizard);
        auto* typed = TestFixture::IWizard::cast(wizard);
        ASSERT_NE(typed, nullptr);
        const bool plugged =
            wizard->installPlugToSlot("Application", this->applicationWith(manager, c.application));
        // Whether the slot takes the other applications is left open; what counts is that the
        // wizard does not become ready with them.
        if (c.ready) {
            EXPECT_TRUE(plugged);
        }
        EXPECT_TRUE(wizard->installPlugToSlot("WizardPages", this->pageNamed("p1")));
        // An empty record changes no field, but setting it still makes a ready wizard list its
        // pages.
        typed->setData(kiv::data::Record());
        EXPECT_EQ(wizard->isReady(), c.ready) << c.application;
        int pages = -1;
        typed->pageCount(pages);
        // The page is plugged in all three cases, yet a wizard that is not ready counts none.
        EXPECT_EQ(pages, c.ready ? 1 : 0) << c.application;
        bool ok = true;
        EXPECT_EQ(typed->finishWizard(ok), c.ready ? kiv::RESULT_OK : kiv::RESULT_NONE);
        // Preset to true, so the false of a wizard that is not ready was written by the call and
        // is not just left over.
        EXPECT_EQ(ok, c.ready) << c.application;
    }
}

TYPED_TEST_P(WizardFramework, PagesArePluggedOnceLearnTheirWizardAndAreListedOnCollecting) {
    IComponent* first = this->pageNamed("p1");
    auto* wizard = this->projectWizard(this->managerWith({}), {first});
    IComponent* component = wizard;
    // Refused because the page is in the slot already; the next one is refused for lacking the
    // page feature.
    EXPECT_FALSE(component->installPlugToSlot("WizardPages", first));
    EXPECT_FALSE(component->installPlugToSlot("WizardPages", this->make("kiv.tmktest.Stranger")));
    IComponent* learnt = nullptr;
    kiv::callProcedure(first, "getWizard", learnt);
    EXPECT_EQ(learnt, component);

    IComponent* late = this->pageNamed("p2");
    EXPECT_TRUE(component->installPlugToSlot("WizardPages", late));
    int pages = 0;
    wizard->pageCount(pages);
    // The late page is plugged but not listed yet: still 1 here, and 2 after collecting.
    EXPECT_EQ(pages, 1);
    wizard->collectPages();
    wizard->pageCount(pages);
    EXPECT_EQ(pages, 2);
    kiv::Feature found;
    EXPECT_EQ(wizard->findPage("p2", found), kiv::RESULT_OK);
    EXPECT_EQ(found.component(), late);
    EXPECT_EQ(wizard->findPage("p9", found), kiv::RESULT_NONE);

    // The last page has no next page and leaves the answer; the first has an unattached one.
    kiv::Feature next = this->asPage(first);
    EXPECT_EQ(wizard->getNextPage(this->asPage(late), next), kiv::RESULT_NONE);
    EXPECT_EQ(next.component(), first);
    // Both handles start out filled, so an answer that was left alone (still first) can be told
    // from one that was overwritten (no longer valid).
    kiv::Feature previous = this->asPage(late);
    EXPECT_EQ(wizard->getPreviousPage(this->asPage(first), previous), kiv::RESULT_OK);
    EXPECT_FALSE(previous.isValid());
}

TYPED_TEST_P(WizardFramework, FinishIsAllowedOnlyWhenEveryPageSaysItIsComplete) {
    const struct {
        std::vector<const char*> pages;  // "+" complete, "-" incomplete, "0" silent
        bool allowed;
    } cases[] = {
        {{}, true}, {{"+"}, true}, {{"+", "+"}, true}, {{"+", "-"}, false}, {{"0", "+"}, false}};
    for (const auto& c : cases) {
        IComponent* wizard = this->make(TypeParam::Edition::kProjectWizard);
        auto* typed = TestFixture::IWizard::cast(wizard);
        wizard->installPlugToSlot("Application", this->applicationWith(this->managerWith({})));
        std::string described;
        for (const char* kind : c.pages) {
            described += kind;
            IComponent* page = std::string(kind) == "0" ? this->make("kiv.tmktest.SilentPage")
                                                        : this->pageNamed(kind);
            this->setFlag(page, "markPageComplete", std::string(kind) == "+");
            EXPECT_TRUE(wizard->installPlugToSlot("WizardPages", page));
        }
        // No data is set in this test, so the plugged pages have to be collected by hand before
        // the wizard asks them.
        typed->collectPages();
        // Starts as the opposite of the expected value, so an answer that is not written fails.
        bool allowed = !c.allowed;
        EXPECT_EQ(typed->finishAllowed(allowed), kiv::RESULT_OK);
        EXPECT_EQ(allowed, c.allowed) << described;
    }
}

TYPED_TEST_P(WizardFramework, SetDataTakesTheKeysItFindsAndKeepsTheOthers) {
    using E = typename TypeParam::Edition;
    IComponent* page = this->pageNamed("p1");
    this->setFlag(page, "markPageComplete", true);
    IComponent* manager = this->managerWith({});
    auto* wizard = this->projectWizard(manager, {page});
    kiv::data::Record renamed;
    // The record holds this single key. Category, wizard id and the rest must come from the type
    // that projectWizard() set before.
    renamed.setValueByName("wizardname", std::wstring(L"新名"));
    EXPECT_EQ(wizard->setData(renamed), kiv::RESULT_OK);
    bool ok = false;
    wizard->finishWizard(ok);
    EXPECT_TRUE(ok);
    kiv::data::Record type;
    kiv::data::Record data;
    // Reads back what the manager double was given when the project was created.
    kiv::callProcedure(manager, "lastCreated", type, data);
    std::vector<std::string> names;
    type.propertyNameArray(names);
    std::vector<std::string> keys(std::begin(E::kProjectTypeKeys), std::end(E::kProjectTypeKeys));
    // Both lists are sorted because the set of keys is what matters, not the order in which the
    // record holds them.
    std::sort(keys.begin(), keys.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, keys);
    std::wstring text;
    type.getValueByName("wizardname", text);
    EXPECT_EQ(text, L"新名");
    type.getValueByName("wizardcategory", text);
    EXPECT_EQ(text, L"类");
    type.getValueByName("wizard", text);
    EXPECT_EQ(text, textOf<std::wstring>(E::kProjectWizard));
}

TYPED_TEST_P(WizardFramework, TheDatabasePageIsALastPageThatGoesBackToWhereItCameFrom) {
    using E = typename TypeParam::Edition;
    IComponent* db = this->make(E::kDBWizardPage);
    auto* page = TestFixture::IDBWizardPage::cast(db);
    ASSERT_NE(page, nullptr);
    IComponent* first = this->pageNamed("p1");
    auto* wizard = this->projectWizard(this->managerWith({}), {first, db});
    page->attachWizard(wizard);
    bool canFlip = true;
    page->canFlipToNextPage(canFlip);
    // This page ends the chain whatever follows it in the wizard, so next stays disabled on it.
    EXPECT_FALSE(canFlip);
    // Back: the wizard's page before it, until a stored page takes over.
    kiv::Feature previous;
    EXPECT_EQ(page->getPreviousPage(previous), kiv::RESULT_OK);
    EXPECT_EQ(previous.component(), first);
    IComponent* stored = this->pageNamed("p0");
    // A stored page wins over the wizard's own order: p0 is the answer now, although p1 stands
    // before this page in the wizard.
    page->setPreviousPage(this->asPage(stored));
    page->getPreviousPage(previous);
    EXPECT_EQ(previous.component(), stored);
    // The control comes from the content's view.
    IComponent* control = nullptr;
    // Without content there is no view to take the control from.
    EXPECT_EQ(page->getControl(control), kiv::RESULT_NONE);
    page->setContent(this->make("kiv.tmktest.PageContent"));
    EXPECT_EQ(page->getControl(control), kiv::RESULT_OK);
    EXPECT_NE(control, nullptr);

    // Marking the page complete refreshes the buttons only while the dialog shows it.
    auto* dialog = this->dialog();
    dialog->attachWizard(wizard);
    WizardWindow window = findWizardWindow();
    // Leaves the database page as the one page that decides whether finishing is allowed.
    this->setFlag(first, "markPageComplete", true);
    bool complete = true;
    EXPECT_EQ(kiv::callProcedure(db, "markPageComplete", complete), kiv::RESULT_OK);
    // Both pages are complete now, so a refresh would have given "0011". The old state is still
    // there because the dialog shows p1, not the page that was marked.
    EXPECT_EQ(window.buttons(), "0001");
    dialog->switchToPage(this->asPage(db));
    page->markPageComplete(false);
    // Now the page is shown and marking it refreshes at once: back leads to the stored p0, and
    // finish is off until the page is complete.
    EXPECT_EQ(window.buttons(), "1001");
    page->markPageComplete(true);
    EXPECT_EQ(window.buttons(), "1011");
}

TYPED_TEST_P(WizardFramework, NodeHandlersDrawTheNodesTheyKnow) {
    using E = typename TypeParam::Edition;
    auto* categories =
        kiv::projecttool::ICategoryNodeHandler<E>::cast(this->make(E::kCategoryNodeHandler));
    auto* wizards = kiv::projecttool::IProjectWizardNodeHandler<E>::cast(
        this->make(E::kProjectWizardNodeHandler));
    ASSERT_NE(categories, nullptr);
    ASSERT_NE(wizards, nullptr);
    // Each handler keeps its entries under the full node path, "c" for the category and "c.w" for
    // the wizard below it.
    categories->addCategory("c", L"类", E::kFolderImage);
    wizards->addProjectWizard("c.w", L"甲", E::kWizardImage, L"说明");
    auto* render = kiv::grid::ITreeNodeRender::cast(this->make("kiv.grid.TreeNodeRender"));
    ASSERT_NE(render, nullptr);
    int parts = -1;
    EXPECT_EQ(categories->fillRender(nullptr, "c", "", render), kiv::RESULT_OK);
    render->getPartCount(parts);
    EXPECT_EQ(parts, 1);  // the label; the icon waits for the grid's render helper
    // A category's path means nothing to the wizard handler, so it declines and the caller can
    // tell that nothing was drawn.
    EXPECT_EQ(wizards->fillRender(nullptr, "c", "", render), kiv::RESULT_NONE);
    EXPECT_EQ(wizards->fillRender(nullptr, "c.w", "", render), kiv::RESULT_OK);
    render->getPartCount(parts);
    // The render was used before and still holds one part, so filling starts over instead of
    // adding to what is there.
    EXPECT_EQ(parts, 1);
    // The icons and the header band ship with the bundle.
    for (const char* image : {E::kFolderImage, E::kWizardImage, E::kWizardDialogImage}) {
        std::wstring path;
        // Two steps can fail separately: the name may not be defined, or the path it gives may not
        // load, in which case QImage is null.
        ASSERT_TRUE(kiv::getResourceDefine(image, path)) << image;
        EXPECT_FALSE(QImage(QString::fromStdWString(path)).isNull()) << image;
    }
    // Only a category offers a context menu.
    kiv::data::Record node;
    EXPECT_EQ(categories->hasContextMenu(nullptr, node, ""), kiv::RESULT_OK);
    EXPECT_EQ(wizards->hasContextMenu(nullptr, node, ""), kiv::RESULT_NONE);
}

TYPED_TEST_P(WizardFramework, SlotNamesAreReadWithoutCaseOnlyWhenListing) {
    using E = typename TypeParam::Edition;
    IComponent* wizard = this->make(E::kProjectWizard);
    std::vector<IComponent*> found;
    // A known slot answers true even when it lists nothing; false is kept for a name that is no
    // slot, as in the check below.
    EXPECT_TRUE(wizard->getPlugs("wizardpages", found));
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(wizard->getPlugs("Pages", found));
    // A plug that is no wizard dialog leaves the dialog in place; a null one empties the slot.
    IComponent* dialog = this->make(E::kWizardDialog);
    // The same name in lower case works for listing but not for installing.
    EXPECT_FALSE(wizard->installPlugToSlot("wizarddialog", dialog));
    EXPECT_FALSE(wizard->installPlugToSlot("WizardDialog", this->make("kiv.tmktest.Stranger")));
    EXPECT_TRUE(wizard->installPlugToSlot("WizardDialog", dialog));
    // Uninstalling names a component that is not in the slot, so the dialog stays, as the listing
    // below confirms.
    wizard->uninstallPlugFromSlot("WizardDialog", this->make("kiv.tmktest.Stranger"));
    EXPECT_EQ(wizard->getPlug("application"), nullptr);
    found.clear();
    wizard->getPlugs("WIZARDDIALOG", found);
    EXPECT_EQ(found, std::vector<IComponent*>{dialog});
    wizard->uninstallPlugFromSlot("WizardDialog", nullptr);
    found.clear();
    wizard->getPlugs("WizardDialog", found);
    // An emptied single slot lists one null entry, unlike the page slot above, which lists nothing
    // at all.
    EXPECT_EQ(found, std::vector<IComponent*>{nullptr});

    // A page: its slot is installed by its exact name and listed by any case.
    IComponent* page = this->make(E::kDBWizardPage);
    EXPECT_FALSE(page->installPlugToSlot("wizard", wizard));
    EXPECT_TRUE(page->installPlugToSlot("Wizard", wizard));
    found.clear();
    EXPECT_TRUE(page->getPlugs("WIZARD", found));
    EXPECT_EQ(found, std::vector<IComponent*>{wizard});
    // Another slot's name leaves this one alone, even though the plug given is null.
    page->uninstallPlugFromSlot("Other", nullptr);
    found.clear();
    page->getPlugs("Wizard", found);
    EXPECT_EQ(found, std::vector<IComponent*>{wizard});
    page->uninstallPlugFromSlot("", nullptr);
    found.clear();
    page->getPlugs("Wizard", found);
    EXPECT_EQ(found, std::vector<IComponent*>{nullptr});
    // A component without the wizard feature leaves the slot empty.
    EXPECT_TRUE(page->installPlugToSlot("Wizard", this->make("kiv.tmktest.Stranger")));
    found.clear();
    page->getPlugs("Wizard", found);
    EXPECT_EQ(found, std::vector<IComponent*>{nullptr});
}

TYPED_TEST_P(WizardFramework, TheSelectionPageLeavesTheAnswerWhileItMayNotFlip) {
    using E = typename TypeParam::Edition;
    auto* page = TestFixture::ISelectionPage::cast(this->make(E::kNewWizardSelectionPage));
    ASSERT_NE(page, nullptr);
    bool canFlip = true;
    page->setCanFlip(false);
    EXPECT_EQ(page->canFlipToNextPage(canFlip), kiv::RESULT_OK);
    // Flipping is barred, yet the preset true survives and the call answers RESULT_OK: a caller
    // has to preset its variable to what it wants in this case.
    EXPECT_TRUE(canFlip);
    page->setCanFlip(true);
    page->canFlipToNextPage(canFlip);
    EXPECT_FALSE(canFlip);  // nothing is selected
    // Without a wizard there is no way back; the control exists from construction.
    kiv::Feature previous;
    EXPECT_EQ(page->getPreviousPage(previous), kiv::RESULT_NONE);
    // The control was made together with the page, so there is nothing left to create and the null
    // parent is not used.
    EXPECT_EQ(page->createControl(nullptr), kiv::RESULT_NONE);
    IComponent* control = nullptr;
    EXPECT_EQ(page->getControl(control), kiv::RESULT_OK);
    EXPECT_NE(control, nullptr);
    bool canFinish = true;
    page->getCanFinish(canFinish);
    // The list of wizards cannot finish anything by itself; a wizard has to be chosen and entered
    // first.
    EXPECT_FALSE(canFinish);
}

// The order of the names is free, but gtest checks them against the tests defined above: a name
// listed twice or one without a test is an error too.
REGISTER_TYPED_TEST_SUITE_P(
    WizardFramework, TheSelectionPageLeavesTheAnswerWhileItMayNotFlip,
    SlotNamesAreReadWithoutCaseOnlyWhenListing, NodeHandlersDrawTheNodesTheyKnow,
    AProjectWizardIsReadyOnlyWithAProjectManager,
    PagesArePluggedOnceLearnTheirWizardAndAreListedOnCollecting,
    FinishIsAllowedOnlyWhenEveryPageSaysItIsComplete, SetDataTakesTheKeysItFindsAndKeepsTheOthers,
    TheDatabasePageIsALastPageThatGoesBackToWhereItCameFrom,
    TheSelectionTreeListsEachCategoryOnceWithItsWizardsInOrder,
    SelectingACategoryOrAWizardSetsTheHeaderAndTheButtons, NextBackNextReusesTheOneWizardItMade,
    AWizardIdThatMakesNoWizardKeepsTheSelectionPage, AFreshDialogHasItsFixedShape,
    AttachingShowsTheWizardsTitleAndItsStartingPage,
    GoingForwardTellsTheNewPageWhereItCameFromGoingBackDoesNot,
    APageNamingItselfAsPreviousMakesBackDoNothing,
    TheDefaultButtonIsNextOnlyWhenThePageCanFlipAndFinishIsNotAllowed,
    ARefusedFinishKeepsTheDialogOpenWithTheManagersReason,
    AnAcceptedFinishEndsTheRunWithOneAndCancelWithZero);

}  // namespace projecttooltest
