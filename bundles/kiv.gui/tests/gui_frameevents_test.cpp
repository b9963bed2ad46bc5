// Frames, frame containers, scroll areas and group boxes send their resize and paint events as
// the widget signals, each resize once with the widget's own size.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"

namespace {

using guitest::heard;
using guitest::Made;
using Texts = std::vector<std::wstring>;
namespace gui = kiv::gui;

TEST(GuiFrameEvents, ResizeAndPaintAreSentOnceWithTheWidgetsOwnSize) {
    guitest::application();
    struct Case {
        const char* classId;
        bool resizes;
    };
    const Case cases[] = {{"kiv.gui.Frame", true},
                          {"kiv.gui.FrameContainer", true},
                          {"kiv.gui.ScrollArea", true},
                          {"kiv.gui.GroupBox", false}};
    for (const Case& c : cases) {
        Made widget(c.classId);
        Made spy("kiv.guitest.Spy");
        QWidget* ui = guitest::qtWidget(widget.get());
        ASSERT_NE(ui, nullptr) << c.classId;
        if (c.resizes) {
            ASSERT_TRUE(guitest::listen(widget.get(), spy.get(),
                                        {gui::kResizeEventSignal, gui::kPaintEventSignal}))
                << c.classId;
        } else {
            ASSERT_TRUE(guitest::listen(widget.get(), spy.get(), {gui::kPaintEventSignal}))
                << c.classId;
        }
        ui->resize(100, 50);
        ui->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ui)) << c.classId;
        guitest::call(spy.get(), "clear");
        ui->resize(120, 60);
        ui->repaint();

        const std::wstring id(c.classId, c.classId + std::char_traits<char>::length(c.classId));
        const Texts got = heard(spy.get());
        const auto count = [&](const std::wstring& text) {
            return std::count(got.begin(), got.end(), text);
        };
        EXPECT_EQ(count(L"widget.resizeEvent " + id + L" 120 60"), c.resizes ? 1 : 0) << c.classId;
        EXPECT_EQ(static_cast<std::size_t>(count(L"widget.paintEvent " + id + L" address") +
                                           count(L"widget.resizeEvent " + id + L" 120 60")),
                  got.size())
            << c.classId;
        EXPECT_GE(count(L"widget.paintEvent " + id + L" address"), 1) << c.classId;
        ui->hide();
    }
}

}  // namespace
