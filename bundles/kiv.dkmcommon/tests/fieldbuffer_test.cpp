// The field buffer made by id: its two buffers by type code, the recorded and interpolated
// write into a frame, plugs and properties; and the warning style's colours.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chartstestkit.h"
#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmcommon/iwarningstyle.h"
#include "kiv/component/order.h"
#include "kivtest/kpccall.h"

namespace {

using chartstest::bufferValues;
using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
namespace dc = kiv::dkmcommon;

// Builds the two sides of a writeValueAt call: a field buffer filled with points, and a frame
// writer with one field at index 0 to receive the value.
class FieldBufferTest : public chartstest::ChartsTest {
protected:
    // A field buffer with a date-time axis and values of the type code, holding the points.
    dc::IFieldBuffer* field(int valueType,
                            const std::vector<std::pair<long long, double>>& points) {
        auto* made = makeAs<dc::IFieldBuffer>(dc::kSimpleFieldBufferClass);
        // Both types are set before the buffers are fetched, because a field buffer has no axis
        // buffer until a type has been accepted.
        made->setAxisType(dc::kDateTimeBufferType);
        made->setValueType(valueType);
        auto* axis = dc::IDateTimeBuffer::cast(made->axisBuffer());
        IComponent* values = made->valueBuffer();
        for (const auto& [x, y] : points) {
            // The axis and the values are appended in step, so sample i has its position and its
            // value at the same index.
            axis->append(x);
            // A cast gives null for an interface the buffer lacks, so only the branch matching
            // valueType appends. Points are always written as doubles and converted here:
            // 4294967295.0 still fits an unsigned int, and any y other than 0 becomes true.
            if (auto* b = dc::IDoubleBuffer::cast(values)) b->append(y);
            if (auto* b = dc::IInt32Buffer::cast(values)) b->append(static_cast<int>(y));
            if (auto* b = dc::IUInt32Buffer::cast(values)) b->append(static_cast<unsigned int>(y));
            if (auto* b = dc::IBoolBuffer::cast(values)) b->append(y != 0);
        }
        return made;
    }
    // A frame writer over one field of the type text.
    dc::IFrameWriter* frame(const char* type) {
        auto* writer = makeAs<dc::IFrameWriter>(dc::kFrameWriterClass);
        writer->setDefine(define({{"f", type}}));
        return writer;
    }
};

TEST_F(FieldBufferTest, WritesTheRecordedOrInterpolatedValue) {
    struct Case {
        bool interpolate;
        long long position;
        double written;
    };
    // With interpolation, 150 lies halfway between 100 and 200 and gives 1.0 + 0.5 * 1.0 = 1.5;
    // 250 gives 2.0 + 0.5 * 2.0 = 3.0. Position 50, before the first sample, gives the last value,
    // 4.0. Without interpolation the sample at or before the position is taken: 250 gives 2.0, and
    // 350, past the end, gives 4.0.
    const Case cases[] = {
        {true, 150, 1.5}, {true, 250, 3.0},  {true, 200, 2.0},  {true, 300, 4.0},
        {true, 50, 4.0},  {false, 250, 2.0}, {false, 100, 1.0}, {false, 350, 4.0},
    };
    dc::IFieldBuffer* buffer = field(dc::kDoubleBufferType, {{100, 1.0}, {200, 2.0}, {300, 4.0}});
    dc::IFrameWriter* writer = frame("double");
    for (const Case& c : cases) {
        ASSERT_EQ(buffer->writeValueAt(c.interpolate, c.position, writer, 0), RESULT_OK);
        // The value and tag start at -1, which no case expects, so a read that filled in nothing
        // would fail the checks.
        double value = -1;
        int status = 0, tag = -1;
        ASSERT_EQ(writer->getDouble(0, value, status, tag), RESULT_OK);
        EXPECT_EQ(value, c.written) << c.interpolate << " at " << c.position;
        EXPECT_EQ(tag, 0);
    }
}

TEST_F(FieldBufferTest, InterpolationEdges) {
    dc::IFrameWriter* doubles = frame("double");
    double value = 0;
    int status = 0, tag = 0;
    // Two samples at one position: their mean.
    field(dc::kDoubleBufferType, {{100, 2.0}, {100, 4.0}})->writeValueAt(true, 100, doubles, 0);
    doubles->getDouble(0, value, status, tag);
    EXPECT_EQ(value, 3.0);

    // An int32 value is truncated toward zero.
    dc::IFrameWriter* ints = frame("int32");
    // Halfway between 1 and 2 is 1.5, stored as 1.
    field(dc::kInt32BufferType, {{0, 1}, {10, 2}})->writeValueAt(true, 5, ints, 0);
    int whole = 0;
    ints->getInt32(0, whole, status, tag);
    EXPECT_EQ(whole, 1);
    // The negative case separates truncation from rounding down: -1.5 becomes -1, where a floor
    // would give -2.
    field(dc::kInt32BufferType, {{0, -1}, {10, -2}})->writeValueAt(true, 5, ints, 0);
    ints->getInt32(0, whole, status, tag);
    EXPECT_EQ(whole, -1);

    // A bool is never interpolated: the sample at or before the position.
    dc::IFrameWriter* bools = frame("bool");
    // Position 9 is closer to the false sample at 10, yet the true one at 0 is written, so
    // distance plays no part.
    field(dc::kBoolBufferType, {{0, 1}, {10, 0}})->writeValueAt(true, 9, bools, 0);
    bool bit = false;
    bools->getBool(0, bit, status, tag);
    EXPECT_TRUE(bit);

    // A uint32 keeps its high values.
    dc::IFrameWriter* unsigneds = frame("uint32");
    // The value is above 2147483647, the largest 32-bit signed int, so a path through a signed int
    // would not preserve it.
    field(dc::kUInt32BufferType, {{0, 4294967295.0}})->writeValueAt(true, 0, unsigneds, 0);
    unsigned int high = 0;
    unsigneds->getUInt32(0, high, status, tag);
    EXPECT_EQ(high, 4294967295u);

    // Nothing recorded, no frame: nothing written.
    EXPECT_EQ(field(dc::kDoubleBufferType, {})->writeValueAt(true, 0, doubles, 0), RESULT_NONE);
    EXPECT_EQ(field(dc::kDoubleBufferType, {{1, 1}})->writeValueAt(true, 0, nullptr, 0),
              RESULT_NONE);
}

TEST_F(FieldBufferTest, TypeCodesChooseAndKeepTheBuffers) {
    auto* buffer = makeAs<dc::IFieldBuffer>(dc::kSimpleFieldBufferClass);
    int count = -1;
    // Without buffers the count is still set to 0, but the result is RESULT_NONE. The property of
    // the same name answers RESULT_NONE too and writes no key.
    EXPECT_EQ(buffer->count(count), RESULT_NONE);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(make(dc::kSimpleFieldBufferClass)->isReady());
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(IComponent::cast(buffer)->getProperty("Count", out, order), RESULT_NONE);
    int shown = -1;
    EXPECT_FALSE(out.getValueByName("_count", shown));

    // The axis accepts fewer types than the values do: bool is refused here, while setValueType
    // takes it below. A refused code leaves the axis buffer null.
    EXPECT_EQ(buffer->setAxisType(3), RESULT_NONE) << "no bool axis";
    EXPECT_EQ(buffer->axisBuffer(), nullptr);
    for (int code : {0, 6, -1}) {
        EXPECT_EQ(buffer->setValueType(code), RESULT_NONE) << code;
        EXPECT_EQ(buffer->setAxisType(code), RESULT_NONE) << code;
    }
    EXPECT_EQ(buffer->setValueType(dc::kBoolBufferType), RESULT_OK);
    EXPECT_NE(dc::IBoolBuffer::cast(buffer->valueBuffer()), nullptr);

    EXPECT_EQ(buffer->setValueType(dc::kDoubleBufferType), RESULT_OK);
    dc::IDoubleBuffer::cast(buffer->valueBuffer())->append(5);
    // The pointer is kept to show that setting the same type again neither replaces the buffer nor
    // empties it: the 5 is still there.
    IComponent* first = buffer->valueBuffer();
    EXPECT_EQ(buffer->setValueType(dc::kDoubleBufferType), RESULT_OK);
    EXPECT_EQ(buffer->valueBuffer(), first);
    EXPECT_EQ(bufferValues(first), (std::vector<double>{5})) << "the same type keeps its values";
    // A different type puts a new, empty buffer in place, so the old values are not converted.
    // Callers must fetch valueBuffer() again after changing the type.
    EXPECT_EQ(buffer->setValueType(dc::kInt32BufferType), RESULT_OK);
    EXPECT_NE(dc::IInt32Buffer::cast(buffer->valueBuffer()), nullptr);
    EXPECT_TRUE(bufferValues(buffer->valueBuffer()).empty());

    EXPECT_EQ(buffer->setAxisType(dc::kDateTimeBufferType), RESULT_OK);
    // The component was not ready when neither type was set; with both buffers in place it is.
    EXPECT_TRUE(IComponent::cast(buffer)->isReady());
    EXPECT_EQ(IComponent::cast(buffer)->getPlug("x"), buffer->axisBuffer());
    EXPECT_EQ(IComponent::cast(buffer)->getPlug("y"), buffer->valueBuffer());
    // Plug names are matched with regard to case: "x" finds the axis buffer, "X" finds nothing.
    EXPECT_EQ(IComponent::cast(buffer)->getPlug("X"), nullptr);

    std::string name = "sensor";
    EXPECT_EQ(kivtest::call(IComponent::cast(buffer), "setFieldName", name), RESULT_OK);
    kiv::data::Record named;
    EXPECT_EQ(IComponent::cast(buffer)->getProperty("fieldname", named, order), RESULT_OK);
    std::string back;
    named.getValueByName("_name", back);
    EXPECT_EQ(back, "sensor");
}

TEST_F(FieldBufferTest, TheWarningStyleKeepsTheLowEightBitsOfEachComponent) {
    IComponent* style = make(dc::kWarningStyleClass);
    auto* colours = dc::IWarningStyle::cast(style);
    ASSERT_NE(colours, nullptr);
    int c[4] = {0, 0, 0, 0};
    colours->color3(c[0], c[1], c[2], c[3]);
    // A new style starts with all four components at 255.
    EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{255, 255, 255, 255}));
    // Each component keeps its value modulo 256: 300 becomes 300 - 256 = 44, -1 becomes 255, and 0
    // and 128 stay as they are.
    int a = 300, b = -1, d = 0, e = 128;
    EXPECT_EQ(kivtest::call(style, "setColor2", a, b, d, e), RESULT_OK);
    EXPECT_EQ(kivtest::call(style, "color2", c[0], c[1], c[2], c[3]), RESULT_OK);
    EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{44, 255, 0, 128}));
    // The first colour still has its starting values, so setColor2 changed only its own colour.
    colours->color1(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{255, 255, 255, 255}));
    kiv::data::Record out;
    kiv::Order order;
    // The colours are reached through the procedures only; "Color1" is not offered as a property.
    EXPECT_EQ(style->getProperty("Color1", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(kivtest::call(style, "setColor1", a, b, d), RESULT_NONE) << "three of four";
}

}  // namespace
