// The backstage group menu: groups and items from a "define" record, the panel's size, columns
// by count_col, wheel limits, clicks (bound actions, hide on click, a panel let go under its own
// item's press kept until it returns), the icon square's colour and the press filter.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/navigation/uinavbackstagemenu.h"
#include "kiv.gui/navigation/uinavstyle.h"
#include "kiv.gui/widget/triggerguard.h"
#include "kiv/component/action.h"
#include "kiv/data/record.h"
#include "navtestsupport.h"

namespace {

namespace gui = kiv::gui;
using kiv::data::Record;
using navtest::CountedAction;
using navtest::FakeNavHandler;
using Menu = gui::UiNavBackstageGroupMenu;

class GuiNavBackstage : public ::testing::Test {
protected:
    void SetUp() override {
        guitest::application();
        owner_.setValueByName("id", std::string("panel"));
    }

    Record& define() { return owner_.at("define"); }
    // A group of `count` items "<prefix>0".. with labels of the same text.
    Record& addGroup(const char* label, int count, const char* prefix = "i") {
        Record& group = define().push("group");
        if (label != nullptr)
            group.setValueByName("label", std::wstring(label, label + strlen(label)));
        for (int i = 0; i < count; ++i) {
            Record& item = group.push("item");
            const std::string id = prefix + std::to_string(i);
            item.setValueByName("id", id);
            item.setValueByName("label", std::wstring(id.begin(), id.end()));
        }
        return group;
    }
    Menu& make(int orientation, bool hideOnClick = true, bool withHandler = true) {
        made_ = std::make_unique<Menu>(nullptr, hideOnClick, orientation,
                                       withHandler ? &handler_ : nullptr, &style_, define());
        return *made_;
    }
    void wheel(int delta) { navtest::sendWheel(made_.get(), delta); }
    Menu::Group::NavMenuItem* item(int group, int index) const {
        return made_->groups()[group]->items()[index];
    }

    gui::UiNavStyle style_;
    FakeNavHandler handler_;
    Record owner_{"menu"};
    std::unique_ptr<Menu> made_;
};

TEST_F(GuiNavBackstage, AnEmptyPanelIsSeventeenPixelsSquare) {
    owner_.push("define");
    EXPECT_EQ(make(1).content()->size(), QSize(17, 17));
    EXPECT_EQ(made_->size(), QSize(17, 17));

    // Wrong keyword or no id: no groups, the default section.
    style_.menu.space = 9;
    Record other("menu");
    other.setValueByName("id", std::string("x"));
    Record& wrong = other.push("defines");
    wrong.push("group").push("item").setValueByName("id", std::string("a"));
    Menu wrongKeyword(nullptr, true, 1, &handler_, &style_, wrong);
    EXPECT_TRUE(wrongKeyword.groups().empty());
    EXPECT_EQ(wrongKeyword.look().space, 4);
}

TEST_F(GuiNavBackstage, OneGroupSetsTheContentSizeByOrientation) {
    owner_.push("define");
    addGroup("Tools", 2);
    const int s = style_.menu.space;
    Menu& row = make(1);
    const QSize group = row.groups()[0]->sizeHint();
    EXPECT_EQ(row.content()->size(), QSize(group.width() + s + 17, group.height() + 18));
    Menu& column = make(2);
    const QSize same = column.groups()[0]->sizeHint();
    EXPECT_EQ(column.content()->size(), QSize(same.width() + 18, same.height() + s + 17));
}

TEST_F(GuiNavBackstage, CountColSplitsAGroupIntoColumns) {
    const struct {
        int countCol;
        std::vector<int> columnSizes;
    } cases[] = {{3, {3, 3, 1}}, {1, {1, 1, 1, 1, 1, 1, 1}}, {0, {7}}};
    for (const auto& c : cases) {
        owner_.clearChildren();
        owner_.push("define").setValueByName("count_col", c.countCol);
        addGroup("G", 7);
        make(1);
        // Items of one column share their left edge.
        std::vector<int> sizes;
        int left = -1;
        for (Menu::Group::NavMenuItem* one : made_->groups()[0]->items()) {
            if (one->x() != left) {
                sizes.push_back(0);
                left = one->x();
            }
            ++sizes.back();
        }
        EXPECT_EQ(sizes, c.columnSizes) << c.countCol;
    }
}

TEST_F(GuiNavBackstage, AStackedPanelKeepsEachGroupInOneColumn) {
    owner_.push("define").setValueByName("count_col", 2);
    addGroup("G", 5);
    make(2);
    std::set<int> lefts;
    for (Menu::Group::NavMenuItem* one : made_->groups()[0]->items()) lefts.insert(one->x());
    EXPECT_EQ(lefts, (std::set<int>{2 * style_.menu.space}));
}

TEST_F(GuiNavBackstage, TheWheelMovesAtMostOneHundredAndStopsAtTheEnds) {
    owner_.push("define");
    for (int g = 0; g < 8; ++g) addGroup("Group", 3, ("g" + std::to_string(g) + "_").c_str());
    Menu& menu = make(1);
    const int contentWidth = menu.content()->width();
    ASSERT_GT(contentWidth, 300);
    menu.resize(contentWidth - 250, menu.height());
    EXPECT_EQ(menu.content()->width(), contentWidth);
    for (int expected : {-100, -200, -250, -250}) {
        wheel(-120);
        EXPECT_EQ(menu.content()->x(), expected);
    }
    for (int expected : {-150, -50, 0, 0}) {
        wheel(120);
        EXPECT_EQ(menu.content()->x(), expected);
    }
}

TEST_F(GuiNavBackstage, ClicksRunBoundActionsReportTheOthersAndHideThePanel) {
    CountedAction bound("i0");
    CountedAction disabled("i1");
    disabled.setEnabled(false);
    handler_.actions = {{"i0", &bound}, {"i1", &disabled}};
    owner_.push("define");
    addGroup("G", 3);
    define().at("group").push("item").setValueByName("label", std::wstring(L"no id"));
    Menu& menu = make(1, true);
    menu.show();
    QTest::mouseClick(item(0, 1), Qt::LeftButton);  // disabled: nothing at all
    QTest::mouseClick(item(0, 3), Qt::LeftButton);  // no id
    QTest::mouseClick(item(0, 2), Qt::RightButton);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(disabled.runs, 0);
    EXPECT_TRUE(handler_.clicks.empty());
    QTest::mouseClick(item(0, 0), Qt::LeftButton);
    EXPECT_EQ(bound.runs, 1);
    EXPECT_TRUE(handler_.clicks.empty());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(handler_.closedPopups, (std::vector<std::string>{"panel"}));

    menu.show();
    QTest::mouseClick(item(0, 2), Qt::LeftButton);
    ASSERT_EQ(handler_.clicks.size(), 1u);
    EXPECT_EQ(handler_.clicks[0].id, "i2");
    EXPECT_EQ(handler_.clicks[0].sender, &menu);
}

// An item's press may let its own panel go and open a new one (as the window does with its
// pop-ups) from a nested event loop: the panel and the item are kept, hidden, until the press
// has returned.
TEST_F(GuiNavBackstage, APanelLetGoUnderItsOwnItemsPressGoesOnlyAfterIt) {
    guitest::NestedLoopAction bound("i0");
    handler_.actions = {{"i0", &bound}};
    owner_.push("define");
    addGroup("G", 2);
    const struct {
        const char* name;
        int index;  // i0 runs its action, i1 reports its click
    } cases[] = {{"bound item", 0}, {"unbound item", 1}};
    for (const auto& c : cases) {
        handler_.clicks.clear();
        make(1, true).show();
        QPointer<Menu> panel = made_.get();
        QPointer<QWidget> fired = item(0, c.index);
        bool keptInside = false;
        const auto rebuild = [&] {
            gui::retireLater(made_.release());
            make(1, true).show();
        };
        const auto inside = [&] {
            keptInside = !panel.isNull() && !fired.isNull() && panel->isHidden();
        };
        bound.rebuild = rebuild;
        bound.inside = inside;
        handler_.whenClicked = [&] { guitest::inNestedLoop(rebuild, inside); };
        QTest::mouseClick(fired, Qt::LeftButton);
        handler_.whenClicked = nullptr;
        EXPECT_TRUE(keptInside) << c.name;
        EXPECT_EQ(handler_.clicks.size(), c.index == 1 ? 1u : 0u) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(panel.isNull()) << c.name;
        EXPECT_TRUE(fired.isNull()) << c.name;
        EXPECT_TRUE(made_->isVisible()) << c.name;
    }
    EXPECT_EQ(bound.runs, 1);
}

TEST_F(GuiNavBackstage, AnEmbeddedPanelStaysAfterAClick) {
    owner_.push("define");
    addGroup("G", 1);
    Menu& menu = make(2, false);
    menu.show();
    QTest::mouseClick(item(0, 0), Qt::LeftButton);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(handler_.clicks.size(), 1u);
}

TEST_F(GuiNavBackstage, TheIconSquareTakesTheSectionColourUnlessTheItemHasItsOwn) {
    style_.menu.imageBackground = QColor(0, 0, 200);
    handler_.icons[L":x/i.png"] = navtest::plainIcon(QColor(0, 0, 0, 0), 4);
    owner_.push("define");
    Record& group = addGroup("G", 3);
    for (int i = 0; i < 3; ++i) group.at(i).setValueByName("image_url", std::wstring(L":x/i.png"));
    group.at(1).setValueByName("image_background", std::string("0,0,0,0"));
    group.at(2).setValueByName("image_background", std::string("200,0,0"));
    make(2);
    const int s = style_.menu.space;
    const QColor expected[] = {QColor(0, 0, 200), QColor(0, 0, 200), QColor(200, 0, 0)};
    for (int i = 0; i < 3; ++i) {
        Menu::Group::NavMenuItem* one = item(0, i);
        QImage shot(one->size(), QImage::Format_ARGB32);
        shot.fill(Qt::white);
        one->render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
        EXPECT_EQ(shot.pixelColor(2 * s + 1, one->height() / 2), expected[i]) << i;
    }
}

TEST_F(GuiNavBackstage, APressOnAWatchedObjectAsksToCloseAndGoesOn) {
    owner_.push("define");
    Menu& menu = make(1);
    QWidget watched;
    watched.installEventFilter(&menu);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&watched, &key);
    QEvent other(QEvent::Enter);
    QCoreApplication::sendEvent(&watched, &other);
    EXPECT_EQ(handler_.closedPopups, (std::vector<std::string>{"panel"}));
    EXPECT_FALSE(key.isAccepted());
}

TEST_F(GuiNavBackstage, ARenamedActionRenamesItsItemAndRetranslatingRestoresNothingElse) {
    CountedAction action("i0");
    handler_.actions = {{"i0", &action}};
    owner_.push("define");
    addGroup("G", 2);
    Menu& menu = make(1);
    Menu::Group::NavMenuItem* bound = item(0, 0);
    action.setLabel(L"renamed");
    EXPECT_EQ(bound->labelText, QStringLiteral("renamed"));
    item(0, 1)->labelText = QStringLiteral("changed");
    menu.retranslate();
    EXPECT_EQ(bound->labelText, QStringLiteral("renamed"));
    EXPECT_EQ(item(0, 1)->labelText, QStringLiteral("i1"));
    EXPECT_EQ(menu.groups()[0]->title(), QStringLiteral("G"));
}

TEST_F(GuiNavBackstage, ContextComponentIsNeverAnswered) {
    owner_.push("define");
    Menu& menu = make(1);
    menu.setContextComponent(guitest::application());
    EXPECT_EQ(menu.contextComponent(), nullptr);
    menu.setContextComponent(nullptr);
    EXPECT_EQ(menu.position(), 1);
}

}  // namespace
