// The three gauge components made by id: properties by name, colour texts, the scale set as
// one, values taken from kernel frames (also from another thread) and the end of the widget.

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmview1/instrument/animatedgauge.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"
#include "signallistener.h"
#include "viewtesting.h"

namespace {

using kiv::RESULT_NO_PROPERTY;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::dkmview1::AnimatedGauge;

// A gauge class and one colour property of its own.
struct GaugeClass {
    // Component id passed to make().
    const char* id;
    const char* colorProperty;
    // Key under which the colour's text stands in the property's record; it differs between the
    // dials and the meter.
    const char* colorKey;
};

// Each row runs every TEST_P of this fixture once. The row's position becomes the number in the
// test's name, so new rows go at the end to keep the names.
const GaugeClass kGauges[] = {
    {"kiv.dkmview1.GaugePanel", "PointerColor", "_color"},
    {"kiv.dkmview1.GaugeWatch", "PointerColor", "_color"},
    {"kiv.dkmview1.VLinearMeter", "BarColor", "_barColor"},
};

// The bundle fixture is already a test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second ::testing::Test base.
class GaugeComponentTest : public viewtest::ViewBundleTest,
                           public ::testing::WithParamInterface<GaugeClass> {
protected:
    void SetUp() override {
        ViewBundleTest::SetUp();
        gauge = make(GetParam().id);
        ASSERT_NE(gauge, nullptr);
        // The component must own a widget as soon as it is made, since the tests use ui() without
        // creating one first.
        ASSERT_NE(ui(), nullptr);
    }

    AnimatedGauge* ui() const {
        // owner() is the widget's address as an integer. It turns 0 when the widget is destroyed,
        // and ui() is then null, so call ui() afresh instead of keeping its result.
        return reinterpret_cast<AnimatedGauge*>(static_cast<uintptr_t>(gauge->owner()));
    }
    // An empty order means the property's default keys; a given order replaces them by position.
    kiv::RESULT set(const std::string& name, const Record& values,
                    const kiv::Order& order = kiv::Order()) {
        return gauge->setProperty(name, values, order);
    }
    template <class T>
    kiv::RESULT get(const std::string& name, const char* key, T& out) {
        Record values;
        kiv::Order order;
        const kiv::RESULT result = gauge->getProperty(name, values, order);
        // The value is read only after RESULT_OK. On another result out keeps what the caller put
        // there, which is why the tests preload it with a telling value.
        if (result == RESULT_OK) {
            EXPECT_TRUE(values.getValueByName(key, out)) << name;
        }
        return result;
    }
    kiv::RESULT setText(const std::string& name, const char* key, const std::string& text) {
        Record values;
        values.setValueByName(key, text, true);
        return set(name, values);
    }

    // Builds the definition first, one child record per field with its "type", then hands it to a
    // new frame writer. A second call in the same test replaces frame.
    kiv::IComponent* frameWith(const std::vector<std::pair<const char*, const char*>>& fields) {
        Record define("define");
        define.setValueByName("名称", std::wstring(L"plant"), true);
        for (const auto& [field, type] : fields) {
            define.push(field).setValueByName("type", std::string(type), true);
        }
        kiv::IComponent* definition = make("kiv.dkmcommon.DataDefine");
        // The fields have to be loaded before the writer takes the definition, as the tests write
        // to them by name straight afterwards.
        kiv::dkmcommon::IDataDefine::cast(definition)->loadDefine(define);
        frame = kiv::dkmcommon::IFrameWriter::cast(make("kiv.dkmcommon.FrameWriter"));
        frame->setDefine(kiv::dkmcommon::IDataDefine::cast(definition));
        return frame;
    }

    kiv::IComponent* gauge = nullptr;
    kiv::dkmcommon::IFrameWriter* frame = nullptr;
};

INSTANTIATE_TEST_SUITE_P(AllGauges, GaugeComponentTest, ::testing::ValuesIn(kGauges));

TEST_P(GaugeComponentTest, PropertiesAreFoundWithoutRegardToCaseAndKeysFollowTheOrder) {
    Record renamed;
    renamed.setValueByName("x", std::string("temp"), true);
    // Order("x") makes the setter look for the field name under "x" in place of the default
    // "_field". The odd capitals test the lookup by name in the same call.
    EXPECT_EQ(set("fIELDnAME", renamed, kiv::Order("x")), RESULT_OK);
    std::string field;
    EXPECT_EQ(get("FieldName", "_field", field), RESULT_OK);
    EXPECT_EQ(field, "temp");
    // The same record without an order: the setter now looks for "_field" and finds nothing.
    // RESULT_NONE says the property exists but its data was unusable; RESULT_NO_PROPERTY says the
    // name is unknown.
    EXPECT_EQ(set("FieldName", renamed), RESULT_NONE);  // no "_field" in the record
    EXPECT_EQ(set("NoSuchProperty", renamed), RESULT_NO_PROPERTY);

    // Style sheets are not theirs; the label is accepted and reads back empty.
    EXPECT_EQ(setText("StyleSheet", "_style", "color: red"), RESULT_NONE);
    std::string style;
    EXPECT_EQ(get("StyleSheet", "_style", style), RESULT_NONE);
    Record label;
    label.setValueByName("_label", std::wstring(L"名字"), true);
    EXPECT_EQ(set("Label", label), RESULT_OK);
    // Preloaded with "x", so a getter that left the variable alone could not pass for one that
    // returned an empty label.
    std::wstring text = L"x";
    EXPECT_EQ(get("label", "_label", text), RESULT_OK);
    EXPECT_EQ(text, L"");

    // "Visiable" tells what the widget says.
    bool visible = true;
    EXPECT_EQ(get("Visiable", "_visiable", visible), RESULT_OK);
    EXPECT_FALSE(visible);  // a window never shown
    ui()->show();
    EXPECT_EQ(get("visiable", "_visiable", visible), RESULT_OK);
    EXPECT_TRUE(visible);
    Record hide;
    hide.setValueByName("_visiable", false, true);
    EXPECT_EQ(set("Visiable", hide), RESULT_OK);
    EXPECT_TRUE(ui()->isHidden());
}

TEST_P(GaugeComponentTest, WidgetOperationsActOnTheWidgetAndNoMinimumSizeHintIsGivenUnlessSet) {
    int width = 321;
    int height = 123;
    ASSERT_EQ(kivtest::call(gauge, "resize", width, height), RESULT_OK);
    EXPECT_EQ(ui()->size(), QSize(321, 123));
    ASSERT_EQ(kivtest::call(gauge, "show"), RESULT_OK);
    EXPECT_TRUE(ui()->isVisible());
    // An invalid QSize is Qt's way of saying that there is no recommended minimum, so layouts may
    // shrink the gauge freely until a hint is set.
    EXPECT_EQ(ui()->minimumSizeHint(), QSize(-1, -1));
    Record hint;
    hint.setValueByName("_width", 30, true);
    hint.setValueByName("_height", 40, true);
    EXPECT_EQ(set("MinimumSizeHint", hint), RESULT_OK);
    EXPECT_EQ(ui()->minimumSizeHint(), QSize(30, 40));
    // Both hint properties read the same "_width" and "_height" keys, so one record serves for
    // both.
    EXPECT_EQ(set("SizeHint", hint), RESULT_OK);
    EXPECT_EQ(ui()->sizeHint(), QSize(30, 40));
}

TEST_P(GaugeComponentTest, ColourTextsReadThreeOrFourNumbersModulo256) {
    struct Case {
        const char* text;
        kiv::RESULT result;
        const char* readBack;
    };
    // The rows build on each other on one gauge. 300 wraps to 44 and a missing alpha becomes 255;
    // the two refused texts after it must still read back that colour. In " 7,x,-1,256,9" the x
    // reads as 0, -1 wraps to 255, 256 wraps to 0 and the fifth number is dropped. A number too
    // large to hold reads as 255.
    const Case cases[] = {
        {"255,0,0", RESULT_OK, "255,0,0,255"},
        {"255,0,0,128", RESULT_OK, "255,0,0,128"},
        {"300,0,0", RESULT_OK, "44,0,0,255"},
        {"10,20", RESULT_NONE, "44,0,0,255"},
        {"red", RESULT_NONE, "44,0,0,255"},
        {" 7,x,-1,256,9", RESULT_OK, "7,0,255,0"},
        {"99999999999999999999,1,2", RESULT_OK, "255,1,2,255"},
    };
    const GaugeClass& g = GetParam();
    for (const Case& c : cases) {
        EXPECT_EQ(setText(g.colorProperty, g.colorKey, c.text), c.result) << c.text;
        std::string shown;
        // Read back after refused texts as well, to show that a refusal leaves the old colour
        // whole.
        EXPECT_EQ(get(g.colorProperty, g.colorKey, shown), RESULT_OK);
        EXPECT_EQ(shown, c.readBack) << c.text;
    }
}

// The bound field's value in a frame moves the gauge; a frame without a readable value of it
// leaves the gauge where it is.
TEST_P(GaugeComponentTest, FramesMoveTheGaugeByTheFieldsTypeAndKeepItWithoutAReading) {
    // One field per type the gauge may meet, plus "stale", a double whose value is written without
    // being marked as present.
    frameWith({{"d", "double"},
               {"f", "float"},
               {"i16", "int16"},
               {"u32", "uint32"},
               {"b", "bool"},
               {"s", "string"},
               {"stale", "double"}});
    frame->setDouble("d", 42.5, 1, 0);
    frame->setDouble("f", 12.25, 1, 0);
    frame->setInt32("i16", -5, 1, 0);
    frame->setUInt32("u32", 4000000000u, 1, 0);
    frame->setBool("b", true, 1, 0);
    frame->setString("s", "77", 1, 0);
    // The third argument is 0 here and 1 for the other fields. That alone makes the gauge treat 66
    // as no reading and stay where it is.
    frame->setDouble("stale", 66.0, 0, 0);
    struct Case {
        const char* field;
        double shown;
    };
    // The kernel's frames carry no value in a "float" field: asked through the double reader,
    // it gives none.
    const Case cases[] = {{"d", 42.5}, {"f", 33}, {"i16", 0},    {"u32", 100},
                          {"b", 33},   {"s", 33}, {"stale", 33}, {"missing", 33}};
    for (const Case& c : cases) {
        std::string field = c.field;
        ASSERT_EQ(kivtest::call(gauge, "setFieldName", field), RESULT_OK);
        // Put back before each frame, so one row's reading cannot pass for the next row's. No
        // field holds 33, which keeps "moved" and "not moved" apart.
        ui()->setValue(33.0);
        kiv::IComponent* frameComponent = frame;
        // The call answers RESULT_OK even when the frame has no reading, so only the value below
        // tells the cases apart.
        ASSERT_EQ(kivtest::call(gauge, "updateFromFrame", frameComponent), RESULT_OK);
        EXPECT_EQ(ui()->value(), c.shown) << c.field;
    }
    // A name that is no live component is refused before anything is read.
    auto* forged = reinterpret_cast<kiv::IComponent*>(static_cast<uintptr_t>(0x1000));
    EXPECT_EQ(kivtest::call(gauge, "updateFromFrame", forged), RESULT_NONE);
}

TEST_P(GaugeComponentTest, AFloatFieldIsReadThroughTheDoubleReader) {
    // The kernel's frame gives nothing for a "float" field, as the test above shows. This test
    // component does give a value, which proves that the gauge accepts the type and asks for it as
    // a double.
    kiv::IComponent* floatFrame = make("kiv.dkmview1test.FloatFrame");
    ASSERT_NE(floatFrame, nullptr);
    std::string field = "f";
    ASSERT_EQ(kivtest::call(gauge, "setFieldName", field), RESULT_OK);
    ASSERT_EQ(kivtest::call(gauge, "updateFromFrame", floatFrame), RESULT_OK);
    EXPECT_EQ(ui()->value(), 12.25);
}

TEST_P(GaugeComponentTest, AFrameAnnouncedOnAnotherThreadIsShownOnTheGuiThread) {
    // Stands before the thread starts, so that the update has a host to be handed to. It takes
    // effect when serveUntil runs below.
    kivtest::RunLaterHost host;
    frameWith({{"d", "double"}});
    frame->setDouble("d", 61.0, 1, 0);
    std::string field = "d";
    ASSERT_EQ(kivtest::call(gauge, "setFieldName", field), RESULT_OK);
    kiv::IComponent* frameComponent = frame;
    std::thread kernel([&] { kivtest::call(gauge, "updateFromFrame", frameComponent); });
    // The lambda holds references to locals, so the thread must end before they do. Joining first
    // also proves that the call has returned before the value is checked.
    kernel.join();
    EXPECT_EQ(ui()->value(), 0.0);  // not on the announcing thread
    // Serves until the handed-over value shows; the assertion fails if it does not arrive.
    ASSERT_TRUE(host.serveUntil([&] { return ui()->value() == 61.0; }));
}

TEST_P(GaugeComponentTest, WhenTheParentWindowGoesTheDestroySignalComesOnceAndGettersAnswerZero) {
    std::string bound = "temp";
    ASSERT_EQ(kivtest::call(gauge, "setFieldName", bound), RESULT_OK);
    int destroyed = 0;
    // Connected before the window is deleted, or the signal would pass uncounted.
    viewtest::SignalListener listener(
        gauge, kiv::EventId(kiv::gui::kDestroyEventSignal.id, kiv::gui::kDestroyEventSignal.key),
        [&](void**) { ++destroyed; });
    ASSERT_TRUE(listener.isConnected());
    auto* window = new QWidget;
    // Qt deletes child widgets along with their parent, so deleting the window destroys the
    // gauge's widget while the component lives on.
    ui()->setParent(window);
    delete window;
    EXPECT_EQ(destroyed, 1);
    // From here ui() is null, and the test speaks to the component only until create() gives it a
    // new widget.
    EXPECT_EQ(gauge->owner(), 0u);

    const GaugeClass& g = GetParam();
    Record values;
    kiv::Order order;
    for (const char* property :
         {g.colorProperty, "MeterScale", "Precision", "FieldName", "Visiable"}) {
        EXPECT_EQ(gauge->getProperty(property, values, order), RESULT_NONE) << property;
    }
    // The getters must leave the record empty as well as answer RESULT_NONE, so that a caller who
    // ignores the result finds no made-up values.
    EXPECT_EQ(values.propertyCount(), 0u);
    EXPECT_EQ(setText(g.colorProperty, g.colorKey, "1,2,3"), RESULT_NONE);
    EXPECT_EQ(kivtest::call(gauge, "repaint"), RESULT_NONE);
    kiv::IComponent* none = nullptr;
    EXPECT_EQ(kivtest::call(gauge, "updateFromFrame", none), RESULT_NONE);
    // A new widget comes with the defaults, unbound.
    EXPECT_EQ(kiv::gui::IWidget::cast(gauge)->create(nullptr), RESULT_OK);
    EXPECT_NE(ui(), nullptr);
    EXPECT_EQ(ui()->maxValue(), 100.0);
    ASSERT_EQ(kivtest::call(gauge, "getFieldName", bound), RESULT_OK);
    EXPECT_EQ(bound, "");
    // Making the new widget must not send the destroy signal a second time.
    EXPECT_EQ(destroyed, 1);
}

// The record of a dial's "MeterScale".
struct DialScale {
    double minValue;
    double maxValue;
    // Number of main divisions over the whole scale; at least 1.
    int major;
    // Parts in each main division, so a dial has major * minor + 1 ticks.
    int minor;
};

void fill(Record& values, const DialScale& scale) {
    // These keys belong to the dials. The linear meter takes steps in place of divisions and has
    // its own keys.
    values.setValueByName("_minValue", scale.minValue, true);
    values.setValueByName("_maxValue", scale.maxValue, true);
    values.setValueByName("_scaleMajor", scale.major, true);
    values.setValueByName("_scaleMinor", scale.minor, true);
}

kiv::RESULT setScale(kiv::IComponent* dial, const DialScale& scale) {
    Record values;
    fill(values, scale);
    return dial->setProperty("MeterScale", values, kiv::Order());
}

class GaugeScaleTest : public viewtest::ViewBundleTest {};

// The scale is checked and applied as one: a range beyond the current maximum is taken whole,
// an invalid one changes nothing.
TEST_F(GaugeScaleTest, DialScalesAreTakenWholeOrNotAtAll) {
    for (const char* id : {"kiv.dkmview1.GaugePanel", "kiv.dkmview1.GaugeWatch"}) {
        kiv::IComponent* dial = make(id);
        // 200 lies above the default maximum of 100, so setting the minimum by itself first would
        // be refused. The pair has to be checked and stored together.
        EXPECT_EQ(setScale(dial, {200, 300, 8, 5}), RESULT_OK);
        // Each row breaks one rule: the minimum above the maximum, no main division, a negative
        // minor count.
        for (const DialScale& refused :
             {DialScale{300, 200, 8, 5}, DialScale{0, 10, 0, 5}, DialScale{0, 10, 8, -1}}) {
            EXPECT_EQ(setScale(dial, refused), RESULT_NONE);
        }
        Record incomplete;
        fill(incomplete, {0, 10, 1, 1});
        // The other values would be accepted, so the missing key is the only ground for the
        // refusal.
        incomplete.removeProperty("_scaleMinor");
        EXPECT_EQ(dial->setProperty("MeterScale", incomplete, kiv::Order()), RESULT_NONE);
        double minValue = 0;
        double maxValue = 0;
        int major = 0;
        int minor = 0;
        // One read after all the refusals: each of the five fields of the first scale must have
        // survived, 8 * 5 + 1 = 41 ticks included.
        ASSERT_EQ(kivtest::call(dial, "getMeterScale", minValue, maxValue, major, minor),
                  RESULT_OK);
        EXPECT_EQ(minValue, 200) << id;
        EXPECT_EQ(maxValue, 300) << id;
        EXPECT_EQ(major * minor + 1, 41) << id;  // ticks drawn
        // Angles are kept as whole degrees, cut toward zero: 45.9 becomes 45, and -30.2 becomes
        // -30 where rounding down would give -31. The same two variables then receive the answer.
        double start = 45.9;
        double end = -30.2;
        ASSERT_EQ(kivtest::call(dial, "setScaleAngle", start, end), RESULT_OK);
        ASSERT_EQ(kivtest::call(dial, "getScaleAngle", start, end), RESULT_OK);
        EXPECT_EQ(start, 45);
        EXPECT_EQ(end, -30);
    }
}

TEST_F(GaugeScaleTest, MeterScalesNeedStepsThatEndTheTickLoop) {
    kiv::IComponent* meter = make("kiv.dkmview1.VLinearMeter");
    // With "_space" 12 unless `withSpace` is false.
    auto setMeterScale = [meter](double minValue, double maxValue, int longStep, int shortStep,
                                 bool withSpace) {
        Record values;
        values.setValueByName("_minValue", minValue, true);
        values.setValueByName("_maxValue", maxValue, true);
        values.setValueByName("_longStep", longStep, true);
        values.setValueByName("_shortStep", shortStep, true);
        // Leaving the key out differs from passing 0: the record is then incomplete and refused as
        // a whole.
        if (withSpace) values.setValueByName("_space", 12, true);
        return meter->setProperty("MeterScale", values, kiv::Order());
    };
    // This is the one accepted call; the reads at the end must find its values. The four after it
    // fail for a zero short step, a short step above the long one, an empty range and a missing
    // key.
    EXPECT_EQ(setMeterScale(200, 300, 5, 2, true), RESULT_OK);
    EXPECT_EQ(setMeterScale(0, 10, 5, 0, true), RESULT_NONE);
    EXPECT_EQ(setMeterScale(0, 10, 1, 2, true), RESULT_NONE);
    EXPECT_EQ(setMeterScale(10, 10, 5, 1, true), RESULT_NONE);
    EXPECT_EQ(setMeterScale(0, 10, 5, 1, false), RESULT_NONE);
    Record values;
    kiv::Order order;
    ASSERT_EQ(meter->getProperty("meterscale", values, order), RESULT_OK);
    double minValue = 0;
    int longStep = 0;
    int shortStep = 0;
    int space = 0;
    values.getValueByName("_minValue", minValue);
    values.getValueByName("_longStep", longStep);
    values.getValueByName("_shortStep", shortStep);
    values.getValueByName("_space", space);
    EXPECT_EQ(minValue, 200);
    EXPECT_EQ(longStep, 5);
    EXPECT_EQ(shortStep, 2);
    EXPECT_EQ(space, 12);
    // The getter fills the empty order with the keys it used. Positions count from 0, so 4 is the
    // fifth and last key of the meter's scale.
    EXPECT_EQ(order.getItem(4, ""), "_space");
}

}  // namespace
