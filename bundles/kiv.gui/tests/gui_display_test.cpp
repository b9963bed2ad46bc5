// The display widgets: where a picture is drawn per draw mode, the label's colour, alignment
// and font texts and its click, the image widget's picture from a URL or from raw pixels.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/display/idisplaywidgets.h"
#include "kiv.gui/display/imagedrawing.h"
#include "kiv.gui/signals.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

namespace gui = kiv::gui;
using guitest::Made;
using guitest::qtWidget;
using guitest::setOne;
using kiv::Order;
using kiv::data::Record;

// The values of a property, read into a record of its own.
struct Read {
    // Constructing a Read also checks it: the property must answer 3. A failed read is reported
    // under the property's name but does not stop the test, so later lookups work on whatever the
    // record then holds.
    Read(kiv::IComponent* component, const char* property) {
        Order order;
        EXPECT_EQ(component->getProperty(property, record, order), 3) << property;
    }
    const kiv::data::Variant& getValueByName(const char* key) const {
        return record.getValueByName(key);
    }
    Record record;
};

// The returned Read owns its record. A value taken from an unnamed Read must be used within the
// same expression, so tests that look up two values give the Read a name first.
Read getAll(kiv::IComponent* component, const char* property) {
    return Read(component, property);
}

TEST(GuiImageDrawing, EachModePlacesThePicture) {
    namespace draw = gui::imagedrawing;
    // Mode 0 centres the picture at its own size and only ever shrinks it: 100x50 in 300x200
    // starts at (300-100)/2 = 100 and (200-50)/2 = 75, while a widget 80 wide scales it to 80x40.
    // Mode 2 also enlarges, by the smaller ratio: min(300/100, 200/50) = 3 gives 300x150 with 25
    // left above. Modes 1 and 3 fill the widget and ignore proportions. The unknown mode 7 acts as
    // 0, and an empty widget or picture gives an empty rectangle.
    const struct {
        int mode;
        QSize widget;
        QSize picture;
        QRect expected;
    } cases[] = {
        {0, {300, 200}, {100, 50}, {100, 75, 100, 50}},
        {0, {300, 300}, {100, 50}, {100, 125, 100, 50}},
        {0, {80, 200}, {100, 50}, {0, 80, 80, 40}},
        {0, {200, 200}, {400, 100}, {0, 75, 200, 50}},
        {7, {300, 200}, {100, 50}, {100, 75, 100, 50}},
        {2, {300, 200}, {100, 50}, {0, 25, 300, 150}},
        {2, {300, 100}, {100, 50}, {50, 0, 200, 100}},
        {2, {300, 300}, {100, 50}, {0, 75, 300, 150}},
        {1, {300, 200}, {100, 50}, {0, 0, 300, 200}},
        {3, {300, 200}, {100, 50}, {0, 0, 300, 200}},
        {2, {0, 200}, {100, 50}, {}},
        {1, {300, 200}, {0, 0}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(draw::target(c.mode, c.widget, c.picture), c.expected)
            << c.mode << " " << c.widget.width() << "x" << c.widget.height();
    }
}

class GuiLabel : public ::testing::Test {
protected:
    // Members are built in order of declaration, so the application has to stay above the label:
    // Qt needs its application object before the first widget.
    kiv::IComponent* application_ = guitest::application();
    Made label_{"kiv.gui.Label"};
};

TEST_F(GuiLabel, FontColourTextsAndTheirReadBack) {
    // A text is split at the commas and empty parts are dropped, so "10,,20,30" is a full colour
    // but "255,0," has only two parts. With fewer than three usable numbers the colour becomes
    // black instead of staying as it was. A fourth number is the alpha: 255 is left out when read
    // back, and 0 reads as an empty text. A fifth is ignored. Numbers wrap at 256, so 300 reads as
    // 44.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"255,0,0", "255,0,0"},
        {"0,128,255,100", "0,128,255,100"},
        {"10,20,30,255", "10,20,30"},
        {"10,20,30,0", ""},
        {"", "0,0,0"},
        {"12,34", "0,0,0"},
        {"red", "0,0,0"},
        {"300,20,30", "44,20,30"},
        {"1,2,3,4,5", "1,2,3,4"},
        {"10,,20,30", "10,20,30"},
        {"255,0,", "0,0,0"},
    };
    for (const auto& c : cases) {
        // Even a malformed text is answered with 3, because it still sets a colour. The property
        // is written as "FontColor" and read as "fontcolor" to show that case does not matter in
        // its name.
        ASSERT_EQ(setOne(label_.get(), "FontColor", "_color", std::string(c.in)), 3) << c.in;
        Record out;
        Order order;
        ASSERT_EQ(label_->getProperty("fontcolor", out, order), 3);
        EXPECT_EQ(out.getValueByName("_color").toString(), c.out) << c.in;
        // The order lists the keys that the read filled in, here the single one.
        EXPECT_EQ(order.string(), "_color");
    }
}

TEST_F(GuiLabel, AlignmentIsSplitIntoItsTwoMasks) {
    // An untouched label is left-aligned (1) and vertically centred (128), in Qt's alignment
    // flags.
    const Read fresh = getAll(label_.get(), "Alignment");
    EXPECT_EQ(fresh.getValueByName("_halignment").toInt32(), 1);
    EXPECT_EQ(fresh.getValueByName("_valignment").toInt32(), 128);
    const struct {
        int h;
        int v;
        int readH;
        int readV;
    } cases[] = {{4, 32, 4, 32}, {132, 0, 4, 128}, {0, 66, 2, 64}};
    // The two inputs are joined into one set of flags, and each read masks out its own half. So
    // 132 given as horizontal is 4 + 128 and reads back as 4 and 128, and 66 given as vertical is
    // 2 + 64 and reads back as 2 and 64.
    for (const auto& c : cases) {
        Record in;
        in.setValueByName("_halignment", c.h).setValueByName("_valignment", c.v);
        ASSERT_EQ(label_->setProperty("Alignment", in, Order::nil()), 3);
        const Read out(label_.get(), "Alignment");
        EXPECT_EQ(out.getValueByName("_halignment").toInt32(), c.readH) << c.h << "|" << c.v;
        EXPECT_EQ(out.getValueByName("_valignment").toInt32(), c.readV) << c.h << "|" << c.v;
    }
    // Both keys are required. With one missing the call answers 0 and the alignment of the last
    // case stays, which is why 2 is read and not 1.
    EXPECT_EQ(setOne(label_.get(), "Alignment", "_halignment", 1), 0);
    EXPECT_EQ(getAll(label_.get(), "Alignment").getValueByName("_halignment").toInt32(), 2);
}

TEST_F(GuiLabel, BoldnessFollowsTheWeight) {
    // QFont calls a font bold only when its weight is above medium, which is 57 on this scale. So
    // 57 reads as not bold, while 63 and 75 do.
    for (int weight : {57, 63, 75}) {
        Record font;
        font.setValueByName("_family", std::wstring(L"Noto Sans"))
            .setValueByName("_pointSize", 12)
            .setValueByName("_weight", weight)
            .setValueByName("_italic", false);
        ASSERT_EQ(label_->setProperty("FontInfo", font, Order::nil()), 3);
        EXPECT_EQ(getAll(label_.get(), "FontBold").getValueByName("_bold").toBool(), weight > 57);
    }
    // Turning bold off puts the weight at the normal 50, not at the weight held before, and leaves
    // size and italic alone.
    ASSERT_EQ(setOne(label_.get(), "FontBold", "_bold", false), 3);
    const Read info(label_.get(), "FontInfo");
    EXPECT_EQ(info.getValueByName("_weight").toInt32(), 50);
    EXPECT_EQ(info.getValueByName("_pointSize").toInt32(), 12);
    EXPECT_FALSE(info.getValueByName("_italic").toBool());

    // This record lacks _italic, so it is refused as a whole: the size stays 12, and the 3 is not
    // applied in passing.
    Record partial;
    partial.setValueByName("_family", std::wstring(L"x")).setValueByName("_pointSize", 3);
    partial.setValueByName("_weight", 75);
    EXPECT_EQ(label_->setProperty("FontInfo", partial, Order::nil()), 0);
    EXPECT_EQ(getAll(label_.get(), "FontInfo").getValueByName("_pointSize").toInt32(), 12);
}

TEST_F(GuiLabel, TextTakesLineBreaksAndTheClickRunsTheAction) {
    // The literal holds a backslash and an n as two characters. The label turns them into one real
    // line break, and that is what reads back.
    ASSERT_EQ(setOne(label_.get(), "Label", "_label", std::wstring(L"a\\nb")), 3);
    EXPECT_EQ(getAll(label_.get(), "Label").getValueByName("_label").toWString(), L"a\nb");

    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(kiv::connectSignal(
        label_.get(), kiv::EventId(gui::kActionExecSignal.id, gui::kActionExecSignal.key),
        spy.get(), "onActionExec", false));
    QWidget* ui = qtWidget(label_.get());
    // The size makes sure that the click at 5, 5 falls inside the label.
    ui->resize(60, 20);
    QTest::mouseClick(ui, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Comparing the whole list also proves that one click runs the action exactly once.
    EXPECT_EQ(guitest::records(spy.get()), std::vector<std::wstring>{L"exec kiv.gui.Label"});

    Record none;
    Order order;
    // 17 is the answer for a property this class does not have, as opposed to 0 for one it has but
    // refuses.
    EXPECT_EQ(label_->getProperty("ImageURL", none, order), 17);
}

class GuiImageWidget : public ::testing::Test {
protected:
    // The body runs after the members below are built, so the directory already exists. notes.png
    // is there and has a picture's name but holds text, which separates a file that cannot be
    // decoded from one that is missing.
    GuiImageWidget() {
        QImage blue(100, 50, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        blue.save(dir_.filePath("blue.png"));
        QFile notes(dir_.filePath("notes.png"));
        if (notes.open(QIODevice::WriteOnly)) notes.write("not a picture");
    }
    std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }
    gui::IImageWidget* image() { return gui::IImageWidget::cast(widget_.get()); }
    // grab() renders the widget into a pixmap, so it need not be on the screen.
    QImage shown() { return qtWidget(widget_.get())->grab().toImage(); }

    // The order matters at both ends: the application comes before the widget, and the widget,
    // declared last, is destroyed before the directory removes its files.
    kiv::IComponent* application_ = guitest::application();
    QTemporaryDir dir_;
    Made widget_{"kiv.gui.ImageWidget"};
};

TEST_F(GuiImageWidget, AUrlThatGivesNoPictureIsReportedAndKept) {
    qtWidget(widget_.get())->resize(300, 200);
    const struct {
        std::string url;
        kiv::RESULT result;
        bool painted;
    } cases[] = {
        {path("blue.png"), kiv::RESULT_OK, true},
        {"no/such/picture.png", kiv::RESULT_NONE, false},
        {path("notes.png"), kiv::RESULT_NONE, false},
    };
    // The good picture comes first, so the two failing cases also show that a failed load drops
    // the old picture. The URL reads back as given even then.
    for (const auto& c : cases) {
        EXPECT_EQ(setOne(widget_.get(), "ImageURL", "_imageURL", c.url), c.result) << c.url;
        EXPECT_EQ(getAll(widget_.get(), "ImageURL").getValueByName("_imageURL").toString(), c.url);
        const QImage picture = shown();
        EXPECT_EQ(picture.pixelColor(150, 100) == QColor(Qt::blue), c.painted) << c.url;
        // Fitted and centred: the bands above and below stay clear.
        EXPECT_NE(picture.pixelColor(150, 10), QColor(Qt::blue)) << c.url;
    }
    // The last case left the widget without a picture, so the good one is loaded again before the
    // modes are compared.
    ASSERT_EQ(setOne(widget_.get(), "ImageURL", "_imageURL", path("blue.png")), 3);
    ASSERT_EQ(setOne(widget_.get(), "DrawImageMode", "_drawImageMode", 1), 3);
    EXPECT_EQ(shown().pixelColor(150, 10), QColor(Qt::blue));
    // An unknown mode is stored and read back unchanged but drawn like mode 0. The picture then
    // spans x from 100 to 199, so x = 50 is clear, where a fitted picture would have covered it.
    ASSERT_EQ(setOne(widget_.get(), "DrawImageMode", "_drawImageMode", 7), 3);
    EXPECT_EQ(getAll(widget_.get(), "DrawImageMode").getValueByName("_drawImageMode").toInt32(), 7);
    EXPECT_NE(shown().pixelColor(50, 100), QColor(Qt::blue));
    EXPECT_EQ(shown().pixelColor(150, 100), QColor(Qt::blue));
    ASSERT_EQ(setOne(widget_.get(), "Antialias", "_antialias", false), 3);
    EXPECT_FALSE(getAll(widget_.get(), "Antialias").getValueByName("_antialias").toBool());
    Record none;
    Order order;
    EXPECT_EQ(widget_->getProperty("FontColor", none, order), 17);
}

TEST_F(GuiImageWidget, RawPixelsNeedEveryByteOfThePicture) {
    const int width = 3;
    const int height = 2;
    const int bytesPerLine = 12;  // three RGB888 pixels, padded to four bytes
    std::vector<std::uint8_t> pixels(bytesPerLine * height, 0xff);
    const int format = QImage::Format_RGB888;
    // The picture needs 12 * 2 = 24 bytes. This buffer has 23 and must be refused, since the last
    // row would be read past its end.
    std::vector<std::uint8_t> shortBuffer(pixels.begin(), pixels.end() - 1);
    EXPECT_EQ(image()->setImageData(shortBuffer, width, height, format), 0);
    EXPECT_EQ(image()->setImageData(pixels, width, height, format), 3);
    EXPECT_EQ(image()->setImageData(pixels, width, height, 999), 0);
    EXPECT_EQ(image()->setImageData(pixels, -3, height, format), 0);
    EXPECT_EQ(image()->setImageData({}, 0, 0, format), 0);
}

// The same operation called by name, as scripts reach it; a picture too large for any buffer is
// refused before its size is worked out in full.
TEST_F(GuiImageWidget, RawPixelsByNameTakeOnlyAWholePicture) {
    const std::vector<std::uint8_t> pixels(12 * 2, 0x80);  // 3 x 2 RGB888, rows padded to 12
    // The 24 bytes are too few for 3x3, which needs 36, but more than enough for 2x2 in RGB32,
    // which needs 16: surplus bytes are accepted. The largest case, at 8 bytes a pixel, comes to
    // about 2 to the 65th and would overflow even a 64-bit product.
    const struct {
        int width;
        int height;
        int format;
        kiv::RESULT result;
    } cases[] = {
        {3, 2, QImage::Format_RGB888, kiv::RESULT_OK},
        {3, 3, QImage::Format_RGB888, kiv::RESULT_NONE},
        {2, 2, QImage::Format_RGB32, kiv::RESULT_OK},
        {0x7fffffff, 0x7fffffff, QImage::Format_RGBA64, kiv::RESULT_NONE},
        {1, 0x7fffffff, QImage::Format_RGB32, kiv::RESULT_NONE},
        {3, 2, QImage::Format_Invalid, kiv::RESULT_NONE},
    };
    for (const auto& c : cases) {
        // Arguments are passed by address, so each case copies its constants into variables of its
        // own.
        std::vector<std::uint8_t> data = pixels;
        int width = c.width;
        int height = c.height;
        int format = c.format;
        EXPECT_EQ(guitest::call(widget_.get(), "setImageData", {&data, &width, &height, &format}),
                  c.result)
            << c.width << "x" << c.height << " format " << c.format;
    }
    // The last picture taken (the 2 x 2 one) fills the square widget.
    qtWidget(widget_.get())->resize(100, 100);
    // Each byte is 0x80, so every channel is the same whatever the byte order. The refused calls
    // after the 2x2 picture did not clear it, unlike a failed URL.
    EXPECT_EQ(shown().pixelColor(50, 50), QColor(0x80, 0x80, 0x80));
}

TEST_F(GuiImageWidget, LoadImageReportsOnlyAPictureThatLoaded) {
    Made spy("kiv.guitest.Spy");
    // Listening starts before the first load, so the empty list below proves that a failed load
    // sends nothing.
    ASSERT_TRUE(guitest::listen(widget_.get(), spy.get(), {gui::kPreviewLoadedSignal}));
    EXPECT_EQ(image()->loadPreviewImage(L"no/such/picture.png"), 0);
    EXPECT_TRUE(guitest::records(spy.get()).empty());
    EXPECT_EQ(image()->loadPreviewImage(dir_.filePath("blue.png").toStdWString()), 3);
    EXPECT_EQ(guitest::records(spy.get()).size(), 1u);
}

}  // namespace
