// The plain widget component "kiv.gui.Widget": its properties by name, its operations, its
// binding to the Qt widget from both sides and its action.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/component/action.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

using guitest::call;
using guitest::Made;
using guitest::qtWidget;
using kiv::Order;
using kiv::RESULT;
using kiv::data::Record;

// Shared by the two tests that connect a spy to the running of an action.
const kiv::EventId kActionExec("kiv.common.feature.signal.action.exec",
                               "~ZCkiv.common.feature.Action");

// The four values of "Geometry" under the keys given.
struct Geometry {
    // The keys stand for left, top, width and height in that order, and at least four are needed
    // because the loop indexes them from 0 to 3. With {"x", "y", "w", "h"} and 1, 2, 3, 4 the
    // record holds x=1, y=2, w=3 and h=4.
    Geometry(int left, int top, int width, int height,
             const std::vector<std::string>& keys = {"_left", "_top", "_width", "_height"}) {
        const int parts[] = {left, top, width, height};
        for (int i = 0; i < 4; ++i) values.setValueByName(keys[i], parts[i]);
    }
    Record values;
};

// The action a widget's "ActionHandle" names.
kiv::Action* actionOf(kiv::IComponent* widget) {
    Record out;
    Order order;
    // Goes the way an outside caller would: the property gives a number, and the number is looked
    // up among the actions. Null means that the property could not be read or that the lookup
    // found nothing.
    if (widget->getProperty("ActionHandle", out, order) != kiv::RESULT_OK) return nullptr;
    unsigned long long number = 0;
    out.getValueByName("_handle", number);
    return kiv::findActionHandle(number);
}

// The tests change the component through properties and operations by name and then look at the Qt
// widget, or the other way round, so each one checks the binding between the two and not just
// stored values.
class GuiWidget : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them again.
        ASSERT_NE(widget_.get(), nullptr);
        ASSERT_NE(qtWidget(widget_.get()), nullptr);
    }
    RESULT set(const char* name, const Record& values, const Order& order = Order::nil()) {
        return widget_->setProperty(name, values, order);
    }
    // A get writes key names into the order it is given, and the default here is one shared
    // object. It must therefore stay empty, or one read would affect later calls; a test below
    // checks that its count remains 0.
    RESULT get(const char* name, Record& out, Order& order = Order::nil()) {
        return widget_->getProperty(name, out, order);
    }
    QRect qtGeometry() { return qtWidget(widget_.get())->geometry(); }

    kiv::IComponent* application_ = guitest::application();  // before any widget
    Made widget_{"kiv.gui.Widget"};
};

TEST_F(GuiWidget, GeometryIsSetAsAWholeUnderAnyCaseOfItsName) {
    struct Case {
        const char* name;
        RESULT expected;
    };
    // The case of the letters does not matter, but the rest of the name must match: a trailing
    // space makes it unknown. "Visible" is unknown too, as the property is spelled "Visiable".
    const Case cases[] = {
        {"Geometry", kiv::RESULT_OK},       {"geometry", kiv::RESULT_OK},
        {"GEOMETRY", kiv::RESULT_OK},       {"Geometry ", kiv::RESULT_NO_PROPERTY},
        {"Width", kiv::RESULT_NO_PROPERTY}, {"Visible", kiv::RESULT_NO_PROPERTY}};
    // Makes each rectangle different, so a set that reports success without doing anything is
    // caught. The third case, for example, expects (3, 20, 103, 30), not the second one's (2, 20,
    // 102, 30).
    int step = 0;
    for (const Case& c : cases) {
        ++step;
        EXPECT_EQ(set(c.name, Geometry(step, 20, 100 + step, 30).values), c.expected) << c.name;
        if (c.expected == kiv::RESULT_OK) {
            EXPECT_EQ(qtGeometry(), QRect(step, 20, 100 + step, 30)) << c.name;
        }
    }
    Geometry partialGeometry(1, 2, 3, 4);
    Record& partial = partialGeometry.values;
    // With one of the four keys missing nothing is applied. The left, top and width that are
    // present do not reach the widget either.
    partial.removeProperty("_height");
    const QRect before = qtGeometry();
    EXPECT_EQ(set("Geometry", partial), kiv::RESULT_NONE);
    EXPECT_EQ(qtGeometry(), before);
}

TEST_F(GuiWidget, AGetWritesTheRecordKeysAndASetWithItsOrderPutsThemBack) {
    ASSERT_EQ(set("Geometry", Geometry(10, 20, 100, 30).values), kiv::RESULT_OK);
    Record out;
    Order order;
    ASSERT_EQ(get("Geometry", out, order), kiv::RESULT_OK);
    EXPECT_EQ(order.string(), "_left,_top,_width,_height");
    // Moves the widget away first, so that the next set visibly restores the old values.
    ASSERT_EQ(set("Geometry", Geometry(0, 0, 50, 50).values), kiv::RESULT_OK);
    EXPECT_EQ(set("Geometry", out, order), kiv::RESULT_OK);
    EXPECT_EQ(qtGeometry(), QRect(10, 20, 100, 30));

    // Renamed keys: all four, or only the first.
    EXPECT_EQ(set("Geometry", Geometry(1, 2, 3, 4, {"x", "y", "w", "h"}).values, Order("x,y,w,h")),
              kiv::RESULT_OK);
    EXPECT_EQ(qtGeometry(), QRect(1, 2, 3, 4));
    // An order replaces the usual keys by position. "x" takes the first place, so left is 9 from
    // "x" and not 5 from "_left"; the other three places have no name in the order and fall back
    // to their usual keys, giving 6, 7 and 8.
    Geometry mixedGeometry(5, 6, 7, 8);
    Record& mixed = mixedGeometry.values;
    mixed.setValueByName("x", 9);
    EXPECT_EQ(set("Geometry", mixed, Order("x")), kiv::RESULT_OK);
    EXPECT_EQ(qtGeometry(), QRect(9, 6, 7, 8));

    // The shared empty order takes no keys but the record is written.
    Record size;
    EXPECT_EQ(get("Size", size, Order::nil()), kiv::RESULT_OK);
    int width = 0;
    EXPECT_TRUE(size.getValueByName("_width", width));
    // The width left by the last geometry set above.
    EXPECT_EQ(width, 7);
    EXPECT_EQ(Order::nil().count(), 0);
}

TEST_F(GuiWidget, FlagsReadOneTrueAndTheirOppositesOnly) {
    struct Case {
        const char* text;
        RESULT expected;
        bool enabled;
    };
    // The cases build on each other: "yes" is not understood and leaves the flag as it was, which
    // is true from the case before it. Moved behind a "false" case, it would have to expect false.
    const Case cases[] = {{"0", kiv::RESULT_OK, false},
                          {"1", kiv::RESULT_OK, true},
                          {"false", kiv::RESULT_OK, false},
                          {"true", kiv::RESULT_OK, true},
                          {"yes", kiv::RESULT_NONE, true}};
    for (const Case& c : cases) {
        Record values;
        values.setValueByName("_enabled", c.text);
        EXPECT_EQ(set("Enabled", values), c.expected) << c.text;
        EXPECT_EQ(qtWidget(widget_.get())->isEnabled(), c.enabled) << c.text;
    }
}

TEST_F(GuiWidget, WithoutItsQtWidgetOnlyTheActionsPropertiesAnswer) {
    delete qtWidget(widget_.get());  // gone on Qt's side: the binding forgets it
    EXPECT_FALSE(widget_->isReady());
    EXPECT_EQ(widget_->owner(), 0u);
    Record id;
    // The id belongs to the action and not to the Qt widget, so it can still be set and read.
    id.setValueByName("_id", "w1");
    EXPECT_EQ(set("Id", id), kiv::RESULT_OK);
    Record out;
    Order order;
    // A failed read leaves both the record and the order empty, so a caller sees no half-filled
    // answer.
    EXPECT_EQ(get("Geometry", out, order), kiv::RESULT_NONE);
    EXPECT_EQ(out.propertyCount(), 0u);
    EXPECT_EQ(order.count(), 0);
    EXPECT_EQ(get("Id", out, order), kiv::RESULT_OK);
    Record label;
    label.setValueByName("_label", std::wstring(L"lost"));
    EXPECT_EQ(set("Label", label), kiv::RESULT_NONE);
    // The label is turned down as a whole: without a Qt widget it is not stored in the action
    // either. The icon id below behaves differently, as its set gives the same result but the
    // value is kept.
    EXPECT_EQ(actionOf(widget_.get())->label(), L"");
    Record icon;
    icon.setValueByName("_iconId", "kiv.gui.icon.x");
    EXPECT_EQ(set("IconId", icon), kiv::RESULT_NONE);  // kept, though a plain widget shows none
    EXPECT_EQ(get("IconId", out, order), kiv::RESULT_OK);
    std::string iconId;
    EXPECT_TRUE(out.getValueByName("_iconId", iconId));
    EXPECT_EQ(iconId, "kiv.gui.icon.x");
    // The next create makes a new Qt widget.
    EXPECT_EQ(call(widget_.get(), "create", {nullptr}), kiv::RESULT_NONE);  // null element
    // A null element, as above, means the argument itself is missing and is refused. Here the
    // argument is present and its value is null, which asks for a widget without a parent.
    kiv::IComponent* none = nullptr;
    EXPECT_EQ(call(widget_.get(), "create", {&none}), kiv::RESULT_OK);
    EXPECT_TRUE(widget_->isReady());
}

// A widget of a window that is not shown yet is stored as visible unless it was hidden.
TEST_F(GuiWidget, VisiableReadsWhetherTheWidgetIsHidden) {
    Made child("kiv.gui.Widget", widget_.get());
    ASSERT_EQ(qtWidget(child.get())->parentWidget(), qtWidget(widget_.get()));
    Record out;
    ASSERT_EQ(child->getProperty("Visiable", out, Order::nil()), kiv::RESULT_OK);
    bool visible = false;
    EXPECT_TRUE(out.getValueByName("_visiable", visible));
    EXPECT_TRUE(visible);
    // Qt calls a child visible only when its window is on screen, so isVisible() is false here.
    // Storing that value would hide the widget after loading, which is why the property follows
    // the hidden flag instead.
    EXPECT_FALSE(qtWidget(child.get())->isVisible());
    Record hide;
    hide.setValueByName("_visiable", false);
    ASSERT_EQ(child->setProperty("visiable", hide, Order::nil()), kiv::RESULT_OK);
    ASSERT_EQ(child->getProperty("Visiable", out, Order::nil()), kiv::RESULT_OK);
    EXPECT_TRUE(out.getValueByName("_visiable", visible));
    EXPECT_FALSE(visible);
}

TEST_F(GuiWidget, ReadingTheActionHandleLeavesTheActionAlone) {
    kiv::Action* action = actionOf(widget_.get());
    ASSERT_NE(action, nullptr);
    const bool visible = action->visible();
    // Qt widget and action now disagree on purpose. A read that brought the action into line would
    // change its visible state, and the comparison below would fail.
    qtWidget(widget_.get())->setVisible(!visible);  // behind the action's back
    Record out;
    Order order;
    ASSERT_EQ(get("ActionHandle", out, order), kiv::RESULT_OK);
    EXPECT_EQ(out.getValueByName("_handle").type(), kiv::type::TYPE_UINT64);
    EXPECT_EQ(action->visible(), visible);
    Record handle;
    handle.setValueByName("_handle", static_cast<unsigned long long>(action->handleId()));
    // The handle can be read but not written: even the action's own number is answered as if there
    // were no such property.
    EXPECT_EQ(set("ActionHandle", handle), kiv::RESULT_NO_PROPERTY);
}

TEST_F(GuiWidget, SizeLimitsAndHintsApplyOnlyMeaningfulParts) {
    QWidget* ui = qtWidget(widget_.get());
    // A known start, so that the part left alone can be recognised. The width of 0 is skipped and
    // the height of 50 is taken, which gives 5 by 50.
    ui->setMinimumSize(5, 5);
    int width = 0, height = 50;
    EXPECT_EQ(call(widget_.get(), "setMinSize", {&width, &height}), kiv::RESULT_OK);
    EXPECT_EQ(ui->minimumSize(), QSize(5, 50));
    const QSize maximum = ui->maximumSize();
    width = -1;
    height = -1;
    EXPECT_EQ(call(widget_.get(), "setMaxSize", {&width, &height}), kiv::RESULT_OK);
    // Both parts are negative, so the call succeeds without changing anything.
    EXPECT_EQ(ui->maximumSize(), maximum);

    // Kept for comparison, because the widget falls back to its own hint once the one set below is
    // withdrawn.
    const QSize own = ui->sizeHint();
    width = 40;
    height = 20;
    EXPECT_EQ(call(widget_.get(), "setSizeHint", {&width, &height}), kiv::RESULT_OK);
    EXPECT_EQ(ui->sizeHint(), QSize(40, 20));
    // The height is still 20, yet one negative part is enough to withdraw the whole hint. This
    // differs from the size limits above, where each part counts for itself.
    width = -1;
    EXPECT_EQ(call(widget_.get(), "setSizeHint", {&width, &height}), kiv::RESULT_OK);
    EXPECT_EQ(ui->sizeHint(), own);
    Record hint;
    ASSERT_EQ(get("SizeHint", hint), kiv::RESULT_OK);
    EXPECT_TRUE(hint.getValueByName("_width", width));
    // The property reports the hint in force, which is Qt's own again, and not the -1 last passed
    // in.
    EXPECT_EQ(width, own.width());

    // The right and bottom edges belong to the mask: from 10 to 19 is 19 - 10 + 1 = 10 pixels, and
    // likewise from 20 to 29.
    int left = 10, top = 20, right = 19, bottom = 29;
    EXPECT_EQ(call(widget_.get(), "setMask", {&left, &top, &right, &bottom}), kiv::RESULT_OK);
    EXPECT_EQ(ui->mask().boundingRect(), QRect(10, 20, 10, 10));
    EXPECT_EQ(call(widget_.get(), "clearMask"), kiv::RESULT_OK);
    EXPECT_TRUE(ui->mask().isEmpty());
}

TEST_F(GuiWidget, ToolTipsShowEscapedLineBreaksTheActionKeepsThem) {
    Record tip;
    // The text holds a backslash followed by the letter n, two characters and not a line break.
    tip.setValueByName("_tooltip", std::wstring(L"one\\ntwo"));
    ASSERT_EQ(set("ToolTip", tip), kiv::RESULT_OK);
    EXPECT_EQ(qtWidget(widget_.get())->toolTip(), QString("one\ntwo"));
    EXPECT_EQ(actionOf(widget_.get())->tooltip(), L"one\\ntwo");
    Record out;
    ASSERT_EQ(get("ToolTip", out), kiv::RESULT_OK);
    std::wstring text;
    EXPECT_TRUE(out.getValueByName("_tooltip", text));
    // The property is read from the Qt widget, so it returns a real line break where two
    // characters were set. A text that is read and set again therefore differs from the first one
    // in the action.
    EXPECT_EQ(text, L"one\ntwo");
}

TEST_F(GuiWidget, StyleSheetsAndLabelsKeepTheirText) {
    Record style;
    // Text outside ASCII goes in as a narrow string here and as a wide one for the label. Both
    // have to come back unchanged.
    style.setValueByName("_style", "QWidget { font-family: \"微软雅黑\"; }");
    ASSERT_EQ(set("StyleSheet", style), kiv::RESULT_OK);
    Record label;
    label.setValueByName("_label", std::wstring(L"窗口 \u00e9"));
    ASSERT_EQ(set("Label", label), kiv::RESULT_OK);
    Record out;
    ASSERT_EQ(get("StyleSheet", out), kiv::RESULT_OK);
    // The second read adds its key to the same record and leaves the style sheet's key in place,
    // so both can be fetched afterwards.
    ASSERT_EQ(get("Label", out), kiv::RESULT_OK);
    std::string styleText;
    std::wstring labelText;
    EXPECT_TRUE(out.getValueByName("_style", styleText));
    EXPECT_TRUE(out.getValueByName("_label", labelText));
    EXPECT_EQ(styleText, "QWidget { font-family: \"微软雅黑\"; }");
    EXPECT_EQ(labelText, L"窗口 \u00e9");
}

TEST_F(GuiWidget, RecordsTravelWithTheirKeyword) {
    Record data("style");
    data.setValueByName("colour", "red");
    data.setValueByName("width", 3);
    Record values;
    // The record is nested as a single value, so its keyword has to be carried along with its two
    // entries.
    values.setValueByName("_record", data);
    ASSERT_EQ(set("Record", values), kiv::RESULT_OK);
    Record out;
    ASSERT_EQ(get("Record", out), kiv::RESULT_OK);
    Record back;
    ASSERT_TRUE(out.getValueByName("_record", back));
    EXPECT_EQ(back.keyword(), "style");
    EXPECT_EQ(back.propertyCount(), 2u);
}

// A Qt parent comes from the nearest widget among the component's ancestors.
TEST_F(GuiWidget, TheQtParentIsTheNearestWidgetAncestors) {
    // This component stands between the two widgets in the component tree. The Qt parent is found
    // by going past it, so the Qt tree has one level fewer.
    Made between("kiv.guitest.Probe", widget_.get());
    Made inner("kiv.gui.Widget", between.get());
    EXPECT_EQ(qtWidget(inner.get())->parentWidget(), qtWidget(widget_.get()));
    Made alone("kiv.gui.Widget");
    EXPECT_EQ(qtWidget(alone.get())->parentWidget(), nullptr);

    // Placed elsewhere, the existing Qt widget moves; asked for itself, nothing happens.
    kiv::IComponent* target = alone.get();
    QWidget* before = qtWidget(inner.get());
    // Asking for a widget where one exists keeps the QWidget and gives it a new parent. Pointers
    // to it that others hold stay valid, as the next check shows.
    EXPECT_EQ(call(inner.get(), "createWidget", {&target}), kiv::RESULT_OK);
    EXPECT_EQ(qtWidget(inner.get()), before);
    EXPECT_EQ(before->parentWidget(), qtWidget(alone.get()));
    // A Qt widget cannot be its own parent. The request is accepted without effect, and the parent
    // from the step before remains.
    kiv::IComponent* self = inner.get();
    EXPECT_EQ(call(inner.get(), "createWidget", {&self}), kiv::RESULT_OK);
    EXPECT_EQ(before->parentWidget(), qtWidget(alone.get()));
}

// Deleting a Qt widget through its Qt parent and releasing a component each leave the other
// side without a pointer to what went.
TEST_F(GuiWidget, EitherSideOfTheBindingMayGoFirst) {
    Made child("kiv.gui.Widget", widget_.get());
    ASSERT_NE(qtWidget(child.get()), nullptr);
    // Qt deletes the children with their parent, so two components lose their widget although just
    // one was deleted directly. Both must have noticed, or the calls below would reach freed
    // memory.
    delete qtWidget(widget_.get());  // takes the child's Qt widget with it
    EXPECT_FALSE(widget_->isReady());
    EXPECT_FALSE(child->isReady());
    std::wstring label = L"x";
    // The component outlives its Qt widget and can still be called; it answers that nothing was
    // done.
    EXPECT_EQ(call(child.get(), "setLabel", {&label}), kiv::RESULT_NONE);
    child.release();  // deletes nothing twice

    // Released first: its Qt widget lives on until the event loop deletes it, no longer
    // pointing back (deleting it now touches nothing freed).
    Made released("kiv.gui.Widget");
    // A QPointer turns null when its object is deleted, so the widget can be watched after its
    // component has gone.
    QPointer<QWidget> ui = qtWidget(released.get());
    released.release();
    ASSERT_FALSE(ui.isNull());
    // Deleting the widget by hand also drops the deletion that Qt still has waiting for it, so it
    // is not deleted twice.
    delete ui.data();

    Made later("kiv.gui.Widget");
    QPointer<QWidget> laterUi = qtWidget(later.get());
    later.release();
    EXPECT_FALSE(laterUi.isNull());
    // Waiting lets the event loop run, and that is when the postponed deletion takes place. Right
    // after the release, the check above still finds the widget.
    EXPECT_TRUE(guitest::waitUntil([&] { return laterUi.isNull(); }));
}

TEST_F(GuiWidget, RunningTheActionSignalsFromTheWidget) {
    Made spy("kiv.guitest.Spy");
    // The spy listens to the widget and not to its action, so the run below has to be passed on by
    // the widget to be recorded.
    ASSERT_TRUE(kiv::connectSignal(widget_.get(), kActionExec, spy.get(), "onActionExec", false));
    kiv::Action* action = actionOf(widget_.get());
    ASSERT_NE(action, nullptr);
    action->runAction();
    EXPECT_EQ(guitest::records(spy.get()), (std::vector<std::wstring>{L"exec kiv.gui.Widget"}));
}

// Bound to an action component, the widget shows that action's state and signals its runs
// with the action component's feature.
TEST_F(GuiWidget, AWidgetBoundToAnActionShareIt) {
    Made checkable("kiv.guitest.CheckableAction");
    Made otherAction("kiv.guitest.CheckableAction");
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(kiv::connectSignal(widget_.get(), kActionExec, spy.get(), "onActionExec", false));
    kiv::Feature feature("kiv.common.feature.Action", checkable.get());
    ASSERT_TRUE(feature.isValid());
    // A widget starts with an action of its own, so the feature is not its action until
    // setActionFeature binds it.
    EXPECT_EQ(call(widget_.get(), "ownsAction", {&feature}), kiv::RESULT_NONE);
    EXPECT_EQ(call(widget_.get(), "setActionFeature", {&feature}), kiv::RESULT_OK);
    EXPECT_EQ(call(widget_.get(), "ownsAction", {&feature}), kiv::RESULT_OK);
    kiv::Feature other("kiv.common.feature.Action", otherAction.get());
    // The second component is of the same class and offers a feature of the same name, so the
    // comparison has to go by the particular action and not by its type.
    EXPECT_EQ(call(widget_.get(), "ownsAction", {&other}), kiv::RESULT_NONE);

    std::wstring label = L"Shared";
    ASSERT_EQ(call(checkable.get(), "setLabel", {&label}), kiv::RESULT_OK);
    // The label was set on the action component alone. The widget shows it because it follows the
    // action it is bound to.
    EXPECT_EQ(qtWidget(widget_.get())->windowTitle(), QString("Shared"));
    bool checked = true;
    ASSERT_EQ(call(checkable.get(), "setChecked", {&checked}), kiv::RESULT_OK);  // no "!7" slot

    // The connection is still the one made to the widget before it was bound. The run reaches the
    // spy through it, and the recorded line names the action component instead of the widget.
    ASSERT_EQ(call(checkable.get(), "runAction"), kiv::RESULT_OK);
    EXPECT_EQ(guitest::records(spy.get()),
              (std::vector<std::wstring>{L"exec kiv.guitest.CheckableAction"}));
}

TEST_F(GuiWidget, ChildrenAreAdoptedByTheirFeature) {
    // Made without a parent, so its Qt widget starts as a window of its own and the change of
    // parent can be told from the start.
    Made child("kiv.gui.Widget");
    kiv::Feature adopted("kiv.common.feature.Action", child.get());
    ASSERT_TRUE(adopted.isValid());
    EXPECT_EQ(call(widget_.get(), "addChild", {&adopted}), kiv::RESULT_OK);
    EXPECT_EQ(qtWidget(child.get())->parentWidget(), qtWidget(widget_.get()));
    Made probe("kiv.guitest.CheckableAction");
    // This component offers the action feature as well but has no widget behind it. Having the
    // feature is therefore not enough to be adopted.
    kiv::Feature notAWidget("kiv.common.feature.Action", probe.get());
    EXPECT_EQ(call(widget_.get(), "addChild", {&notAWidget}), kiv::RESULT_NONE);
}

TEST_F(GuiWidget, APictureIsHandedOutAsAnImageComponent) {
    int width = 30, height = 20;
    Record sample;
    kiv::IComponent* image = nullptr;
    EXPECT_EQ(call(widget_.get(), "renderToImage", {&width, &height, &sample, &image}),
              kiv::RESULT_OK);
    ASSERT_NE(image, nullptr);
    // The image component's owner() is the address of its QImage as a number. The pointer is good
    // for as long as the component lives, so everything is read before the release below.
    const auto* picture = reinterpret_cast<const QImage*>(static_cast<uintptr_t>(image->owner()));
    EXPECT_EQ(picture->size(), QSize(30, 20));
    EXPECT_EQ(picture->pixelColor(5, 5),
              qtWidget(widget_.get())->palette().color(QPalette::Window));
    // The picture is handed over to the caller, who has to release it.
    image->release();
    // Rendering has resized the widget to the picture's 30 by 20, and that size stays afterwards.
    EXPECT_EQ(qtWidget(widget_.get())->size(), QSize(30, 20));

    kiv::IComponent* sampled = nullptr;
    bool apply = true;
    int reserved = 0;
    bool flag = true;
    // The height is still 20 from above, so the widget is asked to become 60 by 20.
    width = 60;
    EXPECT_EQ(call(widget_.get(), "createForUiDesign",
                   {&width, &height, &sample, &apply, &reserved, &sampled, &flag}),
              kiv::RESULT_OK);
    // Unlike the picture, this is the widget itself and not a new component. It must not be
    // released here, since the fixture still holds it.
    EXPECT_EQ(sampled, widget_.get());
    // Went in as true and was cleared by the call, so the last argument carries an answer back.
    EXPECT_FALSE(flag);
    EXPECT_EQ(qtWidget(widget_.get())->size(), QSize(60, 20));
}

}  // namespace
