// The scene component and its widget: the scene properties by name, the part operations by
// dotted path through calls by name, the frame timer, pressing with a touch hint, and clicks on
// named parts sent as "kiv.gui.signal.kxscene.mouseclick".

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/display/uikxscene.h"
#include "kiv.gui/signals.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "scenefiles.h"

namespace {

namespace gui = kiv::gui;
using guitest::call;
using guitest::Made;
using guitest::qtWidget;
using guitest::setOne;
using kiv::Order;
using kiv::data::Record;
using scenetest::writePicture;
using scenetest::writeScene;

// Two named pumps in a group at 1 pixel per unit, a pen and a brush, a text and two frames.
std::wstring plantScene() {
    // The pictures are written along with the scene that names them. With scale 1 the rects are in
    // pixels: the pump covers x 10 to 30 and the inactive idle part x 40 to 60, both y 10 to 30.
    // The tests below pick their points from these numbers, so moving a rect means moving the
    // points too. The returned url is what the SceneFile property takes.
    writePicture("pump0.png", Qt::green, 8, 8);
    writePicture("pump1.png", Qt::red, 8, 8);
    return writeScene("plant.rec", R"(kx{ float scale=1; int32 frame_interval=40; scene{
        group{ string id="pumps";
            imagearray{ string id="pump"; bool animate=true;
                urls{ u{ wstring url=":scenetest/pump0.png"; } u{ wstring url=":scenetest/pump1.png"; } }
                rect{ float left=10; float top=10; float width=20; float height=20; } }
            imagearray{ string id="idle"; bool active=false; urls{ u{ } }
                rect{ float left=40; float top=10; float width=20; float height=20; } } }
        pen{ string id="pen"; string color="1,2,3"; float width=2; string style="dot"; }
        brush{ string id="brush"; string color="4,5,6"; }
        text{ string id="caption"; wstring label="泵"; }
    } })");
}

class GuiKxScene : public ::testing::Test {
protected:
    kiv::IComponent* application_ = guitest::application();
    Made scene_{"kiv.gui.KxScene"};

    // The answer 3 does not prove that a scene was read: ScenePropertiesByName gets 3 for a
    // missing file too. Tests that need the parts find out by using them.
    kiv::RESULT load(const std::wstring& url) {
        return setOne(scene_.get(), "SceneFile", "_url", url);
    }
};

TEST_F(GuiKxScene, ScenePropertiesByName) {
    Record in;
    in.setValueByName("_scale", 1.5);
    // Names of properties are matched without regard to case: this one is set in small letters,
    // read in capitals and later used as "ZoomScale". The 1.5 is exact in binary, so it can be
    // compared with ==.
    ASSERT_EQ(scene_->setProperty("zoomscale", in, Order::nil()), 3);
    Record out;
    Order order;
    ASSERT_EQ(scene_->getProperty("ZOOMSCALE", out, order), 3);
    EXPECT_EQ(out.getValueByName("_scale").type(), kiv::type::TYPE_DOUBLE);
    EXPECT_EQ(out.getValueByName("_scale").toDouble(), 1.5);
    // Besides the record, the get fills the order with the key it wrote.
    EXPECT_EQ(order.string(), "_scale");
    // A refused factor still answers 3 and keeps the zoom.
    EXPECT_EQ(setOne(scene_.get(), "ZoomScale", "_scale", 20.0), 3);
    EXPECT_EQ(guitest::readOne(scene_.get(), "ZoomScale", "_scale").toDouble(), 1.5);

    // With _imgUrl alone the property is refused with 0 and the url stays empty. The record below
    // carries _showBorder as well and is taken, and its url reads back as given although no
    // picture of that name is written here.
    EXPECT_EQ(setOne(scene_.get(), "TouchHint", "_imgUrl", std::wstring(L":scenetest/x.png")), 0);
    EXPECT_EQ(guitest::readOne(scene_.get(), "TouchHint", "_imgUrl").toWString(), L"");
    Record hint;
    hint.setValueByName("_imgUrl", std::wstring(L":scenetest/none.png"))
        .setValueByName("_showBorder", true);
    EXPECT_EQ(scene_->setProperty("TouchHint", hint, Order::nil()), 3);
    Record readHint;
    Order hintOrder;
    ASSERT_EQ(scene_->getProperty("TouchHint", readHint, hintOrder), 3);
    EXPECT_EQ(readHint.getValueByName("_imgUrl").toWString(), L":scenetest/none.png");
    EXPECT_TRUE(readHint.getValueByName("_showBorder").toBool());

    const std::wstring url = plantScene();
    EXPECT_EQ(load(url), 3);
    EXPECT_EQ(guitest::readOne(scene_.get(), "SceneFile", "_url").toWString(), url);
    EXPECT_EQ(load(L":scenetest/missing.rec"), 3);

    Record title;
    title.setValueByName("_title", std::wstring(L"x"));
    // The scene does not take a title. Its answer 17 differs from the 0 that the refused TouchHint
    // gave above, so callers can tell the two apart.
    EXPECT_EQ(scene_->setProperty("Title", title, Order::nil()), 17);
}

TEST_F(GuiKxScene, PartOperationsByPath) {
    ASSERT_EQ(load(plantScene()), 3);
    // The path joins the ids from the outer group inwards with dots, and the type answered is the
    // element's name in the scene file.
    std::string path = "pumps.pump";
    std::string kind;
    ASSERT_EQ(call(scene_.get(), "partType", {&path, &kind}), 3);
    EXPECT_EQ(kind, "imagearray");

    // Whole turns are dropped and the sign is kept: 370.5 becomes 10.5, but -370.5 becomes -10.5
    // and not 349.5. 359.75 is less than a turn and stays as it is.
    const struct {
        float in;
        float out;
    } rotations[] = {
        {370.5f, 10.5f}, {-370.5f, -10.5f}, {720, 0}, {359.75f, 359.75f}, {-720.25f, -0.25f}};
    for (const auto& c : rotations) {
        float degrees = c.in;
        ASSERT_EQ(call(scene_.get(), "setPartRotate", {&path, &degrees}), 3);
        float read = 0;
        ASSERT_EQ(call(scene_.get(), "partRotate", {&path, &read}), 3);
        EXPECT_FLOAT_EQ(read, c.out) << c.in;
    }

    // A large and a negative factor both come back unchanged, so neither is clamped.
    float x = 7;
    float y = -2;
    ASSERT_EQ(call(scene_.get(), "setPartScale", {&path, &x, &y}), 3);
    float readX = 0;
    float readY = 0;
    ASSERT_EQ(call(scene_.get(), "partScale", {&path, &readX, &readY}), 3);
    EXPECT_EQ(readX, 7);
    EXPECT_EQ(readY, -2);

    // Pens and brushes only by their own operations.
    std::string penPath = "pen";
    std::string brushPath = "brush";
    std::string color;
    std::string style;
    float width = 0;
    // The brush exists, so the 0 comes from asking for a pen on a part of another kind.
    EXPECT_EQ(call(scene_.get(), "partPen", {&brushPath, &color, &width, &style}), 0);
    ASSERT_EQ(call(scene_.get(), "partPen", {&penPath, &color, &width, &style}), 3);
    EXPECT_EQ(color, "1,2,3");
    EXPECT_EQ(width, 2);
    EXPECT_EQ(style, "dot");
    // A colour may have a fourth number; it comes back in the same text form.
    std::string newColor = "9,8,7,6";
    std::string pattern = "vert";
    ASSERT_EQ(call(scene_.get(), "setPartBrush", {&brushPath, &newColor, &pattern}), 3);
    std::string readPattern;
    ASSERT_EQ(call(scene_.get(), "partBrush", {&brushPath, &color, &readPattern}), 3);
    EXPECT_EQ(color, "9,8,7,6");
    EXPECT_EQ(readPattern, "vert");
    EXPECT_EQ(call(scene_.get(), "setPartBrush", {&penPath, &newColor, &pattern}), 0);

    // Named properties: a frame index equal to the number of frames is refused.
    std::string name = "current";
    // The pump has two frames with indexes 0 and 1, so 2 is the first index past the end and 1 the
    // last one accepted.
    Record value;
    value.setValueByName("", 2);
    EXPECT_EQ(call(scene_.get(), "setPartProperty", {&path, &name, &value}), 0);
    value.setValueByName("", 1);
    EXPECT_EQ(call(scene_.get(), "setPartProperty", {&path, &name, &value}), 3);
    Record read;
    ASSERT_EQ(call(scene_.get(), "partProperty", {&path, &name, &read}), 3);
    EXPECT_EQ(read.getValueByName("").toInt32(), 1);
    name = "nothing";
    EXPECT_EQ(call(scene_.get(), "partProperty", {&path, &name, &read}), 0);

    std::string caption = "caption";
    // The key in the record is the name of the property to change, the same name partProperty uses
    // below to read it back.
    Record update;
    update.setValueByName("label", std::wstring(L"阀"));
    EXPECT_EQ(call(scene_.get(), "updatePart", {&caption, &update}), 3);
    name = "label";
    Record label;
    ASSERT_EQ(call(scene_.get(), "partProperty", {&caption, &name, &label}), 3);
    EXPECT_EQ(label.getValueByName("").toWString(), L"阀");

    // The group exists but has no such part. An unknown last id answers 0 for setting as well as
    // for reading.
    std::string missing = "pumps.nothing";
    bool visible = true;
    EXPECT_EQ(call(scene_.get(), "setPartVisible", {&missing, &visible}), 0);
    EXPECT_EQ(call(scene_.get(), "partType", {&missing, &kind}), 0);
    EXPECT_EQ(call(scene_.get(), "reservedPartOperation", {}), 3);
}

TEST_F(GuiKxScene, SizeHintsAreStoredAsGiven) {
    QWidget* widget = qtWidget(scene_.get());
    Record size;
    // Zero is a valid size and is not taken to mean that no hint was given.
    size.setValueByName("_width", 0).setValueByName("_height", 0);
    ASSERT_EQ(scene_->setProperty("MinimumSizeHint", size, Order::nil()), 3);
    EXPECT_EQ(widget->minimumSizeHint(), QSize(0, 0));
    // One negative side drops the whole hint: the widget answers what a plain QWidget does, not
    // 300 by -1. The 300 by 200 set afterwards shows that a later valid pair is used again.
    size.setValueByName("_width", 300).setValueByName("_height", -1);
    ASSERT_EQ(scene_->setProperty("SizeHint", size, Order::nil()), 3);
    EXPECT_EQ(widget->sizeHint(), QWidget().sizeHint());
    size.setValueByName("_width", 300).setValueByName("_height", 200);
    ASSERT_EQ(scene_->setProperty("SizeHint", size, Order::nil()), 3);
    EXPECT_EQ(widget->sizeHint(), QSize(300, 200));
}

TEST_F(GuiKxScene, WithoutItsQtWidgetTheSceneOperationsAnswer0) {
    // Here the Qt widget dies before its component, which must notice it: qtWidget answers null
    // from then on and the component itself can still be called.
    delete qtWidget(scene_.get());
    ASSERT_EQ(qtWidget(scene_.get()), nullptr);
    Record out;
    Order order;
    EXPECT_EQ(scene_->getProperty("SceneFile", out, order), 0);
    // A get that answers 0 must leave the record empty, so that no half-filled result can be
    // mistaken for a value.
    EXPECT_EQ(out.propertyCount(), 0u);
    // With a widget, ZoomScale answers 3 even for a factor it refuses, so this 0 can only mean
    // that the widget is gone.
    EXPECT_EQ(setOne(scene_.get(), "ZoomScale", "_scale", 2.0), 0);
    std::string path = "pumps.pump";
    float x = 1;
    float y = 1;
    EXPECT_EQ(call(scene_.get(), "setPartPosition", {&path, &x, &y}), 0);
    Record size;
    size.setValueByName("_width", 10).setValueByName("_height", 10);
    EXPECT_EQ(scene_->setProperty("SizeHint", size, Order::nil()), 0);
}

TEST(GuiKxSceneWidget, TheFrameTimerFollowsTheFileInterval) {
    guitest::application();
    // The widget is built directly, without its component, so the test itself calls load,
    // startFrameTimer and onFrame in the order it wants to examine. The application has to exist
    // before any QWidget is made.
    gui::UiKxScene widget(nullptr);
    const std::wstring forty = writeScene("forty.rec", "kx{ int32 frame_interval=40; }");
    const std::wstring twenty = writeScene("twenty.rec", "kx{ int32 frame_interval=20; }");
    const std::wstring ten = writeScene("ten.rec", "kx{ int32 frame_interval=10; }");
    const std::wstring five = writeScene("five.rec", "kx{ int32 frame_interval=5; }");

    widget.canvas().load(five);
    // The timer is not running yet, and an interval of 5 does not start it.
    widget.startFrameTimer();
    EXPECT_FALSE(widget.frameTimer().isActive());
    widget.canvas().load(forty);
    widget.startFrameTimer();
    EXPECT_TRUE(widget.frameTimer().isActive());
    EXPECT_EQ(widget.frameTimer().interval(), 40);
    // The timer is already running at 40, so starting it again has to change the interval and not
    // merely find it active.
    widget.canvas().load(twenty);
    widget.startFrameTimer();
    EXPECT_EQ(widget.frameTimer().interval(), 20);

    // 10 neither starts nor stops; below 10 the next tick stops it.
    widget.canvas().load(ten);
    widget.startFrameTimer();
    // The tick is called by hand, so the result does not depend on how much time passes.
    widget.onFrame();
    EXPECT_TRUE(widget.frameTimer().isActive());
    widget.canvas().load(five);
    // Starting with 5 does not stop a running timer. The tick that follows does, because it looks
    // at the loaded file's interval.
    widget.startFrameTimer();
    EXPECT_TRUE(widget.frameTimer().isActive());
    widget.onFrame();
    EXPECT_FALSE(widget.frameTimer().isActive());
}

TEST(GuiKxSceneWidget, PressingWithATouchHintFramesTheActivePart) {
    guitest::application();
    gui::UiKxScene widget(nullptr);
    widget.resize(100, 60);
    widget.canvas().load(plantScene());
    // This refers to the canvas's own state, so it shows the outcome of each mouse event below
    // without being fetched again.
    gui::UiKx::Canvas::PressState& press = widget.canvas().pressState();
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(press.pressed, nullptr);  // no touch hint: pressing is off

    // The hint is put into the press state directly, with no picture file involved. Magenta
    // appears in no picture of the scene, so it can only come from the hint.
    press.touchHint = QImage(6, 6, QImage::Format_ARGB32);
    press.touchHint.fill(Qt::magenta);
    press.showBorder = true;
    // The point is inside the idle part's rect, x 40 to 60, so only its active=false keeps it from
    // being pressed.
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(press.pressed, nullptr);  // not active
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(20, 20));
    gui::UiKx::Part* pump = widget.canvas().find("pumps.pump");
    ASSERT_EQ(press.pressed, pump);
    EXPECT_TRUE(pump->hasFlag(gui::UiKx::Part::Highlighted));
    const QImage shown = widget.grab().toImage();
    // The pump's left edge is at x 10, so x 9 is one pixel outside its rect: the border goes
    // around the part. The pixel at 20, 20 is inside and shows the touch hint in place of the
    // green picture.
    EXPECT_EQ(shown.pixelColor(9, 25), QColor(60, 60, 60));
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::magenta));

    // The release must undo both marks of the press, the pointer in the press state and the flag
    // on the part.
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(press.pressed, nullptr);
    EXPECT_FALSE(pump->hasFlag(gui::UiKx::Part::Highlighted));
}

TEST_F(GuiKxScene, ClicksOnNamedPartsReachTheListenerWithTheirButton) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(guitest::listen(scene_.get(), spy.get(), {gui::kSceneClickSignal}));
    QWidget* widget = qtWidget(scene_.get());
    ASSERT_NE(widget, nullptr);
    // The widget must be large enough to contain every point clicked below, the farthest being
    // 150, 100.
    widget->resize(200, 120);
    widget->show();
    ASSERT_EQ(load(plantScene()), 3);
    // At zoom 2 the pump covers pixels 20 to 60 in both directions. Pixel 40, 40 is scene point
    // 20, 20, inside it, while 70, 40 is scene point 35, 20, in the gap before the idle part at
    // 40.
    ASSERT_EQ(setOne(scene_.get(), "ZoomScale", "_scale", 2.0), 3);
    Record hint;
    // plantScene writes this picture, so the hint is set after the load. Without a touch hint
    // pressing is off, as the test above shows.
    hint.setValueByName("_imgUrl", std::wstring(L":scenetest/pump1.png"))
        .setValueByName("_showBorder", false);
    ASSERT_EQ(scene_->setProperty("TouchHint", hint, Order::nil()), 3);
    const QImage shown = widget->grab().toImage();
    EXPECT_EQ(shown.pixelColor(40, 40), QColor(Qt::green));
    EXPECT_NE(shown.pixelColor(70, 40), QColor(Qt::green));

    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(40, 40));
    QTest::mouseClick(widget, Qt::MiddleButton, {}, QPoint(40, 40));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(150, 100));
    // Four clicks give two messages: the middle button and the click beside the parts send
    // nothing. Each message carries the part's own id and not its path, and ends with the button,
    // 1 for left and 2 for right.
    EXPECT_EQ(guitest::heard(spy.get()),
              (std::vector<std::wstring>{L"kxscene.mouseclick pump 0.000000 0.000000 1",
                                         L"kxscene.mouseclick pump 0.000000 0.000000 2"}));
    // Clearing the spy lets the next comparison list only what the later clicks send.
    call(spy.get(), "clear");

    // Moved by path, the part is hit where it went; hidden, it is not hit at all.
    std::string path = "pumps.pump";
    // The position is in scene units: 50 units at zoom 2 are 100 pixels. What was hit at 40, 40 is
    // now hit at 140, 40, and the old place is empty.
    float x = 50;
    float y = 0;
    ASSERT_EQ(call(scene_.get(), "setPartPosition", {&path, &x, &y}), 3);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(140, 40));
    bool visible = false;
    ASSERT_EQ(call(scene_.get(), "setPartVisible", {&path, &visible}), 3);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(140, 40));
    // Of the three clicks only the second counts: the first hits the place the part has left, and
    // the third comes after it was hidden.
    EXPECT_EQ(guitest::heard(spy.get()),
              (std::vector<std::wstring>{L"kxscene.mouseclick pump 0.000000 0.000000 1"}));
}

}  // namespace
