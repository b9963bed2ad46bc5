// Painting the function model into an image.

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "funcmodel_testsupport.h"
#include "kiv.gui/funcmodel/modelstyle.h"

namespace {

using namespace fmtest;

class FuncModelPaint : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setUpStyle(); }

    FuncModelPaint() { model.canvasSize = QSize(800, 500); }

    QImage paint() {
        QImage image(model.canvasSize, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        model.paint(painter);
        return image;
    }

    ds::Model model{nullptr, nullptr};
};

TEST_F(FuncModelPaint, GridDotsOnlyWhileTheyAreThreePixelsApart) {
    const QColor background(240, 240, 240);
    model.zoom = 0.3;
    QImage image = paint();
    // Model point (500, 200) is past the interface column at both zooms; the dot's grey
    // (190) is blended by its scaled size.
    EXPECT_LT(image.pixelColor(150, 60).red(), 240);
    EXPECT_EQ(image.pixelColor(152, 62), background);
    model.zoom = 0.2;
    image = paint();
    EXPECT_EQ(image.pixelColor(100, 40), background);
}

TEST_F(FuncModelPaint, SelectedPartIsDrawnAboveAndWithItsCaptionColour) {
    Record definition("test.Box");
    ds::Component* lower = addPart(model, "a", definition, QRect(40, 10, 0, 0));
    ds::Component* upper = addPart(model, "b", definition, QRect(42, 10, 0, 0));
    const QPoint inBoth(10 * 43 + 5, 10 * 10 + 5);
    ASSERT_TRUE(QRect(10 * 40, 100, 10 * lower->rect.width(), 30).contains(inBoth));
    EXPECT_EQ(paint().pixelColor(inBoth), QColor(255, 255, 200)) << "b lies above a by name";
    lower->flags |= ds::Part::kSelected;
    model.selection.insert(lower);
    EXPECT_EQ(paint().pixelColor(inBoth), QColor(255, 240, 100));
    (void)upper;
}

TEST_F(FuncModelPaint, SelfPortIsAFilledCircleAboveTheTopEdge) {
    Record definition("test.Box");
    ds::Component* part = addPart(model, "a", definition, QRect(40, 20, 0, 0));
    const QImage image = paint();
    const int centre = 10 * (40 + part->rect.width() / 2);
    EXPECT_EQ(image.pixelColor(centre, 200 - 15), QColor(255, 255, 200)) << "inside the circle";
    EXPECT_EQ(image.pixelColor(centre, 200 - 5), QColor(100, 100, 100)) << "on the stem";
    EXPECT_EQ(image.pixelColor(centre + 8, 200 - 15), QColor(240, 240, 240)) << "outside";
}

TEST_F(FuncModelPaint, SequenceLabelSitsInAWhiteBoxOnTheLineMiddle) {
    auto* connector = new ds::Connector(&model);
    connector->from = QPoint(400, 300);
    connector->to = QPoint(700, 300);
    model.connectors.push_back(connector);
    const QColor white(255, 255, 255);
    EXPECT_NE(paint().pixelColor(550, 296), white) << "no label without a sequence";
    connector->setSequence(12);
    const QImage image = paint();
    const QRect text = ds::modelStyle().labelMetrics->boundingRect(QStringLiteral("12"));
    const int left = 550 - text.width() / 2 - 3;
    EXPECT_EQ(image.pixelColor(left + 1, 300 - text.height() / 2 + 1), white);
    EXPECT_EQ(image.pixelColor(550 + text.width() / 2 + 1, 300 + text.height() / 2 - 1), white);
    EXPECT_NE(image.pixelColor(left - 4, 296), white) << "outside the box";
    connector->setSequence(-4);
    EXPECT_EQ(connector->sequence, 0);
}

TEST_F(FuncModelPaint, InterfaceFeaturesStackBelowTheModuleFeature) {
    Record face("test.Face");
    addEntry(face, "signals", "s", signalOf("T"));
    ds::Feature* first = addInterface(model, "test.Face", face);
    ds::Feature* second = addInterface(model, "test.Face2", face);
    model.updateInterfaceArea();
    paint();
    const int h = model.moduleFeature.rect.height();
    EXPECT_EQ(model.moduleFeature.rect.topLeft(), QPoint(1, 6));
    EXPECT_EQ(first->rect.topLeft(), QPoint(1, h + 10));
    EXPECT_EQ(second->rect.top(), h + 10 + first->rect.height() + 1);
    EXPECT_EQ(first->rect.width(), model.interfaceAreaSize.width() - 4);
}

// Parts, groups and connectors around and past the canvas edges: whatever of them reaches the
// shown pixels is drawn, whether the device, an exposed rectangle or a clip bounds them.
class FuncModelPaintShown : public FuncModelPaint {
protected:
    FuncModelPaintShown() {
        Record definition("test.Box");
        addEntry(definition, "signals", "done", signalOf("T"));
        addEntry(definition, "signals", "doneWithAVeryLongNameIndeed", signalOf("T"));
        addEntry(definition, "signalslots", "start", signalOf("T"));
        addEntry(definition, "notifyslots", "heard", signalOf("T"));
        addEntry(definition, "plugs", "p", plugOf("test.Other"));
        addEntry(definition, "plugslots", "one", slotOf("test.Other", true));
        addEntry(definition, "plugslots", "many", slotOf("test.Other", false));
        addEntry(definition, "properties", "Speed", {{"get", "g"}});
        addEntry(definition, "services", "run", {{"call", "c"}});
        std::vector<ds::Component*> made;
        // Columns and rows from inside the canvas to well past its right and bottom edges, a
        // model unit apart around the edges so that each reach (shadow, port symbols, self
        // port) crosses them at some part.
        int n = 0;
        for (int x : {44, 60, 68, 74, 76, 78, 79, 80, 81, 82, 83, 84, 86, 90, 120}) {
            for (int y : {12, 30, 40, 44, 46, 48, 49, 50, 51, 52, 53, 55, 70}) {
                const std::string name = "p" + std::to_string(n++);
                ds::Component* part = addPart(model, name, definition, QRect(x, y, 0, 0));
                if (n % 3 == 0) {
                    part->expanded = true;
                    part->relayout();
                }
                if (n % 7 == 0) {
                    part->flags |= ds::Part::kSelected;
                    model.selection.insert(part);
                }
                made.push_back(part);
            }
        }
        for (size_t i = 0; i + 5 < made.size(); i += 2) {
            model.connect(made[i], port(*made[i], "signals", "done"), made[i + 5],
                          port(*made[i + 5], "signalslots", "start"));
        }
        // Lines with both ends past the edges, crossing the canvas or passing by, and labels
        // wider than their lines' reach.
        const struct {
            QPoint from, to;
            int sequence;
        } lines[] = {{{-40, 900}, {1500, -30}, 3},   {{805, 100}, {805, 300}, 1234567},
                     {{100, 503}, {700, 503}, 0},    {{100, 509}, {700, 509}, 98765432},
                     {{1200, 100}, {1300, 900}, 12}, {{2500, 1000}, {3000, 1600}, 4}};
        for (const auto& line : lines) {
            auto* connector = new ds::Connector(&model);
            connector->from = line.from;
            connector->to = line.to;
            connector->setSequence(line.sequence);
            model.connectors.push_back(connector);
        }
        // Parts just left of and above the inner rectangle below, a model unit apart.
        for (int x = 10; x <= 30; ++x)
            addPart(model, "l" + std::to_string(x), definition, QRect(x, 30, 0, 0));
        for (int y = 2; y <= 18; ++y)
            addPart(model, "a" + std::to_string(y), definition, QRect(50, y, 0, 0));
        addGroup(QRect(79, 49, 30, 20));
        // At each zoom, lines, labels and group outlines up to a few device pixels either
        // side of each edge of the canvas and of the inner rectangle.
        const QRect text = ds::modelStyle().labelMetrics->boundingRect(QStringLiteral("7"));
        const int unit = ds::modelStyle().unit;
        for (double zoom : kZooms) {
            auto model_ = [zoom](int pixel) { return int(std::lround(pixel / zoom)); };
            for (int edge : {kInner.left(), kInner.right() + 1, 800}) {
                for (int d = -3; d <= 3; ++d) {
                    const int x = model_(edge + d);
                    addLine(QPoint(x, model_(150)), QPoint(x, model_(460)), 0);
                    // Label boxes whose left or right side sits d pixels from the edge.
                    const int half = text.width() / 2 + 3;
                    addLine(QPoint(x + half - 1, model_(300)), QPoint(x + half + 1, model_(300)),
                            7);
                    addLine(QPoint(x - half, model_(320)), QPoint(x - half, model_(320)), 7);
                    addGroup(QRect(x / unit - 12, model_(250) / unit, 12, 6));
                    addGroup(QRect(x / unit, model_(300) / unit, 12, 6));
                }
            }
            for (int edge : {kInner.top(), kInner.bottom() + 1, 500}) {
                for (int d = -3; d <= 3; ++d) {
                    const int y = model_(edge + d);
                    addLine(QPoint(model_(250), y), QPoint(model_(760), y), 0);
                    const int half = text.height() / 2 + 1;
                    addLine(QPoint(model_(500), y + half), QPoint(model_(500), y + half), 7);
                    addLine(QPoint(model_(560), y - half), QPoint(model_(560), y - half), 7);
                    addGroup(QRect(model_(400) / unit, y / unit - 6, 10, 6));
                    addGroup(QRect(model_(600) / unit, y / unit, 10, 6));
                }
            }
        }
        // Joining parts grows the canvas to the content.
        model.canvasSize = QSize(800, 500);
    }
    static constexpr double kZooms[] = {1.0, 0.45, 0.3, 0.2, 1.7};
    static constexpr QRect kInner{300, 180, 420, 260};
    // Edges off the model unit at every zoom.
    static constexpr QRect kOdd{303, 187, 411, 249};

    void addLine(const QPoint& from, const QPoint& to, int sequence) {
        auto* connector = new ds::Connector(&model);
        connector->from = from;
        connector->to = to;
        connector->setSequence(sequence);
        model.connectors.push_back(connector);
    }
    void addGroup(const QRect& rect) {
        const std::string name = "g" + std::to_string(model.groups.size());
        auto* group = new ds::PartGroup(0, &model, rect.topLeft(), name, L"group");
        group->setModuleId("m.templates.Pair");
        group->rect = rect;
        model.groups[name] = group;
    }
    // The model painted into an image of `size`, black first, within `exposed` and `clip`
    // when given.
    QImage paintInto(const QSize& size, const QRect& exposed = QRect(),
                     const QRect& clip = QRect()) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        if (!clip.isEmpty()) painter.setClipRect(clip);
        model.paint(painter, exposed);
        return image;
    }
};

TEST_F(FuncModelPaintShown, WhatReachesTheShownPixelsIsDrawn) {
    // One device larger than the canvas, so that the engine clips lines alike in every paint.
    const QSize device = model.canvasSize * 3;
    const QRect canvas(QPoint(), model.canvasSize);
    const QRect inner = kInner;
    for (double zoom : kZooms) {
        model.zoom = zoom;
        // Thrown away: the first paint at a zoom draws the grid directly, the later ones the
        // kept grid, so that the whole and the bounded paints below draw it alike.
        paintInto(device);
        const QImage whole = paintInto(device);
        const struct {
            QImage image;
            QRect area;
            const char* what;
        } shown[] = {{paintInto(device, canvas), canvas, "exposed canvas"},
                     {paintInto(device, inner), inner, "exposed inner"},
                     {paintInto(device, QRect(), inner), inner, "clipped inner"},
                     {paintInto(device, kOdd), kOdd, "exposed odd"}};
        for (const auto& paint : shown) {
            for (int y = paint.area.top(); y <= paint.area.bottom(); ++y) {
                for (int x = paint.area.left(); x <= paint.area.right(); ++x) {
                    ASSERT_EQ(paint.image.pixel(x, y), whole.pixel(x, y))
                        << x << "," << y << " " << paint.what << " at " << zoom;
                }
            }
        }
    }
}

// Texts drawn from their kept layouts give the pixels drawText gives, clipped or not.
struct DrawnText {
    const char* text;
    QRect rect;
    int flags;
    double zoom;
};

QImage drawnText(const DrawnText& drawn, ds::LaidOutTexts* texts, const QFont& font) {
    QImage image(300, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setTransform(QTransform::fromScale(drawn.zoom, drawn.zoom));
    painter.setFont(font);
    painter.setPen(QColor(100, 100, 100));
    const QString text = QString::fromUtf8(drawn.text);
    if (texts == nullptr) {
        painter.drawText(drawn.rect, drawn.flags, text);
    } else if (text.contains(QLatin1Char('\n'))) {
        texts->drawLines(painter, drawn.rect, drawn.flags, text);
    } else {
        texts->draw(painter, drawn.rect, drawn.flags, text);
    }
    return image;
}

TEST_F(FuncModelPaint, KeptTextLayoutsDrawAsDrawTextDoes) {
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const DrawnText cases[] = {
        {"onActionExec", QRect(34, 57, 120, 14), left, 1.0},
        {"heard3", QRect(34, 57, 120, 14), right, 1.0},
        {"onActionExec", QRect(34, 57, 120, 14), left, 0.3},
        {"heard3", QRect(34, 57, 120, 14), right, 0.5},
        {"gypsy", QRect(34, 57, 120, 8), left, 1.0},
        {"gypsy", QRect(34, 57, 120, 8), right, 0.3},
        {"onActionExecAndMore", QRect(34, 57, 40, 14), left, 1.0},
        {"heard3", QRect(34, 57, 120, 14), right, 0.7},
        {"gypsy", QRect(34, 57, 120, 8), left, 0.7},
        {"onActionExecAndMore", QRect(34, 57, 40, 9), left, 0.3},
        {"onActionExecAndMore", QRect(34, 57, 40, 9), left, 1.5},
        {"heard3", QRect(34, 57, 120, 14), right, 1.5},
        {"t1", QRect(33, 57, 121, 14), right, 0.3},
        {"onActionExec", QRect(35, 58, 117, 14), right, 0.3},
        {"heard3", QRect(31, 50, 119, 14), right, 0.7},
        {"点击 clicked", QRect(34, 57, 120, 14), left, 0.3},
        {"点击 clicked", QRect(34, 57, 120, 14), right, 0.3},
        {"onActionExec", QRect(34, 57, 120, 40), left, 0.3},
        {"heard3", QRect(34, 57, 120, 40), right, 0.7},
        {"heard3", QRect(34, 57, 60, 14), right, 2.0},
        {"类型 : kiv.gui.Button\n名称 : b12", QRect(32, 40, 120, 20), left, 0.3},
        {"类型 : kiv.gui.Button\n名称 : b12", QRect(32, 40, 100, 44), left, 1.5},
        {"类型 : kiv.gui.Button\n\n名称 : b12", QRect(32, 40, 246, 64), left, 0.3},
        {"trailing ", QRect(34, 57, 120, 14), right, 1.0},
        {"a\tb", QRect(34, 57, 120, 14), left, 1.0},
        {"&save", QRect(34, 57, 120, 14), left, 1.0},
        {"类型 : kiv.gui.Button\n名称 : b12", QRect(32, 40, 246, 44), left, 1.0},
        {"类型 : kiv.gui.Button\n名称 : b12", QRect(32, 40, 246, 44), left, 0.3},
        {"类型 : kiv.gui.Button\n名称 : b12", QRect(32, 40, 246, 44), left, 0.7},
        {"类型 : kiv.gui.Button\n名称 : b12", QRect(32, 40, 120, 20), left, 1.0},
        {"类型 : kiv.gui.Button\n\n名称 : b12", QRect(32, 40, 246, 64), left, 1.0},
        {"类型 : kiv.gui.Button\n名称 : b12", QRect(32, 40, 246, 44), right, 1.0},
        {"类型 : kiv.gui.Button\n名称 : b12", QRect(32, 40, 70, 44), left, 1.0},
        {"类型 : kiv.gui.Button\n名称 : b12", QRect(32, 40, 70, 44), right, 1.0},
    };
    for (const DrawnText& drawn : cases) {
        ds::LaidOutTexts texts;
        const QFont& font = ds::modelStyle().portFont;
        const QImage expected = drawnText(drawn, nullptr, font);
        EXPECT_EQ(drawnText(drawn, &texts, font), expected) << drawn.text << " at " << drawn.zoom;
        EXPECT_EQ(drawnText(drawn, &texts, font), expected) << drawn.text << " kept";
    }
}

// One set of kept layouts follows a renamed text, a new zoom and a new font.
TEST_F(FuncModelPaint, KeptTextLayoutsFollowTextZoomAndFont) {
    ds::LaidOutTexts texts;
    const QFont small = ds::modelStyle().portFont;
    QFont large = small;
    large.setPointSize(small.pointSize() + 5);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    const struct {
        DrawnText drawn;
        const QFont& font;
    } steps[] = {
        {{"speed", QRect(20, 30, 200, 30), flags, 1.0}, small},
        {{"velocity", QRect(20, 30, 200, 30), flags, 1.0}, small},
        {{"velocity", QRect(20, 30, 200, 30), flags, 0.5}, small},
        {{"velocity", QRect(20, 30, 200, 30), flags, 1.0}, large},
        {{"speed", QRect(20, 30, 200, 30), flags, 1.0}, small},
        // Two models at different zooms painted in turn, then more zooms than are kept.
        {{"velocity", QRect(20, 30, 200, 30), flags, 0.5}, small},
        {{"speed", QRect(20, 30, 200, 30), flags, 1.0}, small},
        {{"velocity", QRect(20, 30, 200, 30), flags, 0.5}, small},
        {{"speed", QRect(20, 30, 200, 30), flags, 0.7}, small},
        {{"speed", QRect(20, 30, 200, 30), flags, 1.5}, small},
        {{"speed", QRect(20, 30, 200, 30), flags, 0.3}, small},
        {{"velocity", QRect(20, 30, 200, 30), flags, 0.5}, small},
        {{"speed", QRect(20, 30, 200, 30), flags, 1.0}, large},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(drawnText(step.drawn, &texts, step.font),
                  drawnText(step.drawn, nullptr, step.font))
            << step.drawn.text << " at " << step.drawn.zoom;
    }
}

// A part renamed, moved and seen at another zoom paints as a model made that way does.
TEST_F(FuncModelPaint, RenamedMovedPartPaintsAsAFreshOne) {
    Record definition("test.Box");
    addEntry(definition, "signals", "done", signalOf("T"));
    addEntry(definition, "signalslots", "start", signalOf("T"));
    ds::Component* part = addPart(model, "first", definition, QRect(30, 10, 0, 0));
    model.registerPart("first", part);
    paint();
    ASSERT_TRUE(model.renamePart("first", "renamed"));
    part->setGeometry(34, 14, part->rect.width(), part->rect.height());
    model.zoom = 0.5;
    paint();
    model.zoom = 1.0;
    const QImage shown = paint();

    ds::Model made(nullptr, nullptr);
    made.canvasSize = model.canvasSize;
    ds::Component* same = addPart(made, "renamed", definition, QRect(34, 14, 0, 0));
    made.registerPart("renamed", same);
    same->setGeometry(34, 14, same->rect.width(), same->rect.height());
    QImage expected(made.canvasSize, QImage::Format_ARGB32);
    expected.fill(Qt::black);
    {
        QPainter painter(&expected);
        made.paint(painter);
    }
    EXPECT_EQ(part->caption, same->caption);
    EXPECT_EQ(shown, expected);
}

// The background and grid dots as drawn directly: the fill, then one point a grid unit.
QImage directGrid(const QSize& size, double zoom, const QBrush& brush) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setTransform(QTransform::fromScale(zoom, zoom));
    const int unit = ds::modelStyle().unit;
    const double width = size.width() / zoom;
    const double height = size.height() / zoom;
    painter.fillRect(QRect(0, 0, int(width), int(height)), brush);
    if (unit * zoom >= 3) {
        painter.setPen(QColor(190, 190, 190, 255));
        for (double x = 0; x < width; x += unit) {
            for (double y = 0; y < height; y += unit) painter.drawPoint(QPointF(x, y));
        }
    }
    return image;
}

// The grid, drawn directly at a change and copied from its kept drawing at the paint after,
// matches the direct one past the interface column, and follows a zoom change, a canvas resize,
// a canvas too large to keep and one hidden in between.
TEST_F(FuncModelPaint, KeptGridMatchesTheDirectOne) {
    const struct {
        QSize size;
        double zoom;
        bool hiddenBefore = false;
    } steps[] = {{{800, 500}, 1.0},   {{800, 500}, 1.0},       {{800, 500}, 0.3},
                 {{800, 500}, 0.45},  {{800, 500}, 0.45},      {{640, 333}, 0.7},
                 {{640, 333}, 0.7},   {{901, 480}, 1.5},       {{901, 480}, 1.5},
                 {{2400, 1800}, 1.0}, {{2400, 1800}, 1.0},     {{800, 500}, 1.0},
                 {{800, 500}, 1.0},   {{800, 500}, 1.0, true}, {{800, 500}, 1.0}};
    for (const auto& step : steps) {
        if (step.hiddenBefore) model.onHide();
        model.canvasSize = step.size;
        model.zoom = step.zoom;
        const QImage shown = paint();
        const QImage expected = directGrid(step.size, step.zoom, model.brush);
        ASSERT_EQ(shown.size(), expected.size());
        const int from =
            int(ds::modelStyle().unit * model.interfaceAreaSize.width() * step.zoom) + 3;
        ASSERT_LT(from, step.size.width());
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = from; x < shown.width(); ++x) {
                ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y))
                    << x << "," << y << " at " << step.zoom << " in " << step.size.width();
            }
        }
    }
}

// Paints copied from the kept background give the pixels of a paint that draws it, at each
// zoom, canvas size and interface column width, and follow each change.
TEST_F(FuncModelPaint, KeptBackgroundPaintsAsADrawnOne) {
    Record box("test.Box");
    addEntry(box, "signals", "s", signalOf("T"));
    ds::Model direct(nullptr, nullptr);
    for (ds::Model* each : {&model, &direct}) addPart(*each, "near", box)->setGeometry(2, 3, 12, 6);
    const auto paintOf = [](ds::Model& painted) {
        QImage image(painted.canvasSize, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painted.paint(painter);
        return image;
    };
    const struct {
        QSize size;
        double zoom;
        int column;
    } steps[] = {{{800, 500}, 1.0, 30}, {{800, 500}, 0.3, 30}, {{800, 500}, 0.7, 30},
                 {{640, 333}, 0.7, 30}, {{640, 333}, 0.7, 12}, {{640, 333}, 1.5, 0},
                 {{640, 333}, 1.5, 20}, {{901, 480}, 2.0, 55}};
    for (const auto& step : steps) {
        for (ds::Model* each : {&model, &direct}) {
            each->canvasSize = step.size;
            each->zoom = step.zoom;
            each->interfaceAreaSize.setWidth(step.column);
        }
        direct.onHide();
        const QImage drawn = paintOf(direct);
        for (int again = 1; again <= 3; ++again)
            ASSERT_EQ(paintOf(model), drawn) << "paint " << again << " at " << step.zoom << " in "
                                             << step.size.width() << ", column " << step.column;
    }
}

// A widget that paints the model as the canvas does.
class ModelWidget : public QWidget {
public:
    explicit ModelWidget(ds::Model& model) : model_(model) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        model_.paint(painter, event->rect());
    }

private:
    ds::Model& model_;
};

TEST_F(FuncModelPaintShown, AtPixelRatioTwoTheWholeCanvasIsDrawn) {
    ModelWidget widget(model);
    widget.resize(model.canvasSize);
    // Images of pixel ratio 2: twice the canvas, so that the engine clips lines alike in the
    // whole and the exposed paints, and the canvas, as the widget's rectangle clips them.
    auto blackImage = [](const QSize& device) {
        QImage image(device, QImage::Format_ARGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::black);
        return image;
    };
    for (double zoom : {1.0, 0.45}) {
        model.zoom = zoom;
        QImage whole = blackImage(model.canvasSize * 4);
        {
            QPainter painter(&whole);
            model.paint(painter);
        }
        QImage exposed = blackImage(model.canvasSize * 4);
        {
            QPainter painter(&exposed);
            model.paint(painter, QRect(QPoint(), model.canvasSize));
        }
        QImage image = blackImage(model.canvasSize * 2);
        {
            QPainter painter(&image);
            model.paint(painter);
        }
        QImage rendered = blackImage(model.canvasSize * 2);
        widget.render(&rendered, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < 2 * model.canvasSize.height(); ++y) {
            for (int x = 0; x < 2 * model.canvasSize.width(); ++x) {
                ASSERT_EQ(exposed.pixel(x, y), whole.pixel(x, y))
                    << x << "," << y << " exposed at " << zoom;
                ASSERT_EQ(rendered.pixel(x, y), image.pixel(x, y))
                    << x << "," << y << " rendered at " << zoom;
            }
        }
    }
}

}  // namespace
