// The linked and the embedded image entities: properties, painting in each mode, grips, the
// embedded PNG text, copies and the embedded image's "load" menu entry.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kivtest/filechoice.h"
#include "kx/base/base64.h"
#include "kx/base/language.h"
#include "kx/base/resource.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/embedimage.h"
#include "libpxlent/entities/image.h"
#include "libpxlent/entities/imagebox.h"
#include "object_testsupport.h"

namespace {

using kx::DbEmbedImage;
using kx::DbImage;
using kx::Variable;

// A picture: left half red, right half blue.
QImage twoColours(int width, int height) {
    // The picture is filled blue first and the left part painted over it. The division rounds
    // down, so an odd width gives the extra column to blue: width 5 has red columns 0 and 1 and
    // blue columns 2 to 4.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

// Paints the entity into a white canvas with its frame applied.
QImage paint(kx::DbEntity& entity, kx::View& view, int width = 120, int height = 120) {
    // The painter keeps its default transform, so a canvas pixel is a point in the entity's parent
    // space. To find the pixel for a position inside the entity, add its base: local (10, 10) with
    // base (10, 10) is pixel (20, 20).
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    entity.draw(view, painter);
    return canvas;
}

// The URL alias of a folder with a 40 x 20 picture "pic.png" and a text file "notes.png".
class ImageFiles {
public:
    // The folder member is initialised before this body runs although it is declared further down,
    // so its path is ready for the picture, the text file and the alias.
    ImageFiles() {
        twoColours(40, 20).save(dir.filePath("pic.png"), "PNG");
        // The file object goes out of scope at the end of the constructor, which closes it and
        // puts its text on disk before a test can load it.
        QFile notes(dir.filePath("notes.png"));
        notes.open(QIODevice::WriteOnly);
        notes.write("not a picture");
        // Each fixture registers the alias with its own temporary folder, so the tests write
        // ":h3img/..." and need not know the real path.
        kx::appendResourceAlias(L"h3img", dir.path().toStdWString());
    }
    // Removes the folder with its contents on destruction, so a picture has to be loaded while the
    // fixture is alive.
    QTemporaryDir dir;
};

class ImageEntityTest : public ::testing::Test {
protected:
    ImageEntityTest() { entitytest::ensureGuiApplication(); }
    entitytest::Scene scene;
    ImageFiles files;
};

// ---- the linked image

TEST_F(ImageEntityTest, LinkedImageLoadsItsUrlAndTakesThePixelSizeAtTheFirstPainting) {
    auto image = objecttest::make<DbImage>("image");
    ASSERT_NE(image, nullptr);
    QSize size;
    // Without a loaded picture there is no size to report, and the call says so by returning
    // false.
    EXPECT_FALSE(image->imageSize(size));
    EXPECT_EQ(objecttest::setTo(*image, "url", std::string(":h3img/pic.png")), kx::RES_SUCCESS);
    ASSERT_TRUE(image->imageSize(size));
    EXPECT_EQ(size, QSize(40, 20));

    // Loading makes the pixel size known to imageSize(), but the width property is still at its -1
    // marker. The next lines pin that the size is taken over by draw() and not by the URL write.
    Variable width;
    ASSERT_EQ(image->get("width", width), kx::RES_SUCCESS);
    double w = 0;
    ASSERT_TRUE(width.get(w));
    EXPECT_EQ(w, -1) << "not painted yet";

    // The base puts the 40 x 20 box on the canvas from (10, 10) to (50, 30), with the change from
    // red to blue at x = 30. The sampled points below are the middle of each half, the frame's
    // corner and a point outside.
    image->setBase(QPointF(10, 10));
    const QImage canvas = paint(*image, scene.view);
    EXPECT_EQ(image->width(), 40);
    EXPECT_EQ(image->height(), 20);
    // The bounds are in the entity's own coordinates, so they start at (0, 0) even though the base
    // is (10, 10).
    EXPECT_EQ(image->boundRect(), QRectF(0, 0, 40, 20));
    // Stretch: the picture at its own size, with the default black frame around it.
    EXPECT_EQ(canvas.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(40, 20), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(60, 40), QColor(Qt::white));
}

TEST_F(ImageEntityTest, LinkedImageThatFailsToLoadDrawsARedOutlineAndResetsThePen) {
    // Three ways to fail: no such file, a file that holds no picture, and a path that climbs out
    // of the alias folder. All three must end in the same state.
    for (const char* url : {":h3img/missing.png", ":h3img/notes.png", ":h3img/../etc/passwd"}) {
        SCOPED_TRACE(url);
        auto image = objecttest::make<DbImage>("image");
        ASSERT_NE(image, nullptr);
        // The pen is set before the URL because the failing load is what resets it. Written after
        // the URL, the green pen would simply stay and the check below could not see the reset.
        ASSERT_EQ(objecttest::setTo(*image, "pen", kx::KxPen(QPen(Qt::green, 3))), kx::RES_SUCCESS);
        // With no picture to take a size from, the box needs an explicit one to have an outline to
        // draw.
        ASSERT_EQ(objecttest::setTo(*image, "width", 30.0), kx::RES_SUCCESS);
        ASSERT_EQ(objecttest::setTo(*image, "height", 30.0), kx::RES_SUCCESS);
        // The write itself succeeds even though nothing could be loaded. The failure shows in
        // imageSize(), the pen and the painting.
        EXPECT_EQ(objecttest::setTo(*image, "url", std::string(url)), kx::RES_SUCCESS);
        QSize size;
        EXPECT_FALSE(image->imageSize(size));
        Variable pen;
        ASSERT_EQ(image->get("pen", pen), kx::RES_SUCCESS);
        kx::KxPen stored;
        ASSERT_TRUE(pen.get(stored));
        EXPECT_EQ(stored.pen(), QPen());
        image->setBase(QPointF(10, 10));
        const QImage canvas = paint(*image, scene.view);
        // The box runs from 10 to 40 in both directions, so (10, 20) is on its left edge and (25,
        // 25) is its middle, which stays unfilled.
        EXPECT_EQ(canvas.pixelColor(10, 20), QColor(255, 0, 0));
        EXPECT_EQ(canvas.pixelColor(25, 25), QColor(Qt::white));
    }
}

TEST_F(ImageEntityTest, SizeAndModeWritesOutsideTheirRangesAreRefused) {
    auto image = objecttest::make<DbImage>("image");
    auto embedded = objecttest::make<DbEmbedImage>("eimage");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(embedded, nullptr);
    // One write and its expected answer. The value is a double for all properties and is turned
    // into an integer for the mode when it is written.
    struct Case {
        kx::DbObject* object;
        const char* name;
        double value;
        kx::RESULT result;
    };
    // The rows run in order on the same two objects, so a refused write is checked against what
    // the rows before it left: mode 4 is refused after mode 3 was stored, and 3 must remain. The
    // linked image takes mode 3, the embedded one refuses it.
    const Case cases[] = {
        {image.get(), "width", 0, kx::RES_ERROR},
        {image.get(), "height", -3, kx::RES_ERROR},
        {image.get(), "width", 12.5, kx::RES_SUCCESS},
        {image.get(), "mode", 3, kx::RES_SUCCESS},
        {image.get(), "mode", 4, kx::RES_ERROR},
        {image.get(), "mode", 0, kx::RES_ERROR},
        {embedded.get(), "mode", 3, kx::RES_ERROR},
        {embedded.get(), "mode", 1, kx::RES_SUCCESS},
        {embedded.get(), "height", 0, kx::RES_ERROR},
        {embedded.get(), "width", 7, kx::RES_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        Variable before;
        // The old value is read just before the write, so that a refusal can be compared with
        // whatever was stored at that moment, default or not.
        c.object->get(c.name, before);
        // The mode is written as an integer and the sizes as doubles, so that a refusal comes from
        // the value and not from its type.
        const bool integer = std::string(c.name) == "mode";
        const kx::RESULT result =
            integer ? objecttest::setTo(*c.object, c.name, static_cast<long long>(c.value))
                    : objecttest::setTo(*c.object, c.name, c.value);
        EXPECT_EQ(result, c.result);
        Variable after;
        c.object->get(c.name, after);
        // Reading back as a double works for the integer mode too, so one comparison serves all
        // rows.
        double stored = 0;
        ASSERT_TRUE(after.get(stored));
        if (c.result == kx::RES_SUCCESS) {
            EXPECT_EQ(stored, c.value);
        } else {
            double old = 0;
            ASSERT_TRUE(before.get(old));
            EXPECT_EQ(stored, old);
        }
    }
    EXPECT_EQ(objecttest::setTo(*image, "width", std::string("wide")), kx::RES_ERROR);
    // One bad side is enough to refuse the call. The good height of 10 must not be taken either,
    // but the size read at the end shows just the later accepted 5 x 6.
    EXPECT_FALSE(image->resize(0, 10));
    EXPECT_TRUE(image->resize(5, 6));
    double w = 0, h = 0;
    EXPECT_TRUE(image->size(w, h));
    EXPECT_EQ(QSizeF(w, h), QSizeF(5, 6));
}

TEST_F(ImageEntityTest, FitCentresTheImageInTheDirectionWithRoomToSpare) {
    // The smaller of the two scales wins. For 200 x 100 in a 100 x 100 box that is 0.5, which
    // gives 100 x 50, and half of the 50 left over becomes the top offset of 25. The next line is
    // the same case turned on its side.
    EXPECT_EQ(kx::imagebox::fitRect(QSize(200, 100), 100, 100), QRectF(0, 25, 100, 50));
    EXPECT_EQ(kx::imagebox::fitRect(QSize(100, 200), 100, 100), QRectF(25, 0, 50, 100));
    // Across, the rectangle is whole-numbered.
    EXPECT_EQ(kx::imagebox::fitRect(QSize(30, 100), 100, 100), QRectF(35, 0, 30, 100));

    auto image = objecttest::make<DbEmbedImage>("eimage");
    ASSERT_NE(image, nullptr);
    // No mode is written before the first painting, so this also pins that an imported picture is
    // fitted. The box covers 10 to 110 and the picture fills it from y = 10 + 25 = 35 to y = 85,
    // with its colours meeting at x = 60.
    image->importFrom(QRectF(10, 10, 100, 100), twoColours(200, 100));
    const QImage canvas = paint(*image, scene.view);
    EXPECT_EQ(canvas.pixelColor(30, 30), QColor(Qt::white)) << "above the fitted picture";
    EXPECT_EQ(canvas.pixelColor(30, 60), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(90, 60), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(90, 100), QColor(Qt::white)) << "below it";

    // Mode 1 stretches the picture over the whole box, so the two points that were white above and
    // below the fitted picture now take the colour of their half.
    ASSERT_EQ(objecttest::setTo(*image, "mode", 1LL), kx::RES_SUCCESS);
    const QImage stretched = paint(*image, scene.view);
    EXPECT_EQ(stretched.pixelColor(30, 30), QColor(Qt::red));
    EXPECT_EQ(stretched.pixelColor(90, 100), QColor(Qt::blue));
}

TEST_F(ImageEntityTest, TileRepeatsThePictureOverTheBox) {
    auto image = objecttest::make<DbImage>("image");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(objecttest::setTo(*image, "url", std::string(":h3img/pic.png")), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*image, "mode", 3LL), kx::RES_SUCCESS);
    // The explicit size keeps the first painting from taking the picture's 40 x 20, which would
    // leave room for just one tile.
    ASSERT_EQ(objecttest::setTo(*image, "width", 100.0), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*image, "height", 50.0), kx::RES_SUCCESS);
    // Without a frame, the sampled pixels can come from nothing but the tiles.
    ASSERT_EQ(objecttest::setTo(*image, "pen", kx::KxPen(QPen(Qt::NoPen))), kx::RES_SUCCESS);
    const QImage canvas = paint(*image, scene.view);
    // Tiles of 40 x 20: red, blue, red, blue, red across; three rows down.
    for (int x : {5, 45, 85}) EXPECT_EQ(canvas.pixelColor(x, 5), QColor(Qt::red)) << x;
    // Row 45 lies in the third row of tiles, which starts at y = 40 and would reach 60. The box
    // ends at 50, so the white pixel at y = 55 below shows that this row is cut off at the box.
    for (int x : {25, 65}) EXPECT_EQ(canvas.pixelColor(x, 45), QColor(Qt::blue)) << x;
    EXPECT_EQ(canvas.pixelColor(5, 55), QColor(Qt::white));
}

TEST_F(ImageEntityTest, HitCrossingAndMaskUseTheBox) {
    auto image = objecttest::make<DbEmbedImage>("eimage");
    ASSERT_NE(image, nullptr);
    // Hit points and selection polygons are given in the parent's space: the box covers (100, 100)
    // to (140, 120) there, while the bounds stay at the local origin.
    image->setBase(QPointF(100, 100));
    ASSERT_TRUE(image->resize(40, 20));
    EXPECT_EQ(image->boundRect(), QRectF(0, 0, 40, 20));
    EXPECT_TRUE(image->hintTest(scene.view, QPointF(120, 110), 0.5, nullptr, false, 0));
    // x = 141 is 1 past the right edge, further than the 0.5 passed along.
    EXPECT_FALSE(image->hintTest(scene.view, QPointF(141, 110), 0.5, nullptr, false, 0));
    // The triangle covers the box's upper right corner: its slanted side passes x = 140 at y =
    // 102.5, below the corner at y = 100. None of the triangle's own corners lies in the box, so
    // testing those alone would miss it.
    EXPECT_TRUE(
        image->select(scene.view, entitytest::poly({{130, 90}, {150, 90}, {150, 115}}), true));
    // This triangle starts at x = 150, 10 to the right of the box, and touches nothing.
    EXPECT_FALSE(
        image->select(scene.view, entitytest::poly({{150, 90}, {170, 90}, {170, 105}}), true));

    // Filling the whole canvas after onClipChildren() makes the clip visible: green appears just
    // where painting is let through. The box is used at the origin, not at its base of (100, 100).
    QImage canvas(60, 60, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        // The inner scope ends the painter before the canvas is read.
        QPainter painter(&canvas);
        image->onClipChildren(scene.view, painter);
        painter.fillRect(0, 0, 60, 60, Qt::green);
    }
    EXPECT_EQ(canvas.pixelColor(30, 10), QColor(Qt::green)) << "the box at the group's origin";
    EXPECT_EQ(canvas.pixelColor(50, 10), QColor(Qt::white));
}

TEST_F(ImageEntityTest, SizeGripsOnlyWithTheGripEditorAndTheyResizeTheBox) {
    auto image = objecttest::make<DbImage>("image");
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->resize(40, 20));
    {
        // With this editor the entity may still offer grips, but none of type 4, the type its two
        // size grips have.
        entitytest::useEditor(scene.view, "SelectEditor");
        kx::EntityGrip grip(scene.view, image.get());
        image->getGripPoints(grip);
        for (int i = 0; i < grip.count(); ++i) EXPECT_NE(grip.at(i)->type(), 4) << "no size grips";
    }
    entitytest::useEditor(scene.view, "GripEditor");
    // Tooltips are translated in the context "entity".
    kx::setTranslateFunc(
        [](const std::string& context, const std::wstring& text) -> const std::wstring& {
            // The function returns a reference, so the text has to outlive the call, hence the
            // static. Each call overwrites it. Another context gives "?", which makes the tooltip
            // checks below fail.
            static std::wstring translated;
            translated = context == "entity" ? text : L"?";
            return translated;
        });
    {
        kx::EntityGrip grip(scene.view, image.get());
        image->getGripPoints(grip);
        // Grip 0 is not a size grip. Grip 1 changes the width and grip 2 the height, and
        // setGripPoints() is given these same indices further down.
        ASSERT_EQ(grip.count(), 3);
        // For 40 x 20 the width grip sits on the right edge a quarter of the way down, and the
        // height grip on the bottom edge a quarter of the way across.
        EXPECT_EQ(grip.at(1)->point(), QPointF(40, 5));
        EXPECT_EQ(grip.at(1)->tooltip(), L"宽度调节");
        EXPECT_EQ(grip.at(1)->type(), 4);
        EXPECT_EQ(grip.at(2)->point(), QPointF(10, 20));
        EXPECT_EQ(grip.at(2)->tooltip(), L"高度调节");
        EXPECT_EQ(grip.at(2)->fillBrush().color(), QColor(50, 50, 255));

        // The width grip takes x alone: the width becomes 55, and the y of 3 leaves the height at
        // 20.
        QPointF point(55, 3);
        EXPECT_TRUE(image->setGripPoints(grip, 1, point, kx::GripDragMove));
        EXPECT_EQ(image->width(), 55);
        EXPECT_EQ(image->height(), 20);
        // The height grip takes y alone: the height becomes 33, and the bounds checked at the end
        // still have the width of 55.
        point = QPointF(1, 33);
        EXPECT_TRUE(image->setGripPoints(grip, 2, point, kx::GripDragMove));
        EXPECT_EQ(image->height(), 33);
        // Dragging to the same point again changes nothing, and the result says so.
        EXPECT_FALSE(image->setGripPoints(grip, 2, point, kx::GripDragMove)) << "unchanged";
        EXPECT_EQ(image->boundRect(), QRectF(0, 0, 55, 33));
    }
    // The translation function is process-wide, so it is removed again before other tests ask for
    // texts.
    kx::setTranslateFunc(nullptr);
    scene.view.setEditor("DefaultEditor");
}

// ---- the embedded image

TEST_F(ImageEntityTest, EmbeddedImageStoresItsPictureAsBase64PngAndReadsItBack) {
    auto image = objecttest::make<DbEmbedImage>("eimage");
    ASSERT_NE(image, nullptr);
    // Written out first while there is no picture, to show that the value is missing from the node
    // and not present as an empty text.
    kx::Data empty("eimage");
    ASSERT_TRUE(image->classDefine()->writeObject(image.get(), empty, false));
    EXPECT_FALSE(empty.getValue("image").isValid()) << "a null image is left out";

    image->importFrom(QRectF(5, 6, 70, 30), twoColours(8, 4));
    ASSERT_EQ(objecttest::setTo(*image, "pen", kx::KxPen(QPen(Qt::darkGreen, 2))), kx::RES_SUCCESS);
    kx::Data node("eimage");
    ASSERT_TRUE(image->classDefine()->writeObject(image.get(), node, false));
    std::string text;
    ASSERT_TRUE(node.getValue("image", text));
    // The text is one unbroken line. A line break would also be refused when reading back, as the
    // test of bad texts shows.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    std::string bytes;
    kx::Base64Decode(text.data(), static_cast<uint32_t>(text.size()), bytes);
    // A PNG file starts with one non-letter byte followed by the letters "PNG", so the comparison
    // begins at index 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");

    auto again = objecttest::make<DbEmbedImage>("eimage");
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->classDefine()->readObject(again.get(), node));
    EXPECT_EQ(again->base(), QPointF(5, 6));
    EXPECT_EQ(again->width(), 70);
    EXPECT_EQ(again->height(), 30);
    // Decoding a PNG may yield another pixel format than the one it was saved from, so both sides
    // are brought to the same format before comparing.
    EXPECT_EQ(again->image().convertToFormat(QImage::Format_ARGB32),
              twoColours(8, 4).convertToFormat(QImage::Format_ARGB32));
    // Comparing the paintings also covers what was not read back one by one, such as the green pen
    // of width 2.
    EXPECT_EQ(paint(*again, scene.view), paint(*image, scene.view));
}

TEST_F(ImageEntityTest, EmbeddedImageTextThatIsNotBase64IsRefusedAndKeepsThePicture) {
    auto image = objecttest::make<DbEmbedImage>("eimage");
    ASSERT_NE(image, nullptr);
    image->importFrom(QRectF(0, 0, 10, 10), twoColours(4, 4));
    // Four ways to be malformed: characters outside the alphabet, padding in the middle, a single
    // character, which is too short to hold a byte, and a trailing line break.
    for (const char* bad : {"not base64!", "QUJD=RA==", "A", "QUJD\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(objecttest::setTo(*image, "image", std::string(bad)), kx::RES_ERROR);
        EXPECT_FALSE(image->image().isNull());
    }
    // A number is refused because the property takes text.
    EXPECT_EQ(objecttest::setTo(*image, "image", 12.0), kx::RES_ERROR);
    EXPECT_FALSE(image->image().isNull());
    // Base64 of something that is no PNG: accepted, and the image becomes null.
    EXPECT_EQ(objecttest::setTo(*image, "image", std::string("QUJDRA==")), kx::RES_SUCCESS);
    EXPECT_TRUE(image->image().isNull());
    // Reading a null image succeeds. The check accepts either no text at all or an empty one, but
    // no leftover of the earlier picture.
    Variable read;
    EXPECT_EQ(image->get("image", read), kx::RES_SUCCESS);
    std::string text;
    EXPECT_FALSE(read.get(text) && !text.empty());
}

TEST_F(ImageEntityTest, CopiesTakeEveryMemberAndOwnTheirPen) {
    auto image = objecttest::make<DbImage>("image");
    auto copy = objecttest::make<DbImage>("image");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(objecttest::setTo(*image, "url", std::string(":h3img/pic.png")), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*image, "mode", 2LL), kx::RES_SUCCESS);
    image->setBase(QPointF(3, 4));
    image->setAngle(30);
    *copy = *image;
    EXPECT_EQ(copy->url(), ":h3img/pic.png");
    EXPECT_EQ(copy->mode(), 2);
    EXPECT_EQ(copy->base(), QPointF(3, 4));
    EXPECT_EQ(copy->angle(), 30);
    // The copy has the loaded picture itself: its size is known although no URL was written to it
    // and it was never painted.
    QSize size;
    ASSERT_TRUE(copy->imageSize(size));
    EXPECT_EQ(size, QSize(40, 20));
    // The original's pen is changed after the copy was made. If the two shared one pen, the copy
    // would turn red as well.
    ASSERT_EQ(objecttest::setTo(*image, "pen", kx::KxPen(QPen(Qt::red))), kx::RES_SUCCESS);
    Variable pen;
    copy->get("pen", pen);
    kx::KxPen copied;
    ASSERT_TRUE(pen.get(copied));
    EXPECT_EQ(copied.pen(), QPen());

    auto embedded = objecttest::make<DbEmbedImage>("eimage");
    auto embeddedCopy = objecttest::make<DbEmbedImage>("eimage");
    embedded->importFrom(QRectF(1, 2, 3, 4), twoColours(2, 2));
    *embeddedCopy = *embedded;
    EXPECT_EQ(embeddedCopy->base(), QPointF(1, 2));
    EXPECT_EQ(embeddedCopy->width(), 3);
    EXPECT_EQ(embeddedCopy->image(), embedded->image());
}

// The "load" entry of the embedded image's menu, with the file dialog answered by the test.
class EmbedImageMenuTest : public ImageEntityTest {
protected:
    // Puts an embedded image with a 4 x 4 picture into a block of the model, so that its size
    // tells it apart from the 40 x 20 file. None of this set-up enters the undo history: the tests
    // expect an empty list or exactly the one action they cause.
    EmbedImageMenuTest() {
        kx::setRunMode(false);
        block = new kx::BlockRef();
        scene.model.attach(*block);
        image = dynamic_cast<DbEmbedImage*>(kx::createObject("eimage", nullptr));
        image->importFrom(QRectF(0, 0, 10, 10), twoColours(4, 4));
        block->append(image, false);
        // The hook stands in for showing the menu. It finds the entry by its text, triggers it and
        // returns it as the chosen one, so the file dialog opens from inside this call. A menu
        // without the entry returns null, as if nothing was chosen.
        kx::ContextMenu::setExecHook([this](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* action : menu.actions()) {
                shown.push_back(action->text().toStdString());
                if (action->text() == QStringLiteral("设置图片...")) {
                    action->trigger();
                    return action;
                }
            }
            return nullptr;
        });
    }
    // The hook holds a pointer to this fixture, so it must be gone before the fixture is, or the
    // next menu would call into a destroyed object.
    ~EmbedImageMenuTest() override { kx::ContextMenu::setExecHook({}); }

    // Answers the next file dialog with the file, or cancels it for an empty name.
    void answerFileDialog(const QString& file) {
        // The dialog blocks its caller, so the answer has to be queued before the menu is opened.
        // It then runs in the dialog's own event loop, once the dialog is the active modal widget.
        // The name is captured by value because this function has returned by then.
        QTimer::singleShot(0, [file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选择图片文件"));
            if (file.isEmpty()) {
                dialog->reject();
            } else {
                kivtest::chooseFileAndAccept(*dialog, file);
            }
        });
    }
    bool open() {
        kx::ContextMenu menu(scene.view, QPoint(5, 5));
        std::string command;
        // The -1 says that no grip was under the mouse.
        return image->onContextMenu(scene.view, menu, QPointF(1, 1), -1, command);
    }
    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        scene.model.actionHistory().getUndoList(names);
        return names;
    }

    kx::BlockRef* block = nullptr;
    DbEmbedImage* image = nullptr;
    std::vector<std::string> shown;
};

TEST_F(EmbedImageMenuTest, ChosenPictureReplacesTheImageAsOneUndoableAction) {
    ASSERT_NE(image, nullptr);
    // Kept to check the undo against: the picture goes from 4 x 4 to 40 x 20 and back again.
    const QImage before = image->image();
    answerFileDialog(files.dir.filePath("pic.png"));
    EXPECT_TRUE(open());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(image->image().size(), QSize(40, 20));
    // Exactly one entry, so a single undo brings the old picture back.
    EXPECT_EQ(undoNames(), std::vector<std::string>{"改变图片"});
    ASSERT_TRUE(scene.model.undo());
    EXPECT_EQ(image->image().size(), before.size());
}

TEST_F(EmbedImageMenuTest, CancelledOrUnreadableFileKeepsTheImageAndRecordsNothing) {
    ASSERT_NE(image, nullptr);
    // The empty name makes the answer cancel the dialog. The other file is accepted by the dialog
    // but cannot be read as a picture, so the entity has to reject it itself.
    for (const QString& file : {QString(), files.dir.filePath("notes.png")}) {
        SCOPED_TRACE(file.toStdString());
        answerFileDialog(file);
        EXPECT_TRUE(open()) << "the entry was the entity's own";
        EXPECT_EQ(image->image().size(), QSize(4, 4));
        EXPECT_TRUE(undoNames().empty());
    }
}

TEST_F(EmbedImageMenuTest, AViewClosedWhileTheFileDialogIsOpenIsNotTouched) {
    ASSERT_NE(image, nullptr);
    // A view of its own, because the fixture's view is a plain member and cannot be destroyed in
    // the middle of a test.
    auto view = std::make_unique<kx::View>(scene.model, nullptr);
    // The call below needs the view after the owning pointer may have been reset, so its address
    // is taken beforehand.
    kx::View* shownIn = view.get();
    const QString file = files.dir.filePath("pic.png");
    QTimer::singleShot(0, [&view, file] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The order matters: the view goes first and the dialog is then accepted with a good
        // picture, so the unchanged image can only be due to the missing view.
        view.reset();
        kivtest::chooseFileAndAccept(*dialog, file);
    });
    kx::ContextMenu menu(*shownIn, QPoint(5, 5));
    std::string command;
    image->onContextMenu(*shownIn, menu, QPointF(1, 1), -1, command);
    // Proves that the queued answer ran. Without it, the unchanged picture and the empty history
    // would also be met by a dialog that never opened.
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(image->image().size(), QSize(4, 4));
    EXPECT_TRUE(undoNames().empty());
}

}  // namespace
