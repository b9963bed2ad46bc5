// The sheet widget of a sheet component made by id: the refresh codes, scroll bars, wheel
// scrolling and zoom.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWheelEvent>
#include <list>

#include "grid3testing.h"
#include "kiv.grid3/isheet.h"
#include "kiv.grid3/view/sheetwidget.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"

namespace {

using kiv::RESULT_OK;
using kiv::grid3::CellHandle;
using kiv::grid3::ISheet;
using kiv::grid3::SheetWidget;

class SheetWidgetTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        sheet = makeAs<ISheet>("kiv.grid3.Sheet", component);
        ASSERT_NE(sheet, nullptr);
        // The widget was made by the bundle's own copy of the class: cast by layout.
        ui = static_cast<SheetWidget*>(
            reinterpret_cast<QWidget*>(static_cast<uintptr_t>(component->owner())));
        ASSERT_NE(ui, nullptr);
        ui->resize(600, 400);
        ui->show();
        ASSERT_EQ(sheet->setPageMode(false), RESULT_OK);
    }
    void deliver(std::initializer_list<int> codes) {
        std::list<kiv::data::Variant> items;
        for (int code : codes) items.emplace_back(code);
        ASSERT_EQ(component->onRunLater(items), RESULT_OK);
    }
    QWheelEvent wheelEvent(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return QWheelEvent(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta),
                           Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    }

    kiv::IComponent* component = nullptr;
    ISheet* sheet = nullptr;
    SheetWidget* ui = nullptr;
};

TEST_F(SheetWidgetTest, OneBurstOfRefreshCodesLaysTheUsedAreaOut) {
    CellHandle cell = 0;
    ASSERT_EQ(sheet->createCell(1, 1, 1, 1, cell), RESULT_OK);
    ASSERT_EQ(sheet->createCell(3, 200, 2, 1, cell), RESULT_OK);
    ASSERT_EQ(sheet->setColumnWidth(1, 40), RESULT_OK);
    deliver({2, 2, 1, 7});
    EXPECT_EQ(ui->sheet().usedExtent, QSize(4, 200));
    EXPECT_TRUE(ui->scrollBar(false)->isVisible()) << "200 rows do not fit";
    EXPECT_FALSE(ui->scrollBar(true)->isVisible());
    ASSERT_EQ(sheet->setScrollBar(true, false), RESULT_OK);
    EXPECT_FALSE(ui->scrollBar(false)->isVisible());
    ASSERT_EQ(sheet->setPageMode(true), RESULT_OK);
    ASSERT_EQ(sheet->setScrollBar(true, true), RESULT_OK);
    EXPECT_FALSE(ui->scrollBar(false)->isVisible()) << "page mode has no bars";
}

TEST_F(SheetWidgetTest, TheWheelScrollsFasterTheQuickerItTurns) {
    CellHandle cell = 0;
    ASSERT_EQ(sheet->createCell(1, 400, 1, 1, cell), RESULT_OK);
    deliver({2});
    QScrollBar* bar = ui->scrollBar(false);
    ASSERT_TRUE(bar->isVisible());
    ui->wheel(wheelEvent(-120), 1000);
    const int start = bar->value();
    ui->wheel(wheelEvent(-120), 1010);
    EXPECT_EQ(bar->value() - start, 375);
    ui->wheel(wheelEvent(-120), 6010);
    EXPECT_EQ(bar->value() - start, 378);
    ui->wheel(wheelEvent(120), 6020);
    EXPECT_EQ(bar->value() - start, 3);
    // Alt moves the horizontal bar, which is hidden: nothing moves.
    ui->wheel(wheelEvent(-120, Qt::AltModifier), 6030);
    EXPECT_EQ(bar->value() - start, 3);
    EXPECT_GT(ui->sheet().rowLayout().scrollOffset, 0);
}

TEST_F(SheetWidgetTest, WheelZoomStaysBelowTen) {
    ASSERT_EQ(sheet->setMouseWheelZoom(true), RESULT_OK);
    ASSERT_EQ(sheet->setScale(9.5), RESULT_OK);
    ui->wheel(wheelEvent(120), 1000);
    double zoom = 0;
    sheet->scale(zoom);
    EXPECT_NEAR(zoom, 9.5, 1e-6);
    ui->wheel(wheelEvent(-120), 1010);
    sheet->scale(zoom);
    EXPECT_NEAR(zoom, 9.5 * 0.9, 1e-5);
}

}  // namespace

namespace {

// The data view plugged into the component binds the sheet to its DB view, and its removal
// unbinds it; bound field parts then read the cursor's records.
TEST_F(SheetWidgetTest, APluggedDataViewBindsTheSheet) {
    kiv::IComponent* dbView = plugItems(component);
    ASSERT_NE(dbView, nullptr);
    EXPECT_TRUE(ui->sheet().isBound());
    kiv::BField value;
    EXPECT_TRUE(ui->sheet().lookupFieldValue("r2", L"name", value));
    EXPECT_EQ(value.toWString(), L"乙");
    EXPECT_FALSE(ui->sheet().lookupFieldValue("r9", L"name", value));
    kiv::IComponent* view = component->getPlug("DataView");
    ASSERT_NE(view, nullptr);
    component->uninstallPlugFromSlot("DataView", view);
    EXPECT_FALSE(ui->sheet().isBound());
}

}  // namespace
