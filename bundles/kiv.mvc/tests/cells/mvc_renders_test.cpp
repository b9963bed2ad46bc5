// The renders: texts from values and formatters, clearing on an unreadable value, render data
// bringing a cell's state back, and what they paint (probed in images).

#include <gtest/gtest.h>

#include <QColor>
#include <string>
#include <vector>

#include "celltesting.h"
#include "kiv.grid/irender.h"
#include "kiv.gui/input/iformats.h"
#include "kiv.mvc/support/viewutils.h"
#include "kiv/base/datetime.h"
#include "kiv/component/componentdata.h"
#include "kiv/data/variant.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::Variant;
using kiv::grid::DrawContext;
using kiv::grid::IRender;

// The probes compare colours exactly: black for the ink of a text box or triangle, white for the
// bare cell.
const QColor kWhite(Qt::white);
const QColor kBlack(0, 0, 0);

// The tests give a render a value, paint it into an image and probe single pixels or compare whole
// images. With 7 pixels a character, the width of the box tells how many characters were shown.
class MvcRenders : public mvctest::CellTest {
protected:
    // Makes a new render at each call, so no value or attribute carries over from one case to the
    // next.
    IRender* render(const char* id) {
        auto* made = IRender::cast(make(id));
        EXPECT_NE(made, nullptr) << id;
        return made;
    }
    // The render painted in a cell of 100 x 20 with the style double, which paints a text as
    // a box of 7 x 10 pixels a character.
    QImage painted(IRender* cell, int status = 0) {
        // The style has to be in the context before draw, since the text boxes come from it. The
        // status reaches the render through paintedCell; 2 is the error state in these tests.
        kiv::IComponent* style = make("kiv.grid.Style");
        return mvctest::paintedCell(
            [cell, style](DrawContext* context) {
                context->style = style;
                cell->draw(context);
            },
            100, 20, status);
    }
    // What a restored cell gets back: the render's data of one value, then another value,
    // then the data again.
    static void restore(IRender* cell, const Variant& first, const Variant& second) {
        // The ASSERT macros return from this helper only, not from the test that called it.
        ASSERT_EQ(cell->setValue("value", first), RESULT_OK);
        kiv::ComponentData* data = nullptr;
        ASSERT_EQ(cell->createRenderData(1, 1, data), RESULT_OK);
        ASSERT_NE(data, nullptr);
        // The result is not checked, because the second value may be one the render refuses, such
        // as a text given to the date render.
        cell->setValue("value", second);
        EXPECT_EQ(cell->setRenderData(1, 1, data), RESULT_OK);
        // The caller gives up the data it was handed, and only after setRenderData has used it.
        // The tests paint after this point, so the render cannot count on the caller's reference.
        data->release();
    }
};

// An integer is taken as a julian day: 2451545 is 1 January 2000. Both date kinds give ten
// characters, 10 * 7 = 70 pixels.
TEST_F(MvcRenders, TheDateRenderShowsBothDateKindsAndClearsOnAnUnreadableValue) {
    struct Case {
        const char* name;
        Variant value;
        kiv::RESULT result;
        int textWidth;  // of the painted text box: 7 a character
    };
    const std::vector<Case> cases = {
        {"julian day", Variant(2451545), RESULT_OK, 70},
        {"date value", Variant(kiv::Date(2022, 1, 1)), RESULT_OK, 70},
        {"a text", Variant(L"2022-01-01"), RESULT_NONE, 0},
        {"no value", Variant(), RESULT_NONE, 0},
    };
    for (const Case& c : cases) {
        IRender* date = render("kiv.mvc.DateRender");
        // A readable date goes in first, so that a refused value has a text to clear; otherwise an
        // empty cell would prove nothing.
        ASSERT_EQ(date->setValue("value", Variant(2459581)), RESULT_OK) << c.name;
        EXPECT_EQ(date->setValue("value", c.value), c.result) << c.name;
        const QImage image = painted(date);
        // The text box starts at x 5, y (20 - 0) / 2 + 1.
        EXPECT_EQ(image.pixelColor(5, 12) == kBlack, c.textWidth > 0) << c.name;
        // The first pixel past the box: 5 + 70 = 75 for a date. With width 0 it is pixel 5, where
        // the text would have begun.
        EXPECT_EQ(image.pixelColor(5 + c.textWidth, 12), kWhite) << c.name;
        if (c.textWidth > 0) {
            // The last pixel of the box, 4 + 70 = 74. Together with the white one after it, this
            // pins the width exactly.
            EXPECT_EQ(image.pixelColor(4 + c.textWidth, 12), kBlack) << c.name;
        }
        // The triangle at the right edge: (86, 7), (92, 7), (89, 10).
        EXPECT_EQ(image.pixelColor(89, 8), kBlack) << c.name;
    }
}

TEST_F(MvcRenders, ADateRenderWithAFormatterShowsItsText) {
    IRender* date = render("kiv.mvc.DateRender");
    auto* formator = kiv::gui::IFormator::cast(make("kiv.mvc.DateFormator"));
    ASSERT_NE(formator, nullptr);
    Record settings;
    ASSERT_TRUE(kiv::mvc::parseAttributeList(L"(format 'yy')", settings));
    // The pattern is set before the formatter is handed to the render.
    formator->setAttribute(settings);
    ASSERT_EQ(date->setFormator(formator), RESULT_OK);
    ASSERT_EQ(date->setValue("value", Variant(kiv::Date(2022, 1, 1))), RESULT_OK);
    const QImage image = painted(date);
    // Two characters are 14 pixels wide, so the box covers x 5 to 18 and 19 is white. The full
    // date would still be black there.
    EXPECT_EQ(image.pixelColor(5 + 13, 12), kBlack);
    EXPECT_EQ(image.pixelColor(5 + 14, 12), kWhite) << "two characters";
}

// One render goes through restore(), the other only ever gets the first value; equal images mean
// that nothing of the second value is left.
TEST_F(MvcRenders, RenderDataBringsARestoredCellBack) {
    struct Case {
        const char* id;
        Variant first;
        Variant second;
    };
    // The two values of a case must look different when painted, or a restore that did nothing
    // would pass. The date's second value is unreadable, so there the data must also bring back a
    // cleared text.
    const std::vector<Case> cases = {
        {"kiv.mvc.DateRender", Variant(2451545), Variant(L"unreadable")},
        {"kiv.mvc.LineEditorRender", Variant(L"first"), Variant(L"a longer second")},
        {"kiv.mvc.BoolRender", Variant(true), Variant(false)},
        {"kiv.mvc.EnumComboBoxRender", Variant(1), Variant(2)},
        {"kiv.mvc.EnumRender", Variant(1), Variant(2)},
    };
    // The labels differ in length, 3 and 5 characters, so a wrong choice shows in the width of its
    // box.
    Record define;
    addChoice(define, L"one", Variant(1));
    addChoice(define, L"two22", Variant(2));
    for (const Case& c : cases) {
        IRender* original = render(c.id);
        IRender* restored = render(c.id);
        // Given to each kind of render, though only the enum ones need the choices; the result is
        // therefore not checked.
        for (IRender* cell : {original, restored}) cell->setAttribute("define", Variant(define));
        original->setValue("value", c.first);
        restore(restored, c.first, c.second);
        EXPECT_EQ(painted(restored), painted(original)) << c.id;
        // Null data is refused by all of these but the radio row, which answers RESULT_OK. The id
        // is made a std::string because comparing two char pointers would compare addresses.
        EXPECT_EQ(restored->setRenderData(1, 1, nullptr),
                  std::string(c.id) == "kiv.mvc.EnumRender" ? RESULT_OK : RESULT_NONE)
            << c.id;
    }
}

TEST_F(MvcRenders, ALineCellInErrorPaintsItsTextInRed) {
    // Only status 2 turns the text red; 1 is listed to show that not just any non-zero status
    // does.
    const struct {
        int status;
        QColor color;
    } cases[] = {{2, QColor(255, 0, 0)}, {0, kBlack}, {1, kBlack}};
    for (const auto& c : cases) {
        for (const char* id : {"kiv.mvc.LineEditorRender", "kiv.mvc.CustomEditorRender"}) {
            IRender* line = render(id);
            line->setValue("value", Variant(L"abc"));
            const QImage image = painted(line, c.status);
            EXPECT_EQ(image.pixelColor(1, 1), c.color) << id << " status " << c.status;
        }
    }
    // No value is set here, so what is painted is the render's own hint: 6 * 7 = 42 pixels, x 0 to
    // 41.
    IRender* hint = render("kiv.mvc.CustomEditorRender");
    const QImage image = painted(hint);
    EXPECT_EQ(image.pixelColor(6 * 7 - 1, 1), kBlack) << "six characters of the hint";
    EXPECT_EQ(image.pixelColor(6 * 7, 1), kWhite);
}

TEST_F(MvcRenders, TextRendersReadTheirValues) {
    IRender* line = render("kiv.mvc.LineEditorRender");
    EXPECT_EQ(line->setValue("value", Variant(L"abc")), RESULT_OK);
    // Unlike the date render, this one starts its text at x 0, so three characters end at pixel
    // 20.
    EXPECT_EQ(painted(line).pixelColor(3 * 7 - 1, 1), kBlack);
    // A record is no text: it is refused, and the earlier "abc" must go as well.
    EXPECT_EQ(line->setValue("value", Variant(Record())), RESULT_NONE);
    EXPECT_EQ(painted(line).pixelColor(0, 1), kWhite) << "an unreadable value shows nothing";
    auto* formator = kiv::gui::IFormator::cast(make("kiv.mvc.IntegerFormator"));
    ASSERT_EQ(line->setFormator(formator), RESULT_OK);
    EXPECT_EQ(line->formator(), formator);
    EXPECT_EQ(line->setValue("value", Variant(12345)), RESULT_OK);
    EXPECT_EQ(painted(line).pixelColor(5 * 7 - 1, 1), kBlack);
    // Five characters end at pixel 34. A thousands separator would add a sixth and blacken this
    // pixel.
    EXPECT_EQ(painted(line).pixelColor(5 * 7, 1), kWhite);
}

// Line by line from the top, 10 pixels a line in the style double, as far as the cell reaches;
// red in error; a restored cell paints its own text.
TEST_F(MvcRenders, TheMultiLineRenderPaintsItsLines) {
    IRender* multi = render("kiv.mvc.MultiLineRender");
    // A cell in which nothing is drawn, for comparing whole images instead of single pixels.
    const QImage blank = mvctest::paintedCell([](DrawContext*) {}, 100, 20);
    // Three lines of 2, 3 and 4 characters, so each width tells which line was painted. The
    // 20-pixel cell has room for two of them.
    ASSERT_EQ(multi->setValue("value", Variant(L"ab\ncde\nfghi")), RESULT_OK);
    QImage image = painted(multi);
    EXPECT_EQ(image.pixelColor(2 * 7 - 1, 1), kBlack);
    EXPECT_EQ(image.pixelColor(2 * 7, 1), kWhite);
    EXPECT_EQ(image.pixelColor(3 * 7 - 1, 11), kBlack);
    EXPECT_EQ(image.pixelColor(3 * 7, 11), kWhite) << "the third line is below the cell";
    image = painted(multi, 2);
    // Probed on the second line, to show that the error colour is not limited to the first.
    EXPECT_EQ(image.pixelColor(1, 11), QColor(255, 0, 0));
    EXPECT_EQ(multi->setValue("value", Variant(Record())), RESULT_NONE);
    EXPECT_EQ(painted(multi), blank) << "a value that is no text shows nothing";
    restore(multi, Variant(L"one"), Variant(L"x"));
    // "one" reaches pixel 20; a leftover "x" would end at pixel 6.
    EXPECT_EQ(painted(multi).pixelColor(3 * 7 - 1, 1), kBlack);
}

TEST_F(MvcRenders, TheCheckBoxRenderChecksForTrueAndNonZeroNumbers) {
    // Uses a new render for each value, so a refused value cannot show the state of the one
    // before.
    auto paintedValue = [this](const Variant& value) {
        IRender* box = render("kiv.mvc.BoolRender");
        box->setValue("value", value);
        return painted(box);
    };
    const QImage none = paintedValue(Variant());
    const QImage checked = paintedValue(Variant(true));
    // The checks below rest on this one: if both images were equal, comparing with either would
    // tell nothing.
    EXPECT_NE(checked, none);
    EXPECT_EQ(paintedValue(Variant(false)), none);
    EXPECT_EQ(paintedValue(Variant(1)), checked) << "the integer 1";
    EXPECT_EQ(paintedValue(Variant(2)), checked) << "the integer 2";
    EXPECT_EQ(paintedValue(Variant(0)), none) << "the integer 0";
    EXPECT_EQ(paintedValue(Variant(L"abc")), none) << "a text that says neither";
}

TEST_F(MvcRenders, AnUnknownEnumValuePaintsNoLabel) {
    Record define;
    addChoice(define, L"one", Variant(1));
    IRender* combo = render("kiv.mvc.EnumComboBoxRender");
    // The render is not ready until it has its choices.
    EXPECT_FALSE(combo->isReady());
    ASSERT_EQ(combo->setAttribute("define", Variant(define)), RESULT_OK);
    EXPECT_TRUE(combo->isReady());
    combo->setValue("value", Variant(1));
    EXPECT_EQ(painted(combo).pixelColor(5, 12), kBlack);
    // Choices are matched by type as well as by number: the choice holds an int, so a 64-bit 1
    // finds no label, and the earlier label must not stay.
    combo->setValue("value", Variant(1LL));
    const QImage unknown = painted(combo);
    EXPECT_EQ(unknown.pixelColor(5, 12), kWhite) << "1 as int64 matches no choice";
    EXPECT_EQ(unknown.pixelColor(89, 8), kBlack) << "the triangle stays";
}

TEST_F(MvcRenders, TheRadioRowUsesTheBundlesOwnIconsWithoutAHostResource) {
    // Empty labels leave only the icons to paint, so the probes do not depend on any text.
    Record define;
    addChoice(define, L"", Variant(1));
    addChoice(define, L"", Variant(2));
    IRender* radio = render("kiv.mvc.EnumRender");
    ASSERT_EQ(radio->setAttribute("define", Variant(define)), RESULT_OK);
    // The null arguments mean that nothing comes from a host here, yet the icons must still be
    // found.
    ASSERT_EQ(radio->beginRender(nullptr, 1, "color", nullptr, nullptr), RESULT_OK);
    radio->setValue("value", Variant(1));
    const QImage image = painted(radio);
    // Labels measure 0 with the style double: the icons stand at x 0 and 27.
    EXPECT_NE(image.pixelColor(5, 6), kWhite) << "the checked dot";
    // The second button belongs to value 2 while the value is 1. The same spot inside the icon is
    // probed as for the first button, moved by 27.
    EXPECT_EQ(image.pixelColor(27 + 5, 6), kWhite) << "an unchecked button is empty inside";
    EXPECT_NE(image.pixelColor(27 + 5, 1), kWhite) << "but has its ring";
}

}  // namespace
