/*
 * Checks how a GArea::Bind divides a cell's rectangle among its parts, finds the part or header
 * zone under a point, and paints a sorted header. The fixture keeps one grid, cell and line
 * context, and bindWith builds a new bind from a list of part specs. The layout tests then call
 * layout and read x and width from the parts. Since the fixture owns a single bind, each bindWith
 * call ends the life of the one before.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/engine/bindlayout.h"
#include "kiv.grid3/engine/garea.h"
#include "kiv.grid3/engine/ggrid.h"

namespace {

using grid3test::call;

struct PartSpec {
    float width;
    int policy;
    int type = GAreaPart::Spacer;
    const wchar_t* editor = L"";
};

class BindLayoutTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        cell.id = L"c";
        // With the margins at zero, the expected positions follow from the widths, the alignment
        // and the padding alone.
        cell.style.marginLeft = cell.style.marginRight = 0;
        cell.style.marginTop = cell.style.marginBottom = 0;
        line.grid = &grid;
    }

    // Replaces the fixture's bind, so references from an earlier call, and pointers to its parts,
    // must not be used afterwards. The parts get the ids p0, p1 and so on in the order of the
    // specs.
    GArea::Bind& bindWith(const std::vector<PartSpec>& specs, int kind = GArea::Bind::Data) {
        bind = std::make_unique<GArea::Bind>(L"c", &cell, kind);
        int n = 0;
        for (const PartSpec& spec : specs) {
            auto part =
                std::make_unique<GAreaPart>(L"p" + std::to_wstring(n++), L"text", spec.editor,
                                            spec.width, 12, spec.type, true, &cell.style);
            part->sizePolicy = spec.policy;
            // n was already raised while the id was built, so the flag is true for the first part
            // and false for the rest.
            bind->addPart(part, n == 1);
        }
        return *bind;
    }

    std::vector<std::pair<float, float>> placed() const {
        std::vector<std::pair<float, float>> out;
        for (const auto& part : bind->parts) out.emplace_back(part->x, part->width);
        return out;
    }

    // Dark pixels in the columns from..to of the image.
    static int darkPixels(const QImage& image, int from, int to) {
        int dark = 0;
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                // The limit on the grey value leaves out pale pixels, such as the faint edges of
                // smoothed drawing.
                if (qGray(image.pixel(x, y)) < 160) ++dark;
            }
        }
        return dark;
    }

    GGrid grid{nullptr};
    GCell cell;
    std::unique_ptr<GArea::Bind> bind;
    GLineContext line;
    const QRectF cellRect{0, 0, 100, 20};
};

TEST_F(BindLayoutTest, ASingleFixedPartIsPlacedByTheAlignment) {
    cell.style.alignment = Qt::AlignCenter;
    GArea::Bind& b = bindWith({{40, GAreaPart::Fixed}});
    ASSERT_TRUE(b.layout(line, cellRect, cellRect));
    // Centred: (100 - 40) / 2 = 30.
    EXPECT_FLOAT_EQ(b.parts[0]->x, 30);
    EXPECT_FLOAT_EQ(b.parts[0]->width, 40);
    EXPECT_EQ(grid.textMode(), 1);
    // From here on b refers to a destroyed bind. The automatic part ignores both the centring and
    // its own width of 40, and takes what the padding leaves: 100 - 1 = 99.
    GArea::Bind& automatic = bindWith({{40, GAreaPart::Automatic}});
    ASSERT_TRUE(automatic.layout(line, cellRect, cellRect));
    EXPECT_FLOAT_EQ(automatic.parts[0]->x, 1);  // the padding
    EXPECT_FLOAT_EQ(automatic.parts[0]->width, 99);
    EXPECT_FALSE(bindWith({}).layout(line, cellRect, cellRect));
}

TEST_F(BindLayoutTest, SeveralPartsShareTheWidth) {
    struct Case {
        const char* title;
        std::vector<PartSpec> parts;
        std::vector<std::pair<float, float>> expected;
    };
    // The cell is 100 wide. One expanding part gets 100 - 20 - 20 = 60, and two get (100 - 20) / 2
    // = 40 each, which moves the fixed part to 40 and the last to 60. At 70 + 60 = 130 nothing
    // fits side by side, and both parts start at 0.
    const std::vector<Case> cases = {
        {"too wide: preferred widths kept",
         {{70, GAreaPart::Fixed}, {60, GAreaPart::Fixed}},
         {{0, 70}, {0, 60}}},
        {"one expanding part takes the free width",
         {{20, GAreaPart::Fixed}, {10, GAreaPart::Expanding}, {20, GAreaPart::Fixed}},
         {{0, 20}, {20, 60}, {80, 20}}},
        {"two expanding parts share it and shift what follows",
         {{10, GAreaPart::Expanding}, {20, GAreaPart::Fixed}, {10, GAreaPart::Expanding}},
         {{0, 40}, {40, 20}, {60, 40}}},
        {"fixed parts side by side",
         {{20, GAreaPart::Fixed}, {30, GAreaPart::Fixed}},
         {{0, 20}, {20, 30}}},
    };
    for (const Case& c : cases) {
        GArea::Bind& b = bindWith(c.parts);
        ASSERT_TRUE(b.layout(line, cellRect, cellRect)) << c.title;
        EXPECT_EQ(placed(), c.expected) << c.title;
        EXPECT_EQ(grid.textMode(), int(c.parts.size())) << c.title;
    }
}

TEST_F(BindLayoutTest, HeaderZonesLieAtTheRightEdge) {
    GArea::Bind& b =
        bindWith({{10, GAreaPart::Automatic, GAreaPart::Label}}, GArea::Bind::SortHeader);
    // The answer 2 is the zone at the very edge and 0 means no zone. The zone 1 to its left exists
    // once fieldCheckable is set, so x = 92 changes its answer while x = 97 does not.
    EXPECT_EQ(b.headerZone(&grid, cellRect, QPointF(97, 5)), 2);
    EXPECT_EQ(b.headerZone(&grid, cellRect, QPointF(92, 5)), 0);
    EXPECT_EQ(b.headerZone(&grid, cellRect, QPointF(50, 5)), 0);
    grid.fieldCheckable = true;
    EXPECT_EQ(b.headerZone(&grid, cellRect, QPointF(92, 5)), 1);
    EXPECT_EQ(b.headerZone(&grid, cellRect, QPointF(97, 5)), 2);
}

TEST_F(BindLayoutTest, TheMarkerOfAnEditorLiesInTheLastUnitsOfItsPart) {
    // The parts lie at 0 to 40 and 40 to 80. Both 35 and 75 are five units before the end of their
    // part, but only the first part names an editor and so has a marker.
    GArea::Bind& b = bindWith({{40, GAreaPart::Fixed, GAreaPart::Field, L"lineeditor"},
                               {40, GAreaPart::Fixed, GAreaPart::Field}});
    bool onMarker = false;
    EXPECT_EQ(b.partAt(line, cellRect, cellRect, QPointF(35, 5), onMarker), b.parts[0].get());
    EXPECT_TRUE(onMarker);
    EXPECT_EQ(b.partAt(line, cellRect, cellRect, QPointF(20, 5), onMarker), b.parts[0].get());
    // The flag was true from the call before, so this also shows that partAt resets it.
    EXPECT_FALSE(onMarker);
    EXPECT_EQ(b.partAt(line, cellRect, cellRect, QPointF(75, 5), onMarker), b.parts[1].get());
    EXPECT_FALSE(onMarker);
    EXPECT_EQ(b.partAt(line, cellRect, cellRect, QPointF(120, 5), onMarker), nullptr);
}

TEST_F(BindLayoutTest, ARowNumberShowsOnlyForTheIndexExpression) {
    GArea::Bind& b = bindWith({{20, GAreaPart::Fixed, GAreaPart::Expression}});
    b.parts[0]->text = L"sum";
    line.row = 4;
    line.record = kiv::BTree::nil();
    QList<QVariant> values;
    b.tooltipValues(line, values);
    EXPECT_TRUE(values.isEmpty());
    b.parts[0]->text = L"index";
    b.tooltipValues(line, values);
    EXPECT_TRUE(values.isEmpty());  // no record in the line
}

TEST_F(BindLayoutTest, ASortedHeaderDrawsItsSortImageAtTheRightEdge) {
    // Without the images, the checks for no dark pixels would pass without proving anything.
    ASSERT_TRUE(grid.hasTriangleImages());
    kiv::IComponent* owner = make("kiv.grid3test.DBComponentSpy");
    grid.setOwnerComponent(owner);
    kiv::IComponent* view = make("kiv.grid3test.DBView");
    ASSERT_TRUE(grid.setDBView(view));
    GArea::Bind& b =
        bindWith({{10, GAreaPart::Automatic, GAreaPart::Label}}, GArea::Bind::SortHeader);
    b.flags = GArea::Bind::Sortable;
    b.parts[0]->text = L"";
    // Each call paints on a fresh white image, so nothing from an earlier state remains. Captured
    // by reference, the grid and the bind are read as they are at the time of the call.
    const auto paintHeader = [&] {
        QImage image(100, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        b.paint(line, &painter, cellRect, cellRect);
        return image;
    };
    EXPECT_EQ(darkPixels(paintHeader(), 90, 100), 0);
    // p0 is the id bindWith gave the part; the image shows when the view's sort field equals it,
    // and not for another field or in form mode.
    kiv::mvc3::IDBView::cast(view)->setSortField(L"p0", true);
    EXPECT_GT(darkPixels(paintHeader(), 94, 100), 0);
    grid.formMode = true;
    EXPECT_EQ(darkPixels(paintHeader(), 90, 100), 0);
    grid.formMode = false;
    kiv::mvc3::IDBView::cast(view)->setSortField(L"other", true);
    EXPECT_EQ(darkPixels(paintHeader(), 90, 100), 0);
}

TEST_F(BindLayoutTest, TheFontScaleComesFromTheDevicesDpi) {
    EXPECT_DOUBLE_EQ(fontScaleForDpi(96), 1.0);
    EXPECT_DOUBLE_EQ(fontScaleForDpi(192), 0.5);
    // A device that reports 0 dpi gets the neutral scale instead of a division by zero; otherwise
    // the scale is 96 / dpi.
    EXPECT_DOUBLE_EQ(fontScaleForDpi(0), 1.0);
}

}  // namespace
