// The data-definition component: fields from a record, the layout signature, labels, ranges
// and visibility (its properties by name are tested through the bundle).

#include <gtest/gtest.h>

#include <string>

#include "kiv.dkmcommon/datadefineimpl.h"
#include "kiv/base/md5.h"
#include "kiv/data/record.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::dkmcommon::DataDefineImpl;

// A definition record: one child per "name:type" (an empty type leaves "type" out).
void fill(Record& define, std::initializer_list<std::pair<const char*, const char*>> fields) {
    // Each entry pushes its own child, even when a name repeats, so {"t", "double"}, {"t",
    // "int32"} makes two fields called t. The type is stored as a narrow string, the form that
    // enters the signature.
    for (const auto& [name, type] : fields) {
        Record& field = define.push(name);
        if (*type != '\0') field.setValueByName("type", std::string(type));
    }
}

// The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value. A failed md5 call is recorded and the test goes on with whatever signature holds.
std::string signatureOf(DataDefineImpl& define) {
    std::string signature;
    EXPECT_EQ(define.md5(signature), RESULT_OK);
    return signature;
}

TEST(DataDefine, AFieldWithoutTypeCountsButCannotBeNamed) {
    Record record("define");
    fill(record, {{"a", "int32"}, {"b", ""}});
    DataDefineImpl define;
    ASSERT_EQ(define.loadDefine(record), RESULT_OK);
    int count = 0;
    EXPECT_EQ(define.fieldCount(count), RESULT_OK);
    EXPECT_EQ(count, 2);
    // The preset text shows that fieldAt leaves the name alone when it answers RESULT_NONE, here
    // for field 1, which has no type.
    std::string name = "untouched";
    std::string type = "untouched";
    EXPECT_EQ(define.fieldAt(1, name, type), RESULT_NONE);
    EXPECT_EQ(name, "untouched");
    EXPECT_EQ(define.fieldAt(0, name, type), RESULT_OK);
    EXPECT_EQ(name, "a");
    EXPECT_EQ(type, "int32");
    // The hashed text joins each field's name and type without separators: "a" + "int32" + "b"
    // gives "aint32b". The field without a type still adds its name.
    EXPECT_EQ(signatureOf(define), kiv::md5(std::string("aint32b")));
    EXPECT_TRUE(define.isReady());
}

TEST(DataDefine, TheSignatureFollowsNamesTypesAndOrderOnly) {
    Record plain("define");
    fill(plain, {{"a", "double"}, {"b", "bool"}});
    Record dressed("other");
    fill(dressed, {{"a", "double"}, {"b", "bool"}});
    // From here dressed gains a name, a label, a range and a visibility flag, and its keyword
    // already differs. Its signature must still be the one of "adoublebbool", as for plain.
    dressed.setValueByName("名称", std::wstring(L"装饰"));
    dressed.at(0u).setValueByName("label", std::wstring(L"温度"));
    dressed.at(0u).setValueByName("min", 0.0);
    dressed.at(0u).setValueByName("max", 100.0);
    dressed.at(1u).setValueByName("visible", false);
    Record swapped("define");
    fill(swapped, {{"b", "bool"}, {"a", "double"}});
    Record wideType("define");
    fill(wideType, {{"a", "double"}});
    // Same names and order as plain, but the type of b is a wide string. That is the one
    // difference that may change the signature.
    wideType.push("b").setValueByName("type", std::wstring(L"bool"));

    DataDefineImpl first;
    DataDefineImpl second;
    DataDefineImpl third;
    DataDefineImpl fourth;
    first.loadDefine(plain);
    second.loadDefine(dressed);
    third.loadDefine(swapped);
    fourth.loadDefine(wideType);
    EXPECT_EQ(signatureOf(first), signatureOf(second));
    EXPECT_EQ(first.isSameDefine(&second), RESULT_OK);
    EXPECT_NE(signatureOf(first), signatureOf(third));
    // isSameDefine answers through the result code: RESULT_OK for alike, RESULT_NONE for
    // different. Here the hashed texts are "adoublebbool" and "bbooladouble".
    EXPECT_EQ(first.isSameDefine(&third), RESULT_NONE);
    // A wide "type" is reported but does not enter the signature.
    EXPECT_EQ(signatureOf(fourth), kiv::md5(std::string("adoubleb")));
    std::string name;
    std::string type;
    EXPECT_EQ(fourth.fieldAt(1, name, type), RESULT_OK);
    EXPECT_EQ(type, "bool");
}

TEST(DataDefine, NeverLoadedDefinitionsAreAlikeAndDifferFromALoadedOne) {
    DataDefineImpl empty;
    DataDefineImpl alsoEmpty;
    DataDefineImpl loaded;
    Record record("define");
    fill(record, {{"x", "double"}});
    loaded.loadDefine(record);
    EXPECT_EQ(signatureOf(empty), "");
    // Two definitions that were never loaded compare as the same, so RESULT_OK does not prove that
    // either side holds fields.
    EXPECT_EQ(empty.isSameDefine(&alsoEmpty), RESULT_OK);
    EXPECT_EQ(empty.isSameDefine(&loaded), RESULT_NONE);
    // A null argument also counts as the same definition. A caller that needs a real counterpart
    // must check the pointer itself.
    EXPECT_EQ(loaded.isSameDefine(nullptr), RESULT_OK);
    EXPECT_EQ(loaded.isSameDefine(&loaded), RESULT_OK);
    EXPECT_FALSE(empty.isReady());
}

TEST(DataDefine, LabelsRangesAndVisibilityComeFromTheField) {
    Record record("define");
    // The name t is used twice so that the lookups by name below must choose between fields 0 and
    // 1.
    fill(record, {{"t", "double"}, {"t", "int32"}, {"n", "bool"}});
    record.at(0u).setValueByName("label", std::wstring(L"温度"));
    record.at(0u).setValueByName("min", -5.0);
    record.at(0u).setValueByName("max", 5.0);
    record.at(0u).setValueByName("visible", true);
    record.at(2u).setValueByName("min", 1.5);
    record.setValueByName("名称", std::wstring(L"锅炉"));
    DataDefineImpl define;
    define.loadDefine(record);

    std::wstring label;
    EXPECT_EQ(define.fieldLabel(0, label), RESULT_OK);
    EXPECT_EQ(label, L"温度");
    EXPECT_EQ(define.fieldLabel(2, label), RESULT_OK);
    EXPECT_EQ(label, L"n");  // the name when there is no label
    // Index 3 is one past the last of the three fields.
    EXPECT_EQ(define.fieldLabel(3, label), RESULT_NONE);
    EXPECT_EQ(define.fieldLabelByName("t", label), RESULT_OK);
    EXPECT_EQ(label, L"温度");

    double min = 0;
    double max = 0;
    EXPECT_EQ(define.fieldRange(0, min, max), RESULT_OK);
    EXPECT_EQ(min, -5.0);
    EXPECT_EQ(max, 5.0);
    // Clearing min makes sure the 1.5 checked below was written by the next call. fieldRange can
    // fill one bound and still answer RESULT_NONE, so the outputs count only when it answers
    // RESULT_OK.
    min = 0;
    EXPECT_EQ(define.fieldRange(2, min, max), RESULT_NONE);  // min without max
    EXPECT_EQ(min, 1.5);

    bool visible = false;
    EXPECT_EQ(define.fieldVisible(0, visible), RESULT_OK);
    EXPECT_TRUE(visible);
    // Field 1 carries no "visible" value, which is reported as RESULT_NONE and not as a default.
    EXPECT_EQ(define.fieldVisible(1, visible), RESULT_NONE);
    EXPECT_EQ(define.fieldVisibleByName("missing", visible), RESULT_NONE);

    int index = -1;
    std::string type;
    EXPECT_EQ(define.fieldByName("t", index, type), RESULT_OK);
    EXPECT_EQ(index, 0);  // the first of two fields of one name
    EXPECT_EQ(type, "double");
    EXPECT_EQ(define.fieldByName("missing", index, type), RESULT_NONE);

    std::wstring name = L"untouched";
    EXPECT_EQ(define.name(name), RESULT_OK);
    EXPECT_EQ(name, L"锅炉");
    DataDefineImpl unnamed;
    name = L"untouched";
    // A definition without a name answers RESULT_OK but leaves the argument as it was. The caller
    // must preset the string, since the result does not tell the two cases apart.
    EXPECT_EQ(unnamed.name(name), RESULT_OK);
    EXPECT_EQ(name, L"untouched");
}

TEST(DataDefine, ADefinitionStoredInAModuleFileIsTheRecordOfItsFields) {
    Record record("define");
    fill(record, {{"a", "int32"}});
    DataDefineImpl define;
    define.read(record);
    Record stored("component");
    // write adds the fields as direct children of the record it is given and keeps that record's
    // keyword, so the keyword stays "component" and only the child "a" appears.
    EXPECT_EQ(define.write(stored), RESULT_OK);
    EXPECT_EQ(stored.keyword(), "component");
    ASSERT_EQ(stored.count(), 1u);
    EXPECT_EQ(stored.const_at(0u).keyword(), "a");

    DataDefineImpl again;
    again.read(stored);
    EXPECT_EQ(again.isSameDefine(&define), RESULT_OK);
    // Loading nothing leaves an empty definition.
    again.loadDefine(Record::nil());
    // The -1 makes sure the 0 below comes from fieldCount. The earlier field "a" is gone, so
    // loading replaces the fields and does not add to them.
    int count = -1;
    again.fieldCount(count);
    EXPECT_EQ(count, 0);
}

}  // namespace
