// Copying a record over an earlier copy: the result reads as a plain copy would, the records
// of the earlier copy are reused where the shape allows, and a record someone holds a
// reference to is replaced instead of refilled.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dictionarytexts.h"
#include "kiv.dkmkernel/dictionary/refilledrecord.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace {

using kiv::data::Record;
using kiv::data::Variant;
using kiv::dkmkernel::refillFrom;
using kivtest::textOf;

void parse(Record& record, const std::string& text) {
    EXPECT_TRUE(record.loadFromString(text)) << text;
}

TEST(RefilledRecord, ReadsAsAPlainCopyWhateverTheEarlierShape) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"same shape, other values", "d{ 'n'='a' v{ 'x'=1 'y'='文本' } v{ 'x'=2 } }",
         "d{ 'n'='b' v{ 'x'=3 'y'='新' } v{ 'x'=4 } }"},
        {"more children", "d{ v{ 'x'=1 } }", "d{ v{ 'x'=1 } v{ 'x'=2 } w{ u{ 'z'=0.5 } } }"},
        {"fewer children", "d{ v{ 'x'=1 } v{ 'x'=2 } v{ 'x'=3 } }", "d{ v{ 'x'=9 } }"},
        {"other keyword in the middle", "d{ v{ 'x'=1 } v{ 'x'=2 } v{ 'x'=3 } }",
         "d{ v{ 'x'=1 } w{ 'x'=2 } v{ 'x'=3 } }"},
        {"other property names", "d{ v{ 'x'=1 'y'=2 } }", "d{ v{ 'x'=1 'z'=2 } }"},
        {"other value kinds", "d{ 'a'=1 'b'='t' }", "d{ 'a'='一' 'b'=2.5 }"},
        {"properties dropped", "d{ 'a'=1 v{ 'x'=1 } }", "d{ v{ } }"},
        {"other root keyword", "d{ 'a'=1 }", "e{ 'a'=1 }"},
        {"from empty", "d{ }", "d{ 'a'=1 v{ w{ 'x'=1 } } }"},
        {"to empty", "d{ 'a'=1 v{ w{ 'x'=1 } } }", "d{ }"},
    };
    for (const Case& c : cases) {
        Record target;
        parse(target, c.before);
        Record source;
        parse(source, c.after);
        refillFrom(target, source);
        EXPECT_EQ(textOf(target), textOf(source)) << c.name;
        EXPECT_TRUE(Record::compare(target, source, true)) << c.name;
        // Refilling again with the same record changes nothing.
        refillFrom(target, source);
        EXPECT_EQ(textOf(target), textOf(source)) << c.name;
    }
}

TEST(RefilledRecord, ReusesTheRecordsOfTheSameShapeAndLeavesTheSourceAlone) {
    Record target;
    parse(target, "d{ g{ v{ 'x'=1 } v{ 'x'=2 } } }");
    const Record* group = &target.at(0u);
    const Record* second = &target.at(0u).at(1u);
    Record source;
    parse(source, "d{ g{ v{ 'x'=5 } v{ 'x'=6 } } }");
    const std::string sourceText = textOf(source);

    refillFrom(target, source);
    EXPECT_EQ(&target.at(0u), group);
    EXPECT_EQ(&target.at(0u).at(1u), second);
    int x = 0;
    EXPECT_TRUE(target.at(0u).at(1u).getValueByName("x", x));
    EXPECT_EQ(x, 6);
    EXPECT_EQ(textOf(source), sourceText);
}

TEST(RefilledRecord, AHeldRecordIsReplacedAndItsReferenceReadsNil) {
    Record target;
    parse(target, "d{ v{ 'x'=1 w{ 'y'=1 } } v{ 'x'=2 } }");
    kiv::data::RecordRef heldParent(target.at(0u));
    kiv::data::RecordRef heldChild(target.at(1u));
    Record source;
    parse(source, "d{ v{ 'x'=3 w{ 'y'=4 } } v{ 'x'=5 } }");

    refillFrom(target, source);
    EXPECT_FALSE(heldParent.record().isValid());
    EXPECT_FALSE(heldChild.record().isValid());
    EXPECT_EQ(textOf(target), textOf(source));
}

TEST(RefilledRecord, EveryKindOfHoldIsSeenAndALetGoHoldIsNot) {
    struct Case {
        const char* name;
        bool held;
    };
    const Case cases[] = {{"a record value", true},
                          {"its own property", true},
                          {"a handle let go", false},
                          {"a handle moved away and let go", false}};
    for (const Case& c : cases) {
        Record target;
        parse(target, "d{ v{ 'x'=1 } v{ 'x'=2 } }");
        Record& second = target.at(1u);
        Variant value;
        const std::string name = c.name;
        if (name == "a record value") {
            value.set(kiv::data::RecordRef(second));
        } else if (name == "its own property") {
            second.setValueByName("self", kiv::data::RecordRef(second));
        } else if (name == "a handle let go") {
            kiv::data::RecordRef handle(second);
        } else {
            kiv::data::RecordRef handle(second);
            kiv::data::RecordRef moved(std::move(handle));
        }
        Record source;
        parse(source, "d{ v{ 'x'=3 } v{ 'x'=4 } }");
        const Record* first = &target.at(0u);
        refillFrom(target, source);
        EXPECT_EQ(&target.at(0u), first) << c.name;
        EXPECT_EQ(&target.at(1u) == &second, !c.held) << c.name;
        EXPECT_EQ(textOf(target), textOf(source)) << c.name;
        // A replaced child keeps its place among the children of its keyword, as in a copy.
        for (unsigned int n = 0; n < 2; ++n) {
            EXPECT_EQ(&target.at("v", n), &target.at(n)) << c.name;
            EXPECT_EQ(target.indexOf("v", n), static_cast<int>(n)) << c.name;
        }
        if (name == "a record value") {
            EXPECT_FALSE(value.toRecordRef().record().isValid());
        }
    }
}

TEST(RefilledRecord, ArrayPropertiesComeAlongAndGo) {
    Record withArray;
    parse(withArray, "d{ v{ 'x'=1 } }");
    std::vector<Variant>* list = withArray.at(0u).getArrayByName("list", true);
    list->push_back(Variant(7));
    list->push_back(Variant(8));
    Record plain;
    parse(plain, "d{ v{ 'x'=1 } }");

    Record target;
    parse(target, "d{ v{ 'x'=1 } }");
    refillFrom(target, withArray);
    const std::vector<Variant>* copied = target.at(0u).const_getArrayByName("list");
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->size(), 2u);
    EXPECT_EQ((*copied)[1].toInt32(), 8);
    EXPECT_EQ(target.at(0u).propertyCount(), 2u);

    refillFrom(target, plain);
    EXPECT_EQ(target.at(0u).const_getArrayByName("list"), nullptr);
    EXPECT_EQ(target.at(0u).propertyCount(), 1u);
    EXPECT_EQ(textOf(target), textOf(plain));
}

TEST(RefilledRecord, ASourceInsideTheTargetIsCopiedFromASnapshot) {
    Record target;
    parse(target, "d{ v{ 'x'=1 w{ 'y'=2 } } }");
    const std::string inner = textOf(target.at(0u));
    refillFrom(target, target.at(0u));
    EXPECT_EQ(textOf(target), inner);

    Record other;
    parse(other, "d{ 'a'=1 }");
    refillFrom(other, Record::nil());
    EXPECT_EQ(other.count(), 0u);
    EXPECT_EQ(other.propertyCount(), 0u);
}

TEST(RefilledRecord, ATargetInsideTheSourceTakesTheWholeSourceAsItWasBefore) {
    const char* const text = "d{ 'a'=1 v{ 'x'=1 w{ 'y'=2 } } }";
    Record source;
    parse(source, text);
    Record& inner = source.at(0u).at(0u);
    refillFrom(inner, source);
    Record expected;
    parse(expected, text);
    EXPECT_EQ(textOf(inner), textOf(expected));
    EXPECT_TRUE(Record::compare(inner, expected, true));
    // The copy taken in went in once: the record it replaced held no children.
    EXPECT_EQ(inner.at(0u).at(0u).count(), 0u);
}

}  // namespace
