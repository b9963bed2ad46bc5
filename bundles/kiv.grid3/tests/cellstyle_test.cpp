/*
 * Checks how GCellStyle reads itself from a record and writes itself back, how GSharedCellStyles
 * gives equal styles one shared object, and how a style draws text, images and fills on a QImage.
 * The tests of kept layouts paint the same text once laid out afresh and once through a
 * GLineTextMemo or GLineLayouts, then compare the images pixel by pixel and, where a draw answers
 * it, whether the text fitted. The kept object has to outlive the draws and be passed in again,
 * because the first draw fills it and a later one draws from it.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <functional>
#include <string>

#include "grid3testing.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv.grid3/value/colortext.h"
#include "kiv.grid3/value/sharedcellstyle.h"
#include "kiv/data/record.h"

namespace {

using kiv::data::Record;

// One row of the table below: fill puts the keys into an empty record, and check looks at a
// customised style after it has read that record. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct StyleReadCase {
    const char* name;
    std::function<void(Record&)> fill;
    std::function<void(const GCellStyle&)> check;
};

// A style that differs from the defaults in font, text colour and margins, so a read shows
// what it keeps.
GCellStyle customisedStyle() {
    GCellStyle style;
    style.font.setFamily("DejaVu Sans");
    style.font.setPointSizeF(9);
    style.textColor = QColor(1, 2, 3);
    style.marginLeft = style.marginTop = style.marginRight = style.marginBottom = 2;
    style.alignment = Qt::AlignRight | Qt::AlignTop;
    style.fillMode = GCellStyle::FS_SOLID;
    style.leftLine.visible = true;
    return style;
}

class CellStyleRead : public ::testing::TestWithParam<StyleReadCase> {};

TEST_P(CellStyleRead, AppliesTheRecord) {
    Record record("style");
    GetParam().fill(record);
    // Reading starts from a style that is already customised, because on a default one a value
    // that was kept and a value that was reset would look the same.
    GCellStyle style = customisedStyle();
    // Answers true for the empty record as well: having no style keys is not a failure.
    EXPECT_TRUE(style.read(record));
    GetParam().check(style);
}

// Alignment, fill and borders are reset by a read even when the record doesn't name them, while
// font, text colour and margins keep their old values until the record sets them. In the row for
// the low byte, a colour part of 300 becomes 300 - 256 = 44 instead of being cut to 255 or
// refused.
const StyleReadCase kStyleReads[] = {
    {"EmptyRecordResetsAlignmentFillAndBordersOnly", [](Record&) {},
     [](const GCellStyle& style) {
         // 0x81 is Qt::AlignLeft (0x01) with Qt::AlignVCenter (0x80); the customised style had
         // right and top.
         EXPECT_EQ(style.alignment, 0x81);
         EXPECT_EQ(style.fillMode, GCellStyle::NoFill);
         EXPECT_FALSE(style.leftLine.visible);
         EXPECT_EQ(style.font.family(), "DejaVu Sans");
         EXPECT_EQ(style.font.pointSizeF(), 9);
         EXPECT_EQ(style.textColor, QColor(1, 2, 3));
         EXPECT_EQ(style.marginLeft, 2);
         EXPECT_EQ(style.marginBottom, 2);
     }},
    {"FillColourAloneIsSolid",
     [](Record& r) { r.get("fill").setValueByName("color", std::string("10,20,30")); },
     [](const GCellStyle& style) {
         // The colour is enough to turn the fill on; no style word is given.
         EXPECT_EQ(style.fillMode, GCellStyle::FS_SOLID);
         EXPECT_EQ(style.fillColor, QColor(10, 20, 30, 255));
     }},
    {"FillStyleAloneKeepsWhite",
     [](Record& r) { r.get("fill").setValueByName("style", std::string("FS_RAISED")); },
     [](const GCellStyle& style) {
         EXPECT_EQ(style.fillMode, GCellStyle::FS_RAISED);
         // The customised style sets no fill colour of its own, so this white is what a fill style
         // without a colour draws with.
         EXPECT_EQ(style.fillColor, QColor(255, 255, 255, 255));
     }},
    {"LineWithOnlyColourIsVisibleSolidAndThin",
     [](Record& r) { r.get("border").get("top").setValueByName("color", std::string("0,0,255")); },
     [](const GCellStyle& style) {
         EXPECT_TRUE(style.topLine.visible);
         EXPECT_EQ(style.topLine.pen.style(), Qt::SolidLine);
         // No width was given, so it stays 0; the colour key alone has made the line visible.
         EXPECT_EQ(style.topLine.width, 0);
         EXPECT_EQ(style.topLine.pen.color(), QColor(0, 0, 255));
         EXPECT_FALSE(style.leftLine.visible);  // a side without a child
     }},
    {"LineStyleWordsOfEitherTextKind",
     [](Record& r) {
         Record& border = r.get("border");
         // The words are understood both as wide text and as narrow UTF-8 text, and the bottom
         // line shows that a width without a style word also makes a line visible.
         border.get("left").setValueByName("linestyle", std::wstring(L"虚线"));
         border.get("right").setValueByName("linestyle", std::string("点点线"));
         border.get("bottom").setValueByName("width", 0.5f);
     },
     [](const GCellStyle& style) {
         EXPECT_EQ(style.leftLine.pen.style(), Qt::DashLine);
         EXPECT_EQ(style.rightLine.pen.style(), Qt::DashDotDotLine);
         EXPECT_TRUE(style.bottomLine.visible);
         EXPECT_FLOAT_EQ(style.bottomLine.pen.widthF(), 0.5);
     }},
    {"ColourPartsKeepTheirLowByte",
     [](Record& r) { r.get("font").setValueByName("color", std::string("300,0,0")); },
     [](const GCellStyle& style) { EXPECT_EQ(style.textColor, QColor(44, 0, 0, 255)); }},
    {"AlignmentWordsAndMargins",
     [](Record& r) {
         Record& align = r.get("alignment");
         align.get("horizontal").setValueByName("value", std::wstring(L"居中"));
         align.get("vertical").setValueByName("value", std::wstring(L"居底"));
         // Margins can come from two places: marge holds a child for each side with a size, while
         // margin holds the sides as plain values. One side is set through each, and the right
         // side, named in neither, keeps the customised 2.
         r.get("marge").get("left").setValueByName("size", 3.0f);
         r.get("margin").setValueByName("top", 4.0f);
     },
     [](const GCellStyle& style) {
         EXPECT_EQ(style.alignment, Qt::AlignHCenter | Qt::AlignBottom);
         EXPECT_EQ(style.marginLeft, 3);
         EXPECT_EQ(style.marginTop, 4);
         EXPECT_EQ(style.marginRight, 2);
     }},
};

// Without this generator the rows would be numbered, and a failure wouldn't say which record it
// concerns.
INSTANTIATE_TEST_SUITE_P(Records, CellStyleRead, ::testing::ValuesIn(kStyleReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CellStyle, DefaultsAreTheToolkitFontAtFourPoints) {
    const GCellStyle style;
    EXPECT_EQ(style.font.family(), QFont().family());
    EXPECT_EQ(style.font.pointSizeF(), 4.0);
    // The same 0x81 as an empty record gives: left and vertically centred.
    EXPECT_EQ(style.alignment, 0x81);
    EXPECT_FLOAT_EQ(style.marginLeft, 0.1f);
}

// The lenient reader turns a missing part into 0 and a missing alpha into 255, so "255,0" is
// opaque red and an empty text opaque black. The strict one answers false for the same text and
// leaves the caller's colour as it was.
TEST(CellStyle, LenientReaderFillsMissingPartsStrictOneRefuses) {
    EXPECT_EQ(G3::readColorText("255,0"), QColor(255, 0, 0, 255));
    EXPECT_EQ(G3::readColorText(""), QColor(0, 0, 0, 255));
    QColor colour(1, 1, 1);
    EXPECT_FALSE(G3::parseColorText("255,0", colour));
    EXPECT_EQ(colour, QColor(1, 1, 1));
}

// The dash-dot style is lost in a round trip: write leaves the linestyle key out, and read takes a
// line without that key as solid. The line itself still survives, since its child is there.
TEST(CellStyle, DashDotWritesNoLineStyleAndReadsBackSolid) {
    GCellStyle style;
    style.leftLine.visible = true;
    style.leftLine.pen.setStyle(Qt::DashDotLine);
    Record record("style");
    style.write(record, false);
    // Here at only looks a child up and answers an invalid record for a missing one, whereas get,
    // used to fill records, makes it. Checks for absence must therefore go through at.
    const Record& left = record.at("border").at("left");
    ASSERT_TRUE(left.isValid());
    EXPECT_FALSE(left.getValueByName("linestyle").isValid());
    GCellStyle back;
    back.read(record);
    EXPECT_EQ(back.leftLine.pen.style(), Qt::SolidLine);
}

// Without defaults, write leaves out each alignment word that equals the default. For left and top
// only the vertical word is written, and reading it back gives left again because read resets the
// alignment first.
TEST(CellStyle, LeftTopWritesOnlyTheVerticalWord) {
    GCellStyle style;
    Record plain("style");
    style.write(plain, false);
    // The default alignment has no word to write, so not even the child is made.
    EXPECT_FALSE(plain.at("alignment").isValid());

    style.alignment = Qt::AlignLeft | Qt::AlignTop;
    Record record("style");
    style.write(record, false);
    const Record& align = record.at("alignment");
    EXPECT_FALSE(align.at("horizontal").isValid());
    EXPECT_EQ(align.at("vertical").getValueByName("value").toWString(), L"居顶");
    GCellStyle back;
    back.read(record);
    // 0x21 is Qt::AlignLeft (0x01) with Qt::AlignTop (0x20).
    EXPECT_EQ(back.alignment, 0x21);

    Record withDefaults("style");
    // The second argument asks for the default values too, so the horizontal word now appears.
    style.write(withDefaults, true);
    EXPECT_EQ(withDefaults.at("alignment").at("horizontal").getValueByName("value").toWString(),
              L"居左");
}

// A colour with an alpha below 255 is written with four parts, here "0,0,0,128"; without the
// fourth it would come back opaque.
TEST(CellStyle, TranslucentColoursRoundTrip) {
    GCellStyle style;
    style.textColor = QColor(0, 0, 0, 128);
    style.fillMode = GCellStyle::FS_RECESSED;
    style.fillColor = QColor(9, 8, 7, 6);
    Record record("style");
    style.write(record, false);
    EXPECT_EQ(record.at("font").getValueByName("color").toString(), "0,0,0,128");
    EXPECT_EQ(record.at("fill").getValueByName("style").toString(), "FS_RECESSED");
    GCellStyle back;
    back.read(record);
    EXPECT_EQ(back.textColor, QColor(0, 0, 0, 128));
    EXPECT_EQ(back.fillColor, QColor(9, 8, 7, 6));
    EXPECT_EQ(back.fillMode, GCellStyle::FS_RECESSED);
}

// The font height and the margins are written even for an untouched style, while bold, colour,
// border and fill are left out as long as they equal the defaults. A reader keeps its own value
// for a font key that is missing.
TEST(CellStyle, WriteKeepsOnlyWhatDiffersBesidesHeightAndMargins) {
    GCellStyle style;
    Record record("style");
    style.write(record, false);
    const Record& font = record.at("font");
    EXPECT_FALSE(font.getValueByName("bold").isValid());
    EXPECT_FALSE(font.getValueByName("color").isValid());
    EXPECT_TRUE(font.getValueByName("height").isValid());
    EXPECT_TRUE(record.at("margin").getValueByName("right").isValid());
    EXPECT_FALSE(record.at("border").isValid());
    EXPECT_FALSE(record.at("fill").isValid());
}

// The name and the colour are taken over, but the margins go back to the default 0.1 although the
// source has 2. Plain assignment of a style keeps them, so the two ways of copying are not
// interchangeable.
TEST(CellStyle, CopyFromResetsTheMargins) {
    GCellStyle source = customisedStyle();
    source.name = L"源";
    GCellStyle copy;
    EXPECT_TRUE(copy.copyFrom(source));
    EXPECT_EQ(copy.name, L"源");
    EXPECT_EQ(copy.textColor, QColor(1, 2, 3));
    EXPECT_FLOAT_EQ(copy.marginLeft, 0.1f);
    EXPECT_FLOAT_EQ(copy.marginBottom, 0.1f);
}

// Styles are the same only when every drawn member is; equal styles hash alike.
TEST(CellStyle, SameAsComparesEveryMemberAndEqualStylesHashAlike) {
    // Each row changes one member of the base, and the new value must differ from the customised
    // one, or the check would compare two equal styles.
    const struct {
        const char* what;
        std::function<void(GCellStyle&)> change;
    } cases[] = {
        {"name", [](GCellStyle& s) { s.name = L"另"; }},
        {"font family", [](GCellStyle& s) { s.font.setFamily("DejaVu Serif"); }},
        {"font size", [](GCellStyle& s) { s.font.setPointSizeF(10); }},
        {"bold", [](GCellStyle& s) { s.font.setBold(true); }},
        {"text colour", [](GCellStyle& s) { s.textColor = QColor(1, 2, 4); }},
        {"alignment", [](GCellStyle& s) { s.alignment = Qt::AlignCenter; }},
        {"fill mode", [](GCellStyle& s) { s.fillMode = GCellStyle::FS_RAISED; }},
        {"fill colour", [](GCellStyle& s) { s.fillColor = QColor(9, 9, 9); }},
        {"a margin", [](GCellStyle& s) { s.marginBottom = 3; }},
        {"a border shown", [](GCellStyle& s) { s.bottomLine.visible = true; }},
        {"a border's width", [](GCellStyle& s) { s.leftLine.width = 2; }},
        {"a border's pen", [](GCellStyle& s) { s.leftLine.pen.setStyle(Qt::DotLine); }},
    };
    // This style shows its left line and hides its bottom one. The width and pen rows therefore
    // alter a line that is drawn, and the row for a shown border really switches one on.
    const GCellStyle base = customisedStyle();
    GCellStyle copy = base;
    copy.font.setPointSizeF(copy.font.pointSizeF());  // equal, though no longer one copy
    EXPECT_TRUE(copy.sameAs(base));
    EXPECT_EQ(copy.hash(), base.hash());
    for (const auto& c : cases) {
        GCellStyle changed = base;
        c.change(changed);
        // Compared from both sides, since a comparison that looked only at what one of the two
        // styles has set could answer differently when turned round.
        EXPECT_FALSE(changed.sameAs(base)) << c.what;
        EXPECT_FALSE(base.sameAs(changed)) << c.what;
        // Styles that differ in one member fall apart in the shared styles' table.
        EXPECT_NE(changed.hash(), base.hash()) << c.what;
    }
}

// Records that make equal styles get one shared style, whatever was read between them.
TEST(CellStyle, SharedStylesHoldEachDistinctStyleReadOnce) {
    grid3test::application();
    GSharedCellStyles styles;
    // Builds a new record on each call, so sharing can only come from equal contents and not from
    // meeting the same record object again.
    const auto read = [&](const wchar_t* family, float height) {
        Record cell("cell");
        Record& font = cell.get("font");
        font.setValueByName("name", std::wstring(family));
        font.setValueByName("height", height);
        return styles.read(cell);
    };
    const GSharedCellStyle sans = read(L"DejaVu Sans", 5);
    const GSharedCellStyle serif = read(L"DejaVu Serif", 5);
    const GSharedCellStyle large = read(L"DejaVu Sans", 7);
    EXPECT_FALSE(sans.isSharedWith(serif));
    EXPECT_FALSE(sans.isSharedWith(large));
    // Another family and another size were read in between, so this style must be found among all
    // those held, not just compared with the last one.
    EXPECT_TRUE(read(L"DejaVu Sans", 5).isSharedWith(sans));
    EXPECT_TRUE(read(L"DejaVu Serif", 5).isSharedWith(serif));
    // Five reads so far have made three styles: sans at 5 points, serif at 5 and sans at 7.
    EXPECT_EQ(styles.size(), 3u);
    EXPECT_EQ(sans->font.family(), "DejaVu Sans");
    EXPECT_FLOAT_EQ(large->font.pointSizeF(), 7);
    // No style keys: the default style.
    EXPECT_TRUE(styles.read(Record("cell"))->sameAs(*styles.defaults()));
}

// A record with the style keys of the record read just before takes that record's style; any
// other record, or a "previous" that was not the one read last, is read.
TEST(CellStyle, ARecordLikeThePreviousOneTakesItsStyle) {
    grid3test::application();
    // Leaves the alignment child out altogether when no word is given, so the record for right
    // differs from the small ones by having one more child, not by another value in it.
    const auto fill = [](Record& cell, float height, const wchar_t* horizontal) {
        Record& font = cell.get("font");
        font.setValueByName("name", std::wstring(L"DejaVu Sans"));
        font.setValueByName("height", height);
        if (horizontal != nullptr) {
            cell.get("alignment")
                .get("horizontal")
                .setValueByName("value", std::wstring(horizontal));
        }
    };
    Record small("cell"), smallAgain("cell"), large("cell"), right("cell"), smallOnceMore("cell");
    fill(small, 5, nullptr);
    fill(smallAgain, 5, nullptr);
    fill(large, 7, nullptr);
    fill(right, 5, L"居右");
    fill(smallOnceMore, 5, nullptr);
    GSharedCellStyles styles;
    const GSharedCellStyle first = styles.read(small);
    // The second argument names the record that was read just before this one. Its style may be
    // handed over without a read only when both records have the same style keys.
    EXPECT_TRUE(styles.read(smallAgain, &small).isSharedWith(first));
    const GSharedCellStyle larger = styles.read(large, &smallAgain);
    EXPECT_FALSE(larger.isSharedWith(first));
    EXPECT_FLOAT_EQ(larger->font.pointSizeF(), 7);
    // The previous record differs both in height and in alignment. Checking the two values shows
    // that neither was carried over from it.
    const GSharedCellStyle rightAligned = styles.read(right, &large);
    EXPECT_EQ(rightAligned->alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FLOAT_EQ(rightAligned->font.pointSizeF(), 5);
    // `small` was not the record read last: read, and found among the styles read before.
    EXPECT_TRUE(styles.read(smallOnceMore, &small).isSharedWith(first));
    // Five records were read but only three styles are held: small, large and right-aligned.
    EXPECT_EQ(styles.size(), 3u);
}

// A record that differs from the one read before it in any one child a read depends on is read
// again, not handed the previous record's style.
TEST(CellStyle, ARecordDifferingInAnyStyleChildIsReadAgain) {
    grid3test::application();
    // One row for each child that a read depends on, marge for the old margins included. A new
    // style key in the reader needs a row here, or a record differing only in that key could get
    // its neighbour's style unnoticed.
    const struct {
        const char* what;
        std::function<void(Record&)> change;
    } cases[] = {
        {"font", [](Record& r) { r.get("font").setValueByName("height", 9.0f); }},
        {"alignment",
         [](Record& r) {
             r.get("alignment").get("vertical").setValueByName("value", std::wstring(L"居顶"));
         }},
        {"border", [](Record& r) { r.get("border").get("left").setValueByName("width", 2.0f); }},
        {"old margins", [](Record& r) { r.get("marge").get("top").setValueByName("size", 3.0f); }},
        {"fill",
         [](Record& r) { r.get("fill").setValueByName("style", std::string("FS_RAISED")); }},
        {"margins", [](Record& r) { r.get("margin").setValueByName("right", 4.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record base("cell");
        base.get("font").setValueByName("height", 5.0f);
        Record changed("cell");
        // The changed record starts as a copy, so the two differ in exactly the child named by the
        // row.
        changed.copyFrom(base);
        c.change(changed);
        // New for each case, so no style of an earlier row can be found and returned.
        GSharedCellStyles styles;
        const GSharedCellStyle first = styles.read(base);
        const GSharedCellStyle next = styles.read(changed, &base);
        EXPECT_FALSE(next.isSharedWith(first));
        // The expected style is made without any sharing, by reading the changed record into a
        // copy of the defaults. Comparing with it shows that the second read took in the whole
        // record, not just that it gave another object.
        GCellStyle alone = *styles.defaults();
        alone.read(changed);
        EXPECT_TRUE(next->sameAs(alone));
    }
}

// The application object has to exist before fonts are measured or drawn, so it is set up ahead of
// each test.
class CellStyleDrawing : public ::testing::Test {
protected:
    void SetUp() override { grid3test::application(); }
};

TEST_F(CellStyleDrawing, OverflowUpToATenthIsDrawnWhole) {
    GCellStyle style;
    style.font.setPointSizeF(12);
    style.marginLeft = style.marginTop = style.marginRight = style.marginBottom = 0;
    QImage image(400, 60, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QString text = "An overflowing cell text";
    const double width = style.measureText(1, &image, text).width();
    // Guards the test itself: with a font that gave almost no width, the rects below would tell
    // nothing.
    ASSERT_GT(width, 60);
    EXPECT_TRUE(style.drawText(1, &painter, QRectF(0, 0, width / 1.05, 40), text));
    EXPECT_FALSE(style.drawText(1, &painter, QRectF(0, 0, width / 1.5, 40), text));
    EXPECT_TRUE(style.drawText(1, &painter, QRectF(0, 0, width + 10, 40), text));
    EXPECT_EQ(style.font.pointSizeF(), 12);  // scaled only while drawing
}

// A kept memo gives the answers a fresh layout gives, and the same pixels, while the text, the
// font, the rect and the scale change, also after its layout was dropped.
TEST_F(CellStyleDrawing, AKeptLineMemoFollowsTextFontRectAndScale) {
    GCellStyle style;
    style.font.setPointSizeF(12);
    const QString longText = "An overflowing cell text";
    const QString shortText = "Wi";
    const double width = style.measureText(1, nullptr, longText).width();
    struct Step {
        QString text;
        double rectWidth;
        float scale;
        double pointSize;
        bool dropped;  // the memo's layout dropped first
    };
    // Neighbouring steps mostly differ in one thing: the text, the width, the point size, the
    // scale or a dropped layout. The third step repeats the second, so it is the plain case of
    // drawing from what is kept, and later steps return to a text after its layout has been
    // replaced.
    const Step steps[] = {
        {shortText, width / 1.5, 1, 12, false}, {longText, width / 1.5, 1, 12, false},
        {longText, width / 1.5, 1, 12, false},  {longText, width / 1.5, 1, 12, true},
        {longText, width / 2, 1, 12, false},    {longText, width / 1.5, 1, 4, false},
        {longText, width / 1.5, 2, 4, false},   {shortText, width / 1.5, 2, 4, false},
        {shortText, width / 1.5, 2, 4, true},   {longText, width / 2, 2, 4, true}};
    // One memo goes through all the steps. A new one for each step would never meet a stale text,
    // font, rect or scale.
    GLineTextMemo memo;
    for (const Step& step : steps) {
        // Dropping frees only the layout; the memo is used on and must lay the line out again when
        // it is needed.
        if (step.dropped) memo.dropLayout();
        style.font.setPointSizeF(step.pointSize);
        const QRectF rect(0, 0, step.rectWidth, 40);
        QImage kept(400, 60, QImage::Format_ARGB32);
        QImage fresh(400, 60, QImage::Format_ARGB32);
        kept.fill(Qt::white);
        fresh.fill(Qt::white);
        bool keptFits = false;
        bool freshFits = false;
        {
            // The block ends the painter before the image is compared, since a painter has to be
            // finished with an image before the result is relied on.
            QPainter painter(&kept);
            keptFits = style.drawText(step.scale, &painter, rect, step.text, &memo);
        }
        {
            QPainter painter(&fresh);
            freshFits = style.drawText(step.scale, &painter, rect, step.text);
        }
        // The answer is compared as well as the pixels, because a stale memo could draw correctly
        // and still report the fit of an earlier rect.
        EXPECT_EQ(keptFits, freshFits) << step.text.toStdString() << " " << step.rectWidth;
        EXPECT_EQ(kept, fresh) << step.text.toStdString() << " " << step.rectWidth;
    }
}

// A line drawn from its kept layout (in a memo or in kept lines), on the first paint and on a
// repaint, has the pixels and the answer drawText gives, under a scaling painter at fractional
// places, plain or not (tabs, breaks, trailing spaces, right-to-left text, decorated fonts, CJK),
// whole or elided, by alignment.
TEST_F(CellStyleDrawing, AKeptLineLayoutDrawsTheSamePixelsAsDrawText) {
    struct Case {
        QString text;
        bool underline;
        double rectWidth;
        int alignment;
    };
    const int left = GCellStyle::kDefaultAlignment;
    // The rows mix lines that can be kept with texts such as those with a tab or a line break,
    // which have to be drawn by drawText itself. The caller can't tell the two apart, so both go
    // through the same checks.
    const Case cases[] = {{"R12C7", false, 60, left},
                          {"R12C7", false, 60, Qt::AlignRight | Qt::AlignBottom},
                          {"R12C7", false, 60, Qt::AlignHCenter | Qt::AlignTop},
                          {"Overflowing line of text", false, 30, left},
                          {"Overflowing line of text", false, 30, Qt::AlignRight},
                          {"Overflowing\tline", false, 30, left},
                          {"tab\there", false, 80, left},
                          {"two\nlines", false, 80, left},
                          {"trailing  ", false, 80, left},
                          {QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd abc"), false, 80, left},
                          {"underlined", true, 80, left},
                          {QString::fromUtf8("\u5c45\u4e2d\u6587\u5b57"), false, 80, left},
                          {"", false, 80, left}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.alignment));
        GCellStyle style;
        style.font.setPointSizeF(9);
        style.font.setUnderline(c.underline);
        style.alignment = c.alignment;
        const QRectF rect(3.3, 2.7, c.rectWidth, 13.4);
        GLineTextMemo memo;
        GLineLayouts lines;
        bool fits = false;
        // Besides returning the image, the lambda leaves the answer of its draw in fits. That
        // variable always belongs to the latest draw, which is why the fresh answer is copied
        // before the next one.
        const auto draw = [&](const std::function<bool(QPainter&)>& text) {
            QImage image(300, 80, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            // Two scales are at work: the painter's 1.7 applies to everything, while the 1.3
            // passed to drawText belongs to the style. At such factors the text falls between
            // whole pixels, where a small error in its place shows up.
            painter.scale(1.7, 1.7);
            fits = text(painter);
            return image;
        };
        const auto withMemo = [&](QPainter& painter) {
            return style.drawText(1.3f, &painter, rect, c.text, &memo);
        };
        const auto withLines = [&](QPainter& painter) {
            return style.drawText(1.3f, &painter, rect, c.text, lines);
        };
        const QImage fresh =
            draw([&](QPainter& painter) { return style.drawText(1.3f, &painter, rect, c.text); });
        const bool freshFits = fits;
        EXPECT_EQ(draw(withMemo), fresh);
        EXPECT_EQ(draw(withMemo), fresh) << "repaint";
        // The memo has already been drawn from twice, so this covers laying a line out again with
        // the rest of the memo still filled in.
        memo.dropLayout();
        EXPECT_EQ(draw(withMemo), fresh) << "dropped";
        EXPECT_EQ(fits, freshFits);
        // These lines are untouched by the memo draws, so the first of the two draws fills them
        // and the second finds the line there.
        EXPECT_EQ(draw(withLines), fresh) << "kept lines";
        EXPECT_EQ(draw(withLines), fresh) << "kept lines, repaint";
        EXPECT_EQ(fits, freshFits);
    }
}

// A kept line draws from its glyphs the pixels drawText draws wherever it lands: at places
// falling between the 64ths of a unit glyphs are set at, left and right of zero, under
// painters scaling by less and more than one, for texts of one font and with glyphs another
// font supplies, small and large.
TEST_F(CellStyleDrawing, AKeptLineDrawsAsDrawTextAtAnyPlaceAndScale) {
    const struct {
        QString text;
        double pointSize;
    } texts[] = {
        {"R1C1", 4}, {"Wyj|g", 9}, {QString::fromUtf8("ab \u5c45\u4e2d cd"), 9}, {"R100C200", 20}};
    const double scales[] = {0.8, 1, 1.7, 2.6};
    for (const auto& t : texts) {
        for (const double scale : scales) {
            // The offset runs from -3 x 0.3719 = -1.1157 to 8 x 0.3719 = 2.9752 units, so places
            // on both sides of zero are covered in uneven steps.
            for (int step = -3; step <= 8; ++step) {
                const double at = step * 0.3719;
                SCOPED_TRACE(t.text.toStdString() + " " + std::to_string(scale) + " " +
                             std::to_string(at));
                GCellStyle style;
                style.font.setPointSizeF(t.pointSize);
                // The vertical offset is 0.77 of the horizontal one, so the two fractions don't
                // move in step.
                const QRectF rect(10 + at, 5 + at * 0.77, 200, 20);
                GLineTextMemo memo;
                // A null memo gives the plain drawText result, which makes one lambda serve for
                // both the expected and the kept image.
                const auto draw = [&](GLineTextMemo* kept) {
                    QImage image(640, 120, QImage::Format_ARGB32_Premultiplied);
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    painter.scale(scale, scale);
                    style.drawText(1, &painter, rect, t.text, kept);
                    return image;
                };
                const QImage fresh = draw(nullptr);
                // Only fills the memo, so its image is thrown away. The comparison below is made
                // on the second draw, the one that can use what was kept.
                draw(&memo);
                // If the line had not been kept, the next draw would be an ordinary one and the
                // comparison would prove nothing.
                ASSERT_NE(memo.layout, nullptr);
                EXPECT_EQ(draw(&memo), fresh);
            }
        }
    }
}

// A kept line draws as drawText under painters that rotate, shear, mirror or
// draw at negative places, on devices of fractional pixel ratios, in spaced fonts.
TEST_F(CellStyleDrawing, AKeptLineDrawsAsDrawTextUnderTransformsAndSpacing) {
    // Each row has one hook for the font and one for the painter and changes what matters for its
    // name only. The painter's hook runs after the device pixel ratio is set, so a scale in it
    // comes on top of the ratio.
    const struct {
        const char* name;
        QString text;
        std::function<void(QFont&)> font;
        std::function<void(QPainter&)> painter;
        double ratio;
    } cases[] = {
        {"rotate", "R12C7 Wyj", [](QFont&) {}, [](QPainter& p) { p.rotate(17); }, 1},
        {"shear", "R12C7 Wyj", [](QFont&) {}, [](QPainter& p) { p.shear(0.2, 0); }, 1},
        {"mirror", "R12C7 Wyj", [](QFont&) {},
         [](QPainter& p) {
             // Mirrors about x = 150: a point at x lands at 300 - x, so the rect from about 40 to
             // 240 comes out from about 60 to 260 and stays on the image.
             p.translate(300, 0);
             p.scale(-1, 1);
         },
         1},
        {"negative", "R12C7 Wyj", [](QFont&) {}, [](QPainter& p) { p.translate(140.3, 70.6); }, 1},
        {"ratio 1.25", "R12C7 Wyj", [](QFont&) {}, [](QPainter&) {}, 1.25},
        {"ratio 1.5 scaled", "R12C7 Wyj", [](QFont&) {}, [](QPainter& p) { p.scale(1.3, 1.3); },
         1.5},
        {"letters", "R12C7 Wyj", [](QFont& f) { f.setLetterSpacing(QFont::AbsoluteSpacing, 1.37); },
         [](QPainter&) {}, 1},
        {"words", "R12 C7 W yj", [](QFont& f) { f.setWordSpacing(2.61); }, [](QPainter&) {}, 1},
        {"combining", QString::fromUtf8("e\u0301a\u0308 x\u200Bz"), [](QFont&) {}, [](QPainter&) {},
         1},
        {"cjk rotated", QString::fromUtf8("ab \u5c45\u4e2d cd"), [](QFont&) {},
         [](QPainter& p) { p.rotate(25); }, 1},
        {"opacity", "R12C7 Wyj", [](QFont&) {}, [](QPainter& p) { p.setOpacity(0.43); }, 1},
    };
    for (const auto& c : cases) {
        for (int step = -3; step <= 5; ++step) {
            const double at = step * 0.3719;
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(at));
            GCellStyle style;
            style.font.setPointSizeF(9);
            c.font(style.font);
            // This row starts at about -100, -50, and its painter moves by 140.3, 70.6, which
            // brings the text back to about 40.3, 20.6 on the image. Without the other start the
            // line would be drawn at positive places like all the rest.
            const bool negative = std::string(c.name) == "negative";
            const QRectF rect((negative ? -100 : 40) + at, (negative ? -50 : 20) + at * 0.77, 200,
                              20);
            GLineTextMemo memo;
            const auto draw = [&](GLineTextMemo* kept) {
                // The size is in device pixels, so it grows with the ratio: at 1.25 the image has
                // 650 x 250 pixels and still covers 520 x 200 units.
                QImage image(int(520 * c.ratio), int(200 * c.ratio),
                             QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(c.ratio);
                image.fill(Qt::white);
                QPainter painter(&image);
                c.painter(painter);
                style.drawText(1, &painter, rect, c.text, kept);
                return image;
            };
            const QImage fresh = draw(nullptr);
            draw(&memo);
            ASSERT_NE(memo.layout, nullptr);
            // The glyphs must be there too, not just the layout, so that the compared draw can
            // start from them under each transform.
            ASSERT_TRUE(memo.glyphs.has_value());
            EXPECT_EQ(draw(&memo), fresh);
        }
    }
}

// On a device that records what is drawn (a printer's, a picture's) a kept line goes down with
// its text: the picture played back shows what drawText recorded.
TEST_F(CellStyleDrawing, AKeptLineRecordedInAPicturePlaysBackAsDrawText) {
    GCellStyle style;
    style.font.setPointSizeF(9);
    const QRectF rect(3.3, 2.7, 120, 13.4);
    const QString text = "R12C7 kept";
    GLineTextMemo memo;
    // Records the text twice in one picture, the second time 20 units lower. With a memo the
    // second drawing already meets a kept line, at another place than the one it was first drawn
    // at.
    const auto played = [&](GLineTextMemo* kept) {
        QPicture picture;
        {
            // Recording ends with this block; the picture can only be played back once its painter
            // is gone.
            QPainter painter(&picture);
            style.drawText(1, &painter, rect, text, kept);
            style.drawText(1, &painter, rect.translated(0, 20), text, kept);
        }
        QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawPicture(0, 0, picture);
        return image;
    };
    const QImage fresh = played(nullptr);
    // An empty picture would equal another empty one, so the expected image is first shown to have
    // something on it.
    QImage blank(200, 60, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    ASSERT_NE(fresh, blank) << "text drawn";
    EXPECT_EQ(played(&memo), fresh);
    ASSERT_NE(memo.layout, nullptr);
    // By now the memo was filled during an earlier picture, so both drawings of this one come from
    // a kept line.
    EXPECT_EQ(played(&memo), fresh) << "kept";
}

// A placed kept line found inside bounds draws the same pixels unclipped as under a clip to
// them, for bounds closing in on its ink by eighths of a device pixel from every side, under
// painters scaling by less and more than one at fractional places, in small and larger fonts;
// bounds on its ink are not inside. An empty line draws nothing and is inside any bounds; a
// line drawText draws itself is inside none.
TEST_F(CellStyleDrawing, APlacedLineInsideItsBoundsDrawsAsUnderAClipToThem) {
    const struct {
        QString text;
        int alignment;
        double rectWidth;
        double pointSize;
        double painterScale;
    } cases[] = {{"R12C7", GCellStyle::kDefaultAlignment, 60, 9, 1.7},
                 {"Wyj", Qt::AlignRight | Qt::AlignBottom, 40, 9, 1.7},
                 {"Overflowing line of text", Qt::AlignHCenter | Qt::AlignTop, 30, 9, 1.7},
                 {"R12C7", GCellStyle::kDefaultAlignment, 60, 4, 1.7},
                 {"gWy|", Qt::AlignRight | Qt::AlignTop, 40, 4, 0.8},
                 {"R1C1Qj", Qt::AlignHCenter | Qt::AlignBottom, 50, 5, 2.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.painterScale));
        GCellStyle style;
        style.font.setPointSizeF(c.pointSize);
        style.alignment = c.alignment;
        const QRectF rect(3.3, 2.7, c.rectWidth, 13.4);
        GLineTextMemo memo;
        // Places the line first, then asks whether it lies within the bounds, and only then sets
        // the clip. The order keeps the clip out of both answers, so inside depends on the bounds
        // alone.
        const auto draw = [&](const QRectF* clip, bool* inside, const QRectF& bounds) {
            QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(c.painterScale, c.painterScale);
            const GShownLine line = style.placeShownLine(1.3f, &painter, rect, c.text, memo);
            // A line that drawText would have to draw itself is not kept and is inside no bounds,
            // so the loops below would skip every case.
            EXPECT_TRUE(line.kept);
            *inside = GCellStyle::shownLineWithin(painter, line, memo, bounds);
            if (clip != nullptr) painter.setClipRect(*clip);
            style.drawShownLine(1.3f, &painter, line);
            return image;
        };
        bool inside = false;
        // Far larger than the 200 x 60 image at these scales, so the line is certainly inside and
        // nothing is cut from the reference image.
        const QRectF everywhere(-100, -100, 400, 200);
        const QImage unclipped = draw(nullptr, &inside, everywhere);
        EXPECT_TRUE(inside);
        // The ink has been measured by the calls above and sits in the memo; the bounds below are
        // built from it.
        ASSERT_TRUE(memo.ink.has_value());
        // The origin is fetched by placing the line once more on a painter with the same scale. It
        // must match the one used in draw, as the place depends on the painter.
        QPointF origin;
        {
            QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            painter.scale(c.painterScale, c.painterScale);
            origin = style.placeShownLine(1.3f, &painter, rect, c.text, memo).origin;
        }
        // The memo holds the ink relative to the line's origin, so it has to be moved there before
        // it can be compared with bounds in the painter's coordinates.
        const QRectF ink = memo.ink->translated(origin);
        int insideCount = 0;
        for (int side = 0; side < 4; ++side) {
            for (int eighths = 0; eighths <= 40; ++eighths) {
                // The step is an eighth of a device pixel, turned into the painter's units by
                // dividing by its scale. Eight steps at 1.7 are 1 / 1.7, about 0.59 units, and the
                // 40 steps reach out to 5 device pixels.
                const double d = eighths / 8.0 / c.painterScale;
                // Only one side closes in at a time, the other three staying far off, so a mistake
                // on one side can't be hidden by another.
                QRectF bounds = everywhere;
                if (side == 0) bounds.setLeft(ink.left() - d);
                if (side == 1) bounds.setTop(ink.top() - d);
                if (side == 2) bounds.setRight(ink.right() + d);
                if (side == 3) bounds.setBottom(ink.bottom() + d);
                SCOPED_TRACE(std::to_string(side) + " " + std::to_string(eighths));
                bool within = false;
                const QImage clipped = draw(&bounds, &within, bounds);
                // Bounds touching the ink must be turned down: smoothed edges can colour a pixel
                // beyond the measured outline, and a clip would cut it.
                if (eighths == 0) {
                    EXPECT_FALSE(within);
                }
                // An answer of false is allowed at any distance, as it only costs the caller a
                // clip. What must hold is that true is never given where the clip would have made
                // a difference.
                if (!within) continue;
                ++insideCount;
                EXPECT_EQ(clipped, unclipped);
            }
        }
        // If no bounds were ever accepted, the pixel comparison above would not have run at all.
        EXPECT_GT(insideCount, 0);
    }
    GCellStyle style;
    GLineTextMemo memo;
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QRectF rect(0, 0, 60, 14);
    const GShownLine empty = style.placeShownLine(1, &painter, rect, QString(), memo);
    EXPECT_TRUE(empty.kept);
    // An empty text counts as kept but has no layout, so code that uses the layout must check for
    // null and not rely on kept alone.
    EXPECT_EQ(empty.layout, nullptr);
    EXPECT_TRUE(GCellStyle::shownLineWithin(painter, empty, memo, QRectF()));
    // The line break makes this a text for drawText itself. How far its ink reaches is not known
    // here, so even the largest bounds get the answer false.
    const GShownLine broken = style.placeShownLine(1, &painter, rect, "two\nlines", memo);
    EXPECT_FALSE(broken.kept);
    EXPECT_FALSE(GCellStyle::shownLineWithin(painter, broken, memo, QRectF(-99, -99, 999, 999)));
}

// One style drawing on one painter, its colour and font changed between draws, draws each
// text in its colour and as a fresh style on a fresh painter does; the painter's own font and
// pen left from other drawing do not stay.
// A style that leaves bold unset takes the device's weight, also right after a style that set
// bold off: its font equals the painter's by value, not by the fields it sets.
TEST_F(CellStyleDrawing, AFieldAStyleLeavesUnsetComesFromTheDeviceAfterAnotherStyle) {
    GCellStyle setsRegular;
    setsRegular.font.setBold(false);
    GCellStyle leavesIt;
    // Comparing fonts looks at their values and not at which fields were set on purpose. Bold off
    // and bold never set are therefore equal here, which is just the pair that a check by value
    // would mix up.
    ASSERT_EQ(setsRegular.font, leavesIt.font);
    const QFont before = QGuiApplication::font();
    QFont bold = before;
    bold.setBold(true);
    // Has to come before the image and its painter are made, so that the device's font is bold
    // when the style draws.
    QGuiApplication::setFont(bold);
    {
        QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        setsRegular.drawText(1.0f, &painter, QRectF(0, 0, 200, 40), "A");
        EXPECT_FALSE(painter.font().bold());
        leavesIt.drawText(1.0f, &painter, QRectF(0, 0, 200, 40), "A");
        // The second style must bring back the device's bold. Had the painter's font been taken as
        // already right, it would still show the regular weight of the first style.
        EXPECT_TRUE(painter.font().bold());
    }
    // The application font is shared by the whole test program, so it is put back for the tests
    // that follow.
    QGuiApplication::setFont(before);
}

TEST_F(CellStyleDrawing, TextColourAndFontChangesReachAPainterInUse) {
    struct Step {
        QColor colour;
        double pointSize;
        bool bold;
        bool strangerFirst;  // the painter holds another font and pen when the text is drawn
    };
    // Colour, size and weight change one after another, then comes an invalid colour, then a step
    // in which the painter was used by someone else. The last step repeats the blue one without
    // that.
    const Step steps[] = {{Qt::black, 9, false, false}, {Qt::red, 9, false, false},
                          {Qt::red, 12, false, false},  {Qt::red, 12, true, false},
                          {QColor(), 12, true, false},  {Qt::blue, 9, false, true},
                          {Qt::blue, 9, false, false}};
    const QRectF rect(2.5, 1.5, 120, 20);
    const QString text = "R12C7";
    GCellStyle kept;
    QImage reused(200, 40, QImage::Format_ARGB32);
    // This painter stays open over all the steps, which is the point: what the style remembers of
    // it must follow each change.
    QPainter painter(&reused);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.colour.name().toStdString() + " " + std::to_string(step.pointSize));
        kept.textColor = step.colour;
        kept.font.setPointSizeF(step.pointSize);
        kept.font.setBold(step.bold);
        // Leaves a foreign font and a thick green pen on the painter, as other drawing code would
        // between two cells.
        if (step.strangerFirst) {
            painter.setFont(QFont("Serif", 20));
            painter.setPen(QPen(Qt::green, 3));
        }
        // Wipes the text of the step before, since the image is reused and would otherwise pile up
        // all the draws.
        painter.fillRect(reused.rect(), Qt::white);
        kept.drawText(1.2f, &painter, rect, text);
        GCellStyle fresh;
        fresh.textColor = step.colour;
        fresh.font.setPointSizeF(step.pointSize);
        fresh.font.setBold(step.bold);
        QImage expected(200, 40, QImage::Format_ARGB32);
        expected.fill(Qt::white);
        {
            QPainter freshPainter(&expected);
            fresh.drawText(1.2f, &freshPainter, rect, text);
        }
        // The painter is still at work on the reused image, so a separate copy of the pixels is
        // compared.
        EXPECT_EQ(reused.copy(), expected);
        // Fully inked pixels are of the text colour (black for an invalid one).
        const QRgb ink = step.colour.isValid() ? step.colour.rgba() : qRgb(0, 0, 0);
        bool found = false;
        for (int y = 0; y < reused.height() && !found; ++y) {
            // One pixel of exactly the ink colour is enough. Those on the edges of a glyph are
            // blended with the white, so most of a text's pixels can't be compared with the
            // colour.
            for (int x = 0; x < reused.width() && !found; ++x) found = reused.pixel(x, y) == ink;
        }
        EXPECT_TRUE(found);
    }
}

// The rect of 120 x 150 has room for several lines, so the wrapped text fits. The same width at a
// height of 12 can't hold them, and drawElidedText answers false.
TEST_F(CellStyleDrawing, WrappedTextFitsOrIsElided) {
    GCellStyle style;
    style.font.setPointSizeF(10);
    QImage image(400, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QString text = "several words that wrap over lines";
    QRectF placed;
    EXPECT_TRUE(style.textFitsWrapped(1, &painter, QRectF(0, 0, 120, 150), text, placed));
    EXPECT_FALSE(style.drawElidedText(1, &painter, QRectF(0, 0, 120, 12), text));
}

// A wrapped text gives the pixels and the answer of measuring it wrapped and drawing it with
// the wrapped flags, whether it fits on one line, fits only at its margins, wraps, breaks, is
// not plain or does not fit at all, under a scaling painter at fractional places.
TEST_F(CellStyleDrawing, AWrappedTextDrawsTheSamePixelsAsTheWrappedDraw) {
    struct Case {
        QString text;
        double rectWidth;
        double rectHeight;
    };
    // The two widths of 19.6 and 18.9 lie close together near the width of the short text, where
    // one line just fits or just doesn't. The last row is wide enough but only 2 high, so it fails
    // by its height.
    const Case cases[] = {{"R12C7", 60, 13.4},
                          {"R12C7", 19.6, 13.4},
                          {"R12C7", 18.9, 13.4},
                          {"several words that wrap", 40, 60},
                          {"several words that wrap", 40, 9},
                          {"two\nlines", 80, 40},
                          {"trailing  ", 80, 13.4},
                          {QString::fromUtf8("\u5c45\u4e2d\u6587\u5b57"), 80, 13.4},
                          {"tall", 80, 2}};
    // These flags must stay those of the style's own wrapped drawing: the lines are set from the
    // left at the foot of the placed rect, which already holds the alignment.
    constexpr int kWrappedDrawFlags =
        Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip | Qt::TextWordWrap;
    for (const Case& c : cases) {
        GCellStyle style;
        style.font.setPointSizeF(9);
        const QRectF rect(3.3, 2.7, c.rectWidth, c.rectHeight);
        // With wrappedDraw set, the result is made in two separate steps, measuring and then
        // drawing; otherwise drawElidedText does it all. Both report their answer through fits.
        const auto draw = [&](bool wrappedDraw, bool& fits) {
            QImage image(300, 200, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(1.7, 1.7);
            if (!wrappedDraw) {
                fits = style.drawElidedText(1.3f, &painter, rect, c.text);
                return image;
            }
            QRectF placed;
            fits = style.textFitsWrapped(1.3f, &painter, rect, c.text, placed);
            // This plain draw sets no font itself and relies on the one that textFitsWrapped
            // leaves on the painter.
            if (fits) painter.drawText(placed, kWrappedDrawFlags, c.text);
            return image;
        };
        bool fits = false;
        bool wrappedFits = false;
        const QImage drawn = draw(false, fits);
        const QImage wrapped = draw(true, wrappedFits);
        EXPECT_EQ(fits, wrappedFits) << c.text.toStdString() << " " << c.rectWidth;
        // When the text doesn't fit, the two-step way paints nothing while drawElidedText paints a
        // shortened text, so only the answers can be compared then.
        if (wrappedFits) {
            EXPECT_EQ(drawn, wrapped) << c.text.toStdString() << " " << c.rectWidth;
        }
    }
}

// A line fits unclipped only where it is drawn inside the rect, the pen's pixel of shift and
// the ink of its glyphs included.
TEST_F(CellStyleDrawing, ALineFitsUnclippedOnlyWithItsShiftAndInkInside) {
    // The extra sizes are added to the measured size of the text, so they are exactly the room
    // left. At the foot with no extra height, the small downward shift already carries the line
    // out; at the top, 3 units take it up.
    const struct {
        const char* what;
        int alignment;
        bool italic;
        double extraWidth, extraHeight;
        bool fits;
    } cases[] = {
        {"room all round", Qt::AlignLeft | Qt::AlignVCenter, false, 20, 10, true},
        {"at the foot, shifted below it", Qt::AlignLeft | Qt::AlignBottom, false, 20, 0, false},
        {"at the top, room for the shift", Qt::AlignLeft | Qt::AlignTop, false, 20, 3, true},
        {"italic ink past the left edge", Qt::AlignLeft | Qt::AlignVCenter, true, 20, 10, false},
        {"italic centred, room for its ink", Qt::AlignCenter, true, 20, 10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GCellStyle style;
        style.font.setFamily("DejaVu Serif");  // its italic f reaches left of its advance
        // At this size the overhang of the italic letter is large enough to leave the rect when
        // the text stands at its left edge.
        style.font.setPointSizeF(40);
        style.font.setItalic(c.italic);
        style.alignment = c.alignment;
        // Without margins the rect and the room for the text are the same, so the extra sizes
        // alone decide.
        style.marginLeft = style.marginTop = style.marginRight = style.marginBottom = 0;
        QImage image(400, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const QString text = "ff";
        const QSizeF size = style.measureText(1, &image, text);
        const QRectF rect(10, 10, size.width() + c.extraWidth, size.height() + c.extraHeight);
        GLineLayouts lines;
        const GPlacedLine line = style.placeKeptLine(1, &painter, rect, text, lines);
        // The flag tells a caller whether it may draw without a clip. It doesn't stop the line
        // from being drawn, as the comparison below shows.
        EXPECT_EQ(line.inside, c.fits);
        // Placed or not, the kept line draws what drawElidedText draws.
        GCellStyle::drawPlacedLine(&painter, line);
        QImage elided(image.size(), QImage::Format_ARGB32);
        elided.fill(Qt::white);
        QPainter elidedPainter(&elided);
        style.drawElidedText(1, &elidedPainter, rect, text);
        EXPECT_EQ(image, elided);
    }
}

// What `draw` paints on a white image of the size, on a painter scaling by `scale`, holding
// the font and a black pen.
QImage drawnInBlack(QSize size, double scale, const QFont& font,
                    const std::function<void(QPainter&)>& draw) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

// A kept line placed centred whose ink stays a device pixel inside bounds draws unclipped what
// drawText draws centred under a clip to the bounds, for bounds closing in on the text by
// eighths of a device pixel from every side; no ink is inside a painter that rotates.
TEST_F(CellStyleDrawing, AKeptLineInsideInsetBoundsDrawsAsDrawTextUnderAClipToThem) {
    QFont font("Arial");
    // The font goes straight to the painter in this test and is not scaled by a style, so the kept
    // lines are looked up by the painter's own font.
    font.setPointSizeF(3.5);
    const QString text = "127";
    const QRectF rect(10.3, 5.6, 16, 9);
    GLineLayouts lines;
    // Runs the drawing under the same scale and font each time, since a line found under one font
    // would not be found under another.
    const auto painted = [&](const std::function<void(QPainter&)>& draw) {
        return drawnInBlack(QSize(120, 60), 2.4, font, draw);
    };
    QRectF ink;
    // Done only to learn where the ink lies; the image is dropped. The lookup needs a painter with
    // the right font and scale, so it has to happen inside such a draw.
    painted([&](QPainter& painter) {
        const GPlacedLine line =
            GCellStyle::placeLine(lines.findWithInk(painter, text), rect, Qt::AlignCenter, rect);
        ASSERT_NE(line.layout, nullptr);
        ink = lines.findWithInk(painter, text).ink.translated(line.origin);
    });
    int insideCount = 0;
    for (int side = 0; side < 4; ++side) {
        for (int eighths = 0; eighths <= 24; ++eighths) {
            SCOPED_TRACE(std::to_string(side) + " " + std::to_string(eighths));
            // As the painter scales by 2.4, a full device pixel is 1 / 2.4, about 0.42 units, and
            // the 24 steps go out to 3 device pixels.
            const double d = eighths / 8.0 / 2.4;
            // The three other sides stay on the rect the text is centred in, and only the side
            // under test moves in towards the ink.
            QRectF bounds = rect;
            if (side == 0) bounds.setLeft(ink.left() - d);
            if (side == 1) bounds.setTop(ink.top() - d);
            if (side == 2) bounds.setRight(ink.right() + d);
            if (side == 3) bounds.setBottom(ink.bottom() + d);
            bool inside = false;
            const QImage kept = painted([&](QPainter& painter) {
                const GLineLayouts::Found found = lines.findWithInk(painter, text);
                // The line is still placed by the whole rect. The bounds decide only whether it
                // counts as inside, so moving them must not move the text.
                const GPlacedLine line =
                    GCellStyle::placeLine(found, rect, Qt::AlignCenter, bounds);
                inside = GCellStyle::inkWithin(painter, found.ink.translated(line.origin), bounds);
                GCellStyle::drawPlacedLine(&painter, line);
            });
            if (eighths == 0) {
                EXPECT_FALSE(inside);
            }
            if (!inside) continue;
            ++insideCount;
            // The expected image comes from drawText under a clip, which is what a caller would
            // have to do if the line were not inside.
            EXPECT_EQ(kept, painted([&](QPainter& painter) {
                          painter.setClipRect(bounds);
                          painter.drawText(rect, Qt::AlignCenter, text);
                      }));
        }
    }
    EXPECT_GT(insideCount, 0);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.rotate(30);
    // The ink lies well within the rect, from 12 to 14 across and from 7 to 9 down, so the refusal
    // comes from the rotation alone.
    EXPECT_FALSE(GCellStyle::inkWithin(painter, QRectF(12, 7, 2, 2), rect));
    // No ink means nothing that could stick out, so the answer is true even under the rotated
    // painter.
    EXPECT_TRUE(GCellStyle::inkWithin(painter, QRectF(), rect));
}

// A kept line placed by alignment draws where drawText draws the line in the rect, an italic
// whose ink overhangs its advance too, and is inside only where its box and ink stay within.
TEST_F(CellStyleDrawing, APlacedLineDrawsWhereDrawTextDrawsItByAlignment) {
    const int horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const int vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    QFont font("DejaVu Serif");
    font.setPointSizeF(13);
    font.setItalic(true);
    const QString text = "12 ff";
    const QRectF rect(20.3, 10.6, 140.7, 33.2);
    // The bounds are wider than the rect the text is aligned in. With the rect itself, an italic
    // at its left or right edge could reach past it and would not be inside.
    const QRectF room = rect.adjusted(-9, 0, 9, 0);  // for the italic's ink
    GLineLayouts lines;
    for (const int h : horizontal) {
        for (const int v : vertical) {
            SCOPED_TRACE(h | v);
            const auto draw = [&](bool placed) {
                return drawnInBlack(QSize(320, 120), 1.3, font, [&](QPainter& painter) {
                    // One side is drawn by Qt straight from the alignment flags, the other from
                    // the place that placeLine worked out, so the nine alignments check its
                    // arithmetic.
                    if (!placed) {
                        painter.drawText(rect, h | v, text);
                        return;
                    }
                    const GPlacedLine line =
                        GCellStyle::placeLine(lines.findWithInk(painter, text), rect, h | v, room);
                    EXPECT_TRUE(line.inside);
                    GCellStyle::drawPlacedLine(&painter, line);
                });
            };
            EXPECT_EQ(draw(true), draw(false));
        }
    }
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setFont(font);
    const GLineLayouts::Found found = lines.findWithInk(painter, text);
    ASSERT_NE(found.layout, nullptr);
    const double width = found.layout->lineAt(0).naturalTextWidth();
    // The rect is made exactly as wide as the advance of the line. The box of the text then fits,
    // and only the slanted ink that reaches beyond it can make the answer false.
    const QRectF tight(0, 0, width, 40);
    EXPECT_FALSE(GCellStyle::placeLine(found, tight, Qt::AlignLeft, tight).inside)
        << "ink past the box";
    // The rect is 33.2 high, so taking 30 off leaves bounds of 3.2, too low for a line of 13
    // points.
    EXPECT_FALSE(
        GCellStyle::placeLine(found, rect, Qt::AlignLeft, rect.adjusted(0, 0, 0, -30)).inside)
        << "below the bounds";
    // A Found without a layout, as a lookup gives for a line it doesn't keep, must be accepted and
    // count as not inside.
    EXPECT_FALSE(GCellStyle::placeLine(GLineLayouts::Found(), rect, Qt::AlignLeft, rect).inside);
}

// Kept lines draw the pixels a fresh layout draws, on the first draw and again, and a line is
// kept once per text, font and dpi; a right-to-left painter keeps none.
TEST_F(CellStyleDrawing, KeptLinesDrawTheSamePixelsAndAreFoundAgainByTextAndFont) {
    GCellStyle style;
    style.font.setPointSizeF(9);
    const QRectF rect(3.3, 2.7, 60, 13.4);
    GLineLayouts lines;
    const auto draw = [&](const QString& text, GLineLayouts* kept) {
        QImage image(300, 80, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(1.7, 1.7);
        style.drawElidedText(1.3f, &painter, rect, text, kept);
        return image;
    };
    // The text with a tab is never kept, so drawElidedText has to fall back to a fresh drawing
    // although it was given kept lines.
    for (const QString& text : {QString("R12C7"), QString("tab\there"), QString("two\nlines")}) {
        const QImage fresh = draw(text, nullptr);
        EXPECT_EQ(draw(text, &lines), fresh) << text.toStdString();
        EXPECT_EQ(draw(text, &lines), fresh) << "again " << text.toStdString();
    }
    QImage image(100, 40, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setFont(QFont("Sans", 9));
    const QTextLayout* first = lines.find(painter, "R1");
    // The pointer stands for the kept line itself: getting the same address again means that no
    // second layout was made.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(lines.find(painter, "R1"), first);
    EXPECT_NE(lines.find(painter, "R2"), first);
    // The size alone has changed, and that must be enough for another line; the one laid out at 9
    // points would have the wrong glyphs and width.
    painter.setFont(QFont("Sans", 11));
    EXPECT_NE(lines.find(painter, "R1"), first);
    // A null answer tells the caller to draw the text itself, so it is a normal result and not an
    // error.
    EXPECT_EQ(lines.find(painter, "tab\there"), nullptr);
    // The same text and font were found just before, so only the painter's direction can be the
    // reason for the null.
    painter.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(lines.find(painter, "R1"), nullptr);
}

// A text too wide for one line of its rect, drawn with kept lines, has the pixels and the
// answer of a fresh draw, elided or wrapped, by alignment, on the first draw and again, as the
// rect's size changes from one draw to the next.
TEST_F(CellStyleDrawing, AKeptOverflowingTextDrawsAsAFreshDrawAtEachSize) {
    struct Case {
        QString text;
        double width;
        double height;
        int alignment;
    };
    const QString title =
        QString::fromUtf8("\u68c0\u4fee\u7b2c83377\u53f7\u6cf5\u7ad9\u7684\u9600\u95e8");
    const int left = GCellStyle::kDefaultAlignment;
    // The title is drawn at a width of 40, then at 70, then at 40 again, and at a height that
    // leaves room for wrapping. An elided text kept for one size must not turn up at another, nor
    // may the wrapped form at the lower height.
    const Case cases[] = {{title, 40, 13.4, left},
                          {title, 40, 60, left},
                          {title, 70, 13.4, left},
                          {title, 40, 13.4, left},
                          {title, 40, 13.4, Qt::AlignRight | Qt::AlignVCenter},
                          {"several words that wrap", 40, 60, Qt::AlignHCenter | Qt::AlignTop},
                          {"several words that wrap", 40, 9, left},
                          {"Overflowing\tline of text", 30, 13.4, left},
                          {"Overflowing line of text", 1, 13.4, left},
                          {QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd abc def"), 20, 13.4, left}};
    // Shared by all the cases, so each draw finds what the cases before it have left behind.
    GLineLayouts lines;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        GCellStyle style;
        style.font.setPointSizeF(9);
        style.alignment = c.alignment;
        const QRectF rect(3.3, 2.7, c.width, c.height);
        bool fits = false;
        const auto draw = [&](GLineLayouts* kept) {
            QImage image(300, 200, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(1.7, 1.7);
            fits = style.drawElidedText(1.3f, &painter, rect, c.text, kept);
            return image;
        };
        const QImage fresh = draw(nullptr);
        // Saved at once, because the next draw overwrites fits with its own answer.
        const bool freshFits = fits;
        EXPECT_EQ(draw(&lines), fresh);
        EXPECT_EQ(fits, freshFits);
        // The first draw with these lines may have had to lay the text out; this one finds it kept
        // for exactly this size.
        EXPECT_EQ(draw(&lines), fresh) << "again";
        EXPECT_EQ(fits, freshFits);
    }
}

// The image of 100 x 50 is scaled down to the target's width, giving about 50 x 25. Centred in 50
// that leaves white above 12.5 and below 37.5, so rows 14 and 36 are red while 10 and 40 are
// white.
TEST_F(CellStyleDrawing, AWideImageIsFittedAndCentredVertically) {
    QImage red(100, 50, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage target(50, 50, QImage::Format_ARGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        GCellStyle().drawImage(&painter, QRectF(0, 0, 50, 50), red);
    }
    EXPECT_EQ(target.pixelColor(25, 10), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(25, 14), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(25, 36), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(25, 40), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(1, 25), QColor(Qt::red));
}

// The margins of 1 leave the area from 1 to 19 and from 1 to 9. A box of 5 x 4 at the lower right
// starts at 19 - 5 = 14 and 9 - 4 = 5. A box 30 wide is cut to the 18 available and starts at the
// left margin.
TEST_F(CellStyleDrawing, AlignRectPlacesByAlignmentWithinTheMargins) {
    GCellStyle style;
    style.marginLeft = style.marginTop = style.marginRight = style.marginBottom = 1;
    style.alignment = Qt::AlignRight | Qt::AlignBottom;
    EXPECT_EQ(style.alignRect(QRectF(0, 0, 20, 10), 5, 4), QRectF(14, 5, 5, 4));
    style.alignment = Qt::AlignHCenter | Qt::AlignTop;
    EXPECT_EQ(style.alignRect(QRectF(0, 0, 20, 10), 30, 4), QRectF(1, 1, 18, 4));
}

TEST_F(CellStyleDrawing, FillModesDrawOrAnswerFalse) {
    QImage target(20, 20, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    GCellStyle style;
    // A new style has no fill, and the false tells the caller that the background was left as it
    // was.
    EXPECT_FALSE(style.drawFill(&painter, QRectF(0, 0, 20, 20)));
    style.fillMode = GCellStyle::FS_RAISED;
    style.fillColor = QColor(100, 100, 100);
    EXPECT_TRUE(style.drawFill(&painter, QRectF(0, 0, 20, 20)));
    // The painter has to let go of the image before its pixels are read.
    painter.end();
    // Taken from the middle, away from the edges, where a raised fill may be shaded differently.
    EXPECT_EQ(target.pixelColor(10, 10), QColor(100, 100, 100));
}

// After a style draws, the painter holds the style's scaled font whatever the painter did
// between its draws (fonts set, saved and restored, another style, a painter of another dpi).
TEST(CellStyle, ItsKeptPainterFontFollowsWhatThePainterDidBetweenItsDraws) {
    grid3test::application();
    GCellStyle style;
    style.font = QFont("Sans", 9, QFont::Bold);
    GCellStyle other;
    other.font = QFont("Serif", 14);
    QImage image(300, 60, QImage::Format_ARGB32);
    QImage printed(300, 60, QImage::Format_ARGB32);
    // 11811 dots per metre is about 300 dpi, so a font left by this painter differs in resolution
    // from one of the plain image.
    printed.setDotsPerMeterX(11811);
    printed.setDotsPerMeterY(11811);
    QPainter painter(&image);
    const QRectF rect(0, 0, 300, 60);
    // Things that can happen to a painter or to the style between two draws, each of them a way
    // for a remembered font to go stale. The first does nothing and covers the plain repeat.
    // Several keep their effect for the steps that follow, since neither the painter nor the style
    // is reset.
    const std::function<void()> steps[] = {
        [] {},
        [&] { painter.setFont(QFont("Serif", 3)); },
        [&] {
            // The style draws while the state is saved, and restore then takes the painter's font
            // back. The style's memory of having set it is wrong from that moment on.
            painter.save();
            painter.setFont(QFont("Mono", 20));
            style.drawText(1, &painter, rect, "in");
            painter.restore();
        },
        [&] { other.drawText(1, &painter, rect, "o"); },
        [&] { style.font.setItalic(true); },
        [&] { style.font = QFont("Sans", 9, QFont::Bold); },
        [&] {
            // The style's last draw is on another device, and that device's font is then put on
            // the first painter.
            QPainter second(&printed);
            style.drawText(1, &second, rect, "p");
            painter.setFont(second.font());
        },
        [&] {
            // Changes the size by one point and nothing else, so a check that compares only family
            // or weight would miss it.
            QFont same = painter.font();
            same.setPointSizeF(same.pointSizeF() + 1);
            painter.setFont(same);
        },
    };
    // What a style with nothing kept leaves on the painter as it is now.
    const auto freshFont = [&](float scale) {
        GCellStyle fresh;
        fresh.font = style.font;
        painter.save();
        fresh.drawText(scale, &painter, rect, "Ag");
        const QFont font = painter.font();
        painter.restore();
        return font;
    };
    const auto check = [&](float scale, const char* what) {
        // Must be taken before the style draws, since a style that leaves fields unset builds on
        // the font the painter holds at that time.
        const QFont expected = freshFont(scale);
        style.drawText(scale, &painter, rect, "Ag");
        // The resolve mask is compared separately because equality of fonts doesn't include it:
        // two fonts can be equal in value and differ in which fields were set.
        EXPECT_TRUE(painter.font() == expected && painter.font().resolve() == expected.resolve())
            << what << " " << painter.font().toString().toStdString() << " / "
            << expected.toString().toStdString();
    };
    int n = 0;
    // Runs each of the eight steps followed by each of the eight, 64 pairs in all, so that a fault
    // needing two events in a certain order is met as well.
    for (const auto& step : steps) {
        int m = 0;
        for (const auto& again : steps) {
            SCOPED_TRACE(std::to_string(n) + "," + std::to_string(m++));
            step();
            check(1, "first");
            again();
            // The scale changes from 1 to 1.5 here, so the font kept for the first draw can't
            // serve; the repeat then has nothing changed in between.
            check(1.5f, "second");
            check(1.5f, "repeat");
        }
        ++n;
    }
}

}  // namespace

// One set of kept lines across changes that leave the rect's size alone draws as a fresh draw.
TEST_F(CellStyleDrawing, AKeptOverflowFollowsChangesThatKeepTheRectsSize) {
    struct Case {
        const char* what;
        QString text;
        double pointSize;
        int alignment;
        double margin;
        float scale;
        double dpr;
        int dpm;
        Qt::LayoutDirection direction;
        QColor colour;
    };
    const QString title =
        QString::fromUtf8("\u68c0\u4fee\u7b2c83377\u53f7\u6cf5\u7ad9\u7684\u9600\u95e8");
    const int left = GCellStyle::kDefaultAlignment;
    // Each row differs from the base in the one thing it is named after, and the third goes back
    // to the base after the font change. The rect has the same size in all of them, so a kept
    // result looked up by size and text alone would be wrong in most rows.
    const Case cases[] = {
        {"base", title, 9, left, 0, 1.3f, 1, 3780, Qt::LeftToRight, Qt::black},
        {"font", title, 11, left, 0, 1.3f, 1, 3780, Qt::LeftToRight, Qt::black},
        {"back", title, 9, left, 0, 1.3f, 1, 3780, Qt::LeftToRight, Qt::black},
        {"scale", title, 9, left, 0, 1.0f, 1, 3780, Qt::LeftToRight, Qt::black},
        {"margin", title, 9, left, 2.5, 1.3f, 1, 3780, Qt::LeftToRight, Qt::black},
        {"align", title, 9, Qt::AlignRight | Qt::AlignBottom, 0, 1.3f, 1, 3780, Qt::LeftToRight,
         Qt::black},
        {"dpr", title, 9, left, 0, 1.3f, 2, 3780, Qt::LeftToRight, Qt::black},
        {"dpi", title, 9, left, 0, 1.3f, 1, 5000, Qt::LeftToRight, Qt::black},
        {"rtl", title, 9, left, 0, 1.3f, 1, 3780, Qt::RightToLeft, Qt::black},
        {"colour", title, 9, left, 0, 1.3f, 1, 3780, Qt::LeftToRight, Qt::red},
        {"other text", title + "x", 9, left, 0, 1.3f, 1, 3780, Qt::LeftToRight, Qt::black},
        {"fits wide, too low", "abc", 9, left, 0, 1.3f, 1, 3780, Qt::LeftToRight, Qt::black},
        {"words", "several words that wrap", 9, left, 0, 1.3f, 1, 3780, Qt::LeftToRight, Qt::black},
    };
    // Kept over all rows and heights, so what one row leaves behind is there to be wrongly picked
    // up by the next.
    GLineLayouts lines;
    // The heights stand for room for one line, too little room for a line, and room for several
    // wrapped ones.
    for (const double height : {13.4, 6.0, 60.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(height));
            GCellStyle style;
            style.font.setPointSizeF(c.pointSize);
            style.alignment = c.alignment;
            style.marginLeft = style.marginRight = style.marginTop = style.marginBottom = c.margin;
            style.textColor = c.colour;
            const QRectF rect(3.3, 2.7, 40, height);
            bool fits = false;
            const auto draw = [&](GLineLayouts* kept) {
                // The image grows with the pixel ratio, so at a ratio of 2 the same 300 x 200
                // units are covered by twice as many pixels each way.
                QImage image(int(300 * c.dpr), int(200 * c.dpr), QImage::Format_ARGB32);
                image.setDevicePixelRatio(c.dpr);
                // The two settings are about 96 dpi (3780 x 0.0254) and 127 dpi (5000 x 0.0254).
                // The same point size then gives glyphs of different pixel sizes.
                image.setDotsPerMeterX(c.dpm);
                image.setDotsPerMeterY(c.dpm);
                image.fill(Qt::white);
                QPainter painter(&image);
                // A right-to-left painter gets no kept lines, so this row must come out right by
                // drawing afresh.
                painter.setLayoutDirection(c.direction);
                painter.scale(1.7, 1.7);
                fits = style.drawElidedText(c.scale, &painter, rect, c.text, kept);
                return image;
            };
            const QImage fresh = draw(nullptr);
            const bool freshFits = fits;
            EXPECT_EQ(draw(&lines), fresh);
            EXPECT_EQ(fits, freshFits);
        }
    }
}

// The kept lines let go on the elided text's own look-up still draw as a fresh draw.
TEST_F(CellStyleDrawing, AKeptOverflowDrawsAsFreshWhenTheKeptLinesAreFull) {
    GCellStyle style;
    style.font.setPointSizeF(9);
    const QString title = "Overflowing line of text";
    const QRectF rect(3.3, 2.7, 40, 13.4);
    const auto draw = [&](GLineLayouts* kept) {
        QImage image(300, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        style.drawElidedText(1.3f, &painter, rect, title, kept);
        return image;
    };
    const QImage fresh = draw(nullptr);
    GLineLayouts lines;
    {
        QImage image(10, 10, QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.setFont(QFont("Sans", 9));
        // Fills up with numbers as distinct texts until one place is left. The draw below then
        // takes that place for the whole title, and the look-up of its shortened form is the one
        // that finds no room, in the middle of a single draw.
        for (std::size_t i = 0; lines.size() + 1 < GLineLayouts::kMaxLines; ++i) {
            lines.find(painter, QString::number(i));
        }
    }
    EXPECT_EQ(draw(&lines), fresh);
    // Being down to a few lines shows that the old ones were dropped during that draw; without it
    // the test might pass without ever reaching the limit.
    EXPECT_LT(lines.size(), 10u) << "let go";
    // Drawn again from the few lines now held, to show that what was stored after the drop is
    // usable.
    EXPECT_EQ(draw(&lines), fresh);
}

// A ruler label drawn from a kept line draws as drawText under the ruler's clip.
TEST_F(CellStyleDrawing, ARulerLabelFromAKeptLineDrawsAsDrawText) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(3);
    GLineLayouts lines;
    for (const double s : {1.0, 3.7795, 5.3}) {
        for (const QString& label :
             {QString("7"), QString("100000"), QString("AB"), QString("XFD")}) {
            for (const double width : {2.3, 6.0, 17.7}) {
                SCOPED_TRACE(label.toStdString() + " " + std::to_string(s) + " " +
                             std::to_string(width));
                const QRectF cellRect(1.3, 2.6, width, 4.1);
                // The clip starts 0.8 units to the right of the cell and ends at the same right
                // edge, like a label partly scrolled out of sight. The label is still centred in
                // the whole cell and only cut by the clip.
                const QRectF visible(2.1, 2.6, width - 0.8, 4.1);
                const auto draw = [&](bool kept) {
                    QImage image(200, 80, QImage::Format_ARGB32);
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    painter.scale(s, s);
                    painter.setFont(font);
                    // A pen of width 0 is used for its colour only; text doesn't depend on the
                    // pen's width.
                    painter.setPen(QPen(QColor(50, 50, 50), 0));
                    painter.save();
                    painter.setClipRect(visible);
                    // The lookup comes after the font and the scale are set, since it goes by the
                    // painter's state. A null falls back to drawText, as a caller would do.
                    const QTextLayout* line = kept ? lines.find(painter, label) : nullptr;
                    if (line != nullptr) {
                        // The ink is left empty because the clip is set anyway and nobody asks
                        // here whether the line is inside; only its origin matters. At a width of
                        // 2.3 a long label sticks out on both sides and must still be centred.
                        GCellStyle::drawPlacedLine(
                            &painter, GCellStyle::placeLine(GLineLayouts::Found{line, QRectF()},
                                                            cellRect, Qt::AlignCenter, cellRect));
                    } else {
                        painter.drawText(cellRect, Qt::AlignCenter, label);
                    }
                    painter.restore();
                    return image;
                };
                EXPECT_EQ(draw(true), draw(false));
            }
        }
    }
}

// A rect of -1 x -1 is measured like any other size.
TEST_F(CellStyleDrawing, AKeptOverflowOfANegativeSizeDrawsAsFresh) {
    GCellStyle style;
    style.font.setPointSizeF(9);
    const QString text = "Overflowing line of text";
    GLineLayouts lines;
    // Sizes that a rect can take when margins are larger than the cell. None of them may be
    // mistaken for a mark that no size has been kept yet.
    for (const QSizeF size : {QSizeF(-1, -1), QSizeF(-1, 13.4), QSizeF(0, 0)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const QRectF rect(QPointF(20.5, 20.5), size);
        bool fits = false;
        const auto draw = [&](GLineLayouts* kept) {
            QImage image(300, 200, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            fits = style.drawElidedText(1.3f, &painter, rect, text, kept);
            return image;
        };
        const QImage fresh = draw(nullptr);
        const bool freshFits = fits;
        // New for each size, so nothing has been measured before and the draw has to work the size
        // out itself instead of finding it.
        GLineLayouts empty;
        EXPECT_EQ(draw(&empty), fresh) << "first kept draw";
        EXPECT_EQ(fits, freshFits) << "first kept draw";
    }
}
