// The frame writer created by id through the runtime: fields built from the plugged
// definition, typed reads and writes, the binary form, the JSON text, assign and the
// frame.changed signal.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/callrecorder.h"
#include "kivtest/commalocale.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::dkmcommon::IDataDefine;
using kiv::dkmcommon::IFrameWriter;

// Each test asks the runtime for components by class id and drives them through their interfaces.
// define() turns name and type pairs into a definition, writer() plugs that definition into a new
// frame writer, and the tests then write fields with a value, a status and a tag and read them
// back. A field counts as current when its status is 1, and results, binary form and JSON text are
// checked against that. Components made through make() belong to the fixture and live until its
// destructor.
class FrameWriterTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the bundle path is in place whenever make() asks
    // the runtime for a class.
    static void SetUpTestSuite() {
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
    }
    // Releases in reverse order of creation, so a writer made after its definition goes first and
    // the definition is still alive while it sits in the writer's slot.
    ~FrameWriterTest() override {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) (*it)->release();
    }

    // The pointer returned is borrowed: the destructor releases what is recorded here, so a test
    // that released it too would release it twice. A null result is not recorded, which lets the
    // destructor call release() without a check.
    IComponent* make(const char* classId) {
        IComponent* component = kiv::createComponent(classId, nullptr);
        if (component != nullptr) made_.push_back(component);
        return component;
    }

    // A definition of "name:type" fields ("" leaves the type out).
    IDataDefine* define(std::initializer_list<std::pair<const char*, const char*>> fields) {
        // The order of the pushed children gives the field positions: with a, b and c, position 1
        // is b. Tests rely on this when they address a field by number.
        Record record("define");
        for (const auto& [name, type] : fields) {
            Record& field = record.push(name);
            if (*type != '\0') field.setValueByName("type", std::string(type));
        }
        IDataDefine* define = IDataDefine::cast(make(kiv::dkmcommon::kDataDefineClass));
        if (define != nullptr) define->loadDefine(record);
        return define;
    }

    // Without a definition the slot is left empty, which gives a writer that has no fields and is
    // not ready.
    IFrameWriter* writer(IDataDefine* definition = nullptr) {
        IFrameWriter* made = IFrameWriter::cast(make(kiv::dkmcommon::kFrameWriterClass));
        if (made != nullptr && definition != nullptr) made->setDefine(definition);
        return made;
    }

    // Copies from the first byte to size(), whatever the read position is, so no rewind is needed
    // before a comparison.
    static std::vector<unsigned char> bytesOf(const kiv::ByteArray& bytes) {
        return std::vector<unsigned char>(bytes.getBuffer(), bytes.getBuffer() + bytes.size());
    }

private:
    // Kept in order of creation, which the destructor walks backwards.
    std::vector<IComponent*> made_;
};

TEST_F(FrameWriterTest, WithoutADefinitionOnlyTheTimeStampIsKept) {
    IFrameWriter* frame = writer();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isReady());
    // Starts at 9 so that the 0 below shows fieldCount writes its output even when it answers
    // RESULT_NONE.
    int count = 9;
    EXPECT_EQ(frame->fieldCount(count), RESULT_NONE);
    EXPECT_EQ(count, 0);
    // RESULT_NONE here does not mean that the stamp was dropped: it reads back unchanged after the
    // reset.
    EXPECT_EQ(frame->setTimeStamp(20240102030405006LL), RESULT_NONE);
    EXPECT_EQ(frame->reset(), RESULT_OK);
    long long stamp = 0;
    frame->timeStamp(stamp);
    EXPECT_EQ(stamp, 20240102030405006LL);  // reset without fields changes nothing
    EXPECT_EQ(frame->setDouble(0, 1.0, 1, 0), RESULT_NONE);

    kiv::ByteArray bytes;
    EXPECT_EQ(frame->writeTo(bytes), RESULT_OK);
    // The 8 bytes are the time stamp alone; with no fields there are no status bytes.
    EXPECT_EQ(bytes.size(), 8u);
    bytes.setPosition(0);
    // Cleared first, so that the stamp found after the read can only have come from the bytes.
    frame->setTimeStamp(0);
    EXPECT_EQ(frame->readFrom(bytes, true), RESULT_NONE);
    frame->timeStamp(stamp);
    EXPECT_EQ(stamp, 20240102030405006LL);  // read before the fields fail to build

    // A new writer, because the first one already carries a stamp; this one shows the default of
    // 0.
    IFrameWriter* fresh = writer();
    std::string json;
    EXPECT_EQ(fresh->toJson(2, json), RESULT_OK);
    EXPECT_EQ(json, "{\"_time_stamp_\":0}");
}

// Three doubles of which only the second carries a value: 19 bytes.
TEST_F(FrameWriterTest, TheBinaryFormCarriesValuesOnlyForCurrentFields) {
    IFrameWriter* frame = writer(define({{"a", "double"}, {"b", "double"}, {"c", "double"}}));
    ASSERT_NE(frame, nullptr);
    const long long stamp = 20240102030405006LL;
    ASSERT_EQ(frame->setTimeStamp(stamp), RESULT_OK);
    // Only b is written, so a and c keep status 0 and give one byte each in the binary form.
    ASSERT_EQ(frame->setDouble(1, 2.5, 1, 0), RESULT_OK);
    kiv::ByteArray bytes;
    ASSERT_EQ(frame->writeTo(bytes), RESULT_OK);

    // The layout is the stamp in bytes 0 to 7, the status of a in 8, the status of b in 9, the
    // value of b in 10 to 17 and the status of c in 18: 8 + 1 + 9 + 1 = 19. Bytes 8 and 18 stay 0
    // from the fill.
    std::vector<unsigned char> expected(19, 0);
    // The stamp and the double are copied as the host holds them in memory, so the form is
    // expected in the host's byte order.
    std::memcpy(expected.data(), &stamp, 8);
    expected[9] = 1;
    const double value = 2.5;
    std::memcpy(expected.data() + 10, &value, 8);
    EXPECT_EQ(bytesOf(bytes), expected);
}

TEST_F(FrameWriterTest, TypedWritesConvertIntoTheFieldsKind) {
    IFrameWriter* frame = writer(define(
        {{"x", "int32"}, {"h", "int16"}, {"u", "uint16"}, {"f", "float"}, {"flag", "bool"}}));
    ASSERT_NE(frame, nullptr);
    // The fraction is cut off, not rounded: 2.7 is held as 2. Status and tag are stored next to
    // the value as given.
    EXPECT_EQ(frame->setDouble("x", 2.7, 1, 5), RESULT_OK);
    int value = 0;
    int status = 0;
    int tag = 0;
    EXPECT_EQ(frame->getInt32("x", value, status, tag), RESULT_OK);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(tag, 5);

    EXPECT_EQ(frame->setInt32(1, -7, 1, 0), RESULT_OK);  // int16 is held as int32
    EXPECT_EQ(frame->getInt32(1, value, status, tag), RESULT_OK);
    EXPECT_EQ(value, -7);
    unsigned int unsignedValue = 0;
    // 70000 is above 65535, the largest 16-bit value, and still comes back whole, so a uint16
    // field is not narrowed to 16 bits.
    EXPECT_EQ(frame->setUInt32("u", 70000u, 1, 0), RESULT_OK);
    EXPECT_EQ(frame->getUInt32("u", unsignedValue, status, tag), RESULT_OK);
    EXPECT_EQ(unsignedValue, 70000u);

    // A type text the writer does not know holds no value.
    EXPECT_EQ(frame->setDouble("f", 1.0, 1, 3), RESULT_NONE);
    // Both calls answer RESULT_NONE, and the status reads 0 although the write passed 1: a failed
    // conversion never makes the field current.
    double real = 0;
    EXPECT_EQ(frame->getDouble("f", real, status, tag), RESULT_NONE);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tag, 3);  // the tag was stored before the conversion failed

    // Another status is only stored; the value stays and nothing is current.
    bool flag = false;
    // First made current with status 1, so that the write with status 0 has something to take
    // back. That second write answers RESULT_OK because storing a status succeeds, while the read
    // after it finds no current value.
    EXPECT_EQ(frame->setBool(4, true, 1, 0), RESULT_OK);
    EXPECT_EQ(frame->setBool(4, false, 0, 9), RESULT_OK);
    EXPECT_EQ(frame->getBool(4, flag, status, tag), RESULT_NONE);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tag, 9);
    // Status 2 reads back as it was stored, yet the getter answers RESULT_NONE just as for 0.
    EXPECT_EQ(frame->setBool(4, false, 2, 0), RESULT_OK);
    EXPECT_EQ(frame->getBool(4, flag, status, tag), RESULT_NONE);
    EXPECT_EQ(status, 2);

    // Unknown names and positions find nothing; the status reads 0, the tag is untouched.
    tag = 77;
    EXPECT_EQ(frame->getDouble("nope", real, status, tag), RESULT_NONE);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tag, 77);
    // The five fields have positions 0 to 4, so 5 is the first one past the end and -1 lies before
    // the start.
    EXPECT_EQ(frame->setDouble(5, 1.0, 1, 0), RESULT_NONE);
    EXPECT_EQ(frame->setDouble(-1, 1.0, 1, 0), RESULT_NONE);
}

// A string field still takes its place in the frame with a status byte. The reader must step over
// exactly that byte, or the fields after it would be read from the wrong place.
TEST_F(FrameWriterTest, AStringFieldTravelsWithoutAValueAndTheFrameStaysWhole) {
    IDataDefine* definition = define({{"n", "double"}, {"s", "string"}, {"k", "int32"}});
    IFrameWriter* source = writer(definition);
    IFrameWriter* target = writer(definition);
    ASSERT_NE(target, nullptr);
    source->setTimeStamp(1);
    EXPECT_EQ(source->setString("s", "text", 1, 0), RESULT_NONE);
    EXPECT_EQ(source->setDouble("n", 1.5, 1, 0), RESULT_OK);
    EXPECT_EQ(source->setString("k", "42", 1, 0), RESULT_OK);  // text converts into int32
    kiv::ByteArray bytes;
    ASSERT_EQ(source->writeTo(bytes), RESULT_OK);
    // 8 for the stamp, 1 + 8 for the double n, 1 for the status of s, which has no value, and 1 +
    // 4 for the int32 k: 23 bytes.
    EXPECT_EQ(bytes.size(), 8u + 9u + 1u + 5u);
    // Reading starts at the buffer's position, which writing has moved on, so it is set back to
    // the first byte.
    bytes.setPosition(0);
    ASSERT_EQ(target->readFrom(bytes, true), RESULT_OK);
    int value = 0;
    int status = 0;
    int tag = 0;
    // k comes after s in the definition, so getting 42 here shows that the reader stayed aligned
    // across the string field.
    EXPECT_EQ(target->getInt32("k", value, status, tag), RESULT_OK);
    EXPECT_EQ(value, 42);
    std::string text;
    EXPECT_EQ(target->getString("s", text, status, tag), RESULT_NONE);
    EXPECT_EQ(status, 0);
}

// A reader that merges keeps fields the frame does not carry; one that replaces takes the
// status byte too.
TEST_F(FrameWriterTest, ReadingMergesOrReplacesStatuses) {
    IDataDefine* definition = define({{"a", "double"}, {"b", "double"}, {"c", "double"}});
    IFrameWriter* source = writer(definition);
    ASSERT_NE(source, nullptr);
    source->setTimeStamp(20240101000000000LL);
    // The three fields cover the cases: b is current, c is written with status 0, and a is not
    // written at all. In the bytes, a and c look the same, a lone status byte of 0.
    source->setDouble("b", 20.0, 1, 0);
    source->setDouble("c", 30.0, 0, 0);
    kiv::ByteArray bytes;
    ASSERT_EQ(source->writeTo(bytes), RESULT_OK);

    // The same bytes are read in both modes, each time by a new target, so the second pass does
    // not see what the first one left.
    for (bool replace : {false, true}) {
        IFrameWriter* target = writer(definition);
        // The target begins with 0.5, 1.5 and 2.5, all current, so each field shows whether it was
        // kept or overwritten.
        for (int i = 0; i < 3; ++i) target->setDouble(i, i + 0.5, 1, 0);
        // Needed on each pass, since the first read leaves the position past the frame.
        bytes.setPosition(0);
        ASSERT_EQ(target->readFrom(bytes, replace), RESULT_OK);
        long long stamp = 0;
        target->timeStamp(stamp);
        EXPECT_EQ(stamp, 20240101000000000LL);
        double value = 0;
        int status = 0;
        int tag = 0;
        EXPECT_EQ(target->getDouble("b", value, status, tag), RESULT_OK);
        EXPECT_EQ(value, 20.0);
        // What a and c answer after the read: merging leaves them current, while replacing takes
        // over the status 0 they carry in the bytes. b is current in the frame and becomes 20.0
        // either way.
        const kiv::RESULT carried = replace ? RESULT_NONE : RESULT_OK;
        // Still holds 20.0 from b. Cleared so that 0.0 after the replacing read shows that the
        // target's earlier 2.5 is not handed out for a field that is not current.
        value = 0;
        EXPECT_EQ(target->getDouble("c", value, status, tag), carried) << replace;
        EXPECT_EQ(status, replace ? 0 : 1);
        EXPECT_EQ(value, replace ? 0.0 : 2.5);
        EXPECT_EQ(target->getDouble("a", value, status, tag), carried) << replace;
    }
}

// A frame is taken whole or its fields are left alone: a read that runs out of bytes must not
// leave the target with some new fields and some old ones.
TEST_F(FrameWriterTest, BytesThatEndEarlyChangeNoField) {
    IDataDefine* definition = define({{"a", "int32"}, {"b", "double"}});
    IFrameWriter* source = writer(definition);
    IFrameWriter* target = writer(definition);
    ASSERT_NE(target, nullptr);
    source->setInt32("a", 5, 1, 0);
    source->setDouble("b", 6.0, 1, 0);
    kiv::ByteArray bytes;
    ASSERT_EQ(source->writeTo(bytes), RESULT_OK);
    // Differs from the 5 in the source, so a field taken over from a cut frame would show.
    target->setInt32("a", 1, 1, 0);
    // The whole frame has 8 + 5 + 9 = 22 bytes, so the cuts run from 8 to 21 and each holds a full
    // stamp. From length 13 on, field a is complete and only b is cut short. The target must still
    // keep its 1, so a reader may not store a field before it has read the rest.
    for (unsigned int length = 8; length < bytes.size(); ++length) {
        kiv::ByteArray cut;
        cut.writeBytes(bytes.getBuffer(), length);
        cut.setPosition(0);
        EXPECT_EQ(target->readFrom(cut, true), RESULT_NONE) << length;
        int value = 0;
        int status = 0;
        int tag = 0;
        EXPECT_EQ(target->getInt32("a", value, status, tag), RESULT_OK) << length;
        EXPECT_EQ(value, 1) << length;
    }
}

TEST_F(FrameWriterTest, ResetClearsTimeStampStatusesAndTagsButKeepsValues) {
    IFrameWriter* frame = writer(define({{"a", "double"}}));
    ASSERT_NE(frame, nullptr);
    frame->setTimeStamp(5);
    frame->setDouble("a", 4.0, 1, 8);
    EXPECT_EQ(frame->reset(), RESULT_OK);
    // This output and the status and tag below begin at -1, so the zeros found must have been
    // written by the getters.
    long long stamp = -1;
    frame->timeStamp(stamp);
    EXPECT_EQ(stamp, 0);
    double value = 0;
    int status = -1;
    int tag = -1;
    EXPECT_EQ(frame->getDouble("a", value, status, tag), RESULT_NONE);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tag, 0);
    frame->setDouble("a", 0.0, 2, 0);  // touches the status only
    // Status 1 makes the field current again, with the 4.0 written here and not the 0.0 passed
    // along with status 2.
    frame->setDouble("a", 4.0, 1, 0);
    EXPECT_EQ(frame->getDouble("a", value, status, tag), RESULT_OK);
    EXPECT_EQ(value, 4.0);
}

// Doubles in the C locale whatever the user's locale; non-finite values as null.
TEST_F(FrameWriterTest, TheJsonTextIgnoresTheUsersLocale) {
    kivtest::CommaLocale locale;
    // The test shows nothing without a locale that writes a decimal comma, so it is skipped where
    // none is installed.
    if (!locale.active()) GTEST_SKIP() << "no comma-decimal locale installed";
    IFrameWriter* frame = writer(
        define({{"d", "double"}, {"b", "bool"}, {"i", "int32"}, {"n", "double"}, {"s", "string"}}));
    ASSERT_NE(frame, nullptr);
    frame->setTimeStamp(20240102030405006LL);
    frame->setDouble(0, 1.5, 1, 0);
    frame->setBool(1, true, 1, 0);
    frame->setInt32(2, -7, 1, 0);
    // NaN is stored like any other double with status 1; JSON has no way to write it, so only the
    // text turns it into null.
    frame->setDouble(3, std::numeric_limits<double>::quiet_NaN(), 1, 0);
    std::string json;
    // The first argument is the number of decimals, so 1.5 is printed as 1.50. The keys are field
    // positions, not names, the bool is printed as 1, and the string field, which holds no value,
    // is printed as 0.
    EXPECT_EQ(frame->toJson(2, json), RESULT_OK);
    EXPECT_EQ(json,
              "{\"_time_stamp_\":20240102030405006,\"0\":1.50,\"1\":1,\"2\":-7,\"3\":null,"
              "\"4\":0}");
    // A stamp in the short packed range is printed multiplied by 1000.
    frame->setTimeStamp(100101000000LL);
    // With no decimals 1.5 is printed as 2. The 37 characters compared are 16 up to the colon, 15
    // digits of the stamp and 6 for the first field, so the other fields play no part.
    frame->toJson(0, json);
    EXPECT_EQ(json.substr(0, 37), "{\"_time_stamp_\":100101000000000,\"0\":2");
}

TEST_F(FrameWriterTest, AssignTakesTheOthersDefinitionAndCopiesAllButTags) {
    IFrameWriter* source = writer(define({{"x", "double"}, {"y", "int32"}}));
    IFrameWriter* target = writer(define({{"p", "bool"}}));
    ASSERT_NE(target, nullptr);
    source->setTimeStamp(11);
    source->setDouble("x", 1.5, 1, 4);
    // RESULT_OK because x is current in the source. The target began with a single bool field, so
    // finding x in it afterwards means its fields were rebuilt from the source's definition.
    EXPECT_EQ(target->assign(source), RESULT_OK);
    // The pointers are equal: both writers share one definition, and loading it anew reaches both.
    EXPECT_EQ(target->define(), source->define());
    double value = 0;
    int status = 0;
    int tag = 0;
    EXPECT_EQ(target->getDouble("x", value, status, tag), RESULT_OK);
    EXPECT_EQ(value, 1.5);
    // The source wrote tag 4; the copy leaves the target's own tag at 0.
    EXPECT_EQ(tag, 0);
    long long stamp = 0;
    target->timeStamp(stamp);
    EXPECT_EQ(stamp, 11);

    // Nothing current: the copy is made, but the answer is 0.
    source->reset();
    // The reset status is copied as well, so x, current in the target a moment ago, no longer is.
    EXPECT_EQ(target->assign(source), RESULT_NONE);
    EXPECT_EQ(target->getDouble("x", value, status, tag), RESULT_NONE);

    // A writer whose fields were built before its definition grew differs in field count.
    Record grown("define");
    grown.push("x").setValueByName("type", std::string("double"));
    grown.push("y").setValueByName("type", std::string("int32"));
    grown.push("z").setValueByName("type", std::string("int32"));
    // Reloaded in place: the definition is the same object for source and target, whose two fields
    // are already built. Only the writer made next builds three.
    source->define()->loadDefine(grown);
    IFrameWriter* fresh = writer(source->define());
    fresh->setTimeStamp(99);
    // Two fields against three gives RESULT_NONE, but the stamp is taken over all the same, so 99
    // shows up below.
    EXPECT_EQ(target->assign(fresh), RESULT_NONE);
    target->timeStamp(stamp);
    EXPECT_EQ(stamp, 99);
    EXPECT_EQ(target->assign(nullptr), RESULT_NONE);
}

TEST_F(FrameWriterTest, ADefinitionEnteringOrLeavingTheSlotRebuildsTheFields) {
    IFrameWriter* frame = writer(define({{"a", "double"}}));
    ASSERT_NE(frame, nullptr);
    int count = 0;
    frame->fieldCount(count);
    EXPECT_EQ(count, 1);
    IDataDefine* other = define({{"p", "bool"}, {"q", "bool"}});
    // The slot is already filled; installing another definition replaces it without an uninstall
    // first.
    EXPECT_TRUE(frame->installPlugToSlot("define", other));
    EXPECT_EQ(frame->getPlug("define"), other);
    std::vector<IComponent*> plugs;
    // The lookup ignores case, whereas installPlugToSlot refuses "Define" further down.
    EXPECT_TRUE(frame->getPlugs("DEFINE", plugs));
    EXPECT_EQ(plugs, std::vector<IComponent*>{other});
    EXPECT_EQ(frame->setBool("q", true, 1, 0), RESULT_OK);
    frame->fieldCount(count);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(frame->installPlugToSlot("define", frame));  // not a definition
    EXPECT_FALSE(frame->installPlugToSlot("Define", other));

    // A null plug stands for whatever is in the slot; the fields go together with the definition.
    frame->uninstallPlugFromSlot("define", nullptr);
    EXPECT_EQ(frame->define(), nullptr);
    EXPECT_FALSE(frame->isReady());
    EXPECT_EQ(frame->fieldCount(count), RESULT_NONE);
}

TEST_F(FrameWriterTest, AReleasedDefinitionLeavesTheSlot) {
    // Created directly and not through make(), because the test releases it itself and the fixture
    // must not release it a second time.
    IComponent* definitionComponent =
        kiv::createComponent(kiv::dkmcommon::kDataDefineClass, nullptr);
    IDataDefine* definition = IDataDefine::cast(definitionComponent);
    ASSERT_NE(definition, nullptr);
    IFrameWriter* frame = writer(definition);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isReady());
    // The writer has to notice the release and empty its slot; otherwise define() would return a
    // pointer to a component that is gone.
    definitionComponent->release();
    EXPECT_EQ(frame->define(), nullptr);
    int count = 0;
    EXPECT_EQ(frame->fieldCount(count), RESULT_NONE);
}

TEST_F(FrameWriterTest, PropertiesAreReadOnly) {
    IFrameWriter* frame = writer(define({{"a", "double"}, {"b", "double"}}));
    ASSERT_NE(frame, nullptr);
    frame->setTimeStamp(123);
    Record out;
    kiv::Order order;
    // Names are matched without regard to case, while the results go into the record under the
    // fixed names "_datetime" and "_count". The order lists them in the sequence they were asked
    // for.
    EXPECT_EQ(frame->getProperty("datetime", out, order), RESULT_OK);
    EXPECT_EQ(frame->getProperty("FieldCount", out, order), RESULT_OK);
    long long stamp = 0;
    int count = 0;
    EXPECT_TRUE(out.getValueByName("_datetime", stamp));
    EXPECT_TRUE(out.getValueByName("_count", count));
    EXPECT_EQ(stamp, 123);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(order.string(), "_datetime,_count");
    EXPECT_EQ(frame->getProperty("Other", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(frame->setProperty("DateTime", out, order), kiv::RESULT_NO_PROPERTY);

    IFrameWriter* bare = writer();
    // A known property that has no answer yet gives RESULT_NONE, unlike the RESULT_NO_PROPERTY of
    // an unknown name.
    EXPECT_EQ(bare->getProperty("FieldCount", out, order), RESULT_NONE);
}

// Ten writes before the queue runs give one signal; a status-only write queues nothing.
TEST_F(FrameWriterTest, OneChangedSignalPerRunLaterDelivery) {
    kivtest::RunLaterHost host;
    IFrameWriter* frame = writer(define({{"a", "double"}, {"b", "bool"}}));
    ASSERT_NE(frame, nullptr);
    kivtest::CallRecorder listener;
    const kiv::EventId changed(kiv::dkmcommon::kFrameChangedSignal, "");
    ASSERT_TRUE(listener.addSignalSlot("onChanged", changed));
    // Connected before the first write, so no signal can be missed.
    ASSERT_TRUE(kiv::connectSignal(frame, changed, &listener, "onChanged", false));
    for (int i = 0; i < 10; ++i) frame->setDouble("a", i, 1, 0);
    kiv_runlater_run();
    EXPECT_EQ(listener.callsOf("onChanged").size(), 1u);
    // Status 0 makes no value current, so the count stays at 1 even after the queue has run.
    frame->setBool("b", true, 0, 0);
    kiv_runlater_run();
    EXPECT_EQ(listener.callsOf("onChanged").size(), 1u);
    // The same value with status 1 does signal, and a write after a delivery queues a new one: the
    // count becomes 2.
    frame->setBool("b", true, 1, 0);
    kiv_runlater_run();
    EXPECT_EQ(listener.callsOf("onChanged").size(), 2u);
    // The listener is a local and is destroyed when the test ends, while the frame lives on until
    // the fixture's destructor, so the connection has to be cut here.
    kiv::disconnectSignal(frame, changed, &listener, nullptr);
}

}  // namespace
