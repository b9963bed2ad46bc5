/*
 * Checks how a component is packed into a byte block and rebuilt from it. A block is the marker
 * 0xFF, a four-byte length that counts the whole block, the class id, the keyword and the state
 * record. Writing appends at the current position and reading consumes one block; when either
 * fails, the byte array must be left as it was found. The tests spoil blocks in several ways and
 * use the Widget trace to tell refusals before creation from those after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "component_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/runtime/componentblock.h"

namespace {

using kivtest::Widget;

// A widget whose state cannot be written or read back, depending on its value.
class Refusing : public Widget {
public:
    using Widget::Widget;
    // A negative value makes the write fail at the state, the last part of a block, so that
    // undoing a started block can be tested.
    kiv::RESULT write(kiv::data::Record& out) override {
        return value < 0 ? kiv::RESULT_NONE : Widget::write(out);
    }
};

class ComponentBlockTest : public ::testing::Test {
protected:
    // A widget of the registered class with a value and a keyword.
    Widget* makeWidget(int value, const std::string& keyword) {
        auto* widget = static_cast<Widget*>(
            kiv::ComponentFactory::instance().createComponent(kivtest::kWidgetClass, nullptr));
        widget->value = value;
        if (!keyword.empty()) widget->setKeyword(keyword);
        // The caller holds the reference and has to release() it.
        return widget;
    }

    kiv::ByteArray blockOf(int value, const std::string& keyword) {
        Widget* widget = makeWidget(value, keyword);
        kiv::ByteArray bytes;
        // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand
        // in a function that returns one.
        EXPECT_TRUE(kiv::writeComponentToByteArray(widget, bytes));
        widget->release();
        // Rewound so that a reader starts at the marker.
        bytes.setPosition(0);
        return bytes;
    }

    // Members are built in this order and destroyed in reverse, so classes_ exists only while
    // services_ does.
    kivtest::ServicesGuard services_;
    kivtest::WidgetClasses classes_;
};

TEST_F(ComponentBlockTest, RoundTripsClassKeywordAndStateBlockAfterBlock) {
    Widget* first = makeWidget(42, "pump");
    Widget* second = makeWidget(-7, "");
    kiv::ByteArray bytes;
    // An int takes four bytes, which puts the first block's marker at offset 4 and its length at
    // offset 5.
    bytes.write(0x1234);  // data before the blocks stays
    ASSERT_TRUE(kiv::writeComponentToByteArray(first, bytes));
    const unsigned firstEnd = bytes.getPosition();
    ASSERT_TRUE(kiv::writeComponentToByteArray(second, bytes));
    first->release();
    second->release();

    // Marker and the first block's length, marker and length included.
    EXPECT_EQ(bytes[4], 0xFF);
    unsigned length = 0;
    // Copied with memcpy because offset 5 is not aligned for an unsigned.
    std::memcpy(&length, bytes.getBuffer() + 5, 4);
    EXPECT_EQ(length, firstEnd - 4);

    bytes.setPosition(4);
    struct Expected {
        int value;
        const char* keyword;
    };
    // The position is not set between the two reads: the first must stop exactly behind its own
    // block for the second to find a marker.
    for (const Expected& expected : {Expected{42, "pump"}, Expected{-7, ""}}) {
        kiv::IComponent* read = kiv::readComponentFromByteArray(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->metaObject().componentClass(), kivtest::kWidgetClass);
        EXPECT_EQ(read->keyword(), expected.keyword);
        EXPECT_EQ(read->parent(), nullptr);
        EXPECT_EQ(static_cast<Widget*>(read)->value, expected.value);
        read->release();
    }
    EXPECT_EQ(bytes.getPosition(), bytes.getLength());
    EXPECT_EQ(kiv::readComponentFromByteArray(bytes), nullptr);
}

TEST_F(ComponentBlockTest, AFailedWriteLeavesTheBytesAsTheyWere) {
    kiv::MetaObject* meta = classes_.widget;
    auto* refusing = new Refusing();
    // The instance gets the registered widget class's meta object, so the refusal comes from its
    // value and not from a missing class.
    refusing->runtimeData().create(meta, refusing, nullptr, true);
    refusing->value = -1;

    kiv::ByteArray bytes;
    bytes.write(7);
    EXPECT_FALSE(kiv::writeComponentToByteArray(nullptr, bytes));
    EXPECT_FALSE(kiv::writeComponentToByteArray(refusing, bytes));
    // Only the int written above remains; whatever the failed write had already added must be
    // gone, and the position must be back at 4.
    EXPECT_EQ(bytes.getLength(), 4u);
    EXPECT_EQ(bytes.getPosition(), 4u);
    EXPECT_FALSE(kiv::writeComponentToByteArray(refusing, kiv::ByteArray::nil()));
    refusing->release();
}

TEST_F(ComponentBlockTest, TruncationAtEveryOffsetAnswersNullAndKeepsThePosition) {
    const kiv::ByteArray whole = blockOf(5, "valve");
    Widget::Trace trace;
    // Set after blockOf has released its own widget, so that one is not counted.
    Widget::nextTrace = &trace;
    // The loop stops before the full length, because the uncut block would be readable. A cut of 0
    // covers empty input.
    for (unsigned cut = 0; cut < whole.getLength(); ++cut) {
        kiv::ByteArray bytes;
        // The leading int makes a restored position (4) distinguishable from one that was merely
        // reset to 0.
        bytes.write(1);
        bytes.writeBytes(whole.getBuffer(), cut);
        bytes.setPosition(4);
        EXPECT_EQ(kiv::readComponentFromByteArray(bytes), nullptr) << "cut at " << cut;
        EXPECT_EQ(bytes.getPosition(), 4u);
    }
    // The trace is a local, so the static pointer must be cleared before it goes out of scope.
    Widget::nextTrace = nullptr;
    EXPECT_EQ(trace.destroyed, 0);  // nothing was even created
}

// Rewrites the block's bytes at `offset`.
void patch(kiv::ByteArray& bytes, unsigned offset, const void* data, unsigned n) {
    // Overwrites in place and never grows the array, so offset + n must lie within it. Offsets
    // count from the start of the buffer, which is also the block's start in these tests.
    std::memcpy(bytes.getBuffer() + offset, data, n);
}

TEST_F(ComponentBlockTest, RefusesMalformedBlocksBeforeCreatingAnything) {
    // One marker byte and four length bytes come first: 1 + 4 = 5. The id's characters follow its
    // four-byte count, from offset 9.
    const unsigned kClassCount = 5;  // offset of the class id's count
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; kClassCount is a
        // constant and needs no capture.
        void (*spoil)(kiv::ByteArray&);
    };
    const Case cases[] = {
        {"wrong marker", [](kiv::ByteArray& b) { b[0] = 0xFE; }},
        {"length below the header",
         [](kiv::ByteArray& b) {
             unsigned n = 4;
             patch(b, 1, &n, 4);
         }},
        {"length past the end",
         [](kiv::ByteArray& b) {
             unsigned n = b.getLength() + 1;
             patch(b, 1, &n, 4);
         }},
        {"length that ends inside the state record",
         [](kiv::ByteArray& b) {
             unsigned n = b.getLength() - 3;
             patch(b, 1, &n, 4);
         }},
        {"class id count past the block",
         [](kiv::ByteArray& b) {
             // A bounds check that adds in 32 bits would wrap here, 9 + 0xFFFFFFFF = 8, and accept
             // the count.
             unsigned n = 0xFFFFFFFFu;
             patch(b, kClassCount, &n, 4);
         }},
        {"unregistered class id",
         [](kiv::ByteArray& b) { b[kClassCount + 4 + 4] = 'X'; }},  // "kiv.Xest.Widget"
    };
    const kiv::ByteArray sound = blockOf(9, "k");
    Widget::Trace trace;
    Widget::nextTrace = &trace;
    for (const Case& c : cases) {
        // Each case spoils a fresh copy, so the faults do not add up.
        kiv::ByteArray bytes(sound);
        c.spoil(bytes);
        EXPECT_EQ(kiv::readComponentFromByteArray(bytes), nullptr) << c.name;
        EXPECT_EQ(bytes.getPosition(), 0u) << c.name;
    }
    Widget::nextTrace = nullptr;
    EXPECT_EQ(trace.destroyed, 0);
}

TEST_F(ComponentBlockTest, NamesOnlyRegisteredClassesNeverModules) {
    kiv::ByteArray bytes;
    // The cast selects the one-byte write; a plain 0xFF is an int and would take four bytes.
    bytes.write(static_cast<unsigned char>(0xFF));
    // Holds the place of the length, which is patched in below once the total is known.
    bytes.write(0u);
    bytes.writeString(std::string(":lib/module.jm"));
    bytes.writeString(std::string());
    kiv::data::Record state;
    bytes.write(state);
    const unsigned length = bytes.getLength();
    patch(bytes, 1, &length, 4);
    bytes.setPosition(0);
    // Marker, length, keyword and record are all well formed here, so the refusal rests on the
    // class id alone.
    EXPECT_EQ(kiv::readComponentFromByteArray(bytes), nullptr);
    EXPECT_EQ(bytes.getPosition(), 0u);
}

TEST_F(ComponentBlockTest, ReleasesAComponentThatRefusesItsState) {
    kiv::ByteArray bytes;
    bytes.write(static_cast<unsigned char>(0xFF));
    bytes.write(0u);
    bytes.writeString(std::string(kivtest::kWidgetClass));
    bytes.writeString(std::string("k"));
    kiv::data::Record state;  // no "Value": the widget's read fails
    bytes.write(state);
    const unsigned length = bytes.getLength();
    patch(bytes, 1, &length, 4);
    bytes.setPosition(0);

    Widget::Trace trace;
    Widget::nextTrace = &trace;
    EXPECT_EQ(kiv::readComponentFromByteArray(bytes), nullptr);
    Widget::nextTrace = nullptr;
    // The class id is valid, so a widget is created before its state is read; the reader must then
    // release it, or it would leak.
    EXPECT_EQ(trace.destroyed, 1);
    EXPECT_EQ(bytes.getPosition(), 0u);
}

}  // namespace
