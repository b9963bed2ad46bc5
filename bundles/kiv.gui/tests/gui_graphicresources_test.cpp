// The icon, image, bitmap and painter components, the file resource cache and the system icons:
// icon ids that do not resolve against files that give no icon, images copied out of the
// caller's bytes, read-back of the image's layout, and the cache's use counts.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::Made;
using kiv::Order;
using kiv::data::Record;

std::wstring wide(const QString& text) {
    return text.toStdWString();
}

// A folder with a 32 x 32 picture "icon.png" and a text file "notes.png".
class PictureFolder {
public:
    PictureFolder() {
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(QColor(10, 20, 30));
        picture.save(dir_.filePath("icon.png"));
        QFile text(dir_.filePath("notes.png"));
        text.open(QIODevice::WriteOnly);
        text.write("not a picture");
    }
    std::wstring path(const char* name) const { return wide(dir_.filePath(name)); }

private:
    QTemporaryDir dir_;
};

const QIcon& qtIcon(kiv::IComponent* icon) {
    return *reinterpret_cast<const QIcon*>(static_cast<uintptr_t>(icon->owner()));
}

const QImage& qtImage(kiv::IComponent* image) {
    return *reinterpret_cast<const QImage*>(static_cast<uintptr_t>(image->owner()));
}

TEST(GuiGraphicResources, IconIdThatDoesNotResolveAgainstAFileThatGivesNoIcon) {
    guitest::application();
    PictureFolder folder;
    struct Case {
        std::wstring id;
        kiv::RESULT set;
        bool loaded;  // the icon holds the picture afterwards
    };
    const Case cases[] = {
        {L"no/such/folder/icon.png", kiv::RESULT_NONE, false},
        {folder.path("notes.png"), kiv::RESULT_NONE, false},
        {folder.path("icon.png"), kiv::RESULT_OK, true},
    };
    for (const Case& c : cases) {
        Made icon("kiv.gui.Icon");
        Record in;
        in.setValueByName("_resourceID", c.id);
        EXPECT_EQ(icon->setProperty("resourceid", in, Order::nil()), c.set);
        EXPECT_EQ(qtIcon(icon.get()).isNull(), !c.loaded);
        Record out;
        Order order;
        ASSERT_EQ(icon->getProperty("ResourceID", out, order), kiv::RESULT_OK);
        std::wstring stored;
        EXPECT_TRUE(out.getValueByName("_resourceID", stored));
        EXPECT_EQ(stored, c.id);
    }
}

TEST(GuiGraphicResources, AFailedLoadKeepsTheIconAndActualSizeScalesDown) {
    guitest::application();
    PictureFolder folder;
    Made icon("kiv.gui.Icon");
    std::wstring good = folder.path("icon.png");
    ASSERT_EQ(call(icon.get(), "loadFile", {&good}), kiv::RESULT_OK);
    for (std::wstring bad : {folder.path("missing.png"), folder.path("notes.png")}) {
        EXPECT_EQ(call(icon.get(), "loadFile", {&bad}), kiv::RESULT_NONE);
        EXPECT_FALSE(qtIcon(icon.get()).isNull());
    }
    int width = 16, height = 16, mode = 0, state = 0, outWidth = 0, outHeight = 0;
    ASSERT_EQ(
        call(icon.get(), "actualSize", {&width, &height, &mode, &state, &outWidth, &outHeight}),
        kiv::RESULT_OK);
    EXPECT_EQ(outWidth, 16);
    EXPECT_EQ(outHeight, 16);
    Made empty("kiv.gui.Icon");
    EXPECT_EQ(
        call(empty.get(), "actualSize", {&width, &height, &mode, &state, &outWidth, &outHeight}),
        kiv::RESULT_NONE);
}

TEST(GuiGraphicResources, ImageDataIsCopiedAndItsLengthChecked) {
    guitest::application();
    // 3 x 2 at 32 bits: 12 bytes a line, 24 in all.
    int width = 3, height = 2, format = QImage::Format_ARGB32;
    struct Case {
        unsigned length;
        kiv::RESULT set;
    };
    for (const Case& c :
         {Case{23, kiv::RESULT_NONE}, Case{24, kiv::RESULT_OK}, Case{40, kiv::RESULT_OK}}) {
        Made image("kiv.gui.Image");
        std::vector<unsigned char> bytes(c.length, 0x7f);
        kiv::ByteArray pixels;
        pixels.create(bytes.data(), c.length);
        EXPECT_EQ(call(image.get(), "setData", {&pixels, &width, &height, &format}), c.set)
            << c.length;
        EXPECT_EQ(image->isReady(), c.set == kiv::RESULT_OK);
        if (c.set != kiv::RESULT_OK) continue;
        pixels.getBuffer()[0] = 0;
        pixels = kiv::ByteArray();
        EXPECT_EQ(qtImage(image.get()).constBits()[0], 0x7f);
    }
    Made image("kiv.gui.Image");
    kiv::ByteArray pixels;
    int bad = 999;
    std::vector<unsigned char> bytes(24, 0);
    pixels.create(bytes.data(), 24);
    EXPECT_EQ(call(image.get(), "setData", {&pixels, &width, &height, &bad}), kiv::RESULT_NONE);
}

TEST(GuiGraphicResources, ImagePropertiesReadTheLoadedImage) {
    guitest::application();
    PictureFolder folder;
    Made image("kiv.gui.Image");
    Record out;
    Order order;
    EXPECT_EQ(image->getProperty("Size", out, order), kiv::RESULT_NONE);
    EXPECT_TRUE(order.isEmpty());
    std::wstring file = folder.path("icon.png");
    ASSERT_EQ(call(image.get(), "loadFile", {&file}), kiv::RESULT_OK);
    std::wstring missing = folder.path("missing.png");
    EXPECT_EQ(call(image.get(), "loadFile", {&missing}), kiv::RESULT_NONE);
    const QImage& loaded = qtImage(image.get());
    struct Case {
        const char* name;
        const char* key;
        int expected;
    };
    const Case cases[] = {
        {"bytecount", "_byteCount", static_cast<int>(loaded.sizeInBytes())},
        {"Depth", "_depth", loaded.depth()},
        {"Format", "_format", static_cast<int>(loaded.format())},
        {"BytesPerLine", "_bytesPerLine", loaded.bytesPerLine()},
        {"ColorCount", "_colorCount", loaded.colorCount()},
        {"Size", "_width", 32},
        {"Size", "_height", 32},
    };
    for (const Case& c : cases) {
        Record values;
        Order read;
        ASSERT_EQ(image->getProperty(c.name, values, read), kiv::RESULT_OK) << c.name;
        int got = -1;
        EXPECT_TRUE(values.getValueByName(c.key, got)) << c.key;
        EXPECT_EQ(got, c.expected) << c.key;
    }
    EXPECT_EQ(qtImage(image.get()).sizeInBytes(), 32 * 32 * 4);

    Record values;
    values.setValueByName("_width", 1);
    for (const char* getOnly : {"Size", "Format", "ByteCount", "Depth", "BytesPerLine"}) {
        EXPECT_EQ(image->setProperty(getOnly, values, Order::nil()), kiv::RESULT_NO_PROPERTY);
    }
    Record onlyX;
    onlyX.setValueByName("_x", 100);
    EXPECT_EQ(image->setProperty("DotsPerMeter", onlyX, Order::nil()), kiv::RESULT_NONE);
}

TEST(GuiGraphicResources, BitmapAndPainterTakeValuesAndReadDefaults) {
    guitest::application();
    struct Case {
        const char* classId;
        const char* name;
        const char* key;
        kiv::RESULT set;  // with the value present
    };
    const Case cases[] = {
        {"kiv.gui.Bitmap", "Width", "_width", kiv::RESULT_NO_PROPERTY},
        {"kiv.gui.Bitmap", "depth", "_depth", kiv::RESULT_OK},
        {"kiv.gui.Painter", "Opacity", "_opacity", kiv::RESULT_OK},
        {"kiv.gui.Painter", "FONT", "_font", kiv::RESULT_OK},
    };
    for (const Case& c : cases) {
        Made made(c.classId);
        Record in;
        in.setValueByName(c.key, 5);
        EXPECT_EQ(made->setProperty(c.name, in, Order::nil()), c.set) << c.name;
        if (c.set == kiv::RESULT_OK) {
            EXPECT_EQ(made->setProperty(c.name, Record(), Order::nil()), kiv::RESULT_NONE);
        }
        Record out;
        Order order;
        ASSERT_EQ(made->getProperty(c.name, out, order), kiv::RESULT_OK) << c.name;
        double got = -1;
        EXPECT_TRUE(out.getValueByName(c.key, got));
        EXPECT_EQ(got, 0) << c.name;
        EXPECT_EQ(order.string(), c.key);
    }
}

kiv::IComponent* cached(kiv::IComponent* cache, const char* what, std::wstring path,
                        kiv::RESULT* result = nullptr) {
    kiv::IComponent* out = nullptr;
    const kiv::RESULT r = call(cache, what, {&path, &out});
    if (result != nullptr) *result = r;
    return out;
}

TEST(GuiGraphicResources, CacheKeepsAComponentWhileUsesRemain) {
    guitest::application();
    PictureFolder folder;
    Made cache("kiv.gui.FileResourceCache");
    std::wstring file = folder.path("icon.png");
    for (const char* kind : {"Icon", "Image"}) {
        const std::string add = std::string("add") + kind;
        const std::string drop = std::string("release") + kind;
        const char* get = kind[1] == 'c' ? "icon" : "image";
        kiv::RESULT result = kiv::RESULT_OK;
        EXPECT_EQ(cached(cache.get(), get, file, &result), nullptr);
        EXPECT_EQ(result, kiv::RESULT_NONE);

        ASSERT_EQ(call(cache.get(), add, {&file}), kiv::RESULT_OK);
        ASSERT_EQ(call(cache.get(), add, {&file}), kiv::RESULT_OK);
        kiv::IComponent* first = cached(cache.get(), get, file);
        ASSERT_NE(first, nullptr) << kind;
        EXPECT_EQ(cached(cache.get(), get, file), first);
        ASSERT_EQ(call(cache.get(), drop, {&file}), kiv::RESULT_OK);
        EXPECT_EQ(cached(cache.get(), get, file), first) << kind;
        ASSERT_EQ(call(cache.get(), drop, {&file}), kiv::RESULT_OK);
        EXPECT_EQ(cached(cache.get(), get, file, &result), nullptr);
        EXPECT_EQ(result, kiv::RESULT_NONE);
        // A path without an entry is ignored.
        EXPECT_EQ(call(cache.get(), drop, {&file}), kiv::RESULT_OK);
    }
}

TEST(GuiGraphicResources, CacheTriesAFailedLoadAgain) {
    guitest::application();
    QTemporaryDir dir;
    Made cache("kiv.gui.FileResourceCache");
    std::wstring file = wide(dir.filePath("late.png"));
    ASSERT_EQ(call(cache.get(), "addImage", {&file}), kiv::RESULT_OK);
    kiv::RESULT result = kiv::RESULT_OK;
    EXPECT_EQ(cached(cache.get(), "image", file, &result), nullptr);
    EXPECT_EQ(result, kiv::RESULT_NONE);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("late.png")));
    kiv::IComponent* image = cached(cache.get(), "image", file, &result);
    EXPECT_EQ(result, kiv::RESULT_OK);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(qtImage(image).width(), 4);
    EXPECT_EQ(call(cache.get(), "releaseImage", {&file}), kiv::RESULT_OK);
}

TEST(GuiGraphicResources, SystemIconAnswersNothingForAnUnknownName) {
    guitest::application();
    Made icons("kiv.gui.SystemIcon");
    std::wstring name = L"warning";
    kiv::IComponent* out = icons.get();
    EXPECT_EQ(call(icons.get(), "icon", {&name, &out}), kiv::RESULT_NONE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(call(icons.get(), "clear"), kiv::RESULT_OK);
}

}  // namespace
