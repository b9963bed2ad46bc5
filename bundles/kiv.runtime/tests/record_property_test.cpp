/*
 * Checks what a record does with its named values: the kind a setter stores, what typed getters
 * convert, how names are added, removed and ordered, and the stamp that tells whether the set of
 * names has changed. A name can stand for a single value, for an array or for both at once, and
 * several tests show how setters, removal and listings treat the two. Others store a value whose
 * source lies inside the record being changed, which works only if the source is taken over before
 * the old storage goes. Each test builds its own records; the nil record and nil variant are
 * shared and must stay empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/array.h"
#include "kiv/data/propertyname.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"

using kiv::data::Record;
using kiv::data::record_property;
using kiv::data::RecordRef;
using kiv::data::samePropertyName;
using kiv::data::Variant;
namespace type = kiv::type;

TEST(RecordProperty, SettersStoreTheirKinds) {
    Record r;
    // Each call returns the record, so the calls chain. Some values need their exact kind:
    // 4000000000 does not fit a signed 32-bit integer, nor 1 << 63 a signed 64-bit one. Character
    // pointers need setters of their own, because C++ prefers converting a pointer to bool over
    // building a std::string, and the literals would otherwise be stored as TYPE_BOOL.
    r.setValueByName("u8", static_cast<unsigned char>(200))
        .setValueByName("c", 'x')
        .setValueByName("u16", static_cast<unsigned short>(65535))
        .setValueByName("i16", static_cast<short>(-2))
        .setValueByName("u32", 4000000000u)
        .setValueByName("i32", -7)
        .setValueByName("u64", 1ull << 63)
        .setValueByName("i64", -(1ll << 40))
        .setValueByName("b", true)
        .setValueByName("d", 2.5)
        .setValueByName("f", 1.5f)
        .setValueByName("date", kiv::Date(20240229))
        .setValueByName("s", std::string("text"))
        .setValueByName("w", std::wstring(L"wide"))
        .setValueByName("cs", "literal")
        .setValueByName("ws", L"literal")
        .setValueByName("bytes", kiv::ByteArray(3))
        .setValueByName("rec", Record("inner"));
    struct Case {
        const char* name;
        type::DATA_TYPE kind;
    };
    const Case cases[] = {
        {"u8", type::TYPE_BYTE},    {"c", type::TYPE_CHAR},          {"u16", type::TYPE_UINT16},
        {"i16", type::TYPE_INT16},  {"u32", type::TYPE_UINT32},      {"i32", type::TYPE_INT32},
        {"u64", type::TYPE_UINT64}, {"i64", type::TYPE_INT64},       {"b", type::TYPE_BOOL},
        {"d", type::TYPE_DOUBLE},   {"f", type::TYPE_FLOAT},         {"date", type::TYPE_DATE},
        {"s", type::TYPE_STR},      {"w", type::TYPE_WSTR},          {"cs", type::TYPE_STR},
        {"ws", type::TYPE_WSTR},    {"bytes", type::TYPE_BYTEARRAY}, {"rec", type::TYPE_RECORD},
    };
    for (const Case& c : cases) EXPECT_EQ(r(c.name).type(), c.kind) << c.name;
    // Each value set above needs a row in the table, or this count fails.
    EXPECT_EQ(r.propertyCount(), sizeof(cases) / sizeof(cases[0]));

    unsigned u32 = 0;
    EXPECT_TRUE(r.getValueByName("u32", u32));
    EXPECT_EQ(u32, 4000000000u);
    unsigned long long u64 = 0;
    EXPECT_TRUE(r.getValueByName("u64", u64));
    EXPECT_EQ(u64, 1ull << 63);
    double d = 0;
    EXPECT_TRUE(r.getValueByName("d", d));
    EXPECT_EQ(d, 2.5);
    std::wstring w;
    EXPECT_TRUE(r.getValueByName("ws", w));
    EXPECT_EQ(w, L"literal");
    Record inner;
    EXPECT_TRUE(r.getValueByName("rec", inner));
    EXPECT_EQ(inner.keyword(), "inner");
}

TEST(RecordProperty, AddFlagOnlyGuardsNewNames) {
    Record r;
    // The last argument says whether a missing name may be added; with false the call leaves no
    // trace.
    r.setValueByName("a", 5, false);
    EXPECT_EQ(r.propertyCount(), 0u);
    EXPECT_FALSE(r("a").isValid());

    r.setValueByName("a", std::string("text"));
    // This reference stays good while the value turns from text to integer, because an existing
    // name keeps its slot and only the content is replaced.
    Variant& held = r("a");
    r.setValueByName("a", 5, false);
    EXPECT_TRUE(&r("a") == &held);
    EXPECT_EQ(held.type(), type::TYPE_INT32);
    EXPECT_EQ(held.toInt32(), 5);

    // The same through a value.
    r.setValueByName("b", Variant(7), false);
    EXPECT_FALSE(r("b").isValid());
    r.setValueByName("a", Variant(std::string("again")), false);
    EXPECT_TRUE(&r("a") == &held);
    EXPECT_EQ(held.toString(), "again");
    EXPECT_EQ(r.propertyCount(), 1u);
}

TEST(RecordProperty, SingleValueSetterRemovesArrayOfTheSameName) {
    Record withoutMap;
    // With no single value in the record, a set that may not add leaves the array of that name in
    // place.
    withoutMap.getArrayByName("v", true)->emplace_back(1);
    withoutMap.setValueByName("v", 1, false);
    EXPECT_NE(withoutMap.const_getArrayByName("v"), nullptr);

    Record r;
    r.setValueByName("other", 0);
    r.getArrayByName("v", true)->emplace_back(1);
    EXPECT_EQ(r.propertyCount(), 2u);
    // With another single value present, the same call does remove the array, though it adds
    // nothing in its stead: the count falls from 2 to 1, which is "other".
    r.setValueByName("v", 1, false);
    EXPECT_EQ(r.const_getArrayByName("v"), nullptr);
    EXPECT_EQ(r.propertyCount(), 1u);

    r.getArrayByName("v", true)->emplace_back(1);
    r.setValueByName("v", 9, true);
    EXPECT_EQ(r.const_getArrayByName("v"), nullptr);
    EXPECT_EQ(r("v").toInt32(), 9);
    EXPECT_EQ(r.propertyCount(), 2u);
}

TEST(RecordProperty, GettersConvertOrLeaveOutputAlone) {
    Record r;
    // Conversion goes one way here: the text "12" can be read as an integer, but the integer 12 is
    // not turned into text, and a refused read leaves the output as it was.
    r.setValueByName("n", 12).setValueByName("s", std::string("12"));
    std::string s = "keep";
    EXPECT_FALSE(r.getValueByName("n", s));
    EXPECT_EQ(s, "keep");
    int i = 0;
    EXPECT_TRUE(r.getValueByName("s", i));
    EXPECT_EQ(i, 12);
    EXPECT_FALSE(r.getValueByName("missing", i));
    EXPECT_EQ(i, 12);

    // Narrow text is taken as UTF-8 when it is read as wide, so these three bytes become one
    // character.
    r.setValueByName("narrow", std::string("\xe4\xb8\xad"));
    std::wstring w;
    EXPECT_TRUE(r.getValueByName("narrow", w));
    EXPECT_EQ(w, L"\u4e2d");

    kiv::ByteArray bytes;
    EXPECT_FALSE(r.getValueByName("n", bytes));
    Record target("t");
    EXPECT_FALSE(r.getValueByName("n", target));
    EXPECT_FALSE(Record().getValueByName("x", i));
}

TEST(RecordProperty, NullTextKeepsKindWithoutText) {
    Record r;
    r.setValueByName("s", std::string("x"));
    // A null pointer over an existing text drops the content but keeps the kind. The getter then
    // returns true without writing, so its result alone does not prove that the output was filled.
    r.setValueByName("s", static_cast<const char*>(nullptr));
    EXPECT_EQ(r("s").type(), type::TYPE_STR);
    EXPECT_EQ(r("s").toStringPtr(), nullptr);
    std::string out = "untouched";
    EXPECT_TRUE(r.getValueByName("s", out));
    EXPECT_EQ(out, "untouched");

    // A new name has no earlier kind to keep: it is added and counted, but its value has no known
    // kind.
    r.setValueByName("fresh", static_cast<const char*>(nullptr));
    EXPECT_EQ(r("fresh").type(), type::TYPE_UNKNOW);
    EXPECT_EQ(r.propertyCount(), 2u);
}

TEST(RecordProperty, VariantAccessCreatesOnlyWhenAsked) {
    Record r;
    // Without the create flag a missing name yields the shared nil variant. Assigning to it must
    // have no effect, or later failed look-ups would return 5.
    r("x") = Variant(5);
    EXPECT_EQ(r.propertyCount(), 0u);
    EXPECT_FALSE(Variant::nil().isValueValid());
    Variant& made = r("x", true);
    EXPECT_EQ(made.type(), type::TYPE_UNKNOW);
    EXPECT_EQ(r.propertyCount(), 1u);
    EXPECT_TRUE(&r("x", true) == &made);

    // The missing array is made with one element, whatever index was asked for: index 5 gives the
    // element at position 0. Once the array exists it does not grow, so the same call fails the
    // second time.
    Variant& element = r("arr", 5, true);
    EXPECT_TRUE(element.isValid());
    EXPECT_FALSE(r("arr", 5, true).isValid());
    EXPECT_EQ(r.const_getArrayByName("arr")->size(), 1u);
    EXPECT_TRUE(&r("arr", 0u) == &element);
    EXPECT_FALSE(r("arr", 1u).isValid());
    EXPECT_FALSE(r("none", 0, false).isValid());

    // The nil record refuses creation in each of these ways, since a value stored in it would show
    // up wherever a failed look-up is used.
    EXPECT_FALSE(Record::nil()("x", true).isValid());
    EXPECT_EQ(Record::nil().getArrayByName("x", true), nullptr);
    Record::nil().setValueByName("x", 1);
    EXPECT_EQ(Record::nil().propertyCount(), 0u);
}

TEST(RecordProperty, RemovalTakesSingleValueBeforeArray) {
    Record r;
    r("both", true) = Variant(1);
    // Creating through the call operator lets a single value and an array of one name stand
    // together, so removeProperty() needs two calls to clear the name, and a third finds nothing.
    r("both", 0, true) = Variant(2);
    EXPECT_EQ(r.propertyCount(), 2u);
    EXPECT_TRUE(r.removeProperty("both"));
    EXPECT_FALSE(r("both").isValid());
    EXPECT_NE(r.const_getArrayByName("both"), nullptr);
    EXPECT_TRUE(r.removeProperty("both"));
    EXPECT_FALSE(r.removeProperty("both"));
}

TEST(RecordProperty, ListingsFollowNameOrder) {
    Record r;
    r.setValueByName("b", 2).setValueByName("a", std::string("text")).setValueByName("c", 3.0);
    // The array counts in propertyCount() but is left out of the listings below, which cover
    // single values only.
    r.getArrayByName("arr", true);
    std::vector<std::string> names{"x", "y"};
    // Names are appended behind what the vector already holds, and the result counts just the
    // added ones.
    EXPECT_EQ(r.propertyNameArray(names), 3u);
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "a", "b", "c"}));

    record_property out[3] = {};
    // The second argument caps the entries written, so c is left out and out[2] keeps its null
    // name.
    EXPECT_EQ(r.getPropertyArray(out, 2), 2u);
    EXPECT_STREQ(out[0].name, "a");
    EXPECT_EQ(out[0].type, type::TYPE_STR);
    // The type decides how to read the value pointer: for text it points to the characters, while
    // for an integer the number itself sits in the pointer's bits. The mask below keeps the low 32
    // bits, so the upper half of a 64-bit pointer does not matter.
    EXPECT_STREQ(static_cast<const char*>(out[0].value), "text");
    EXPECT_STREQ(out[1].name, "b");
    EXPECT_EQ(reinterpret_cast<uintptr_t>(out[1].value) & 0xFFFFFFFFu, 2u);
    EXPECT_EQ(out[2].name, nullptr);
    EXPECT_EQ(r.getPropertyArray(out, 0), 0u);
    EXPECT_EQ(r.getPropertyArray(out, -1), 0u);

    std::vector<std::string> walked;
    for (auto it = r.const_property_begin(); !it.atEnd(); ++it) walked.push_back(it.name());
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Record().property_begin().atEnd());
}

TEST(RecordProperty, NilVariantSourceChangesNothing) {
    Record r;
    r.getArrayByName("v", true);
    r.setValueByName("other", 1);
    // Even with adding allowed, a nil source stores nothing and does not remove the array, unlike
    // a set with a real value.
    r.setValueByName("v", Variant::nil(), true);
    EXPECT_NE(r.const_getArrayByName("v"), nullptr);
    EXPECT_FALSE(r("v").isValid());

    r.setValueByName("copy", Variant(std::string("abc")));
    EXPECT_EQ(r("copy").toString(), "abc");
}

TEST(RecordProperty, StoredValuesAreCopiesOrShares) {
    Record source("src");
    source.setValueByName("x", 1);
    Record r;
    r.setValueByName("rec", source);
    // The record was copied into r, so this later change does not reach it and x is still 1 there.
    // An Array is shared instead: the one read back has the same core.
    source.setValueByName("x", 2);
    Record held;
    ASSERT_TRUE(r.getValueByName("rec", held));
    EXPECT_EQ(held("x").toInt32(), 1);

    kiv::Array array(std::vector<int>{1, 2});
    r.setValueByName("arr", array);
    kiv::Array back;
    ASSERT_TRUE(r.getValueByName("arr", back));
    EXPECT_EQ(back.core(), array.core());
}

TEST(RecordProperty, ValuesTakenFromTheRecordItselfSurviveTheStore) {
    Record r("self");
    r.setValueByName("s", std::string("long enough to live on the heap, not in SSO"));
    // The source is the text of the very slot being written. If the old buffer were released
    // before the new text is taken, a heap text like this would be read after it is gone.
    r.setValueByName("s", r("s").toString());
    EXPECT_EQ(r("s").toString(), "long enough to live on the heap, not in SSO");

    // Adding a name may move the stored values while the source is one of them.
    r.setValueByName("v", r("s"));
    EXPECT_EQ(r("v").toString(), r("s").toString());

    // The copy is taken before the name is added, so it holds s and v but no "nested" of its own.
    // The next line then overwrites the slot with the record that the slot itself holds.
    r.setValueByName("nested", r);
    r.setValueByName("nested", *r("nested").toRecord());
    const Record* nested = r("nested").toRecord();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->keyword(), "self");
    EXPECT_FALSE((*nested)("nested").isValid());
    EXPECT_EQ((*nested)("s").toString(), r("s").toString());
}

TEST(RecordProperty, RecordRefValueFollowsTheRecord) {
    Record r;
    // The test has to release this record by hand. A RecordRef does not keep it alive but does
    // notice the release: the copy read back turns invalid, and the listing gives a null pointer
    // in place of the record's address.
    Record* target = &kiv::data::createRecord("target");
    r.setValueByName("ref", RecordRef(*target));
    EXPECT_EQ(r("ref").type(), type::TYPE_RECORDREF);
    RecordRef back;
    ASSERT_TRUE(r.getValueByName("ref", back));
    EXPECT_TRUE(back.record().is(*target));
    record_property entry{};
    ASSERT_EQ(r.getPropertyArray(&entry, 1), 1u);
    EXPECT_EQ(entry.value, target);

    Record::release(target);
    EXPECT_FALSE(back.record().isValid());
    ASSERT_EQ(r.getPropertyArray(&entry, 1), 1u);
    EXPECT_EQ(entry.value, nullptr);
}

// A value set over an existing one, of the same kind or another, reads back as the new value.
TEST(RecordProperty, ReplacedValuesTakeTheNewKindAndContent) {
    const std::wstring longText = L"a text long enough for a heap buffer of its own";
    const std::string longBytes = "a narrow text long enough for a heap buffer of its own";
    struct Case {
        Variant before;
        Variant after;
    };
    // The pairs go from long to short and back within a kind, across narrow and wide, and between
    // text and number. The empty text at the end would expose a remainder of the old one.
    const Case cases[] = {
        {Variant(longText), Variant(std::wstring(L"短"))},
        {Variant(std::wstring(L"短")), Variant(longText)},
        {Variant(longBytes), Variant(std::string("x"))},
        {Variant(std::string("x")), Variant(longBytes)},
        {Variant(longText), Variant(std::string("narrow"))},
        {Variant(std::string("narrow")), Variant(longText)},
        {Variant(7), Variant(longText)},
        {Variant(longText), Variant(7)},
        {Variant(longText), Variant(std::wstring())},
    };
    for (const Case& c : cases) {
        Record r;
        r.setValueByName("v", c.before);
        r.setValueByName("v", c.after);
        EXPECT_EQ(r.propertyCount(), 1u);
        const Variant& stored = r("v");
        ASSERT_EQ(stored.type(), c.after.type());
        // The value that was never stored serves as the measure, also for conversions to another
        // kind.
        EXPECT_EQ(stored.toWString(), c.after.toWString());
        EXPECT_EQ(stored.toString(), c.after.toString());
        EXPECT_EQ(stored.toInt32(), c.after.toInt32());
    }
}

// A text set by name over any value, from a text the record itself holds or from an array of
// the same name the setter removes, reads back as that text.
TEST(RecordProperty, TextSettersTakeTextsFromAnywhereInTheRecord) {
    const std::string narrow = "a narrow text long enough for a heap buffer of its own";
    const std::wstring wide = L"a wide text long enough for a heap buffer of its own";
    // The starting values are a short and a long narrow text, a wide text, a number and a record,
    // so each setter has to replace its own kind as well as foreign ones.
    const Variant befores[] = {Variant(std::string("x")), Variant(narrow), Variant(wide),
                               Variant(7), Variant(Record("child"))};
    for (const Variant& before : befores) {
        Record r;
        r.setValueByName("v", before);
        r.setValueByName("v", narrow);
        EXPECT_EQ(r("v").type(), type::TYPE_STR);
        EXPECT_EQ(r("v").toString(), narrow);
        r.setValueByName("v", r("v").toString());
        EXPECT_EQ(r("v").toString(), narrow);
        r.setValueByName("v", wide);
        EXPECT_EQ(r("v").type(), type::TYPE_WSTR);
        EXPECT_EQ(r("v").toWString(), wide);
        r.setValueByName("v", r("v").toWString());
        EXPECT_EQ(r("v").toWString(), wide);
        EXPECT_EQ(r.propertyCount(), 1u);
    }

    Record fromArray;
    fromArray.getArrayByName("a", true)->emplace_back(narrow);
    fromArray.getArrayByName("w", true)->emplace_back(wide);
    // The setter removes the array of the same name, and the source text is an element of that
    // array, so the text has to be secured before the array goes.
    fromArray.setValueByName("a", fromArray.const_getArrayByName("a")->front().toString());
    fromArray.setValueByName("w", fromArray.const_getArrayByName("w")->front().toWString());
    EXPECT_EQ(fromArray.const_getArrayByName("a"), nullptr);
    EXPECT_EQ(fromArray("a").toString(), narrow);
    EXPECT_EQ(fromArray("w").toWString(), wide);

    Record child("child");
    child.setValueByName("t", narrow);
    Record holder;
    holder.setValueByName("v", child);
    // Here the source lies one level deeper, inside the child record that this store replaces.
    holder.setValueByName("v", (*holder("v").toRecord())("t").toString());
    EXPECT_EQ(holder("v").toString(), narrow);

    // The same through a value: a new name from a value the record holds, from an element of
    // an array of that name, and many names in turn from the first.
    Record values;
    values.setValueByName("m", Variant(wide));
    values.setValueByName("a", values.getValueByName("m"));
    values.getArrayByName("z", true)->emplace_back(narrow);
    values.setValueByName("z", values.const_getArrayByName("z")->front());
    // Forty additions give the storage many occasions to grow while the source, m, lies in it.
    for (int i = 0; i < 40; ++i) {
        values.setValueByName("n" + std::to_string(i), values.getValueByName("m"));
    }
    EXPECT_EQ(values.const_getArrayByName("z"), nullptr);
    EXPECT_EQ(values("z").toString(), narrow);
    EXPECT_EQ(values("a").toWString(), wide);
    EXPECT_EQ(values("n39").toWString(), wide);
    EXPECT_EQ(values("m").toWString(), wide);
    // These are m, a and z plus n0 to n39: 3 + 40.
    EXPECT_EQ(values.propertyCount(), 43u);
}

// Names order byte by byte (bytes above 0x7f after ASCII), a prefix before its extensions.
TEST(RecordProperty, NamesOrderByUnsignedBytesThenLength) {
    Record r;
    const std::vector<std::string> names{"\xe5\x80\xbc", "a", "ab", "a\x7f", "A", "b", "",
                                         "\xc3\xa9",     "aa"};
    for (const std::string& name : names) r.setValueByName(name, 1);
    // std::string compares its bytes as unsigned, so plain sorting gives the order the record must
    // follow: the empty name, A, a, aa, ab, a with 0x7f, b, then the two names that start above
    // 0x7f. An order by signed char would put those two before A.
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> listed;
    r.propertyNameArray(listed);
    EXPECT_EQ(listed, expected);
    for (const std::string& name : names) EXPECT_TRUE(r(name).isValid()) << name;
    EXPECT_FALSE(r("a\x80").isValid());
}

// A look-up finds a name wherever it stands, the last one included, and nothing for a name
// that only shares the last one's beginning or differs from it in the last byte.
TEST(RecordProperty, LookUpsFindEachNameAndOnlyIt) {
    Record single;
    single.setValueByName("value", 1);
    Record several;
    // Each name stores its own first letter as a char, so valud and value both read back as 'v'.
    for (const char* name : {"a", "b", "valud", "value"}) several.setValueByName(name, name[0]);
    for (const Record* r : {&single, &several}) {
        EXPECT_TRUE(r->getValueByName("value").isValid());
        // The stored name is cut short, extended, and changed in its last byte and in its case;
        // the empty name is missing too.
        for (const char* missing : {"valu", "values", "valuf", "", "Value"}) {
            EXPECT_FALSE(r->getValueByName(missing).isValid()) << missing;
        }
    }
    EXPECT_EQ(single.getValueByName("value").toInt32(), 1);
    EXPECT_EQ(several.getValueByName("value").toChar(), 'v');
    EXPECT_EQ(several.getValueByName("valud").toChar(), 'v');
    EXPECT_EQ(several.getValueByName("a").toChar(), 'a');
    Record& replaced = single.setValueByName("value", Variant(L"文"));
    EXPECT_EQ(replaced.getValueByName("value").toWString(), L"文");
    EXPECT_EQ(single.propertyCount(), 1u);
    // A name of the same length beside the one value is another property, before or after it.
    single.setValueByName("valuf", Variant(2));
    single.setValueByName("valud", Variant(3));
    EXPECT_EQ(single.propertyCount(), 3u);
    EXPECT_EQ(single.getValueByName("value").toWString(), L"文");
    EXPECT_EQ(single.getValueByName("valuf").toInt32(), 2);
    EXPECT_EQ(single.getValueByName("valud").toInt32(), 3);
}

// Names of every length up to past two words are the same only byte for byte: a change at any
// place, or another length, tells them apart.
TEST(RecordProperty, NamesAreTheSameOnlyWhenEveryByteIs) {
    // Sizes 0 to 20 cover each remainder that a comparison by eight-byte words can leave, both
    // below and above one full word.
    for (std::size_t size = 0; size <= 20; ++size) {
        std::string name;
        for (std::size_t i = 0; i < size; ++i) name += static_cast<char>('a' + i);
        const std::string copy = name;
        EXPECT_TRUE(samePropertyName(name, copy)) << size;
        EXPECT_FALSE(samePropertyName(name, name + "x")) << size;
        EXPECT_FALSE(samePropertyName(name + "x", name)) << size;
        for (std::size_t at = 0; at < size; ++at) {
            std::string changed = name;
            // The names run from 'a' to at most 't', so 'Z' is a real change at each position.
            changed[at] = 'Z';
            EXPECT_FALSE(samePropertyName(name, changed)) << size << " at " << at;
        }
    }
}

// A stamp holds while the names stay (values replaced in place keep their slots) and is new
// after any name comes or goes, whatever the way.
TEST(RecordProperty, TheStampChangesOnlyWhenANameComesOrGoes) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(Record&);
        bool holds;
    };
    const Case cases[] = {
        {"value replaced", [](Record& r) { r.setValueByName("a", std::wstring(L"长一些的文字")); },
         true},
        {"value changed through its slot", [](Record& r) { r("b").set(9); }, true},
        {"absent name asked", [](Record& r) { (void)r.getValueByName("zz"); }, true},
        {"set without adding", [](Record& r) { r.setValueByName("zz", 1, false); }, true},
        {"name added", [](Record& r) { r.setValueByName("c", 3); }, false},
        {"slot made", [](Record& r) { r("c", true); }, false},
        {"name removed", [](Record& r) { r.removeProperty("a"); }, false},
        {"removed and another added",
         [](Record& r) {
             // There are two names before and after, so a stamp derived from their number would
             // miss this change.
             r.removeProperty("a");
             r.setValueByName("c", 1);
         },
         false},
        {"cleared", [](Record& r) { r.clearProperty(); }, false},
        {"copied over",
         [](Record& r) {
             // The record ends up with the same names a and b, yet the stamp has to differ:
             // copying over drops the old entries and brings new ones.
             Record other;
             other.setValueByName("a", 1).setValueByName("b", 2);
             r.copyFrom(other);
         },
         false},
        {"read from its own bytes",
         [](Record& r) {
             Record other;
             other.setValueByName("c", 1);
             kiv::ByteArray bytes;
             other.write(bytes);
             r.read(bytes);
         },
         false},
    };
    for (const Case& c : cases) {
        Record r;
        r.setValueByName("a", 1).setValueByName("b", 2);
        const std::uint64_t before = r.propertyStamp();
        EXPECT_NE(before, 0u) << c.what;
        // Asking again must not change the stamp, or the comparison after the change would prove
        // nothing.
        EXPECT_EQ(r.propertyStamp(), before) << c.what;
        c.change(r);
        EXPECT_EQ(r.propertyStamp() == before, c.holds) << c.what;
    }
}

TEST(RecordProperty, NoTwoRecordsShareAStampAndASwapTakesItAlong) {
    Record empty;
    EXPECT_EQ(empty.propertyStamp(), 0u);
    EXPECT_EQ(Record::nil().propertyStamp(), 0u);
    Record first;
    Record second;
    // Equal names and values do not make equal stamps, so a stamp taken from one record can't be
    // mistaken for that of the other.
    first.setValueByName("a", 1);
    second.setValueByName("a", 1);
    const std::uint64_t a = first.propertyStamp();
    const std::uint64_t b = second.propertyStamp();
    EXPECT_NE(a, b);
    first.swap(second);
    EXPECT_EQ(first.propertyStamp(), b);
    EXPECT_EQ(second.propertyStamp(), a);
    Record& child = first.push("child");
    child.setValueByName("x", 1);
    // The caller has to release what clone() returns. The clone has the same names as child but a
    // stamp of its own.
    Record& copy = child.clone();
    EXPECT_NE(copy.propertyStamp(), child.propertyStamp());
    Record::release(&copy);
}
