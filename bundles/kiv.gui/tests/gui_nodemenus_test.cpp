// The layer's node menus: the page menu of a page container and what its entries do, and the
// arrangement menu and its actions.

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QTimer>
#include <utility>
#include <vector>

#include "designer_testsupport.h"
#include "kiv.gui/container/ipagecontainer.h"
#include "kiv.gui/designer/nodemenus.h"
#include "kiv.gui/designersignals.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/component/procargs.h"

namespace {

using designertest::DesignLayerTest;
namespace ui = kiv::gui::ui;
using kiv::data::Record;

// Drives the node menus on a design surface and checks their entries, the calls that reach a
// container, the state of the save action and the signals heard. A test puts nodes or a page
// container on the surface, builds a menu through menus(), looks an entry up by id and hands it to
// handleNodeAction. The build has to come first, because entries are found in the define it leaves
// in the holder. Tests on the recording container read its calls back, while the parameterised
// ones ask real containers for their pages. Signals are waited for, since they may arrive after
// the action returns.
class NodeMenusTest : public DesignLayerTest {
protected:
    // A page container of the test bundle designed on the surface, with these pages.
    ui::Node* pageContainer(std::vector<std::wstring> titles, int current) {
        kiv::IComponent* component = container_.get();
        // The first slot carries the number of arguments and the others their addresses. The
        // titles and the index are parameters of this method, so they outlive the call.
        void* args[] = {kiv::ProcArgs::countSlot(2), &titles, &current};
        if (component->kpc("setPages", args) != kiv::RESULT_OK) return nullptr;
        QWidget* widget = guitest::qtWidget(component);
        widget->setParent(&surface_);
        widget->setGeometry(20, 20, 200, 120);
        widget->show();
        // The keyword is set before the registration, so the component already bears its name when
        // the layer takes it in.
        component->setKeyword("pages");
        if (!layer_->registerComponent(component, false)) return nullptr;
        return ui::Node::of(widget);
    }
    // The ids of the menu "" of the holder's UI define, in order ("-" for a separator).
    std::vector<std::string> menuEntries() {
        std::vector<std::string> ids;
        auto* resource = kiv::gui::IResource::cast(kiv::gui::resourceOf(menus().uiDefine()));
        kiv::IComponent* found = nullptr;
        // Without a define the list stays empty, so a comparison in a test fails instead of the
        // helper reading through a null pointer.
        if (resource == nullptr || resource->menuDefine("", found) != kiv::RESULT_OK) return ids;
        const Record& define = kiv::gui::IMenuDefine::cast(found)->rawDefine();
        for (unsigned i = 0; i < define.count(); ++i) {
            const Record& item = define.const_at(i);
            std::string id = item.keyword();
            // Separators are folded into "-", so the expected lists do not depend on the ids they
            // were given.
            ids.push_back(isSeparator(item) ? std::string("-") : id);
        }
        return ids;
    }
    // The "kind" value decides where there is one. Otherwise a two-character keyword starting with
    // "s" counts as a separator: "s1" does, "b" and "ui.designer.node.add" do not. Page titles
    // used in these tests must keep clear of that form.
    static bool isSeparator(const Record& item) {
        std::string kind;
        return item.getValueByName("kind", kind)
                   ? kind == "separator"
                   : item.keyword().rfind("s", 0) == 0 && item.keyword().size() == 2;
    }
    // Gives null when no entry has the id. Tests that rely on an entry being there check it first
    // or let the handler's answer show it.
    kiv::Action* action(const std::string& id) {
        kiv::Action* found = nullptr;
        kiv::gui::IUiDefine::cast(menus().uiDefine())->findAction(id, found);
        return found;
    }
    // Setting the pages up and building a menu leave nothing in this list, so what it holds comes
    // from the actions a test runs.
    std::vector<std::string> pageCalls() {
        std::vector<std::string> calls;
        guitest::call(container_.get(), "pageCalls", {&calls});
        return calls;
    }
    ui::NodeMenus& menus() { return layer_->nodeMenus(); }
    kiv::gui::feature::DesignPageContainer feature() {
        return kiv::gui::feature::DesignPageContainer(container_.get());
    }

    // As a member of the derived class it is destroyed before the members of the base, so the
    // container goes while the surface and the layer still exist.
    guitest::Made container_{"kiv.guitest.PageContainer"};
};

TEST_F(NodeMenusTest, ThreePagesGiveCheckableEntriesASeparatorAddAndRemove) {
    ASSERT_NE(pageContainer({L"一", L"b", L"c"}, 1), nullptr);
    ASSERT_TRUE(feature().isValid());
    ASSERT_TRUE(menus().buildPageMenu(feature()));
    EXPECT_TRUE(menus().isPageMenu());
    std::string first;
    // A page's entry id is its title in the narrow code page, so the expected id is made by the
    // same conversion and not written out as bytes.
    kiv::unicodeToAnsi(L"一", first);
    EXPECT_EQ(menuEntries(), (std::vector<std::string>{first, "b", "c", "-", "ui.designer.node.add",
                                                       "ui.designer.node.remove"}));
    ASSERT_NE(action("b"), nullptr);
    // Page 1 is current, which is "b"; the check mark follows that index.
    EXPECT_TRUE(action("b")->checkable() && action("b")->checked());
    EXPECT_FALSE(action("c")->checked());
    EXPECT_EQ(action("ui.designer.node.add")->label(), L"添加一个新页面");
    EXPECT_EQ(action("ui.designer.node.remove")->label(), L"删除当前页面");
}

TEST_F(NodeMenusTest, NoPagesGiveOnlyTheAddEntryAndRemoveIsRefused) {
    ASSERT_NE(pageContainer({}, -1), nullptr);
    ASSERT_TRUE(menus().buildPageMenu(feature()));
    EXPECT_EQ(menuEntries(), std::vector<std::string>{"ui.designer.node.add"});
    // The menu without pages has no remove entry to look up, so an action with the same id is made
    // by hand. It shows that the handler itself refuses, whatever the menu offers.
    kiv::Action remove;
    remove.create("ui.designer.node.remove", L"", nullptr, "");
    EXPECT_FALSE(menus().handleNodeAction(&remove));
    EXPECT_TRUE(pageCalls().empty());
    EXPECT_FALSE(save_.enabled());
    // This action belongs to no menu, so the test that created it also destroys it.
    remove.destroy();
}

TEST_F(NodeMenusTest, APageEntrySwitchesPostsCurrentIndexAndMarksModified) {
    ASSERT_NE(pageContainer({L"a", L"b", L"c"}, 0), nullptr);
    ASSERT_TRUE(menus().buildPageMenu(feature()));
    // "c" is the third page, so the container has to be told index 2.
    ASSERT_TRUE(menus().handleNodeAction(action("c")));
    EXPECT_EQ(pageCalls(), std::vector<std::string>{"setCurrentPage 2"});
    EXPECT_TRUE(save_.enabled());
    // The save action changes at once, but the signal is only waited for, as it need not have
    // arrived when the handler returns.
    ASSERT_TRUE(
        guitest::waitUntil([&] { return !heard(L"kiv.gui.signal.uidesigner.modified").empty(); }));
    EXPECT_NE(heard(L"kiv.gui.signal.uidesigner.modified").front().find(L"CurrentIndex"),
              std::wstring::npos);
}

// Remove takes the page current when it runs, whichever entry was checked at the start.
TEST_F(NodeMenusTest, RemoveTakesThePageCurrentNowAndAddRegistersTheNewPage) {
    ASSERT_NE(pageContainer({L"a", L"b"}, 0), nullptr);
    ASSERT_TRUE(menus().buildPageMenu(feature()));
    // The menu was built with page 0 current. This switch makes page 1 current, and the remove
    // that follows must therefore name 1 although the menu is not built again.
    ASSERT_TRUE(menus().handleNodeAction(action("b")));
    ASSERT_TRUE(menus().handleNodeAction(action("ui.designer.node.remove")));
    ASSERT_TRUE(menus().handleNodeAction(action("ui.designer.node.add")));
    EXPECT_EQ(pageCalls(),
              (std::vector<std::string>{"setCurrentPage 1", "removePage 1", "addPage"}));
}

TEST_F(NodeMenusTest, ArrangementActionsMarkModifiedOnlyWhenSomethingMoved) {
    ui::Node* a = drop(&surface_, "kiv.gui.Button", "Button", QPoint(10, 10));
    ui::Node* b = drop(&surface_, "kiv.gui.Button", "Button", QPoint(40, 60));
    ASSERT_NE(b, nullptr);
    layer_->select(a);
    layer_->select(b);
    // Switched off after the drops and selections, so that the checks below see only what the
    // alignment does.
    save_.setEnabled(false);
    ASSERT_TRUE(menus().buildArrangeMenu());
    EXPECT_EQ(menuEntries(),
              (std::vector<std::string>{
                  "ui.designer.node.align_left", "ui.designer.node.align_top",
                  "ui.designer.node.align_right", "ui.designer.node.align_bottom", "-",
                  "ui.designer.node.same_width", "ui.designer.node.same_height"}));
    EXPECT_EQ(action("ui.designer.node.align_left")->iconId(), ":lib/atelix/icon/align_left.png");
    // Arrangement actions answer false even when they move something, unlike the page actions.
    // Their effect shows in the positions and in the save action.
    EXPECT_FALSE(menus().handleNodeAction(action("ui.designer.node.align_left")));
    EXPECT_EQ(b->widget()->x(), a->widget()->x());
    EXPECT_TRUE(save_.enabled());
    save_.setEnabled(false);
    // The left edges already agree after the first run, so repeating the action changes no
    // geometry and must leave the save action off.
    EXPECT_FALSE(menus().handleNodeAction(action("ui.designer.node.align_left")));
    EXPECT_FALSE(save_.enabled()) << "nothing moved the second time";

    // The selection is cut down to one node, below the two that an arrangement needs.
    layer_->clearSelection();
    layer_->select(a);
    EXPECT_FALSE(menus().buildArrangeMenu()) << "one node has nothing to arrange";
}

// A right press on a selected node pops the arrangement menu up; on a page container the page
// menu; the selection stays as it was.
TEST_F(NodeMenusTest, ARightPressPopsUpTheMenuOfTheNode) {
    ui::Node* a = drop(&surface_, "kiv.gui.Button", "Button", QPoint(10, 10));
    ui::Node* b = drop(&surface_, "kiv.gui.Button", "Button", QPoint(40, 60));
    ASSERT_NE(b, nullptr);
    layer_->select(a);
    layer_->select(b);
    // Presses the right button on a node and gives the number of entries in the menu that popped
    // up, or -1 when none was seen.
    const auto press = [&](ui::Node* node) {
        int entries = -1;
        // Queued before the press, because the open menu keeps mousePress from returning. The
        // timer fires while the menu waits, counts the entries and closes it, which lets the press
        // end.
        QTimer::singleShot(0, [&entries] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                entries = menu->actions().size();
                menu->close();
            }
        });
        // Button and button state both name the right button, as in a real press.
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        layer_->mousePress(node, &event);
        return entries;
    };
    // Qt lists a separator among the actions of a menu, so it adds to the count.
    EXPECT_EQ(press(b), 7) << "six entries and a separator";
    EXPECT_EQ(layer_->selection().size(), 2u);
    EXPECT_FALSE(menus().isPageMenu());

    ui::Node* pages = pageContainer({L"a", L"b"}, 0);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(press(pages), 5) << "two pages, a separator, add and remove";
    EXPECT_TRUE(menus().isPageMenu());
    kiv::IComponent* define = nullptr;
    ASSERT_FALSE(pages->path().empty());
    // The lookup by path has to give the very define the holder built for the press, not an equal
    // one.
    ASSERT_TRUE(layer_->pageMenuOf(pages->path(), define)) << pages->path();
    EXPECT_EQ(define, menus().uiDefine());
    EXPECT_FALSE(layer_->pageMenuOf("scene", define)) << "the root has no page menu";
}

// The page menu on the GUI bundle's own page containers, dropped from the palette with their
// sample page: add registers the new page as a fixed node, a page entry switches to its page,
// remove takes the current page.
class RealPageContainerMenu : public NodeMenusTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(RealPageContainerMenu, AddsSwitchesAndRemovesPages) {
    ui::Node* node = drop(&surface_, GetParam(), "Pages", QPoint(20, 20));
    ASSERT_NE(node, nullptr);
    // Works only on components that implement IPageContainer, which is what the rest of the test
    // calls directly.
    auto* container = dynamic_cast<kiv::gui::IPageContainer*>(node->component());
    ASSERT_NE(container, nullptr);
    // The entry ids of the pages, and the current index.
    const auto pageIds = [container](int& current) {
        std::vector<std::wstring> labels;
        std::vector<std::string> ids;
        container->pageLabels(labels, current);
        for (const std::wstring& label : labels) {
            ids.emplace_back();
            kiv::unicodeToAnsi(label, ids.back());
        }
        return ids;
    };
    int current = -1;
    const std::vector<std::string> sample = pageIds(current);
    ASSERT_EQ(sample.size(), 1u);
    const kiv::gui::feature::DesignPageContainer pages(node->component());
    ASSERT_TRUE(pages.isValid());
    ASSERT_TRUE(menus().buildPageMenu(pages));
    EXPECT_EQ(menuEntries(), (std::vector<std::string>{sample[0], "-", "ui.designer.node.add",
                                                       "ui.designer.node.remove"}));
    // Reset after the drop, so that the add alone has to switch it on.
    save_.setEnabled(false);
    ASSERT_TRUE(menus().handleNodeAction(action("ui.designer.node.add")));
    EXPECT_TRUE(save_.enabled());
    kiv::gui::ComponentList components;
    container->pages(components, current);
    ASSERT_EQ(components.size(), 2u);
    // A widget has a node only once its component is registered with the layer, so finding one
    // shows that the add did more than grow the container.
    ui::Node* added = ui::Node::of(guitest::qtWidget(components[1]));
    ASSERT_NE(added, nullptr) << "the new page is designed";
    EXPECT_FALSE(added->isMovable());
    const std::vector<std::string> both = pageIds(current);
    ASSERT_EQ(both.size(), 2u);

    // Built again now that there are two pages, so that the new page has an entry to look up.
    ASSERT_TRUE(menus().buildPageMenu(pages));
    ASSERT_NE(action(both[1]), nullptr);
    // Which page is current after an add is left open here. The check marks are held to the index
    // the container reports.
    EXPECT_EQ(action(both[0])->checked(), current == 0);
    EXPECT_EQ(action(both[1])->checked(), current == 1);
    ASSERT_TRUE(menus().handleNodeAction(action(both[1])));
    // Called only to fetch the current index again after the switch.
    pageIds(current);
    EXPECT_EQ(current, 1);

    // The switch made the added page, index 1, current, so removing it must leave the sample page
    // alone.
    ASSERT_TRUE(menus().handleNodeAction(action("ui.designer.node.remove")));
    EXPECT_EQ(pageIds(current), sample) << "the current page went";
    // Counts the modified records that mention Count; switches and other changes send records that
    // are left out.
    const auto countRecords = [&] {
        std::size_t counts = 0;
        for (const std::wstring& record : heard(L"kiv.gui.signal.uidesigner.modified")) {
            if (record.find(L"Count") != std::wstring::npos) ++counts;
        }
        return counts;
    };
    // Waits for the first record and then asks for exactly one, so a second one that has already
    // arrived fails the test.
    ASSERT_TRUE(guitest::waitUntil([&] { return countRecords() >= 1; }));
    EXPECT_EQ(countRecords(), 1u) << "one page added";
}

// The page removed takes the parts on it: each is reported removed, before the empty path.
TEST_P(RealPageContainerMenu, RemovingAPageReportsThePartsOnIt) {
    ui::Node* node = drop(&surface_, GetParam(), "Pages", QPoint(20, 20));
    ASSERT_NE(node, nullptr);
    auto* container = dynamic_cast<kiv::gui::IPageContainer*>(node->component());
    ASSERT_NE(container, nullptr);
    kiv::gui::ComponentList components;
    int current = -1;
    container->pages(components, current);
    ASSERT_EQ(components.size(), 1u);
    ui::Node* page = ui::Node::of(guitest::qtWidget(components[0]));
    ASSERT_NE(page, nullptr);
    // Copied before the removal, since the node that holds the path goes with its page.
    const std::string pagePath = page->path();
    // The path of the page in front of the name puts the button on that page and not on the
    // surface.
    ASSERT_NE(add(pagePath + ".ok", "kiv.gui.Button", "ok"), nullptr);
    const kiv::gui::feature::DesignPageContainer pages(node->component());
    ASSERT_TRUE(menus().buildPageMenu(pages));
    ASSERT_TRUE(menus().handleNodeAction(action("ui.designer.node.remove")));
    const std::wstring from = L"uidesigner.removed kiv.gui.UiView ";
    // Three records in this order: the page, the button on it, and one whose path is empty, so its
    // text ends right after the class id and a blank.
    const std::vector<std::wstring> expected{from + kiv::toWString(pagePath),
                                             from + kiv::toWString(pagePath + ".ok"), from};
    // Waiting for the full number first keeps the comparison from running on a partial list;
    // comparing whole lists then checks the order too.
    ASSERT_TRUE(guitest::waitUntil(
        [&] { return heard(L"kiv.gui.signal.uidesigner.removed").size() >= expected.size(); }));
    EXPECT_EQ(heard(L"kiv.gui.signal.uidesigner.removed"), expected);
}

// Both parameterised tests run once for each of the three classes, which gives six runs.
INSTANTIATE_TEST_SUITE_P(PageContainers, RealPageContainerMenu,
                         ::testing::Values("kiv.gui.TabWidget", "kiv.gui.StackedWidget",
                                           "kiv.gui.ToolBox"));

}  // namespace
