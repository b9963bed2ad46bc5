// The scene model from small record files: blocks, inserts and copies reached by dotted path,
// elements that fail to load, file keys, units and zoom, hit testing, animation ticks and
// what a painted scene shows.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTransform>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/display/uikx/antline.h"
#include "kiv.gui/display/uikx/canvas.h"
#include "kiv.gui/display/uikx/imageparts.h"
#include "kiv.gui/display/uikx/shapeparts.h"
#include "kiv.gui/display/uikx/stateparts.h"
#include "kiv.gui/display/uikx/structureparts.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "scenefiles.h"

namespace {

namespace UiKx = kiv::gui::UiKx;
using kiv::data::Record;
using scenetest::writePicture;
using scenetest::writeScene;

// Paints one frame onto white, so a white pixel later means nothing was drawn there. The canvas is
// resized before painting, as its size decides how much of the scene is visible, and the painter
// is scaled so that one scene unit covers unitScale() pixels.
QImage paintCanvas(UiKx::Canvas& canvas, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    canvas.resize(size);
    QPainter painter(&image);
    painter.setTransform(QTransform::fromScale(canvas.unitScale(), canvas.unitScale()));
    canvas.paint(painter);
    return image;
}

// An unknown path gives an empty text, so a comparison fails cleanly instead of reading through
// null.
std::string kindAt(UiKx::Canvas& canvas, const std::string& path) {
    UiKx::Part* part = canvas.find(path);
    return part != nullptr ? part->kind() : "";
}

// An insert refers to the block itself, so "i1.l" and "i2.l" are one and the same part, while a
// blockcopy owns copies of the block's parts. Empty steps in a path are skipped, as "i1..l" shows,
// but a path made of nothing else finds nothing.
TEST(SceneModel, PathsRunThroughInsertsIntoSharedBlocksAndIntoOwnCopies) {
    UiKx::Canvas canvas;
    ASSERT_TRUE(canvas.load(writeScene("blocks.rec", R"(kx{
        block{ b{ line{ string id="l"; } box{ } } }
        scene{
            insert{ string id="i1"; string block="b"; }
            insert{ string id="i2"; string block="b"; }
            blockcopy{ string id="c"; string block="b"; }
        } })")));
    UiKx::Part* shared = canvas.find("i1.l");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, canvas.find("i2.l"));
    EXPECT_EQ(shared, canvas.find("i1..l"));
    EXPECT_EQ(shared, canvas.scene().findBlock("b")->findChild("l"));
    ASSERT_NE(canvas.find("c.l"), nullptr);
    EXPECT_NE(canvas.find("c.l"), shared);
    EXPECT_EQ(canvas.find("c")->children().size(), 2u);
    EXPECT_EQ(kindAt(canvas, "i1"), "insert");
    // A part at the top of the scene reports no parent, and the name "scene" is no path to the
    // scene either.
    EXPECT_EQ(canvas.find("i1")->parent(), nullptr);
    for (const char* missing : {"", ".", "scene", "i3", "i1.x", "c.l.l"}) {
        EXPECT_EQ(canvas.find(missing), nullptr) << missing;
    }

    // A change through one insert shows in every insert of the block.
    shared->setPosition(QPointF(3, 4));
    EXPECT_EQ(canvas.find("i2.l")->position(), QPointF(3, 4));
    EXPECT_EQ(canvas.find("c.l")->position(), QPointF(0, 0));
}

// An insert is bound to the block that carries the name when the insert is read. Block c is read
// while b still means "first", the scene after b was replaced by "second", so the same id "ib"
// leads to different lines.
TEST(SceneModel, ABlockRedefinedUnderAnInsertStaysAliveForIt) {
    const std::wstring url = writeScene("redefined.rec", R"(kx{
        block{
            b{ line{ string id="first"; } }
            c{ insert{ string id="ib"; string block="b"; } }
            b{ line{ string id="second"; } }
        }
        scene{
            insert{ string id="ic"; string block="c"; }
            insert{ string id="ib"; string block="b"; }
        } })");
    UiKx::Canvas canvas;
    // The second round loads over the first scene, so the replaced block is torn down with its
    // insert and built again. Painting walks through both inserts and would touch the old block if
    // it had not been kept alive.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(canvas.load(url));
        EXPECT_NE(canvas.find("ic.ib.first"), nullptr);
        EXPECT_EQ(canvas.find("ic.ib.second"), nullptr);
        EXPECT_NE(canvas.find("ib.second"), nullptr);
        EXPECT_EQ(canvas.find("ib.first"), nullptr);
        paintCanvas(canvas, QSize(20, 20));
    }
}

TEST(SceneModel, AFailingElementIsLoggedAndDroppedWhileItsSiblingsLoad) {
    const std::wstring channel = L"KxScene";
    // Records left by earlier loads would shift the indexes read below.
    kiv::logClearChannel(channel);
    UiKx::Canvas canvas;
    // Load answers true even though elements fail. "early" fails because b is defined after a,
    // "late" works because all blocks are read by then, and the unknown element is skipped without
    // a record, which leaves five failures.
    ASSERT_TRUE(canvas.load(writeScene("failing.rec", R"(kx{
        block{
            a{ insert{ string id="early"; string block="b"; } }
            b{ line{ string id="l"; } }
        }
        scene{
            insert{ string id="late"; string block="b"; }
            polyline{ string id="nopoints"; }
            image{ string id="nourl"; }
            imagearray{ string id="nourls"; urls{ } }
            insert{ string id="ghost"; string block="none"; }
            unknown{ string id="skipped"; }
            line{ string id="kept"; }
        } })")));
    EXPECT_TRUE(canvas.scene().findBlock("a")->children().empty());
    EXPECT_NE(canvas.find("late.l"), nullptr);
    EXPECT_NE(canvas.find("kept"), nullptr);
    EXPECT_EQ(canvas.scene().children().size(), 2u);

    // Records may arrive in the channel after load has returned, so the test waits for the fifth
    // before reading.
    ASSERT_TRUE(guitest::waitUntil([&] { return kiv::logRecordCountOfChannel(channel) >= 5; }));
    std::vector<std::wstring> bodies;
    for (int i = 0; i < kiv::logRecordCountOfChannel(channel); ++i) {
        std::wstring text;
        float level = 0;
        ASSERT_TRUE(kiv::logGetRecordByIndex(channel, i, text, level));
        EXPECT_EQ(level, 3.0f);
        const std::wstring origin = L"[bundles/kiv.gui/kiv.gui/UiKx , ";
        ASSERT_EQ(text.rfind(origin, 0), 0u) << text;
        // Cuts off the origin in brackets and keeps the message.
        bodies.push_back(text.substr(text.find(L"] ") + 2));
    }
    // The order is that of the file: the first insert is "early" in block a, the last one "ghost"
    // in the scene.
    EXPECT_EQ(bodies, (std::vector<std::wstring>{L"加载 insert 失败", L"加载 polyline 失败",
                                                 L"加载 image 失败", L"加载 imagearray 失败",
                                                 L"加载 insert 失败"}));
    kiv::logClearChannel(channel);
}

// Checks that the limit on copied parts holds when blocks double at each step, and that the
// element after the cut-off copy is still loaded.
TEST(SceneModel, NestedBlockCopiesStopAtTheirLimit) {
    // Each block holds two copies of the one before: 2^30 parts if nothing stopped them.
    std::string text = "kx{ block{ b0{ line{ } line{ } } ";
    for (int i = 1; i <= 30; ++i) {
        const std::string before = "b" + std::to_string(i - 1);
        text += "b" + std::to_string(i) + "{ blockcopy{ string block=\"" + before +
                "\"; } blockcopy{ string block=\"" + before + "\"; } } ";
    }
    text +=
        "} scene{ blockcopy{ string id=\"all\"; string block=\"b30\"; }"
        " line{ string id=\"after\"; } } }";
    UiKx::Canvas canvas;
    ASSERT_TRUE(canvas.load(writeScene("copies.rec", text)));
    ASSERT_NE(canvas.find("after"), nullptr);
    std::size_t parts = 0;
    // Walks the tree with its own stack and counts every part. The scene itself and "after" are
    // counted as well, so the bound below lies a little above the limit for copies.
    std::vector<const UiKx::Part*> open = {&canvas.scene()};
    while (!open.empty()) {
        const UiKx::Part* part = open.back();
        open.pop_back();
        ++parts;
        for (const auto& child : part->children()) open.push_back(child.get());
    }
    EXPECT_LE(parts, UiKx::Scene::kMaxCopiedParts + 3);
}

TEST(SceneModel, AFramePaintsABoundedNumberOfInsertedParts) {
    // Each block shows the one before ten times: 10^12 parts if nothing stopped the frame.
    std::string text = "kx{ block{ b0{ group{ } } ";
    // Each level multiplies by ten, so b1 shows 10 groups, b2 100 and b12 10^12. Loading is cheap,
    // since an insert refers to its block and copies nothing; the cost would come with painting.
    for (int i = 1; i <= 12; ++i) {
        text += "b" + std::to_string(i) + "{ ";
        for (int k = 0; k < 10; ++k) {
            text += "insert{ string block=\"b" + std::to_string(i - 1) + "\"; } ";
        }
        text += "} ";
    }
    text +=
        "} scene{ brush{ string color=\"0,0,255\"; } pen{ } insert{ string block=\"b12\"; }"
        " box{ bool fill=true; } } }";
    UiKx::Canvas canvas;
    ASSERT_TRUE(canvas.load(writeScene("inserts.rec", text)));
    // A box without a size fills the visible scene, so this pixel would be blue if the box had
    // been painted. White shows that the frame stopped altogether once its allowance was used up
    // in the insert before it.
    EXPECT_EQ(paintCanvas(canvas, QSize(8, 8)).pixelColor(4, 4), QColor(Qt::white));
}

// The id "a" is an imagearray in one file and a line in the other. If the path cache survived a
// load, find would return a part of the scene that is gone.
TEST(SceneModel, AReloadEmptiesThePathCacheButKeepsThePictures) {
    const std::wstring green = writePicture("cached.png", Qt::green);
    const std::string text = R"(kx{ float scale=1; scene{
        imagearray{ string id="a"; urls{ u{ wstring url=":scenetest/cached.png"; } }
                    rect{ float width=10; float height=10; } } } })";
    UiKx::Canvas canvas;
    ASSERT_TRUE(canvas.load(writeScene("cache1.rec", text)));
    EXPECT_EQ(kindAt(canvas, "a"), "imagearray");
    EXPECT_EQ(paintCanvas(canvas, QSize(20, 20)).pixelColor(5, 5), QColor(Qt::green));
    EXPECT_EQ(canvas.cachedImageCount(), 1u);

    // The same url now holds a red picture. Green in the last check proves that the canvas reused
    // the picture it had loaded before, across two loads.
    writePicture("cached.png", Qt::red);
    ASSERT_TRUE(canvas.load(writeScene("cache2.rec", R"(kx{ scene{ line{ string id="a"; } } })")));
    EXPECT_EQ(kindAt(canvas, "a"), "line");
    ASSERT_TRUE(canvas.load(writeScene("cache1.rec", text)));
    EXPECT_EQ(paintCanvas(canvas, QSize(20, 20)).pixelColor(5, 5), QColor(Qt::green));
    (void)green;
}

TEST(SceneModel, FileKeysAndTheValuesThatAreCorrected) {
    UiKx::Canvas canvas;
    // Without a scale in the file a scene unit is one millimetre at 96 pixels per inch: 96 / 25.4
    // is about 3.78 pixels.
    const float millimetre = 96 / 25.4f;
    EXPECT_FALSE(canvas.load(L":scenetest/absent.rec"));
    // The path is kept even when the load fails.
    EXPECT_EQ(canvas.path(), L":scenetest/absent.rec");
    // A file without a scene is valid: the scene is empty and the other keys still count.
    ASSERT_TRUE(canvas.load(writeScene("noscene.rec", "kx{ int32 frame_interval=40; }")));
    EXPECT_TRUE(canvas.scene().children().empty());
    EXPECT_EQ(canvas.frameInterval(), 40);

    // A scale that is no positive number is ignored.
    for (const char* scale : {"0", "-3"}) {
        ASSERT_TRUE(
            canvas.load(writeScene("scale.rec", std::string("kx{ float scale=") + scale + "; }")));
        EXPECT_FLOAT_EQ(canvas.unitScale(), millimetre) << scale;
        // A negative file scale means that the file gave none, so the millimetre scale applies.
        EXPECT_LT(canvas.fileScale(), 0) << scale;
    }

    // One element per rule, checked by index or id below. The first group writes visible without a
    // type and is still hidden.
    ASSERT_TRUE(canvas.load(writeScene("values.rec", R"(kx{ scene{
        group{ string id="named"; visible=false; line{ } }
        group{ string id=""; line{ string id="child"; } }
        group{ group{ line{ string id="grandchild"; } } }
        group{ bool visible=true; }
        box{ string id="box"; float left=10; }
        arc{ string id="arc"; }
        antline{ string id="ant"; float speed=0; points{ p{ float x=1; } } }
        imagearray{ string id="slow"; float speed=0.5; urls{ u{ } } }
        imagearray{ string id="tiny"; float speed=1e-30; urls{ u{ } } }
        imagearray{ string id="still"; float speed=-1; urls{ u{ } } }
    } })")));
    const auto& parts = canvas.scene().children();
    ASSERT_EQ(parts.size(), 10u);
    EXPECT_FALSE(parts[0]->hasFlag(UiKx::Part::Visible));
    // A group also counts as named when a direct child has an id. The third group has just a named
    // grandchild, which is not enough; hit testing below depends on the same difference.
    EXPECT_TRUE(parts[1]->hasFlag(UiKx::Part::Named));
    EXPECT_FALSE(parts[2]->hasFlag(UiKx::Part::Named));
    EXPECT_TRUE(parts[3]->hasFlag(UiKx::Part::Visible));
    EXPECT_TRUE(parts[3]->hasFlag(UiKx::Part::Active));

    // Edges that are not given are 0, so left=10 alone yields a width of -10 and a right edge of
    // 0. The rect is not normalized.
    const QRectF box = static_cast<UiKx::Box*>(canvas.find("box"))->rect();
    EXPECT_EQ(box.left(), 10);
    EXPECT_EQ(box.right(), 0);
    EXPECT_TRUE(static_cast<UiKx::Arc*>(canvas.find("arc"))->rect().isNull());

    auto* ant = static_cast<UiKx::Antline*>(canvas.find("ant"));
    // A speed of 0 in the file is corrected to 1, but the same value set later by property is kept
    // and makes the line stand still.
    EXPECT_EQ(ant->speed(), 1);
    ASSERT_TRUE(ant->setProperty("speed", guitest::Values("", 0.0f).record));
    EXPECT_EQ(ant->speed(), 0);

    // The period is the inverse of the speed: 0.5 gives 2. For 1e-30 the inverse would be 1e30, so
    // it is capped at kMaxPeriod, and a negative speed falls back to 100.
    EXPECT_EQ(static_cast<UiKx::ImageArray*>(canvas.find("slow"))->period(), 2);
    EXPECT_EQ(static_cast<UiKx::ImageArray*>(canvas.find("tiny"))->period(),
              UiKx::ImageArray::kMaxPeriod);
    EXPECT_EQ(static_cast<UiKx::ImageArray*>(canvas.find("still"))->period(), 100);
}

// The two classes treat a text they can't use differently: Pen falls back to a solid line, an
// antline keeps the style it has. "nopen" is a style for Pen but not for the antline.
TEST(SceneModel, PenAndBrushStyleTexts) {
    const struct {
        const char* text;
        Qt::PenStyle partStyle;
        Qt::PenStyle antlineStyle;
    } cases[] = {
        {"dash", Qt::DashLine, Qt::DashLine},
        {"dash_dot_dot", Qt::DashDotDotLine, Qt::DashDotDotLine},
        {"nopen", Qt::NoPen, Qt::DotLine},
        {"4 0 2", Qt::CustomDashLine, Qt::CustomDashLine},
        {"abc", Qt::SolidLine, Qt::DotLine},
        {"", Qt::SolidLine, Qt::DotLine},
    };
    for (const auto& c : cases) {
        UiKx::Pen pen(nullptr, "p");
        // Starts from a style that differs from the fallback, so SolidLine in the last rows is
        // seen to be set and not just left over.
        pen.pen().setStyle(Qt::DotLine);
        pen.setStyleName(c.text);
        EXPECT_EQ(pen.pen().style(), c.partStyle) << c.text;

        UiKx::Antline ant(nullptr, "a");
        Record style;
        style.setValueByName("style", std::string("dot"));
        ant.applyPenRecord(style);
        style.setValueByName("style", std::string(c.text));
        ant.applyPenRecord(style);
        EXPECT_EQ(ant.pen().style(), c.antlineStyle) << c.text;
    }
    UiKx::Pen pen(nullptr, "p");
    pen.setStyleName("4 0 2");
    // The zero is dropped, leaving a dash of 4 and a gap of 2. A custom pattern has no style name,
    // so the text can't be read back.
    EXPECT_EQ(pen.pen().dashPattern(), (QVector<qreal>{4, 2}));
    EXPECT_EQ(pen.styleName(), "");
    pen.setColorText("1,2,3");
    EXPECT_EQ(pen.colorText(), "1,2,3");
    pen.setColorText("1,2,3,4");
    EXPECT_EQ(pen.colorText(), "1,2,3,4");

    UiKx::Brush brush(nullptr, "b");
    brush.setStyleName("vert");
    EXPECT_EQ(brush.styleName(), "vert");
    brush.setStyleName("plaid");
    // Unlike the pen, a brush with an unknown style text ends up painting nothing.
    EXPECT_EQ(brush.brush().style(), Qt::NoBrush);
    EXPECT_EQ(brush.styleName(), "");
}

TEST(SceneModel, ZoomIsRefusedOutsideItsRange) {
    UiKx::Canvas canvas;
    // Both ends of the range are excluded: 0.1 and 10 are refused just like 0 and -1, and a
    // refusal leaves the zoom at 1.
    for (float refused : {0.1f, 10.0f, 0.0f, -1.0f}) EXPECT_FALSE(canvas.setZoom(refused));
    EXPECT_EQ(canvas.zoom(), 1);
    ASSERT_TRUE(canvas.setZoom(2));
    // Twice the millimetre scale: 2 * 3.7795 = 7.559 pixels per unit.
    EXPECT_NEAR(canvas.unitScale(), 7.559, 0.001);
    canvas.resize(QSize(151, 75));
    EXPECT_NEAR(canvas.sceneSize().width(), 151 / canvas.unitScale(), 1e-6);

    // With a scale from the file the zoom replaces it.
    ASSERT_TRUE(canvas.load(writeScene("scaled.rec", "kx{ float scale=5; }")));
    // The earlier zoom of 2 does not multiply the scale of a newly loaded file. Setting the zoom
    // afterwards gives 2, not 5 * 2 = 10.
    EXPECT_EQ(canvas.unitScale(), 5);
    ASSERT_TRUE(canvas.setZoom(2));
    EXPECT_EQ(canvas.unitScale(), 2);
}

TEST(SceneModel, HitTestingFindsNamedPicturesThroughTransforms) {
    UiKx::Canvas canvas;
    // A canvas without a loaded file must answer null rather than fail.
    EXPECT_EQ(canvas.hitTest(QPointF(1, 1)), nullptr);
    // Rects are given in the coordinates of their group. "scaled" covers x 200 to 220 and y 20 to
    // 40 in the scene, after doubling and moving by 200. "rot" is turned counter-clockwise about
    // (100, 100), so its x 5 to 15 becomes y 95 down to 85 and its y 0 to 4 becomes x 100 to 104.
    ASSERT_TRUE(canvas.load(writeScene("hits.rec", R"(kx{ float scale=1; scene{
        imagearray{ string id="top"; urls{ u{ } }
                    rect{ float left=10; float top=10; float width=20; float height=10; } }
        group{ imagearray{ string id="inOne"; urls{ u{ } }
                    rect{ float left=50; float top=10; float width=10; float height=10; } } }
        group{ group{ imagearray{ string id="inTwo"; urls{ u{ } }
                    rect{ float left=80; float top=10; float width=10; float height=10; } } } }
        group{ string id="turned"; float rotate=90; position{ float x=100; float y=100; }
               imagearray{ string id="rot"; urls{ u{ } }
                    rect{ float left=5; float top=0; float width=10; float height=4; } } }
        group{ string id="big"; float scale_x=2; float scale_y=2; position{ float x=200; }
               imagearray{ string id="scaled"; urls{ u{ } }
                    rect{ float left=0; float top=10; float width=10; float height=10; } } }
        imagearray{ string id="hidden"; bool visible=false; urls{ u{ } }
                    rect{ float left=150; float top=10; float width=10; float height=10; } }
        group{ string id="flat"; float scale_x=0;
               imagearray{ string id="squashed"; urls{ u{ } }
                    rect{ float left=0; float top=10; float width=10; float height=10; } } }
        imagearray{ string id="edge"; urls{ u{ } }
                    rect{ float left=-5; float top=30; float width=10; float height=10; } }
        line{ string id="line"; end{ float x=300; float y=300; } }
    } })")));
    // The misses matter as much as the hits. (110, 102) and (205, 15) would hit if rotation or
    // scale were ignored. (30, 15) is on the right edge of "top", which no longer belongs to it,
    // and (85, 15) is in "inTwo", two unnamed groups deep. (0, 35) lies within "edge" but an x of
    // 0 is not hit, and (50, 50) is on the line, which is no picture.
    const struct {
        QPointF point;
        const char* hit;
    } cases[] = {
        {{15, 15}, "top"}, {{29, 19}, "top"},  {{30, 15}, ""},    {{55, 15}, "inOne"},
        {{85, 15}, ""},    {{102, 90}, "rot"}, {{110, 102}, ""},  {{215, 25}, "scaled"},
        {{205, 15}, ""},   {{155, 15}, ""},    {{1, 35}, "edge"}, {{0, 35}, ""},
        {{50, 50}, ""},
    };
    for (const auto& c : cases) {
        UiKx::Part* hit = canvas.hitTest(c.point);
        EXPECT_EQ(hit != nullptr ? hit->id() : "", c.hit) << c.point.x() << "," << c.point.y();
    }
}

TEST(SceneModel, AnimationTicksMoveDashesAndFrames) {
    UiKx::Canvas canvas;
    ASSERT_TRUE(canvas.load(writeScene("animated.rec", R"(kx{ scene{
        antline{ string id="down"; points{ p{ } p{ float x=10; } } }
        antline{ string id="up"; bool opposite=true; float speed=2; points{ p{ } p{ float x=10; } } }
        antline{ string id="idle"; int32 interval=0; points{ p{ } p{ float x=10; } } }
        imagearray{ string id="frames"; bool animate=true; float speed=0.5; urls{ u{ } u{ } u{ } } }
        imagearray{ string id="off"; float speed=1; urls{ u{ } u{ } } }
        group{ string id="g"; bool visible=false;
               imagearray{ string id="hidden"; bool animate=true; float speed=1; urls{ u{ } u{ } } } }
    } })")));
    // The casts here and in the next helper are unchecked, so a path must exist and name a part of
    // that class.
    auto offset = [&](const char* path) {
        return static_cast<UiKx::Antline*>(canvas.find(path))->pen().dashOffset();
    };
    auto frame = [&](const char* path) {
        return static_cast<UiKx::ImageArray*>(canvas.find(path))->current();
    };
    std::vector<int> frames;
    for (int tick = 0; tick < 9; ++tick) {
        // One call advances the whole scene by a tick and answers true while there is something to
        // animate.
        EXPECT_TRUE(canvas.scene().animate());
        frames.push_back(frame("frames"));
    }
    // A speed of 0.5 gives a period of 2, and the picture changes when the tick count goes past
    // it: ticks 1 and 2 show picture 0, tick 3 shows 1, tick 6 shows 2 and tick 9 starts over.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 0}));
    // The default speed of 1 moves the dashes by -1 a tick, so nine ticks give -9. With opposite
    // set the sign turns: 9 * 2 = 18. An interval of 0 stops the movement.
    EXPECT_EQ(offset("down"), -9);
    EXPECT_EQ(offset("up"), 18);
    EXPECT_EQ(offset("idle"), 0);
    // Pictures stand still without the animate key, and also when the group around them is hidden.
    EXPECT_EQ(frame("off"), 0);
    EXPECT_EQ(frame("g.hidden"), 0);

    // Past ten million the offset starts again from 0.
    auto* down = static_cast<UiKx::Antline*>(canvas.find("down"));
    ASSERT_TRUE(down->setProperty("speed", guitest::Values("", 5000000.0f).record));
    std::vector<qreal> offsets;
    for (int tick = 0; tick < 3; ++tick) {
        down->step();
        offsets.push_back(down->pen().dashOffset());
    }
    // Continues from -9. The first step gives -5000009, the second would reach -10000009 and is
    // reset to 0, the third gives -5000000.
    EXPECT_EQ(offsets, (std::vector<qreal>{-5000009, 0, -5000000}));
}

TEST(SceneModel, PaintedSceneShowsPensBrushesAndPictures) {
    writePicture("green.png", Qt::green);
    UiKx::Canvas canvas;
    // The scale of 1 makes scene units and pixels the same, so the coordinates in the file can be
    // probed directly.
    ASSERT_TRUE(canvas.load(writeScene("painted.rec", R"(kx{ float scale=1; scene{
        group{ pen{ string color="255,0,0"; float width=3; }
               line{ start{ float x=10; float y=10; } end{ float x=90; float y=10; } } }
        group{ line{ start{ float x=10; float y=30; } end{ float x=90; float y=30; } } }
        brush{ string color="0,0,255"; }
        box{ float left=10; float top=50; float width=20; float height=20; bool fill=true; }
        imagearray{ string id="pic"; urls{ u{ wstring url=":scenetest/green.png"; } }
                    rect{ float left=60; float top=50; float width=20; float height=20; } }
        imagearray{ string id="mirrored"; urls{ u{ wstring url=":scenetest/green.png"; } }
                    rect{ float left=60; float top=80; float width=-10; float height=10; } }
    } })")));
    const QImage image = paintCanvas(canvas, QSize(100, 100));
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::red));
    // The red pen belongs to the first group and must not leak into the second. A red part of 0
    // rules out both a red line and the white background.
    EXPECT_EQ(image.pixelColor(50, 30).red(), 0);
    EXPECT_EQ(image.pixelColor(20, 60), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(70, 60), QColor(Qt::green));
    // A width of -10 mirrors the picture but does not move it: it still covers x 60 to 70, and x
    // 55, where a rect running to the left would lie, stays white.
    EXPECT_EQ(image.pixelColor(65, 85), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(55, 85), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(95, 95), QColor(Qt::white));
}

TEST(SceneModel, ABoxWithoutSizeCoversTheVisibleSceneAtAnyZoom) {
    UiKx::Canvas canvas;
    ASSERT_TRUE(canvas.load(writeScene("cover.rec", R"(kx{ scene{
        pen{ } brush{ string color="0,0,255"; } box{ bool fill=true; } } })")));
    // The visible size in units changes with the zoom: 120 pixels are about 63 units at 0.5 and
    // about 16 at 2. The pixel near the lower right corner would stay white if the box kept a size
    // worked out for another zoom.
    for (float zoom : {0.5f, 1.0f, 2.0f}) {
        ASSERT_TRUE(canvas.setZoom(zoom));
        const QImage image = paintCanvas(canvas, QSize(120, 60));
        EXPECT_EQ(image.pixelColor(118, 58), QColor(Qt::blue)) << zoom;
    }
}

}  // namespace
