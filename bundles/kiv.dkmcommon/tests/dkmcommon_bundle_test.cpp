// The chart bundle loaded from the run tree: its description agrees with its declaration,
// every class is created by id, and procedures called by name check what they are given.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv/base/md5.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"

namespace {

using kiv::IComponent;
using kiv::ProcArgs;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// Registers the bundle root under the resource path "bundles" before any test creates a component
// by class id.
class DkmCommonBundle : public ::testing::Test {
protected:
    // gtest runs this once for the whole suite, so the path is appended once and not before each
    // test.
    static void SetUpTestSuite() {
        kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
    }
};

// The create and invoker positions other code binds to: eleven classes and 127 procedures
// without gaps, each interface's first operation where the bundle's tables put it.
TEST_F(DkmCommonBundle, ClassesAndProceduresStandAtTheirTablePositions) {
    kiv::data::Record description;
    ASSERT_EQ(
        kiv::readXML(kiv::toWString(std::string(KIV_BUNDLE_ROOT) + "/kiv.dkmcommon/bundle.xml"),
                     false, false, description),
        RESULT_OK);
    const kiv::data::Record& classes = description.const_at("componentdefines");
    std::map<std::string, int> created;
    std::map<std::string, std::map<std::string, int>> procedures;
    std::set<int> positions;
    for (unsigned int i = 0; i < classes.count(); ++i) {
        const kiv::data::Record& entry = classes.const_at(i);
        std::string id;
        entry.getValueByName("class", id);
        // created[id] makes the map entry before the value is read, so the size of created is the
        // number of distinct class ids in the description.
        entry.getValueByName("createmethodindex", created[id]);
        const kiv::data::Record& services = entry.const_at("services");
        for (unsigned int j = 0; j < services.count(); ++j) {
            // A service without a "methodindex" would leave -1 here. That value would enter
            // positions and fail the check that the smallest position is 0.
            int index = -1;
            services.const_at(j).getValueByName("methodindex", index);
            // Procedures are kept per class, because names such as "clear" and "setAt" occur in
            // several classes. The positions are gathered in one set across all classes.
            procedures[id][services.const_at(j).keyword()] = index;
            positions.insert(index);
        }
    }
    // The index in this array is the expected create position: DateTimeBuffer is 0 and
    // DoubleBuffer is 10. Reordering the names changes what is tested.
    const char* const order[] = {"DateTimeBuffer", "SimpleFieldBuffer", "SimpleChartView",
                                 "WarningStyle",   "FrameWriter",       "UInt32Buffer",
                                 "BoolBuffer",     "SyncChartView",     "Int32Buffer",
                                 "DataDefine",     "DoubleBuffer"};
    ASSERT_EQ(created.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(created[std::string("kiv.dkmcommon.") + order[i]], i) << order[i];
    }
    struct Row {
        const char* classId;
        const char* procedure;
        int position;
    };
    // The rows sample the table at chosen positions and do not list every procedure. A class need
    // not hold one unbroken range: DoubleBuffer has "offset" at 0 and "clear" at 9, but "setAt" at
    // 123 and "insertAt" at 126.
    const Row rows[] = {
        {"DoubleBuffer", "offset", 0},          {"DoubleBuffer", "clear", 9},
        {"DateTimeBuffer", "setAt", 10},        {"DateTimeBuffer", "removeBetween", 16},
        {"SimpleFieldBuffer", "fieldName", 17}, {"SimpleFieldBuffer", "writeValueAt", 22},
        {"SimpleChartView", "fieldCount", 23},  {"SyncChartView", "setDisplayedSlice", 37},
        {"SimpleChartView", "addFrame", 38},    {"SimpleChartView", "clear", 39},
        {"WarningStyle", "setColor1", 40},      {"WarningStyle", "color3", 45},
        {"FrameWriter", "timeStamp", 46},       {"FrameWriter", "writeTo", 61},
        {"FrameWriter", "reset", 62},           {"FrameWriter", "assign", 74},
        {"UInt32Buffer", "setAt", 75},          {"BoolBuffer", "insertAt", 82},
        {"SyncChartView", "storageName", 83},   {"SyncChartView", "reserved5", 92},
        {"Int32Buffer", "setAt", 93},           {"DataDefine", "fieldCount", 97},
        {"DataDefine", "defineRecord", 122},    {"DoubleBuffer", "setAt", 123},
        {"DoubleBuffer", "insertAt", 126},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(procedures[std::string("kiv.dkmcommon.") + row.classId][row.procedure],
                  row.position)
            << row.classId << "." << row.procedure;
    }
    // The set drops repeats, so 127 distinct values with 0 as the smallest and 126 as the largest
    // must be exactly 0 to 126, with no gap.
    EXPECT_EQ(positions.size(), 127u);
    EXPECT_EQ(*positions.begin(), 0);
    EXPECT_EQ(*positions.rbegin(), 126);
}

TEST_F(DkmCommonBundle, EveryClassIsCreatedByIdAndAnswersItsInterfaces) {
    // A class with fewer than three interfaces to check fills the rest of the array with nullptr,
    // which the loop below skips.
    struct Case {
        const char* classId;
        const char* interfaces[3];
    };
    const Case cases[] = {
        {kiv::dkmcommon::kFrameWriterClass,
         {kiv::dkmcommon::kFrameWriterId, kiv::dkmcommon::kFrameId, nullptr}},
        {kiv::dkmcommon::kDataDefineClass, {kiv::dkmcommon::kDataDefineId, nullptr, nullptr}},
        {"kiv.dkmcommon.DateTimeBuffer",
         {"kiv.dkmcommon.IDateTimeBuffer", "kiv.dkmcommon.IDataBuffer", nullptr}},
        {"kiv.dkmcommon.UInt32Buffer",
         {"kiv.dkmcommon.IUInt32Buffer", "kiv.dkmcommon.IDataBuffer", nullptr}},
        {"kiv.dkmcommon.Int32Buffer",
         {"kiv.dkmcommon.IInt32Buffer", "kiv.dkmcommon.IDataBuffer", nullptr}},
        {"kiv.dkmcommon.BoolBuffer",
         {"kiv.dkmcommon.IBoolBuffer", "kiv.dkmcommon.IDataBuffer", nullptr}},
        {"kiv.dkmcommon.DoubleBuffer",
         {"kiv.dkmcommon.IDoubleBuffer", "kiv.dkmcommon.IDataBuffer", nullptr}},
        {"kiv.dkmcommon.SimpleFieldBuffer", {"kiv.dkmcommon.IFieldBuffer", nullptr, nullptr}},
        {"kiv.dkmcommon.WarningStyle", {"kiv.dkmcommon.IWarningStyle", nullptr, nullptr}},
        {"kiv.dkmcommon.SimpleChartView",
         {"kiv.dkmcommon.ISimpleChartView", "kiv.dkmcommon.IChartView", nullptr}},
        {"kiv.dkmcommon.SyncChartView",
         {"kiv.dkmcommon.ISyncChartView", "kiv.dkmcommon.IChartView", nullptr}},
    };
    for (const Case& c : cases) {
        // The component returned here is released at the end of each pass. The ASSERT stops the
        // test before a null pointer is used.
        IComponent* component = kiv::createComponent(c.classId, nullptr);
        ASSERT_NE(component, nullptr) << c.classId;
        for (const char* id : c.interfaces) {
            if (id == nullptr) continue;
            EXPECT_NE(component->as(id), nullptr) << c.classId << " " << id;
        }
        component->release();
    }
    IComponent* writer = kiv::createComponent(kiv::dkmcommon::kFrameWriterClass, nullptr);
    // Casting to an interface that the component does not have gives null, so the result of a cast
    // must be checked where the class is not certain.
    EXPECT_EQ(kiv::dkmcommon::IDataDefine::cast(writer), nullptr);
    writer->release();
}

// Procedures by name: the real call, then a component of the wrong class and short or null
// argument blocks, which answer 0 and change nothing.
TEST_F(DkmCommonBundle, ProceduresByNameCheckTheirComponentAndArguments) {
    IComponent* define = kiv::createComponent(kiv::dkmcommon::kDataDefineClass, nullptr);
    IComponent* writer = kiv::createComponent(kiv::dkmcommon::kFrameWriterClass, nullptr);
    ASSERT_NE(writer, nullptr);
    kiv::data::Record record("define");
    record.push("a").setValueByName("type", std::string("double"));
    // An argument block starts with a slot for the number of arguments, followed by the address of
    // each one. The count must match the pointers that follow.
    void* load[] = {ProcArgs::countSlot(1), &record};
    EXPECT_EQ(define->kpc("loadDefine", load), RESULT_OK);
    auto* frame = kiv::dkmcommon::IFrameWriter::cast(writer);
    // The definition gives the writer its fields. With the single double field "a" loaded above,
    // index 0 is valid for setDoubleAt.
    frame->setDefine(kiv::dkmcommon::IDataDefine::cast(define));

    int index = 0;
    double value = 2.5;
    int status = 1;
    int tag = 0;
    // The block holds addresses, not values, so a later change to index, status or tag is seen by
    // every block that points to them.
    void* set[] = {ProcArgs::countSlot(4), &index, &value, &status, &tag};
    EXPECT_EQ(writer->kpc("setDoubleAt", set), RESULT_OK);
    long long stamp = 17;
    void* setStamp[] = {ProcArgs::countSlot(1), &stamp};
    EXPECT_EQ(writer->kpc("setTimeStamp", setStamp), RESULT_OK);

    // The data definition's procedure on a frame writer: not its class.
    int count = -1;
    void* countArgs[] = {ProcArgs::countSlot(1), &count};
    EXPECT_EQ(define->kpc("fieldCount", countArgs), RESULT_OK);
    EXPECT_EQ(count, 1);
    count = -1;
    // Calling through the meta object passes the component separately, which lets a test pair a
    // class's procedures with a component of another class. Here both belong to the writer, so the
    // call succeeds.
    EXPECT_EQ(writer->metaObject().kpc("fieldCount", writer, countArgs), RESULT_OK);
    EXPECT_EQ(count, 1);  // the frame's own fieldCount
    std::string signature = "untouched";
    void* md5Args[] = {ProcArgs::countSlot(1), &signature};
    // Here the meta object is the definition's and the component is a frame writer. The mismatch
    // gives RESULT_NONE, and signature keeps its preset text.
    EXPECT_EQ(define->metaObject().kpc("md5", writer, md5Args), RESULT_NONE);
    EXPECT_EQ(signature, "untouched");

    // Short, long and null blocks.
    double other = 9.5;
    // The refused blocks carry other, which is 9.5 and differs from the stored 2.5, so a write by
    // any of them would show in the read below.
    void* shortBlock[] = {ProcArgs::countSlot(3), &index, &other, &status};
    void* longBlock[] = {ProcArgs::countSlot(5), &index, &other, &status, &tag, &tag};
    // The count of 4 is right here; the null pointer in place of the value is what gets the block
    // refused.
    void* nullElement[] = {ProcArgs::countSlot(4), &index, nullptr, &status, &tag};
    EXPECT_EQ(writer->kpc("setDoubleAt", shortBlock), RESULT_NONE);
    EXPECT_EQ(writer->kpc("setDoubleAt", longBlock), RESULT_NONE);
    EXPECT_EQ(writer->kpc("setDoubleAt", nullElement), RESULT_NONE);
    void* empty[] = {ProcArgs::countSlot(0)};
    EXPECT_EQ(writer->kpc("setTimeStamp", empty), RESULT_NONE);

    // Reading back through getDoubleAt shows that the three refused writes left 2.5 in the field.
    double read = 0;
    void* get[] = {ProcArgs::countSlot(4), &index, &read, &status, &tag};
    EXPECT_EQ(writer->kpc("getDoubleAt", get), RESULT_OK);
    EXPECT_EQ(read, 2.5);
    // stamp is shared by the set and get blocks. It is cleared first so that 17 can only come from
    // the writer, which also shows that the empty block changed nothing.
    stamp = 0;
    void* getStamp[] = {ProcArgs::countSlot(1), &stamp};
    EXPECT_EQ(writer->kpc("timeStamp", getStamp), RESULT_OK);
    EXPECT_EQ(stamp, 17);

    // A component argument of the wrong interface is refused before the call.
    IComponent* notAFrame = define;
    // A component argument is passed as the address of an IComponent pointer, one level deeper
    // than the pointer itself. This one points to the data definition, which assign does not
    // accept.
    void* assign[] = {ProcArgs::countSlot(1), &notAFrame};
    EXPECT_EQ(writer->kpc("assign", assign), RESULT_NONE);

    writer->release();
    define->release();
}

// Properties by name go through the declaration's accessor rows: read-only, names without
// regard to case, keys written and listed in the order only for an answer of 3.
TEST_F(DkmCommonBundle, PropertiesAreReadOnly) {
    IComponent* define = kiv::createComponent(kiv::dkmcommon::kDataDefineClass, nullptr);
    ASSERT_NE(define, nullptr);
    kiv::data::Record record("define");
    record.push("a").setValueByName("type", std::string("int32"));
    record.push("b").setValueByName("type", std::string("double"));
    ASSERT_EQ(kiv::dkmcommon::IDataDefine::cast(define)->loadDefine(record), RESULT_OK);

    // out and order are reused by the calls below, so the keys of successive properties gather in
    // them.
    kiv::data::Record out;
    kiv::Order order;
    EXPECT_EQ(define->getProperty("md5", out, order), RESULT_OK);
    std::string signature;
    EXPECT_TRUE(out.getValueByName("_md5", signature));
    // The fields a and b are hashed as "a" + "int32" + "b" + "double".
    EXPECT_EQ(signature, kiv::md5(std::string("aint32bdouble")));
    EXPECT_EQ(define->getProperty("FieldCount", out, order), RESULT_OK);
    int count = 0;
    EXPECT_TRUE(out.getValueByName("_count", count));
    EXPECT_EQ(count, 2);
    // The order lists the keys in the sequence of the calls, joined by a comma.
    EXPECT_EQ(order.string(), "_md5,_count");
    // An unknown property and an attempt to set a known one give the same code, so
    // RESULT_NO_PROPERTY from setProperty does not mean that the name cannot be read.
    EXPECT_EQ(define->getProperty("Label", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(define->setProperty("FieldCount", out, order), kiv::RESULT_NO_PROPERTY);
    define->release();
}

}  // namespace
