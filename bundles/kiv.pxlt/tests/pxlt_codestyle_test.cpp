// The script editor's colour scheme: colour texts, a file that lacks a key giving the defaults,
// and the defaults written to the per-user data folder and read back; the plain script edit
// widget component made by id.

#include <gtest/gtest.h>

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kiv.gui/widget/iwidget.h"
#include "kiv.pxlt/script/codestyle.h"
#include "kiv.pxlt/script/scintillaeditwidgetimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"
#include "pxlttesting.h"

namespace {

using kiv::data::Record;
using kiv::pxlt::CodeStyle;

// Checks the colour scheme from single colour texts up to whole files, and the edit widget made as
// a component. The file tests share a fixture that points KIV_DATA_DIR at a temporary folder, so
// load and save work there and not in the user's own data. In one test a scheme is refused, reset
// to the defaults, saved and read back; in another the folder holds no scheme and load has to find
// the shipped one by the resource path. The widget test has a fixture of its own, which brings up
// Qt first and clears deferred deletions afterwards.
TEST(CodeStyleColours, TextsGiveTheEditorsColourForm) {
    struct Case {
        const char* text;
        bool read;
        uint32_t colour;
    };
    // The first number goes to the lowest byte and the top byte is FF: 1,2,3 gives 0xFF030201, and
    // a fourth number is ignored. Each number keeps its low eight bits, so 300 becomes 300 - 256 =
    // 44, or 2C. Letters count as zero, but fewer than three parts are refused.
    const Case cases[] = {
        {"255,0,0", true, 0xFF0000FFu}, {"1,2,3,4", true, 0xFF030201u},
        {"300,0,0", true, 0xFF00002Cu}, {"10,20", false, 0u},
        {"a,b,c", true, 0xFF000000u},
    };
    for (const Case& c : cases) {
        Record colours("colors");
        colours.setValueByName("caret", std::string(c.text));
        uint32_t colour = 0;
        EXPECT_EQ(kiv::pxlt::readStyleColour(colours, "caret", colour), c.read) << c.text;
        if (c.read) {
            EXPECT_EQ(colour, c.colour) << c.text;
        }
    }
    // Writing drops the top byte, so the text has three numbers and reads back to the same colour.
    Record written("colors");
    kiv::pxlt::writeStyleColour(written, "caret", 0xFF030201u);
    std::string text;
    ASSERT_TRUE(written.getValueByName("caret", text));
    EXPECT_EQ(text, "1,2,3");
}

class CodeStyleFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const char* previous = std::getenv("KIV_DATA_DIR");
        // The text is copied before setenv runs, since the pointer from getenv may not outlive a
        // change of the variable.
        if (previous != nullptr) saved = previous;
        hadValue = previous != nullptr;
        setenv("KIV_DATA_DIR", folder.path().toUtf8().constData(), 1);
    }
    // A variable set to an empty text differs from one not set at all, which is why hadValue is
    // kept beside the saved text.
    void TearDown() override {
        if (hadValue) {
            setenv("KIV_DATA_DIR", saved.c_str(), 1);
        } else {
            unsetenv("KIV_DATA_DIR");
        }
    }
    std::wstring file() const { return folder.path().toStdWString() + L"/kcodestyle.xml"; }

    QTemporaryDir folder;
    std::string saved;
    bool hadValue = false;
};

TEST_F(CodeStyleFile, AFileWithoutCaretGivesTheDefaultsWrittenToTheUserFolder) {
    Record record("kcodestyle");
    record.setValueByName("font", std::string("Mono"));
    record.setValueByName("font_size", 9);
    Record& colours = record.push("colors");
    // Each colour but caret is written, so the refusal below can be laid to that one key.
    for (const char* key :
         {"background", "foreground", "text", "comment", "identifier", "keyword1", "keyword2",
          "operator", "preprocessor", "number", "string", "line_number_bk", "line_number",
          "folder_bk", "folder", "unexpand_folder", "highlight_bk", "select_bk"}) {
        kiv::pxlt::writeStyleColour(colours, key, 0xFF010101u);
    }
    ASSERT_EQ(kiv::writeXML(record, file()), kiv::RESULT_OK);

    CodeStyle scheme;
    EXPECT_FALSE(scheme.load());
    // Sets the fields again after the refused load, so that save writes defaults whatever load had
    // taken from the file.
    scheme.setDefaults();
    EXPECT_TRUE(scheme.save());
    EXPECT_EQ(kiv::pxlt::codeStyleFolder(), folder.path().toStdWString());
    CodeStyle reread;
    // A value unlike the default, so the font checked below must have come from the file.
    reread.font = "other";
    ASSERT_TRUE(reread.load());
    const CodeStyle defaults;
    EXPECT_EQ(reread.font, "Verdana");
    EXPECT_EQ(reread.fontSize, 11);
    EXPECT_EQ(reread.caret, defaults.caret);
    EXPECT_EQ(reread.background, 0xFFFCFCFCu);
    // In the text form this is 60,60,180: 3C is 60 in the two low bytes and B4 is 180 in the
    // third.
    EXPECT_EQ(reread.keyword1, 0xFFB43C3Cu);
}

class ScintillaEditWidgetTest : public pxlttest::PxltComponentTest {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is constructed.
        pxlttest::qtApplication();
        PxltComponentTest::SetUp();
    }
    void TearDown() override {
        if (widget != nullptr) release(widget);
        // No event loop runs here, so objects handed to deleteLater would stay; this deletes them
        // before the base fixture is taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PxltComponentTest::TearDown();
    }
    kiv::IComponent* widget = nullptr;
};

TEST_F(ScintillaEditWidgetTest, MadeWithItsEditorAndItsOwnSizeHints) {
    widget = make("kiv.pxlt.ScintillaEditWidget");
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isReady());
    auto* typed = kiv::gui::IWidget::cast(widget);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->setSizeHint(0, 0), kiv::RESULT_OK);
    // Start values that are neither the expected zero nor the -1 set later, so the zeros must have
    // been written by sizeHint.
    int width = -5;
    int height = -5;
    typed->sizeHint(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(typed->setSizeHint(-1, 40), kiv::RESULT_OK);
    // The cast is unchecked and holds only while owner hands out a pointer to exactly this type.
    auto* editor = reinterpret_cast<kiv::pxlt::VScintillaEditWidget*>(widget->owner());
    ASSERT_NE(editor, nullptr);
    // With the width negative the editor gives QWidget's own hint for both sides, so the height of
    // 40 is not applied alone. The qualified call bypasses the override.
    EXPECT_EQ(editor->sizeHint(), editor->QWidget::sizeHint());
    EXPECT_EQ(typed->setMouseFocus(), kiv::RESULT_OK);
    EXPECT_EQ(typed->setFocus(), kiv::RESULT_OK);
}

}  // namespace
TEST_F(CodeStyleFile, TheShippedSchemeIsFoundThroughTheResourcePathAndHoldsTheDefaults) {
    // The run tree's bundles folder is on the programs' resource path.
    kiv::appendResourcePath(
        kiv::toWString(std::string(KIV_SOURCE_DIR) + "/bundles/launcher/runtree/bundles"),
        L"run tree bundles");
    CodeStyle shipped;
    // Font and caret start unlike the defaults, so a load that left them untouched would show in
    // the comparison.
    shipped.font = "other";
    shipped.caret = 0;
    ASSERT_TRUE(shipped.load());
    const std::wstring fromShipped = folder.path().toStdWString() + L"/shipped.xml";
    const std::wstring fromDefaults = folder.path().toStdWString() + L"/defaults.xml";
    // Both schemes go through the same writer, so layout and comments in the shipped file do not
    // matter, just the values it gives.
    ASSERT_TRUE(shipped.saveTo(fromShipped));
    ASSERT_TRUE(CodeStyle().saveTo(fromDefaults));
    std::ifstream a(std::filesystem::path(fromShipped), std::ios::binary);
    std::ifstream b(std::filesystem::path(fromDefaults), std::ios::binary);
    const std::string shippedText((std::istreambuf_iterator<char>(a)), {});
    const std::string defaultText((std::istreambuf_iterator<char>(b)), {});
    // Two files that could not be read would compare equal as empty texts.
    EXPECT_FALSE(shippedText.empty());
    EXPECT_EQ(shippedText, defaultText);
}
