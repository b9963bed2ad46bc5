// The flat C interface: answers for null handles, records, byte arrays, strings, components and
// class descriptions through their C entries.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "component_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kivtest/runname.h"

using kiv::data::Record;

namespace {

// Each row calls one entry with a null handle and compares the answer with the one C callers rely
// on. Entries that return a record answer with the nil record, so the result can be handed to the
// next record entry, while the other handle types answer with a null pointer. Counts answer 0 and
// positions answer -1, which keeps "no handle" apart from position 0.
TEST(CapiNullHandles, EveryEntryGivesItsEmptyAnswer) {
    Record* nil = &Record::nil();
    // Filled with recognisable contents so that a write by a failing entry shows up.
    kiv_value value{reinterpret_cast<void*>(0x1234), 77};
    struct Case {
        const char* entry;
        std::function<bool()> answersEmpty;
    };
    const Case cases[] = {
        {"bundle_get", [] { return kiv_bundle_get(nullptr) == nullptr; }},
        {"bundle_description", [] { return kiv_bundle_description(nullptr, nullptr) == 0; }},
        {"bundle_register_component",
         [] { return kiv_bundle_register_component(nullptr, "a.B", "", nullptr, 0) == nullptr; }},
        {"bundle_create_component_by_name",
         [] { return kiv_bundle_create_component_by_name(nullptr, "a.B", nullptr) == nullptr; }},
        {"bundle_register_service",
         [] { return kiv_bundle_register_service(nullptr, "s", "", "", nullptr) == 0; }},
        {"bundle_call_service", [] { return kiv_bundle_call_service(nullptr, "s", nullptr) == 0; }},
        {"component_create", [] { return kiv_component_create(nullptr, nullptr) == nullptr; }},
        {"component_release", [] { return kiv_component_release(nullptr) == 0; }},
        {"component_write", [] { return kiv_component_write(nullptr, nullptr) == 22; }},
        {"component_read", [] { return kiv_component_read(nullptr, nullptr) == 22; }},
        {"component_rkpc", [] { return kiv_component_rkpc() == 9; }},
        {"bytearray_length", [] { return kiv_bytearray_length(nullptr) == -1; }},
        {"bytearray_position", [] { return kiv_bytearray_position(nullptr) == -1; }},
        {"bytearray_get", [] { return kiv_bytearray_get(nullptr) == nullptr; }},
        {"record_isValid", [] { return kiv_record_isValid(nullptr) == 0; }},
        {"record_parent", [nil] { return kiv_record_parent(nullptr) == nil; }},
        {"record_from", [] { return kiv_record_from(nullptr, nullptr) == 0; }},
        {"record_keyword", [] { return std::strcmp(kiv_record_keyword(nullptr), "") == 0; }},
        {"record_clone", [nil] { return kiv_record_clone(nullptr) == nil; }},
        {"record_cloneWithoutChild",
         [nil] { return kiv_record_cloneWithoutChild(nullptr) == nil; }},
        {"record_copyFrom", [] { return kiv_record_copyFrom(nullptr, nullptr) == 0; }},
        {"record_at_keyword", [nil] { return kiv_record_at_keyword(nullptr, "a") == nil; }},
        {"record_at_index", [nil] { return kiv_record_at_index(nullptr, 0) == nil; }},
        {"record_at_keyword_index",
         [nil] { return kiv_record_at_keyword_index(nullptr, "a", 0) == nil; }},
        {"record_indexOfKeyword", [] { return kiv_record_indexOfKeyword(nullptr, "a") == -1; }},
        {"record_indexOfKeywordAndIndex",
         [] { return kiv_record_indexOfKeywordAndIndex(nullptr, "a", 0) == -1; }},
        {"record_create_child", [nil] { return kiv_record_create_child(nullptr, "a") == nil; }},
        {"record_push_child", [nil] { return kiv_record_push_child(nullptr, nullptr) == nil; }},
        {"record_swap", [] { return kiv_record_swap(nullptr, nullptr) == 0; }},
        {"record_swapWithoutChild",
         [] { return kiv_record_swapWithoutChild(nullptr, nullptr) == 0; }},
        {"record_remove", [] { return kiv_record_remove(nullptr, 0) == 0; }},
        {"record_pop", [] { return kiv_record_pop(nullptr) == 0; }},
        {"record_count", [] { return kiv_record_count(nullptr) == 0; }},
        {"record_pos", [] { return kiv_record_pos(nullptr) == -1; }},
        {"record_getValueByName",
         [&value] {
             // A 0 answer has to come with an untouched output, so the 77 must still be there.
             // Callers may not read the value after a 0.
             return kiv_record_getValueByName(nullptr, "a", &value) == 0 && value.type == 77;
         }},
        {"record_children_array",
         [] { return kiv_record_children_array(nullptr, nullptr, 4) == 0; }},
        {"record_property_array",
         [] { return kiv_record_property_array(nullptr, nullptr, 4) == 0; }},
        {"record_removeProperty", [] { return kiv_record_removeProperty(nullptr, "a") == 0; }},
        {"record_propertyCount", [] { return kiv_record_propertyCount(nullptr) == 0; }},
        {"record_read", [] { return kiv_record_read(nullptr, nullptr) == 0; }},
        {"record_write", [] { return kiv_record_write(nullptr, nullptr) == 0; }},
        {"string_get", [] { return std::strcmp(kiv_string_get(nullptr), "") == 0; }},
        {"wstring_get", [] { return std::wcscmp(kiv_wstring_get(nullptr), L"") == 0; }},
        {"feature_get", [] { return kiv_feature_get(nullptr) == nullptr; }},
        {"feature_register", [] { return kiv_feature_register(nullptr) == nullptr; }},
        {"feature_add_kpc", [] { return kiv_feature_add_kpc(nullptr, "f", "") == 0; }},
        {"feature_match", [] { return kiv_feature_match("kiv.x.feature.Y", nullptr) == 0; }},
        {"metaobject_register_kpc",
         [] { return kiv_metaobject_register_kpc(nullptr, "f", "", nullptr) == 0; }},
        {"tools_voidp_to_uint64", [] { return kiv_tools_voidp_to_uint64(nullptr) == 0; }},
    };
    // A failing row does not stop the loop, and the entry name in the message says which function
    // gave the wrong answer.
    for (const Case& c : cases) EXPECT_TRUE(c.answersEmpty()) << c.entry;

    // Entries without an answer simply do nothing.
    kiv_bundle_release(nullptr);
    kiv_bytearray_release(nullptr);
    kiv_bytearray_clear(nullptr);
    kiv_bytearray_setPosition(nullptr, 3);
    // The length says 5 while the data is null, so the handle has to be checked before any byte is
    // copied.
    kiv_bytearray_set(nullptr, nullptr, 5);
    kiv_record_setKeyword(nullptr, "k");
    kiv_record_check(nullptr, 1);
    kiv_record_clear(nullptr);
    kiv_record_clearChildren(nullptr);
    // value still carries the made-up address 0x1234, so the entry has to stop at the null record
    // before it looks at the value.
    kiv_record_setValueByName(nullptr, "a", &value, 1);
    kiv_record_clearProperty(nullptr);
    kiv_string_set(nullptr, "x");
    kiv_string_release(nullptr);
    kiv_wstring_set(nullptr, L"x");
    kiv_wstring_release(nullptr);
    kiv_metaobject_add_feature(nullptr, "kiv.x.feature.Y");
    kiv_metaobject_define_signal(nullptr, "a", "b", 1);
    kiv_metaobject_define_signalslot(nullptr, "m", "a", "b");
    kiv_metaobject_define_notifyslot(nullptr, "m", "a", "b");
    kiv_metaobject_define_plug(nullptr, "p", "t");
    kiv_metaobject_define_plugslot(nullptr, "s", "t", 1);
    kiv_metaobject_define_property(nullptr, "p", nullptr);
    // The nil record is never changed through its handle.
    kiv_record_setKeyword(nil, "changed");
    // The nil record serves as the empty answer for the whole process. A child or keyword that
    // stuck to it would show up in every later lookup that finds nothing.
    kiv_record_create_child(nil, "child");
    EXPECT_EQ(Record::nil().keyword(), "");
    EXPECT_EQ(Record::nil().count(), 0u);
}

// Builds one tree and asks about it in several ways. After the four additions root holds item (a)
// at 0, other at 1, item (b) at 2 and adopted at 3, and the checks below rest on these positions.
TEST(CapiRecords, ChildrenAndLookupsThroughTheCEntries) {
    Record* root = kiv_record_create("root");
    Record* a = kiv_record_create_child(root, "item");
    kiv_record_create_child(root, "other");
    // Keywords may repeat. Asking for "item" with index 1 counts only the children of that keyword
    // and finds b, whereas kiv_record_pos counts all children and says 2.
    Record* b = kiv_record_create_child(root, "item");
    Record* adopted = kiv_record_create("adopted");
    // The pushed record itself is returned, not a copy, and it belongs to root from here on. It is
    // therefore missing from the releases at the end.
    EXPECT_EQ(kiv_record_push_child(root, adopted), adopted);
    EXPECT_EQ(kiv_record_count(root), 4);
    EXPECT_EQ(kiv_record_at_keyword_index(root, "item", 1), b);
    EXPECT_EQ(kiv_record_at_keyword(root, "item"), a);
    EXPECT_EQ(kiv_record_indexOfKeyword(root, "other"), 1);
    EXPECT_EQ(kiv_record_indexOfKeyword(root, "none"), -1);
    EXPECT_EQ(kiv_record_pos(b), 2);
    // A record without a parent has no position, so the answer is -1 and not 0.
    EXPECT_EQ(kiv_record_pos(root), -1);
    // Valid indexes run from 0 to 3. Anything outside gives a record that is not valid instead of
    // a null pointer, so callers have to ask kiv_record_isValid.
    EXPECT_EQ(kiv_record_isValid(kiv_record_at_index(root, -1)), 0);
    EXPECT_EQ(kiv_record_isValid(kiv_record_at_index(root, 4)), 0);
    EXPECT_EQ(kiv_record_parent(a), root);
    Record* grandchild = kiv_record_create_child(a, "leaf");
    // The entry asks whether the first record descends from the second. The leaf sits two levels
    // below root, so the whole chain of parents counts and not just the nearest one.
    EXPECT_EQ(kiv_record_from(grandchild, root), 1);
    EXPECT_EQ(kiv_record_from(root, grandchild), 0);
    // An ancestor or the record itself is never taken as a child: the tree stays a tree.
    EXPECT_EQ(kiv_record_push_child(grandchild, root), &Record::nil());
    EXPECT_EQ(kiv_record_push_child(a, a), &Record::nil());
    EXPECT_EQ(kiv_record_count(grandchild), 0);

    // Room for two while root has four children: the entry fills no more than the capacity it is
    // given and returns the number it filled.
    kiv_record_child children[2];
    ASSERT_EQ(kiv_record_children_array(root, children, 2), 2);
    EXPECT_STREQ(children[1].keyword, "other");
    EXPECT_EQ(children[0].child, a);

    Record* copy = kiv_record_clone(root);
    EXPECT_EQ(kiv_record_count(copy), 4);
    // The flat copy keeps the keyword but none of the four children.
    Record* flat = kiv_record_cloneWithoutChild(root);
    EXPECT_EQ(kiv_record_count(flat), 0);
    EXPECT_STREQ(kiv_record_keyword(flat), "root");
    // Index 3 is the last child, so remove takes the copy from 4 to 3 and pop then takes it to 2.
    // The root keeps its 4 children, as the record read back from its bytes shows.
    EXPECT_EQ(kiv_record_remove(copy, 3), 1);
    EXPECT_EQ(kiv_record_pop(copy), 1);
    EXPECT_EQ(kiv_record_count(copy), 2);

    // No data and length 0 give an empty array that grows as the record is written into it.
    kiv::ByteArray* bytes = kiv_bytearray_create(nullptr, 0);
    ASSERT_EQ(kiv_record_write(root, bytes), 1);
    // Reading starts at the array's current position, so it has to go back to the start of the
    // bytes just written.
    kiv_bytearray_setPosition(bytes, 0);
    // The empty keyword makes sure that the "root" found afterwards came out of the bytes.
    Record* read = kiv_record_create("");
    ASSERT_EQ(kiv_record_read(read, bytes), 1);
    EXPECT_EQ(kiv_record_count(read), 4);
    EXPECT_STREQ(kiv_record_keyword(read), "root");

    // Only records without a parent are released here. Children, the adopted one included, go with
    // the record that holds them, and releasing them as well would free them twice.
    for (Record* own : {root, copy, flat, read}) kiv_record_release(own);
    kiv_bytearray_release(bytes);
}

// The last argument of kiv_record_setValueByName says whether a missing property may be created.
// With 0 the call only replaces what exists, and with 1 it adds the property too.
TEST(CapiRecords, PropertiesKeepTheirKindsAndAreCreatedOnlyWhenAsked) {
    Record* record = kiv_record_create("r");
    kiv_value text{const_cast<char*>("天"), kiv::type::TYPE_STR};
    kiv_record_setValueByName(record, "name", &text, 0);
    // The property did not exist and the flag was 0, so nothing was stored, and the call has no
    // return value to say so.
    EXPECT_EQ(kiv_record_propertyCount(record), 0);
    kiv_record_setValueByName(record, "name", &text, 1);
    kiv_value out{nullptr, -1};
    ASSERT_EQ(kiv_record_getValueByName(record, "name", &out), 1);
    EXPECT_EQ(out.type, kiv::type::TYPE_STR);
    EXPECT_STREQ(static_cast<const char*>(out.value), "天");

    kiv_value number{nullptr, kiv::type::TYPE_INT32};
    int32_t seven = 7;
    // A number travels in the bytes of the pointer field itself and not behind an address. Copying
    // the 4 bytes of the int32_t fills the field without a pointer cast, and the remaining bytes
    // keep their zeros.
    std::memcpy(&number.value, &seven, sizeof(seven));
    kiv_record_setValueByName(record, "count", &number, 1);
    int count = 0;
    // Reading through the C++ interface shows that the C entry stored a genuine number and not a
    // pointer.
    EXPECT_TRUE(record->getValueByName("count", count));
    EXPECT_EQ(count, 7);

    // Replacing a property may change its kind: "name" goes from narrow to wide text even though
    // the flag is 0.
    kiv_value wide{const_cast<wchar_t*>(L"宽"), kiv::type::TYPE_WSTR};
    kiv_record_setValueByName(record, "name", &wide, 0);  // exists: replaced
    ASSERT_EQ(kiv_record_getValueByName(record, "name", &out), 1);
    EXPECT_EQ(out.type, kiv::type::TYPE_WSTR);
    EXPECT_STREQ(static_cast<const wchar_t*>(out.value), L"宽");

    Record inner("inner");
    inner.setValueByName("x", 1);
    kiv_value nested{&inner, kiv::type::TYPE_RECORD};
    kiv_record_setValueByName(record, "nested", &nested, 1);
    ASSERT_EQ(kiv_record_getValueByName(record, "nested", &out), 1);
    EXPECT_NE(out.value, &inner);  // a deep copy
    // The copy brought its contents along: the one property "x" is there although the address
    // differs from that of inner.
    EXPECT_EQ(static_cast<Record*>(out.value)->propertyCount(), 1u);

    // A kind that holds a pointer is never made from the caller's bytes.
    kiv_value forged{reinterpret_cast<void*>(0xdeadbeef), kiv::type::TYPE_RECORDREF};
    // The flag would allow a new property, so its absence afterwards comes from the kind alone.
    kiv_record_setValueByName(record, "forged", &forged, 1);
    EXPECT_EQ(kiv_record_getValueByName(record, "forged", &out), 0);

    kiv::data::record_property props[8];
    // The three are name, count and nested; the refused "forged" takes no place. With room for
    // only 2 the same entry stops at 2.
    EXPECT_EQ(kiv_record_property_array(record, props, 8), 3);
    EXPECT_EQ(kiv_record_property_array(record, props, 2), 2);
    kiv_record_removeProperty(record, "count");
    EXPECT_EQ(kiv_record_propertyCount(record), 2);
    kiv_record_clearProperty(record);
    EXPECT_EQ(kiv_record_propertyCount(record), 0);
    kiv_record_release(record);
}

// Covers the ownership and length rules of the small value handles: what a replacement does to
// length and position, and which inputs count as empty.
TEST(CapiValues, ByteArraysAndStrings) {
    const unsigned char data[] = {1, 2, 3, 4};
    kiv::ByteArray* bytes = kiv_bytearray_create(data, 4);
    EXPECT_EQ(kiv_bytearray_length(bytes), 4);
    EXPECT_EQ(kiv_bytearray_position(bytes), 0);
    EXPECT_EQ(std::memcmp(kiv_bytearray_get(bytes), data, 4), 0);
    kiv_bytearray_setPosition(bytes, 3);
    EXPECT_EQ(kiv_bytearray_position(bytes), 3);
    // The source is the array's own memory, which replacing the content could overwrite or free
    // before it is copied. The call changes nothing, so the length stays 4 although 2 was asked
    // for.
    kiv_bytearray_set(bytes, static_cast<const unsigned char*>(kiv_bytearray_get(bytes)), 2);
    EXPECT_EQ(kiv_bytearray_length(bytes), 4);  // its own block: unchanged
    // With foreign data the content is replaced: two bytes remain, and the position falls back
    // from 3 to 0 because the old one would lie beyond the new end.
    kiv_bytearray_set(bytes, data + 1, 2);
    EXPECT_EQ(kiv_bytearray_length(bytes), 2);
    EXPECT_EQ(kiv_bytearray_position(bytes), 0);
    kiv_bytearray_clear(bytes);
    EXPECT_EQ(kiv_bytearray_length(bytes), 0);
    EXPECT_EQ(kiv_bytearray_get(bytes), nullptr);
    kiv_bytearray_release(bytes);
    kiv::ByteArray* empty = kiv_bytearray_create(data, 0);
    // The length is 0 and not the -1 of a null handle, so creating from zero bytes still gives a
    // real array that has to be released.
    EXPECT_EQ(kiv_bytearray_length(empty), 0);
    kiv_bytearray_release(empty);
    kiv_bytearray_clear(&kiv::ByteArray::nil());
    kiv_bytearray_release(&kiv::ByteArray::nil());  // never freed

    // A null text makes an empty string and not a null handle. Setting null on an existing string
    // empties it in the same way, as the wide one below shows.
    kiv_string* text = kiv_string_create(nullptr);
    EXPECT_STREQ(kiv_string_get(text), "");
    kiv_string_set(text, "abc");
    EXPECT_STREQ(kiv_string_get(text), "abc");
    kiv_string_release(text);
    kiv_wstring* wide = kiv_wstring_create(L"宽");
    kiv_wstring_set(wide, nullptr);
    EXPECT_STREQ(kiv_wstring_get(wide), L"");
    kiv_wstring_release(wide);
}

TEST(CapiComponents, ReleaseWriteReadAndClassDescriptions) {
    kivtest::ServicesGuard guard;
    kivtest::WidgetClasses classes;
    auto* widget = static_cast<kivtest::Widget*>(classes.widget->create(nullptr));
    widget->value = 12;
    Record record("values");
    EXPECT_EQ(kiv_component_write(widget, nullptr), 22);
    // The two directions are seen from the component: write puts its state into the record, where
    // 12 appears under "Value", and read takes the record's 5 back into the widget.
    EXPECT_EQ(kiv_component_write(widget, &record), kiv::RESULT_OK);
    int value = 0;
    EXPECT_TRUE(record.getValueByName("Value", value));
    EXPECT_EQ(value, 12);
    record.setValueByName("Value", 5);
    EXPECT_EQ(kiv_component_read(widget, &record), kiv::RESULT_OK);
    EXPECT_EQ(widget->value, 5);

    EXPECT_EQ(kiv_metaobject_register_kpc(classes.widget, "ping2", "", kivtest::Widget::onPing), 1);
    EXPECT_TRUE(classes.widget->hasKpc("ping2"));
    // An empty plugslot name has to be survived; the test asks only that the call comes back.
    kiv_metaobject_define_plugslot(classes.widget, "", "kiv.test.IWidget", 1);
    // 0x101 has a low byte of 1, so the slot is single. Comparing the whole number with 1 would
    // have answered no.
    kiv_metaobject_define_plugslot(classes.widget, "parts", "kiv.test.IWidget", 0x101);
    std::string type;
    // Both flags start as false, so a true can only come from the call below.
    bool single = false, component = false;
    ASSERT_TRUE(classes.widget->plugslotType("parts", type, single, component));
    EXPECT_TRUE(single);  // the low byte counts
    EXPECT_TRUE(component);
    kiv_metaobject_define_plug(classes.widget, "owner", "kiv.test.IWidget");
    EXPECT_TRUE(classes.widget->plugType("owner", type, component));
    kiv_metaobject_define_signal(classes.widget, "kiv.test.signal.widget.moved", "#l", 0);
    EXPECT_TRUE(classes.widget->hasSignal("kiv.test.signal.widget.moved", "#l"));

    // A component property takes a live component only, never a forged number.
    Record* holder = kiv_record_create("holder");
    kiv_value live{widget, kiv::type::TYPE_COMPONENT};
    kiv_record_setValueByName(holder, "target", &live, 1);
    // No component lives at 0x5000. The entry has to find that out without following the address,
    // since reading there could crash the process.
    kiv_value forged{reinterpret_cast<void*>(0x5000), kiv::type::TYPE_COMPONENT};
    kiv_record_setValueByName(holder, "forged", &forged, 1);
    kiv_value out{nullptr, -1};
    ASSERT_EQ(kiv_record_getValueByName(holder, "target", &out), 1);
    EXPECT_EQ(out.type, kiv::type::TYPE_COMPONENT);
    // A component property gives back the very same pointer, unlike a record property, which gives
    // a copy.
    EXPECT_EQ(out.value, widget);
    EXPECT_EQ(kiv_record_getValueByName(holder, "forged", &out), 0);
    kiv_record_release(holder);

    // The answer is 0 for a normal release, for a null handle and for a release that throws, so a
    // caller cannot tell them apart by it.
    EXPECT_EQ(kiv_component_release(widget), 0);
    EXPECT_EQ(kiv_tools_voidp_to_uint64(widget), reinterpret_cast<uintptr_t>(widget));
}

TEST(CapiFeatures, ARegisteredFeatureTakesEachProcedureOnce) {
    // Registered features stay for the whole process: a feature of this run's own.
    const std::string name = kivtest::nameOfThisRun("kiv.capitest.feature.Demo");
    const char* id = name.c_str();
    kiv::FeatureDefine* define = kiv_feature_register(id);
    ASSERT_NE(define, nullptr);
    // Registering the same name again gives back the existing definition, so callers need not
    // check first.
    EXPECT_EQ(kiv_feature_register(id), define);
    EXPECT_EQ(kiv_feature_get(id), define);
    EXPECT_EQ(kiv_feature_add_kpc(define, "run", "!l"), 1);
    // The repeated name is refused with 0 and no second entry is made. A null name gets the same
    // answer, so a 0 does not say which of the two happened.
    EXPECT_EQ(kiv_feature_add_kpc(define, "run", "!l"), 0);
    EXPECT_EQ(kiv_feature_add_kpc(define, nullptr, "!l"), 0);
    EXPECT_EQ(kiv_feature_get("kiv.capitest.feature.Missing"), nullptr);
}

// A component whose release throws: the C entry swallows it.
class ThrowingRelease : public kivtest::Widget {
public:
    // Throws in place of freeing anything, which works because the test keeps this component on
    // the stack.
    void release() override { throw std::runtime_error("release failed"); }
};

// A bundle whose services and classes throw.
class ThrowingBundle : public kivtest::TestBundle {
public:
    ThrowingBundle() : TestBundle("kiv.throwing") {}
    kiv::RESULT callService(const std::string&, void**) override {
        throw std::runtime_error("service failed");
    }
    kiv::IComponent* createComponentByName(const std::string&, kiv::IComponent*) override {
        // An int is no std::exception, so only a handler that catches everything keeps it inside
        // the C entry. The service above throws an ordinary exception to cover the other kind.
        throw 42;
    }
};

TEST(CapiComponents, NoExceptionLeavesACEntry) {
    ThrowingRelease component;
    // The inner check compares the answer and the outer one makes sure that no exception comes
    // through. C callers cannot handle one.
    EXPECT_NO_THROW(EXPECT_EQ(kiv_component_release(&component), 0));
    kivtest::TestBundle bundle("kiv.test");
    EXPECT_EQ(kiv_bundle_call_service(&bundle, "missing", nullptr), kiv::RESULT_NO_SERVICE);
    // A null service name counts as a service that does not exist. That differs from a null
    // bundle, which answers 0.
    EXPECT_EQ(kiv_bundle_call_service(&bundle, nullptr, nullptr), kiv::RESULT_NO_SERVICE);

    ThrowingBundle throwing;
    // A service that throws is answered with 0, not with RESULT_NO_SERVICE, because the bundle was
    // reached and the call was made.
    EXPECT_NO_THROW(EXPECT_EQ(kiv_bundle_call_service(&throwing, "any", nullptr), 0));
    EXPECT_NO_THROW(EXPECT_EQ(
        kiv_bundle_create_component_by_name(&throwing, "kiv.throwing.A", nullptr), nullptr));
}

// A bundle with a description of its own.
class DescribedBundle : public kivtest::TestBundle {
public:
    // The member is built before the constructor body runs, so the child can be pushed here
    // although description_ is declared further down.
    DescribedBundle() : TestBundle("kiv.test") { description_.push("componentdefines"); }
    // Hands out the bundle's own record by reference, so anyone filling in a copy must not write
    // through it.
    Record& description() override { return description_; }

private:
    Record description_{"bundle"};
};

TEST(CapiBundles, TheDescriptionCopyCarriesTheBundlesName) {
    DescribedBundle bundle;
    // The target starts with another keyword and two children, so leftovers from an incomplete
    // replacement would show.
    Record record("old");
    record.push("child");
    record.push("other");
    // The 0 is also the answer for null handles, so success has to be read from the record itself.
    EXPECT_EQ(kiv_bundle_description(&bundle, &record), 0);
    EXPECT_EQ(record.keyword(), "bundle");
    ASSERT_EQ(record.count(), 1u);  // replaced by the description
    EXPECT_EQ(record.at(0u).keyword(), "componentdefines");
    std::string name;
    // The name is added to the copy only. It comes from the bundle, since the description holds no
    // such property.
    EXPECT_TRUE(record.getValueByName("name", name));
    EXPECT_EQ(name, "kiv.test");
    EXPECT_EQ(bundle.description().propertyCount(), 0u);  // the bundle's own stays as it was
    // The nil record as the target is accepted but must stay without properties, as it is shared
    // by the whole process.
    EXPECT_EQ(kiv_bundle_description(&bundle, &Record::nil()), 0);
    EXPECT_EQ(Record::nil().propertyCount(), 0u);
}

}  // namespace
