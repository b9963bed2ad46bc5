// The command bar under the drawing: texts of the running command and how it paints them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "entity_testsupport.h"
#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/init.h"
#include "kx/widget/qpxlcommandbar.h"

namespace {

// Counts the paints that reach the bar.
class CountingBar : public QPxlCommandBar {
public:
    // Both constructor arguments of the base are null, so the bar stands alone with no parent
    // widget to clip or repaint it.
    CountingBar() : QPxlCommandBar(nullptr, nullptr) {}
    int paints = 0;

protected:
    // The count rises before the base paints, so a paint is counted whatever the base then draws.
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QPxlCommandBar::paintEvent(event);
    }
};

// Fonts loaded for text stay in fontconfig's cache to the end; the leak checker ignores them.
struct [[maybe_unused]] IgnoreFontLoads {
#ifdef __SANITIZE_ADDRESS__
    // Disable and enable calls nest, so picture() may be called while another guard is alive. Each
    // guard must die on the thread that made it.
    IgnoreFontLoads() {
        __lsan_disable();
    }
    ~IgnoreFontLoads() {
        __lsan_enable();
    }
#endif
};

// Renders the widget into an image without showing it. The white fill comes first so that pixels
// the widget leaves alone have a known colour.
QImage picture(QWidget& widget) {
    IgnoreFontLoads fonts;
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

// Pixels of the row band [top, bottom) that satisfy the test.
template <typename Test>
int countPixels(const QImage& image, int top, int bottom, Test test) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(QColor(image.pixel(x, y)))) ++n;
    return n;
}

// Compares channel by channel with a tolerance of 2, which absorbs rounding when translucent
// colours are blended. Alpha is ignored.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

TEST(CommandBar, TextsFollowTheCommand) {
    entitytest::ensureGuiApplication();
    QPxlCommandBar bar(nullptr, nullptr);
    EXPECT_EQ(bar.barSize(), kx::adjustByDpi(46));
    EXPECT_EQ(bar.edit(), nullptr);
    kx::Data data("data");
    kx::Command command(nullptr, "画线", data);
    bar.beginCommand(command);
    bar.setMessage(L"指定起点 [取消(C)]");
    EXPECT_EQ(bar.commandText(), QStringLiteral("画线"));
    EXPECT_EQ(bar.messageText(), QStringLiteral("指定起点 [取消(C)]"));
    bar.endCommand();
    EXPECT_TRUE(bar.commandText().isEmpty());
    EXPECT_TRUE(bar.messageText().isEmpty());
}

TEST(CommandBar, PaintsTheFrameTheCommandLineAndTheMessage) {
    entitytest::ensureGuiApplication();
    QPxlCommandBar bar(nullptr, nullptr);
    // At 300 by 46 the last column is 299 and the last row 45, which the outline checks below rely
    // on.
    bar.resize(300, 46);
    // The two tests tell text from background. The fill (255, 246, 209) passes neither: its blue
    // is below its red, and both are above 120.
    const auto blue = [](const QColor& c) { return c.blue() > c.red() + 60; };
    const auto dark = [](const QColor& c) { return c.red() < 120 && c.blue() < 120; };

    QImage empty = picture(bar);
    EXPECT_TRUE(near(empty.pixelColor(150, 23), QColor(255, 246, 209))) << "the fill";
    // The border: black at alpha 60 over the fill.
    EXPECT_TRUE(near(empty.pixelColor(0, 0), QColor(195, 188, 160)));
    // The outline's right and bottom lines lie just outside the fill.
    EXPECT_LT(empty.pixelColor(299, 23).lightness(), empty.pixelColor(298, 23).lightness());
    EXPECT_LT(empty.pixelColor(150, 45).lightness(), empty.pixelColor(150, 44).lightness());
    // The label is sought in rows 2 to 21 and the message in rows 25 to 44, so neither count picks
    // up the other's text or the outline.
    EXPECT_GT(countPixels(empty, 2, 22, blue), 0) << "the command label is always there";
    EXPECT_EQ(countPixels(empty, 25, 45, dark), 0) << "no message yet";

    bar.setMessage(L"Pick the first point");
    QImage withMessage = picture(bar);
    EXPECT_GT(countPixels(withMessage, 25, 45, dark), 0);
    EXPECT_EQ(countPixels(withMessage, 25, 45, blue), 0) << "the message is not in blue";
}

TEST(CommandBar, EndingACommandRequestsNoRepaint) {
    entitytest::ensureGuiApplication();
    CountingBar bar;
    bar.resize(200, 46);
    IgnoreFontLoads fonts;
    bar.show();
    QCoreApplication::processEvents();
    kx::Data data("data");
    kx::Command command(nullptr, "move", data);
    bar.beginCommand(command);
    QCoreApplication::processEvents();
    // The events are drained before this count is taken. A repaint still pending from beginCommand
    // would otherwise be blamed on endCommand.
    const int afterBegin = bar.paints;
    EXPECT_GT(afterBegin, 0);

    bar.endCommand();
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.paints, afterBegin);
    // A message still brings a paint, which proves that the unchanged count above did not come
    // from a bar that had stopped painting.
    bar.setMessage(L"next");
    QCoreApplication::processEvents();
    EXPECT_GT(bar.paints, afterBegin);
}

}  // namespace
