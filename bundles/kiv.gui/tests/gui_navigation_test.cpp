// The navigation button, separator line and style manager: property defaults and colour texts,
// the button's sizes, mouse and painting (a button let go under its own press kept until it
// returns), the line's extent, the default style and the style notification.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/navigation/inavigation.h"
#include "kiv.gui/navigation/uinavgbutton.h"
#include "kiv.gui/navigation/uinavgspliter.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/interfacecast.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

namespace {

namespace gui = kiv::gui;
using guitest::Made;
using guitest::qtWidget;
using guitest::readOne;
using guitest::setOne;
using kiv::Order;
using kiv::data::Record;

// The values of a property, read into a record of its own.
struct Read {
    // The EXPECT reports a failed read under the property's name but does not stop, so a test may
    // go on with an empty record. 3 is the answer for a property read or set; the tests below also
    // meet 0 for a missing key and 17 for an unknown name.
    Read(kiv::IComponent* component, const char* property) {
        Order order;
        EXPECT_EQ(component->getProperty(property, record, order), 3) << property;
    }
    const kiv::data::Variant& getValueByName(const char* key) const {
        return record.getValueByName(key);
    }
    Record record;
};

// The first slot carries the argument count and the record's address follows it. The cast only
// drops const to fit the void* array. The tests read the new colours straight after this call, so
// the receivers must have run before it returns.
void sendStyle(const Record& style) {
    void* args[] = {kiv::ProcArgs::countSlot(1), const_cast<Record*>(&style)};
    kiv::sendNotify(kiv::EventId("kiv.gui.notify.navigation.stylechanged", "#x"), args);
}

class GuiNavigationButton : public ::testing::Test {
protected:
    // The cast is unchecked, so it holds only while the component's widget is a UiNavgButton. Once
    // the component has let its widget go, qtWidget gives null and so does this.
    gui::UiNavgButton* ui() const {
        return static_cast<gui::UiNavgButton*>(qtWidget(button_.get()));
    }

    // Declared before the button because members are initialised in this order, and Qt needs its
    // application object before the first widget is made.
    kiv::IComponent* application_ = guitest::application();
    Made button_{"kiv.gui.NavigationButton"};
};

TEST_F(GuiNavigationButton, ANewButtonReadsItsDefaults) {
    ASSERT_NE(ui(), nullptr);
    const struct {
        const char* property;
        const char* key;
        kiv::data::Variant expected;
    } cases[] = {
        {"Margin", "_margin", 4},
        {"Button", "_asButton", true},
        {"LabelColor", "_color", std::string("200,200,200")},
        {"HighlightColor", "_color", std::string("0,0,0,50")},
        {"Border", "_color", std::string("100,100,100")},
        {"Border", "_width", 0},
        {"BkColor", "_bkColor", std::string("0,0,0,0")},
        {"Image", "_url", std::wstring()},
        {"Image", "_width", 32},
        {"Image", "_height", 32},
        {"NavigationStatus", "_status", 0},
    };
    // Both sides are compared as text, which lets one table hold numbers, flags, narrow and wide
    // strings.
    for (const auto& c : cases) {
        EXPECT_EQ(readOne(button_.get(), c.property, c.key).toString(), c.expected.toString())
            << c.property << " " << c.key;
    }
    // Without a picture the default 32 by 32 image size does not count: the hint is the margin
    // alone, 4 + 4 = 8 each way.
    EXPECT_EQ(ui()->sizeHint(), QSize(8, 8));
}

TEST_F(GuiNavigationButton, ColourTextsReadBackOpaqueWithoutAlpha) {
    const struct {
        const char* property;
        const char* key;
        const char* in;
        const char* out;
    } cases[] = {
        {"BkColor", "_bkColor", "10,20,30", "10,20,30"},
        {"BkColor", "_bkColor", "10,20,30,40", "10,20,30,40"},
        {"BkColor", "_bkColor", "10,20", "0,0,0,0"},
        {"HighlightColor", "_color", "255,0,0", "255,0,0"},
        {"HighlightColor", "_color", "255,0,0,128", "255,0,0,128"},
        {"LabelColor", "_color", "300,2,3", "44,2,3"},
    };
    // One button serves all rows, so a row starts from the colour left by the one before. "10,20"
    // has too few parts, yet it is accepted and turns 10,20,30,40 into transparent 0,0,0,0 instead
    // of leaving it. A part over 255 wraps to a byte: 300 - 256 = 44.
    for (const auto& c : cases) {
        ASSERT_EQ(setOne(button_.get(), c.property, c.key, std::string(c.in)), 3) << c.in;
        EXPECT_EQ(readOne(button_.get(), c.property, c.key).toString(), c.out) << c.in;
    }
}

TEST_F(GuiNavigationButton, TheFontWeightFollowsOnlyTheBoldFlag) {
    // The weight passed in is 75 both times, yet 50 comes back when the bold flag is off. These
    // are Qt 5's bold and normal weights, so the flag decides and the number given is ignored.
    for (bool bold : {false, true}) {
        Record font;
        font.setValueByName("_family", std::wstring(L"Noto Sans"))
            .setValueByName("_pointSize", 13)
            .setValueByName("_weight", 75)
            .setValueByName("_bold", bold)
            .setValueByName("_italic", true);
        // Set as "labelfont" and read as "LabelFont": property names match whatever their case.
        ASSERT_EQ(button_->setProperty("labelfont", font, Order::nil()), 3);
        const Read out(button_.get(), "LabelFont");
        EXPECT_EQ(out.getValueByName("_weight").toInt32(), bold ? 75 : 50);
        EXPECT_EQ(out.getValueByName("_bold").toBool(), bold);
        EXPECT_TRUE(out.getValueByName("_italic").toBool());
        EXPECT_EQ(out.getValueByName("_pointSize").toInt32(), 13);
    }
}

TEST_F(GuiNavigationButton, AMissingKeyChangesNothingAndAnUnknownNameIsRefused) {
    // Border needs its colour and its width together. With _width missing the answer is 0 and the
    // colour given is not taken either.
    EXPECT_EQ(setOne(button_.get(), "Border", "_color", std::string("1,2,3")), 0);
    EXPECT_EQ(readOne(button_.get(), "Border", "_color").toString(), "100,100,100");
    Record image;
    // The height is missing here, so the whole record is refused and the width stays 32 rather
    // than becoming 5.
    image.setValueByName("_url", std::wstring(L"x.png")).setValueByName("_width", 5);
    EXPECT_EQ(button_->setProperty("Image", image, Order::nil()), 0);
    EXPECT_EQ(readOne(button_.get(), "Image", "_width").toInt32(), 32);
    Record out;
    Order order;
    // Scale is a property of the separator line, not of the button, and an unknown name answers 17
    // instead of 0.
    EXPECT_EQ(button_->getProperty("Scale", out, order), 17);
    EXPECT_EQ(setOne(button_.get(), "nAvIgAtIoNsTaTuS", "_status", 2), 3);
    EXPECT_EQ(readOne(button_.get(), "NavigationStatus", "_status").toInt32(), 2);
}

TEST_F(GuiNavigationButton, AnImageThatDoesNotResolveKeepsTheOldPictureButTakesTheSize) {
    QTemporaryDir dir;
    // The file's 16 by 10 differs from both sizes asked for below, which tells the picture's own
    // size apart from the size it is given in the layout.
    QImage red(16, 10, QImage::Format_ARGB32);
    red.fill(QColor(200, 10, 30));
    ASSERT_TRUE(red.save(dir.filePath("red.png")));
    Record image;
    image.setValueByName("_url", dir.filePath("red.png").toStdWString())
        .setValueByName("_width", 20)
        .setValueByName("_height", 30);
    ASSERT_EQ(button_->setProperty("Image", image, Order::nil()), 3);
    ASSERT_FALSE(ui()->image().isNull());
    // margin 4: the image's 20 plus 8 wide, its 30 plus 8 high
    EXPECT_EQ(ui()->sizeHint(), QSize(28, 38));

    image.setValueByName("_url", std::wstring(L"no/such/picture.png"))
        .setValueByName("_width", 10)
        .setValueByName("_height", 12);
    // A path that leads to no picture is not an error: the call still answers 3 and the new path
    // and size are stored.
    ASSERT_EQ(button_->setProperty("Image", image, Order::nil()), 3);
    // The old picture remains, at its own 16 by 10 and not scaled to the sizes set.
    EXPECT_EQ(ui()->image().size(), QSize(16, 10));
    const Read out(button_.get(), "Image");
    EXPECT_EQ(out.getValueByName("_url").toWString(), L"no/such/picture.png");
    EXPECT_EQ(out.getValueByName("_width").toInt32(), 10);
    // The hint follows the new size although the picture is the old one: 10 + 8 = 18 wide and 12 +
    // 8 = 20 high.
    EXPECT_EQ(ui()->sizeHint(), QSize(18, 20));
}

TEST_F(GuiNavigationButton, OnlyAButtonHighlightsAndRunsItsActionOnAPress) {
    Made spy("kiv.guitest.Spy");
    // The spy's records count how often the action signal arrives.
    ASSERT_TRUE(kiv::connectSignal(
        button_.get(), kiv::EventId(gui::kActionExecSignal.id, gui::kActionExecSignal.key),
        spy.get(), "onActionExec", false));
    ui()->resize(60, 30);
    // The order matters because the spy's records add up over the loop: none after the plain
    // label, one after the button. With true first, the second pass would still see one record.
    for (bool asButton : {false, true}) {
        ASSERT_EQ(setOne(button_.get(), "Button", "_asButton", asButton), 3);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(ui(), &enter);
        EXPECT_EQ(ui()->hovered(), asButton);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(ui(), &leave);
        // A press without a release: the action runs on the way down.
        QTest::mousePress(ui(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(guitest::records(spy.get()).size(), asButton ? 1u : 0u);
    }
}

// The press's action makes the component let its button go from a nested event loop: the
// button is kept, hidden, until the press has returned.
TEST_F(GuiNavigationButton, AButtonLetGoUnderItsOwnPressGoesOnlyAfterIt) {
    // A QPointer turns null when Qt deletes the widget, so it can tell a kept button from a
    // deleted one.
    QPointer<gui::UiNavgButton> fired = ui();
    fired->resize(60, 30);
    fired->show();
    guitest::NestedLoopAction hook(gui::boundAction(*fired));
    ASSERT_TRUE(hook.actionValid());
    bool keptInside = false;
    // This drops the button's widget while its own mouse press handler is still on the stack.
    // Deleting it at once would leave that handler running in a dead object.
    hook.rebuild = [&] { static_cast<gui::WidgetBinder*>(fired->binder())->releaseWidget(); };
    // Looked at from within the nested loop: the button has to be alive but out of sight.
    hook.inside = [&] { keptInside = !fired.isNull() && fired->isHidden(); };
    QTest::mousePress(fired, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(hook.runs, 1);
    EXPECT_TRUE(keptInside);
    // The component has already parted from the widget, though the object itself may still be
    // waiting for its deletion.
    EXPECT_EQ(qtWidget(button_.get()), nullptr);
    // Deferred deletes are posted events and no event loop runs at this point, so they are
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fired.isNull());
}

TEST_F(GuiNavigationButton, PaintsTheBackgroundAndTheFrame) {
    ASSERT_EQ(setOne(button_.get(), "BkColor", "_bkColor", std::string("10,20,200")), 3);
    Record border;
    border.setValueByName("_color", std::string("250,120,0")).setValueByName("_width", 2);
    ASSERT_EQ(button_->setProperty("Border", border, Order::nil()), 3);
    ui()->resize(40, 30);
    const QImage shot = ui()->grab().toImage();
    // The middle of the 40 by 30 button lies well inside the frame and shows the background.
    EXPECT_EQ(shot.pixelColor(20, 15), QColor(10, 20, 200));
    // The frame is 2 wide, so it covers columns 0 and 1 at the left edge.
    EXPECT_EQ(shot.pixelColor(1, 15), QColor(250, 120, 0));
}

TEST_F(GuiNavigationButton, TheLinkedComponentIsForgottenWhenItGoes) {
    auto* button = gui::INavigationButton::cast(button_.get());
    ASSERT_NE(button, nullptr);
    Made other("kiv.gui.Widget");
    kiv::IComponent* target = other.get();
    // Arguments of a call by name are passed by address, hence the address of a pointer variable.
    EXPECT_EQ(guitest::call(button_.get(), "setLinkedComponent", {&target}), 3);
    other.release();
    // The linked component is gone by now. Replacing the link must not touch it, which holds only
    // if the button dropped its pointer when the component went.
    EXPECT_EQ(button->setLinkedComponent(nullptr), 3);
}

class GuiNavigationSpliter : public ::testing::Test {
protected:
    gui::UiNavgSpliter* ui() const {
        return static_cast<gui::UiNavgSpliter*>(qtWidget(spliter_.get()));
    }

    kiv::IComponent* application_ = guitest::application();
    Made spliter_{"kiv.gui.NavigationSpliter"};
};

TEST_F(GuiNavigationSpliter, ScaleIsCappedAtOneAndMarginSetsTheSize) {
    EXPECT_EQ(readOne(spliter_.get(), "Margin", "_margin").toInt32(), 4);
    EXPECT_FLOAT_EQ(readOne(spliter_.get(), "Scale", "_scale").toFloat(), 0.5f);
    // The line is 1 wide with the margin on both sides: 4 + 1 + 4 = 9.
    EXPECT_EQ(ui()->sizeHint(), QSize(9, 1));
    EXPECT_EQ(ui()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    const struct {
        float in;
        float out;
    } cases[] = {{2.5f, 1.0f}, {0.8f, 0.8f}, {-0.3f, -0.3f}};
    // The cap works upwards only: 2.5 becomes 1, while the negative -0.3 is stored as it is.
    for (const auto& c : cases) {
        ASSERT_EQ(setOne(spliter_.get(), "scale", "_scale", c.in), 3);
        EXPECT_FLOAT_EQ(readOne(spliter_.get(), "Scale", "_scale").toFloat(), c.out) << c.in;
    }
    ASSERT_EQ(setOne(spliter_.get(), "Margin", "_margin", 10), 3);
    EXPECT_EQ(ui()->sizeHint(), QSize(21, 1));
    EXPECT_EQ(ui()->minimumSizeHint(), QSize(21, 1));
    EXPECT_EQ(setOne(spliter_.get(), "Scale", "_other", 1.0f), 0);
}

TEST(GuiNavigationLine, TheVisiblePartGrowsWithTheScale) {
    const struct {
        int height;
        float scale;
        bool drawn;
        int top;
        int bottom;
    } cases[] = {
        {100, 1.0f, true, 50, 100}, {100, 0.5f, true, 100, 200}, {100, 0.8f, true, 62, 125},
        {100, 0.01f, false, 0, 0},  {100, -1.0f, false, 0, 0},
    };
    // In the drawn rows bottom is the height divided by the scale and top is half of that, cut to
    // a whole number: 100 / 0.8 = 125 and 62.5 gives 62. The values may pass the height, as 200
    // does at scale 0.5. A negative or very small scale gives no line.
    for (const auto& c : cases) {
        int top = 0;
        int bottom = 0;
        EXPECT_EQ(gui::UiNavgSpliter::lineExtent(c.height, c.scale, top, bottom), c.drawn)
            << c.scale;
        // Top and bottom mean nothing when no line is drawn, so the zeros in those rows are not
        // compared.
        if (!c.drawn) continue;
        EXPECT_EQ(top, c.top) << c.scale;
        EXPECT_EQ(bottom, c.bottom) << c.scale;
    }
}

TEST_F(GuiNavigationSpliter, TheLineShowsInTheLowerHalfAtFullScale) {
    ui()->resize(9, 40);
    ASSERT_EQ(setOne(spliter_.get(), "Scale", "_scale", 1.0f), 3);
    QImage shot(9, 40, QImage::Format_ARGB32);
    // Filled first because the render below is given no flags, so Qt draws no window background
    // and pixels the line leaves alone stay black.
    shot.fill(Qt::black);
    ui()->render(&shot, QPoint(), QRegion(), QWidget::RenderFlags());
    // Column 4 is the middle of the 9. At full scale a height of 40 gives a line from 20 to 40, so
    // row 10 lies above it and row 30 on it.
    EXPECT_EQ(shot.pixelColor(4, 10), QColor(Qt::black));
    EXPECT_GT(shot.pixelColor(4, 30).red(), 90);
    EXPECT_EQ(shot.pixelColor(2, 30), QColor(Qt::black));
}

// A notification table for the test's span; the runtime runs none of its own here.
class NotificationTable {
public:
    NotificationTable() : saved_(kiv::componentServices().notifyTable) {
        // A lambda without captures converts to the plain function pointer the service expects,
        // which is why the table is a static and not a member.
        kiv::componentServices().notifyTable = [] { return &table(); };
    }
    ~NotificationTable() { kiv::componentServices().notifyTable = saved_; }
    // A copy would put the saved pointer back a second time, at the end of its own life.
    NotificationTable(const NotificationTable&) = delete;
    NotificationTable& operator=(const NotificationTable&) = delete;

private:
    static kiv::EventSlot& table() {
        static kiv::EventSlot slots(false);
        return slots;
    }
    decltype(kiv::componentServices().notifyTable) saved_;
};

TEST(GuiNavigationStyle, TheStyleNotificationRestylesButtonsAndLines) {
    guitest::application();
    // Declared before the two components, so the table is in place while they are made and, as
    // locals are destroyed in reverse, still there when they go.
    NotificationTable notifications;
    Made button("kiv.gui.NavigationButton");
    Made spliter("kiv.gui.NavigationSpliter");
    Record style;
    // red in the low byte
    style.setValueByName("background", static_cast<unsigned int>(0xFF302010u));
    // Read from the low byte up, 0xFF0080F0 is red 0xF0 = 240, green 0x80 = 128 and blue 0, hence
    // "240,128,0" below.
    style.setValueByName("text", static_cast<unsigned int>(0xFF0080F0u));
    sendStyle(style);
    EXPECT_EQ(readOne(button.get(), "BkColor", "_bkColor").toString(), "16,32,48");
    EXPECT_EQ(readOne(button.get(), "LabelColor", "_color").toString(), "240,128,0");
    auto* line = static_cast<gui::UiNavgSpliter*>(qtWidget(spliter.get()));
    // The line takes the style's text colour but with an alpha of its own, 100, not the style's
    // 0xFF.
    EXPECT_EQ(line->lineColor(), QColor(240, 128, 0, 100));

    Record text;
    // The style's colours are numbers. A colour given as text is passed over, and the button keeps
    // what the last style gave it.
    text.setValueByName("background", std::string("1,2,3"));
    sendStyle(text);
    EXPECT_EQ(readOne(button.get(), "BkColor", "_bkColor").toString(), "16,32,48");
}

TEST(GuiNavigationStyle, OnlyTheEmptyNameGivesTheDefaultStyle) {
    guitest::application();
    Made manager("kiv.gui.NavigationStyleManage");
    ASSERT_NE(manager.get(), nullptr);
    auto* styles = gui::INavigationStyleManage::cast(manager.get());
    ASSERT_NE(styles, nullptr);
    kiv::data::RecordRef out;
    // An unknown name also answers 3, so a caller has to look at the record to learn whether a
    // style was found.
    EXPECT_EQ(styles->style("dark", out), 3);
    EXPECT_TRUE(out.isEmpty());
    EXPECT_EQ(styles->style("", out), 3);
    ASSERT_FALSE(out.isEmpty());
    unsigned int background = 0;
    unsigned int text = 0;
    EXPECT_TRUE(out->getValueByName("background", background));
    EXPECT_TRUE(out->getValueByName("text", text));
    EXPECT_EQ(background, 0xFF3C3C3Cu);
    EXPECT_EQ(text, 0xFFDCDCDCu);
    // The record from the call before is still in place: an unknown name leaves the output
    // untouched and does not clear it.
    EXPECT_EQ(styles->style("dark", out), 3);
    EXPECT_FALSE(out.isEmpty());
}

// A widget made and let go inside the nested loop of a press, with no tie to the button, goes
// with that loop's deferred deletes as it would with no trigger running.
TEST_F(GuiNavigationButton, AnUnrelatedWidgetLetGoInsideAPressLoopGoesWithThatLoop) {
    gui::UiNavgButton* fired = ui();
    fired->resize(60, 30);
    fired->show();
    guitest::NestedLoopAction hook(gui::boundAction(*fired));
    ASSERT_TRUE(hook.actionValid());
    QPointer<QWidget> other;
    hook.rebuild = [&] {
        // Made lets its component go at the end of this function, so the widget is already dropped
        // when the nested loop goes on.
        Made made("kiv.gui.NavigationButton");
        other = qtWidget(made.get());
        other->show();
    };
    bool goneInside = false;
    // Null here means Qt deleted the widget inside the loop, before the press returned. Keeping a
    // fired button back must not hold up the deletes of other widgets.
    hook.inside = [&] { goneInside = other.isNull(); };
    QTest::mousePress(fired, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(hook.runs, 1);
    EXPECT_TRUE(goneInside);
}

}  // namespace
