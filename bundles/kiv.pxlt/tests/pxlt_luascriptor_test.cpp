// The script editor widget without a document: its title bar, the editor's set-up in the colours
// of the scheme, the zoom kept in the configuration and a call tip answer.

#include <gtest/gtest.h>

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <QFile>
#include <QImage>
#include <cstring>
#include <memory>
#include <string>

#include "kiv.pxlt/editor/luascriptor.h"
#include "kiv.pxlt/script/codestyle.h"
#include "kiv.pxlt/script/luascriptortitle.h"
#include "kiv.pxlt/script/luascriptsection.h"
#include "kiv.pxlt/script/scintillaedit.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "pxlttesting.h"

namespace {

using kiv::data::Record;
using kiv::pxlt::LuaScriptor;
using Sci = QsciScintillaBase;

// Keeps the low 24 bits, so a scheme colour such as 0xFF123456 compares equal to an editor answer
// of 0x123456.
constexpr long kColourBits = 0xFFFFFF;

// Takes the route of a real load: the section is written into a record and the scriptor reads it
// back from there. Kind and the name "go" are fixed, so tests vary just the title and the code.
void loadService(LuaScriptor& scriptor, const std::wstring& title, const std::wstring& code) {
    kiv::pxlt::LuaScriptSection section(kiv::pxlt::kSectionService, "go", title, code);
    Record record;
    section.writeTo(record);
    scriptor.loadSection(record);
}

class LuaScriptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is constructed, and each test
        // builds a LuaScriptor straight away.
        pxlttest::qtApplication();
        // The configuration is saved under an application name.
        static const bool named = kiv::loadConfig("kiv_pxlt_apptest") || true;
        (void)named;
    }
    // For messages whose arguments and answer are plain numbers; those that fill a text buffer
    // call SendScintilla directly with a pointer.
    long send(LuaScriptor& scriptor, unsigned int message, unsigned long first = 0,
              long second = 0) {
        return scriptor.editor()->SendScintilla(message, first, second);
    }
};

TEST_F(LuaScriptorTest, TheTitleBarPaintsTheSectionTitleOnItsGround) {
    LuaScriptor scriptor;
    kiv::pxlt::LuaScriptorTitle* title = scriptor.titleBar();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->objectName(), QStringLiteral("scriptTitleWidget"));
    EXPECT_EQ(title->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(title->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(title->minimumSize(), QSize(0, 24));
    // Until a section is loaded there is neither text nor an area reserved for it.
    EXPECT_TRUE(title->title().isEmpty());
    EXPECT_TRUE(title->contentRect().isEmpty());

    // The markup in the title has to come back unchanged from title(), while contentRect() gives
    // the area the laid-out text takes.
    loadService(scriptor, L"<b>服务</b> go", L"x()");
    EXPECT_EQ(title->title(), QStringLiteral("<b>服务</b> go"));
    const QRectF content = title->contentRect();
    EXPECT_EQ(content.topLeft(), QPointF(0, 0));
    EXPECT_GT(content.width(), 0);
    EXPECT_GT(content.height(), 0);

    // The extra 200 pixels guarantee bare ground to the right of the text, whatever width the font
    // gives it.
    title->resize(static_cast<int>(content.width()) + 200, 24);
    const QImage painted = title->grab().toImage();
    const QRgb ground = qRgb(220, 220, 220);
    int inked = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            // The alpha byte is forced to 255 because qRgb() yields opaque values; without it an
            // image format that leaves alpha unset could never equal the ground.
            const QRgb pixel = painted.pixel(x, y) | 0xFF000000u;
            // The pixel's centre decides which side it is on: pixel 0 is tested at 0.5, so pixels
            // on the rectangle's edge are not judged by their corner.
            if (content.contains(QPointF(x + 0.5, y + 0.5))) {
                // The ground has a grey value of 220, so inside the text area it is not counted;
                // dark strokes below 128 are.
                if (qGray(pixel) < 128) ++inked;
            } else {
                // Stops at the first stray pixel, which keeps one painting error from reporting
                // thousands of failures.
                ASSERT_EQ(pixel, ground) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inked, 10) << "the title's text is drawn";
}

// The editor as the scheme and the set-up table make it, read back through Scintilla.
TEST_F(LuaScriptorTest, TheEditorIsSetUpForLuaInTheSchemesColours) {
    LuaScriptor scriptor;
    const kiv::pxlt::CodeStyle& style = kiv::pxlt::CodeStyle::instance();
    // Prepares the expected side of a comparison; the editor's answer is masked separately in the
    // loop, and just for rows marked as colours.
    auto colour = [](uint32_t value) { return static_cast<long>(value) & kColourBits; };
    // Colours are compared without their high byte, which the editor ignores.
    struct Case {
        const char* name;
        unsigned int message;
        // A style, margin or marker number, depending on the message; 0 where the message takes
        // none.
        unsigned long argument;
        long expected;
        // Rows that leave this out are compared whole, so a wrong high bit in a width or mask
        // still fails.
        bool isColour = false;
    };
    // Rows are independent reads of a freshly built editor, before any section is loaded.
    // Read-only is therefore 1 here. The margin 0 mask of 31 is binary 11111, which admits markers
    // 0 to 4, so markers 1 to 3 can show there while the folding markers 25 to 31 are left to
    // margin 2.
    const Case cases[] = {
        {"read-only before a load", Sci::SCI_GETREADONLY, 0, 1},
        {"code page", Sci::SCI_GETCODEPAGE, 0, 65001},
        {"lexer", Sci::SCI_GETLEXER, 0, Sci::SCLEX_LUA},
        {"caret", Sci::SCI_GETCARETFORE, 0, colour(style.caret), true},
        {"default fore", Sci::SCI_STYLEGETFORE, 32, colour(style.foreground), true},
        {"default back", Sci::SCI_STYLEGETBACK, 32, colour(style.background), true},
        {"default size", Sci::SCI_STYLEGETSIZE, 32, style.fontSize},
        {"all styles take the ground", Sci::SCI_STYLEGETBACK, 6, colour(style.background), true},
        {"margin 0 type", Sci::SCI_GETMARGINTYPEN, 0, Sci::SC_MARGIN_SYMBOL},
        {"margin 0 mask", Sci::SCI_GETMARGINMASKN, 0, 31},
        {"margin 1 type", Sci::SCI_GETMARGINTYPEN, 1, Sci::SC_MARGIN_NUMBER},
        {"margin 1 width", Sci::SCI_GETMARGINWIDTHN, 1, 62},
        {"margin 2 type", Sci::SCI_GETMARGINTYPEN, 2, Sci::SC_MARGIN_SYMBOL},
        {"margin 2 mask", Sci::SCI_GETMARGINMASKN, 2, static_cast<int>(Sci::SC_MASK_FOLDERS)},
        {"margin 2 width", Sci::SCI_GETMARGINWIDTHN, 2, 20},
        {"margin 0 sensitive", Sci::SCI_GETMARGINSENSITIVEN, 0, 1},
        {"margin 1 sensitive", Sci::SCI_GETMARGINSENSITIVEN, 1, 1},
        {"margin 2 sensitive", Sci::SCI_GETMARGINSENSITIVEN, 2, 1},
        {"tab indents", Sci::SCI_GETTABINDENTS, 0, 1},
        {"tab width", Sci::SCI_GETTABWIDTH, 0, 4},
        {"marker 1 circle", Sci::SCI_MARKERSYMBOLDEFINED, 1, Sci::SC_MARK_CIRCLE},
        {"marker 2 plus", Sci::SCI_MARKERSYMBOLDEFINED, 2, 8},
        {"marker 3 short arrow", Sci::SCI_MARKERSYMBOLDEFINED, 3, 4},
        {"folder 30", Sci::SCI_MARKERSYMBOLDEFINED, 30, 12},
        {"folder 31", Sci::SCI_MARKERSYMBOLDEFINED, 31, 14},
        {"folder 25", Sci::SCI_MARKERSYMBOLDEFINED, 25, 13},
        {"folder 26", Sci::SCI_MARKERSYMBOLDEFINED, 26, 15},
        {"folder 27", Sci::SCI_MARKERSYMBOLDEFINED, 27, 11},
        {"folder 29", Sci::SCI_MARKERSYMBOLDEFINED, 29, 9},
        {"folder 28", Sci::SCI_MARKERSYMBOLDEFINED, 28, 10},
        {"line number back", Sci::SCI_STYLEGETBACK, 33, colour(style.lineNumberBack), true},
        {"line number fore", Sci::SCI_STYLEGETFORE, 33, colour(style.lineNumber), true},
        {"indent guide", Sci::SCI_STYLEGETFORE, 37, colour(style.folder), true},
        {"text", Sci::SCI_STYLEGETFORE, 0, colour(style.text), true},
        {"comment", Sci::SCI_STYLEGETFORE, 1, colour(style.comment), true},
        {"line comment", Sci::SCI_STYLEGETFORE, 2, colour(style.comment), true},
        {"doc comment", Sci::SCI_STYLEGETFORE, 3, colour(style.comment), true},
        {"number", Sci::SCI_STYLEGETFORE, 4, colour(style.number), true},
        {"keyword", Sci::SCI_STYLEGETFORE, 5, colour(style.keyword1), true},
        {"keyword bold", Sci::SCI_STYLEGETBOLD, 5, 1},
        {"built-in word", Sci::SCI_STYLEGETFORE, 13, colour(style.keyword2), true},
        {"string", Sci::SCI_STYLEGETFORE, 6, colour(style.string), true},
        {"identifier", Sci::SCI_STYLEGETFORE, 11, colour(style.identifier), true},
        {"preprocessor", Sci::SCI_STYLEGETFORE, 9, colour(style.preprocessor), true},
        {"operator", Sci::SCI_STYLEGETFORE, 10, colour(style.operators), true},
        {"operator bold", Sci::SCI_STYLEGETBOLD, 10, 1},
        {"identifier not bold", Sci::SCI_STYLEGETBOLD, 11, 0},
        {"caret line", Sci::SCI_GETCARETLINEVISIBLE, 0, 1},
        {"caret line back", Sci::SCI_GETCARETLINEBACK, 0, colour(style.highlightBack), true},
        {"call tip", Sci::SCI_STYLEGETFORE, 38, 0, true},
        {"dwell", Sci::SCI_GETMOUSEDWELLTIME, 0, 500},
    };
    for (const Case& c : cases) {
        const long answer = send(scriptor, c.message, c.argument);
        // A non-fatal check, so one run names every row that differs.
        EXPECT_EQ(c.isColour ? answer & kColourBits : answer, c.expected) << c.name;
    }
    // The message is given no buffer length, so the array must hold the whole font name and its
    // closing zero.
    char font[64] = {};
    scriptor.editor()->SendScintilla(Sci::SCI_STYLEGETFONT, 32UL, font);
    EXPECT_EQ(std::string(font), style.font);
    for (const char* property : {"fold", "fold.preprocessor"}) {
        char value[8] = {};
        scriptor.editor()->SendScintilla(Sci::SCI_GETPROPERTY,
                                         reinterpret_cast<unsigned long>(property), value);
        EXPECT_STREQ(value, "1") << property;
    }
    EXPECT_TRUE(scriptor.editor()->hasMouseTracking());
    // The widget's own tracking comes with the editor's first notification.
    EXPECT_FALSE(scriptor.hasMouseTracking());
    // The signal is emitted by hand, as no painting or typing happens here that would cause it.
    Q_EMIT scriptor.editor()->SCN_UPDATEUI(0);
    EXPECT_TRUE(scriptor.hasMouseTracking());

    // The two word sets: keywords (style 5), the built-in words (13) and an identifier (11).
    loadService(scriptor, L"go", L"local t = print(x) -- c\nreturn \"s\", 12");
    // Scintilla styles text lazily, normally when it is painted. This widget is never shown, so
    // the whole text, 0 to the end (-1), is styled explicitly before styles are read.
    send(scriptor, Sci::SCI_COLOURISE, 0, -1);
    const std::string text = scriptor.editor()->text();
    struct Word {
        const char* word;
        long style;
    };
    for (const Word& w : {Word{"local", 5}, Word{"print", 13}, Word{"x", 11}, Word{"-- c", 2},
                          Word{"return", 5}, Word{"\"s\"", 6}, Word{"12", 4}, Word{"=", 10}}) {
        // Finds the first occurrence, so the sample must not contain a word earlier inside another
        // token: "x" is first met at offset 16, within print(x). The sample is plain ASCII, so
        // string offsets equal editor positions.
        const size_t at = text.find(w.word);
        ASSERT_NE(at, std::string::npos) << w.word;
        // Looks at the word's first character; the low six bits are enough for the styles expected
        // here, the highest being 13.
        EXPECT_EQ(send(scriptor, Sci::SCI_GETSTYLEAT, at) & 0x3F, w.style) << w.word;
    }
}

TEST_F(LuaScriptorTest, TheZoomIsTakenFromTheConfigurationAndWrittenOnlyWhenChanged) {
    Record settings("LuaEditor");
    settings.setValueByName("scale", 3);
    ASSERT_TRUE(kiv::writeConfig("LuaEditor", settings));
    ASSERT_TRUE(kiv::saveConfig());
    // Deleting this file later turns its existence into a probe: if it is back, something saved
    // the configuration again.
    const QString file = QString::fromStdString(kiv::Configuration::instance().filePath());
    ASSERT_FALSE(file.isEmpty());
    auto scale = [] {
        Record kept;
        // Stands for "no entry": it differs from the zooms 3, -2 and 0 used here, so a missing
        // entry cannot pass for a stored 0.
        int value = -100;
        if (kiv::readConfig("LuaEditor", kept)) kept.getValueByName("scale", value);
        return value;
    };

    // Held by pointer because the zoom is read on construction and written on destruction; reset()
    // picks the moment of the write.
    auto scriptor = std::make_unique<LuaScriptor>();
    EXPECT_EQ(send(*scriptor, Sci::SCI_GETZOOM), 3);
    // The same zoom leaves the configuration and its file alone.
    ASSERT_TRUE(QFile::remove(file));
    // Destroyed with the zoom still at 3. The configuration in memory keeps its 3, and the deleted
    // file must stay away.
    scriptor.reset();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(scale(), 3);

    scriptor = std::make_unique<LuaScriptor>();
    // The message carries the zoom in an unsigned argument; -2 wraps round on the way in and is
    // read as -2 again.
    send(*scriptor, Sci::SCI_SETZOOM, static_cast<unsigned long>(-2L));
    scriptor.reset();
    EXPECT_EQ(scale(), -2);
    EXPECT_TRUE(QFile::exists(file));

    // Without the entry a zoom of 0 is written too.
    kiv::deleteConfig("LuaEditor");
    scriptor = std::make_unique<LuaScriptor>();
    // Nothing is stored now, so the editor starts at its own 0. Zoom and default agree, yet
    // destruction must still create the entry; otherwise scale() would return -100.
    EXPECT_EQ(send(*scriptor, Sci::SCI_GETZOOM), 0);
    scriptor.reset();
    EXPECT_EQ(scale(), 0);
}

TEST_F(LuaScriptorTest, ACallTipAnswerForTheRequestIsShown) {
    LuaScriptor scriptor;
    loadService(scriptor, L"go", L"f(");
    Record answer("this:tooltip");
    // An answer repeats the expression, line and position of the request, which is how the
    // scriptor tells that it belongs to the current caret.
    answer.setValueByName("codes", scriptor.requestExpression());
    answer.setValueByName("line", scriptor.requestLine());
    answer.setValueByName("pos", scriptor.requestPosition());
    answer.setValueByName("info", std::string("Bool 设置(Int, Real)"));
    answer.setValueByName("paramcount", 2);
    answer.setValueByName("pos-0", 8);
    answer.setValueByName("pos-1", 13);
    answer.setValueByName("pos-2", 17);
    Record stale;
    stale.copyFrom(answer);
    // Just the line differs, so the line alone must be reason enough to reject the answer. It is
    // tried first, while no tip is up that could hide a wrong acceptance.
    stale.setValueByName("line", scriptor.requestLine() + 1);
    scriptor.showCompletion(stale);
    EXPECT_EQ(send(scriptor, Sci::SCI_CALLTIPACTIVE), 0);
    scriptor.showCompletion(answer);
    EXPECT_NE(send(scriptor, Sci::SCI_CALLTIPACTIVE), 0);
    // Another keyword is not an answer.
    send(scriptor, Sci::SCI_CALLTIPCANCEL);
    Record other;
    other.copyFrom(answer);
    // All fields still match the request; with the earlier tip cancelled, an active tip would mean
    // that the keyword was not checked.
    other.setKeyword("this:other");
    scriptor.showCompletion(other);
    EXPECT_EQ(send(scriptor, Sci::SCI_CALLTIPACTIVE), 0);
}

}  // namespace
