// The function model under the pointer, the wheel and keys: selection, grid dragging, zoom
// limits, the fit keys and the run tree's sequence-number dialog.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include "funcmodel_testsupport.h"
#include "kiv.gui/widget/contextmenu.h"
#include "kiv/component/action.h"
#include "kiv/geometry/geofunctions.h"
#include "kivtest/bundletesting.h"
#include "kivtest/dialoganswer.h"

namespace {

using namespace fmtest;

// Feeds hand-made Qt mouse, wheel and key events straight to the model's handlers, without a
// window, and reads the outcome from its public state: selection, zoom, part positions, connectors
// and the save action. Pointer positions are widget pixels, while parts lie on a grid of ten
// pixels per unit at zoom 1. Menu commands take another path: an action carrying a keyword and an
// object's id goes to the model, which has to find the object again by that id. The model is built
// after the style and its owner widget and is destroyed before that owner.
class FuncModelInput : public ::testing::Test {
protected:
    // Local, window and screen position are the same point here. The buttons argument is the state
    // after the event, so a press passes LeftButton and a release NoButton; any type other than
    // press or release goes to the move handler.
    void mouse(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Qt names no causing button for a move; the buttons held down travel in the separate
        // mask.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, at, button, buttons, modifiers);
        switch (type) {
            case QEvent::MouseButtonPress:
                model.onMousePress(event);
                break;
            case QEvent::MouseButtonRelease:
                model.onMouseRelease(event);
                break;
            default:
                model.onMouseMove(event);
                break;
        }
    }
    // Joins the button's first signal to the spy's first signal slot.
    ds::Connector* wireFirstSignal(ds::Component* button, ds::Component* spy) {
        return model.connect(
            button, RecordRef(button->record.const_at(std::string("signals")).const_at(0u)), spy,
            RecordRef(spy->record.const_at(std::string("signalslots")).const_at(0u)));
    }
    // A button and a spy side by side, the button's first signal joined to the spy; null when
    // either cannot be made.
    ds::Connector* wireButtonToSpy() {
        ds::Component* button = model.addComponent(QRect(40, 10, 0, 0), "kiv.gui.Button", "button");
        ds::Component* spy = model.addComponent(QRect(80, 10, 0, 0), "kiv.guitest.Spy", "spy");
        if (button == nullptr || spy == nullptr) return nullptr;
        // Places the spy at column 80 again with the size it already has, so the result does not
        // depend on where adding put it.
        spy->setGeometry(80, 10, spy->rect.width(), spy->rect.height());
        return wireFirstSignal(button, spy);
    }
    // Moves onto the point, presses there.
    void pressAt(const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The move goes first so that the model has seen the pointer at this point before the
        // button goes down.
        mouse(QEvent::MouseMove, at, Qt::NoButton, modifiers);
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    }
    // Sets the starting zoom and turns the wheel one notch (an angle delta of 120) upwards with
    // Ctrl held. The result tells whether the model consumed the event.
    bool wheel(double zoom) {
        model.zoom = zoom;
        QWheelEvent event(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        return model.onWheel(event);
    }
    // The model takes its keys on release, and false means that it left the key to others.
    bool key(int code) {
        QKeyEvent event(QEvent::KeyRelease, code, Qt::NoModifier);
        return model.onKeyRelease(event);
    }
    // The middle of a part's body, in widget pixels at zoom 1.
    static QPoint inBody(const ds::Part& part) {
        return QPoint(10 * part.rect.left() + 5, 10 * part.rect.top() + 5);
    }

    // The comma expression runs setUpStyle() for its effect and stores true. Members are
    // initialised in the order they are declared, so this has to stay above the model, which is
    // then made with the style in place.
    bool styled_ = (setUpStyle(), true);
    guitest::Made owner_{"kiv.gui.Widget"};
    // Declared after owner_ so that it is destroyed first and its owner outlives it.
    ds::Model model{nullptr, owner_.get()};
};

TEST_F(FuncModelInput, DraggingMovesWholeGridUnitsFromWhereItStarted) {
    ds::Component* part = model.addComponent(QRect(40, 20, 0, 0), "kiv.gui.Button", "b");
    ASSERT_NE(part, nullptr);
    // Read after adding, so the expected positions follow from where the part really ended up.
    const QPoint start = part->rect.topLeft();
    const QPoint press = inBody(*part);
    pressAt(press);
    ASSERT_TRUE(part->isSelected());
    // Each dx counts from the press, not from the previous step, and is cut down to whole grid
    // units: 9 pixels give 0 units, 10 give 1 and 25 give 2. The last step goes back to 0, where
    // the part must be at its start again without any rounding left over.
    const struct {
        int dx;
        QPoint expected;
    } steps[] = {{9, start}, {10, start + QPoint(1, 0)}, {25, start + QPoint(2, 0)}, {0, start}};
    mouse(QEvent::MouseMove, press, Qt::LeftButton);  // the drag starts
    for (const auto& step : steps) {
        mouse(QEvent::MouseMove, press + QPoint(step.dx, 0), Qt::LeftButton);
        EXPECT_EQ(part->rect.topLeft(), step.expected) << step.dx;
    }
    mouse(QEvent::MouseButtonRelease, press, Qt::NoButton);
    EXPECT_FALSE(model.dragging);
}

TEST_F(FuncModelInput, AltAddsToTheSelectionAndAPlainPressReplacesIt) {
    ds::Component* a = model.addComponent(QRect(40, 20, 0, 0), "kiv.gui.Button", "a");
    ds::Component* b = model.addComponent(QRect(40, 20, 0, 0), "kiv.gui.Label", "b");
    ASSERT_TRUE(a && b);
    // Both parts were added at the same place; moving one to column 70 lets a press reach the one
    // it is meant for.
    b->setGeometry(70, 20, b->rect.width(), b->rect.height());
    pressAt(inBody(*a));
    mouse(QEvent::MouseButtonRelease, inBody(*a), Qt::NoButton);
    // Alt keeps the first part selected while the second one joins it.
    pressAt(inBody(*b), Qt::AltModifier);
    mouse(QEvent::MouseButtonRelease, inBody(*b), Qt::NoButton);
    EXPECT_EQ(model.selection.size(), 2u);
    pressAt(inBody(*a));
    EXPECT_EQ(model.selection.size(), 2u) << "a press on a selected part keeps the selection";
    mouse(QEvent::MouseButtonRelease, inBody(*a), Qt::NoButton);
    // The first press lands here without a move before it. The button-less move then tells the
    // model where the pointer is, and the selection is checked only after the second press.
    mouse(QEvent::MouseButtonPress, QPoint(5000, 5000), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(5000, 5000), Qt::NoButton);
    mouse(QEvent::MouseButtonPress, QPoint(5000, 5000), Qt::LeftButton);
    EXPECT_TRUE(model.selection.empty()) << "a press on nothing clears it";
}

TEST_F(FuncModelInput, ZoomStaysWithinItsLimitsAndTheFitKeysNeedSomethingToFit) {
    // One notch up from 9.95 ends at exactly 10, the upper limit, rather than beyond it.
    EXPECT_TRUE(wheel(9.95));
    EXPECT_DOUBLE_EQ(model.zoom, 10.0);
    EXPECT_TRUE(wheel(10.0)) << "consumed at the limit";
    EXPECT_DOUBLE_EQ(model.zoom, 10.0);
    model.zoom = 2.0;
    // A default QSize is empty, so there is no area to fit into; the E key is still consumed
    // although the zoom stays at 2.
    model.viewportSize = QSize();
    EXPECT_TRUE(key(Qt::Key_E));
    EXPECT_DOUBLE_EQ(model.zoom, 2.0) << "an empty viewport changes nothing";
    // F sets the zoom to 1 and needs no viewport for it, which is still empty here.
    EXPECT_TRUE(key(Qt::Key_F));
    EXPECT_DOUBLE_EQ(model.zoom, 1.0);
    EXPECT_FALSE(key(Qt::Key_F)) << "already at 1: the scroll view takes the key";
    QWheelEvent plain(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_FALSE(model.onWheel(plain)) << "without Ctrl the view scrolls";
}

TEST_F(FuncModelInput, NoConnectorIsHitAboveAZoomOfThree) {
    ds::Connector* wire = wireButtonToSpy();
    ASSERT_NE(wire, nullptr);
    // The ends are set by hand, so the distances below do not depend on where the parts' ports
    // lie.
    wire->from = QPoint(0, 0);
    wire->to = QPoint(100, 0);
    model.zoom = 1.0;
    // At zoom 1 the reach is 3 pixels and the point lies 2 away from the line.
    EXPECT_EQ(model.hitTestConnector(QPoint(50, 2)), wire);
    model.zoom = 4.0;
    // 3.0 / 4.0 cut to an integer is 0, and no distance is smaller than that, so even a point on
    // the line misses.
    EXPECT_EQ(model.hitTestConnector(QPoint(50, 0)), nullptr);
}

// Every point around a line, at every zoom, is hit exactly when its distance says so.
TEST_F(FuncModelInput, AConnectorIsHitExactlyWithinItsReachAroundTheLine) {
    ds::Connector* wire = wireButtonToSpy();
    ASSERT_NE(wire, nullptr);
    // The lines run in different directions, two of them from right to left or from bottom to top.
    // The single point is a segment without length, where dividing by the length would break down.
    const struct {
        const char* name;
        QPoint from;
        QPoint to;
    } kLines[] = {
        {"horizontal", QPoint(0, 0), QPoint(40, 0)},
        {"vertical", QPoint(5, 30), QPoint(5, -10)},
        {"steep diagonal", QPoint(-7, -20), QPoint(6, 19)},
        {"shallow diagonal", QPoint(30, 3), QPoint(-30, -4)},
        {"a single point", QPoint(2, 2), QPoint(2, 2)},
    };
    for (const auto& line : kLines) {
        wire->from = line.from;
        wire->to = line.to;
        const kiv::geo::Point a(line.from.x(), line.from.y());
        const kiv::geo::Point b(line.to.x(), line.to.y());
        for (double zoom : {0.2, 0.3, 0.5, 1.0, 2.0, 3.5}) {
            model.zoom = zoom;
            // Cut to whole pixels: zoom 0.5 gives a reach of 6, zoom 2.0 gives 1, and zoom 3.5
            // gives 0, where no point may hit.
            const int reach = int(3.0 / zoom);
            // The scan goes at least 15 pixels past the ends of every line, as far as the widest
            // reach, the one at zoom 0.2, so misses are covered on all sides.
            for (int x = -60; x <= 60; ++x) {
                for (int y = -45; y <= 45; ++y) {
                    const double d = kiv::geo::distancePtoSegment(kiv::geo::Point(x, y), a, b);
                    // The distance is cut down before it is compared: at zoom 1 a distance of 2.9
                    // counts as 2 and hits, while 3.0 misses. ASSERT stops at the first wrong
                    // point, since one line at one zoom already has 11011 of them.
                    ASSERT_EQ(model.hitTestConnector(QPoint(x, y)), int(d) < reach ? wire : nullptr)
                        << line.name << " at zoom " << zoom << ", point " << x << "," << y;
                }
            }
        }
    }
}

// A context-menu command as the menu's action carries it.
struct Command {
    // The keyword is also set on the action's record, the same record to which with() adds the
    // object's id.
    explicit Command(const char* keyword) {
        action.create(keyword, L"", nullptr, std::string());
        action.record().setKeyword(keyword);
    }
    // Undoes the create() of the constructor, so a Command has to stay alive until the model has
    // handled its action.
    ~Command() { action.destroy(); }
    // The key says what kind of object the id belongs to, "parthandle" or "connecthandle".
    // Returning the command allows further values to be chained.
    Command& with(const char* key, unsigned long long id) {
        action.record().setValueByName(key, id);
        return *this;
    }
    kiv::Action action;
};

TEST_F(FuncModelInput, MenuCommandsFindTheirObjectsAgainByIdAndMarkTheModel) {
    ds::Component* button = model.addComponent(QRect(40, 10, 0, 0), "kiv.gui.Button", "button");
    ds::Component* spy = model.addComponent(QRect(80, 10, 0, 0), "kiv.guitest.Spy", "spy");
    ASSERT_TRUE(button && spy);
    ds::Connector* wire = wireFirstSignal(button, spy);
    ASSERT_NE(wire, nullptr);
    // Both ids are read while their objects exist, because they are used further down after the
    // objects have gone.
    const unsigned long long wireId = wire->handle();
    const unsigned long long spyId = spy->handle();

    Command toSlot("toslot_part");
    toSlot.with("parthandle", spyId);
    // A part command takes effect only when its id belongs to the hovered part, so the spy is made
    // the hovered one first.
    model.hoveredPart = spy;
    model.onContextMenuAction(&toSlot.action);
    EXPECT_TRUE(spy->isExternal);
    EXPECT_FALSE(model.saveAction.enabled()) << "converting alone does not mark the model";

    Command later("runlater_signal_slot");
    later.with("connecthandle", wireId);
    model.onContextMenuAction(&later.action);
    EXPECT_TRUE(wire->runLater);
    EXPECT_TRUE(model.saveAction.enabled());

    // Switched off again, so that finding it enabled later shows that the deletion marked the
    // model.
    model.saveAction.setEnabled(false);
    Command stale("delete_part");
    stale.with("parthandle", spyId);
    // The id names the spy while the pointer is over the button; this mismatch must leave both
    // parts alone.
    model.hoveredPart = button;
    model.onContextMenuAction(&stale.action);
    EXPECT_EQ(model.parts.count("spy"), 1u) << "not the hovered part: nothing";
    model.hoveredPart = spy;
    model.onContextMenuAction(&stale.action);
    EXPECT_EQ(model.parts.count("spy"), 0u);
    EXPECT_TRUE(model.connectors.empty()) << "its connectors went with it";
    EXPECT_TRUE(model.saveAction.enabled());

    // The wire went together with the spy, so only the id read earlier may be used here, not the
    // pointer.
    Command gone("delete_connector");
    gone.with("connecthandle", wireId);
    model.onContextMenuAction(&gone.action);
    EXPECT_TRUE(model.connectors.empty()) << "a stale id finds nothing";
}

TEST_F(FuncModelInput, TheSequenceDialogChangesTheNumberAndSurvivesTheConnectorGoing) {
    kivtest::useRunTreeLibrary();
    ds::Component* button = model.addComponent(QRect(40, 10, 0, 0), "kiv.gui.Button", "button");
    ds::Component* spy = model.addComponent(QRect(80, 10, 0, 0), "kiv.guitest.Spy", "spy");
    ASSERT_TRUE(button && spy);
    ds::Connector* wire = wireFirstSignal(button, spy);
    ASSERT_NE(wire, nullptr);
    // This one command serves both dialogs below; in the second its id goes stale while the dialog
    // is open.
    Command edit("editsn_connector");
    edit.with("connecthandle", wire->handle());
    const int before = wire->sequence;
    {
        // Set up before the command, because the dialog runs inside onContextMenuAction() and has
        // to be answered there. The block ends this answer before the next one is made.
        kivtest::DialogAnswer answer({"7"}, QStringLiteral("确定"));
        model.onContextMenuAction(&edit.action);
        EXPECT_EQ(answer.answered(), 1);
        EXPECT_EQ(answer.shown(), QStringList({QString::number(before)}))
            << "the dialog shows the number it was handed";
    }
    EXPECT_EQ(wire->sequence, 7);
    EXPECT_TRUE(model.saveAction.enabled());

    // The connector goes while the dialog runs: the answer finds nothing to change.
    QTimer::singleShot(0, [this] {
        // The list holds plain pointers, so the connectors are deleted before it is cleared.
        for (ds::Connector* connector : model.connectors) delete connector;
        model.connectors.clear();
    });
    // The zero timer fires once an event loop runs, which the dialog does. A pointer to the
    // connector kept across the dialog would dangle, so the model has to look the id up again
    // before it writes the 9.
    kivtest::DialogAnswer late({"9"}, QStringLiteral("确定"));
    model.onContextMenuAction(&edit.action);
    EXPECT_TRUE(model.connectors.empty());
}

// Lists the ids in menu order. It reads whatever menu was built last, so a build call has to come
// first.
std::vector<std::string> menuIds(ds::Model& model) {
    std::vector<std::string> ids;
    for (const auto& action : model.contextMenu().actions()) ids.push_back(action->id());
    return ids;
}

TEST_F(FuncModelInput, MenusOfferTheItemsTheirPartOrConnectorAllows) {
    ds::Component* button = model.addComponent(QRect(40, 10, 0, 0), "kiv.gui.Button", "button");
    ds::Component* spy = model.addComponent(QRect(80, 10, 0, 0), "kiv.guitest.Spy", "spy");
    ASSERT_TRUE(button && spy);
    ASSERT_TRUE(model.buildPartMenu(button));
    EXPECT_EQ(menuIds(model), (std::vector<std::string>{"toslot", "delete"}));
    // An external part is offered the way back, "topart", in place of "toslot".
    button->setExternal(true);
    ASSERT_TRUE(model.buildPartMenu(button));
    EXPECT_EQ(menuIds(model), (std::vector<std::string>{"topart", "delete"}));
    ds::Component* scene = model.addScenePart(QRect(30, 80, 0, 0), "kiv.gui.UiView", "scene");
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(model.buildPartMenu(scene)) << "the scene part has no menu";

    ds::Connector* wire = wireFirstSignal(button, spy);
    ASSERT_NE(wire, nullptr);
    ASSERT_TRUE(model.buildConnectorMenu(wire));
    EXPECT_EQ(menuIds(model),
              (std::vector<std::string>{"editsn_connector", "delete", "runlaterSignalSlot"}))
        << "a signal connector has no slot order";

    // An interface with one property that has neither a get nor a set text, so nothing narrows
    // down which properties it could be bound to.
    Record face("test.Face");
    addEntry(face, "properties", "anything", {});
    ds::Feature* iface = addInterface(model, "test.Face", face);
    const RecordRef port(iface->record.const_at(std::string("properties")).const_at(0u));
    ASSERT_TRUE(port->isValid());
    ASSERT_TRUE(model.buildBindingMenu(iface, port, 6));
    std::size_t properties = 0;
    for (const auto& named : model.parts) {
        // A part without properties has no valid section to count.
        if (named.second->propertySection->isValid())
            properties += named.second->propertySection->count();
    }
    EXPECT_EQ(model.contextMenu().actions().size(), properties)
        << "no set or get text: every property of every part";
    // Emptied while the parts and the interface it was built for still exist.
    model.contextMenu().clear();
}

}  // namespace
