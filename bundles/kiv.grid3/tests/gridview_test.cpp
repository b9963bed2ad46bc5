#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/gridview.h"
#include "kiv.grid3/engine/rowselection.h"
#include "kiv/base/textutils.h"

namespace {

using grid3test::call;
using kiv::data::Record;

class GridViewTest : public grid3test::Grid3Test {
protected:
    // The items in a repeat area whose "name" cell spans two columns, then "no".
    kiv::IComponent* showItems() {
        kiv::IComponent* view = bindToItems(grid);
        Record def("define");
        Record& header = def.push("header").push("head").push("cell");
        header.push("position");
        header.push("parts").push("part").setValueByName("text", std::wstring(L"表"));
        Record& area = def.push("repeat").push(kiv::toString(grid3test::itemMeta()));
        Record& wide = area.push("cell");
        wide.push("position");
        wide.setValueByName("width", 2);
        wide.push("parts").push("part").setValueByName("field", std::wstring(L"#name"));
        Record& narrow = area.push("cell");
        narrow.push("position").setValueByName("x", 2);
        narrow.push("parts").push("part").setValueByName("field", std::wstring(L"#no"));
        EXPECT_TRUE(grid.layout.lines.setDefine(def, grid.layout));
        grid.relayout(true);
        grid.resize(QSize(600, 200));
        return view;
    }

    std::vector<GLine*> recordLines() {
        std::vector<GLine*> lines;
        for (GLine* line : grid.layout.lines.scrolling.lines) {
            if (line->object->tree().isValid()) lines.push_back(line);
        }
        return lines;
    }

    // The grid painted into a 600 x 200 image of `background`, the part `dirty` (all of it
    // when empty).
    QImage painted(const QColor& background, const QRect& dirty = QRect()) {
        QImage image(600, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(background);
        QPainter painter(&image);
        grid.paint(painter, image.rect(), dirty.isEmpty() ? image.rect() : dirty);
        return image;
    }

    GGrid grid{nullptr};
};

TEST_F(GridViewTest, AlternateColoursBlendIntoTheBackground) {
    GGridView& view = grid.view;
    view.setAlternateColor1(QColor(255, 0, 0, 128));
    EXPECT_TRUE(view.alternate1On);
    EXPECT_EQ(view.blended1, QColor(253, 126, 126));
    view.setAlternateColor2(QColor(0, 0, 255, 0));
    EXPECT_FALSE(view.alternate2On);
    view.setBackground(QColor(0, 0, 0));
    EXPECT_EQ(view.blended1, QColor(127, 0, 0));
    view.setAlternateColor1(QColor(1, 2, 3, 0));
    EXPECT_FALSE(view.alternate1On);
}

TEST_F(GridViewTest, ASpanningCellHasOneFrameOverBothColumns) {
    showItems();
    GGridView& view = grid.view;
    ASSERT_GE(view.matrixColumns, 4);
    GLine* first = recordLines().at(0);
    const std::wstring key = GGridView::frameKey(L"#name", first->serial);
    ASSERT_EQ(view.frames.count(key), 1u);
    GCellFrame& frame = *view.frames.at(key);
    int shared = 0;
    for (int r = 0; r < view.matrixRows; ++r) {
        for (int k = 0; k < view.matrixColumns; ++k) {
            if (view.cellAt(k, r)->frame == &frame) ++shared;
        }
    }
    EXPECT_EQ(shared, 2);
    EXPECT_FLOAT_EQ(float(frame.rect.width()), 80);
    EXPECT_FLOAT_EQ(float(frame.visible.width()), 80);
    EXPECT_EQ(frame.bind, frame.line->object->area->binds.at(L"#name").get());
    const std::size_t capacity = view.cells.size();
    view.resizeMatrix(1, 1);
    EXPECT_EQ(view.cells.size(), capacity);
    EXPECT_TRUE(view.frames.empty());
}

TEST_F(GridViewTest, PaintingDrawsRulersAndCellTexts) {
    showItems();
    const QImage image = painted(Qt::white);
    const float s = grid.unitScale();
    // The ruler colour in the corner band, the background inside the cells.
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(240, 240, 240));
    const int cellX = int((12 + 40) * s);
    const int cellY = int((9 + 9 + 4.5) * s);  // ruler, header line, the first record
    EXPECT_NE(QColor(image.pixel(cellX, cellY)), QColor(Qt::white));
    int dark = 0;
    for (int x = int(12 * s); x < int(92 * s); ++x) {
        for (int y = int(18 * s); y < int(27 * s); ++y) {
            if (qGray(image.pixel(x, y)) < 100) ++dark;
        }
    }
    EXPECT_GT(dark, 0);  // the name of the first record
}

TEST_F(GridViewTest, APaintOfAStripDrawsWhatTheWholePaintDrawsThere) {
    showItems();
    const QImage whole = painted(Qt::white);
    for (const QRect& strip :
         {QRect(584, 0, 16, 200), QRect(0, 61, 600, 23), QRect(0, 0, 40, 30)}) {
        const QImage part = painted(Qt::magenta, strip);
        int wrong = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x) {
                wrong += part.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << strip.x() << "," << strip.y();
    }
}

TEST_F(GridViewTest, ASecondPaintDrawsTheTextsLaidOutByTheFirst) {
    showItems();
    const QImage first = painted(Qt::white);
    const std::size_t kept = grid.cache()->paintedLines().size();
    EXPECT_GT(kept, 0u);
    EXPECT_EQ(painted(Qt::white), first);
    EXPECT_EQ(grid.cache()->paintedLines().size(), kept);
}

TEST_F(GridViewTest, TheSelectionFollowsModesAndSurvivesARebuild) {
    kiv::IComponent* view = showItems();
    GRowSelection& selection = grid.view.selection;
    GLine* first = recordLines().at(0);
    GLine* second = recordLines().at(1);
    ASSERT_TRUE(selection.select(first, true));
    EXPECT_FALSE(selection.select(first, true));  // already the only one
    ASSERT_TRUE(selection.select(second, false));
    ASSERT_TRUE(selection.select(second, true));
    EXPECT_FALSE(selection.isSelected(first));
    std::vector<std::string> ids;
    selection.selectedIds(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"r2"}));

    GLine* header = grid.layout.lines.scrolling.lines.front();
    ASSERT_TRUE(selection.select(header, false));  // a row without a record adds no id
    ids.clear();
    selection.selectedIds(ids);
    EXPECT_EQ(selection.selectedCount(), 2u);
    EXPECT_EQ(ids.size(), 1u);

    const std::uint64_t before = second->serial;
    grid.updateTree();
    grid.relayout(true);
    EXPECT_NE(recordLines().at(1)->serial, before);
    EXPECT_TRUE(selection.isSelected(recordLines().at(1)));
    EXPECT_EQ(selection.selectedCount(), 1u);

    selection.mode = 2;
    EXPECT_FALSE(selection.select(recordLines().at(0), true));
    selection.mode = GRowSelection::Single;
    kiv::mvc3::IDBView::cast(view)->selectObject("r1", L"");
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    selection.paint(painter, true);
    EXPECT_TRUE(selection.isSelected(recordLines().at(0)));
    EXPECT_FALSE(selection.isSelected(recordLines().at(1)));
    EXPECT_TRUE(selection.clearSelection());
    EXPECT_FALSE(selection.clearSelection());
    EXPECT_FALSE(selection.changed);
}

TEST_F(GridViewTest, AHoveredCellShowsItsToolTipWithTheFieldFlag) {
    QWidget widget;
    GGrid shown(&widget);
    bindToItems(shown);
    Record def("define");
    Record& cell = def.push("repeat").push(kiv::toString(grid3test::itemMeta())).push("cell");
    cell.push("position");
    cell.push("parts").push("part").setValueByName("field", std::wstring(L"#name"));
    ASSERT_TRUE(shown.layout.lines.setDefine(def, shown.layout));
    shown.relayout(true);
    shown.resize(QSize(100, 200));  // the name's cell reaches beyond the widget
    GRowSelection& selection = shown.view.selection;
    EXPECT_FALSE(selection.armToolTip(QPoint(5, 5)));  // nothing hovered
    GLine* first = shown.layout.lines.scrolling.lineForKey("r1");
    ASSERT_NE(first, nullptr);
    selection.hoveredFrame = GGridView::frameKey(L"#name", first->serial);
    ASSERT_TRUE(selection.armToolTip(QPoint(5, 5)));
    EXPECT_EQ(selection.showToolTip(), QString::fromStdWString(L"<p>甲</p>"));  // cut: the value
    shown.fieldTooltipFlag = true;
    EXPECT_EQ(selection.showToolTip(), QString("<b>name</b> : ") + QString::fromStdWString(L"甲"));
}

TEST_F(GridViewTest, APaintAfterTheLinesWentTouchesNoneOfThem) {
    showItems();
    GLine* first = recordLines().at(0);
    grid.view.selection.hoveredFrame = GGridView::frameKey(L"#name", first->serial);
    grid.view.selection.hoveredLine = first->serial;
    ASSERT_TRUE(grid.setBindDefine(Record("define")));  // areas and lines dropped, no relayout
    EXPECT_TRUE(grid.view.frames.empty());
    EXPECT_TRUE(grid.layout.lineView.segments.empty());
    EXPECT_FALSE(grid.view.selection.hasHover());
    QImage image(200, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    grid.paint(painter, image.rect());
    grid.view.selection.paint(painter, true);
}

TEST_F(GridViewTest, ToolTipsEscapeFieldNamesAndValues) {
    const QList<QVariant> values = {QString("a<b"), 3, QString("c")};
    // Without the flag a value's markup is shown as typed, not applied.
    EXPECT_EQ(GRowSelection::tooltipText(values, false, L"<i>f", nullptr), "<p>a&lt;b c</p>");
    EXPECT_EQ(GRowSelection::tooltipText({3}, false, L"f", nullptr), "");
    EXPECT_EQ(GRowSelection::tooltipText(values, true, L"<i>f", nullptr),
              "<b>&lt;i&gt;f</b> : a&lt;b c");
    const std::wstring answer = L"<u>given</u>";
    EXPECT_EQ(GRowSelection::tooltipText(values, true, L"f", &answer), "<u>given</u>");
    EXPECT_EQ(GRowSelection::tooltipText({}, true, L"f", &answer), "");
    EXPECT_EQ(GRowSelection::tooltipText({3}, true, L"f", nullptr), "<b>f</b> : ");
}

}  // namespace
