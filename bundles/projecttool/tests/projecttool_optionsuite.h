/*
 * Builds components by id, makes them react, and compares the lines the doubles wrote to a shared
 * journal; taking the journal empties it, so a test takes it once before the step it wants to
 * observe. The fixture offers two ways in: rig() gives a test its own inner component with a
 * navigator double and a stacked widget, while manager() hands out the process's manager, whose
 * content module is put back afterwards. A modal window blocks the call that opens it, so a
 * ModalAnswers has to exist before that call and works from its timer inside the window's event
 * loop.
 */
#pragma once
// The option manager and the options dialog over both editions: pages registered with the
// manager, the inner component with a navigator double, the GUI bundle's stacked widget and
// option page doubles (bundle kiv.tmktest), and the whole dialog shown offscreen from the
// edition's content module definition (its navigator the double), its buttons pressed by a
// timer. A bundle's test file instantiates the suite with a case naming its edition.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.gui/container/ipagecontainers.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundletesting.h"
#include "projecttool/option/optionmanager.h"
#include "projecttool_bundlesuite.h"

namespace projecttooltest {

using Journal = std::vector<std::string>;
using kivtest::OwnedComponent;

// What the doubles noted since the last take.
inline Journal takeOptionJournal() {
    // Asked for by id on each call, and the earlier notes are still there, so the id has to lead
    // to one shared journal. It is not put in an OwnedComponent: nothing here releases it.
    IComponent* journal = kiv::createComponent(std::string("kiv.tmktest.Journal"), nullptr);
    Journal out;
    kiv::callProcedure(journal, "takeJournal", out);
    return out;
}

// The handle releases the component when it is reset or destroyed, which lets a test choose the
// moment, as the one that drops the navigator early does.
inline OwnedComponent makeOwned(const std::string& id, IComponent* parent = nullptr) {
    return OwnedComponent(kiv::createComponent(id, parent));
}

// Answers the modal windows that come up while it lives: a message box is noted and closed,
// the options dialog gets `onDialog` once (its window title noted).
class ModalAnswers {
public:
    // Starts polling at once, but the timer fires only while an event loop runs. Construct it
    // before the call that opens a window, because that call returns only once the window is
    // closed.
    explicit ModalAnswers(std::function<void(QDialog&)> onDialog = {})
        : onDialog_(std::move(onDialog)) {
        // The lambda holds this; the timer is a member, so the connection ends together with the
        // object.
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(10);
    }

    // Title and text of the message boxes, in the order they came up.
    std::vector<std::pair<std::wstring, std::wstring>> boxes;
    std::wstring dialogTitle;
    bool dialogHasIcon = false;

private:
    void answer() {
        // Null while no modal window is up; both casts below then give null and the tick does
        // nothing.
        QWidget* modal = QApplication::activeModalWidget();
        // Tested before QDialog because a QMessageBox is a QDialog too: the other way round a box
        // would use up the one call meant for the options dialog.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes.emplace_back(box->windowTitle().toStdWString(), box->text().toStdWString());
            box->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && !done_) {
            // Set before the callback, so a later tick that still finds the dialog modal does not
            // run it again.
            done_ = true;
            dialogTitle = dialog->windowTitle().toStdWString();
            dialogHasIcon = !dialog->windowIcon().isNull();
            if (onDialog_) onDialog_(*dialog);
        }
    }

    std::function<void(QDialog&)> onDialog_;
    QTimer timer_;
    bool done_ = false;
};

// Presses the options dialog's button with that label.
inline std::function<void(QDialog&)> press(const QString& label) {
    // The label is captured by value because the returned function runs later, from the timer. The
    // first button whose text is exactly the label is clicked, however deep it sits in the dialog.
    return [label](QDialog& dialog) {
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (button->text() == label) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << label.toStdString();
        // Ends the dialog's loop; without it the test would hang in the modal call instead of
        // failing.
        dialog.reject();
    };
}

// Fixture for one edition, named by Case::Edition. Components in the OwnedComponent members belong
// to the test, while the manager is borrowed from the process and outlives it.
template <class Case>
class OptionDialog : public ::testing::Test {
protected:
    using E = typename Case::Edition;
    using Inner = kiv::projecttool::IOptionManagerInner<E>;
    using Manager = kiv::projecttool::IOptionManager<E>;

    // The bundles come first because the components made later, the journal included, are looked
    // up in them. The last take throws away lines left by an earlier test, so that exact journal
    // comparisons hold.
    void SetUp() override {
        useProjectToolBundles();
        // A function-local static runs its initializer once for each Case the fixture is
        // instantiated with, so the alias is not appended again before every test.
        static const bool aliased = [] {
            const std::string folder = KIV_PROJECTTOOL_TEST_LIBRARY;
            // Widens the folder char by char, which keeps the text only if the path is ASCII.
            kiv::appendResourceAlias(L"tmktestlib", std::wstring(folder.begin(), folder.end()));
            return true;
        }();
        (void)aliased;
        takeOptionJournal();
    }

    // The inner component with the navigator double and a stacked widget plugged.
    void rig() {
        navigator_ = makeOwned("kiv.tmktest.Navigator");
        stack_ = makeOwned("kiv.gui.StackedWidget");
        inner_ = makeOwned(E::kOptionManagerInner);
        ASSERT_NE(inner(), nullptr);
        ASSERT_TRUE(inner_->installPlugToSlot("NavigatorView", navigator_.get()));
        ASSERT_TRUE(inner_->installPlugToSlot("StackedWidget", stack_.get()));
        // Plugging the navigator makes the inner component its handler, and the double notes that
        // with the component's id. Taking the line here leaves the journal empty for the test
        // itself.
        EXPECT_EQ(takeOptionJournal(), Journal{"handler " + std::string(E::kOptionManagerInner)});
    }
    // Null when the component lacks the edition's interface; rig() checks that once for the tests
    // that use it.
    Inner* inner() const { return Inner::cast(inner_.get()); }
    // Registers in list order. The order matters: it shapes the tree and decides which page
    // refreshNavigator() selects, and so opens, first.
    void registerPages(std::initializer_list<std::pair<const wchar_t*, const char*>> pages) {
        for (const auto& [path, page] : pages) {
            std::wstring url(page, page + std::char_traits<char>::length(page));
            EXPECT_EQ(inner()->registerOptionPage(path, url), kiv::RESULT_OK);
        }
    }
    // Goes through the navigator double as a user's choice would: the double notes "select" with
    // the path first, then whatever the inner component does in answer is noted behind it.
    void select(const std::string& path) {
        std::string selected = path;
        bool clear = true;
        EXPECT_EQ(kiv::callProcedure(navigator_.get(), "selectPath", selected, clear),
                  kiv::RESULT_OK);
    }
    // A pair such as {2, 0} means two widgets in the stack with the first one showing. {-1, -1}
    // means the stack could not be asked at all, which differs from an empty stack with its count
    // of 0.
    std::pair<int, int> stackCountAndCurrent() const {
        auto* stack = kiv::gui::IStackedWidget::cast(stack_.get());
        int count = -1;
        int current = -1;
        if (stack != nullptr) {
            stack->count(count);
            stack->currentIndex(current);
        }
        return {count, current};
    }
    void navigatorTree(kiv::data::Record& tree) const {
        kiv::callProcedure(navigator_.get(), "tree", tree);
    }

    // The process's option manager, with the test's content module (restored at the end).
    Manager* manager() {
        // Fetched on first use, and the content module in force is read in the same step. A test
        // must therefore go through manager() before it sets another one, or there would be
        // nothing right to restore.
        if (manager_ == nullptr) {
            manager_ = Manager::cast(kiv::createComponent(std::string(E::kOptionManager), nullptr));
            if (manager_ != nullptr) manager_->getContentModule(savedContent_);
        }
        return manager_;
    }
    // Releases the inner component before the stack and the navigator, so its slots do not lose
    // their plugs under it. Resetting a handle the test has already emptied does nothing.
    void TearDown() override {
        inner_.reset();
        stack_.reset();
        navigator_.reset();
        // Only the content module goes back; added pages stay on the manager. The two tests that
        // open the whole dialog add the same path with the same URL, so the later one still finds
        // the page it expects.
        if (manager_ != nullptr) manager_->setContentModule(savedContent_);
    }
    // For the bundle kiv.tmk this gives ":tmktestlib/kiv.tmk/options.jm", which resolves through
    // the alias that SetUp() appends.
    std::wstring testContentModule() const {
        const std::string bundle = E::kBundle;
        return L":tmktestlib/" + std::wstring(bundle.begin(), bundle.end()) + L"/options.jm";
    }

    OwnedComponent navigator_;
    OwnedComponent stack_;
    OwnedComponent inner_;
    // Not owned. Null means the test did not ask for the manager, and TearDown() then has nothing
    // to restore.
    Manager* manager_ = nullptr;
    std::wstring savedContent_;
};

TYPED_TEST_SUITE_P(OptionDialog);

TYPED_TEST_P(OptionDialog, ManagerCountsItsPagesAndRegistersEachAddition) {
    using E = typename TypeParam::Edition;
    // A local manager rather than the process's one, because the first check needs a manager
    // without pages.
    kiv::projecttool::OptionManagerImpl<E> manager;
    // Starts as the opposite of the expected answer, so a call that leaves it unwritten fails the
    // check.
    bool any = true;
    EXPECT_EQ(manager.hasOptionPages(any), kiv::RESULT_OK);
    EXPECT_FALSE(any);
    manager.addOptionPage(L"组.页", L":lib/a.jm");
    manager.addOptionPage(L"x", L":lib/x.jm");
    manager.addOptionPage(L"组.页", L":lib/b.jm");
    manager.hasOptionPages(any);
    EXPECT_TRUE(any);

    manager.setContentModule(L"kiv.tmktest.OptionsContent");
    // Starts without a component; attachOptionModule() fills it with the feature of the content
    // module it made.
    kiv::Feature handle(E::kOptionManagerModule, nullptr);
    ASSERT_EQ(manager.attachOptionModule(handle), kiv::RESULT_OK);
    EXPECT_TRUE(handle.isValid());
    // One entry with the later URL, registered as often as it was added.
    EXPECT_EQ(takeOptionJournal(), (Journal{"register 组.页 :lib/b.jm", "register x :lib/x.jm",
                                            "register 组.页 :lib/b.jm"}));
    handle.release();

    // A content module without the feature is released and answers 0.
    manager.setContentModule(L"kiv.tmktest.Stranger");
    kiv::Feature refused(E::kOptionManagerModule, nullptr);
    EXPECT_EQ(manager.attachOptionModule(refused), kiv::RESULT_NONE);
    EXPECT_FALSE(refused.isValid());
}

TYPED_TEST_P(OptionDialog, ContentModuleIsAPropertyInAnyCase) {
    using E = typename TypeParam::Edition;
    ASSERT_NE(this->manager(), nullptr);
    IComponent* component = this->manager();
    // The property name is matched in any case, while the value sits in the record under the exact
    // key "_contentModule".
    for (const char* name : {"ContentModule", "contentmodule", "CONTENTMODULE"}) {
        kiv::data::Record out;
        kiv::Order order;
        EXPECT_EQ(component->getProperty(name, out, order), kiv::RESULT_OK) << name;
        std::wstring url;
        EXPECT_TRUE(out.getValueByName("_contentModule", url));
        // Expects the edition's own default, so this holds only as long as the tests that set
        // another content module restore it.
        EXPECT_EQ(url, E::kContentModule) << name;
    }
    kiv::data::Record in;
    in.setValueByName("_contentModule", std::wstring(L":lib/other.jm"));
    EXPECT_EQ(component->setProperty("contentModule", in, kiv::Order()), kiv::RESULT_OK);
    std::wstring url;
    this->manager()->getContentModule(url);
    EXPECT_EQ(url, L":lib/other.jm");
    // An unknown property is refused with a result of its own, even though the record holds a key
    // the manager knows.
    EXPECT_EQ(component->setProperty("Other", in, kiv::Order()), kiv::RESULT_NO_PROPERTY);
}

TYPED_TEST_P(OptionDialog, PageTreeMirrorsTheRegisteredPaths) {
    this->rig();
    // Mixes both separators: "p/q" must end up as group p with page q, just as "a.b" becomes group
    // a with page b.
    this->registerPages({{L"a.b", "kiv.tmktest.OptionPage"},
                         {L"a.c", "kiv.tmktest.OptionPageB"},
                         {L"x", "kiv.tmktest.OptionPageC"},
                         {L"p/q", "kiv.tmktest.OptionPage"}});
    EXPECT_EQ(this->inner()->refreshNavigator(), kiv::RESULT_OK);
    // The first page depth first is selected, so it is made and shown at once.
    EXPECT_EQ(takeOptionJournal(),
              (Journal{"setTreeRecord", "select a.b", "widget kiv.tmktest.OptionPage"}));
    EXPECT_EQ(this->stackCountAndCurrent(), std::make_pair(1, 0));

    kiv::data::Record tree;
    this->navigatorTree(tree);
    struct Node {
        const char* path;
        const wchar_t* title;
        const wchar_t* page;  // null: a group
    };
    const Node nodes[] = {{"a", L"a", nullptr},
                          {"a.b", L"b", L"kiv.tmktest.OptionPage"},
                          {"a.c", L"c", L"kiv.tmktest.OptionPageB"},
                          {"x", L"x", L"kiv.tmktest.OptionPageC"},
                          {"p", L"p", nullptr},
                          {"p.q", L"q", L"kiv.tmktest.OptionPage"}};
    // Counts the top level alone: a, x and p. The nodes b, c and q lie below their groups.
    EXPECT_EQ(tree.count(), 3u);
    for (const Node& node : nodes) {
        const kiv::data::Record& record = tree.const_atPathBy(node.path, '.');
        ASSERT_TRUE(record.isValid()) << node.path;
        std::wstring title;
        // Preset to a text that is not expected, so the check below proves that an empty icon was
        // really written.
        std::string icon = "unset";
        std::wstring page;
        EXPECT_TRUE(record.getValueByName("_title", title));
        EXPECT_EQ(title, node.title) << node.path;
        EXPECT_TRUE(record.getValueByName("_icon", icon));
        EXPECT_EQ(icon, "") << node.path;
        // The key exists on page nodes only. Its absence is what marks a group, so this compares
        // presence before the value is looked at.
        EXPECT_EQ(record.getValueByName("optionPage", page), node.page != nullptr) << node.path;
        if (node.page != nullptr) {
            EXPECT_EQ(page, node.page) << node.path;
        }
    }
}

// A "widget" line in the journal means a page was asked for its widget, so a selection that notes
// no such line was served from the pages already made.
TYPED_TEST_P(OptionDialog, PagesAreMadeOnFirstSelectionAndShownAgainAfterwards) {
    this->rig();
    this->registerPages({{L"a.b", "kiv.tmktest.OptionPage"},
                         {L"a.c", "kiv.tmktest.OptionPageB"},
                         {L"p.q", "kiv.tmktest.OptionPage"}});
    this->inner()->refreshNavigator();
    takeOptionJournal();

    this->select("a");  // a group shows nothing
    EXPECT_EQ(takeOptionJournal(), Journal{"select a"});
    EXPECT_EQ(this->stackCountAndCurrent(), std::make_pair(1, 0));
    this->select("a.c");
    EXPECT_EQ(takeOptionJournal(), (Journal{"select a.c", "widget kiv.tmktest.OptionPageB"}));
    // The second page is appended behind the first: two widgets, with index 1 showing.
    EXPECT_EQ(this->stackCountAndCurrent(), std::make_pair(2, 1));
    this->select("a.b");  // the page made first, not made again
    EXPECT_EQ(takeOptionJournal(), Journal{"select a.b"});
    EXPECT_EQ(this->stackCountAndCurrent(), std::make_pair(2, 0));
    this->select("a.c");
    this->select("p.q");  // another path to the same page module opens the same page
    EXPECT_EQ(takeOptionJournal(), (Journal{"select a.c", "select p.q"}));
    // p.q names the same module as a.b, so the widget at index 0 comes back and the count stays at
    // 2.
    EXPECT_EQ(this->stackCountAndCurrent(), std::make_pair(2, 0));
}

TYPED_TEST_P(OptionDialog, PagesWithoutFeatureOrWidgetAreNotRemembered) {
    this->rig();
    // Two ways to fail: the module behind "n" has no option page feature and is not asked for
    // anything, while the one behind "w" is asked for its widget and has none to give.
    this->registerPages(
        {{L"n", "kiv.tmktest.NotAnOptionPage"}, {L"w", "kiv.tmktest.OptionPageWithoutWidget"}});
    this->inner()->refreshNavigator();  // selects "n", which opens nothing
    EXPECT_EQ(takeOptionJournal(), (Journal{"setTreeRecord", "select n"}));
    this->select("w");
    this->select("w");  // tried again: nothing was recorded for it
    EXPECT_EQ(takeOptionJournal(),
              (Journal{"select w", "widget kiv.tmktest.OptionPageWithoutWidget", "select w",
                       "widget kiv.tmktest.OptionPageWithoutWidget"}));
    EXPECT_EQ(this->stackCountAndCurrent().first, 0);
    bool ok = false;
    EXPECT_EQ(this->inner()->acceptOptions(ok), kiv::RESULT_OK);
    // With no page opened there is nobody to refuse, so accepting succeeds and the journal stays
    // empty.
    EXPECT_TRUE(ok);
    EXPECT_EQ(takeOptionJournal(), Journal{});
}

TYPED_TEST_P(OptionDialog, SavingAndCancellingReachOnlyOpenedPages) {
    this->rig();
    this->registerPages({{L"a.b", "kiv.tmktest.OptionPage"}, {L"a.c", "kiv.tmktest.OptionPageB"}});
    // Opens a.b by selecting it. a.c is registered but not selected anywhere in this test, so no
    // line may name its page.
    this->inner()->refreshNavigator();
    takeOptionJournal();
    bool ok = false;
    EXPECT_EQ(this->inner()->acceptOptions(ok), kiv::RESULT_OK);
    EXPECT_TRUE(ok);
    EXPECT_EQ(takeOptionJournal(), Journal{"onSave kiv.tmktest.OptionPage"});
    bool ignored = false;
    EXPECT_EQ(kiv::callProcedure(this->inner_.get(), "cancel", ignored), kiv::RESULT_OK);
    EXPECT_EQ(takeOptionJournal(), Journal{"onCancel kiv.tmktest.OptionPage"});
    {
        // Lives just for the save call, which shows a message box and comes back after that is
        // closed. The acceptOptions() call above ran without a helper, so on success it shows no
        // box.
        ModalAnswers answers;
        EXPECT_EQ(kiv::callProcedure(this->inner_.get(), "save", ignored), kiv::RESULT_OK);
        EXPECT_EQ(answers.boxes,
                  (std::vector<std::pair<std::wstring, std::wstring>>{{L"信息", L"保存成功!"}}));
    }
    bool rejected = false;
    EXPECT_EQ(this->inner()->rejectOptions(rejected), kiv::RESULT_OK);
    EXPECT_TRUE(rejected);
}

TYPED_TEST_P(OptionDialog, FailingPageKeepsTheDialogOnIt) {
    this->rig();
    this->registerPages(
        {{L"a", "kiv.tmktest.OptionPage"}, {L"f", "kiv.tmktest.FailingOptionPage"}});
    this->inner()->refreshNavigator();
    // Opens the failing page as the second widget, index 1. Going back to "a" afterwards puts
    // index 0 in front, so the jump to the failing page can be seen.
    this->select("f");
    this->select("a");
    takeOptionJournal();
    ModalAnswers answers;
    bool ok = true;
    EXPECT_EQ(this->inner()->acceptOptions(ok), kiv::RESULT_OK);
    EXPECT_FALSE(ok);
    // Every opened page was asked; the stack shows the one that failed.
    EXPECT_EQ(takeOptionJournal(),
              (Journal{"onSave kiv.tmktest.FailingOptionPage", "onSave kiv.tmktest.OptionPage"}));
    EXPECT_EQ(this->stackCountAndCurrent(), std::make_pair(2, 1));
    bool ignored = false;
    kiv::callProcedure(this->inner_.get(), "save", ignored);
    // Two calls, one box each: acceptOptions() reports the failure itself, and save adds no
    // success box after it.
    EXPECT_EQ(answers.boxes, (std::vector<std::pair<std::wstring, std::wstring>>{
                                 {L"错误", L"保存失败!"}, {L"错误", L"保存失败!"}}));
}

TYPED_TEST_P(OptionDialog, ReleasedNavigatorLeavesItsSlot) {
    this->rig();
    this->navigator_.reset();
    std::vector<IComponent*> plugged;
    EXPECT_TRUE(this->inner_->getPlugs("navigatorview", plugged));
    // The slot is still known, under any case, but lists one null entry instead of a pointer to
    // the released navigator.
    EXPECT_EQ(plugged, std::vector<IComponent*>{nullptr});
    // The stacked widget is no navigator view, so the emptied slot refuses it and stays empty.
    EXPECT_FALSE(this->inner_->installPlugToSlot("NavigatorView", this->stack_.get()));
    EXPECT_EQ(this->inner()->refreshNavigator(), kiv::RESULT_OK);
    EXPECT_EQ(takeOptionJournal(), Journal{"handler cleared"});
}

TYPED_TEST_P(OptionDialog, AcceptedDialogAnswers3AfterSavingItsPages) {
    using E = typename TypeParam::Edition;
    ASSERT_NE(this->manager(), nullptr);
    this->manager()->setContentModule(this->testContentModule());
    this->manager()->addOptionPage(L"PXL.选项配置路径", L"kiv.tmktest.OptionPage");
    // An icon the resource alias resolves; the first edition sets none.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    // Written into the folder the alias points to, so that ":tmktestlib/options-icon.png" finds
    // it.
    ASSERT_TRUE(icon.save(
        QString::fromStdString(std::string(KIV_PROJECTTOOL_TEST_LIBRARY) + "/options-icon.png")));
    ModalAnswers answers(press(QString::fromWCharArray(L"确定")));
    EXPECT_EQ(this->manager()->showOptionDialog(L"选项", L":tmktestlib/options-icon.png"),
              kiv::RESULT_OK);
    const Journal journal = takeOptionJournal();
    // Searches for one line instead of comparing the whole journal, because building the dialog
    // notes lines of its own before the button is pressed.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "onSave kiv.tmktest.OptionPage"),
              journal.end());
    // An edition with kTitledOptionDialog false passes on neither title nor icon: the window keeps
    // an empty title and a null icon.
    EXPECT_EQ(answers.dialogTitle, E::kTitledOptionDialog ? L"选项" : L"");
    EXPECT_EQ(answers.dialogHasIcon, E::kTitledOptionDialog);
}

TYPED_TEST_P(OptionDialog, CancelledDialogAnswers0) {
    ASSERT_NE(this->manager(), nullptr);
    this->manager()->setContentModule(this->testContentModule());
    this->manager()->addOptionPage(L"PXL.选项配置路径", L"kiv.tmktest.OptionPage");
    ModalAnswers answers(press(QString::fromWCharArray(L"取消")));
    // Cancelling shows in the result as RESULT_NONE, the same answer as when no dialog could be
    // shown; the journal tells the two apart.
    EXPECT_EQ(this->manager()->showOptionDialog(L"选项", L""), kiv::RESULT_NONE);
    const Journal journal = takeOptionJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "onCancel kiv.tmktest.OptionPage"),
              journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "onSave kiv.tmktest.OptionPage"),
              journal.end());
}

TYPED_TEST_P(OptionDialog, ContentWithoutDialogFeatureShowsNothing) {
    ASSERT_NE(this->manager(), nullptr);
    this->manager()->setContentModule(L"kiv.tmktest.Stranger");
    // Runs only if a dialog comes up against expectation; rejecting it lets the test end with a
    // failure instead of waiting for a user.
    ModalAnswers answers([](QDialog& dialog) {
        ADD_FAILURE() << "a dialog showed";
        dialog.reject();
    });
    EXPECT_EQ(this->manager()->showOptionDialog(L"选项", L""), kiv::RESULT_NONE);
}

TYPED_TEST_P(OptionDialog, ShippedContentModuleIsInTheRunTree) {
    using E = typename TypeParam::Edition;
    const std::string bundle = E::kBundle;
    const std::string file =
        bundle == "kiv.tmk" ? "tmk/功能模型/选项管理.jm" : "tmk2/功能模型/选项管理1.jm";
    // The root is joined without a separator, so KIV_BUNDLE_ROOT has to end with one.
    const std::string path = std::string(KIV_BUNDLE_ROOT) + "../share/kivlib/" + file;
    std::wstring widePath;
    // The file name holds Chinese characters in UTF-8, so it needs a real conversion; widening it
    // char by char, as done for ASCII ids, would garble it.
    kiv::utf8ToUnicode(path.data(), static_cast<int>(path.size()), widePath);
    kiv::data::Record definition;
    ASSERT_TRUE(kiv::loadModuleFile(widePath, definition)) << path;
    EXPECT_EQ(definition.const_atPathBy("content.components.inner", '.').isValid(), true);
    std::string inner;
    definition.const_atPathBy("content.components.inner", '.').getValueByName("component", inner);
    EXPECT_EQ(inner, E::kOptionManagerInner);
}

// A test added to this suite has to be named here as well; gtest reports one that is missing and
// aborts.
REGISTER_TYPED_TEST_SUITE_P(OptionDialog, ManagerCountsItsPagesAndRegistersEachAddition,
                            ContentModuleIsAPropertyInAnyCase, PageTreeMirrorsTheRegisteredPaths,
                            PagesAreMadeOnFirstSelectionAndShownAgainAfterwards,
                            PagesWithoutFeatureOrWidgetAreNotRemembered,
                            SavingAndCancellingReachOnlyOpenedPages, FailingPageKeepsTheDialogOnIt,
                            ReleasedNavigatorLeavesItsSlot,
                            AcceptedDialogAnswers3AfterSavingItsPages, CancelledDialogAnswers0,
                            ContentWithoutDialogFeatureShowsNothing,
                            ShippedContentModuleIsInTheRunTree);

}  // namespace projecttooltest
