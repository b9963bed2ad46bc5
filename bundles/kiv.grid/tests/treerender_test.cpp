// The tree item and tree node renders (indentation, arrow, clicks that toggle the row, parts
// laid out from both edges, size hints, images kept as values), the widget render's snapshot
// and the image render that draws nothing.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <string>
#include <vector>

#include "gridtesting.h"
#include "kiv.grid/iimagerender.h"
#include "kiv.grid/istyle.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/itreeitemrender.h"
#include "kiv.grid/itreenoderender.h"
#include "kiv.grid/iwidgetrender.h"
#include "kiv.grid/render/shapeimages.h"
#include "kiv.grid/render/treeexpander.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/componentdata.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/variant.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Variant;
using kiv::grid::DrawContext;
using kiv::grid::MouseInfo;

// The cell the renders are drawn into. The tests derive right-aligned positions from the width,
// and 10 is the middle pixel row they sample.
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 20;

// Wide limits let slightly blended pixels pass. No pixel can be both red and dark, because red
// needs more than 150 where dark needs less than 100, and the white background is neither. Images
// can so be told apart from arrows and text.
bool isRed(const QColor& c) {
    return c.red() > 150 && c.green() < 100 && c.blue() < 100;
}
bool isDark(const QColor& c) {
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

// The columns holding a pixel that passes `test`.
template <class Test>
std::pair<int, int> columnsWith(const QImage& image, Test test) {
    // Both ends stay -1 when no pixel passes, which the tests read as "nothing of this colour was
    // drawn".
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (!test(image.pixelColor(x, y))) continue;
            if (first < 0) first = x;
            last = x;
            // One passing pixel settles the column. The result is inclusive at both ends, so a 16
            // pixel wide image starting at 46 gives 46 and 61.
            break;
        }
    }
    return {first, last};
}

// The renders get their surroundings from `helper`: it hands them the image resource and keeps a
// journal of the toggles and animations they ask for. `node` and `item` prepare a render for a
// cell, `drawn` paints it on white, and the tests then look for coloured columns or read the
// journal through `toggles`.
class TreeRender : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        helper = make("kiv.gridtest.RenderHelper");
        resource = make("kiv.gridtest.Resource");
        ASSERT_NE(helper, nullptr);
        ASSERT_NE(resource, nullptr);
        IComponent* none = nullptr;
        // The third slot takes the resource; WidgetRender below uses the second slot for a widget
        // instead.
        ASSERT_EQ(kivtest::call(helper, "setParts", none, none, resource), RESULT_OK);
        auto* table = kiv::grid::IStyleTable::cast(make("kiv.grid.StyleTable"));
        ASSERT_NE(table, nullptr);
        style = table->defaultStyle();
    }
    // beginRender comes first because it starts a new cell and drops the parts of the last one.
    // Row 7 and column "name" reappear in the helper's journal. Status 2 means a row without an
    // arrow.
    kiv::grid::ITreeNodeRender* node(int level, int status) {
        auto* render = kiv::grid::ITreeNodeRender::cast(make("kiv.grid.TreeNodeRender"));
        EXPECT_NE(render, nullptr);
        render->beginRender(helper, 7, "name", style, nullptr);
        render->setLevel(level);
        render->setExpandStatus(status);
        return render;
    }
    kiv::grid::ITreeItemRender* item(int level, int status) {
        auto* render = kiv::grid::ITreeItemRender::cast(make("kiv.grid.TreeItemRender"));
        EXPECT_NE(render, nullptr);
        render->beginRender(helper, 7, "name", style, nullptr);
        render->setLevel(level);
        render->setExpandStatus(status);
        return render;
    }
    // Draws the render into a cell of the whole painter's device.
    RESULT drawWith(kiv::grid::IRender* render, QPainter& painter) {
        DrawContext context;
        context.painter = &painter;
        context.style = style;
        context.width = kCellWidth;
        context.height = kCellHeight;
        // Right and bottom are the last pixels inside the cell, 199 and 19, while width and height
        // are counts.
        context.cellRight = kCellWidth - 1;
        context.cellBottom = kCellHeight - 1;
        return render->draw(&context);
    }
    // Since the answer of draw is checked here as well, a test whose render has nothing to draw
    // must pass RESULT_NONE.
    QImage drawn(kiv::grid::IRender* render, RESULT expected = RESULT_OK) {
        QImage image(kCellWidth, kCellHeight, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        EXPECT_EQ(drawWith(render, painter), expected);
        return image;
    }
    // Returns the helper's whole journal, so entries for animated parts appear here too and not
    // only toggles.
    std::vector<std::string> toggles() {
        std::vector<std::string> journal;
        kivtest::call(helper, "journal", journal);
        return journal;
    }

    IComponent* helper = nullptr;
    IComponent* resource = nullptr;
    IComponent* style = nullptr;
};

TEST_F(TreeRender, LevelTwoPutsTheArrowAtThirtyFourAndTheFirstPartAtFortySix) {
    auto* render = node(2, 0);
    ASSERT_EQ(render->addImagePart("a", false), RESULT_OK);
    const QImage image = drawn(render);
    const auto arrow = columnsWith(image, isDark);
    // Each level indents by 16, so level 2 starts at 32. The arrow begins 2 further in and covers
    // 34 to 40. Its area is 12 wide, and after a gap of 2 the first part starts at 32 + 12 + 2 =
    // 46.
    EXPECT_EQ(arrow.first, 34);
    EXPECT_EQ(arrow.second, 40);
    const auto part = columnsWith(image, isRed);
    EXPECT_EQ(part.first, 46);
    EXPECT_EQ(part.second, 46 + 15);
}

TEST_F(TreeRender, ARowWithoutChildrenKeepsItsIndentButHasNoArrow) {
    auto* render = node(2, 2);
    render->addImagePart("a", false);
    const QImage image = drawn(render);
    EXPECT_EQ(columnsWith(image, isDark).first, -1);
    // The 12 pixels for the arrow stay reserved, so parts line up between rows with and without
    // children.
    EXPECT_EQ(columnsWith(image, isRed).first, 46);
}

TEST_F(TreeRender, ClicksOnTheArrowAndDoubleClicksBesideItToggleTheRow) {
    struct ClickCase {
        bool doubleClick;
        int x;
        int button;
        RESULT answer;
    };
    // At level 2 the arrow takes clicks from 32 to 42 inclusive, wider than its drawn pixels. A
    // single click counts only inside that range and a double click only outside it, so one
    // position never toggles through both. Button 2 does nothing.
    const ClickCase cases[] = {
        {false, 31, 1, RESULT_NONE},
        {false, 32, 1, kiv::grid::kHandledRepaint},
        {false, 42, 1, kiv::grid::kHandledRepaint},
        {false, 43, 1, RESULT_NONE},
        {false, 35, 2, RESULT_NONE},
        {true, 42, 1, RESULT_NONE},
        {true, 43, 1, kiv::grid::kHandledRepaint},
        {true, 100, 2, RESULT_NONE},
    };
    // Both renders are driven through their common interface, which holds them to the same click
    // limits.
    for (kiv::grid::IExpandableRender* render :
         {static_cast<kiv::grid::IExpandableRender*>(node(2, 0)),
          static_cast<kiv::grid::IExpandableRender*>(item(2, 0))}) {
        int toggled = 0;
        for (const ClickCase& c : cases) {
            MouseInfo mouse;
            mouse.x = c.x;
            mouse.button = c.button;
            const RESULT answer = c.doubleClick ? render->mouseDoubleClickEvent(&mouse)
                                                : render->mouseReleaseEvent(&mouse);
            EXPECT_EQ(answer, c.answer) << c.x << (c.doubleClick ? " double" : "");
            if (answer == kiv::grid::kHandledRepaint) ++toggled;
        }
        EXPECT_EQ(toggled, 3);
    }
    // Three toggles from each of the two renders, all for row 7 as given to beginRender. The
    // render reports the click to the helper instead of changing its own status.
    EXPECT_EQ(toggles(), std::vector<std::string>(6, "toggle 7"));
}

TEST_F(TreeRender, PartsAfterASeparatorSitTwoPixelsFromTheRightEdge) {
    auto* render = node(0, 2);
    render->addImagePart("a", false);
    render->addSeparator();
    render->addImagePart("b", false);
    int count = 0;
    render->getPartCount(count);
    // The separator is counted as a part of its own.
    EXPECT_EQ(count, 3);
    const QImage image = drawn(render);
    bool left = false;
    bool right = false;
    for (int x = 0; x < kCellWidth; ++x) {
        if (!isRed(image.pixelColor(x, 10))) continue;
        // At level 0 the left part covers 12 + 2 = 14 up to 29. The right one ends 2 pixels before
        // the edge and covers 182 to 197. Red anywhere else in the sampled row is an error.
        if (x >= 14 && x < 30) left = true;
        if (x >= kCellWidth - 18 && x < kCellWidth - 2) right = true;
        EXPECT_TRUE((x >= 14 && x < 30) || (x >= kCellWidth - 18 && x < kCellWidth - 2)) << x;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

TEST_F(TreeRender, TheNodeWidthHintCountsEveryPart) {
    struct HintCase {
        int level;
        int images;  // images before the separator
        bool separator;
        int after;  // images after it
        int width;
        int height;
    };
    // The width is 16 per level plus 12 for the arrow. The first part adds a gap of 2, and each
    // image adds 16 + 2. The separator adds nothing, so one image on each side gives 12 + 2 + 18 +
    // 18 = 50. With no parts, level 2 needs just 44 and the height is 0.
    const HintCase cases[] = {
        {2, 0, false, 0, 44, 0},
        {0, 1, false, 0, 12 + 2 + 16 + 2, 16},
        {0, 1, true, 1, 12 + 2 + 16 + 2 + 16 + 2, 16},
        {1, 2, false, 0, 16 + 12 + 2 + 16 + 2 + 16 + 2, 16},
    };
    for (const HintCase& c : cases) {
        auto* render = node(c.level, 2);
        for (int i = 0; i < c.images; ++i) render->addImagePart("a", false);
        if (c.separator) render->addSeparator();
        for (int i = 0; i < c.after; ++i) render->addImagePart("b", false);
        int width = -1;
        int height = -1;
        // Starts as true so that the false below must have been written by sizeHint.
        bool align = true;
        EXPECT_EQ(render->sizeHint(style, width, height, align), RESULT_OK);
        EXPECT_EQ(width, c.width) << c.level << " " << c.images << " " << c.after;
        EXPECT_EQ(height, c.height);
        EXPECT_FALSE(align);
    }
}

TEST_F(TreeRender, PartsNeedTheirInputAndOneTextPartIsKept) {
    auto* render = node(0, 2);
    // An image id that the resource cannot resolve is refused like an empty one, so no blank part
    // takes up room.
    EXPECT_EQ(render->addImagePart("missing", false), RESULT_NONE);
    EXPECT_EQ(render->addImagePart("", false), RESULT_NONE);
    EXPECT_EQ(render->addAnimationPart("", false), RESULT_NONE);
    EXPECT_EQ(render->addHintTextPart(L"", 0, 0, 0, 0), RESULT_NONE);
    EXPECT_EQ(render->setTextPart(L"", 0, 0), RESULT_NONE);
    EXPECT_EQ(render->setTextPart(L"one", 0, 0), RESULT_OK);
    EXPECT_EQ(render->setTextPart(L"two", 0, 0), RESULT_OK);
    // Setting the "text" value goes to the same single text part as setTextPart, so three accepted
    // texts still count as one part. The refused calls above and the unknown name below add none.
    EXPECT_EQ(render->setValue("text", Variant(std::wstring(L"three"))), RESULT_OK);
    EXPECT_EQ(render->setValue("other", Variant(std::wstring(L"x"))), RESULT_NONE);
    int count = 0;
    render->getPartCount(count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(render->addAnimationPart("spin", true), RESULT_OK);
    drawn(render);
    // Drawing an animated part passes its id, the row and the column on to the helper.
    EXPECT_EQ(toggles(), std::vector<std::string>{"animated spin 7 name"});
    // A new cell starts without parts: only the arrow is drawn.
    render->beginRender(helper, 8, "name", style, nullptr);
    render->getPartCount(count);
    EXPECT_EQ(count, 0);
    // With no part left draw answers RESULT_NONE, although the cell was set up correctly.
    drawn(render, RESULT_NONE);
}

TEST_F(TreeRender, AHintBadgeIsFilledWithItsBackgroundAndLeavesAntialiasingAsItWas) {
    auto* render = node(0, 2);
    // Colours are passed with blue in the high byte, as 0xBBGGRR, so 0xFF0000 is blue and not red
    // as it would be in a QRgb.
    ASSERT_EQ(render->addHintTextPart(L"12", 0xFFFFFF, 0xFF0000, 0, 1), RESULT_OK);  // blue
    QImage image(kCellWidth, kCellHeight, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(drawWith(render, painter), RESULT_OK);
    // The badge needs antialiasing for its round ends, but the painter is shared with whatever is
    // drawn next, so the hint has to be put back. It is read before end(), while the painter is
    // still active.
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    // The badge starts at 14. One pixel further in, at half height, the rounded end is already
    // fully covered and the text has not begun, so the colour is exact.
    EXPECT_EQ(image.pixelColor(15, kCellHeight / 2), QColor(0, 0, 255));
}

TEST_F(TreeRender, ImagesStayWhenTheResourceDropsThem) {
    // Created directly and not through make(), because the test releases it itself before anything
    // is drawn.
    IComponent* dropping = kiv::createComponent(std::string("kiv.gridtest.Resource"), nullptr);
    ASSERT_NE(dropping, nullptr);
    IComponent* none = nullptr;
    kivtest::call(helper, "setParts", none, none, dropping);
    auto* nodeRender = node(0, 2);
    auto* itemRender = item(0, 2);
    ASSERT_EQ(nodeRender->addImagePart("a", false), RESULT_OK);
    ASSERT_EQ(itemRender->setValue("iconId", Variant(std::string("a"))), RESULT_OK);
    dropping->release();
    // Both images must still appear after the release, so the renders may not rely on the resource
    // while drawing. The node render leaves a gap of 2 after the arrow area and starts at 14; the
    // item render has no gap and starts at 12.
    EXPECT_EQ(columnsWith(drawn(nodeRender), isRed).first, 14);
    EXPECT_EQ(columnsWith(drawn(itemRender), isRed).first, 12);
}

TEST_F(TreeRender, TheTreeItemShowsItsImageAndTextAndMeasuresTwentyHigh) {
    auto* render = item(1, 2);
    EXPECT_EQ(render->setValue("title", Variant(std::wstring(L"text"))), RESULT_OK);
    EXPECT_EQ(render->setValue("iconId", Variant(std::string("a"))), RESULT_OK);
    std::wstring text;
    render->getText(text);
    EXPECT_EQ(text, L"text");  // the image id keeps the text
    // "icon" is not accepted as an image, and the call also empties the text. That is why the text
    // is set again before measuring.
    EXPECT_EQ(render->setValue("icon", Variant(std::string("a"))), RESULT_NONE);
    render->getText(text);
    EXPECT_EQ(text, L"");
    render->setText(L"text");
    int width = 0;
    int height = 0;
    bool align = true;
    render->sizeHint(style, width, height, align);
    // The height is a fixed 20, not the 16 of the image.
    EXPECT_EQ(height, 20);
    EXPECT_FALSE(align);
    int textWidth = 0;
    int textHeight = 0;
    kiv::grid::IStyle::cast(style)->textSize(L"text", textWidth, textHeight);
    // One level of 16, the text, the arrow area of 12, the image of 16 and a margin of 2.
    EXPECT_EQ(width, 16 + textWidth + 12 + 16 + 2);
    // The snapshot brings image and text back after a new cell cleared them.
    kiv::ComponentData* snapshot = nullptr;
    // The snapshot holds what the cell shows, so it can be given back after the render has served
    // another cell.
    ASSERT_EQ(render->createRenderData(0, 0, snapshot), RESULT_OK);
    render->beginRender(helper, 8, "name", style, nullptr);
    render->setText(L"");
    EXPECT_EQ(render->setRenderData(0, 0, snapshot), RESULT_OK);
    // Released before drawing: the render must have taken what it needs from the snapshot in
    // setRenderData.
    snapshot->release();
    const QImage image = drawn(render);
    // At level 1 the image starts at 16 + 12 = 28 and ends before 44. Status 2 draws no arrow, so
    // a dark pixel beyond 44 can only come from the text.
    EXPECT_EQ(columnsWith(image, isRed).first, 16 + 12);
    EXPECT_GT(columnsWith(image, isDark).second, 16 + 12 + 16);
    EXPECT_EQ(render->setRenderData(0, 0, nullptr), RESULT_NONE);
}

TEST_F(TreeRender, TheImageRenderDrawsNothing) {
    auto* render = kiv::grid::IImageRender::cast(make("kiv.grid.ImageRender"));
    ASSERT_NE(render, nullptr);
    int kind = -1;
    render->renderType(kind);
    EXPECT_EQ(kind, 2);
    // draw still answers RESULT_OK here, so the result alone does not tell a caller whether
    // anything was painted.
    const QImage image = drawn(render);
    EXPECT_EQ(columnsWith(image, [](const QColor& c) { return c != QColor(Qt::white); }).first, -1);
}

// The arrow copied from its drawn image matches the polygon drawn in place, on a shifted painter,
// in a row of odd height and in another colour; with antialiasing it is drawn in place.
TEST(TreeExpander, TheArrowHasThePixelsOfItsPolygonWhereverItIsDrawn) {
    struct Case {
        int level;
        int status;
        int height;
        QPoint shift;
        QColor color;
        bool smooth;
    };
    // The shifts move the painter in both directions, and the heights include a row of only 5. The
    // half transparent colour matters because pixels painted twice would come out darker than in
    // the polygon.
    const Case cases[] = {
        {0, 0, 20, QPoint(0, 0), Qt::black, false},
        {2, 1, 20, QPoint(0, 0), Qt::black, false},
        {1, 0, 21, QPoint(3, 7), Qt::black, false},
        {3, 1, 17, QPoint(-2, 40), Qt::blue, false},
        {0, 0, 5, QPoint(0, 0), Qt::black, false},
        {1, 1, 20, QPoint(1, 1), Qt::black, true},
        {2, 0, 20, QPoint(0, 0), QColor(0, 0, 0, 128), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << " status " << c.status << " height " << c.height);
        QImage drawn(96, 80, QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        const QImage blank = drawn.copy();
        QImage expected = drawn.copy();
        {
            // The inner blocks end each painter before the images are compared.
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing, c.smooth);
            painter.translate(c.shift);
            kiv::grid::drawExpander(painter, c.level, c.status, c.height, c.color);
        }
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing, c.smooth);
            painter.translate(c.shift);
            // Pen and brush share the colour, as the outline is part of the arrow's shape.
            painter.setPen(c.color);
            painter.setBrush(c.color);
            painter.drawPolygon(kiv::grid::expanderArrow(c.level, c.status, c.height));
        }
        EXPECT_EQ(drawn, expected);
        // Without this check two blank images would count as a match.
        EXPECT_NE(drawn, blank);
    }
}

// A rounded badge copied from its image has the pixels of the badge filled in place, wherever the
// painter puts it and whatever lies below, on a 32-bit target; another target is drawn in place.
TEST(ShapeImages, ACopiedRoundedShapeHasThePixelsOfTheShapeFilledInPlace) {
    struct Case {
        QSize size;
        double radius;
        QPoint at;
        QPoint shift;
        QImage::Format format;
        bool copies;
    };
    // The shifts and positions vary where the badge lands, and the formats vary how it is blended.
    // Only the 16-bit target must be refused.
    const Case cases[] = {
        {QSize(22, 17), 8.5, QPoint(0, 0), QPoint(0, 0), QImage::Format_ARGB32_Premultiplied, true},
        {QSize(14, 17), 5.75, QPoint(31, 2), QPoint(0, 100), QImage::Format_ARGB32_Premultiplied,
         true},
        {QSize(30, 18), 9.0, QPoint(5, 7), QPoint(3, 1001), QImage::Format_ARGB32_Premultiplied,
         true},
        {QSize(17, 16), 8.0, QPoint(60, 40), QPoint(-7, 13), QImage::Format_ARGB32_Premultiplied,
         true},
        {QSize(22, 17), 8.5, QPoint(9, 3), QPoint(0, 50), QImage::Format_RGB32, true},
        {QSize(30, 18), 9.0, QPoint(5, 7), QPoint(3, 1001), QImage::Format_ARGB32, true},
        {QSize(22, 17), 8.5, QPoint(9, 3), QPoint(0, 50), QImage::Format_RGB16, false},
    };
    kiv::grid::ShapeImages images(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "at " << c.at.x() << "," << c.at.y() << " shift " << c.shift.x() << ","
                     << c.shift.y() << " format " << c.format);
        // Tall enough for the largest offset: shift 1001 plus position 7 plus height 18 ends at
        // 1026. A badge outside the image would make the comparison meaningless.
        QImage below(96, 1100, c.format);
        // A background that changes from pixel to pixel reveals a wrong blend at the soft edges,
        // which a plain colour could hide.
        for (int y = 0; y < below.height(); ++y) {
            for (int x = 0; x < below.width(); ++x) below.setPixel(x, y, qRgb(x * 2, y % 256, 90));
        }
        QImage copied = below.copy();
        QImage filled = below.copy();
        const QColor colour(0, 0, 255);
        // Used for the stored image and for the direct drawing alike, so a difference can only
        // come from the copying.
        const auto fill = [&](QPainter& painter, const QRectF& rect) {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(rect, c.radius, c.radius);
        };
        {
            QPainter painter(&copied);
            painter.translate(c.shift);
            ASSERT_EQ(kiv::grid::copiesShapesExactly(painter), c.copies);
            // Leaves the loop body for a target that is drawn in place; the painter ends with the
            // block.
            if (!c.copies) continue;
            // The image is asked for by a number and a size, without the radius. In the table a
            // size that occurs again has the same radius, and new cases must keep to that, or a
            // reused image would have the wrong corners.
            const QImage& image = images.image(7, c.size, [&](QPainter& shape) {
                // The shape is painted at the origin of its own image; its place is applied only
                // when the image is copied.
                fill(shape, QRectF(QPointF(0, 0), QSizeF(c.size)));
            });
            painter.drawImage(c.at, image);
        }
        {
            QPainter painter(&filled);
            painter.translate(c.shift);
            fill(painter, QRectF(c.at, QSizeF(c.size)));
        }
        EXPECT_EQ(copied, filled);
        EXPECT_NE(copied, below);
    }
    // This format is accepted above for a merely shifted painter, so each refusal below comes from
    // the painter's state: scaling, a shift by half a pixel, then opacity. The transform is reset
    // in between so that only one reason applies at a time.
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    QPainter scaled(&image);
    scaled.scale(2, 2);
    EXPECT_FALSE(kiv::grid::copiesShapesExactly(scaled));
    scaled.resetTransform();
    scaled.translate(0.5, 0);
    EXPECT_FALSE(kiv::grid::copiesShapesExactly(scaled));
    scaled.resetTransform();
    scaled.setOpacity(0.5);
    EXPECT_FALSE(kiv::grid::copiesShapesExactly(scaled));
}

// A suite name of its own on the same fixture; the test replaces the resource in the helper with a
// widget.
class WidgetRender : public TreeRender {};

TEST_F(WidgetRender, OneSnapshotPerCellSizeDrawnOnePixelNarrower) {
    IComponent* view = make("kiv.gui.Widget");
    ASSERT_NE(view, nullptr);
    kiv::gui::IWidget::cast(view)->create(nullptr);
    IComponent* none = nullptr;
    kivtest::call(helper, "setParts", none, view, none);
    auto* render = kiv::grid::IWidgetRender::cast(make("kiv.grid.WidgetRender"));
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->isShared(), RESULT_NONE);
    render->beginRender(helper, 3, "f", style, nullptr);
    // The image is wider than the cell and filled with magenta, so the columns the render leaves
    // alone can be recognised.
    auto drawAt = [&](int width) {
        QImage image(120, 22, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        DrawContext context;
        context.painter = &painter;
        context.width = width;
        context.height = 22;
        EXPECT_EQ(render->draw(&context), RESULT_OK);
        painter.end();
        return image;
    };
    // The helper counts the editors it makes, and one is made per snapshot, so the count shows
    // whether a drawing reused the stored one.
    auto made = [&] {
        int count = 0;
        kivtest::call(helper, "editorsMade", count);
        return count;
    };
    const QImage first = drawAt(100);
    EXPECT_EQ(made(), 1);
    // The snapshot is 99 wide and drawn into 98 columns.
    EXPECT_NE(first.pixelColor(97, 11), QColor(Qt::magenta));
    EXPECT_EQ(first.pixelColor(98, 11), QColor(Qt::magenta));
    // The same size again keeps the count at 1; the narrower cell after it needs a new snapshot
    // and raises it to 2.
    drawAt(100);
    EXPECT_EQ(made(), 1);
    drawAt(80);
    EXPECT_EQ(made(), 2);
    // A cleared snapshot is taken again.
    render->setRenderData(0, 0, nullptr);
    drawAt(80);
    EXPECT_EQ(made(), 3);
}

}  // namespace
