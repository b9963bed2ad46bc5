// Thumbnails of the symbol library's files, directly and through "kiv.pxlt.ImageUtil".

#include <gtest/gtest.h>
#include <QImage>

#include "kiv.pxlt/library/thumbnails.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "kivtest/tempdir.h"
#include "pxlttesting.h"
#include "symbollibrarytesting.h"

namespace {

using kiv::pxlt::makeThumbnail;

// Checks what makeThumbnail returns and writes for the kinds of file in the symbol library, and
// the same result through the component's getThumbnail. The test files are made by name in a
// temporary folder, because the suffix matters as much as the content. Pictures and SVG come back
// as PNG fitted into 48 by 48, which this helper decodes to compare sizes, while a drawing hands
// out the bytes stored in it. A refused file leaves the caller's buffer as it was, which several
// tests see by putting a known value there first.
QSize decodedSize(const QByteArray& bytes) {
    return QImage::fromData(bytes, "PNG").size();
}

class ThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override { pxlttest::qtApplication(); }
    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name)); }

    kivtest::TempDir dir;
};

TEST_F(ThumbnailTest, PicturesFitIntoFortyEightSquare) {
    struct Case {
        const char* name;
        int width;
        int height;
        QSize expected;
    };
    // Pictures are only shrunk, by their longer side: 100x50 is scaled by 0.48 to 48x24 and 20x96
    // by half to 10x48, while 30x30 and 48x48 keep their size.
    const Case cases[] = {{"wide.png", 100, 50, {48, 24}},
                          {"tall.png", 20, 96, {10, 48}},
                          {"small.png", 30, 30, {30, 30}},
                          {"edge.png", 48, 48, {48, 48}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(pxlttest::writePng(dir.file(c.name), c.width, c.height));
        QByteArray bytes;
        ASSERT_TRUE(makeThumbnail(path(c.name), bytes)) << c.name;
        EXPECT_EQ(decodedSize(bytes), c.expected) << c.name;
    }
}

TEST_F(ThumbnailTest, SmallPictureIsReencodedNotCopied) {
    // Stored without compression: the thumbnail is a fresh, compressed encoding.
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(path("small.png"), "PNG", 100));
    QFile file(path("small.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QByteArray bytes;
    ASSERT_TRUE(makeThumbnail(path("small.png"), bytes));
    EXPECT_NE(bytes, stored);
    EXPECT_EQ(decodedSize(bytes), QSize(30, 30));
}

TEST_F(ThumbnailTest, OnlyExactCompleteSuffixesCount) {
    // Each file is a real PNG, so only the name can be the reason for the refusal: the complete
    // suffix of a.b.png is b.png, and capitals do not match png.
    for (const char* name : {"a.b.png", "upper.PNG", "picture.jpg", "noext"}) {
        ASSERT_TRUE(pxlttest::writePng(dir.file(name), 10, 10));
        QByteArray bytes("unchanged");
        EXPECT_FALSE(makeThumbnail(path(name), bytes)) << name;
        EXPECT_EQ(bytes, QByteArray("unchanged")) << name;
    }
}

TEST_F(ThumbnailTest, DrawingGivesItsStoredBytesExactly) {
    // Larger than the square and with a tail that begins with a zero byte: scaling, encoding anew
    // or stopping at the zero would each change the bytes.
    const QByteArray stored = pxlttest::pngBytes(200, 100) + QByteArray("\0tail", 5);
    ASSERT_TRUE(pxlttest::writeDrawing(dir.file("with.pxl"), stored));
    ASSERT_TRUE(pxlttest::writeDrawing(dir.file("without.pxl")));
    QByteArray bytes;
    ASSERT_TRUE(makeThumbnail(path("with.pxl"), bytes));
    EXPECT_EQ(bytes, stored);
    QByteArray untouched("x");
    EXPECT_FALSE(makeThumbnail(path("without.pxl"), untouched));
    EXPECT_EQ(untouched, QByteArray("x"));
}

TEST_F(ThumbnailTest, SvgIsRenderedIntoTheSquare) {
    ASSERT_TRUE(pxlttest::writeSvg(dir.file("shape.svg"), 200, 100));
    QByteArray bytes;
    ASSERT_TRUE(makeThumbnail(path("shape.svg"), bytes));
    const QImage image = QImage::fromData(bytes, "PNG");
    EXPECT_EQ(image.size(), QSize(48, 24));
    EXPECT_EQ(QColor(image.pixel(24, 12)), QColor(Qt::red));
    ASSERT_TRUE(pxlttest::writeBytes(dir.file("broken.svg"), "<svg"));
    EXPECT_FALSE(makeThumbnail(path("broken.svg"), bytes));
}

TEST_F(ThumbnailTest, UnreadableAndOversizedPicturesGiveNothing) {
    ASSERT_TRUE(pxlttest::writeBytes(dir.file("text.png"), "not a picture"));
    // Only the announced size is huge: 20000 by 6000 is 120 million pixels. The file fair.png
    // below differs in nothing but that size, so the refusal here rests on it.
    ASSERT_TRUE(pxlttest::writeBytes(dir.file("huge.png"), pxlttest::pngAnnouncing(20000, 6000)));
    QByteArray bytes;
    EXPECT_FALSE(makeThumbnail(path("text.png"), bytes));
    EXPECT_FALSE(makeThumbnail(path("missing.png"), bytes));
    EXPECT_FALSE(makeThumbnail(path("huge.png"), bytes));
    EXPECT_TRUE(bytes.isEmpty());
    // The same forged header at a modest size is read as far as the file goes.
    ASSERT_TRUE(pxlttest::writeBytes(dir.file("fair.png"), pxlttest::pngAnnouncing(1, 1)));
    EXPECT_TRUE(makeThumbnail(path("fair.png"), bytes));
}

class ImageUtilComponentTest : public pxlttest::PxltComponentTest {};

TEST_F(ImageUtilComponentTest, GetThumbnailByNameFillsTheBytesOrLeavesThem) {
    pxlttest::qtApplication();
    kivtest::TempDir dir;
    ASSERT_TRUE(pxlttest::writePng(dir.file("wide.png"), 100, 50));
    kiv::IComponent* util = make("kiv.pxlt.ImageUtil");
    ASSERT_NE(util, nullptr);
    std::wstring file = dir.wfile("wide.png");
    kiv::ByteArray bytes;
    ASSERT_EQ(kivtest::call(util, "getThumbnail", file, bytes), kiv::RESULT_OK);
    const QByteArray encoded(reinterpret_cast<const char*>(bytes.getBuffer()),
                             static_cast<int>(bytes.size()));
    EXPECT_EQ(decodedSize(encoded), QSize(48, 24));
    std::wstring other = dir.wfile("a.b.png");
    kiv::ByteArray kept;
    // One byte is already in the buffer: the refused call answers RESULT_NONE and keeps it.
    kept.create(reinterpret_cast<const unsigned char*>("k"), 1);
    EXPECT_EQ(kivtest::call(util, "getThumbnail", other, kept), kiv::RESULT_NONE);
    EXPECT_EQ(kept.size(), 1u);
    kiv::data::Record record;
    kiv::Order order;
    EXPECT_EQ(util->setProperty("Anything", record, order), kiv::RESULT_NO_PROPERTY);
}

}  // namespace
