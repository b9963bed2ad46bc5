// The draw status: one instance however often it is made, and the required mark it draws at
// the right edge of a cell.

#include <QImage>
#include <QPainter>

#include "gridtesting.h"
#include "kiv.grid/idrawstatus.h"

namespace {

using gridtest::GridTest;
using kiv::IComponent;

TEST_F(GridTest, TheDrawStatusIsOneComponentWithoutParent) {
    IComponent* parent = make("kiv.grid.StyleTable");
    IComponent* first = kiv::createComponent(std::string("kiv.grid.DrawStatus"), parent);
    IComponent* second = kiv::createComponent(std::string("kiv.grid.DrawStatus"), nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->runtimeData().parent(), nullptr);
    EXPECT_NE(kiv::grid::IDrawStatus::cast(first), nullptr);
}

// The columns of red pixels in the image, [first, last]; first > last when there are none.
std::pair<int, int> redColumns(const QImage& image, int* top = nullptr, int* bottom = nullptr) {
    int first = image.width();
    int last = -1;
    int high = image.height();
    int low = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
                high = std::min(high, y);
                low = std::max(low, y);
            }
        }
    }
    if (top != nullptr) *top = high;
    if (bottom != nullptr) *bottom = low;
    return {first, last};
}

TEST_F(GridTest, TheRequiredMarkSitsSixPixelsLeftOfTheCellsRightEdge) {
    auto* status = kiv::grid::IDrawStatus::cast(make("kiv.grid.DrawStatus"));
    ASSERT_NE(status, nullptr);
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    kiv::grid::DrawContext context;
    context.painter = &painter;
    // The cell (20, 10) to (139, 49); the painter sits at a content origin inside it.
    context.cellLeft = 20;
    context.cellTop = 10;
    context.cellRight = 139;
    context.cellBottom = 49;
    context.x = 30;
    context.y = 15;
    painter.translate(context.x, context.y);
    EXPECT_EQ(status->drawRequiredMark(context), kiv::RESULT_OK);
    painter.end();
    int top = 0, bottom = 0;
    const auto [first, last] = redColumns(image, &top, &bottom);
    ASSERT_LE(first, last) << "no mark drawn";
    EXPECT_GT(first, 139 - 30);
    EXPECT_LE(last, 139 - 6 + 1);
    EXPECT_GE(top, 10);
    EXPECT_LE(bottom, 49);
    EXPECT_LT(top, 30);  // about the middle of the cell, not at its foot
}

TEST_F(GridTest, ACellLeftZeroPutsTheMarkOutsideTheImage) {
    auto* status = kiv::grid::IDrawStatus::cast(make("kiv.grid.DrawStatus"));
    ASSERT_NE(status, nullptr);
    QImage image(100, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    kiv::grid::DrawContext context;
    context.painter = &painter;
    EXPECT_EQ(status->drawRequiredMark(context), kiv::RESULT_OK);
    painter.end();
    const auto [first, last] = redColumns(image);
    EXPECT_GT(first, last);
    kiv::grid::DrawContext nothing;
    EXPECT_EQ(status->drawRequiredMark(nothing), kiv::RESULT_NONE);
}

}  // namespace
