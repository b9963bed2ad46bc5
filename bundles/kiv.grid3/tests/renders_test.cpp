/*
 * Paints the cell renders that a cache host hands out by name into small images, and judges them
 * by pixels, tooltips and the drawn-or-not answer. The fixture's table has two rows: tests write
 * into the first, while the second stays unset and serves as the missing value. A render is
 * fetched through the host's cache and then gets a field, the common style and, where needed, a
 * record of part options. Image files go to a temporary folder that a resource alias makes
 * reachable, so they must be written before the render that names them is used.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <string>

#include "cachehost.h"
#include "grid3testing.h"
#include "kiv.grid3/cells/irender.h"
#include "kiv.grid3/cells/textrenders.h"
#include "kiv.grid3/cells/valuerenders.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv.grid3/value/valuetexts.h"
#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::data::Record;

// Gives a painting its per-part options. The record is returned by reference, so the object has to
// outlive the drawField call it is passed to.
class PartOptions : public G3::IRenderData {
public:
    const Record& renderOptions() override { return options; }
    Record options;
};

class RenderTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        host = std::make_unique<grid3test::CacheHost>();
        ASSERT_TRUE(items.create(kiv::BTABLE_BASE));
        ASSERT_TRUE(items.setMetaDefine(grid3test::itemMeta()));
        ASSERT_TRUE(items.createByIdArray({"r1", "r2"}));
        style.font.setPointSizeF(10);
        kiv::appendResourceAlias(L"g3render", kiv::toWString(folder.path()));
    }
    void TearDown() override {
        // The host goes first, while what the base fixture set up still stands; left to the
        // member's destructor it would outlive the base TearDown. Pointers obtained from render()
        // must not be used after this.
        host.reset();
        Grid3Test::TearDown();
    }

    // Reading row 1 succeeds too: a value that was never set comes back as a field without a
    // value, not as a failed read.
    kiv::BField field(const wchar_t* name, int row = 0) {
        kiv::BField out;
        EXPECT_TRUE(items.getValue(row, name, out));
        return out;
    }
    // Every call overwrites the name in row 0, but leaves the other columns alone, so a number set
    // earlier in "no" or "price" can still be read afterwards.
    kiv::BField text(const std::wstring& value) {
        items.setValue(0, L"name", value);
        return field(L"name");
    }
    // Each call takes a new part serial and so asks under a new key, even for the same name.
    // Getting the same pointer twice therefore shows that the render is shared between parts, not
    // that one key was found again.
    G3::IRender* render(const wchar_t* name, const Record& params = Record::nil()) {
        return host->cache()->getRender(name, GCache::partKey(name, host->cache()->newPartSerial()),
                                        params);
    }
    // A white cell with what the painting drew.
    QImage paint(const QSize& size, const std::function<void(QPainter&)>& draw) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        draw(painter);
        return image;
    }
    QImage paintField(G3::IRender* render, kiv::BField cell, const QSize& size,
                      G3::IRenderData* part = nullptr, bool* result = nullptr) {
        return paint(size, [&](QPainter& painter) {
            const bool drawn =
                render->drawField(host.get(), &painter, QSizeF(size), &style, cell, part);
            if (result != nullptr) *result = drawn;
        });
    }
    // An empty list is turned into "(none)" to tell a render that offers no tooltip from one that
    // offers an empty text.
    QString tooltipOf(G3::IRender* render, kiv::BField cell) {
        QList<QVariant> values;
        render->tooltip(host.get(), cell, values);
        return values.isEmpty() ? QString("(none)") : values.front().toString();
    }
    // Writes a solid red 8 x 8 PNG, the colour that reddish() looks for, and returns its alias
    // path rather than the path on disk.
    std::wstring writeImage(const std::string& name) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(QString::fromStdString(folder.file(name)), "PNG"));
        return L":g3render/" + kiv::toWString(name);
    }
    static bool hasColour(const QImage& image, const std::function<bool(const QColor&)>& test) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (test(image.pixelColor(x, y))) return true;
            }
        }
        return false;
    }
    static bool reddish(const QColor& c) {
        return c.red() > 200 && c.green() < 80 && c.blue() < 80;
    }

    std::unique_ptr<grid3test::CacheHost> host;
    kiv::BTable items;
    GCellStyle style;
    kivtest::TempDir folder;
};

TEST_F(RenderTest, TheThirteenNamesCompareExactlyAndSharedOnesAreOneObject) {
    EXPECT_EQ(host->renderFactories().names().size(), 13u);
    EXPECT_EQ(render(L"txt"), nullptr);
    EXPECT_EQ(render(L"Text"), nullptr);
    G3::IRender* text = render(L"text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(render(L"text"), text);
    // The value 5 combines the two bits that the check box (1) and the image group (4) carry
    // singly.
    EXPECT_EQ(text->flags, 5);
    EXPECT_EQ(render(L"checkbox")->flags, 1);
    G3::IRender* group = render(L"imagegroup");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->flags, 4);
    EXPECT_NE(render(L"imagegroup"), group);  // each part its own list
}

TEST_F(RenderTest, CheckBoxStatesFromTexts) {
    // Tick and fill vary independently: "-1" shows both, while "TRUE" is filled without a tick and
    // has the empty box as its tip. Only the lower-case "true" ticks the box, so the comparison is
    // case-sensitive.
    const struct {
        const wchar_t* text;
        bool ticked;
        bool filled;
        const char* tip;
    } cases[] = {{L"是", true, false, "■"},   {L"1", true, false, "■"},
                 {L"true", true, false, "■"}, {L"否", false, false, "□"},
                 {L"0", false, false, "□"},   {L"false", false, false, "□"},
                 {L"-1", true, true, "■"},    {L"TRUE", false, true, "□"}};
    G3::IRender* box = render(L"checkbox");
    for (const auto& c : cases) {
        const QImage image = paint(QSize(60, 60), [&](QPainter& painter) {
            box->draw(host.get(), &painter, QSizeF(60, 60), &style, c.text);
        });
        // The tick is looked for in a 5 x 5 patch by its darkest pixel, so a thin or smoothed
        // stroke is found even if it misses a given point. The fill is a light tint, hence the
        // much higher limit of 250 at a single pixel below.
        int darkest = 255;
        for (int y = 38; y <= 42; ++y) {
            for (int x = 12; x <= 16; ++x)
                darkest = std::min(darkest, image.pixelColor(x, y).red());
        }
        EXPECT_EQ(darkest < 215, c.ticked) << QString::fromStdWString(c.text).toStdString();
        EXPECT_EQ(image.pixelColor(25, 35).red() < 250, c.filled)
            << QString::fromStdWString(c.text).toStdString();
        EXPECT_EQ(tooltipOf(box, text(c.text)), QString::fromUtf8(c.tip));
    }
    EXPECT_EQ(tooltipOf(box, field(L"name", 1)), QString::fromUtf8("□"));  // no value
    bool result = false;
    // A missing value still draws an empty box and reports success, unlike the text render, which
    // answers false for it.
    paintField(box, field(L"name", 1), QSize(60, 60), nullptr, &result);
    EXPECT_TRUE(result);
}

TEST_F(RenderTest, ColourToolTips) {
    G3::IRender* colour = render(L"color");
    // Red sits in the lowest byte and alpha in the highest: 0x000000FF is red 255 with alpha 0,
    // and the alpha appears as a fourth number. With alpha 255, as in the next value, only three
    // numbers are shown.
    items.setValue(0, L"no", 0x000000FF);
    EXPECT_EQ(tooltipOf(colour, field(L"no")), "255,0,0,0");
    items.setValue(0, L"no", static_cast<int>(0xFF0000FFu));
    EXPECT_EQ(tooltipOf(colour, field(L"no")), "255,0,0");
    EXPECT_EQ(tooltipOf(colour, text(L"1,2,3")), "1,2,3");
    EXPECT_EQ(tooltipOf(colour, field(L"no", 1)), QString::fromUtf8("未定义"));
    bool result = false;
    // The text() call above changed only the name, so "no" still holds the opaque red.
    const QImage image = paintField(colour, field(L"no"), QSize(100, 20), nullptr, &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(reddish(image.pixelColor(10, 10)));
    // Two components do not make a colour. The flag was true from the painting before, so the
    // false can only come from this call.
    paintField(colour, text(L"1,2"), QSize(100, 20), nullptr, &result);
    EXPECT_FALSE(result);
}

TEST_F(RenderTest, AFloatIsDrawnWithTwoDecimals) {
    items.setValue(0, L"price", 3.14159);
    G3::IRender* number = render(L"float");
    const QImage drawn = paintField(number, field(L"price"), QSize(120, 30));
    const auto asText = [&](const wchar_t* shown) {
        return paint(QSize(120, 30), [&](QPainter& painter) {
            number->draw(host.get(), &painter, QSizeF(120, 30), &style, shown);
        });
    };
    // Whole images are compared: with the same size and style, equal texts give equal pixels. The
    // second comparison proves that the unrounded text would look different.
    EXPECT_EQ(drawn, asText(L"3.14"));
    EXPECT_NE(drawn, asText(L"3.14159"));
    EXPECT_EQ(tooltipOf(number, field(L"price")).left(4), "3.14");
}

TEST_F(RenderTest, APenIsDrawnAtMostFourWide) {
    std::string written;
    ASSERT_TRUE(G3::formatPenText(QPen(QBrush(Qt::black), 10), written));
    bool result = false;
    const QImage image =
        paintField(render(L"pen"), text(kiv::toWString(written)), QSize(100, 40), nullptr, &result);
    EXPECT_TRUE(result);
    int dark = 0;
    // Counts the dark pixels down one column, which is the thickness of the horizontal line: a pen
    // of width 10 must leave 4.
    for (int y = 0; y < 40; ++y) dark += image.pixelColor(50, y).red() < 128 ? 1 : 0;
    EXPECT_EQ(dark, 4);
}

TEST_F(RenderTest, ABrushFillsItsSwatchOtherTextsDrawNothing) {
    std::string written;
    ASSERT_TRUE(G3::formatBrushText(QBrush(Qt::red), written));
    G3::IRender* brush = render(L"brush");
    bool result = false;
    QImage image =
        paintField(brush, text(kiv::toWString(written)), QSize(100, 40), nullptr, &result);
    EXPECT_TRUE(result);
    EXPECT_TRUE(reddish(image.pixelColor(20, 20)));
    // A text that is no brush must both answer false and leave the swatch area white.
    image = paintField(brush, text(L"1#2#3#4#5"), QSize(100, 40), nullptr, &result);
    EXPECT_FALSE(result);
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));
}

TEST_F(RenderTest, AnImageGroupDrawsOnlyIndexesItHolds) {
    Record params("render");
    for (int i = 0; i < 3; ++i) {
        params.push("i").setValueByName("image", writeImage("g" + std::to_string(i) + ".png"));
    }
    G3::IRender* group = render(L"imagegroup", params);
    bool result = false;
    // With three images the valid indexes are 0 to 2, so 3 is the first one past the end. It draws
    // nothing, yet the render still reports success.
    items.setValue(0, L"no", 3);
    QImage image = paintField(group, field(L"no"), QSize(20, 20), nullptr, &result);
    EXPECT_TRUE(result);
    EXPECT_FALSE(hasColour(image, reddish));
    items.setValue(0, L"no", 2);
    image = paintField(group, field(L"no"), QSize(20, 20), nullptr, &result);
    EXPECT_TRUE(hasColour(image, reddish));
}

TEST_F(RenderTest, RichTextLoadsNoImageItNames) {
    writeImage("shown.png");
    // The path on disk is used instead of the alias, so that the plain QTextDocument below can
    // load the file. Without that control, a wrong path would make the later checks pass for no
    // reason.
    const std::wstring path = folder.wfile("shown.png");
    const std::wstring html = L"<p>x<img src=\"" + path + L"\" width=\"20\" height=\"20\"></p>";
    QTextDocument open;
    open.setHtml(QString::fromStdWString(html));
    const QImage control =
        paint(QSize(80, 40), [&](QPainter& painter) { open.drawContents(&painter); });
    ASSERT_TRUE(hasColour(control, reddish));  // an ordinary document would show it

    for (const wchar_t* name : {L"richtext", L"richtextline"}) {
        G3::IRender* rich = render(name);
        const QImage image = paint(QSize(80, 40), [&](QPainter& painter) {
            rich->draw(host.get(), &painter, QSizeF(80, 40), &style, html);
        });
        EXPECT_FALSE(hasColour(image, reddish));
    }
}

TEST_F(RenderTest, AHintBadgeTakesItsColourAsArgb) {
    PartOptions part;
    // The bytes are alpha FF, red 00, green C0 and blue 00, which gives the opaque (0, 192, 0)
    // expected near the cell's left edge.
    part.options.setValueByName("color", static_cast<unsigned int>(0xFF00C000u));
    const QImage image = paintField(render(L"hinttext"), text(L"abc"), QSize(80, 40), &part);
    const QColor badge = image.pixelColor(3, 20);
    EXPECT_EQ(badge, QColor(0, 0xC0, 0));
}

TEST_F(RenderTest, TextRendersShowTheDisplayTextOrTheOwnersAnswer) {
    G3::IRender* plain = render(L"text");
    bool result = false;
    paintField(plain, text(L"短"), QSize(80, 30), nullptr, &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(tooltipOf(plain, text(L"短")), QString::fromStdWString(L"短"));
    // The host's answer takes precedence over the cell's own text and stays set from here on, so
    // the plain tooltip has to be checked before this.
    host->tooltipAnswer = L"提示";
    EXPECT_EQ(tooltipOf(plain, text(L"短")), QString::fromStdWString(L"提示"));
    paintField(plain, field(L"name", 1), QSize(80, 30), nullptr, &result);
    EXPECT_FALSE(result);  // no value: nothing drawn
}

}  // namespace
