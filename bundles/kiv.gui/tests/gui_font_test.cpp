// The font component: bold as a weight threshold, copies from other fonts and widgets, and a
// widget taking the font through the component.

#include <gtest/gtest.h>

#include <QWidget>
#include <string>

#include "guitestsupport.h"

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

}  // namespace
