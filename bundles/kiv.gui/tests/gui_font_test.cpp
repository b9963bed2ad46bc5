// The font component: bold as a weight threshold, copies from other fonts and widgets, and a
// widget taking the font through the component.

#include <gtest/gtest.h>

#include <QWidget>
#include <string>

#include "guitestsupport.h"
#include "kiv.gui/platform/fonts.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;

TEST(GuiFont, BoldIsReadAboveWeight57AndSetAsWeight75Or50) {
    guitest::application();
    Made font("kiv.gui.Font");
    struct Case {
        int weight;
        bool bold;
    };
    for (const Case& c : {Case{50, false}, Case{57, false}, Case{58, true}, Case{63, true}}) {
        int weight = c.weight;
        ASSERT_EQ(call(font.get(), "setWeight", {&weight}), kiv::RESULT_OK);
        bool bold = !c.bold;
        ASSERT_EQ(call(font.get(), "bold", {&bold}), kiv::RESULT_OK);
        EXPECT_EQ(bold, c.bold) << c.weight;
    }
    for (bool bold : {true, false}) {
        ASSERT_EQ(call(font.get(), "setBold", {&bold}), kiv::RESULT_OK);
        int weight = 0;
        call(font.get(), "weight", {&weight});
        EXPECT_EQ(weight, bold ? 75 : 50);
    }
}

TEST(GuiFont, PaintFontNamesOfOtherSystemsStandForDebiansFonts) {
    guitest::application();
    kiv::gui::platform::installFontSubstitutions();
    for (const char* family : {"Arial", "Verdana"}) {
        const QStringList substitutes = QFont::substitutes(family);
        ASSERT_FALSE(substitutes.isEmpty()) << family;
        // Qt keeps the names in lower case.
        EXPECT_EQ(substitutes.first().compare("DejaVu Sans", Qt::CaseInsensitive), 0) << family;
        EXPECT_TRUE(substitutes.contains("Noto Sans CJK SC", Qt::CaseInsensitive)) << family;
    }
    // The Song face of the sheet grid's cell styles.
    EXPECT_TRUE(QFont::substitutes(QString::fromUtf8("宋体"))
                    .contains("Noto Serif CJK SC", Qt::CaseInsensitive));
}

TEST(GuiFont, AWidgetTakesTheFontAndAFontCopiesAnother) {
    guitest::application();
    Made font("kiv.gui.Font");
    std::wstring family = L"DejaVu Sans";
    int size = 17;
    int weight = 63;
    bool italic = true;
    ASSERT_EQ(call(font.get(), "set", {&family, &size, &weight, &italic}), kiv::RESULT_OK);
    Made widget("kiv.gui.Widget");
    kiv::IComponent* handle = font.get();
    ASSERT_EQ(call(widget.get(), "setFont", {&handle}), kiv::RESULT_OK);
    EXPECT_EQ(guitest::qtWidget(widget.get())->font().pointSize(), 17);
    EXPECT_TRUE(guitest::qtWidget(widget.get())->font().italic());

    Made copy("kiv.gui.Font");
    ASSERT_EQ(call(copy.get(), "setFromFont", {&handle}), kiv::RESULT_OK);
    int copied = 0;
    call(copy.get(), "pointSize", {&copied});
    EXPECT_EQ(copied, 17);
    kiv::IComponent* notAFont = widget.get();
    EXPECT_EQ(call(copy.get(), "setFromFont", {&notAFont}), kiv::RESULT_NONE);
    ASSERT_EQ(call(copy.get(), "setFromWidget", {&notAFont}), kiv::RESULT_OK);
    std::wstring text = L"WWW";
    int width = 0;
    int height = 0;
    ASSERT_EQ(call(copy.get(), "textSize", {&text, &width, &height}), kiv::RESULT_OK);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
}

TEST(GuiFont, PropertiesByNameSetOneAndReadAnother) {
    guitest::application();
    struct Case {
        const char* setName;
        const char* setKey;
        int value;
        const char* getName;
        const char* getKey;
        int expected;
    };
    const Case cases[] = {
        {"bold", "_bold", 1, "Weight", "_weight", 75},
        {"WEIGHT", "_weight", 63, "Bold", "_bold", 1},
        {"Weight", "_weight", 57, "bold", "_bold", 0},
        {"PixelSize", "_pixelSize", 20, "PointSize", "_pointSize", -1},
        {"Italic", "_italic", 1, "italic", "_italic", 1},
        {"Stretch", "_stretch", 150, "Stretch", "_stretch", 150},
    };
    for (const Case& c : cases) {
        Made font("kiv.gui.Font");
        kiv::data::Record in;
        in.setValueByName(c.setKey, c.value);
        EXPECT_EQ(font->setProperty(c.setName, in, kiv::Order::nil()), kiv::RESULT_OK) << c.setName;
        EXPECT_EQ(font->setProperty(c.setName, kiv::data::Record(), kiv::Order::nil()),
                  kiv::RESULT_NONE);
        kiv::data::Record out;
        kiv::Order order;
        ASSERT_EQ(font->getProperty(c.getName, out, order), kiv::RESULT_OK) << c.getName;
        int got = -99;
        EXPECT_TRUE(out.getValueByName(c.getKey, got));
        EXPECT_EQ(got, c.expected) << c.setName << " -> " << c.getName;
    }
    Made font("kiv.gui.Font");
    EXPECT_EQ(font->setProperty("Size", kiv::data::Record(), kiv::Order::nil()),
              kiv::RESULT_NO_PROPERTY);
}

}  // namespace
