// The check-box, date and enumeration editors offscreen: key and mouse tables, the painted
// check box, choices by kind, the radio hit test, the date round trip and the reports.

#include <gtest/gtest.h>

#include <QColor>
#include <string>
#include <vector>

#include "celltesting.h"
#include "kiv.gui/input/icombobox.h"
#include "kiv.gui/input/idateedits.h"
#include "kiv/base/datetime.h"
#include "kiv/data/variant.h"
#include "kivtest/kpccall.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::Variant;
using kiv::grid::IEditor;
using kiv::grid::KeyInfo;
using kiv::grid::MouseInfo;

// What the check box and the radio row answer to a mouse release, and the check box to a released
// Space. The radio row gives it even when the click hits no choice and the value stays.
constexpr kiv::RESULT kChanged = static_cast<kiv::RESULT>(33);
// Qt key codes. Return is the key of the main block and Enter the one of the keypad, so both are
// tried.
constexpr int kSpace = 0x20;
constexpr int kReturn = 0x01000004;
constexpr int kEnter = 0x01000005;

// Adds one textual form of an editor's value to the shared fixture, so that the case tables can
// compare kind and number in a single string.
class MvcEditors : public mvctest::CellTest {
protected:
    // The editor's value as the grid reads it: kind and packed number, "untouched" otherwise.
    static std::string valueOf(IEditor* edited) {
        // The text is a marker: if getValue answers RESULT_OK but writes nothing, it survives and
        // reads "untouched", which stays distinct from "empty", a value written without a kind.
        Variant value(L"untouched");
        if (edited->getValue("value", value) != RESULT_OK) return "none";
        if (value.type() == kiv::type::TYPE_WSTR) return "untouched";
        if (value.type() == kiv::type::TYPE_UNKNOW) return "empty";
        // A date is read straight from its packed number, so 1 January 2022 gives "20:20220101";
        // other kinds go through the conversion to a 64-bit number.
        long long number = value.type() == kiv::type::TYPE_DATE ? value.const_value().i32 : 0;
        if (value.type() != kiv::type::TYPE_DATE) value.get(number);
        // The part before the colon is the type constant. In the tables below 5 is int32, 7 is
        // int64, 8 is bool and 20 is a date.
        return std::to_string(value.type()) + ":" + std::to_string(number);
    }
};

// One key event with its expected answer; pressed false stands for the release of the key.
struct KeyCase {
    const char* name;
    int key;
    bool pressed;
    kiv::RESULT result;
    std::string value;                 // afterwards, from no value
    std::vector<std::string> reports;  // heard by the host
};

// Space toggles on its release and reports a change, while Return and Enter pass on to the next
// edit with the value untouched. Each answers RESULT_OK to a press and does nothing, so one
// keystroke acts once.
TEST_F(MvcEditors, TheCheckBoxActsOnReleasedKeysOnly) {
    const std::vector<KeyCase> cases = {
        {"space pressed", kSpace, true, RESULT_OK, "empty", {}},
        {"space released",
         kSpace,
         false,
         kChanged,
         "8:1",
         {"onEditorDataChanged kiv.mvc.BoolEditor"}},
        {"return released", kReturn, false, RESULT_OK, "empty", {"nextEdit kiv.mvc.BoolEditor"}},
        {"enter released", kEnter, false, RESULT_OK, "empty", {"nextEdit kiv.mvc.BoolEditor"}},
        {"return pressed", kReturn, true, RESULT_OK, "empty", {}},
        {"a letter", 0x41, false, RESULT_OK, "empty", {}},
    };
    for (const KeyCase& c : cases) {
        // Each case gets its own editor and host, so the value starts empty and the journal holds
        // the reports of a single event.
        IEditor* box = editor("kiv.mvc.BoolEditor");
        kiv::IComponent* host = pluggedHost(box);
        const KeyInfo key{c.key, c.pressed, 0};
        EXPECT_EQ(box->keyPressEvent(&key), c.result) << c.name;
        EXPECT_EQ(valueOf(box), c.value) << c.name;
        EXPECT_EQ(journalOf(host), c.reports) << c.name;
    }
}

// The expected value before the click shows how setValue read the input; the one after it shows
// the toggle from that state.
struct StateCase {
    const char* name;
    Variant given;
    kiv::RESULT setResult;
    std::string value;    // before a click
    std::string clicked;  // after one
};

// A value says checked when it is true or a non-zero number.
TEST_F(MvcEditors, TheCheckBoxReadsItsThreeStatesAndToggles) {
    // The empty state counts as unchecked, so a click turns it into true. Numbers and numeric
    // texts are stored as bool: 2 reads back as "8:1", not "5:2". The text "abc" is refused and
    // leaves the new editor empty, hence "8:1" after the click.
    const std::vector<StateCase> cases = {
        {"no value", Variant(), RESULT_OK, "empty", "8:1"},
        {"true", Variant(true), RESULT_OK, "8:1", "8:0"},
        {"false", Variant(false), RESULT_OK, "8:0", "8:1"},
        {"the number 2 is checked", Variant(2), RESULT_OK, "8:1", "8:0"},
        {"the number 0 is unchecked", Variant(0), RESULT_OK, "8:0", "8:1"},
        {"a decimal text", Variant(L"1"), RESULT_OK, "8:1", "8:0"},
        {"a text that is no number", Variant(L"abc"), RESULT_NONE, "empty", "8:1"},
    };
    for (const StateCase& c : cases) {
        IEditor* box = editor("kiv.mvc.BoolEditor");
        EXPECT_EQ(box->setValue("value", c.given), c.setResult) << c.name;
        EXPECT_EQ(valueOf(box), c.value) << c.name;
        const MouseInfo click{3, 3, 1};
        // No host is plugged here, so the answer for a change does not depend on anyone hearing
        // the report.
        EXPECT_EQ(box->mouseReleaseEvent(&click), kChanged) << c.name;
        EXPECT_EQ(valueOf(box), c.clicked) << c.name;
    }
}

TEST_F(MvcEditors, TheCheckBoxPaintsTheStyleControlInItsRectangle) {
    auto painted = [this](const Variant& value) {
        IEditor* box = editor("kiv.mvc.BoolEditor");
        box->setValue("value", value);
        return mvctest::paintedCell([box](const kiv::grid::DrawContext* c) { box->draw(c); });
    };
    // The three states give just two pictures. Whole images are compared, which works because the
    // fixture fixes the application style.
    const QImage none = painted(Variant());
    const QImage off = painted(Variant(false));
    const QImage on = painted(Variant(true));
    const QImage two = painted(Variant(2));
    EXPECT_EQ(none, off) << "no value paints unchecked";
    EXPECT_EQ(two, on) << "2 paints checked";
    EXPECT_NE(on, off);
    bool drawnInside = false;
    // Drawing is allowed in columns 10 to 29 of the 60; every pixel outside must keep the white
    // fill. At least one pixel inside must differ, or a draw that did nothing would pass.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool white = off.pixelColor(x, y) == QColor(Qt::white);
            if (x < 10 || x >= 30) {
                EXPECT_TRUE(white) << "outside the box at " << x << "," << y;
            } else if (!white) {
                drawnInside = true;
            }
        }
    }
    EXPECT_TRUE(drawnInside);
    int width = 0;
    int height = 0;
    // The hint is asked of a new editor without a context, so it depends on neither a paint nor a
    // value.
    EXPECT_EQ(editor("kiv.mvc.BoolEditor")->sizeHint(nullptr, width, height), RESULT_OK);
    EXPECT_EQ(width, 20);
    EXPECT_EQ(height, 20);
}

TEST_F(MvcEditors, TheComboBoxSelectsTheChoiceOfTheSameKind) {
    // The three values look alike as text and differ in kind, so a match by text or by number
    // alone would pick index 0 for the int32 1 instead of index 1.
    Record define;
    addChoice(define, L"small", Variant(1LL));
    addChoice(define, L"one", Variant(1));
    addChoice(define, L"text", Variant(L"1"));
    struct Case {
        const char* name;
        Variant value;
        int index;
        std::string read;
    };
    // A value that matches no choice clears the selection to -1 but is kept: 3 still reads back as
    // "5:3".
    const std::vector<Case> cases = {
        {"int32 1", Variant(1), 1, "5:1"},
        {"int64 1", Variant(1LL), 0, "7:1"},
        {"a value of no choice", Variant(3), -1, "5:3"},
    };
    kiv::IComponent* parent = parentWidget();
    for (const Case& c : cases) {
        IEditor* combo = editor("kiv.mvc.EnumComboBoxEditor");
        // The editor is not ready when made; it has to be once both the widget and the define are
        // there.
        EXPECT_FALSE(combo->isReady());
        ASSERT_EQ(combo->create(nullptr, 1, "size", nullptr, parent), RESULT_OK);
        ASSERT_EQ(combo->init("define", Variant(define)), RESULT_OK);
        EXPECT_TRUE(combo->isReady());
        auto* box = kiv::gui::IComboBox::cast(combo->widget());
        ASSERT_NE(box, nullptr) << c.name;
        int count = 0;
        box->count(count);
        EXPECT_EQ(count, 3) << c.name;
        ASSERT_EQ(combo->setValue("value", c.value), RESULT_OK);
        // Starting at -2 tells an index of -1 written by the call from one never written.
        int index = -2;
        box->currentIndex(index);
        EXPECT_EQ(index, c.index) << c.name;
        EXPECT_EQ(valueOf(combo), c.read) << c.name;
    }
}

TEST_F(MvcEditors, APickInTheComboBoxBecomesTheValueAndIsReported) {
    Record define;
    addChoice(define, L"红", Variant(1));
    addChoice(define, L"绿", Variant(2));
    IEditor* combo = editor("kiv.mvc.EnumComboBoxEditor");
    kiv::IComponent* host = pluggedHost(combo);
    ASSERT_EQ(combo->create(nullptr, 1, "color", nullptr, parentWidget()), RESULT_OK);
    ASSERT_EQ(combo->init("define", Variant(define)), RESULT_OK);
    // Connected before the value is given, so the empty journal below shows that setValue stays
    // silent even with the widget's signals attached.
    ASSERT_EQ(combo->connectWidget(), RESULT_OK);
    ASSERT_EQ(combo->setValue("value", Variant(1)), RESULT_OK);
    EXPECT_TRUE(journalOf(host).empty()) << "a value given is no pick";
    auto* box = kiv::gui::IComboBox::cast(combo->widget());
    ASSERT_NE(box, nullptr);
    // Changing the index on the widget itself stands for the user's pick; the events are then
    // processed so that a queued report arrives before the checks.
    box->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(valueOf(combo), "5:2");
    EXPECT_EQ(journalOf(host),
              std::vector<std::string>{"onEditorDataChanged kiv.mvc.EnumComboBoxEditor"});
    // No painter is set: for this editor draw places the live widget over the cell. It takes the
    // cell's position and height but 2 less of its width, 50 becoming 48.
    kiv::grid::DrawContext cell;
    cell.x = 10;
    cell.y = 20;
    cell.width = 50;
    cell.height = 24;
    ASSERT_EQ(combo->draw(&cell), RESULT_OK);
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    box->geometry(left, top, width, height);
    EXPECT_EQ(std::vector<int>({left, top, width, height}), std::vector<int>({10, 20, 48, 24}));
}

TEST_F(MvcEditors, TheRadioRowHitsTheChoicesAsTheLastPaintLaidThemOut) {
    Record define;
    // Empty labels keep text out of the layout, so the spans below rest on the fixed parts alone.
    addChoice(define, L"", Variant(1));
    addChoice(define, L"", Variant(2));
    IEditor* radio = editor("kiv.mvc.EnumEditor");
    ASSERT_EQ(radio->init("define", Variant(define)), RESULT_OK);
    ASSERT_EQ(radio->setValue("value", Variant(1)), RESULT_OK);
    // Before the first paint no choice has a width, so x 5 hits nothing and the value stays 1.
    const MouseInfo beforePaint{5, 3, 1};
    EXPECT_EQ(radio->mouseReleaseEvent(&beforePaint), kChanged);
    EXPECT_EQ(valueOf(radio), "5:1") << "nothing laid out yet";
    // At x 0 the first choice is hit even without a layout, which takes the value from 2 back to
    // 1.
    const MouseInfo onFirst{0, 3, 1};
    ASSERT_EQ(radio->setValue("value", Variant(2)), RESULT_OK);
    EXPECT_EQ(radio->mouseReleaseEvent(&onFirst), kChanged);
    EXPECT_EQ(valueOf(radio), "5:1") << "every choice starts at 0";
    // The image is not used; the paint is needed because it stores the spans that the clicks below
    // are tested against.
    mvctest::paintedCell([radio](const kiv::grid::DrawContext* c) { radio->draw(c); });
    // Without a style the labels measure 0: choices span 0..17 and 27..44.
    const struct {
        int x;
        std::string value;
    } clicks[] = {{30, "5:2"}, {17, "5:1"}, {100, "5:1"}, {44, "5:2"}, {20, "5:2"}};
    // The value carries over from click to click. 30 picks the second choice, 17 is still inside
    // the first, 100 hits nothing and keeps 1, 44 is still inside the second, and 20 falls in the
    // gap from 18 to 26 and keeps 2.
    for (const auto& click : clicks) {
        const MouseInfo event{click.x, 3, 1};
        EXPECT_EQ(radio->mouseReleaseEvent(&event), kChanged) << click.x;
        EXPECT_EQ(valueOf(radio), click.value) << click.x;
    }
    int width = -1;
    int height = -1;
    EXPECT_EQ(radio->sizeHint(nullptr, width, height), RESULT_NONE);
    EXPECT_EQ(width, -1) << "nothing set without a style";
}

TEST_F(MvcEditors, TheDateEditorGivesBackTheKindItReceived) {
    struct Case {
        const char* name;
        Variant given;
        std::string untouched;  // read back without an edit
        std::string edited;     // after the date edit shows 2022-03-15
    };
    // The second row holds day numbers: 2451545 is 1 January 2000 and 2459654 is 15 March 2022. An
    // int32 has to come back as such a number and not as a packed date; with no value given, an
    // edit yields a date.
    const std::vector<Case> cases = {
        {"date value", Variant(kiv::Date(2022, 1, 1)), "20:20220101", "20:20220315"},
        {"julian day", Variant(2451545), "5:2451545", "5:2459654"},
        {"no date yet", Variant(), "none", "20:20220315"},
    };
    kiv::IComponent* parent = parentWidget();
    for (const Case& c : cases) {
        IEditor* date = editor("kiv.mvc.DateEditor");
        kiv::IComponent* host = pluggedHost(date);
        EXPECT_EQ(valueOf(date), "none") << c.name << ": no value before one arrived";
        ASSERT_EQ(date->create(nullptr, 1, "day", nullptr, parent), RESULT_OK);
        ASSERT_EQ(date->connectWidget(), RESULT_OK);
        // The result is not checked, as the rows include an empty value; what counts is the value
        // read back and that nothing was reported.
        date->setValue("value", c.given);
        EXPECT_EQ(valueOf(date), c.untouched) << c.name;
        EXPECT_TRUE(journalOf(host).empty()) << c.name;
        const KeyInfo enter{kReturn, false, 0};
        EXPECT_EQ(date->keyPressEvent(&enter), RESULT_OK) << c.name;
        EXPECT_EQ(journalOf(host), std::vector<std::string>{"nextEdit kiv.mvc.DateEditor"})
            << c.name;
        auto* edit = kiv::gui::IDateEdit::cast(date->widget());
        ASSERT_NE(edit, nullptr) << c.name;
        // The widget takes the date packed as year, month and day, whatever kind the editor was
        // given.
        ASSERT_EQ(edit->setDate(20220315), RESULT_OK) << c.name;
        QApplication::processEvents();
        EXPECT_EQ(valueOf(date), c.edited) << c.name;
    }
}

// Each report is called by name twice, first without a handler and then with a host plugged, so
// the answer changes from RESULT_NONE to RESULT_OK for the same editor.
TEST_F(MvcEditors, EveryReportWithoutAHandlerAnswersZero) {
    const char* reports[] = {"endEdit", "cancelEdit", "nextEdit", "onEditorDataChanged"};
    const struct {
        // False just skips the Enter check for that editor; its answer to the key is not tested
        // here.
        const char* id;
        bool movesOnEnter;
    } editors[] = {
        {"kiv.mvc.BoolEditor", true},         {"kiv.mvc.EnumEditor", true},
        {"kiv.mvc.EnumComboBoxEditor", true}, {"kiv.mvc.DateEditor", true},
        {"kiv.mvc.ImageEditor", false},       {"kiv.mvc.MultiLineEditor", false},
        {"kiv.mvc.RichTextEditor", false},
    };
    for (const auto& [id, movesOnEnter] : editors) {
        IEditor* edited = editor(id);
        kiv::IComponent* self = edited;
        for (const char* report : reports) {
            EXPECT_EQ(kivtest::call(self, report, self), RESULT_NONE) << id << " " << report;
        }
        const KeyInfo enter{kEnter, false, 0};
        if (movesOnEnter) {
            EXPECT_EQ(edited->keyPressEvent(&enter), RESULT_NONE) << id;
        }
        // The host comes after the first round, so its journal can hold the second round alone, in
        // the order of the calls and with the editor's own id as sender.
        kiv::IComponent* host = pluggedHost(edited);
        std::vector<std::string> heard;
        for (const char* report : reports) {
            EXPECT_EQ(kivtest::call(self, report, self), RESULT_OK) << id << " " << report;
            heard.push_back(std::string(report) + " " + id);
        }
        EXPECT_EQ(journalOf(host), heard) << id;
    }
}

}  // namespace
