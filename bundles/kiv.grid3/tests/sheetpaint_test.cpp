// The sheet's painting by pixel probes, the bind layout of its parts, and the mouse: hit codes,
// the cell under the mouse, the selection and the signals.

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/sheet/gsheet.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/bfield.h"
#include "kivtest/callrecorder.h"
#include "kivtest/tempdir.h"

namespace {

// 10 pixels a millimetre: header column 0-160, column c from 160 + 250 (c - 1); header row
// 0-90, row r from 90 r.
void useTenPixelsAMillimetre(GSheet& sheet) {
    ASSERT_TRUE(sheet.setDpi(254));
    ASSERT_TRUE(sheet.setZoom(1));
}

// A 100 x 60 mm page at 10 pixels a millimetre in a 1500 x 900 viewport: its content from x
// 150 to 850 and y 150 to 450.
void showSmallPage(GSheet& sheet) {
    useTenPixelsAMillimetre(sheet);
    ASSERT_TRUE(sheet.setPageSize(QSizeF(100, 60)));
    sheet.resizeViewport(1500, 900);
}

int columnCentre(int column) {
    return column == 0 ? 80 : 160 + 250 * (column - 1) + 125;
}
int rowCentre(int row) {
    return 90 * row + 45;
}

QImage paintSheet(GSheet& sheet, QSize size) {
    QImage image(std::max(size.width(), 1), std::max(size.height(), 1), QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    sheet.paint(&painter);
    return image;
}

bool isGridGrey(QRgb pixel) {
    return QColor(pixel) == QColor(160, 160, 160);
}

// Any grid-line pixel in the column of pixels x between the rows y0 and y1.
bool gridLineInColumn(const QImage& image, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        if (isGridGrey(image.pixel(x, y))) return true;
    }
    return false;
}

TEST(SheetPaint, AnEmptyViewportPaintsNothing) {
    grid3test::application();
    GSheet sheet;
    sheet.createCell(1, 1, 1, 1);
    sheet.resizeViewport(0, 0);
    const int generation = sheet.layoutGeneration();
    const QImage image = paintSheet(sheet, QSize(0, 0));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(255, 0, 255));
    EXPECT_TRUE(sheet.columnLayout().segments.empty());
    EXPECT_EQ(sheet.layoutGeneration(), generation);
}

TEST(SheetPaint, FreeModeDrawsHeadersGridLinesAndHidesLinesUnderAMergedCell) {
    grid3test::application();
    GSheet sheet;
    useTenPixelsAMillimetre(sheet);
    sheet.setPageMode(false);
    sheet.resizeViewport(1200, 600);
    sheet.createCell(2, 2, 2, 1);
    const QImage image = paintSheet(sheet, QSize(1200, 600));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(240, 240, 240)) << "header corner";
    EXPECT_EQ(QColor(image.pixel(300, 300)), QColor(255, 255, 255)) << "page background";
    // The line at the end of column 1 (x 410) runs through row 3 but not through the merged
    // cell over columns 2-3 of row 2 ... and the end of column 2 (x 660) neither.
    EXPECT_TRUE(gridLineInColumn(image, 410, 275, 355));
    EXPECT_TRUE(gridLineInColumn(image, 660, 275, 355));
    EXPECT_FALSE(gridLineInColumn(image, 660, 185, 265));
    EXPECT_TRUE(gridLineInColumn(image, 410, 185, 265)) << "the merged cell starts at 2";
}

// Paints a sheet as the sheet's widget does.
class SheetHost : public QWidget {
public:
    SheetHost(QWidget* parent, GSheet& sheet) : QWidget(parent), sheet_(sheet) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        sheet_.paint(&painter);
    }

private:
    GSheet& sheet_;
};

// The dotted grid lines come out the same on images the painter draws straight into and on
// those it draws span by span, aliased or not, opaque or translucent, up to the image's edges;
// a painter clipped by its caller draws nothing outside its clip.
TEST(SheetPaint, FreeModeGridLinesAreTheSameOnEveryImageFormatAndKeepTheCallersClip) {
    grid3test::application();
    struct Case {
        bool antialias;
        QColor grid;
    };
    for (const Case& c : {Case{false, QColor(160, 160, 160)}, Case{true, QColor(160, 160, 160)},
                          Case{false, QColor(20, 40, 200, 120)}}) {
        SCOPED_TRACE(std::to_string(c.antialias) + " " + std::to_string(c.grid.alpha()));
        GSheet sheet;
        sheet.setPageMode(false);
        sheet.setHead(false, false);
        sheet.antialias = c.antialias;
        sheet.gridColor = c.grid;
        sheet.resizeViewport(333, 177);
        const auto painted = [&](QImage::Format format, const QRect& clip) {
            QImage image(333, 177, format);
            image.fill(QColor(255, 0, 255));
            QPainter painter(&image);
            if (!clip.isNull()) painter.setClipRect(clip);
            sheet.paint(&painter);
            painter.end();
            return image.convertToFormat(QImage::Format_ARGB32);
        };
        const QImage spans = painted(QImage::Format_ARGB32, QRect());
        // Lines run to the bottom and the right edge (a dot in every third pixel).
        const auto dotted = [&spans](int x0, int y0, int x1, int y1) {
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    if (QColor(spans.pixel(x, y)) != Qt::white) return true;
                }
            }
            return false;
        };
        ASSERT_TRUE(dotted(0, 174, 332, 176));
        ASSERT_TRUE(dotted(330, 0, 332, 176));
        // Shown by a widget inside its window, whose painter maps further, by its place.
        QWidget window;
        window.resize(600, 400);
        SheetHost host(&window, sheet);
        host.setGeometry(200, 150, 333, 177);
        const QImage shown = window.grab().toImage().copy(200, 150, 333, 177);
        const auto shownDotted = [&shown](int x0, int y0, int x1, int y1) {
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    if (QColor(shown.pixel(x, y)) != Qt::white) return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(shownDotted(0, 174, 332, 176)) << "a widget's lower edge";
        EXPECT_TRUE(shownDotted(330, 0, 332, 176)) << "a widget's right edge";
        EXPECT_EQ(painted(QImage::Format_ARGB32_Premultiplied, QRect()), spans);
        EXPECT_EQ(painted(QImage::Format_RGB32, QRect()), spans);
        const QImage clipped = painted(QImage::Format_ARGB32_Premultiplied, QRect(0, 0, 200, 177));
        EXPECT_EQ(QColor(clipped.pixel(250, 100)), QColor(255, 0, 255)) << "outside the clip";
    }
}

TEST(SheetPaint, PageModeEndsAtTheMarginAndPrintingDrawsNoOutlines) {
    grid3test::application();
    GSheet sheet;
    showSmallPage(sheet);
    // Content from x 150 to 850 and y 150 to 450.
    EXPECT_FLOAT_EQ(sheet.columnLayout().viewLength, 70);
    const QImage shown = paintSheet(sheet, QSize(1500, 900));
    EXPECT_EQ(QColor(shown.pixel(1200, 300)), QColor(255, 0, 255)) << "off the page";
    EXPECT_EQ(QColor(shown.pixel(900, 300)), QColor(255, 255, 255)) << "in the right margin";
    // The dashed outline, grey at alpha 160 over the page.
    const auto outlined = [](const QImage& image, int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            if (QColor(image.pixel(x, y)).red() < 200) return true;
        }
        return false;
    };
    EXPECT_TRUE(outlined(shown, 0, 100, 500)) << "the page";
    EXPECT_TRUE(outlined(shown, 850, 160, 440)) << "the content";
    sheet.printing = true;
    const QImage printed = paintSheet(sheet, QSize(1500, 900));
    EXPECT_FALSE(outlined(printed, 0, 100, 500));
    EXPECT_FALSE(outlined(printed, 850, 160, 440));
}

// The small page printed draws what it shows within its content (off the outline), and the
// same again from the lines it kept.
void expectPrintedAsShown(GSheet& sheet) {
    const QImage shown = paintSheet(sheet, QSize(1500, 900));
    sheet.printing = true;
    const QImage printed = paintSheet(sheet, QSize(1500, 900));
    const QImage again = paintSheet(sheet, QSize(1500, 900));
    sheet.printing = false;
    const QRect content(153, 153, 694, 294);
    EXPECT_EQ(printed.copy(content), shown.copy(content));
    EXPECT_EQ(again, printed);
}

// A printed page draws its cells as the page shows them, whether a text fits its cell, wraps
// or runs past it, and again from the lines it kept, though only a cell whose text leaves it
// is clipped.
TEST(SheetPaint, PrintedCellsDrawAsShownOnThePageAndAgainFromTheKeptLines) {
    grid3test::application();
    GSheet sheet;
    showSmallPage(sheet);
    const wchar_t* texts[] = {L"R1C1", L"a long text that wraps over its cell and past its foot",
                              L"Unbroken_text_far_wider_than_its_cell", L"two\nlines", L"x"};
    int column = 1;
    for (const wchar_t* text : texts) {
        auto cell = sheet.createCell(column, 1 + column % 2, 1, 1);
        sheet.addPart(cell->serial(), GSheetBindPart::Text, 3)->data = text;
        ++column;
    }
    expectPrintedAsShown(sheet);
}

// Printed headers draw as the page shows them, from the kept lines again, a number too wide
// or too tall for its header clipped as on screen.
TEST(SheetPaint, PrintedHeadersDrawAsShownAndClipWhatLeavesThem) {
    grid3test::application();
    const struct {
        const char* what;
        std::function<void(GSheet&)> shape;
    } cases[] = {
        {"headers that hold their texts", [](GSheet&) {}},
        {"a header column narrower than its numbers",
         [](GSheet& sheet) { sheet.horiAxis.setHeaderSize(0.4f); }},
        {"a row lower than its number",
         [](GSheet& sheet) { ASSERT_TRUE(sheet.vertAxis.setSize(2, 1.5f)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GSheet sheet;
        showSmallPage(sheet);
        c.shape(sheet);
        sheet.relayout();
        expectPrintedAsShown(sheet);
    }
}

TEST(SheetPaint, TheSelectionShowsInEditModeOnly) {
    grid3test::application();
    GSheet sheet;
    useTenPixelsAMillimetre(sheet);
    sheet.setPageMode(false);
    sheet.resizeViewport(1000, 500);
    ASSERT_TRUE(sheet.setSelection(1, 1, 1, 1));
    const QRgb viewMode = paintSheet(sheet, QSize(1000, 500)).pixel(columnCentre(1), rowCentre(1));
    EXPECT_EQ(QColor(viewMode), QColor(255, 255, 255));
    sheet.editMode = 1;
    const QRgb editMode = paintSheet(sheet, QSize(1000, 500)).pixel(columnCentre(1), rowCentre(1));
    EXPECT_NE(QColor(editMode), QColor(255, 255, 255));
    EXPECT_GT(QColor(editMode).green(), QColor(editMode).red());
}

// Cells scrolled out of view give up their kept text layouts; back in view they draw as before.
TEST(SheetPaint, CellsScrolledAwayAndBackDrawTheSamePixels) {
    grid3test::application();
    GSheet sheet;
    useTenPixelsAMillimetre(sheet);
    sheet.setPageMode(false);
    for (int row = 1; row <= 30; ++row) {
        for (int column = 1; column <= 3; ++column) {
            auto cell = sheet.createCell(column, row, 1, 1);
            for (int p = 0; p < 3; ++p) {
                sheet.addPart(cell->serial(), GSheetBindPart::Text, GSheetBindPart::Automatic)
                    ->data = L"R" + std::to_wstring(row) + L"C" + std::to_wstring(column);
            }
        }
    }
    sheet.resizeViewport(1000, 500);
    const QImage first = paintSheet(sheet, QSize(1000, 500));
    EXPECT_EQ(paintSheet(sheet, QSize(1000, 500)), first) << "repainted in place";
    sheet.scrollTo(false, 1800);
    const QImage scrolled = paintSheet(sheet, QSize(1000, 500));
    EXPECT_NE(scrolled, first);
    sheet.scrollTo(false, 0);
    EXPECT_EQ(paintSheet(sheet, QSize(1000, 500)), first) << "scrolled back";
}

// Any pixel of text ink (darker than the grid lines) in the rect.
bool inkIn(const QImage& image, const QRect& rect) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (QColor(image.pixel(x, y)).red() < 120) return true;
        }
    }
    return false;
}

// A cell of three texts whose last runs past its end (by up to a tenth, so drawn whole, or
// further, so elided) leaves no ink in the empty cell after it, nor past the page's content
// where the cell crosses its edge; the same cells repainted draw the same pixels.
TEST(SheetPaint, TextsOfSeveralPartsStayInsideTheirCellAndThePage) {
    grid3test::application();
    for (int units = 2; units <= 12; ++units) {
        SCOPED_TRACE(units);
        GSheet sheet;
        showSmallPage(sheet);
        // Row 1 from y 240 to 330 and columns 1 to 3 from x 310, 560 and 810 to 1060 on the
        // page, its content to x 850.
        for (const int column : {1, 3}) {
            auto cell = sheet.createCell(column, 1, 1, 1);
            for (const wchar_t* text : {L"a", L"b"}) {
                sheet.addPart(cell->serial(), GSheetBindPart::Text, GSheetBindPart::Automatic)
                    ->data = text;
            }
            sheet.addPart(cell->serial(), GSheetBindPart::Text, GSheetBindPart::Automatic)->data =
                std::wstring(static_cast<std::size_t>(units), L'W');
        }
        const QImage first = paintSheet(sheet, QSize(1500, 900));
        EXPECT_TRUE(inkIn(first, QRect(312, 242, 246, 86))) << "drawn";
        EXPECT_FALSE(inkIn(first, QRect(562, 242, 246, 86))) << "the empty cell after it";
        EXPECT_FALSE(inkIn(first, QRect(852, 242, 300, 86))) << "past the page's content";
        EXPECT_EQ(paintSheet(sheet, QSize(1500, 900)), first);
    }
}

// The cell at column c, row r of the showcase is its cell n = 4 (r - 1) + c - 1.
constexpr int kShowcaseColumns = 4;
constexpr int kShowcaseRows = 6;

bool showcaseFont(int n) {
    return n % 7 == 3;
}

// A sheet of what a cell can show, 1900 x 700 pixels: fonts, colours, alignments, wrapped,
// elided and clipped texts, one part and three, borders, fills, a merged cell and the selection.
void fillShowcase(GSheet& sheet, bool pageMode) {
    useTenPixelsAMillimetre(sheet);
    sheet.setPageMode(pageMode);
    ASSERT_TRUE(sheet.setPageSize(QSizeF(180, 60)));
    sheet.resizeViewport(1900, 700);
    const std::wstring texts[] = {L"R1C1",
                                  L"R1C2",
                                  L"a long text that wraps over its cell and past its foot",
                                  L"Unbroken_text_far_wider_than_its_cell",
                                  L"one line",
                                  L"\U0001D11E clef",
                                  L"",
                                  L"x"};
    const int alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignTop,
                              Qt::AlignHCenter | Qt::AlignBottom};
    for (int n = 0; n < kShowcaseColumns * kShowcaseRows; ++n) {
        const int row = n / kShowcaseColumns + 1;
        auto cell = sheet.createCell(n % kShowcaseColumns + 1, row, 1, 1);
        for (int p = 0; p < (row % 2 == 0 ? 3 : 1); ++p) {
            sheet.addPart(cell->serial(), GSheetBindPart::Text, GSheetBindPart::Automatic)->data =
                texts[(n + p) % 8];
        }
        ASSERT_TRUE(sheet.setCellAlignment(cell->serial(), alignments[n % 3]));
        if (n % 5 == 1) {
            ASSERT_TRUE(sheet.setCellFill(cell->serial(), 0xffe0f0ffu));
        }
        if (n % 4 == 2) {
            ASSERT_TRUE(sheet.setCellBorder(cell->serial(), -1, 0.3f, 0xff0000ffu, 1));
        }
        if (showcaseFont(n)) {
            ASSERT_TRUE(sheet.setCellFont(cell->serial(), L"Sans", 5, 0xff008000u, true, n % 2 == 0,
                                          n % 3 == 0));
        }
    }
    auto merged = sheet.createCell(5, 1, 2, 3);
    sheet.addPart(merged->serial(), GSheetBindPart::Text, GSheetBindPart::Automatic)->data =
        L"merged over two columns and three rows";
    ASSERT_TRUE(sheet.setCellFill(merged->serial(), 0xfff0e0c0u));
    ASSERT_TRUE(sheet.setSelection(2, 2, 1, 1));
    sheet.editMode = 1;
}

// Other texts for some parts (one of the same length) and a larger font for some cells.
void changeShowcase(GSheet& sheet) {
    const std::pair<std::wstring, std::wstring> replaced[] = {
        {L"R1C2", L"X1C2"}, {L"one line", L"two\nlines"}, {L"x", L"changed"}};
    for (int n = 0; n < kShowcaseColumns * kShowcaseRows; ++n) {
        const auto cell = sheet.findCell(n % kShowcaseColumns + 1, n / kShowcaseColumns + 1, 1, 1);
        ASSERT_NE(cell, nullptr);
        for (const auto& part : cell->bind.parts) {
            for (const auto& texts : replaced) {
                if (part->data == texts.first) part->data = texts.second;
            }
        }
        if (showcaseFont(n)) {
            ASSERT_TRUE(sheet.setCellFont(cell->serial(), L"Sans", 6, 0xff008000u, true, n % 2 == 0,
                                          n % 3 == 0));
        }
    }
}

// Texts kept from one paint draw the same pixels on the next, and parts and styles changed
// after a paint draw as in a sheet that had the changes before its first paint.
TEST(SheetPaint, KeptTextsRepaintAsFirstDrawnAndFollowTheirChanges) {
    grid3test::application();
    const QSize size(1900, 700);
    for (const bool pageMode : {false, true}) {
        SCOPED_TRACE(pageMode ? "page mode" : "free mode");
        GSheet sheet;
        fillShowcase(sheet, pageMode);
        const QImage first = paintSheet(sheet, size);
        EXPECT_EQ(paintSheet(sheet, size), first) << "repainted";

        GSheet changedFirst;
        fillShowcase(changedFirst, pageMode);
        changeShowcase(changedFirst);
        const QImage expected = paintSheet(changedFirst, size);
        ASSERT_NE(expected, first);

        changeShowcase(sheet);
        EXPECT_EQ(paintSheet(sheet, size), expected) << "changed after a paint";
    }
}

TEST(SheetPaint, RenderingToADeviceRestoresTheViewState) {
    grid3test::application();
    GSheet sheet;
    ASSERT_TRUE(sheet.setZoom(1.3));
    ASSERT_TRUE(sheet.setDpi(96));
    sheet.setPageMode(false);
    sheet.resizeViewport(640, 480);
    QImage page(800, 1100, QImage::Format_ARGB32);
    page.fill(Qt::transparent);
    {
        QPainter painter(&page);
        sheet.renderToDevice(&painter, 800, 1100, 96);
    }
    EXPECT_FLOAT_EQ(sheet.zoom, 1.3f);
    EXPECT_EQ(sheet.dpi, 96);
    EXPECT_FLOAT_EQ(sheet.scale, 96 / 25.4f * 1.3f);
    EXPECT_EQ(sheet.viewportSize(), QSize(640, 480));
    EXPECT_FALSE(sheet.pageMode);
    EXPECT_FALSE(sheet.printing);
    EXPECT_FLOAT_EQ(sheet.columnLayout().viewLength, 640 / sheet.scale);
    EXPECT_EQ(QColor(page.pixel(400, 10)), QColor(255, 255, 255)) << "the page was painted";
}

TEST(SheetBindLayout, PartsAreSizedByTheirPolicies) {
    grid3test::application();
    GSheet sheet;
    auto cell = sheet.createCell(1, 1, 1, 1);
    GSheetBind& bind = cell->bind;
    bind.rect = QRectF(0, 0, 100, 9);
    bind.style.edit().marginRight = 2;
    bind.style.edit().alignment = Qt::AlignRight | Qt::AlignVCenter;
    GSheetBind::Part* fixed = sheet.addPart(cell->serial(), GSheetBindPart::Text, 0);
    fixed->minWidth = 20;
    ASSERT_TRUE(bind.layout(sheet, nullptr));
    EXPECT_FLOAT_EQ(fixed->x, 100 - 20 - 2);
    EXPECT_FLOAT_EQ(fixed->width, 20);
    EXPECT_EQ(sheet.textMode(), 1);

    fixed->sizePolicy = 3;
    bind.layout(sheet, nullptr);
    EXPECT_FLOAT_EQ(fixed->x, 0);
    EXPECT_FLOAT_EQ(fixed->width, 100 - 0.1f - 2);

    // Fixed 20, then an expanding part: it takes the width right of the last part.
    fixed->sizePolicy = 0;
    GSheetBind::Part* grow = sheet.addPart(cell->serial(), GSheetBindPart::Text, 4);
    ASSERT_TRUE(bind.layout(sheet, nullptr));
    EXPECT_EQ(sheet.textMode(), 2);
    EXPECT_FLOAT_EQ(fixed->x, 1);
    EXPECT_FLOAT_EQ(fixed->width, 21);
    EXPECT_FLOAT_EQ(grow->x, 22);
    EXPECT_FLOAT_EQ(grow->x + grow->width, 100 - 0.1f - 2);
    EXPECT_EQ(bind.partAt(30), grow);
    EXPECT_EQ(bind.partAt(5), fixed);

    // Wider than the cell: edge to edge from the spacing.
    fixed->minWidth = 80;
    grow->minWidth = 40;
    bind.layout(sheet, nullptr);
    EXPECT_FLOAT_EQ(grow->x, 82);
    EXPECT_FLOAT_EQ(grow->width, 41);
    GSheetSerials serials;
    GSheetBind empty(serials);
    EXPECT_FALSE(empty.layout(sheet, nullptr));
}

// An automatic part is as wide as its text: measured again when the text or the font changes.
TEST(SheetBindLayout, AnAutomaticPartFollowsItsTextAndFont) {
    grid3test::application();
    GSheet sheet;
    auto cell = sheet.createCell(1, 1, 1, 1);
    GSheetBind& bind = cell->bind;
    bind.rect = QRectF(0, 0, 400, 9);
    GSheetBind::Part* text = sheet.addPart(cell->serial(), GSheetBindPart::Text, 3);
    sheet.addPart(cell->serial(), GSheetBindPart::Text, 0);
    text->data = L"WWWW";
    ASSERT_TRUE(bind.layout(sheet, nullptr));
    const float four = text->naturalWidth;
    EXPECT_GT(four, 0);
    bind.layout(sheet, nullptr);
    EXPECT_FLOAT_EQ(text->naturalWidth, four);

    text->data = L"WWWWWWWW";
    bind.layout(sheet, nullptr);
    const float eight = text->naturalWidth;
    EXPECT_GT(eight, four * 1.5f);

    bind.style.edit().font.setPointSizeF(bind.style->font.pointSizeF() * 2);
    bind.layout(sheet, nullptr);
    EXPECT_GT(text->naturalWidth, eight * 1.5f);
}

TEST(SheetBindPaint, AnUnresolvedValueShowsItsGreyFrame) {
    grid3test::application();
    GSheet sheet;
    useTenPixelsAMillimetre(sheet);
    sheet.setPageMode(false);
    sheet.resizeViewport(800, 400);
    auto cell = sheet.createCell(1, 1, 1, 2);
    sheet.addPart(cell->serial(), GSheetBindPart::Value, 3)->data = L"ref";
    const QImage image = paintSheet(sheet, QSize(800, 400));
    // The frame runs along the part's left edge (the cell's left edge plus the margin).
    bool framed = false;
    for (int x = 160; x < 175 && !framed; ++x) {
        const QColor pixel(image.pixel(x, rowCentre(1) + 45));
        framed = pixel != QColor(255, 255, 255) && pixel.red() == pixel.blue() &&
                 pixel.red() > 200 && pixel.red() < 255;
    }
    EXPECT_TRUE(framed);
}

struct MouseFixture {
    MouseFixture() {
        for (const auto& slot : slots) {
            listener.addSignalSlot(slot.first, slot.second);
            EXPECT_TRUE(kiv::connectSignal(&sender, slot.second, &listener, slot.first, false));
        }
        sheet.setComponent(&sender);
        useTenPixelsAMillimetre(sheet);
        sheet.setPageMode(false);
        sheet.resizeViewport(1600, 1000);
        sheet.editMode = 1;
    }
    ~MouseFixture() { sheet.setComponent(nullptr); }

    void move(int x, int y, Qt::MouseButtons buttons = Qt::NoButton) {
        QMouseEvent event(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, buttons, Qt::NoModifier);
        sheet.mouseMove(event);
    }
    bool press(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        move(x, y);
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(x, y), button, button, Qt::NoModifier);
        return sheet.mousePress(event);
    }
    void release(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(x, y), button, Qt::NoButton,
                          Qt::NoModifier);
        sheet.mouseRelease(event);
    }
    std::vector<int> selection() const {
        int gx = 0, gy = 0, gw = 0, gh = 0;
        if (!sheet.selectionRect(gx, gy, gw, gh)) return {};
        return {gx, gy, gw, gh};
    }
    int code(int x, int y) {
        int column = -1, row = -1;
        QPointF point;
        return sheet.hitTest(x, y, column, row, point);
    }

    const std::vector<std::pair<const char*, kiv::EventId>> slots{
        {"onEnter", kiv::EventId("kiv.grid3.signal.cell.enter", "!l !l !o")},
        {"onContextMenu", kiv::EventId("kiv.grid3.signal.sheet.contextmenu", "!l !l !l !l")},
        {"onSelected", kiv::EventId("kiv.grid3.signal.sheet.selected", "")},
        {"onUnselected", kiv::EventId("kiv.grid3.signal.sheet.unselected", "")}};
    kivtest::CallRecorder sender;
    kivtest::CallRecorder listener;
    GSheet sheet;
};

TEST(SheetMouse, LeavingTheGridSendsMinusOnes) {
    grid3test::application();
    MouseFixture fixture;
    auto cell = fixture.sheet.createCell(1, 1, 1, 1);
    fixture.move(columnCentre(1), rowCentre(1));
    fixture.move(columnCentre(1), 2000);
    const auto calls = fixture.listener.callsOf("onEnter");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "onEnter(1,1,?)");
    EXPECT_EQ(calls[1], "onEnter(-1,-1,?)");
    EXPECT_EQ(fixture.sheet.hoverCell(), nullptr);
    static_cast<void>(cell);
}

TEST(SheetMouse, BordersCountInTheHeadersAndAtTheEndOfMergedCells) {
    grid3test::application();
    MouseFixture fixture;
    const int border = 160 + 250;  // the end of column 1
    EXPECT_EQ(fixture.code(border, 45), GSheet::ColumnBorder) << "row 0";
    EXPECT_EQ(fixture.code(border, rowCentre(3)), GSheet::EmptyPosition) << "row 3";
    EXPECT_EQ(fixture.code(80, 90 * 3), GSheet::RowBorder) << "column 0";
    fixture.sheet.dragAxisOnlyHeader = false;
    EXPECT_EQ(fixture.code(border, rowCentre(3)), GSheet::ColumnBorder);
    fixture.sheet.createCell(1, 3, 2, 1);
    EXPECT_EQ(fixture.code(border, rowCentre(3)), GSheet::InCell) << "inside the merged cell";
    EXPECT_EQ(fixture.code(160 + 500, rowCentre(3)), GSheet::ColumnBorder) << "its last column";
    EXPECT_EQ(fixture.code(3000, rowCentre(3)), GSheet::Outside);
}

TEST(SheetMouse, PressesAndDragsSelectRectangles) {
    grid3test::application();
    MouseFixture fixture;
    EXPECT_TRUE(fixture.press(80, rowCentre(2)));
    EXPECT_EQ(fixture.selection(), (std::vector<int>{1, 2, 1, 1})) << "column 0 selects 1";
    fixture.release(80, rowCentre(2));
    EXPECT_EQ(fixture.listener.callsOf("onSelected").size(), 1u);

    EXPECT_TRUE(fixture.press(columnCentre(2), rowCentre(2)));
    fixture.move(columnCentre(4), rowCentre(5), Qt::LeftButton);
    EXPECT_EQ(fixture.selection(), (std::vector<int>{2, 2, 3, 4}));
    fixture.move(columnCentre(1), rowCentre(1), Qt::LeftButton);
    EXPECT_EQ(fixture.selection(), (std::vector<int>{1, 1, 2, 2}));

    fixture.move(columnCentre(3), rowCentre(3));
    fixture.listener.clear();
    EXPECT_TRUE(fixture.press(columnCentre(3), rowCentre(3), Qt::RightButton));
    EXPECT_EQ(fixture.listener.calls(),
              (std::vector<std::string>{"onContextMenu(" + std::to_string(columnCentre(3)) + "," +
                                            std::to_string(rowCentre(3)) + ",3,3)",
                                        "onUnselected()"}));
    EXPECT_TRUE(fixture.selection().empty());
}

TEST(SheetMouse, AHeaderBorderDragResizesTheColumn) {
    grid3test::application();
    MouseFixture fixture;
    fixture.sheet.setSelection(1, 1, 1, 1);
    const int border = 160 + 250;
    fixture.press(border, 45);
    EXPECT_TRUE(fixture.sheet.resizing);
    EXPECT_TRUE(fixture.selection().empty()) << "a border press clears the selection";
    fixture.move(border + 100, 45, Qt::LeftButton);
    EXPECT_FLOAT_EQ(fixture.sheet.horiAxis.size(1), 35);
    // Not above the default minimum: unchanged.
    fixture.move(border - 245, 45, Qt::LeftButton);
    EXPECT_FLOAT_EQ(fixture.sheet.horiAxis.size(1), 35);
    fixture.release(border - 245, 45);
    EXPECT_FALSE(fixture.sheet.resizing);
    EXPECT_TRUE(fixture.listener.callsOf("onSelected").empty());
}

}  // namespace

namespace {

TEST(SheetBlockPaint, LaidOutBlocksAreFramedAndHitAtTheirHandles) {
    grid3test::application();
    GSheet sheet;
    useTenPixelsAMillimetre(sheet);
    sheet.setPageMode(false);
    sheet.resizeViewport(1200, 600);
    ASSERT_TRUE(sheet.blocks().add(2, 2, 2, 2, "b", kiv::data::Record::nil()));
    ASSERT_TRUE(sheet.blocks().add(1, 500, 1, 1, "far", kiv::data::Record::nil()));
    ASSERT_TRUE(sheet.blocks().select("b"));
    GSheetBlock& block = *sheet.blocks().find("b");
    ASSERT_TRUE(block.updateGeometry(sheet));
    // Columns 2-3: 41 to 91 mm; rows 2-3: 18 to 36 mm.
    EXPECT_EQ(block.frameRect, QRectF(QPointF(41, 18), QPointF(91, 36)));
    const struct {
        float x, y;
        int code;
    } hits[] = {{41, 18, 2}, {66, 18, 3}, {91, 18, 4}, {41, 27, 5}, {91, 27, 7},
                {41, 36, 6}, {66, 36, 8}, {91, 36, 9}, {60, 30, 1}, {20, 30, 0}};
    for (const auto& h : hits)
        EXPECT_EQ(block.hitTest(sheet, h.x, h.y), h.code) << h.x << "," << h.y;
    EXPECT_FALSE(sheet.blocks().find("far")->updateGeometry(sheet)) << "rows not laid out";
    EXPECT_TRUE(sheet.blocks().blockAt(60, 30));
    EXPECT_FALSE(sheet.blocks().blockAt(20, 30));

    const QImage shown = paintSheet(sheet, QSize(1200, 600));
    const QColor handle(shown.pixel(410, 180));
    EXPECT_GT(handle.red(), 150) << "the current block's top-left handle";
    EXPECT_LT(handle.green(), 60);
    sheet.blocks().show = false;
    const QImage hidden = paintSheet(sheet, QSize(1200, 600));
    EXPECT_EQ(QColor(hidden.pixel(410, 180)).red(), QColor(hidden.pixel(410, 180)).green());
    EXPECT_FALSE(sheet.blocks().updateCursor(60, 30));
}

}  // namespace

namespace {

class SheetImagePartTest : public grid3test::Grid3Test {};

TEST_F(SheetImagePartTest, AnImagePartDrawsItsResource) {
    kivtest::TempDir folder;
    kiv::appendResourceAlias(L"g3sheet", kiv::toWString(folder.path()));
    QImage blue(6, 6, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(QString::fromStdString(folder.file("part.png")), "PNG"));
    GSheet sheet;
    useTenPixelsAMillimetre(sheet);
    sheet.setPageMode(false);
    sheet.resizeViewport(800, 400);
    auto cell = sheet.createCell(1, 1, 1, 2);
    sheet.addPart(cell->serial(), GSheetBindPart::Image, 3)->data = L":g3sheet/part.png";
    const QImage image = paintSheet(sheet, QSize(800, 400));
    const QColor centre(image.pixel(columnCentre(1), 180));
    EXPECT_EQ(centre, QColor(Qt::blue));
}

}  // namespace

namespace {

class SheetCellEditorTest : public grid3test::Grid3Test {};

// A press on the part of the cell already under the mouse opens the part's editor, only when
// the part is editable and names one.
TEST_F(SheetCellEditorTest, OnlyAnEditablePartWithAnEditorNameOpensOne) {
    QWidget host;
    host.resize(800, 400);
    host.show();
    GSheet sheet(&host);
    bindToItems(sheet);
    useTenPixelsAMillimetre(sheet);
    sheet.setPageMode(false);
    sheet.resizeViewport(800, 400);
    sheet.editMode = 1;
    const struct {
        const wchar_t* editor;
        bool editable;
        bool opens;
    } cases[] = {{L"lineeditor", true, true}, {L"", true, false}, {L"lineeditor", false, false}};
    for (const auto& c : cases) {
        sheet.clear();
        auto cell = sheet.createCell(1, 1, 1, 1);
        GSheetBind::Part* part = sheet.addPart(cell->serial(), GSheetBindPart::Field, 3);
        part->id = "r1";
        part->field = L"name";
        part->editor = c.editor;
        part->editable = c.editable;
        paintSheet(sheet, QSize(800, 400));
        const QPointF at(columnCentre(1), rowCentre(1));
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        sheet.mouseMove(move);
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        sheet.mousePress(press);
        EXPECT_EQ(sheet.cache()->currentEditor() != nullptr, c.opens)
            << (c.editor[0] != 0 ? "named" : "unnamed") << " editable " << c.editable;
        if (sheet.cache()->currentEditor() != nullptr) {
            EXPECT_EQ(sheet.cache()->editTarget(), part);
            sheet.cache()->endEdit(false);
        }
    }
}

}  // namespace

namespace {

class SheetControllerTest : public grid3test::Grid3Test {};

// What the sheet answers the engine: objects only while its value tree holds ids (the empty id
// then stands for the cursor record), list editors that open at once, no sub-tables.
TEST_F(SheetControllerTest, ObjectsAreAcceptedOnlyWhileTheValueTreeHoldsThem) {
    GSheet sheet;
    G3::IController& controller = sheet;
    EXPECT_FALSE(sheet.acceptsObject(""));  // unbound: no tree view
    EXPECT_FALSE(controller.containsKey("r1"));
    EXPECT_TRUE(sheet.autoPopup());
    EXPECT_TRUE(controller.isClickEdit());
    EXPECT_FALSE(sheet.subTree("r1", L"name", 0).isValid());

    sheet.setOwnerComponent(make("kiv.grid3test.DBComponentSpy"));
    ASSERT_TRUE(sheet.setDBView(make("kiv.grid3test.DBView")));
    EXPECT_FALSE(sheet.acceptsObject(""));  // bound to an empty view

    GSheet filled;
    bindToItems(filled);
    const struct {
        const char* id;
        bool accepted;
    } cases[] = {{"", true}, {"r1", true}, {"r2", true}, {"r3", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(filled.acceptsObject(c.id), c.accepted) << c.id;
        EXPECT_EQ(static_cast<G3::IController&>(filled).containsKey(c.id), c.accepted) << c.id;
    }
}

// A value reference "object:field" resolves to that field of an object the sheet holds; any
// other text resolves to nothing and leaves the outputs as they were.
TEST_F(SheetControllerTest, AValueReferenceResolvesToAFieldOfAHeldObject) {
    GSheet sheet;
    bindToItems(sheet);
    const G3::IDict& dict = sheet;
    const struct {
        const wchar_t* reference;
        bool resolved;
        const char* id;
        const wchar_t* field;
    } cases[] = {
        {L"r2:name", true, "r2", L"name"},
        {L"r1:a:b", false, "", L""},
        {L"r1", false, "", L""},
        {L":name", false, "", L""},
        {L"r1:", false, "", L""},
        {L"r9:name", false, "", L""},
        {L"", false, "", L""},
    };
    for (const auto& c : cases) {
        std::string id;
        std::wstring field;
        EXPECT_EQ(dict.resolveValue(c.reference, id, field), c.resolved)
            << kiv::toString(c.reference);
        EXPECT_EQ(id, c.id) << kiv::toString(c.reference);
        EXPECT_EQ(field, c.field) << kiv::toString(c.reference);
    }
}

// A painted value part takes the object and field its reference resolves to.
TEST_F(SheetControllerTest, AResolvedValuePartShowsTheFieldsValue) {
    GSheet sheet;
    bindToItems(sheet);
    useTenPixelsAMillimetre(sheet);
    sheet.setPageMode(false);
    sheet.resizeViewport(800, 400);
    auto cell = sheet.createCell(1, 1, 1, 2);
    GSheetBind::Part* part = sheet.addPart(cell->serial(), GSheetBindPart::Value, 3);
    part->data = L"r2:name";
    paintSheet(sheet, QSize(800, 400));
    EXPECT_EQ(part->id, "r2");
    EXPECT_EQ(part->field, L"name");
    kiv::BField value;
    ASSERT_TRUE(sheet.lookupFieldValue(part->id, part->field, value));
    EXPECT_EQ(value.toWString(), L"乙");
}

}  // namespace
