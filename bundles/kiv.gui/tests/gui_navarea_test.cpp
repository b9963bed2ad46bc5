// The navigation area: tiles from an "area" record, the strip's extent and wheel limits, tile
// painting, clicks and hiding of pop-up and embedded areas.

#include <gtest/gtest.h>

#include <QLayout>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/navigation/uinavarea.h"
#include "kiv.gui/navigation/uinavstyle.h"
#include "kiv/data/record.h"
#include "navtestsupport.h"

namespace {

namespace gui = kiv::gui;
using kiv::data::Record;
using navtest::FakeNavHandler;
using navtest::shotOf;

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

class GuiNavArea : public ::testing::Test {
protected:
    void SetUp() override {
        guitest::application();
        owner_.setValueByName("id", std::string("opener"));
    }

    Record& addTile(const char* keyword, const char* id) {
        Record& child = area().push(keyword);
        if (id != nullptr) child.setValueByName("id", std::string(id));
        return child;
    }
    Record& area() { return owner_.at("area"); }
    gui::UiNavArea& make(int position, bool withHandler = true) {
        if (!owner_.at("area").isValid()) owner_.push("area");
        made_ = std::make_unique<gui::UiNavArea>(
            nullptr, position, withHandler ? &handler_ : nullptr, &style_, area());
        return *made_;
    }
    void wheel(int delta) { navtest::sendWheel(made_.get(), delta); }

    gui::UiNavStyle style_;
    FakeNavHandler handler_;
    Record owner_{"command"};
    std::unique_ptr<gui::UiNavArea> made_;
};

TEST_F(GuiNavArea, TilesComeFromAreaItemsAndSubmenusInOrder) {
    owner_.push("area");
    addTile("areaitem", "a");
    addTile("areaitem", "b");
    addTile("group", "skipped");
    addTile("submenu", "c");
    addTile("areaitem", nullptr);
    addTile("areaitem", "d");
    gui::UiNavArea& made = make(gui::kNavTop);
    std::vector<std::string> ids;
    for (gui::UiNavArea::Item* item : made.items()) ids.push_back(item->itemId());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(made.id(), "opener");
    EXPECT_TRUE(made.popup());
    EXPECT_EQ(made.items()[0]->sizeHint(), QSize(180, 70));
}

TEST_F(GuiNavArea, TheStripFitsItsTilesAndTheWheelStopsAtBothEnds) {
    owner_.push("area");
    for (const char* id : {"a", "b", "c", "d"}) addTile("areaitem", id);
    gui::UiNavArea& made = make(gui::kNavTop);
    QLayout* layout = made.container()->layout();
    const QMargins m = layout->contentsMargins();
    const int stripWidth = 4 * (180 + layout->spacing()) + m.left() + m.right();
    EXPECT_EQ(made.container()->geometry(), QRect(0, 0, stripWidth, 70 + m.top() + m.bottom()));
    EXPECT_EQ(made.size(), made.container()->size());

    made.resize(500, made.height());
    const int overflow = stripWidth - 500;
    ASSERT_GT(overflow, 200);
    ASSERT_LT(overflow, 300);
    wheel(120);  // already at the start
    EXPECT_EQ(made.container()->x(), 0);
    const std::vector<int> towardsEnd = {-100, -200, -overflow, -overflow};
    for (int expected : towardsEnd) {
        wheel(-120);
        EXPECT_EQ(made.container()->x(), expected);
    }
    const std::vector<int> towardsStart = {-overflow + 100, -overflow + 200, 0, 0};
    for (int expected : towardsStart) {
        wheel(120);
        EXPECT_EQ(made.container()->x(), expected);
    }
}

TEST_F(GuiNavArea, AColumnScrollsVertically) {
    owner_.push("area");
    for (const char* id : {"a", "b", "c"}) addTile("areaitem", id);
    gui::UiNavArea& made = make(gui::kNavClient);
    EXPECT_GT(made.container()->height(), 3 * 70);
    EXPECT_LT(made.container()->width(), 2 * 180);
    made.resize(made.width(), 100);
    wheel(-120);
    EXPECT_EQ(made.container()->pos(), QPoint(0, -100));
}

TEST_F(GuiNavArea, TilesPaintTheirBackgroundAndAreLightenedWhenSelected) {
    owner_.push("area");
    addTile("areaitem", "plain");
    addTile("areaitem", "own").setValueByName("background", std::string("200,0,0"));
    gui::UiNavArea& made = make(gui::kNavLeft);
    made.show();
    gui::UiNavArea::Item* plain = made.items()[0];
    gui::UiNavArea::Item* own = made.items()[1];
    // Tiles carry a shadow effect: they are seen through their area.
    auto colourAt = [&made](QWidget* tile) {
        return made.grab().toImage().pixelColor(tile->mapTo(&made, QPoint(3, 3)));
    };
    EXPECT_TRUE(near(colourAt(plain), QColor(0, 32, 80)));
    EXPECT_TRUE(near(colourAt(own), QColor(200, 0, 0)));
    made.setItemState("plain", 1);
    EXPECT_EQ(plain->state(), 1);
    EXPECT_TRUE(near(colourAt(plain), QColor(128, 143, 167)))
        << colourAt(plain).name().toStdString();
}

TEST_F(GuiNavArea, APopupReportsAClickThenHidesAndTellsItsId) {
    owner_.push("area");
    addTile("areaitem", "a");
    addTile("areaitem", "");
    gui::UiNavArea& made = make(gui::kNavTop);
    made.show();
    QTest::mouseClick(made.items()[1], Qt::LeftButton);  // empty id
    EXPECT_TRUE(handler_.clicks.empty());
    EXPECT_TRUE(made.isVisible());
    QTest::mouseClick(made.items()[0], Qt::LeftButton);
    ASSERT_EQ(handler_.clicks.size(), 1u);
    EXPECT_EQ(handler_.clicks[0].id, "a");
    EXPECT_EQ(handler_.clicks[0].sender, &made);
    EXPECT_FALSE(made.isVisible());
    EXPECT_EQ(handler_.closedPopups, (std::vector<std::string>{"opener"}));
}

TEST_F(GuiNavArea, AnEmbeddedAreaStaysAndDrawsItsEdge) {
    style_.area.background = QColor(100, 100, 100);
    owner_.push("area");
    addTile("areaitem", "a");
    gui::UiNavArea& made = make(gui::kNavLeft);
    made.setPopup(false);
    made.show();
    QTest::mouseClick(made.items()[0], Qt::LeftButton);
    EXPECT_TRUE(made.isVisible());
    made.resize(300, 300);
    made.container()->move(0, 400);  // the tiles out of the way
    const QImage shot = shotOf(&made);
    EXPECT_EQ(shot.pixel(299, 150), QColor(100, 100, 100).lighter(80).rgb());
    EXPECT_EQ(shot.pixel(298, 150), QColor(100, 100, 100).lighter(90).rgb());
    EXPECT_EQ(shot.pixel(150, 150), QColor(100, 100, 100).rgb());

    made.setPopup(true);
    EXPECT_EQ(shotOf(&made).pixelColor(299, 150), QColor(100, 100, 100));
}

TEST_F(GuiNavArea, TheAreaRecordOverridesTheWindowStyle) {
    Record& record = owner_.push("area");
    Record& size = record.push("size");
    size.setValueByName("width", 90);
    size.setValueByName("height", 40);
    record.setValueByName("background", std::string("1,2,3"));
    addTile("areaitem", "a");
    gui::UiNavArea& made = make(gui::kNavTop);
    EXPECT_EQ(made.items()[0]->sizeHint(), QSize(90, 40));
    EXPECT_EQ(made.look().background, QColor(1, 2, 3));
    EXPECT_EQ(style_.area.size, QSize(180, 70));
}

TEST_F(GuiNavArea, RetranslatingWithAHandlerTakesTheUntranslatedLabelsAgain) {
    owner_.push("area");
    addTile("areaitem", "a").setValueByName("label", std::wstring(L"tile"));
    gui::UiNavArea& made = make(gui::kNavTop);
    EXPECT_EQ(made.items()[0]->label, QStringLiteral("tile"));
    made.items()[0]->label = QStringLiteral("changed");
    made.container()->move(-50, 0);
    made.retranslate();
    EXPECT_EQ(made.items()[0]->label, QStringLiteral("tile"));  // no translation loaded
    EXPECT_EQ(made.container()->pos(), QPoint(0, 0));
}

TEST_F(GuiNavArea, RetranslatingWithoutAHandlerChangesNothing) {
    owner_.push("area");
    addTile("areaitem", "a").setValueByName("label", std::wstring(L"tile"));
    gui::UiNavArea& made = make(gui::kNavTop, false);
    made.items()[0]->label = QStringLiteral("changed");
    made.retranslate();
    EXPECT_EQ(made.items()[0]->label, QStringLiteral("changed"));
    made.hide();  // no handler to tell
}

}  // namespace
