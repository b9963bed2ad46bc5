// The pen and brush dialogs, and the colour, font, pen and brush pickers through a scripted
// dialog runner over the DB view double.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <memory>
#include <string>

#include "grid3testing.h"
#include "hostededitortest.h"
#include "kiv.grid3/editor/brushdialog.h"
#include "kiv.grid3/editor/pendialog.h"
#include "kiv.grid3/value/valuetexts.h"
#include "scriptedrunner.h"

namespace {

using grid3test::callsOf;
using grid3test::EditorHost;
using grid3test::ScriptedRunner;

// Works the pen and brush dialogs through their child widgets, found by object name, and reads the
// results back with pen() and brush() without running a dialog. The picker tests start from a cell
// instead: pick opens an editor on a field of record r1, and the ScriptedRunner stands in for the
// user, handing back a preset value and keeping the value it was started with. By the time pick
// returns the edit has ended, so stored can read the cell and exits can count the commits that
// reached the view. The dialog tests call grid3test::application() first, since Qt needs an
// application object before a widget is made.
template <class W>
W* child(QWidget& dialog, const char* name) {
    W* found = dialog.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The parentheses of this call keep a pattern's commas within one macro argument; a bare braced
// list inside EXPECT_EQ would be split at them.
QVector<qreal> dashes(std::initializer_list<qreal> entries) {
    return QVector<qreal>(entries);
}

// Pen dialog

TEST(PenDialog, OpensOnThePensControls) {
    grid3test::application();
    QPen miter;
    miter.setJoinStyle(Qt::MiterJoin);
    PenDialog first(miter, nullptr);
    EXPECT_TRUE(child<QRadioButton>(first, "radioButton_js2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(first, "radioButton_ps1")->isChecked());
    // The dialog is not shown in these tests, so isVisible() would be false for any child;
    // isHidden() still tells whether the dialog has hidden the field.
    EXPECT_TRUE(child<QTextEdit>(first, "CustomEdit")->isHidden());
    // A default QPen is solid with a bevel join and a square cap, which gives the expected buttons
    // js1 and cs2.
    PenDialog bevel(QPen(), nullptr);
    EXPECT_TRUE(child<QRadioButton>(bevel, "radioButton_js1")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(bevel, "radioButton_cs2")->isChecked());

    // A pen that draws nothing has no button of its own, so all six styles stay unchecked.
    PenDialog none(QPen(Qt::NoPen), nullptr);
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "radioButton_ps" + std::to_string(i);
        EXPECT_FALSE(child<QRadioButton>(none, name.c_str())->isChecked()) << i;
    }
    EXPECT_TRUE(child<QLabel>(none, "CustomPenLabel")->isHidden());

    QPen dashed;
    // Setting a pattern also turns the pen's style into Qt::CustomDashLine, which is what brings
    // up the text field. Its text draws the pattern: 2 dashes, 5 spaces, 5 dashes, 5 spaces.
    dashed.setDashPattern(dashes({2, 5, 5, 5}));
    PenDialog custom(dashed, nullptr);
    EXPECT_FALSE(child<QTextEdit>(custom, "CustomEdit")->isHidden());
    EXPECT_EQ(child<QTextEdit>(custom, "CustomEdit")->toPlainText(), "--     -----     ");
    EXPECT_EQ(custom.pen().dashPattern(), dashes({2, 5, 5, 5}));
}

TEST(PenDialog, TheWidthIsCutToSixDigits) {
    grid3test::application();
    QPen pen;
    pen.setWidthF(1.23456789);
    PenDialog dialog(pen, nullptr);
    EXPECT_EQ(child<QLineEdit>(dialog, "lineEdit_width")->text(), "1.23457");
    // The pen takes its width from the text, so the digits cut there are gone even when nothing
    // was typed.
    EXPECT_DOUBLE_EQ(dialog.pen().widthF(), 1.23457);
    // An emptied field keeps the last width instead of making it zero.
    child<QLineEdit>(dialog, "lineEdit_width")->setText("");
    EXPECT_DOUBLE_EQ(dialog.pen().widthF(), 1.23457);
    child<QLineEdit>(dialog, "lineEdit_width")->setText("3.5");
    EXPECT_DOUBLE_EQ(dialog.pen().widthF(), 3.5);
}

TEST(PenDialog, DashTextsCountTheirRuns) {
    const struct {
        const char* text;
        // Runs of non-spaces and runs of spaces are counted in turn, and any character but a space
        // counts as a dash: "ab  c" gives 2, 2, 1. Leading spaces are dropped, trailing ones
        // count, and a text without a dash gives a single 0.
        QVector<qreal> pattern;
    } cases[] = {{"--     -----     ", dashes({2, 5, 5, 5})},
                 {"ab  c", dashes({2, 2, 1})},
                 {"  --  -", dashes({2, 2, 1})},
                 {"-- ", dashes({2, 1})},
                 {"", dashes({0})},
                 {"   ", dashes({0})}};
    for (const auto& each : cases) {
        EXPECT_EQ(PenDialog::parseDashText(each.text), each.pattern) << each.text;
    }
    // Fractions are cut, not rounded: 2.7 draws two dashes and 0.5 draws none, so the gaps of 1
    // and 3 run together into four spaces.
    EXPECT_EQ(PenDialog::dashPatternText(dashes({2.7, 1, 0.5, 3})), "--    ");
}

TEST(PenDialog, TypedDashesBecomeAnEvenPattern) {
    grid3test::application();
    PenDialog dialog(QPen(), nullptr);
    child<QRadioButton>(dialog, "radioButton_ps6")->click();
    auto* edit = child<QTextEdit>(dialog, "CustomEdit");
    EXPECT_FALSE(edit->isHidden());
    EXPECT_TRUE(edit->toPlainText().isEmpty());
    EXPECT_EQ(dialog.pen().style(), Qt::CustomDashLine);
    edit->setPlainText("ab  c");
    // The typed text has three runs, and a dash pattern needs pairs of dash and gap, so a gap of 1
    // is added. The emptied field below goes the same way, from 0 to 0, 1.
    EXPECT_EQ(dialog.pen().dashPattern(), dashes({2, 2, 1, 1}));
    std::string text;
    G3::formatPenText(dialog.pen(), text);
    // The parts are colour, width, cap, join, style and dashes, with the Qt enum values as
    // numbers: 16 is the square cap, 64 the bevel join and 6 the custom dash line. The colour has
    // alpha in its top byte, so opaque black is 255 * 16777216 = 4278190080.
    EXPECT_EQ(text, "4278190080#1#16#64#6#2,2,1,1");
    QPen back;
    ASSERT_TRUE(G3::parsePenText(text, back));
    EXPECT_EQ(back, dialog.pen());
    edit->clear();
    EXPECT_EQ(dialog.pen().dashPattern(), dashes({0, 1}));
    child<QRadioButton>(dialog, "radioButton_cs3")->click();
    child<QRadioButton>(dialog, "radioButton_js2")->click();
    EXPECT_EQ(dialog.pen().capStyle(), Qt::RoundCap);
    EXPECT_EQ(dialog.pen().joinStyle(), Qt::MiterJoin);
    child<QRadioButton>(dialog, "radioButton_ps3")->click();
    EXPECT_EQ(dialog.pen().style(), Qt::DotLine);
    EXPECT_FALSE(child<QRadioButton>(dialog, "radioButton_ps6")->isChecked());
    EXPECT_TRUE(edit->isHidden());
}

TEST(PenDialog, TheColourComesFromTheRunner) {
    grid3test::application();
    ScriptedRunner runner;
    runner.colour = QColor(255, 0, 0);
    PenDialog dialog(QPen(), nullptr);
    dialog.setPenColor(false);
    EXPECT_EQ(runner.colourTitle, "Select Pen Color");
    EXPECT_TRUE(runner.colourAlpha);
    EXPECT_EQ(dialog.pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(child<QLabel>(dialog, "ColorTextlabel")->text(), "[255,0,0](255)");
    // A cancelled colour dialog leaves the pen with the red chosen before.
    runner.accept = false;
    dialog.setPenColor(false);
    EXPECT_EQ(dialog.pen().color(), QColor(255, 0, 0));
}

// Brush dialog

TEST(BrushDialog, StylesAreCheckedOneAtATime) {
    grid3test::application();
    const QBrush red(QColor(255, 0, 0), Qt::SolidPattern);
    BrushDialog dialog(red, nullptr);
    EXPECT_EQ(dialog.brush(), red);  // accepted at once: the start brush
    // The dialog opens on a solid brush without checking the solid button, so the brush returned
    // above comes from the start value and not from the buttons.
    EXPECT_FALSE(dialog.styleButton(1)->isChecked());
    // The button numbers are Qt::BrushStyle values: 24 is the texture pattern, 0 no brush and 16
    // the radial gradient. A change of style keeps the colour.
    dialog.styleButton(24)->click();
    EXPECT_EQ(dialog.brush().style(), Qt::TexturePattern);
    EXPECT_EQ(dialog.brush().color(), QColor(255, 0, 0));
    dialog.styleButton(0)->click();
    EXPECT_EQ(dialog.brush().style(), Qt::NoBrush);
    for (int style : {1, 2, 14, 15, 16, 17, 24})
        EXPECT_FALSE(dialog.styleButton(style)->isChecked());
    EXPECT_TRUE(dialog.styleButton(0)->isChecked());
    dialog.styleButton(16)->click();
    EXPECT_EQ(dialog.brush().style(), Qt::RadialGradientPattern);
    EXPECT_NE(dialog.findChild<BrushStyleWidget*>("bs_13"), nullptr);
}

TEST(BrushDialog, TheColourLabelShowsTheChosenColour) {
    grid3test::application();
    ScriptedRunner runner;
    runner.colour = QColor(255, 0, 0);
    BrushDialog dialog(QBrush(), nullptr);
    dialog.setBrushColor(false);
    // The brush dialog asks for a colour without alpha, unlike the pen dialog.
    EXPECT_FALSE(runner.colourAlpha);
    EXPECT_EQ(dialog.brush().color(), QColor(255, 0, 0));
    EXPECT_EQ(child<QLabel>(dialog, "ColorTextlabel")->text(), "[255,0,0](255)");
}

// Pickers

class PickerTest : public grid3test::HostedEditorTest {
protected:
    void SetUp() override {
        HostedEditorTest::SetUp();
        hostOnItems();
        // Called while the scripted dialog counts as open, the one moment when the editor can be
        // seen busy; pick finds no editor left afterwards. Each run overwrites the flag, so it
        // tells about the last one.
        runner.whileOpen = [this] {
            busyWhileOpen = host->editor() != nullptr && host->editor()->isBusy();
        };
    }
    // Writes to the record directly, past the editor, so the call is not among the commits that
    // exits counts.
    void store(const std::wstring& field, const std::wstring& text) {
        kiv::BTree node;
        kiv::mvc3::IDBView::cast(dbView)->findNode("r1", node);
        node.setValue(field, text);
    }
    std::wstring stored(const std::wstring& field) {
        return grid3test::storedValue<std::wstring>(dbView, "r1", field);
    }
    // Runs the picker on the field: its edit has ended when this returns.
    void pick(const wchar_t* key, const std::wstring& field) {
        host->calls.clear();
        // The scripted dialog answers at once, so the whole edit runs inside open: it returns an
        // editor, yet the host holds none afterwards. "commit 1" comes last for a cancelled picker
        // too, so only exits and stored tell whether something was written.
        EXPECT_NE(host->open(key, "r1", field), nullptr);
        EXPECT_EQ(host->editor(), nullptr);
        EXPECT_EQ(host->calls.back(), "commit 1");
    }
    // Counts over the whole test, not per pick; an unchanged count after a second pick means that
    // nothing more was written.
    std::size_t exits() { return callsOf(dbView, "commitEdit").size(); }

    ScriptedRunner runner;
    bool busyWhileOpen = false;
};

TEST_F(PickerTest, ACancelledPickerWritesNothing) {
    runner.accept = false;
    for (const wchar_t* key : {L"color", L"font", L"pen", L"brush"}) pick(key, L"name");
    EXPECT_EQ(runner.runs, 4);
    EXPECT_EQ(exits(), 0u);
    EXPECT_EQ(stored(L"name"), L"甲");
    EXPECT_TRUE(busyWhileOpen);
}

TEST_F(PickerTest, AColourIsWrittenAsTextOrPacked) {
    store(L"name", L"10,20");
    runner.colour = QColor(255, 0, 0);
    pick(L"color", L"name");
    // "10,20" has too few parts for a colour, so the dialog starts with an invalid one. An opaque
    // colour is written with three parts, and alpha is added only when it is not 255, as in
    // 1,2,3,4.
    EXPECT_FALSE(runner.startColour.isValid());
    EXPECT_EQ(stored(L"name"), L"255,0,0");
    pick(L"color", L"name");  // the same colour again: no change
    EXPECT_EQ(runner.startColour, QColor(255, 0, 0));
    EXPECT_EQ(exits(), 1u);
    runner.colour = QColor(1, 2, 3, 4);
    pick(L"color", L"name");
    EXPECT_EQ(stored(L"name"), L"1,2,3,4");
    runner.colour = QColor(255, 0, 0);
    pick(L"color", L"no");
    // The integer field takes the colour packed, alpha in the top byte and red in the lowest:
    // 4278190080 + 255 = 4278190335.
    EXPECT_EQ(grid3test::storedValue<unsigned int>(dbView, "r1", L"no"), 4278190335u);
}

TEST_F(PickerTest, ABadFontTextOpensTheDefaultFont) {
    store(L"name", L"bad,font,text");  // three parts: QFont refuses it
    runner.font = QFont(QStringLiteral("Serif"), 14);
    pick(L"font", L"name");
    EXPECT_EQ(runner.startFont, QFont());
    EXPECT_EQ(QString::fromStdWString(stored(L"name")), runner.font.toString());
    pick(L"font", L"name");
    EXPECT_EQ(runner.startFont.toString(), runner.font.toString());
    EXPECT_EQ(exits(), 1u);
}

TEST_F(PickerTest, PensAndBrushesAreWrittenAsTheirTexts) {
    store(L"name", L"4278190080#2#16#64");  // four parts: not read
    runner.pen = QPen(QColor(255, 0, 0), 3);
    pick(L"pen", L"name");
    EXPECT_EQ(runner.startPen, QPen());
    // Red, width 3, then Qt's default cap and join, and 1 for a solid line. Without custom dashes
    // there is no sixth part.
    EXPECT_EQ(stored(L"name"), L"4278190335#3#16#64#1");
    pick(L"pen", L"name");
    EXPECT_EQ(runner.startPen, runner.pen);
    EXPECT_EQ(exits(), 1u);

    runner.brush = QBrush(QColor(255, 0, 0), Qt::Dense3Pattern);
    pick(L"brush", L"name");
    // The field still holds the pen's text, which does not read as a brush, so the dialog starts
    // from the default one. The 4 written below is Qt::Dense3Pattern.
    EXPECT_EQ(runner.startBrush, QBrush());
    EXPECT_EQ(stored(L"name"), L"4278190335#4");
}

TEST_F(PickerTest, APickerOnAFieldOfAnotherKindCommitsTheCellsValue) {
    runner.pen = QPen(QColor(255, 0, 0), 3);
    pick(L"pen", L"no");
    EXPECT_EQ(exits(), 1u);  // marked modified: the commit writes the cell's own value
    EXPECT_EQ(grid3test::storedValue<int>(dbView, "r1", L"no"), 1);
}

}  // namespace
