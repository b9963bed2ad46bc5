/*
 * Runs small drawings, written to a temporary folder, in the two drawing widgets and checks what
 * comes out: signals, properties, pixels, repainted regions, menus, cursors and zoom. The drawings
 * are built from test boxes whose classes must be registered before a drawing naming them is
 * loaded and must outlive it. Input goes in as synthetic Qt events, delivered synchronously, while
 * painting needs the event loop. The repaint tests therefore change an entity, wait for the next
 * paint and look at the region an event filter noted. Run mode, the translation function and the
 * timer manager are global, so whoever sets them puts them back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QTouchDevice>
#include <QTouchEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "entity_testsupport.h"
#include "kx/base/language.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/entity/dbinsert.h"
#include "kx/init.h"
#include "kx/model/blockref.h"
#include "kx/model/repaintareas.h"
#include "kx/timer/timerman.h"
#include "kx/value/variable.h"
#include "kx/widget/drawingwidgetsupport.h"
#include "kx/widget/kxmessage.h"
#include "kx/widget/qpxlview.h"
#include "kx/widget/qpxlwidget.h"
#include "log_testsupport.h"
#include "model_blockref_support.h"

using kx::Variable;

namespace {

// A box that paints itself red.
class RedBox : public entitytest::Box {
public:
    RedBox(const QRectF& rect, kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : entitytest::Box(rect, classDefine, container) {}

protected:
    // Fills exactly the bounds with no outline, so a pixel test just inside or outside the
    // rectangle is decisive.
    void onDraw(kx::View&, QPainter& painter) override { painter.fillRect(rect, Qt::red); }
};

kx::DbObject* makeRedBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    // Every wtredbox starts at (20, 20, 40, 40). Two of them in one drawing lie on top of each
    // other until a test moves one away.
    return new RedBox(QRectF(20, 20, 40, 40), classDefine, container);
}

// A red box that takes its size only when it paints, as a box sized to its text does: "grow"
// widens it by that many units at its next paint.
class GrowingBox : public RedBox {
public:
    GrowingBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : RedBox(QRectF(300, 20, 20, 20), classDefine, container) {}

protected:
    void onDraw(kx::View& view, QPainter& painter) override {
        // The pending growth is cleared before regen(), so one "grow" widens the box once and
        // later paints leave it alone. The paint under way was planned for the old width, so the
        // new strip may need another paint.
        if (grow_ != 0) {
            rect.setWidth(rect.width() + grow_);
            grow_ = 0;
            regen();
        }
        RedBox::onDraw(view, painter);
    }
    // Takes only "grow" itself and leaves other names, such as "rect", to the base. A value that
    // is no integer is refused with the pending growth untouched, and a second "grow" before a
    // paint replaces the first instead of adding to it.
    kx::RESULT onSet(const std::string& name, const Variable& value,
                     kx::PropertyWriteReason reason) override {
        if (name != "grow") return RedBox::onSet(name, value, reason);
        long long units = 0;
        if (!value.get(units)) return kx::RES_ERROR;
        grow_ = static_cast<double>(units);
        return kx::RES_SUCCESS;
    }

private:
    double grow_ = 0;
};

kx::DbObject* makeGrowingBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new GrowingBox(classDefine, container);
}

// A red box without bounds until it first paints, as a text measured while it paints.
class LateBox : public RedBox {
public:
    LateBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : RedBox(QRectF(), classDefine, container) {}

protected:
    void onDraw(kx::View& view, QPainter& painter) override {
        // A null rectangle has zero width and height. After the first paint it is 40 by 40, so the
        // bounds are set and regen() is called only once.
        if (rect.isNull()) {
            rect = QRectF(100, 100, 40, 40);
            regen();
        }
        RedBox::onDraw(view, painter);
    }
};

kx::DbObject* makeLateBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new LateBox(classDefine, container);
}

// The pen of the next StrokedBox made.
QPen nextStrokePen;

// A box outlined by a pen that reaches past its bounds.
class StrokedBox : public entitytest::Box {
public:
    // The factory signature has no room for a pen, so it comes from the global and is copied here.
    // A test must set nextStrokePen before it loads the drawing; later changes do not reach boxes
    // already made.
    StrokedBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : entitytest::Box(QRectF(100, 100, 100, 100), classDefine, container),
          pen_(nextStrokePen) {}
    // The pointer leads to a member, so it is good only as long as the box lives.
    const QPen* strokePen() const override { return &pen_; }

protected:
    // The pen is centred on the edge, so half its width falls outside. A 24 wide pen on the box
    // from 100 to 200 paints from 88 to 212.
    void onDraw(kx::View&, QPainter& painter) override {
        painter.setPen(pen_);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }

private:
    QPen pen_;
};

kx::DbObject* makeStrokedBox(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new StrokedBox(classDefine, container);
}

// The drawing of the run-time tests: one red box whose press the drawing's script passes on as
// its own signal "pressed" with the button word; a property and a command of the drawing.
const char* const kDrawing = R"d(r{
    interface{ properties{ level{ type="int" } } services{ go{} } }
    script{
        services{ go{ code="done = true" } }
        signalslots{ relay{ sender="b1"; signal="mousepress"; code="this.sendSignal([[pressed]], key)" } }
    }
    content{ wtredbox{ id="b1" } }
})d";

// One point serves as local, window and screen position. `held` is the button state after the
// event, so a release of the only pressed button passes Qt::NoButton.
QMouseEvent mouse(QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                  Qt::MouseButtons held) {
    return QMouseEvent(type, QPointF(at), QPointF(at), QPointF(at), button, held, Qt::NoModifier);
}

// Fixes the viewport to world = widget pixels, whatever the widget's size.
void identityViewport(kx::View& view) {
    view.setMask(kx::View::MaskKeepViewport, true);
    // With scale 1, angle 0 and base (0, 0), entity rectangles can be compared directly with
    // widget pixels. A test that later sets scale 2 must double them: (200, 100) lands on pixel
    // (400, 200).
    view.setScale(1);
    view.setAngle(0);
    view.setBase(QPointF(0, 0));
}

// Runs `act` on the popup menu the code under test shows next; polls until it dies.
class MenuDriver {
public:
    // Must be made before the call that shows the menu, because that call does not return until
    // the menu is gone. The first poll is only queued here and runs inside the menu's own event
    // loop.
    explicit MenuDriver(std::function<void(QMenu*)> act) : act_(std::move(act)) { schedule(0); }
    bool shown = false;
    QStringList texts;

private:
    void schedule(int ms) {
        QTimer::singleShot(ms, &context_, [this]() { poll(); });
    }
    void poll() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // No popup yet, or a popup that is no menu, means another try in 5 ms. Once a menu is
        // found no further poll is scheduled, so `act` runs at most once per driver.
        if (!menu) {
            schedule(5);
            return;
        }
        shown = true;
        // The texts are copied before `act` runs, since `act` closes the menu. Separators are
        // noted as "-" so that their place in the order can be checked too.
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        act_(menu);
    }
    std::function<void(QMenu*)> act_;
    QObject context_;  // cancels a pending poll when the driver goes
};

// Menus load fallback fonts for Chinese text on first use; fontconfig keeps those allocations
// to the end, which the leak checker is told to ignore.
void warmMenuFonts() {
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();
#endif
    // grab() lays out and paints the menu without showing it, which is enough to load the fonts.
    // The text holds the characters of the labels that the prompt menu test expects.
    QMenu menu;
    menu.addAction(QStringLiteral("闭合撤销确认取消"));
    menu.grab();
#ifdef __SANITIZE_ADDRESS__
    __lsan_enable();
#endif
}

// Used as the translation function so that menu labels keep their source text whatever the
// language. It returns a reference to its own argument, so the result lives no longer than the
// caller's string.
const std::wstring& sameText(const std::string&, const std::wstring& text) {
    return text;
}

// Triggers the first action with that text. The menu is closed even when none matches, otherwise
// the call that opened it would never return.
void pick(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            action->trigger();
            break;
        }
    }
    menu->close();
}

class DrawingWidgetTest : public ::testing::Test {
protected:
    // The box class is held by the fixture, so it outlives the widgets a test body declares. Run
    // mode is global and is cleared both here and in the destructor, so a test may switch it on
    // without affecting the next one.
    DrawingWidgetTest() : boxClass_(classdeftest::makeClass("wtredbox", "entity", "", makeRedBox)) {
        entitytest::ensureGuiApplication();
        kx::setRunMode(false);
    }
    ~DrawingWidgetTest() override { kx::setRunMode(false); }

    std::unique_ptr<kx::ClassDefine> boxClass_;
};

// ---- KxMessage

TEST(KxMessageTest, CarriesCopiesThatOutliveTheCallersVariables) {
    double bound = 1.5;
    auto number = std::make_unique<Variable>(&bound);  // bound to the caller's storage
    auto text = std::make_unique<Variable>(std::string("on"));
    KxMessage message("报警", {number.get(), nullptr, text.get()});
    // The variable is bound to `bound`, so a message that merely shared the binding would now read
    // 9. The originals are then freed as well, and the message must still give 1.5 and "on".
    bound = 9;
    text->set(std::string("off"));
    number.reset();
    text.reset();

    EXPECT_EQ(message.signalName(), QStringLiteral("报警"));
    ASSERT_EQ(message.params().size(), 3);
    double value = 0;
    ASSERT_TRUE(message.params()[0]->get(value));
    EXPECT_EQ(value, 1.5);
    // A null parameter stays in its position as null, so the ones after it keep their index.
    // Receivers have to expect null entries.
    EXPECT_EQ(message.params()[1], nullptr);
    std::string state;
    ASSERT_TRUE(message.params()[2]->get(state));
    EXPECT_EQ(state, "on");

    // Copies own their variables too.
    KxMessage copy(message);
    KxMessage assigned;
    assigned = message;
    // Both the variable and the storage behind it must differ. Two variables bound to the same
    // storage would pass the first check and still change together.
    for (const KxMessage* other : {&copy, &assigned}) {
        ASSERT_EQ(other->params().size(), 3);
        EXPECT_NE(other->params()[0], message.params()[0]);
        EXPECT_NE(other->params()[0]->value(), message.params()[0]->value());
        EXPECT_EQ(other->signalName(), QStringLiteral("报警"));
    }
    // Writing through the source must not show in the copy, which still reads 1.5.
    message.params()[0]->set(2.0);
    copy.params()[0]->get(value);
    EXPECT_EQ(value, 1.5);
    assigned = KxMessage();
    EXPECT_TRUE(assigned.params().isEmpty());
    EXPECT_TRUE(assigned.signalName().isEmpty());
}

TEST_F(DrawingWidgetTest, PxlSignalCanBeQueuedPastTheSignalCall) {
    QPxlWidget widget;
    // A queued connection needs a receiver object whose thread runs the slot.
    QObject receiver;
    std::vector<long long> received;
    QObject::connect(
        &widget, &QPxlWidget::PxlSignal, &receiver,
        [&](const KxMessage& message) {
            // -1 marks a message that did not carry exactly one readable parameter, so such a
            // delivery fails the comparison with 42 instead of passing unnoticed.
            long long n = -1;
            if (message.params().size() == 1) message.params()[0]->get(n);
            received.push_back(n);
        },
        Qt::QueuedConnection);
    // Qt can queue an argument only if its type is registered by name; type() returns 0 for an
    // unknown one.
    EXPECT_NE(QMetaType::type("KxMessage"), 0);
    {
        Variable argument(42LL);
        EXPECT_TRUE(widget.onSignalEvent("changed", {&argument}));
        // The argument changes to 7 and then goes out of scope before the queued slot runs. Only a
        // message with its own copy can still deliver 42.
        argument.set(7LL);
    }
    EXPECT_TRUE(received.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(received, std::vector<long long>{42});
}

// ---- loading, painting and mouse routing

TEST_F(DrawingWidgetTest, RunsADrawingAndPassesItsSignalsOn) {
    blockreftest::DrawingFolder folder(L"wtdraw");
    const std::string url = folder.write("run.pxl", kDrawing);
    kx::setRunMode(true);
    QPxlWidget widget;
    widget.resize(120, 100);
    kx::Data design;
    // A missing file makes load() return false, and the same widget must still be able to load a
    // good drawing afterwards.
    EXPECT_FALSE(widget.load(L":wtdraw/absent.pxl", design));
    ASSERT_TRUE(widget.load(kx::toWString(url), design));
    EXPECT_EQ(widget.kxview().operateMode(), kx::View::OM_RUN);
    identityViewport(widget.kxview());

    // grab() paints the widget without showing it. Pixel (40, 40) is the middle of the box and
    // (100, 80) lies beyond its edge at 60.
    const QImage image = widget.grab().toImage();
    EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 80), widget.kxview().backgroundColor());

    std::vector<KxMessage> messages;
    // The connection is direct, so the messages are already in the vector when sendEvent()
    // returns. The stored copies stay readable after the signal call is over.
    QObject::connect(&widget, &QPxlWidget::PxlSignal,
                     [&](const KxMessage& message) { messages.push_back(message); });
    QMouseEvent miss =
        mouse(QEvent::MouseButtonPress, QPoint(100, 80), Qt::LeftButton, Qt::LeftButton);
    // The press misses the box, so the relay script has no "mousepress" to pass on. The press at
    // (30, 30) hits it and runs the whole path: entity signal, drawing script, sendSignal, widget
    // signal.
    QCoreApplication::sendEvent(&widget, &miss);
    EXPECT_TRUE(messages.empty());
    QMouseEvent press =
        mouse(QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::sendEvent(&widget, &press);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].signalName(), QStringLiteral("pressed"));
    ASSERT_EQ(messages[0].params().size(), 1);
    long long key = 0;
    ASSERT_TRUE(messages[0].params()[0]->get(key));
    EXPECT_EQ(key, 1);  // the left button
}

TEST_F(DrawingWidgetTest, ASharedDrawingLeftBehindNoLongerCallsTheWidget) {
    blockreftest::DrawingFolder folder(L"wtshared");
    const std::string shared = folder.write("shared.pxl", "r{ define{ singleton=true } }");
    const std::string other = folder.write("other.pxl", kDrawing);
    QPxlWidget widget;
    kx::Data design;
    ASSERT_TRUE(widget.load(kx::toWString(shared), design));
    // The reader can report whether the object still exists, which a plain pointer could not after
    // the widget has loaded something else.
    const kx::DbObjectReader first = &widget.kxmodel().block();
    ASSERT_TRUE(widget.load(kx::toWString(other), design));

    // The drawing is shared and stays loaded after the widget moved on.
    ASSERT_TRUE(first.isValid());
    auto* block = static_cast<kx::BlockRef*>(first.object());
    ASSERT_NE(block->eventSlot(), nullptr);
    // The handler must be gone, not just unused. Otherwise a signal of the shared drawing would
    // reach a widget that now shows another drawing, or one already destroyed.
    EXPECT_EQ(block->eventSlot()->signalEventHandler(), nullptr);
}

TEST_F(DrawingWidgetTest, SetGetAndCommandReportOnlySuccess) {
    blockreftest::DrawingFolder folder(L"wtprops");
    const std::string url = folder.write("props.pxl", kDrawing);
    QPxlWidget widget;
    kx::Data design;
    ASSERT_TRUE(widget.load(kx::toWString(url), design));

    EXPECT_TRUE(widget.set("level", Variable(5LL)));
    // The value is read back through the widget as well, so 5 has to make the trip both ways.
    Variable level;
    ASSERT_TRUE(widget.get("level", level));
    long long n = 0;
    level.get(n);
    EXPECT_EQ(n, 5);

    struct Case {
        const char* name;
        Variable value;
        bool ok;
    };
    // Undefined names and bad arguments are failures, not successes.
    const Case writes[] = {{"level", Variable(6LL), true},
                           {"nothing", Variable(1LL), false},
                           {"index", Variable(std::string("x")), false}};
    for (const Case& c : writes) EXPECT_EQ(widget.set(c.name, c.value), c.ok) << c.name;
    Variable out;
    EXPECT_FALSE(widget.get("nothing", out));
    EXPECT_TRUE(widget.command("go", {}));
    EXPECT_FALSE(widget.command("nothing", {}));

    // Without a drawing nothing succeeds.
    QPxlWidget empty;
    // With no drawing loaded the same names that worked above must fail quietly, as must "id".
    EXPECT_FALSE(empty.set("level", Variable(1LL)));
    EXPECT_FALSE(empty.get("id", out));
    EXPECT_FALSE(empty.command("go", {}));
}

TEST_F(DrawingWidgetTest, BackgroundFill) {
    struct Case {
        bool transparent;
        QColor colour;
        bool filled;
    };
    // The background shows only in the first case. The second has an opaque colour but a
    // transparent view, the third a filled view but a colour with alpha 0.
    const Case cases[] = {{false, QColor(0, 0, 255), true},
                          {true, QColor(0, 0, 255), false},
                          {false, QColor(0, 0, 255, 0), false}};
    for (const Case& c : cases) {
        QPxlView view;
        view.resize(50, 40);
        view.setTransparent(c.transparent);
        view.kxview().setBackgroundColor(c.colour);
        const QImage image = view.grab().toImage();
        EXPECT_EQ(image.pixelColor(25, 20) == QColor(0, 0, 255), c.filled)
            << c.transparent << " alpha " << c.colour.alpha();
    }
}

TEST_F(DrawingWidgetTest, ViewWidgetLoadsForEditingOrRunning) {
    blockreftest::DrawingFolder folder(L"wtview");
    const std::string url = folder.write("view.pxl", kDrawing);
    QPxlView view;
    // Running is the mode before anything is loaded.
    EXPECT_EQ(view.kxview().operateMode(), kx::View::OM_RUN);
    EXPECT_TRUE(view.antialias());
    kx::Data design;
    ASSERT_TRUE(view.load(kx::toWString(url), design, true));
    EXPECT_NE(view.kxmodel().block().find("b1"), nullptr);
    kx::Data again;
    // Loading again replaces the drawing, so b1 is looked up afresh. An entity pointer from the
    // first load must not be kept across this.
    ASSERT_TRUE(view.load(kx::toWString(url), again, false));
    EXPECT_NE(view.kxmodel().block().find("b1"), nullptr);
    EXPECT_FALSE(view.load(L":wtview/absent.pxl", again, false));

    // setProperty() returns true only for a property declared on the class. A misspelt name would
    // create a dynamic property and return false, so this also checks the declared names.
    EXPECT_TRUE(view.setProperty("antialias", false));
    EXPECT_FALSE(view.antialias());
    EXPECT_TRUE(view.setProperty("transparent", true));
    EXPECT_TRUE(view.isTransparent());
}

// ---- repainting what changed

// Notes the region of every paint of a widget.
class PaintRegions : public QObject {
public:
    // Qt drops an event filter when either side is destroyed, so the filter and the widget may die
    // in either order.
    explicit PaintRegions(QWidget& widget) { widget.installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // Returning false lets the event go on to the widget. The region is noted just before the
        // widget paints, and nothing about the paint itself changes.
        return false;
    }
};

// True when the region holds every pixel of the rectangle.
bool covers(const QRegion& region, const QRect& rect) {
    // Subtracts the region from the rectangle; anything left over is a pixel that was not
    // repainted. The region may be larger, so the tests pair this with a check of places that must
    // stay out.
    return (QRegion(rect) - region).isEmpty();
}

// Runs the event loop until the widget painted once more (false after a generous wait).
bool paintedAgain(PaintRegions& paints) {
    // Only paints after this point count. Call it straight after the change, with no event
    // processing between, or the paint is already in the list and the wait runs out after 5
    // seconds.
    const size_t before = paints.regions.size();
    QElapsedTimer clock;
    clock.start();
    while (paints.regions.size() == before) {
        if (clock.elapsed() > 5000) return false;
        // One round of events may bring more than one paint, so regions.back() is the latest, not
        // necessarily the first since the change.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

TEST_F(DrawingWidgetTest, AChangedEntityRepaintsOnlyWhereItWasAndIs) {
    blockreftest::DrawingFolder folder(L"wtareas");
    const std::string url = folder.write(
        "areas.pxl",
        R"d(r{ interface{ properties{ level{ type="int" } extent{ type="size" } place{ map="b2.rect" } } }
               content{ wtredbox{ id="b1" } wtredbox{ id="b2" } wtgrowbox{ id="g1" } } })d");
    const std::unique_ptr<kx::ClassDefine> growClass =
        classdeftest::makeClass("wtgrowbox", "entity", "", makeGrowingBox);
    kx::setRunMode(true);
    // The timer manager is made before the view and destroyed after the inner block has ended, so
    // the view never runs without it.
    kx::createTimerManager();
    {
        QPxlView view;
        view.resize(800, 400);
        kx::Data design;
        ASSERT_TRUE(view.load(kx::toWString(url), design, false));
        identityViewport(view.kxview());
        kx::DbObject* b2 = view.kxmodel().block().find("b2");
        ASSERT_NE(b2, nullptr);
        PaintRegions paints(view);
        view.show();
        // The first paint is waited for because it covers the whole view and would otherwise be
        // taken for the repaint of the first change.
        ASSERT_TRUE(paintedAgain(paints));

        // b2 moves from (20, 20) to (200, 100): both places repaint, nothing else.
        ASSERT_TRUE(b2->set("rect", Variable(QRectF(200, 100, 40, 40))));
        ASSERT_TRUE(paintedAgain(paints));
        const QRegion moved = paints.regions.back();
        EXPECT_TRUE(covers(moved, QRect(20, 20, 40, 40)));
        EXPECT_TRUE(covers(moved, QRect(200, 100, 40, 40)));
        // Both rectangles lie clear of the old place, the new place and the stretch between them.
        // Touching either would mean the whole view, or far too much of it, was repainted.
        EXPECT_FALSE(moved.intersects(QRect(100, 200, 50, 50)));
        EXPECT_FALSE(moved.intersects(QRect(300, 20, 50, 50)));

        // Zoomed in, the next move repaints where the zoomed paint put it.
        view.kxview().setScale(2);
        // A full repaint at the new scale comes first, so that the places the entities were last
        // painted at are the zoomed ones.
        view.update();
        ASSERT_TRUE(paintedAgain(paints));
        ASSERT_TRUE(b2->set("rect", Variable(QRectF(100, 50, 20, 20))));
        ASSERT_TRUE(paintedAgain(paints));
        const QRegion zoomed = paints.regions.back();
        // At scale 2 the old place (200, 100, 40, 40) is (400, 200, 80, 80) in pixels, and the new
        // one (100, 50, 20, 20) is (200, 100, 40, 40). b1, now at (40, 40, 80, 80), must stay out.
        EXPECT_TRUE(covers(zoomed, QRect(400, 200, 80, 80)));
        EXPECT_TRUE(covers(zoomed, QRect(200, 100, 40, 40)));
        EXPECT_FALSE(zoomed.intersects(QRect(40, 40, 80, 80)));

        // A box that grows while it paints repaints what its first area left out.
        kx::DbObject* grower = view.kxmodel().block().find("g1");
        ASSERT_NE(grower, nullptr);
        // g1 goes from 20 to 80 units wide at x 300, so at scale 2 it ends up covering (600, 40,
        // 160, 40).
        ASSERT_TRUE(grower->set("grow", Variable(60LL)));
        ASSERT_TRUE(paintedAgain(paints));
        QRegion grown = paints.regions.back();
        // The growth happens while painting, so a second paint may be needed for the added strip,
        // and the two regions are joined. If the first already covers it all there is no second
        // paint to wait for.
        if (!covers(grown, QRect(600, 40, 160, 40))) {
            ASSERT_TRUE(paintedAgain(paints));
            grown += paints.regions.back();
        }
        EXPECT_TRUE(covers(grown, QRect(600, 40, 160, 40)));

        // A number the drawing keeps paints nothing by itself; a size it keeps repaints the whole
        // view.
        ASSERT_TRUE(view.kxmodel().block().set("level", Variable(3LL)));
        // Setting "level" asks for no paint, so there would be nothing to wait for. Moving b2
        // brings one, and its region shows that "level" added nothing to it.
        ASSERT_TRUE(b2->set("rect", Variable(QRectF(10, 100, 20, 20))));
        ASSERT_TRUE(paintedAgain(paints));
        EXPECT_FALSE(paints.regions.back().intersects(QRect(500, 20, 80, 80)));
        // A property the drawing hands on to b2 repaints where b2 is.
        ASSERT_TRUE(view.kxmodel().block().set("place", Variable(QRectF(10, 150, 20, 20))));
        ASSERT_TRUE(paintedAgain(paints));
        // "place" maps to b2.rect, so b2 moves to (10, 150, 20, 20), which is (20, 300, 40, 40) in
        // pixels at scale 2.
        EXPECT_TRUE(covers(paints.regions.back(), QRect(20, 300, 40, 40)));
        EXPECT_FALSE(paints.regions.back().intersects(QRect(500, 20, 80, 80)));
        ASSERT_TRUE(view.kxmodel().block().set("extent", Variable(QSizeF(3, 4))));
        ASSERT_TRUE(paintedAgain(paints));
        EXPECT_TRUE(covers(paints.regions.back(), QRect(0, 0, 800, 400)));
    }
    kx::destroyTimerManager();
}

// Keeps the timer manager for its lifetime.
struct TimerManagerScope {
    TimerManagerScope() { kx::createTimerManager(); }
    ~TimerManagerScope() { kx::destroyTimerManager(); }
};

// A drawing running in a shown QPxlView (world = widget pixels) after its first paint, its
// paints noted.
class ShownDrawing {
public:
    // Leaves `ready` false when the load fails or no paint comes, so a test must assert it before
    // using anything else. Run mode is switched on here and is put back by the fixture, not by
    // this class.
    ShownDrawing(const std::string& url, int width, int height) : paints(view) {
        kx::setRunMode(true);
        view.resize(width, height);
        kx::Data design;
        if (!view.load(kx::toWString(url), design, false)) return;
        identityViewport(view.kxview());
        view.show();
        ready = paintedAgain(paints);
    }
    // The id may be a path: "s1.b1" is b1 inside the set s1.
    kx::DbObject* find(const char* id) { return view.kxmodel().block().find(id); }
    // Reads the pixels standing on the screen, the sum of all partial paints so far. view.grab()
    // would paint everything anew and hide an area that a partial paint had left stale.
    QImage onScreen() { return view.screen()->grabWindow(view.winId()).toImage(); }

    // The order of the members matters: the timer manager is made before the view and destroyed
    // after it, and the filter needs the view to exist.
    TimerManagerScope timers;
    QPxlView view;
    PaintRegions paints;
    bool ready = false;
};

TEST_F(DrawingWidgetTest, MembersChangedTogetherFarApartRepaintApart) {
    blockreftest::DrawingFolder folder(L"wtapart");
    ShownDrawing drawing(
        folder.write("apart.pxl", R"d(r{ content{ wtredbox{ id="b1" } wtredbox{ id="b2" } } })d"),
        800, 400);
    ASSERT_TRUE(drawing.ready);
    kx::DbObject* b1 = drawing.find("b1");
    kx::DbObject* b2 = drawing.find("b2");
    ASSERT_NE(b1, nullptr);
    ASSERT_NE(b2, nullptr);
    PaintRegions& paints = drawing.paints;

    // b1 stays out of this paint; it still knows where it stands for the next one.
    ASSERT_TRUE(b2->set("rect", Variable(QRectF(600, 300, 40, 40))));
    ASSERT_TRUE(paintedAgain(paints));
    ASSERT_TRUE(b1->set("rect", Variable(QRectF(30, 30, 40, 40))));
    ASSERT_TRUE(paintedAgain(paints));
    // The old place ends at 60 and the new one at 70, so together they span (20, 20, 50, 50). b2,
    // painted last time but unchanged now, must stay out.
    EXPECT_TRUE(covers(paints.regions.back(), QRect(20, 20, 50, 50)));
    EXPECT_FALSE(paints.regions.back().intersects(QRect(600, 300, 40, 40)));

    // Both change before the next paint, many times over: two places repaint, not the space
    // between them.
    for (int step = 0; step < 5; ++step) {
        // No events are processed between the steps, so ten changes end in a single paint. b1 runs
        // from x 20 to 24 and b2 from x 610 to 614.
        ASSERT_TRUE(b1->set("rect", Variable(QRectF(20 + step, 20, 40, 40))));
        ASSERT_TRUE(b2->set("rect", Variable(QRectF(610 + step, 310, 40, 40))));
    }
    ASSERT_TRUE(paintedAgain(paints));
    const QRegion both = paints.regions.back();
    EXPECT_TRUE(covers(both, QRect(20, 20, 50, 50)));
    // b2 went from x 600 to a right edge of 654. The expected width of 60 reaches 660, so it also
    // takes in a margin around the box.
    EXPECT_TRUE(covers(both, QRect(600, 300, 60, 50)));
    // This rectangle lies between the two boxes. A single rectangle around both changes would
    // contain it.
    EXPECT_FALSE(both.intersects(QRect(300, 150, 100, 100)));

    // What the two passes painted on the screen is what a whole paint shows.
    const QImage partial = drawing.onScreen();
    ASSERT_FALSE(partial.isNull());
    drawing.view.update();
    ASSERT_TRUE(paintedAgain(paints));
    EXPECT_EQ(drawing.onScreen(), partial);
}

// Sets walk their members once a paint of several passes; the members still know where they
// stand after it.
TEST_F(DrawingWidgetTest, AMemberPaintedInAnyPassOfAPaintRepaintsAloneWhenItChanges) {
    blockreftest::DrawingFolder folder(L"wtpasses");
    // Each box sits in a set of its own, so the paint reaches it through its set and not directly
    // from the drawing.
    ShownDrawing drawing(folder.write("passes.pxl", R"d(r{ content{
                             set{ id="s1" content{ wtredbox{ id="b1" } } }
                             set{ id="s2" content{ wtredbox{ id="b2" } } } } })d"),
                         800, 400);
    ASSERT_TRUE(drawing.ready);
    kx::DbObject* b1 = drawing.find("s1.b1");
    kx::DbObject* b2 = drawing.find("s2.b2");
    ASSERT_NE(b1, nullptr);
    ASSERT_NE(b2, nullptr);
    PaintRegions& paints = drawing.paints;
    // b2 is moved far off first, since both boxes start in the same place and their changes would
    // otherwise fall into one pass.
    ASSERT_TRUE(b2->set("rect", Variable(QRectF(600, 300, 40, 40))));
    ASSERT_TRUE(paintedAgain(paints));
    // Both change: a paint of two passes; then each alone repaints only where it was and is.
    ASSERT_TRUE(b1->set("rect", Variable(QRectF(30, 30, 40, 40))));
    ASSERT_TRUE(b2->set("rect", Variable(QRectF(610, 310, 40, 40))));
    ASSERT_TRUE(paintedAgain(paints));
    // An assertion and not an expectation: with a single pass the steps below would no longer test
    // what this case is for.
    ASSERT_EQ(kx::repaintPasses(paints.regions.back()).size(), 2u);
    const struct {
        kx::DbObject* box;
        QRectF to;
    } steps[] = {{b1, QRectF(40, 30, 40, 40)}, {b2, QRectF(620, 310, 40, 40)}};
    for (const auto& step : steps) {
        ASSERT_TRUE(step.box->set("rect", Variable(step.to)));
        ASSERT_TRUE(paintedAgain(paints));
        // After a paint of two passes each box must still know its last place. If it had lost it,
        // the change could only be shown by repainting more, which would reach the middle of the
        // view.
        EXPECT_TRUE(covers(paints.regions.back(), step.to.toRect()));
        EXPECT_FALSE(paints.regions.back().intersects(QRect(300, 150, 100, 100))) << step.to.x();
    }
}

// A paint keeps to the passes of its region, a single pass as several, whatever the painter
// could reach: a red box at (20, 20, 40, 40) over a blue view, painted into a green image.
TEST_F(DrawingWidgetTest, APaintKeepsToThePassesOfItsRegion) {
    blockreftest::DrawingFolder folder(L"wtkeeps");
    const std::string url = folder.write("keeps.pxl", R"d(r{ content{ wtredbox{ id="b1" } } })d");
    kx::setRunMode(true);
    TimerManagerScope timers;
    QPxlView view;
    view.resize(800, 400);
    kx::Data design;
    ASSERT_TRUE(view.load(kx::toWString(url), design, false));
    identityViewport(view.kxview());
    // Three colours tell the outcomes apart: red is the box, blue the background, and green means
    // the paint never touched the pixel.
    view.kxview().setBackgroundColor(QColor(0, 0, 255));
    const QColor red(Qt::red);
    const QColor blue(0, 0, 255);
    const QColor green(Qt::green);
    // Both regions take only part of the box: (35, 35) is in the region, while (25, 25) is in the
    // box but outside the region and must stay green. In the second case (605, 305) turns blue,
    // since its pass holds only background.
    const struct {
        const char* name;
        QRegion region;
        std::vector<std::pair<QPoint, QColor>> pixels;
    } cases[] = {
        {"one pass",
         QRegion(30, 30, 10, 10),
         {{{35, 35}, red}, {{25, 25}, green}, {{45, 35}, green}, {{300, 150}, green}}},
        {"two passes",
         QRegion(30, 30, 10, 10) + QRegion(600, 300, 10, 10),
         {{{35, 35}, red}, {{605, 305}, blue}, {{25, 25}, green}, {{300, 150}, green}}},
    };
    ASSERT_EQ(kx::repaintPasses(cases[1].region).size(), 2u);
    for (const auto& c : cases) {
        QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(green);
        {
            // The painter is given no clip, so keeping to the region is up to paintViewRegion().
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            kx::paintViewRegion(painter, &view, view.kxview(), false, c.region);
        }
        for (const auto& [at, colour] : c.pixels)
            EXPECT_EQ(image.pixelColor(at), colour) << c.name << " at " << at.x() << ", " << at.y();
    }
}

TEST_F(DrawingWidgetTest, AMemberWithoutBoundsBeforeItsFirstPaintStillPaints) {
    blockreftest::DrawingFolder folder(L"wtlate");
    // Held here so that it is registered before ShownDrawing loads the file and, being declared
    // earlier, is destroyed after it.
    const std::unique_ptr<kx::ClassDefine> lateClass =
        classdeftest::makeClass("wtlatebox", "entity", "", makeLateBox);
    ShownDrawing drawing(
        folder.write("late.pxl", R"d(r{ content{ wtredbox{ id="b1" } wtlatebox{ id="l1" } } })d"),
        400, 300);
    // Before its first paint the late box has no area that could meet the painted region. Leaving
    // out members by area alone would skip it, and it would never get its bounds.
    ASSERT_TRUE(drawing.ready);
    // A partial paint elsewhere leaves it painted.
    ASSERT_TRUE(drawing.find("b1")->set("rect", Variable(QRectF(300, 200, 40, 40))));
    ASSERT_TRUE(paintedAgain(drawing.paints));
    const QImage shown = drawing.onScreen();
    // The late box gave itself (100, 100, 40, 40), so (120, 120) is its middle. b1's change lies
    // elsewhere and must not have wiped it.
    EXPECT_EQ(shown.pixelColor(120, 120), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(320, 220), QColor(Qt::red));
}

TEST_F(DrawingWidgetTest, AMembersPenPastItsBoundsRepaintsWithANeighboursChange) {
    const std::unique_ptr<kx::ClassDefine> strokedClass =
        classdeftest::makeClass("wtstrokedbox", "entity", "", makeStrokedBox);
    QPen cosmetic(Qt::blue, 24);
    // A cosmetic pen keeps its width in device pixels whatever the scale, so its reach cannot be
    // worked out by scaling it like an ordinary pen's.
    cosmetic.setCosmetic(true);
    struct Case {
        const char* what;
        QPen pen;
        QRectF near;  // b1 beside the outline, out of its bounds and margin
    };
    // The outline's paint ends at 212 and b1 starts at 214, so the two do not touch. The corner
    // case needs the miter join: the default bevel join would cut off the corner at (212, 212)
    // that b1 stands next to.
    const Case cases[] = {
        {"a wide pen", QPen(Qt::blue, 24), QRectF(214, 130, 40, 40)},
        {"a wide cosmetic pen", cosmetic, QRectF(214, 130, 40, 40)},
        {"a wide pen's corner", QPen(Qt::blue, 24, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin),
         QRectF(214, 214, 40, 40)},
    };
    for (const Case& c : cases) {
        // Has to come before the drawing is loaded, because the box copies the pen when it is
        // made.
        nextStrokePen = c.pen;
        blockreftest::DrawingFolder folder(L"wtstroked");
        ShownDrawing drawing(
            folder.write("stroked.pxl",
                         R"d(r{ content{ wtredbox{ id="b1" } wtstrokedbox{ id="s1" } } })d"),
            400, 300);
        ASSERT_TRUE(drawing.ready) << c.what;
        kx::DbObject* b1 = drawing.find("b1");
        ASSERT_NE(b1, nullptr) << c.what;
        ASSERT_TRUE(b1->set("rect", Variable(c.near))) << c.what;
        ASSERT_TRUE(paintedAgain(drawing.paints)) << c.what;
        // Its old place cleared where the pen stood: the outline paints again there.
        ASSERT_TRUE(b1->set("rect", Variable(QRectF(300, 250, 40, 40)))) << c.what;
        ASSERT_TRUE(paintedAgain(drawing.paints)) << c.what;
        // Clearing b1's old place can also clear pen strokes beside it, though the stroked box's
        // own bounds end at 200. If only the bounds decided who paints, those strokes would be
        // missing here and the full paint would differ.
        const QImage partial = drawing.onScreen();
        ASSERT_FALSE(partial.isNull()) << c.what;
        drawing.view.update();
        ASSERT_TRUE(paintedAgain(drawing.paints)) << c.what;
        EXPECT_EQ(drawing.onScreen(), partial) << c.what;
    }
}

TEST_F(DrawingWidgetTest, ASetThroughAnInsertOrItsDrawingRepaintsByWhatItChanges) {
    blockreftest::DrawingFolder folder(L"wtquiet");
    // The inner drawing offers three kinds of property: a number it keeps, a size it keeps, and a
    // place handed on to its box. Each is expected to repaint differently.
    const std::string part = folder.write(
        "part.pxl", R"d(r{ interface{ properties{ level{ type="int" } extent{ type="size" }
                                                  place{ map="b1.rect" } } services{ go{} } }
                          script{ services{ go{ code="done = true" } } }
                          content{ wtredbox{ id="b1" } } })d");
    // The host text is put together at run time because it has to name the inner drawing by the
    // url that write() returned.
    const std::string url = folder.write("host.pxl", "r{ content{ insert{ id=\"i1\"; block=\"" +
                                                         part + "\" } wtredbox{ id=\"far\" } } }");
    ShownDrawing drawing(url, 400, 300);
    ASSERT_TRUE(drawing.ready);
    {
        kx::DbObject* insert = drawing.find("i1");
        kx::DbObject* far = drawing.find("far");
        ASSERT_NE(insert, nullptr);
        ASSERT_NE(far, nullptr);
        // This is the drawing the insert shows. Setting a property on it directly goes past the
        // insert, which is the difference the table below tests.
        kx::DbObject& shown = static_cast<kx::DbInsert*>(insert)->block();
        PaintRegions& paints = drawing.paints;
        // The far box starts on the same spot as the insert's box. It is moved away first, or its
        // own repaints would cover the insert.
        ASSERT_TRUE(far->set("rect", Variable(QRectF(300, 200, 40, 40))));
        ASSERT_TRUE(paintedAgain(paints));

        struct Case {
            const char* what;
            kx::DbObject* target;
            const char* name;
            Variable value;
            // Only the number set directly on the drawing is false. The same number set through
            // the insert repaints, as do the size and the place on either path listed.
            bool repaintsTheInsert;
        };
        // Each case runs after the one before it: a set that repaints nothing by itself must not
        // keep a later one from repainting.
        const Case cases[] = {
            {"a kept number, through the insert", insert, "level", Variable(3LL), true},
            {"a kept number, on the drawing", &shown, "level", Variable(4LL), false},
            {"a kept size, on the drawing", &shown, "extent", Variable(QSizeF(3, 4)), true},
            {"a kept number, through the insert", insert, "level", Variable(5LL), true},
            {"a handed-on place, on the drawing", &shown, "place", Variable(QRectF(20, 20, 30, 30)),
             true},
            {"a kept size, through the insert", insert, "extent", Variable(QSizeF(5, 6)), true},
            {"a kept size, on the drawing", &shown, "extent", Variable(QSizeF(7, 8)), true},
            {"a kept number, through the insert", insert, "level", Variable(6LL), true},
        };
        double farX = 300;
        for (const Case& c : cases) {
            ASSERT_EQ(c.target->set(c.name, c.value), kx::RES_SUCCESS) << c.what;
            // A change far away shows the paint that follows.
            farX = farX == 300 ? 310 : 300;
            ASSERT_TRUE(far->set("rect", Variable(QRectF(farX, 200, 40, 40)))) << c.what;
            ASSERT_TRUE(paintedAgain(paints)) << c.what;
            QRegion painted = paints.regions.back();
            // The rectangle is 30 wide because the "place" case shrinks the box to (20, 20, 30,
            // 30); it lies inside the original 40 as well, so one check serves all rounds.
            EXPECT_EQ(covers(painted, QRect(20, 20, 30, 30)), c.repaintsTheInsert) << c.what;
        }
        // After the last quiet set the drawing's own service still repaints it.
        ASSERT_EQ(shown.command("go"), kx::RES_SUCCESS);
        // No far change helps here, so the paint has to come from the command alone.
        ASSERT_TRUE(paintedAgain(paints));
        EXPECT_TRUE(covers(paints.regions.back(), QRect(20, 20, 30, 30)));
    }
}

TEST_F(DrawingWidgetTest, TheDrawingWidgetRepaintsOnlyWhereAChangedEntityWasAndIs) {
    blockreftest::DrawingFolder folder(L"wtwidgetareas");
    const std::string url =
        folder.write("areas.pxl", R"d(r{ content{ wtredbox{ id="b1" } wtredbox{ id="b2" } } })d");
    kx::setRunMode(true);
    kx::createTimerManager();
    {
        // The same check as for the view widget, at scale 1 and with the run-time widget, which is
        // a separate class with its own way to the screen.
        QPxlWidget widget;
        widget.resize(400, 300);
        kx::Data design;
        ASSERT_TRUE(widget.load(kx::toWString(url), design));
        identityViewport(widget.kxview());
        kx::DbObject* b2 = widget.kxmodel().block().find("b2");
        ASSERT_NE(b2, nullptr);
        // Installed before show(), so the first full paint is noted and waited for and is not
        // mistaken for the repaint of the move.
        PaintRegions paints(widget);
        widget.show();
        ASSERT_TRUE(paintedAgain(paints));
        ASSERT_TRUE(b2->set("rect", Variable(QRectF(200, 100, 40, 40))));
        ASSERT_TRUE(paintedAgain(paints));
        EXPECT_TRUE(covers(paints.regions.back(), QRect(20, 20, 40, 40)));
        EXPECT_TRUE(covers(paints.regions.back(), QRect(200, 100, 40, 40)));
        EXPECT_FALSE(paints.regions.back().intersects(QRect(300, 200, 50, 50)));
    }
    kx::destroyTimerManager();
}

// ---- custom menu signal

TEST_F(DrawingWidgetTest, RightButtonAsksForTheCustomMenuOnlyWhenSomeoneListens) {
    QPxlView view;
    QPxlWidget widget;
    std::vector<QPoint> viewMenus;
    std::vector<QPoint> widgetMenus;

    QMouseEvent unheard =
        mouse(QEvent::MouseButtonPress, QPoint(5, 6), Qt::RightButton, Qt::RightButton);
    QCoreApplication::sendEvent(&view, &unheard);
    // With nobody connected the press stays unaccepted, so Qt can offer it to a parent widget.
    EXPECT_FALSE(unheard.isAccepted());

    QObject::connect(&view, &QPxlView::showCustomMenu, [&](QPoint p) { viewMenus.push_back(p); });
    QObject::connect(&widget, &QPxlWidget::showCustomMenu,
                     [&](QPoint p) { widgetMenus.push_back(p); });
    // The view widget answers the press, the run-time widget the release.
    QMouseEvent viewPress =
        mouse(QEvent::MouseButtonPress, QPoint(5, 6), Qt::RightButton, Qt::RightButton);
    QCoreApplication::sendEvent(&view, &viewPress);
    QMouseEvent viewRelease =
        mouse(QEvent::MouseButtonRelease, QPoint(5, 6), Qt::RightButton, Qt::NoButton);
    // The release is sent as well, to show that the view widget does not ask a second time: the
    // list must hold exactly one point.
    QCoreApplication::sendEvent(&view, &viewRelease);
    EXPECT_EQ(viewMenus, std::vector<QPoint>{QPoint(5, 6)});

    QMouseEvent press =
        mouse(QEvent::MouseButtonPress, QPoint(7, 8), Qt::RightButton, Qt::RightButton);
    QCoreApplication::sendEvent(&widget, &press);
    // The press alone gives nothing in the run-time widget; its request comes with the release and
    // carries the release position.
    EXPECT_TRUE(widgetMenus.empty());
    QMouseEvent release =
        mouse(QEvent::MouseButtonRelease, QPoint(7, 8), Qt::RightButton, Qt::NoButton);
    QCoreApplication::sendEvent(&widget, &release);
    EXPECT_EQ(widgetMenus, std::vector<QPoint>{QPoint(7, 8)});
    // A left release while the right button is still down is no menu request.
    QMouseEvent left =
        mouse(QEvent::MouseButtonRelease, QPoint(1, 1), Qt::LeftButton, Qt::RightButton);
    QCoreApplication::sendEvent(&widget, &left);
    // The button that caused the event decides, not the ones still held, so the count stays at
    // one.
    EXPECT_EQ(widgetMenus.size(), 1u);
}

// ---- cursors

TEST_F(DrawingWidgetTest, CursorTable) {
    struct Case {
        kx::Cursor cursor;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {kx::CUR_ARROW, Qt::ArrowCursor},
        {kx::CUR_OPEN_HAND, Qt::OpenHandCursor},
        {kx::CUR_CLOSED_HAND, Qt::ClosedHandCursor},
        {kx::CUR_POINTING_HAND, Qt::PointingHandCursor},
        {kx::CUR_CROSS, Qt::CrossCursor},
        {kx::CUR_SPLIT_H, Qt::SplitHCursor},
        {kx::CUR_SPLIT_V, Qt::SplitVCursor},
        {kx::CUR_SIZE_HOR, Qt::SizeHorCursor},
        {kx::CUR_SIZE_VER, Qt::SizeVerCursor},
        {kx::CUR_SIZE_FDIAG, Qt::SizeFDiagCursor},
        {kx::CUR_SIZE_BDIAG, Qt::SizeBDiagCursor},
        {kx::CUR_SIZE_ALL, Qt::SizeAllCursor},
        {kx::CUR_HAND, Qt::PointingHandCursor},
        {kx::CUR_CUSTOM, Qt::WhatsThisCursor},  // no rotate picture resolves here
    };
    QPxlView view;
    QPxlWidget widget;
    // The same two widgets go through all the rows, so each cursor must replace the one before it
    // and none may stick.
    for (const Case& c : cases) {
        EXPECT_TRUE(view.onCursorChanged(c.cursor));
        EXPECT_TRUE(widget.onCursorChanged(c.cursor));
        EXPECT_EQ(view.cursor().shape(), c.shape) << c.cursor;
        EXPECT_EQ(widget.cursor().shape(), c.shape) << c.cursor;
    }
}

TEST_F(DrawingWidgetTest, RotateCursorComesFromTheSystemIcons) {
    // The folder is named "sys" because the widget looks for the rotate picture among the system
    // icons, and the file must exist before the cursor is asked for.
    blockreftest::DrawingFolder folder(L"sys");
    const QString icons = QString::fromStdWString(folder.filePath("icons"));
    ASSERT_TRUE(QDir().mkpath(icons));
    // The picture is not square, so the checks below can tell scaling in proportion from
    // stretching to a square.
    QImage picture(64, 48, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(icons + "/rotate_cur.png"));

    QPxlWidget widget;
    widget.onCursorChanged(kx::CUR_CUSTOM);
    const QCursor cursor = widget.cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    // The width follows the screen's DPI and the height keeps the ratio 64 to 48. For a side of 32
    // that gives 32 by 24 with the hot spot at (16, 12).
    const int side = kx::adjustByDpi(32);
    EXPECT_EQ(cursor.pixmap().size(), QSize(side, side * 48 / 64));
    EXPECT_EQ(cursor.hotSpot(), QPoint(side / 2, side * 48 / 64 / 2));
}

// ---- option menu of a command prompt

TEST_F(DrawingWidgetTest, PromptOptionsBecomeAMenu) {
    // The options stand between the brackets, separated by slashes, each a label with its command
    // in parentheses. The blanks around U must be trimmed, since "U" is expected back.
    const std::wstring prompt = L"指定点或[闭合(C)/撤销( U )]:";
    struct Case {
        const char* choice;  // null closes the menu
        bool chosen;
        std::string command;
    };
    // The last two entries are not in the prompt; the menu adds them after a separator, with the
    // fixed commands "ok" and "cancel". Closing the menu without a choice returns false and an
    // empty command.
    const Case cases[] = {{"闭合", true, "C"},
                          {"撤销", true, "U"},
                          {"确认", true, "ok"},
                          {"取消", true, "cancel"},
                          {nullptr, false, ""}};
    // A global setting, cleared again at the end of the test so that later tests do not translate
    // through it.
    kx::setTranslateFunc(sameText);
    warmMenuFonts();
    QPxlView view;
    for (const Case& c : cases) {
        // The driver is made anew for each row and before the call below, since it handles one
        // menu only.
        MenuDriver driver([&](QMenu* menu) {
            if (c.choice) {
                pick(menu, QString::fromUtf8(c.choice));
            } else {
                menu->close();
            }
        });
        std::string command;
        // Returns only after the driver has closed the menu, so `shown` and `texts` are filled in
        // by the time they are checked.
        EXPECT_EQ(view.onShowContextMenu(QPoint(3, 3), prompt, command), c.chosen);
        EXPECT_EQ(command, c.command);
        EXPECT_TRUE(driver.shown);
        EXPECT_EQ(driver.texts, (QStringList{"闭合", "撤销", "-", "确认", "取消"}));
    }
    kx::setTranslateFunc(nullptr);
}

TEST_F(DrawingWidgetTest, MalformedPromptsShowNoMenu) {
    struct Case {
        std::wstring prompt;
        const wchar_t* logged;  // null: nothing is logged
    };
    // Commands have to be unique: two options without any command are logged the same way as two
    // sharing C. A second opening bracket or parenthesis is logged as a malformed option, and a
    // prompt with no options is not an error.
    const Case cases[] = {
        {L"输入下一个点[闭合/显示对话框]:", L"重复命令的菜单选项:"},
        {L"[闭合(C)/撤销(C)]", L"重复命令的菜单选项:"},
        {L"[a(C)/[b(U)]", L"错误的菜单选项:"},
        {L"[a((C)/b(U)]", L"错误的菜单选项:"},
        {L"指定下一点:", nullptr},
    };
    QPxlWidget widget;
    for (const Case& c : cases) {
        basetest::LogCatcher log;
        // Only a safeguard: should a menu appear after all, the driver closes it and the test
        // fails instead of hanging.
        MenuDriver driver([](QMenu* menu) { menu->close(); });
        std::string command = "unchanged";
        EXPECT_FALSE(widget.onShowContextMenu(QPoint(1, 1), c.prompt, command));
        // Gives the driver's first poll a chance to run, otherwise `shown` would be false whatever
        // had happened.
        QCoreApplication::processEvents();
        EXPECT_FALSE(driver.shown);
        // A refused prompt must leave the caller's string as it was, unlike a menu closed without
        // a choice, which gives an empty one.
        EXPECT_EQ(command, "unchanged");
        if (!c.logged) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        const std::vector<basetest::LogCatcher::Line> lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].category, L"Command");
        EXPECT_EQ(lines[0].level, 3);
        const std::wstring expected = std::wstring(c.logged) + c.prompt;
        const std::wstring& line = lines[0].text;
        // Asserted first because the subtraction below would wrap around for a shorter line.
        ASSERT_GE(line.size(), expected.size());
        // Only the end of the line is compared: the message followed by the whole prompt. Of what
        // stands before it, just the opening bracket is checked.
        EXPECT_EQ(line.substr(line.size() - expected.size()), expected);
        EXPECT_EQ(line.compare(0, 1, L"["), 0);
    }
}

// ---- touch

class TouchTest : public DrawingWidgetTest {
protected:
    // An empty block is enough, since the gestures only change the viewport. The scale starts at
    // 1, so the expected values below are plain products of distance ratios.
    TouchTest() {
        device_.setType(QTouchDevice::TouchScreen);
        view_.kxmodel().attach(*new kx::BlockRef());
        view_.kxview().setMask(kx::View::MaskKeepViewport, true);
        view_.kxview().setScale(1);
    }

    void touch(QEvent::Type type, std::vector<QPointF> points, Qt::TouchPointStates states) {
        QList<QTouchEvent::TouchPoint> list;
        // Ids follow the order of the list, so the first finger keeps id 0 from one event to the
        // next as a real device would report it.
        int id = 0;
        for (const QPointF& p : points) {
            QTouchEvent::TouchPoint point(id++);
            point.setPos(p);
            // Points are marked pressed only in a begin event; in all others, the end event
            // included, they count as moved.
            point.setState(states == Qt::TouchPointPressed ? Qt::TouchPointPressed
                                                           : Qt::TouchPointMoved);
            list << point;
        }
        QTouchEvent event(type, &device_, Qt::NoModifier, states, list);
        QCoreApplication::sendEvent(&view_, &event);
        // Checked for each event, even those that do not zoom. An unaccepted TouchBegin would keep
        // Qt from sending the updates that follow it.
        EXPECT_TRUE(event.isAccepted());
    }

    QTouchDevice device_;
    QPxlView view_;
};

TEST_F(TouchTest, TwoFingersZoomOnlyWhenTheirMidpointMoves) {
    kx::View& view = view_.kxview();
    // Points closer than 5 pixels are no gesture.
    touch(QEvent::TouchBegin, {{100, 100}, {104, 100}}, Qt::TouchPointPressed);
    // The begin event had its points 4 apart, so nothing was stored. Here they are 40 apart with
    // the midpoint at (110, 100), and the gesture starts from that.
    touch(QEvent::TouchUpdate, {{90, 100}, {130, 100}}, Qt::TouchPointMoved);
    // That update began the gesture at distance 40; spreading about the same midpoint does not
    // zoom.
    EXPECT_DOUBLE_EQ(view.scale(), 1);
    // The distance doubles to 80 but the midpoint stays at (110, 100), so the scale is unchanged
    // and the stored distance remains 40.
    touch(QEvent::TouchUpdate, {{70, 100}, {150, 100}}, Qt::TouchPointMoved);
    EXPECT_DOUBLE_EQ(view.scale(), 1);
    // Moving the midpoint zooms by the new distance over the stored one.
    touch(QEvent::TouchUpdate, {{80, 110}, {240, 110}}, Qt::TouchPointMoved);
    // The midpoint has moved to (160, 110) and the distance is 160. Divided by the stored 40 that
    // gives 4; had the 80 been stored, it would be 2.
    EXPECT_DOUBLE_EQ(view.scale(), 4);
    // One finger ends the gesture; the next two start a new one.
    touch(QEvent::TouchUpdate, {{80, 110}}, Qt::TouchPointMoved);
    // Distance 10 and midpoint (5, 0) start the new gesture. Without the single finger before it,
    // this would be measured against the old 40 and shrink the view.
    touch(QEvent::TouchUpdate, {{0, 0}, {10, 0}}, Qt::TouchPointMoved);
    EXPECT_DOUBLE_EQ(view.scale(), 4);
    touch(QEvent::TouchEnd, {{0, 10}, {40, 10}}, Qt::TouchPointReleased);
    // The end event still zooms: the midpoint moved to (20, 10) and the distance went from 10 to
    // 40, so the scale of 4 is multiplied by 4.
    EXPECT_DOUBLE_EQ(view.scale(), 16);
}

}  // namespace
