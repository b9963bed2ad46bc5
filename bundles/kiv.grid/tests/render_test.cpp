// The text and thumbnail renders: values into text, snapshots, measuring, drawing with the
// cell's style (red for status 2, only the required mark for an empty required cell), and
// the thumbnail's icon and image modes.

#include <QImage>
#include <QPainter>
#include <string>

#include "gridtesting.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/itextrender.h"
#include "kiv.grid/ithumbnailrender.h"
#include "kiv/component/componentdata.h"
#include "kiv/data/variant.h"

namespace {

using gridtest::GridTest;
using kiv::IComponent;
using kiv::grid::DrawContext;

// Counts of the pixels of an image that are red, and that are neither red nor white.
struct Ink {
    int red = 0;
    int other = 0;
    // Starts far beyond the image's 120 columns so that the first red pixel replaces it through
    // std::min. With no red pixel it stays 1048576, which passes a "greater than" check on its
    // own, so the red count has to be checked first.
    int leftmostRed = 1 << 20;
};

// Pixels are sorted by colour alone. The smoothed edge of a red letter, say (255, 128, 128), fails
// the green and blue limits and counts as other. The tests therefore ask for some red in drawn
// text, not for an exact number.
Ink inkOf(const QImage& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(Qt::white)) continue;
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                ++ink.red;
                ink.leftmostRed = std::min(ink.leftmostRed, x);
            } else {
                ++ink.other;
            }
        }
    }
    return ink;
}

class RenderTest : public GridTest {
protected:
    kiv::grid::ITextRender* textRender() {
        return kiv::grid::ITextRender::cast(make("kiv.grid.TextRender"));
    }
    // A null result is passed on as the style. The size test then fails, because sizeHint answers
    // RESULT_NONE for a null style.
    IComponent* defaultStyle() {
        auto* table = kiv::grid::IStyleTable::cast(make("kiv.grid.StyleTable"));
        return table != nullptr ? table->defaultStyle() : nullptr;
    }
    // Draws the render into a white 120 by 30 cell with the content origin at (0, 0).
    QImage drawn(kiv::grid::IRender* render, IComponent* style, int status) {
        QImage image(120, 30, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so without this fill inkOf would count garbage
        // as ink.
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawContext context;
        context.painter = &painter;
        context.style = style;
        context.width = 120;
        context.height = 30;
        // The edges are inclusive, so they are one less than the size: 120 wide ends at 119, 30
        // high at 29.
        context.cellRight = 119;
        context.cellBottom = 29;
        context.status = status;
        // An ASSERT cannot be used in a function that returns a value. A failed draw is recorded
        // and the image still goes back to the caller.
        EXPECT_EQ(render->draw(&context), kiv::RESULT_OK);
        // The painter has to let go of the image before the image is handed out, as a QImage must
        // not be moved or destroyed while it is being painted on.
        painter.end();
        return image;
    }
};

TEST_F(RenderTest, ValuesBecomeTextByKind) {
    kiv::grid::ITextRender* render = textRender();
    ASSERT_NE(render, nullptr);
    struct Case {
        const char* what;
        kiv::data::Variant value;
        kiv::RESULT result;
        std::wstring text;
    };
    // An invalid value is accepted as empty text, while a number without a formatter is refused
    // with RESULT_NONE and also leaves the text empty. The three bytes of the local string come
    // out as one wide character.
    const Case cases[] = {
        {"invalid", kiv::data::Variant(), kiv::RESULT_OK, L""},
        {"int32 without formatter", kiv::data::Variant(5), kiv::RESULT_NONE, L""},
        {"wide string", kiv::data::Variant(std::wstring(L"名称")), kiv::RESULT_OK, L"名称"},
        {"local string", kiv::data::Variant(std::string("\xE5\x90\x8D")), kiv::RESULT_OK, L"名"},
        {"double", kiv::data::Variant(2.5), kiv::RESULT_NONE, L""},
    };
    for (const Case& c : cases) {
        // Text left from before makes a skipped assignment visible: the rows expecting empty text
        // pass only if setValue cleared it, also where it returns RESULT_NONE.
        render->setText(L"before");
        EXPECT_EQ(render->setValue("f", c.value), c.result) << c.what;
        std::wstring text;
        render->text(text);
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST_F(RenderTest, AFormatterFormatsTheValue) {
    kiv::grid::ITextRender* render = textRender();
    IComponent* formator = make("kiv.gridtest.Formator");
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->setFormator(formator), kiv::RESULT_OK);
    EXPECT_EQ(render->formator(), formator);
    EXPECT_EQ(render->getPlug("formator"), formator);
    // An int32 is refused when no formatter is set; here the same kind of value is accepted and
    // its text comes from the formatter.
    EXPECT_EQ(render->setValue("f", kiv::data::Variant(42)), kiv::RESULT_OK);
    std::wstring text;
    render->text(text);
    EXPECT_EQ(text, L"fmt:42");
    // A component that is no formatter is not kept.
    render->setFormator(make("kiv.gridtest.Probe"));
    // The refused component also displaces the formatter held until now, so the render ends with
    // none.
    EXPECT_EQ(render->formator(), nullptr);
}

TEST_F(RenderTest, ASnapshotGivesItsTextBack) {
    kiv::grid::ITextRender* render = textRender();
    ASSERT_NE(render, nullptr);
    render->setText(L"kept");
    kiv::ComponentData* snapshot = nullptr;
    ASSERT_EQ(render->createRenderData(10, 10, snapshot), kiv::RESULT_OK);
    ASSERT_NE(snapshot, nullptr);
    // Changing the text between taking and restoring shows that the snapshot keeps its own text
    // and does not follow the render.
    render->setText(L"other");
    EXPECT_EQ(render->setRenderData(10, 10, snapshot), kiv::RESULT_OK);
    std::wstring text;
    render->text(text);
    EXPECT_EQ(text, L"kept");
    // createRenderData hands the caller a reference, which is given up here after the last use.
    snapshot->release();

    // Being built from this same render is not enough: a plain ComponentData is refused. It lives
    // on the stack, so it is not released by hand.
    kiv::ComponentData foreign(render);
    EXPECT_EQ(render->setRenderData(10, 10, &foreign), kiv::RESULT_NONE);
    EXPECT_EQ(render->setRenderData(10, 10, nullptr), kiv::RESULT_NONE);
    // Both refused calls leave the text from the last good restore in place.
    render->text(text);
    EXPECT_EQ(text, L"kept");
}

TEST_F(RenderTest, TheSizeIsTheTextsInTheGivenStyle) {
    kiv::grid::ITextRender* render = textRender();
    IComponent* style = defaultStyle();
    ASSERT_NE(render, nullptr);
    render->setText(L"Wide text");
    int width = 0, height = 0;
    bool align = true;
    EXPECT_EQ(render->sizeHint(style, width, height, align), kiv::RESULT_OK);
    // Font metrics differ between machines, so the size is checked against low bounds, not exact
    // values.
    EXPECT_GT(width, 20);
    EXPECT_GT(height, 5);
    EXPECT_TRUE(align);
    EXPECT_EQ(render->sizeHint(nullptr, width, height, align), kiv::RESULT_NONE);
}

TEST_F(RenderTest, StatusTwoDrawsTheTextRed) {
    kiv::grid::ITextRender* render = textRender();
    IComponent* style = defaultStyle();
    ASSERT_NE(render, nullptr);
    render->setText(L"WWWW");
    const Ink normal = inkOf(drawn(render, style, 0));
    const Ink error = inkOf(drawn(render, style, 2));
    // Ink in the normal drawing proves that text was painted at all, which gives the zero red
    // count below its meaning.
    EXPECT_GT(normal.other, 0);
    EXPECT_EQ(normal.red, 0);
    EXPECT_GT(error.red, 0);
    // The error flag alone changes nothing.
    render->setErrorStatus(true);
    // The colour follows the status in the draw context: the flag is set, but the status passed is
    // 0.
    EXPECT_EQ(inkOf(drawn(render, style, 0)).red, 0);
}

TEST_F(RenderTest, AnEmptyRequiredCellShowsOnlyTheMarkAtItsRightEdge) {
    kiv::grid::ITextRender* render = textRender();
    IComponent* style = defaultStyle();
    ASSERT_NE(render, nullptr);
    render->setText(L"");
    const Ink plain = inkOf(drawn(render, style, 0));
    EXPECT_EQ(plain.red + plain.other, 0);
    render->setRequiredStatus(true);
    const Ink required = inkOf(drawn(render, style, 0));
    EXPECT_GT(required.red, 0);
    // The bound is 83, so the leftmost red pixel lies at x = 84 or further right, within the last
    // 36 of the 120 columns.
    EXPECT_GT(required.leftmostRed, 119 - 6 - 30);
    // With a text the text is drawn, not the mark.
    render->setText(L"WWWW");
    // The required flag is still set here, so it is the text that suppresses the mark.
    EXPECT_EQ(inkOf(drawn(render, style, 0)).red, 0);
}

TEST_F(RenderTest, AThumbnailShowsAnImageOrAnIconUntilTheNextCell) {
    auto* render = kiv::grid::IThumbnailRender::cast(make("kiv.grid.ThumbnailRender"));
    ASSERT_NE(render, nullptr);
    IComponent* image = make("kiv.gridtest.Image");
    IComponent* icon = make("kiv.gridtest.Icon");
    IComponent* other = make("kiv.gridtest.Probe");
    // With neither image nor icon set, drawing still succeeds and paints no red. The thumbnail is
    // also drawn without a style throughout this test.
    EXPECT_EQ(inkOf(drawn(render, nullptr, 0)).red, 0);
    EXPECT_EQ(render->setImage(image), kiv::RESULT_OK);
    const QImage withImage = drawn(render, nullptr, 0);
    EXPECT_EQ(inkOf(withImage).red, 64);
    EXPECT_EQ(withImage.pixelColor(0, 0), QColor(255, 0, 0));
    // The list view's order keeps it; a cell's beginRender does not.
    EXPECT_EQ(inkOf(drawn(render, nullptr, 0)).red, 64);
    // Starting a cell drops the image set before, so an image or icon has to be set after
    // beginRender to show in that cell.
    EXPECT_EQ(render->beginRender(nullptr, 0, "f", nullptr, nullptr), kiv::RESULT_OK);
    EXPECT_EQ(inkOf(drawn(render, nullptr, 0)).red, 0);

    EXPECT_EQ(render->setIcon(icon), kiv::RESULT_OK);
    const QImage withIcon = drawn(render, nullptr, 0);
    EXPECT_GT(inkOf(withIcon).red, 0);
    EXPECT_EQ(withIcon.pixelColor(0, 0), QColor(Qt::white));  // drawn at the margin
    // A component that owns no icon shows nothing.
    EXPECT_EQ(render->setIcon(other), kiv::RESULT_NONE);
    // The refused component also removed the icon that was showing, so nothing of the previous
    // cell's picture remains.
    EXPECT_EQ(inkOf(drawn(render, nullptr, 0)).red, 0);
    EXPECT_EQ(render->setIcon(image), kiv::RESULT_NONE);  // an image is no icon
    EXPECT_EQ(render->setImage(nullptr), kiv::RESULT_NONE);
}

}  // namespace
