// The simple chart view with a recording chart: one "getFields" until it is answered, one
// append per frame and field, x values after the first frame's time, old frames refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartdoubles_testkit.h"
#include "kiv.dkmcommon/ichartview.h"
#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv/component/order.h"

namespace {

using chartstest::bufferValues;
using chartstest::stampAt;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using Journal = std::vector<std::string>;
namespace dc = kiv::dkmcommon;
namespace dt = kiv::dkmcommontest;

// A chart view is fed frames from one writer and passes their values to a test chart that records
// the calls it gets. The view and the writer share one definition of four fields, and the chart
// names the fields it wants when the view asks. Tests then compare the chart's journal with the
// points in the view's buffers, where x counts from the time of the series' first frame. Reading
// the journal empties it, so each check sees only the calls made since the last one.
class SimpleChartViewTest : public chartstest::ChartViewTest {
protected:
    void SetUp() override {
        ChartViewTest::SetUp();
        definition_ = define({{"a", "double"}, {"b", "int32"}, {"s", "string"}, {"u", "uint32"}});
        writer_ = writerOver(definition_);
        view_ = makeAs<dc::ISimpleChartView>(dc::kSimpleChartViewClass);
        view_->setDefine(definition_);
    }
    // The answer to "getFields" is set before the chart is plugged in. The journal check also
    // takes the "setChartView view" entry out, so the tests start from an empty journal.
    IComponent* plugChart(std::vector<std::string> fields) {
        IComponent* chart = make(dt::kChartClass);
        kivtest::call(chart, "wantFields", fields);
        view_->setChart(chart);
        EXPECT_EQ(journalOf(chart), (Journal{"setChartView view"}));
        return chart;
    }
    // A frame at the offset with a = v, b = 2v, u = 3v (status 1) and s.
    dc::IFrame* frameAt(long long offset, double v, int status = 1) {
        writer_->reset();
        writer_->setTimeStamp(stampAt(offset));
        writer_->setDouble("a", v, status, 0);
        writer_->setInt32("b", static_cast<int>(2 * v), 1, 0);
        writer_->setUInt32("u", static_cast<unsigned int>(3 * v), 1, 0);
        writer_->setString("s", "text", 0, 0);
        return writer_;
    }
    // The side is "x" or "y". Gives null when the view has no buffer for the field, so a test can
    // check for a missing buffer without a crash.
    IComponent* buffer(const std::string& name, const char* side) {
        IComponent* found = nullptr;
        if (view_->fieldBuffer(name, found) != RESULT_OK) return nullptr;
        return found->getPlug(side);
    }

    dc::IDataDefine* definition_ = nullptr;
    dc::IFrameWriter* writer_ = nullptr;
    dc::ISimpleChartView* view_ = nullptr;
};

TEST_F(SimpleChartViewTest, EachFrameAppendsOnePointPerWantedField) {
    IComponent* chart = plugChart({"a", "u", "s"});
    view_->addFrame(frameAt(0, 1.5));
    view_->addFrame(frameAt(1500, 2.5));
    // The chart is asked for its fields once, at the first frame, and then told of each frame.
    EXPECT_EQ(journalOf(chart), (Journal{"getFields", "onFrame", "onFrame"}));

    EXPECT_EQ(bufferValues(buffer("a", "x")), (std::vector<double>{0, 1500}));
    EXPECT_EQ(bufferValues(buffer("a", "y")), (std::vector<double>{1.5, 2.5}));
    // u is 3v cut to a whole number: 4.5 gives 4 and 7.5 gives 7.
    EXPECT_EQ(bufferValues(buffer("u", "y")), (std::vector<double>{4, 7}));
    EXPECT_EQ(buffer("b", "x"), nullptr) << "not asked for";
    double base = 0;
    // The x values are small differences; the base they count from, the first frame's time, is
    // kept as the buffer's offset.
    dc::IDataBuffer::cast(buffer("a", "x"))->offset(base);
    EXPECT_EQ(base, static_cast<double>(stampAt(0)));

    // "s" is charted by name but has no buffer of a chartable type.
    IComponent* none = nullptr;
    EXPECT_EQ(view_->fieldBuffer("s", none), RESULT_NONE);
    int count = 0;
    view_->fieldCount(count);
    // Counts the wanted fields, "s" included although it has no buffer.
    EXPECT_EQ(count, 3);
    long long start = 0, end = 0;
    view_->timeRange(start, end);
    EXPECT_EQ(start, stampAt(0));
    EXPECT_EQ(end, stampAt(1500));
}

TEST_F(SimpleChartViewTest, AFrameOlderThanTheStartIsRefusedAndLogged) {
    IComponent* chart = plugChart({"a"});
    view_->addFrame(frameAt(1000, 1));
    // The series starts at offset 1000, so a frame at 0 would need x = -1000. It is refused whole:
    // no point in either buffer and no call to the chart.
    view_->addFrame(frameAt(0, 2));
    EXPECT_EQ(bufferValues(buffer("a", "x")), (std::vector<double>{0}));
    EXPECT_EQ(bufferValues(buffer("a", "y")), (std::vector<double>{1}));
    EXPECT_EQ(journalOf(chart), (Journal{"getFields", "onFrame"}));
    EXPECT_TRUE(wasLogged(L"ChartView", L"frame older than the series start refused"));
}

TEST_F(SimpleChartViewTest, AFieldWithoutCurrentValueGetsNoPoint) {
    IComponent* chart = plugChart({"a", "b"});
    // With tracing off the chart hears "onDatachanged" in place of "onFrame".
    view_->setTracing(false);
    // Only b is appended here, 2 * 1 = 2; a missing value in one field does not hold back the
    // others.
    view_->addFrame(frameAt(0, 1, 0));  // a has status 0
    EXPECT_TRUE(bufferValues(buffer("a", "y")).empty());
    EXPECT_EQ(bufferValues(buffer("b", "y")), (std::vector<double>{2}));
    EXPECT_EQ(journalOf(chart), (Journal{"getFields", "onDatachanged"}));

    writer_->reset();
    writer_->setTimeStamp(stampAt(10));
    // The frame is later than the start and so not refused, but it adds no point, and the chart is
    // not told.
    view_->addFrame(writer_);  // no field has a value
    EXPECT_TRUE(journalOf(chart).empty());
}

TEST_F(SimpleChartViewTest, WithoutChartNothingIsChartedAndThatIsLoggedOnce) {
    view_->addFrame(frameAt(0, 1));
    view_->addFrame(frameAt(10, 1));
    int count = -1;
    view_->fieldCount(count);
    EXPECT_EQ(count, 0);
    // Two frames were added with no chart, but one entry is logged.
    EXPECT_EQ(logged(L"ChartView").size(), 1u);
}

TEST_F(SimpleChartViewTest, ClearAsksTheChartAgainAndRemovingTheChartTellsIt) {
    IComponent* chart = plugChart({"a"});
    view_->addFrame(frameAt(0, 1));
    // Drops the start time and the chart's answer: the range reads 0, and the next frame leads to
    // another "getFields".
    view_->clear();
    long long start = -1, end = -1;
    view_->timeRange(start, end);
    EXPECT_EQ(start, 0);
    view_->addFrame(frameAt(5000, 2));
    EXPECT_EQ(bufferValues(buffer("a", "x")), (std::vector<double>{0})) << "a new origin";
    view_->clearChart();
    EXPECT_EQ(journalOf(chart),
              (Journal{"getFields", "onFrame", "getFields", "onFrame", "setChartView null"}));
}

TEST_F(SimpleChartViewTest, AFieldWhoseTypeIsKnownLaterGetsItsBufferThen) {
    // The chart's answer then names a field whose type the view cannot know, so the first frame
    // finds no buffer to fill.
    view_->clearDefine();
    IComponent* chart = plugChart({"a"});
    view_->addFrame(frameAt(0, 1));
    EXPECT_EQ(buffer("a", "x"), nullptr);
    view_->setDefine(definition_);
    // The buffer made now begins with this frame but keeps the first frame's time as origin, hence
    // x = 250 and not 0.
    view_->addFrame(frameAt(250, 3));
    EXPECT_EQ(bufferValues(buffer("a", "x")), (std::vector<double>{250}));
    double base = 0;
    dc::IDataBuffer::cast(buffer("a", "x"))->offset(base);
    EXPECT_EQ(base, static_cast<double>(stampAt(0))) << "the series' one origin";
    // One "getFields", since the answer is kept while the type is unknown, and one "onFrame",
    // since the first frame added no point.
    EXPECT_EQ(journalOf(chart), (Journal{"getFields", "onFrame"}));
}

TEST_F(SimpleChartViewTest, PropertiesAndPlugs) {
    IComponent* view = IComponent::cast(view_);
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(view->getProperty("ShowPreprocessData", out, order), RESULT_OK);
    // Starts as true, so that the false below must come from the view.
    bool shown = true;
    out.getValueByName("_showPreprocessData", shown);
    EXPECT_FALSE(shown);
    kiv::data::Record in;
    in.setValueByName("_tracing", false);
    kiv::Order none;
    EXPECT_EQ(view->setProperty("charttrace", in, none), RESULT_OK);
    bool tracing = true;
    view_->isTracing(tracing);
    EXPECT_FALSE(tracing);
    EXPECT_EQ(view->setProperty("FieldCount", in, none), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(view->getPlug("dataDefine"), IComponent::cast(definition_));
    std::vector<IComponent*> plugs;
    // "dataDefine" above and "DEFINE" here reach the same slot.
    EXPECT_TRUE(view->getPlugs("DEFINE", plugs));
    EXPECT_EQ(plugs, (std::vector<IComponent*>{IComponent::cast(definition_)}));
    // A chart is not a definition, so the slot refuses it.
    EXPECT_FALSE(view->installPlugToSlot("define", make(dt::kChartClass)));
    view->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(view_->define(), nullptr);
}

}  // namespace
