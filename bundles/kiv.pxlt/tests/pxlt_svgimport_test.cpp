// The SVG import: the paint engine's entities from SVG fixtures, its pen and gradient rules,
// "import_svg" placed in an editing view and "convert_svg" written as a drawing file. The file
// dialogs are answered through the editor's dialog seam and the point wait by the test's timer,
// so nothing waits on a user.

#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.pxlt/support/editordialogs.h"
#include "kiv.pxlt/svg/pxlpaintengine.h"
#include "kiv.pxlt/svg/svg2pxlgenerator.h"
#include "kiv.pxlt/svg/svgcommands.h"
#include "kiv.pxlt/svg/svgtexts.h"
#include "kivtest/tempdir.h"
#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/entity/curve.h"
#include "kx/entity/set.h"
#include "kx/file/pxlfile.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/embedimage.h"
#include "libpxlent/entities/polyline.h"
#include "libpxlent/entities/text.h"
#include "pxlttesting.h"

namespace {

using kiv::pxlt::PxlPaintEngine;
using kiv::pxlt::Svg2PxlGenerator;

// The viewBox equals the width and height, so one SVG unit is one drawing unit, and the numbers in
// a fixture can be compared directly with the coordinates of the resulting entities. The xlink
// namespace is declared because the image fixture refers to its picture by xlink:href.
std::string svgOf(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
           " width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">" +
           body + "</svg>";
}

// A 4 x 4 red PNG as an SVG data URL.
std::string pngDataUrl() {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The buffer writes into this array in memory, so the PNG reaches the SVG without a file on
    // disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + bytes.toBase64().toStdString();
}

// The entities the SVG text paints, as written without a target set.
std::unique_ptr<kx::Data> convert(const std::string& svg) {
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    EXPECT_TRUE(renderer.isValid()) << svg;
    Svg2PxlGenerator generator;
    {
        // The inner scope destroys the painter, which ends painting, before the generator's
        // content is read below.
        QPainter painter(&generator);
        painter.setPen(QPen(Qt::NoPen));
        // Rendering into a rectangle of the default size keeps the scale at one whenever the
        // viewBox has that size too.
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize())));
    }
    // The generator is local, so the caller gets a clone that does not depend on its lifetime.
    return std::unique_ptr<kx::Data>(generator.content().clone());
}

// Keywords are listed in node order and duplicates are kept, so comparing the result checks the
// number and the order of the entities as well as their classes.
std::vector<std::string> keywordsOf(kx::Data& node) {
    std::vector<std::string> keywords;
    for (int i = 0; i < node.count(); ++i) keywords.push_back(node.at(i).keyword());
    return keywords;
}

// The SVG painted into a set; the set owns the entities.
std::unique_ptr<kx::DbSet> paintIntoSet(const std::string& svg) {
    // Ownership moves in two steps. While the cast is unproven, "made" holds the object and
    // deletes it if it is no set; after the cast it lets go and "owned" takes the same pointer.
    // Releasing first would leak the object on the early return.
    std::unique_ptr<kx::DbObject> made(kx::createObject("set", nullptr));
    auto* set = dynamic_cast<kx::DbSet*>(made.get());
    if (set == nullptr) return nullptr;
    made.release();
    std::unique_ptr<kx::DbSet> owned(set);
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    Svg2PxlGenerator generator;
    generator.setTargetSet(set);
    QPainter painter(&generator);
    painter.setPen(QPen(Qt::NoPen));
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(renderer.defaultSize())));
    // The painter shares the function's scope with the result, so painting is ended by hand here.
    // Otherwise it would end only after the return value had been made.
    painter.end();
    return owned;
}

// The fill and bounds of the one curve the SVG paints; false when it paints anything else or
// the fill is no gradient.
bool onlyCurveFill(const std::string& svg, QBrush& brush, QRectF& bounds) {
    // The set and its curve die when this function returns, so the brush and the bounds are copied
    // out. The copied brush keeps its gradient alive, which is what lets callers use the gradient
    // pointer afterwards.
    std::unique_ptr<kx::DbSet> set = paintIntoSet(svg);
    // A null set, an empty one, several entities or another class all end as a null curve. In that
    // case both output arguments stay as the caller passed them.
    auto* curve = set && set->count() == 1 ? dynamic_cast<kx::DbCurve*>(set->at(0)) : nullptr;
    if (curve == nullptr) return false;
    brush = curve->brush();
    bounds = curve->boundRect();
    return brush.gradient() != nullptr;
}

// The warnings Qt's message logger receives while it lives.
class QtWarnings {
public:
    // Installing a handler returns the one it replaces; it is kept so that the destructor can put
    // it back. Instances must therefore end in reverse order of their creation, as scoped objects
    // do.
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::record); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    // Qt takes a plain function pointer as handler, which cannot carry an object, so the list is
    // static. It outlives each instance and is not emptied by the constructor: a test clears it
    // before it counts.
    static std::vector<std::string>& texts() {
        static std::vector<std::string> seen;
        return seen;
    }

private:
    // Messages of other types are dropped while this handler is installed; none is passed on to
    // the previous handler.
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtWarningMsg) texts().push_back(text.toStdString());
    }
    QtMessageHandler previous_ = nullptr;
};

// The generator answers the metrics of a device without size at 72 dots per inch; its engine is
// of type 10 and draws everything but Porter-Duff composition and perspective.
TEST(SvgGenerator, MetricsAndEngineType) {
    kiv::pxlt::Svg2PxlGenerator generator;
    struct Case {
        const char* name;
        int value;
        int expected;
    };
    // The metrics are read while this table is built, before the warning handler below is
    // installed.
    const Case cases[] = {
        {"width", generator.width(), -1},
        {"height", generator.height(), -1},
        {"width in mm", generator.widthMM(), 0},
        {"height in mm", generator.heightMM(), 0},
        {"colours", generator.colorCount(), -1},
        {"depth", generator.depth(), 32},
        {"logical dpi x", generator.logicalDpiX(), 72},
        {"logical dpi y", generator.logicalDpiY(), 72},
        {"physical dpi x", generator.physicalDpiX(), 72},
        {"physical dpi y", generator.physicalDpiY(), 72},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
    {
        QtWarnings warnings;
        QtWarnings::texts().clear();
        // The device pixel ratio is a metric the generator does not handle, so it answers 0 and
        // logs one warning. Comparing the whole list proves there was exactly one, and the line
        // break at the end belongs to its text.
        EXPECT_EQ(generator.devicePixelRatio(), 0);
        EXPECT_EQ(
            QtWarnings::texts(),
            std::vector<std::string>{"QSvgGenerator::metric(), unhandled metric " +
                                     std::to_string(QPaintDevice::PdmDevicePixelRatio) + "\n"});
    }
    QPaintEngine* engine = generator.paintEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(static_cast<int>(engine->type()), 10);
    EXPECT_FALSE(engine->hasFeature(QPaintEngine::PorterDuff));
    EXPECT_FALSE(engine->hasFeature(QPaintEngine::PerspectiveTransform));
    for (QPaintEngine::PaintEngineFeature feature :
         {QPaintEngine::AlphaBlend, QPaintEngine::Antialiasing, QPaintEngine::LinearGradientFill,
          QPaintEngine::RadialGradientFill, QPaintEngine::PainterPaths,
          QPaintEngine::PixmapTransform}) {
        EXPECT_TRUE(engine->hasFeature(feature)) << feature;
    }
}

// Runs the SVG commands without a dialog on screen. A test sets openAnswer and saveAnswer to what
// the user would pick, leaves them empty for a cancelled dialog, and reads from openCalls and
// saveCalls how the command asked.
class SvgImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because fonts, and the widgets of the derived fixture, need a running
        // application object.
        pxlttest::qtApplication();
        ASSERT_FALSE(dir.path().empty());
        // The bundle's own registration answers its own dialog seam: these tests use theirs.
        kx::Command::unreg("import_svg");
        kx::Command::unreg("convert_svg");
        kiv::pxlt::registerSvgCommands();
        // The three arguments are joined with bars so that one string comparison covers them all.
        // The answer is read at call time, so a test can change openAnswer between two runs of a
        // command.
        kiv::pxlt::editorDialogs().openFile = [this](const std::wstring& caption,
                                                     const std::wstring& folder,
                                                     const std::wstring& filter) {
            openCalls.push_back(caption + L"|" + folder + L"|" + filter);
            return openAnswer;
        };
        kiv::pxlt::editorDialogs().saveFile = [this](const std::wstring& caption,
                                                     const std::wstring& folder,
                                                     const std::wstring& filter) {
            saveCalls.push_back(caption + L"|" + folder + L"|" + filter);
            return saveAnswer;
        };
        // Picking a file changes this shared setting, so its value is kept here and put back in
        // TearDown. Without that, one test's temporary folder would carry over into the next.
        savedFolder = folderSetting();
    }
    void TearDown() override {
        kx::config().get("import").get("svg").setValue("folder", savedFolder, true);
        kiv::pxlt::useEditorMessageBoxes();
        kx::Command::unreg("import_svg");
        kx::Command::unreg("convert_svg");
    }

    // The string starts empty, so a lookup that leaves it untouched gives an empty folder.
    static std::string folderSetting() {
        std::string folder;
        kx::config().at("import").at("svg").getValue("folder", folder);
        return folder;
    }
    // Writes the bytes as they are, so UTF-8 text in a fixture reaches the file unchanged. The
    // file is closed when the function returns, so the path handed back can be opened at once,
    // usually as openAnswer.
    std::wstring writeSvg(const std::string& name, const std::string& text) {
        QFile file(QString::fromStdString(dir.file(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        return dir.wfile(name);
    }

    kivtest::TempDir dir;
    std::wstring openAnswer;
    std::wstring saveAnswer;
    std::vector<std::wstring> openCalls;
    std::vector<std::wstring> saveCalls;
    std::string savedFolder;
};

TEST_F(SvgImportTest, EachFixturePaintsItsEntityClasses) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> classes;
    };
    // Rectangles and paths, open or closed, become "curve", while polylines and polygons become
    // "pline". In "mixed" the third shape has neither fill nor stroke and leaves no entity, so two
    // classes are expected from three elements.
    const std::vector<Case> cases = {
        {"rect", "<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\" fill=\"red\"/>", {"curve"}},
        {"path", "<path d=\"M0 0 L50 50 L0 50 Z\" fill=\"blue\"/>", {"curve"}},
        {"stroked path", "<path d=\"M0 0 L50 50\" fill=\"none\" stroke=\"black\"/>", {"curve"}},
        {"polyline",
         "<polyline points=\"0,0 50,0 25,40\" fill=\"none\" stroke=\"red\"/>",
         {"pline"}},
        {"polygon", "<polygon points=\"0,0 50,0 25,40\" fill=\"green\"/>", {"pline"}},
        {"image",
         "<image x=\"10\" y=\"10\" width=\"40\" height=\"20\" xlink:href=\"" + pngDataUrl() +
             "\"/>",
         {"eimage"}},
        {"mixed",
         "<rect width=\"10\" height=\"10\" fill=\"red\"/><polygon points=\"0,0 9,0 5,5\" "
         "fill=\"blue\"/><rect x=\"20\" width=\"10\" height=\"10\" fill=\"none\" stroke=\"none\"/>",
         {"curve", "pline"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<kx::Data> tree = convert(svgOf(c.body));
        ASSERT_TRUE(tree) << c.name;
        kx::Data& content = tree->at("content");
        EXPECT_EQ(content.isValid(), !c.classes.empty()) << c.name;
        EXPECT_EQ(keywordsOf(content), c.classes) << c.name;
        // This count is taken after the lookup of "content" above, so for the empty picture it
        // also shows that looking up a missing node does not add one.
        EXPECT_EQ(tree->count(), c.classes.empty() ? 0 : 1) << c.name;
    }
}

TEST_F(SvgImportTest, HalfOpacityGivesEntityOpacity127AndFullOpacityKeepsTheDefault) {
    std::unique_ptr<kx::DbSet> set =
        paintIntoSet(svgOf("<rect width=\"10\" height=\"10\" fill=\"red\" opacity=\"0.5\"/>"
                           "<rect x=\"20\" width=\"10\" height=\"10\" fill=\"red\"/>"));
    ASSERT_TRUE(set);
    ASSERT_EQ(set->count(), 2);
    auto* faded = dynamic_cast<kx::DbEntity*>(set->at(0));
    auto* plain = dynamic_cast<kx::DbEntity*>(set->at(1));
    ASSERT_NE(faded, nullptr);
    ASSERT_NE(plain, nullptr);
    // Half of 255 is 127.5, and the fraction is cut off rather than rounded. The casts make the
    // comparison independent of the sign of the stored type: 255 in a signed byte would read as
    // -1.
    EXPECT_EQ(static_cast<unsigned char>(faded->opacity()), 127);
    EXPECT_EQ(static_cast<unsigned char>(plain->opacity()), 255);
}

// Text items become texts at the mapped anchor; Qt's SVG renderer alone hands an SVG text on as
// outlines, which is why the import takes the texts apart (below).
TEST_F(SvgImportTest, TextItemsBecomeTextsAndSvgTextIsKept) {
    Svg2PxlGenerator generator;
    {
        QPainter painter(&generator);
        painter.setPen(QPen(Qt::black));
        painter.setOpacity(0.5);
        painter.translate(10, 20);
        painter.drawText(QPointF(5, 5), QStringLiteral("Ab"));
        // Text is drawn with the pen, so the second text, drawn without one, must leave nothing.
        // The single "text" expected below depends on that.
        painter.setPen(QPen(Qt::NoPen));
        painter.drawText(QPointF(5, 5), QStringLiteral("hidden"));
    }
    kx::Data& content = generator.content().at("content");
    ASSERT_EQ(keywordsOf(content), std::vector<std::string>{"text"});
    std::unique_ptr<kx::Data> svgText =
        convert(svgOf("<text x=\"10\" y=\"50\" font-size=\"12\" fill=\"black\">Ab</text>"));
    // Just some content is required, because this check leaves open how many entities the outlines
    // become.
    EXPECT_GT(svgText->at("content").count(), 0);
}

// The SVG imported as the commands do: its texts apart from the rest of the picture.
std::unique_ptr<kx::DbSet> importIntoSet(const std::string& svg) {
    std::unique_ptr<kx::DbObject> made(kx::createObject("set", nullptr));
    auto* set = dynamic_cast<kx::DbSet*>(made.get());
    if (set == nullptr) return nullptr;
    made.release();
    std::unique_ptr<kx::DbSet> owned(set);
    kiv::pxlt::SvgTextSplit split;
    // The split has to come before the renderer is made: the renderer loads the split document,
    // while the texts travel separately into renderSvgForImport. A renderer loaded from the
    // original SVG would hand on the texts as outlines too.
    EXPECT_TRUE(split.split(QByteArray::fromStdString(svg))) << svg;
    QSvgRenderer renderer(split.document());
    EXPECT_TRUE(renderer.isValid()) << svg;
    Svg2PxlGenerator generator;
    generator.setTargetSet(set);
    kiv::pxlt::renderSvgForImport(renderer, split.texts(), generator);
    set->regen();
    return owned;
}

// An SVG text is imported as one text entity with its characters, font, size, colour and
// anchor, placed where the picture puts it (groups' transforms and the viewBox included).
TEST_F(SvgImportTest, SvgTextsBecomeTextEntitiesWithFontSizeAndAnchor) {
    struct Case {
        const char* name;
        std::string svg;
        QString text;
        QString family;
        int pixelSize;
        bool bold;
        QColor color;
        int alignH;
        double anchorX;  // where the text's start, middle or end lies
        double baselineY;
    };
    // The third case combines several rules: of the list "5 9 12" the first x counts, 9pt is 9 x
    // 96 / 72 = 12 pixels, and the line break with its blanks shrinks to one space. In the fourth
    // the translations add up to (10 + 10, 20 + 5 + 5) = (20, 30); the viewBox of 100 shown at 200
    // doubles that to (40, 60) and the font size from 10 to 20.
    const Case cases[] = {
        {"middle anchor",
         svgOf("<text x=\"100\" y=\"50\" font-family=\"DejaVu Sans, serif\" "
               "font-size=\"12\" fill=\"#ff0000\" text-anchor=\"middle\">Ab</text>"),
         "Ab", "DejaVu Sans", 12, false, QColor(255, 0, 0), 1, 100, 50},
        {"end anchor, inherited from the group",
         svgOf("<g font-size=\"20\" text-anchor=\"end\" fill=\"blue\"><text x=\"150\" "
               "y=\"40\">End</text></g>"),
         "End", "", 20, false, QColor(0, 0, 255), 2, 150, 40},
        {"style declarations, tspans and blanks",
         svgOf("<text x=\"5 9 12\" y=\"30\" style=\"font-size:9pt;font-weight:bold;"
               "fill:rgb(0,128,0)\">a <tspan>b</tspan>\n   c</text>"),
         "a b c", "", 12, true, QColor(0, 128, 0), 0, 5, 30},
        {"group transform and viewBox scale",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" "
         "viewBox=\"0 0 100 100\"><g transform=\"translate(10,5)\"><text x=\"10\" y=\"20\" "
         "font-size=\"10\" transform=\"translate(0,5)\">S</text></g></svg>",
         "S", "", 20, false, QColor(Qt::black), 0, 40, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<kx::DbSet> set = importIntoSet(c.svg);
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->count(), 1);
        auto* text = dynamic_cast<kx::DbText*>(set->at(0));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), c.text);
        kx::Variable value;
        QFont font;
        ASSERT_EQ(text->get("font", value), kx::RESULT_SUCCESS);
        ASSERT_TRUE(value.get(font));
        // An empty family means the SVG names none. The font is then whatever the system supplies,
        // so it is not compared.
        if (!c.family.isEmpty()) {
            EXPECT_EQ(font.family(), c.family);
        }
        EXPECT_EQ(font.pixelSize(), c.pixelSize);
        EXPECT_EQ(font.bold(), c.bold);
        kx::KxPen pen;
        ASSERT_EQ(text->get("pen", value), kx::RESULT_SUCCESS);
        ASSERT_TRUE(value.get(pen));
        EXPECT_EQ(pen.pen().color(), c.color);
        // Starts at a value no case expects, so an alignment that was not delivered cannot pass.
        // The property counts 0 for start, 1 for middle and 2 for end.
        long long alignH = -1;
        ASSERT_EQ(text->get("align_h", value), kx::RESULT_SUCCESS);
        ASSERT_TRUE(value.get(alignH));
        EXPECT_EQ(alignH, c.alignH);
        // The box starts where the text starts; its top is the text's top above the baseline.
        const QFontMetricsF metrics(font);
        const double advance = metrics.horizontalAdvance(c.text);
        // Turns the left edge of the box back into the anchor. With an advance of 16, a text
        // anchored in the middle at 100 starts at 92, and 92 + 8 gives 100 again; one anchored at
        // its end starts at 84, and the full 16 is added.
        const double shift = c.alignH == 1 ? advance / 2 : (c.alignH == 2 ? advance : 0);
        EXPECT_NEAR(text->base().x() + shift, c.anchorX, 0.01);
        EXPECT_NEAR(text->base().y() + metrics.boundingRect(c.text).top(), c.baselineY, 0.01);
    }
}

// A text that the picture anchors at its start, middle or end keeps that point where it is when
// its text changes, as a bound value does, and its box, which follows the text, grows and shrinks
// with it instead of cutting it.
TEST_F(SvgImportTest, AnImportedTextKeepsItsAnchorWhenItsTextChanges) {
    struct Case {
        const char* anchor;
        double keptAt;  // the share of the box's width that stays in place
    };
    const Case cases[] = {{"start", 0}, {"middle", 0.5}, {"end", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        std::unique_ptr<kx::DbSet> set =
            importIntoSet(svgOf(std::string("<text x=\"100\" y=\"50\" font-size=\"12\" "
                                            "text-anchor=\"") +
                                c.anchor + "\">12</text>"));
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->count(), 1);
        auto* text = dynamic_cast<kx::DbText*>(set->at(0));
        ASSERT_NE(text, nullptr);
        // Computed anew at each call from the current base and box. For "middle", a box 20 wide at
        // 90 keeps the point 100; when the text shrinks to a width of 8, the base has to move to
        // 96 for the point to stay.
        const auto keptPoint = [&] {
            return text->base().x() + text->boxSize().width() * c.keptAt;
        };
        const double before = keptPoint();
        // The text has no size of its own, which is the condition for its box to follow the
        // characters in the loop below.
        EXPECT_FALSE(text->hasOwnSize());
        kx::Variable font;
        ASSERT_EQ(text->get("font", font), kx::RESULT_SUCCESS);
        QFont shown;
        ASSERT_TRUE(font.get(shown));
        // First a longer text, then a shorter one on the same entity. Both are measured against
        // the point taken before the first change, so small shifts cannot add up unnoticed.
        for (const char* changed : {"108.5", "1"}) {
            SCOPED_TRACE(changed);
            ASSERT_EQ(text->set("text", kx::Variable(std::string(changed))), kx::RESULT_SUCCESS);
            EXPECT_NEAR(keptPoint(), before, 0.01);
            EXPECT_EQ(text->boxSize(),
                      QFontMetricsF(shown).boundingRect(QString::fromLatin1(changed)).size());
        }
    }
}

// Shapes come first, then the texts; texts inside definitions, unfilled texts and empty texts
// make no entity; a picture that is not UTF-8 is not split.
TEST_F(SvgImportTest, OnlyShownTextsAreTakenApartAndTheRestIsPaintedAsBefore) {
    std::unique_ptr<kx::DbSet> set = importIntoSet(
        svgOf("<text x=\"1\" y=\"20\">T</text><rect width=\"10\" height=\"10\" fill=\"red\"/>"
              "<defs><text id=\"d\" x=\"0\" y=\"0\">hidden</text></defs>"
              "<text x=\"1\" y=\"40\" fill=\"none\">none</text><text x=\"1\" y=\"60\"> </text>"));
    ASSERT_NE(set, nullptr);
    // Four texts and one rectangle go in, and two entities remain. "T" stands before the rectangle
    // in the SVG but takes index 1, because texts are added after the shapes.
    ASSERT_EQ(set->count(), 2);
    EXPECT_EQ(dynamic_cast<kx::DbText*>(set->at(0)), nullptr);
    auto* text = dynamic_cast<kx::DbText*>(set->at(1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("T"));

    kiv::pxlt::SvgTextSplit split;
    // The byte E9 opens a three-byte sequence in UTF-8, and the "<" after it cannot continue one,
    // so the document is not valid UTF-8. That "<" also ends the hex escape, which would swallow a
    // following hex digit.
    const std::string latin1 = svgOf("<text x=\"1\" y=\"20\">caf\xe9</text>");
    EXPECT_FALSE(split.split(QByteArray::fromStdString(latin1)));
    // After a failed split the document is still the input, byte for byte, so a caller can go on
    // to paint the whole picture from it.
    EXPECT_EQ(split.document(), QByteArray::fromStdString(latin1));
    EXPECT_TRUE(split.texts().empty());
    // Unclosed elements make the split fail as well, and the text already begun is not kept as a
    // partial result.
    EXPECT_FALSE(split.split(QByteArray("<svg><text>open")));
    EXPECT_TRUE(split.texts().empty());
}

// A polyline drawn while the painter has a brush keeps that brush; a rotated image becomes an
// upright image of the size of the rotated one's bounding box.
TEST_F(SvgImportTest, PolylinesKeepThePainterBrushAndRotatedImagesTheirBoundingBox) {
    // "made" is not released here and stays the owner, so the set is deleted when the test ends;
    // "set" is merely a typed view of the same object.
    std::unique_ptr<kx::DbObject> made(kx::createObject("set", nullptr));
    auto* set = dynamic_cast<kx::DbSet*>(made.get());
    ASSERT_NE(set, nullptr);
    Svg2PxlGenerator generator;
    generator.setTargetSet(set);
    {
        QPainter painter(&generator);
        painter.setPen(QPen(Qt::black));
        painter.setBrush(Qt::red);
        const QPointF points[] = {{0, 0}, {10, 0}, {10, 10}};
        painter.drawPolyline(points, 3);
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        // The image is turned about its own corner, which the translation first moves to (50, 50).
        // The transform used for the expected box must chain the two calls in the same order.
        painter.translate(50, 50);
        painter.rotate(45);
        painter.drawImage(QRectF(0, 0, 10, 10), image);
    }
    ASSERT_EQ(set->count(), 2);
    auto* polyline = dynamic_cast<kx::DbPolyline*>(set->at(0));
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->brush(), QBrush(Qt::red));
    EXPECT_EQ(polyline->points().size(), 3);
    auto* image = dynamic_cast<kx::DbEmbedImage*>(set->at(1));
    ASSERT_NE(image, nullptr);
    // A square of 10 turned by 45 degrees has a bounding box of 10 x 1.414, about 14.14 on each
    // side, so an image that kept its size of 10 would miss the tolerance of 1.
    const QRectF expected = QTransform().translate(50, 50).rotate(45).mapRect(QRectF(0, 0, 10, 10));
    const QRectF bounds = image->boundRect();
    EXPECT_NEAR(bounds.width(), expected.width(), 1.0);
    EXPECT_NEAR(bounds.height(), expected.height(), 1.0);
}

TEST_F(SvgImportTest, AHorizontalGradientSpansTheShapeAndGetsEndStops) {
    QBrush brush;
    QRectF bounds;
    // The path spans x from 20 to 120, so the fractions 0.4 and 0.6 would put the gradient's ends
    // at 60 and 80. The import moves them to the edges of the shape instead and leaves the
    // direction as it is.
    ASSERT_TRUE(onlyCurveFill(
        svgOf("<defs><linearGradient id=\"g\" x1=\"0.4\" y1=\"0\" x2=\"0.6\" y2=\"0\">"
              "<stop offset=\"0.3\" stop-color=\"#ff0000\"/><stop offset=\"0.7\" "
              "stop-color=\"#0000ff\"/>"
              "</linearGradient></defs><path d=\"M20 10 H120 V60 H20 Z\" fill=\"url(#g)\"/>"),
        brush, bounds));
    const QGradient* gradient = brush.gradient();
    ASSERT_EQ(gradient->type(), QGradient::LinearGradient);
    // In logical mode the gradient's points are plain coordinates rather than fractions of the
    // shape, which is what makes the comparison with the bounds valid.
    EXPECT_EQ(gradient->coordinateMode(), QGradient::LogicalMode);
    const auto* linear = static_cast<const QLinearGradient*>(gradient);
    EXPECT_NEAR(linear->start().x(), bounds.left(), 1e-6);
    EXPECT_NEAR(linear->finalStop().x(), bounds.right(), 1e-6);
    const QGradientStops stops = gradient->stops();
    // The two stops of the SVG remain, and one is added at each end with the colour of its
    // neighbour.
    ASSERT_EQ(stops.size(), 4);
    EXPECT_EQ(stops.first().first, 0.0);
    EXPECT_EQ(stops.first().second, QColor(255, 0, 0));
    EXPECT_EQ(stops.last().first, 1.0);
    EXPECT_EQ(stops.last().second, QColor(0, 0, 255));
}

TEST_F(SvgImportTest, ARadialGradientIsMappedIntoDrawingCoordinates) {
    QBrush brush;
    QRectF bounds;
    ASSERT_TRUE(onlyCurveFill(
        svgOf("<defs><radialGradient id=\"r\" gradientUnits=\"userSpaceOnUse\" cx=\"50\" cy=\"40\" "
              "r=\"20\"><stop offset=\"0\" stop-color=\"#ffffff\"/><stop offset=\"1\" "
              "stop-color=\"#000000\"/></radialGradient></defs>"
              "<g transform=\"translate(10,5) scale(2)\"><path d=\"M30 20 H70 V60 H30 Z\" "
              "fill=\"url(#r)\"/></g>"),
        brush, bounds));
    const QGradient* gradient = brush.gradient();
    ASSERT_EQ(gradient->type(), QGradient::RadialGradient);
    const auto* radial = static_cast<const QRadialGradient*>(gradient);
    // The group scales by 2 and then moves by (10, 5): the centre (50, 40) becomes (110, 85) and
    // the radius 20 becomes 40.
    EXPECT_NEAR(radial->center().x(), 110, 1e-6);
    EXPECT_NEAR(radial->center().y(), 85, 1e-6);
    EXPECT_NEAR(radial->radius(), 40, 1e-6);
    // The mapping is contained in the centre and the radius already. A transform left on the brush
    // would apply it a second time.
    EXPECT_EQ(brush.transform(), QTransform());
}

// Fitting the linear gradient's ends to a shape, and completing its stops, on plain brushes.
TEST_F(SvgImportTest, LinearEndsAreFittedToTheShapeBounds) {
    // The fitting takes the bounds from a curve entity, so one is filled from a rectangle of 40 x
    // 20 at (100, 100).
    std::unique_ptr<kx::DbObject> made(kx::createObject("curve", nullptr));
    auto* curve = dynamic_cast<kx::DbCurve*>(made.get());
    ASSERT_NE(curve, nullptr);
    QPainterPath path;
    path.addRect(QRectF(100, 100, 40, 20));
    curve->importFrom(QPen(Qt::NoPen), QBrush(Qt::red), path);
    const QRectF b = curve->boundRect();
    struct Case {
        const char* name;
        QPointF start;
        QPointF finalStop;
        QPointF fittedStart;
        QPointF fittedFinal;
    };
    // For vertical and horizontal gradients just the direction survives: wherever the ends lay,
    // they move to opposite edges of the shape, and "up" or "left" swaps them. For the diagonal
    // outside, the height of 20 limits the fit: (40 - 20) / 2 = 10 is left free on either side,
    // which gives (110, 100) to (130, 120). The last case starts with those very points and must
    // come back unchanged.
    const std::vector<Case> cases = {
        {"vertical down", {5, 0}, {5, 9}, b.topLeft(), b.bottomLeft()},
        {"vertical up", {5, 9}, {5, 0}, b.bottomLeft(), b.topLeft()},
        {"horizontal right", {0, 3}, {9, 3}, b.topLeft(), b.topRight()},
        {"horizontal left", {9, 3}, {0, 3}, b.topRight(), b.topLeft()},
        // A diagonal missing the shape is scaled to fit it and centred.
        {"diagonal outside",
         {0, 0},
         {10, 10},
         {b.left() + (b.width() - b.height()) / 2, b.top()},
         {b.right() - (b.width() - b.height()) / 2, b.bottom()}},
        {"diagonal through", {110, 100}, {130, 120}, {110, 100}, {130, 120}},
    };
    for (const Case& c : cases) {
        QLinearGradient gradient(c.start, c.finalStop);
        QBrush out;
        ASSERT_TRUE(
            PxlPaintEngine::resolveGradientBrush(QTransform(), QBrush(gradient), out, *curve));
        const auto* fitted = static_cast<const QLinearGradient*>(out.gradient());
        // The cast turns a missing gradient into a null pointer, so this check covers a brush that
        // came back without one.
        ASSERT_NE(fitted, nullptr) << c.name;
        EXPECT_NEAR(fitted->start().x(), c.fittedStart.x(), 1e-6) << c.name;
        EXPECT_NEAR(fitted->start().y(), c.fittedStart.y(), 1e-6) << c.name;
        EXPECT_NEAR(fitted->finalStop().x(), c.fittedFinal.x(), 1e-6) << c.name;
        EXPECT_NEAR(fitted->finalStop().y(), c.fittedFinal.y(), 1e-6) << c.name;
    }
    // A brush without a gradient passes through with its colour unchanged.
    QBrush solid;
    PxlPaintEngine::resolveGradientBrush(QTransform(), QBrush(Qt::green), solid, *curve);
    EXPECT_EQ(solid, QBrush(Qt::green));
}

TEST_F(SvgImportTest, StopsAreCompletedAndStrokeGradientsAveraged) {
    QLinearGradient inner;
    inner.setStops({{0.3, QColor(255, 0, 0)}, {0.7, QColor(0, 0, 255)}});
    PxlPaintEngine::completeGradientStops(inner);
    // The outer stops repeat the nearest colour, so the fill looks the same while the stops now
    // cover the full range from 0 to 1.
    const QGradientStops completed = {{0.0, QColor(255, 0, 0)},
                                      {0.3, QColor(255, 0, 0)},
                                      {0.7, QColor(0, 0, 255)},
                                      {1.0, QColor(0, 0, 255)}};
    EXPECT_EQ(inner.stops(), completed);
    QLinearGradient none;
    // Qt reports black to white for a gradient without stops. Completing it must yield those two
    // and add no more.
    none.setStops({});
    PxlPaintEngine::completeGradientStops(none);
    const QGradientStops blackToWhite = {{0.0, QColor(Qt::black)}, {1.0, QColor(Qt::white)}};
    EXPECT_EQ(none.stops(), blackToWhite);

    // The first stop at 0.5 counts twice: (2 x 90 + 0) / 3 = 60.
    QLinearGradient stroke;
    // The same weights apply to the other channels: green (0 + 90) / 3 = 30, blue (60 + 0) / 3 =
    // 20 and alpha (510 + 0) / 3 = 170.
    stroke.setStops({{0.5, QColor(90, 0, 30, 255)}, {1.0, QColor(0, 90, 0, 0)}});
    QPen pen(QBrush(stroke), 2);
    pen.setJoinStyle(Qt::SvgMiterJoin);
    ASSERT_TRUE(PxlPaintEngine::toSolidPen(pen));
    EXPECT_EQ(pen.brush().style(), Qt::SolidPattern);
    EXPECT_EQ(pen.color(), QColor(60, 30, 20, 170));
    // The pen is changed in place, and its miter join becomes a round one along with the brush.
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
    // A pen without a brush has no colour to average, which is reported as false.
    QPen bare(Qt::NoBrush, 1);
    EXPECT_FALSE(PxlPaintEngine::toSolidPen(bare));
}

TEST_F(SvgImportTest, ConvertWritesATextDrawingWithOneContentNode) {
    // The text stands between the two shapes here but comes last in the written file, as the
    // keywords below show. Its characters are not ASCII, so the path through UTF-8 is used as
    // well.
    openAnswer = writeSvg("shapes.svg", svgOf("<rect width=\"10\" height=\"10\" fill=\"red\"/>"
                                              "<text x=\"20\" y=\"20\">名称</text>"
                                              "<polygon points=\"0,0 9,0 5,5\" fill=\"blue\"/>"));
    saveAnswer = dir.wfile("out.pxl");
    kx::Data data;
    EXPECT_EQ(kx::Command::run("convert_svg", data), kx::CommandDone);
    ASSERT_EQ(openCalls.size(), 1u);
    // The first eight characters are the caption and its bar. The folder that follows depends on
    // the stored setting, so it is skipped and the filter is searched for on its own.
    EXPECT_EQ(openCalls[0].substr(0, 8), L"选择SVG文件|");
    EXPECT_NE(openCalls[0].find(L"|SVG Files(*.svg)"), std::wstring::npos);
    ASSERT_EQ(saveCalls.size(), 1u);
    EXPECT_EQ(saveCalls[0], L"选择输出的PXL文件|.|PXL Files(*.pxl)");
    // The command stores the folder of the picked file, which the next open dialog is then given.
    EXPECT_EQ(folderSetting(), dir.path());
    kx::Data written;
    ASSERT_EQ(kx::readPxlFile(saveAnswer, written), kx::PXL_TEXT);
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written.at(0).keyword(), "content");
    EXPECT_EQ(keywordsOf(written.at("content")),
              (std::vector<std::string>{"curve", "pline", "text"}));

    // Nothing painted: a file without "content"; no output name: nothing written.
    openAnswer = writeSvg("empty.svg", svgOf(""));
    // The second run writes to the same output name. A count of 0 afterwards shows both that the
    // file was replaced and that reading it discards the tree "written" held before.
    EXPECT_EQ(kx::Command::run("convert_svg", data), kx::CommandDone);
    ASSERT_EQ(kx::readPxlFile(saveAnswer, written), kx::PXL_TEXT);
    EXPECT_EQ(written.count(), 0);
    // The input still names a valid picture, so the failure comes from the empty output name
    // alone.
    saveAnswer.clear();
    EXPECT_EQ(kx::Command::run("convert_svg", data), kx::CommandFailed);
}

TEST_F(SvgImportTest, CancelledOrInvalidFilesProduceNothing) {
    // A known folder is stored first, so the test can see it passed to the dialog and left alone
    // by a cancelled one; openAnswer is still empty at this point.
    kx::config().get("import").get("svg").setValue("folder", std::string("/nowhere"), true);
    saveAnswer = dir.wfile("out.pxl");
    kx::Data data;
    EXPECT_EQ(kx::Command::run("convert_svg", data), kx::CommandFailed);
    ASSERT_EQ(openCalls.size(), 1u);
    EXPECT_EQ(openCalls[0], L"选择SVG文件|/nowhere|SVG Files(*.svg)");
    EXPECT_EQ(folderSetting(), "/nowhere");
    EXPECT_TRUE(saveCalls.empty());

    openAnswer = writeSvg("broken.svg", "this is not svg");
    EXPECT_EQ(kx::Command::run("convert_svg", data), kx::CommandFailed);
    // The folder is remembered even though the file turns out not to be SVG, so picking a file is
    // enough to store it. The save dialog is not reached in either case.
    EXPECT_EQ(folderSetting(), dir.path());
    EXPECT_TRUE(saveCalls.empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdWString(saveAnswer)));
}

// "import_svg" in the view of an edit frame, its point wait answered or aborted by a timer.
class SvgPlacementTest : public SvgImportTest {
protected:
    // The base fixture goes first, because the folder, the dialog answers and the registered
    // commands are used from here on. The edit frame then loads an empty drawing, and openAnswer
    // is preset to a picture of two shapes, so a test need not choose a file.
    void SetUp() override {
        SvgImportTest::SetUp();
        const std::wstring blank = dir.wfile("blank.pxl");
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString("r{ content{ } }"));
        ASSERT_TRUE(kx::writePxlFile(blank, tree, kx::PXL_TEXT));
        frame = std::make_unique<QPxlEdit>();
        frame->resize(400, 300);
        kx::Data design;
        ASSERT_TRUE(frame->load(blank, design));
        openAnswer = writeSvg(
            "picture.svg", svgOf("<rect x=\"0\" y=\"0\" width=\"40\" height=\"20\" fill=\"red\"/>"
                                 "<polygon points=\"40,20 80,20 60,60\" fill=\"blue\"/>"));
    }
    void TearDown() override {
        // The frame goes first, so no view is left when the base fixture unregisters the commands.
        frame.reset();
        SvgImportTest::TearDown();
    }

    kx::View& view() { return frame->view()->kxview(); }
    kx::Model& model() { return frame->view()->kxmodel(); }
    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        model().actionHistory().getUndoList(names);
        return names;
    }

    // Runs "import_svg"; once the point is awaited, `answer` acts on the command.
    kx::CommandResult runImport(const std::function<void(kx::Command&)>& answer) {
        QTimer ticker;
        bool answered = false;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (answered || view().command().waitReason() != kx::WaitPoint) return;
            // Set before the answer is given, because the answer may let events run and the ticker
            // could then fire again in the middle of it.
            answered = true;
            answer(view().command());
        });
        // Ends a wait that would otherwise hang the whole test run. It marks the wait as answered,
        // so the ticker stays quiet and the check after the command does not report a second
        // failure.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            ADD_FAILURE() << "the point wait did not end";
            answered = true;
            kx::Command::abortWaits(&view(), false);
        });
        ticker.start(1);
        watchdog.start(20000);
        const kx::CommandResult result = view().runCommand("import_svg", false, kx::Data::none());
        // Fails when the command ended before it ever waited for a point; a test in which no wait
        // is expected must call runCommand directly.
        EXPECT_TRUE(answered);
        return result;
    }

    std::unique_ptr<QPxlEdit> frame;
};

TEST_F(SvgPlacementTest, APickedPointPlacesTheSetCentredThereAsOneUndoStep) {
    const size_t before = model().block().objects().size();
    const size_t undos = undoNames().size();
    const QPointF target(200, 100);
    EXPECT_EQ(runImport([&](kx::Command& command) { command.onMousePress(target, true); }),
              kx::CommandDone);
    const std::vector<kx::DbObject*>& objects = model().block().objects();
    // The picture has two shapes, but the block grows by one object: the set that holds both.
    ASSERT_EQ(objects.size(), before + 1);
    auto* set = dynamic_cast<kx::DbSet*>(objects.back());
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->count(), 2);
    EXPECT_EQ(set->at(0)->className(), "curve");
    EXPECT_EQ(set->at(1)->className(), "pline");
    // The picture covers 80 x 60 from its origin, so its own centre is (40, 30). Placing it must
    // move that centre onto the picked point, not the corner.
    const QPointF centre = set->boundRect().center();
    EXPECT_NEAR(centre.x(), target.x(), 1.0);
    EXPECT_NEAR(centre.y(), target.y(), 1.0);
    const std::vector<std::string> names = undoNames();
    ASSERT_EQ(names.size(), undos + 1);
    EXPECT_EQ(names.back(), "命令:导入SVG");
    // A single undo must take the whole picture out again, which is what one history entry for the
    // command promises.
    ASSERT_TRUE(model().undo());
    EXPECT_EQ(model().block().objects().size(), before);
}

TEST_F(SvgPlacementTest, ACancelledPlacementLeavesTheDrawingAndItsHistory) {
    const size_t before = model().block().objects().size();
    const std::vector<std::string> undos = undoNames();
    // Aborting the wait makes the command fail. Object count and undo names are then compared with
    // those from before, so a set left behind or an empty history entry would be noticed.
    EXPECT_EQ(runImport([&](kx::Command&) { kx::Command::abortWaits(&view(), false); }),
              kx::CommandFailed);
    EXPECT_EQ(model().block().objects().size(), before);
    EXPECT_EQ(undoNames(), undos);
    // Without a file the command ends before any wait.
    openAnswer.clear();
    // Called without runImport, because no point wait occurs here and the helper would count that
    // as a failure.
    EXPECT_EQ(view().runCommand("import_svg", false, kx::Data::none()), kx::CommandFailed);
    EXPECT_EQ(model().block().objects().size(), before);
    EXPECT_EQ(undoNames(), undos);
}

}  // namespace
