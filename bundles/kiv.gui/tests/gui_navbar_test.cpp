// The navigation bar: items from a site-map define, their placement along the bar (fill,
// selected edge), states, clicks and actions (an item rebuilt under its own trigger kept until
// it returns), painting with and without a handler, and module items asking for their cache
// scope.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/menu/uidefineblocks.h"
#include "kiv.gui/navigation/uinavbar.h"
#include "kiv.gui/navigation/uinavstyle.h"
#include "kiv/component/action.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "navtestsupport.h"

namespace {

namespace gui = kiv::gui;
using kiv::data::Record;
using navtest::CountedAction;
using navtest::FakeNavHandler;
using navtest::shotOf;

Record& addItem(Record& define, const char* keyword, const char* id) {
    Record& child = define.push(keyword);
    if (id != nullptr) child.setValueByName("id", std::string(id));
    return child;
}

class GuiNavBar : public ::testing::Test {
protected:
    void SetUp() override { guitest::application(); }

    // A bar at the position, sized and shown, with the fake handler.
    gui::UiNavBar& makeBar(int position, QSize size = QSize(400, 40), bool withHandler = true) {
        bar_ = std::make_unique<gui::UiNavBar>(nullptr, nullptr, &style_, position);
        if (withHandler) bar_->setEventHandler(&handler_);
        bar_->resize(size);
        return *bar_;
    }
    void build() {
        bar_->build(define_);
        bar_->show();
        bar_->relayout();
    }
    QRect geometryOf(const char* id) const { return bar_->findItem(id)->geometry(); }

    gui::UiNavStyle style_;
    FakeNavHandler handler_;
    Record define_{"sitemap"};
    std::unique_ptr<gui::UiNavBar> bar_;
};

TEST_F(GuiNavBar, ItemsFollowTheDefineAndSkipWhatCannotBeMade) {
    makeBar(gui::kNavTop);
    addItem(define_, "command", "a");
    addItem(define_, "command", nullptr);  // no id
    addItem(define_, "menuitem", "b");     // not a bar item
    addItem(define_, "image", "c");        // no image_url
    addItem(define_, "module", "d");       // no module
    addItem(define_, "spliter", "e");
    addItem(define_, "spacer", "f");
    addItem(define_, "area", "g");
    define_.setValueByName("size", 50);
    define_.setValueByName("background", std::string("1,2,3"));
    build();
    std::vector<std::string> ids;
    for (gui::UiNavBar::Drawable* item : bar_->items()) ids.push_back(item->itemId());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "e", "f", "g"}));
    EXPECT_EQ(bar_->barSize(), 50);
    EXPECT_EQ(bar_->background(), QColor(1, 2, 3));
    EXPECT_EQ(bar_->minimumHeight(), 50);
}

TEST_F(GuiNavBar, ADefineWithoutUsableItemsHidesTheBar) {
    makeBar(gui::kNavLeft, QSize(40, 300));
    addItem(define_, "command", nullptr);
    build();
    EXPECT_TRUE(bar_->items().empty());
    EXPECT_TRUE(bar_->isHidden());
    EXPECT_EQ(bar_->minimumHeight(), 0);
}

TEST_F(GuiNavBar, SpacersWithoutSpaceShareTheFreeLength) {
    const struct {
        int spacers;
        int width;
        int expected;  // each spacer's width
        int minimumWidth;
    } cases[] = {
        {1, 400, 200, 200},
        {2, 400, 100, 200},
        {3, 400, 66, 200},
        {1, 150, 0, 200},
    };
    for (const auto& c : cases) {
        define_.clear();
        define_.setKeyword("sitemap");
        makeBar(gui::kNavTop, QSize(c.width, 40));
        addItem(define_, "command", "a").setValueByName("fit_width", 80);
        for (int i = 0; i < c.spacers; ++i) {
            addItem(define_, "spacer", ("s" + std::to_string(i)).c_str());
        }
        addItem(define_, "command", "b").setValueByName("fit_width", 120);
        build();
        EXPECT_EQ(geometryOf("s0").width(), c.expected) << c.spacers << " at " << c.width;
        EXPECT_EQ(geometryOf("b").left(), 80 + c.spacers * c.expected) << c.spacers;
        EXPECT_EQ(bar_->minimumWidth(), c.minimumWidth) << c.spacers;
    }
}

TEST_F(GuiNavBar, ASelectedItemCoversTheEdgeLine) {
    const struct {
        int position;
        QSize size;
        QRect unselected;
        QRect selected;
    } cases[] = {
        {gui::kNavTop, {300, 40}, {0, 0, 50, 39}, {0, 0, 50, 40}},
        {gui::kNavLeft, {40, 300}, {0, 0, 39, 50}, {0, 0, 40, 50}},
        {gui::kNavRight, {40, 300}, {1, 0, 39, 50}, {0, 0, 40, 50}},
        {gui::kNavClient, {300, 40}, {0, 0, 50, 39}, {0, 0, 50, 40}},
    };
    for (const auto& c : cases) {
        define_.clear();
        makeBar(c.position, c.size);
        const char* fit = c.position == gui::kNavTop ? "fit_width" : "fit_height";
        addItem(define_, "command", "a").setValueByName(fit, 50);
        build();
        EXPECT_EQ(geometryOf("a"), c.unselected) << c.position;
        bar_->setItemState("a", 1);
        EXPECT_EQ(geometryOf("a"), c.selected) << c.position;
        bar_->setItemState("a", 2);
        EXPECT_EQ(geometryOf("a"), c.selected) << c.position;
        bar_->setItemState("a", 0);
        EXPECT_EQ(geometryOf("a"), c.unselected) << c.position;
        bar_->setItemState("a", 4);  // only the two low bits count
        EXPECT_EQ(geometryOf("a"), c.unselected) << c.position;
        EXPECT_EQ(bar_->findItem("a")->state(), 4);
        bar_->setItemState("unknown", 1);
        EXPECT_EQ(geometryOf("a"), c.unselected) << c.position;
    }
}

TEST_F(GuiNavBar, AButtonMeasuresItsLabelIconAndMargin) {
    makeBar(gui::kNavTop);
    handler_.icons[L":x/a.png"] = navtest::plainIcon(Qt::red);
    Record& iconOnly = addItem(define_, "command", "icon");
    iconOnly.setValueByName("image_url", std::wstring(L":x/a.png"));
    Record& fit = addItem(define_, "command", "fit");
    fit.setValueByName("fit_width", 70);
    fit.setValueByName("label", std::wstring(L"long label"));
    Record& margin = addItem(define_, "command", "margin");
    margin.setValueByName("image_url", std::wstring(L":x/a.png"));
    margin.setValueByName("margin", 10);
    build();
    QSize size;
    bar_->findItem("icon")->itemSize(size);
    EXPECT_EQ(size, QSize(8 + 32, 32 + 8));
    bar_->findItem("fit")->itemSize(size);
    EXPECT_EQ(size, QSize(70, 70));
    bar_->findItem("margin")->itemSize(size);
    EXPECT_EQ(size, QSize(20 + 32, 32 + 20));
    EXPECT_EQ(geometryOf("margin").left(), 40 + 70);
}

TEST_F(GuiNavBar, ABoundActionRunsInsteadOfAClick) {
    CountedAction enabled("on");
    CountedAction disabled("off");
    disabled.setEnabled(false);
    handler_.actions = {{"on", &enabled}, {"off", &disabled}};
    makeBar(gui::kNavTop);
    for (const char* id : {"on", "off", "free"}) {
        addItem(define_, "command", id).setValueByName("fit_width", 40);
    }
    build();
    EXPECT_FALSE(bar_->activateItem("on"));
    EXPECT_FALSE(bar_->activateItem("off"));
    EXPECT_TRUE(bar_->activateItem("free"));
    EXPECT_FALSE(bar_->activateItem("missing"));
    EXPECT_EQ(enabled.runs, 1);
    EXPECT_EQ(disabled.runs, 0);
    ASSERT_EQ(handler_.clicks.size(), 1u);
    EXPECT_EQ(handler_.clicks[0].id, "free");
    EXPECT_EQ(handler_.clicks[0].sender, bar_.get());

    // The same through the pointer: only the left button counts.
    QTest::mouseClick(bar_->findItem("on"), Qt::LeftButton);
    QTest::mouseClick(bar_->findItem("free"), Qt::RightButton);
    QTest::mouseClick(bar_->findItem("free"), Qt::LeftButton);
    EXPECT_EQ(enabled.runs, 2);
    EXPECT_EQ(handler_.clicks.size(), 2u);
}

// An item's press, or its activation by id, may rebuild the very bar it is on from a nested event
// loop (a modal dialog of its action or of the click's handler): the item is kept, hidden, until
// its trigger has returned.
TEST_F(GuiNavBar, AnItemRebuiltUnderItsOwnTriggerGoesOnlyAfterIt) {
    const struct {
        const char* name;
        const char* id;  // "run" is bound to the action, "free" reports its click
        bool press;
    } cases[] = {
        {"bound button pressed", "run", true},
        {"unbound item pressed", "free", true},
        {"bound button activated by id", "run", false},
        {"unbound item activated by id", "free", false},
    };
    for (const auto& c : cases) {
        guitest::NestedLoopAction action("run");
        handler_.actions = {{"run", &action}};
        handler_.clicks.clear();
        define_.clear();
        define_.setKeyword("sitemap");
        for (const char* id : {"run", "free"}) {
            addItem(define_, "command", id).setValueByName("fit_width", 40);
        }
        makeBar(gui::kNavTop);
        build();
        QPointer<gui::UiNavBar::Drawable> fired = bar_->findItem(c.id);
        ASSERT_NE(fired, nullptr) << c.name;
        bool keptInside = false;
        bool rebuiltInside = false;
        const auto rebuild = [&] { bar_->build(define_); };
        const auto inside = [&] {
            keptInside = !fired.isNull() && fired->isHidden();
            gui::UiNavBar::Drawable* now = bar_->findItem(c.id);
            rebuiltInside = now != nullptr && now != fired.data();
        };
        const bool bound = std::string(c.id) == "run";
        if (bound) {
            action.rebuild = rebuild;
            action.inside = inside;
        } else {
            handler_.whenClicked = [&] { guitest::inNestedLoop(rebuild, inside); };
        }
        if (c.press) {
            QTest::mouseClick(fired, Qt::LeftButton);
        } else {
            EXPECT_EQ(bar_->activateItem(c.id), !bound) << c.name;
        }
        handler_.whenClicked = nullptr;
        EXPECT_EQ(action.runs, bound ? 1 : 0) << c.name;
        EXPECT_EQ(handler_.clicks.size(), bound ? 0u : 1u) << c.name;
        EXPECT_TRUE(keptInside) << c.name;
        EXPECT_TRUE(rebuiltInside) << c.name;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fired.isNull()) << c.name;
        ASSERT_EQ(bar_->items().size(), 2u) << c.name;
        EXPECT_TRUE(bar_->findItem(c.id)->isVisible()) << c.name;
    }
}

TEST_F(GuiNavBar, ABoundButtonFollowsItsActionsLabelAndTooltip) {
    CountedAction action("cmd");
    action.setTooltip(L"from action");
    handler_.actions = {{"cmd", &action}};
    makeBar(gui::kNavTop);
    addItem(define_, "command", "cmd").setValueByName("label", std::wstring(L"first"));
    build();
    auto* button = static_cast<gui::UiNavBar::Button*>(bar_->findItem("cmd"));
    EXPECT_EQ(button->labelText, QStringLiteral("first"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("from action"));
    QSize before;
    button->itemSize(before);
    action.setLabel(L"a much longer second label");
    EXPECT_EQ(button->labelText, QStringLiteral("a much longer second label"));
    EXPECT_EQ(button->labelSource, L"a much longer second label");
    QSize after;
    button->itemSize(after);
    EXPECT_GT(after.width(), before.width());
}

TEST_F(GuiNavBar, ButtonsPaintSelectedByStateOrByTheCustomRecord) {
    style_.command.normal.background = QColor(10, 20, 30);
    style_.command.selected.background = QColor(200, 100, 50);
    makeBar(gui::kNavLeft, QSize(40, 300));
    addItem(define_, "command", "a").setValueByName("fit_height", 50);
    addItem(define_, "command", "b").setValueByName("fit_height", 50);
    handler_.selected["b"] = true;
    build();
    QImage a = shotOf(bar_->findItem("a"));
    QImage b = shotOf(bar_->findItem("b"));
    EXPECT_EQ(a.pixelColor(20, 25), QColor(10, 20, 30));
    EXPECT_EQ(b.pixelColor(20, 25), QColor(200, 100, 50));
    // Selected by record only: the geometry stays that of an unselected item.
    EXPECT_EQ(geometryOf("b").width(), 39);
    bar_->setItemState("a", 1);
    EXPECT_EQ(shotOf(bar_->findItem("a")).pixelColor(20, 25), QColor(200, 100, 50));
}

TEST_F(GuiNavBar, WithoutAHandlerNothingIsLoadedAndPaintingStillWorks) {
    style_.command.normal.background = QColor(10, 20, 30);
    makeBar(gui::kNavTop, QSize(400, 40), false);
    Record& button = addItem(define_, "command", "a");
    button.setValueByName("label", std::wstring(L"plain"));
    button.setValueByName("tooltip", std::wstring(L"tip"));
    button.setValueByName("image_url", std::wstring(L":x/a.png"));
    addItem(define_, "image", "i").setValueByName("image_url", std::wstring(L":x/a.png"));
    build();
    auto* item = static_cast<gui::UiNavBar::Button*>(bar_->findItem("a"));
    EXPECT_EQ(item->labelText, QStringLiteral("plain"));
    EXPECT_EQ(item->toolTip(), QStringLiteral("tip"));
    EXPECT_TRUE(item->icon.isNull());
    EXPECT_EQ(shotOf(item).pixelColor(1, 1), QColor(10, 20, 30));
    EXPECT_TRUE(bar_->activateItem("a"));  // goes nowhere
}

TEST_F(GuiNavBar, AnImageWithoutWidthAndHeightTakesItsOwnSize) {
    QImage picture(24, 12, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    handler_.images[L":x/p.png"] = picture;
    makeBar(gui::kNavTop);
    Record& own = addItem(define_, "image", "own");
    own.setValueByName("image_url", std::wstring(L":x/p.png"));
    Record& given = addItem(define_, "image", "given");
    given.setValueByName("image_url", std::wstring(L":x/p.png"));
    given.setValueByName("width", 40);
    given.setValueByName("height", 30);
    given.setValueByName("margin", 2);
    Record& missing = addItem(define_, "image", "missing");
    missing.setValueByName("image_url", std::wstring(L":x/none.png"));
    build();
    QSize size;
    bar_->findItem("own")->itemSize(size);
    EXPECT_EQ(size, QSize(24, 12));
    bar_->findItem("given")->itemSize(size);
    EXPECT_EQ(size, QSize(42, 32));
    bar_->findItem("missing")->itemSize(size);
    EXPECT_EQ(size, QSize(0, 0));
}

TEST_F(GuiNavBar, TheSplitterLineFollowsRatioAndSpace) {
    style_.spliter.color = QColor(255, 0, 0);
    makeBar(gui::kNavTop, QSize(400, 40));
    Record& line = addItem(define_, "spliter", "line");
    line.setValueByName("space", 9);
    line.setValueByName("ratio", 50);
    Record& none = addItem(define_, "spliter", "none");
    none.setValueByName("ratio", 0);
    none.setValueByName("background", std::string("0,0,255"));
    build();
    const QImage shot = shotOf(bar_->findItem("line"));
    EXPECT_EQ(shot.pixelColor(4, 20), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(4, 5), QColor(Qt::black));  // outside the middle half
    EXPECT_EQ(shot.pixelColor(3, 20), QColor(Qt::black));
    const QImage plain = shotOf(bar_->findItem("none"));
    EXPECT_EQ(plain.pixelColor(0, 20), QColor(0, 0, 255));
}

TEST_F(GuiNavBar, ModuleItemsAskForTheirCacheScope) {
    makeBar(gui::kNavTop);
    const struct {
        const char* cached;
        int scope;
    } cases[] = {{"sitemap", 1}, {"global", 2}, {"yes", 0}, {nullptr, 0}};
    int n = 0;
    for (const auto& c : cases) {
        Record& module = addItem(define_, "module", ("m" + std::to_string(n++)).c_str());
        module.setValueByName("module", std::wstring(L"kiv.guitest.None"));
        if (c.cached != nullptr) module.setValueByName("cached", std::string(c.cached));
    }
    build();
    // The fake answers an unbound module: no item is made.
    EXPECT_TRUE(bar_->items().empty());
    ASSERT_EQ(handler_.moduleRequests.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(handler_.moduleRequests[i].scope, cases[i].scope) << i;
        EXPECT_EQ(handler_.moduleRequests[i].module, L"kiv.guitest.None");
    }
}

TEST_F(GuiNavBar, AModuleItemEmbedsTheViewAndTellsTheModuleWhenItGoes) {
    guitest::Made module("kiv.guitest.NavModule");
    guitest::Made view("kiv.guitest.PageView");
    kiv::IComponent* scene = view.get();
    ASSERT_EQ(guitest::call(module.get(), "setScene", {&scene}), 3);
    ASSERT_TRUE(handler_.made.bindTo(module.get()));
    handler_.window = guitest::application();
    makeBar(gui::kNavTop);
    Record& item = addItem(define_, "module", "m");
    item.setValueByName("module", std::wstring(L"kiv.guitest.NavModule"));
    item.setValueByName("size", 120);
    item.setValueByName("cached", std::string("sitemap"));
    Record param("param");
    param.setValueByName("name", std::string("p"));
    item.setValueByName("param", param);
    build();
    auto* embedded = static_cast<gui::UiNavBar::Module*>(bar_->findItem("m"));
    ASSERT_NE(embedded, nullptr);
    QWidget* shown = guitest::qtWidget(view.get());
    EXPECT_EQ(embedded->moduleWidget(), shown);
    EXPECT_EQ(shown->parentWidget(), embedded);
    EXPECT_EQ(geometryOf("m").width(), 120);
    EXPECT_EQ(shown->geometry(), embedded->rect());
    ASSERT_EQ(handler_.moduleRequests.size(), 1u);
    EXPECT_EQ(handler_.moduleRequests[0].scope, 1);
    auto journal = [&] {
        std::vector<std::string> calls;
        guitest::call(module.get(), "calls", {&calls});
        return calls;
    };
    EXPECT_EQ(journal(), (std::vector<std::string>{"active", "run", "init m p window", "show"}));

    bar_->clear();
    ASSERT_TRUE(guitest::waitUntil([&] { return !handler_.released.empty(); }));
    EXPECT_EQ(handler_.released, (std::vector<std::string>{"m"}));
    EXPECT_EQ(journal().back(), "close");
}

TEST_F(GuiNavBar, RetranslatingKeepsAHiddenBarHidden) {
    makeBar(gui::kNavTop);
    addItem(define_, "command", "a").setValueByName("label", std::wstring(L"x"));
    build();
    bar_->hide();
    bar_->retranslate();
    EXPECT_TRUE(bar_->isHidden());
    bar_->show();
    bar_->retranslate();
    EXPECT_FALSE(bar_->isHidden());
}

TEST_F(GuiNavBar, GlobalRectanglesStartAtTheClientSideCorner) {
    makeBar(gui::kNavLeft, QSize(40, 300));
    addItem(define_, "command", "a").setValueByName("fit_height", 50);
    build();
    bar_->move(100, 200);
    QRect out(1, 2, 3, 4);
    EXPECT_FALSE(bar_->itemGlobalRect("", out));
    EXPECT_FALSE(bar_->itemGlobalRect("missing", out));
    EXPECT_EQ(out, QRect(1, 2, 3, 4));
    ASSERT_TRUE(bar_->itemGlobalRect("a", out));
    EXPECT_EQ(out, QRect(bar_->mapToGlobal(QPoint(39, 0)), QSize(39, 50)));
}

TEST_F(GuiNavBar, ABarAtAnUnknownPositionHasNoGlobalRectangles) {
    for (int position : {0, 4, 6}) {
        makeBar(position, QSize(300, 300));
        define_.clearChildren();
        addItem(define_, "command", "a").setValueByName("fit_height", 50);
        build();
        ASSERT_NE(bar_->findItem("a"), nullptr) << position;
        QRect out(1, 2, 3, 4);
        EXPECT_FALSE(bar_->itemGlobalRect("a", out)) << position;
        EXPECT_EQ(out, QRect(1, 2, 3, 4)) << position;
    }
}

TEST_F(GuiNavBar, ANullBlockEmptiesTheDefineButKeepsTheItems) {
    makeBar(gui::kNavTop);
    addItem(define_, "command", "a");
    build();
    EXPECT_FALSE(bar_->setDefine(nullptr));
    EXPECT_EQ(bar_->items().size(), 1u);
    EXPECT_EQ(bar_->define().count(), 0u);
}

TEST_F(GuiNavBar, ABlocksSiteMapRegistersItsActionsAndFillsTheBar) {
    guitest::Made toolBar("kiv.gui.ToolBarBlock");
    guitest::Made action("kiv.gui.MenuBlock");
    guitest::Made space("kiv.gui.SpaceBlock");
    ASSERT_EQ(action->setProperty("Id", guitest::Values("_id", std::string("act")).record,
                                  kiv::Order::nil()),
              3);
    ASSERT_TRUE(action->installPlugToSlot("SiblingMenuBlock", space.get()));
    ASSERT_TRUE(toolBar->installPlugToSlot("MenuBlocks", action.get()));
    makeBar(gui::kNavLeft, QSize(40, 300));
    ASSERT_TRUE(bar_->setDefine(gui::IToolBarBlock::cast(toolBar.get())));
    EXPECT_EQ(handler_.registered, (std::vector<std::string>{"act"}));
    EXPECT_EQ(bar_->define().keyword(), "sitemap");
    // An action block at the root is a "menuitem", which a bar does not show.
    EXPECT_EQ(bar_->findItem("act"), nullptr);
    ASSERT_EQ(bar_->items().size(), 1u);
    EXPECT_NE(dynamic_cast<gui::UiNavBar::Spacer*>(bar_->items()[0]), nullptr);
}

// An observer told once when its bar goes.
class Observer : public gui::IUiNavItem {
public:
    void onNavDestroyed() override { ++told; }
    int told = 0;
};

TEST_F(GuiNavBar, ObserversAreToldOnceWhenTheBarGoes) {
    Observer kept;
    Observer removed;
    makeBar(gui::kNavTop);
    bar_->addNavItem(&kept);
    bar_->addNavItem(&kept);
    bar_->addNavItem(&removed);
    bar_->removeNavItem(&removed);
    bar_.reset();
    EXPECT_EQ(kept.told, 1);
    EXPECT_EQ(removed.told, 0);
}

}  // namespace
