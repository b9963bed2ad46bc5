/*
 * Checks how a variant takes, copies, lends, compares and gives up values of different kinds, and
 * how record references and named variants work with it. Texts and records behave as separate
 * values after a copy, while arrays, tables, trees and record references are handles compared by
 * what they point to. The tests look at the kind through type(), at the stored handle through
 * const_value() and at equality through compare(). They stand apart from each other except for the
 * shared nil variant, which must stay empty whatever is done to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/data/array.h"
#include "kiv/data/namedvariant.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

using kiv::data::NamedVariant;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::data::Variant;
using namespace kiv::type;

namespace {

// ---- ownership and sharing ----

TEST(VariantValue, CopiesOwnTheirTextsAndRecordsButShareArrays) {
    Record record("r");
    record.setValueByName("x", 1);
    Variant a(record);
    Variant b(a);
    // The cast answers a reference to the record inside b, so this writes into b's own copy and x
    // stays 1 in a.
    static_cast<Record&>(b).setValueByName("x", 2);
    EXPECT_EQ(static_cast<Record&>(a)("x").toInt32(), 1);

    kiv::Array array(std::vector<int>{1});
    Variant c(array);
    Variant d;
    d = c;
    // The cast gives a temporary handle to the same core, so the pushed element is seen through c
    // and array too.
    static_cast<kiv::Array>(d).object().push(2);
    EXPECT_EQ(static_cast<kiv::Array>(c).object().size(), 2);
    EXPECT_EQ(array.object().size(), 2);
    // The three holders are array, c and d; temporaries from the casts above are gone by now.
    // Clearing c and d brings the count back to 1.
    EXPECT_EQ(array.object().useCount(), 3);
    c.clear();
    d.clear();
    EXPECT_EQ(array.object().useCount(), 1);

    // An array without core is stored as a null handle.
    EXPECT_EQ(Variant(kiv::Array()).const_value().array, nullptr);
}

TEST(VariantValue, SettingFromItsOwnHeldValueIsSafe) {
    Variant text("abc");
    // toString() answers a reference to the text the variant holds, so set() must not give up the
    // old text before it has taken the new one. The record below is the same case.
    text.set(text.toString());
    EXPECT_EQ(text.toString(), "abc");

    Variant record(Record("r"));
    record.set(static_cast<const Record&>(record));
    EXPECT_EQ(static_cast<Record&>(record).keyword(), "r");

    Variant copy("x");
    copy.copyFrom(copy);
    EXPECT_EQ(copy.toString(), "x");
}

// An assignment takes the source's kind and value whole, whatever the target held before.
TEST(VariantValue, AssigningOverAnyKindTakesTheSourceKindAndValue) {
    // Nine values give 81 pairs, each value over itself included. 9000000000 does not fit in 32
    // bits, so a target that kept a narrower kind would show it.
    const Variant sources[] = {Variant(7),
                               Variant(-2.5),
                               Variant(true),
                               Variant(9000000000LL),
                               Variant(kiv::Date(2026, 12, 30)),
                               Variant(L"一段比较长的宽文本"),
                               Variant(L"短"),
                               Variant("text"),
                               Variant()};
    for (const Variant& before : sources) {
        for (const Variant& source : sources) {
            Variant target(before);
            target = source;
            EXPECT_EQ(target.type(), source.type()) << before.type() << " <- " << source.type();
            // Two empty variants compare as -1, not 0, so for an empty source only the kind can be
            // checked.
            if (source.type() != TYPE_UNKNOW) {
                EXPECT_EQ(target.compare(source), 0) << before.type() << " <- " << source.type();
            }
        }
    }
    Variant number(3);
    number = Variant(4.0f);
    EXPECT_EQ(number.toFloat(), 4.0f);
    number = Variant(static_cast<unsigned short>(65535));
    EXPECT_EQ(number.type(), TYPE_UINT16);
    // The same 16 bits read as a signed number would give -1, so 65535 shows that the value is
    // widened as unsigned.
    EXPECT_EQ(number.toInt32(), 65535);
}

TEST(VariantValue, NilVariantIgnoresEveryChange) {
    // nil() answers one shared object by reference; a change that took hold would be seen by
    // whoever asks for it next.
    Variant& nil = Variant::nil();
    nil.set(5);
    nil.set(std::string("x"));
    nil.create(TYPE_RECORD);
    nil.copyFrom(Variant(3));
    nil.setAsEumn(2);
    Variant::Value slot{};
    slot.i32 = 4;
    nil.attach(TYPE_INT32, slot);
    kiv::ByteArray bytes;
    Variant(9).write(bytes);
    bytes.setPosition(0);
    // The bytes hold a well-formed number and the position is at the start, so the refusal comes
    // from the nil variant and not from the input.
    EXPECT_FALSE(nil.read(bytes));
    EXPECT_FALSE(nil.isValid());
    EXPECT_FALSE(nil.isValueValid());
    // Being empty is not the same as being nil: a new variant holds nothing, yet is valid and can
    // be set.
    EXPECT_TRUE(Variant().isValid());

    Variant other("held");
    // The swap is one-sided: other gives up its text and gets the empty value, but nil does not
    // take the text in return.
    other.swap(nil);
    EXPECT_EQ(nil.type(), TYPE_UNKNOW);
    EXPECT_EQ(other.type(), TYPE_UNKNOW);
}

TEST(VariantValue, AttachAndDetachHandOverOwnership) {
    Variant owner("text");
    Variant taker;
    // The text moves to taker and owner is left empty, so one variant remains to free it.
    owner.detach(taker);
    EXPECT_EQ(owner.type(), TYPE_UNKNOW);
    EXPECT_EQ(taker.toString(), "text");

    Variant borrower;
    // After attach() both variants point at the same text, which still belongs to taker. detach()
    // ends the loan, and taker must still be able to read the text.
    borrower.attach(taker);
    EXPECT_EQ(borrower.toStringPtr(), taker.toStringPtr());
    borrower.detach();
    EXPECT_EQ(taker.toString(), "text");

    Variant a(1), b("b");
    a.swap(b);
    EXPECT_EQ(a.toString(), "b");
    EXPECT_EQ(b.toInt32(), 1);
}

TEST(VariantValue, CreateGivesFreshEmptyObjects) {
    Variant v;
    v.create(TYPE_BYTEARRAY);
    ASSERT_NE(v.toByteArray(), nullptr);
    EXPECT_EQ(v.toByteArray()->getMemoryStep(), 512u);
    // Each create() replaces what v held before, so pointers taken from the earlier object must
    // not be used after it.
    v.create(TYPE_RECORD);
    ASSERT_NE(v.toRecord(), nullptr);
    EXPECT_TRUE(v.toRecord()->isValid());
    v.create(TYPE_TABLE);
    ASSERT_NE(v.toTable(), nullptr);
    EXPECT_FALSE(v.toTable()->hasData());
    v.create(TYPE_WSTR);
    EXPECT_EQ(v.toWString(), L"");
    EXPECT_EQ(v.length(), 0);
    EXPECT_EQ(Variant(2.0).length(), 8);
}

TEST(VariantValue, AccessorsAnswerSharedEmptyObjectsForOtherKinds) {
    Variant v(3);
    // Equal addresses mean both answers are one shared empty text. It belongs to neither variant,
    // so the address holds even after the temporary is gone.
    EXPECT_EQ(&v.toString(), &Variant().toString());
    EXPECT_FALSE(static_cast<Record&>(v).isValid());
    EXPECT_FALSE(static_cast<kiv::ByteArray&>(v).isValid());
    EXPECT_TRUE(static_cast<kiv::BTable&>(v).isNil());
    EXPECT_TRUE(static_cast<kiv::BTree&>(v).isNil());
    EXPECT_FALSE(static_cast<kiv::Array>(v).isValid());
    // The pointer accessor answers null for another kind, whereas the reference casts above answer
    // an invalid or nil object that can still be asked.
    EXPECT_EQ(v.toRecord(), nullptr);
}

// ---- record references ----

TEST(VariantRecordRef, ReadsTheNilRecordOnceTheRecordIsGone) {
    Record* record = &kiv::data::createRecord("cfg");
    record->setValueByName("x", 4);
    // The braces matter: with parentheses this line would declare a function named v that takes a
    // RecordRef pointer.
    Variant v{RecordRef(*record)};
    Variant copy(v);
    EXPECT_EQ(v.type(), TYPE_RECORDREF);
    EXPECT_TRUE(v.toRecordRef().record().is(*record));
    EXPECT_EQ(copy.toRecordRef()("x").toInt32(), 4);

    // The variants hold references and do not keep the record alive; from here on they must answer
    // the nil record and not the old address.
    Record::release(record);
    EXPECT_FALSE(v.toRecordRef().record().isValid());
    RecordRef out(Record::nil());
    // get() still succeeds, because the variant's kind fits; whether the record is alive has to be
    // asked of the result.
    EXPECT_TRUE(copy.get(out));
    EXPECT_FALSE(out.record().isValid());
    // Copies made after the record died hold nothing.
    Variant late(v);
    EXPECT_EQ(late.const_value().recordRef, nullptr);
}

TEST(VariantRecordRef, EmptyOrNilReferencesHoldNothing) {
    EXPECT_EQ(Variant(RecordRef()).const_value().recordRef, nullptr);
    EXPECT_EQ(Variant(RecordRef(Record::nil())).const_value().recordRef, nullptr);
    Record r("r");
    Variant fromRecord(r);
    RecordRef ref;
    EXPECT_TRUE(fromRecord.get(ref));
    // The variant holds its own copy of r, so the reference leads to that copy and not to r.
    EXPECT_TRUE(ref.record().is(*fromRecord.toRecord()));
}

// ---- comparison ----

TEST(VariantCompare, EqualityByKind) {
    Variant e1, e2, e3;
    e1.setAsEumn(4);
    e2.setAsEumn(4);
    e3.setAsEumn(5);
    EXPECT_EQ(e1.compare(e2), 0);
    EXPECT_NE(e1.compare(e3), 0);

    kiv::ByteArray ab;
    ab.writeBytes("ab", 2);
    kiv::ByteArray ac;
    ac.writeBytes("ac", 2);
    EXPECT_EQ(Variant(ab).compare(Variant(ab)), 0);
    EXPECT_LT(Variant(ab).compare(Variant(ac)), 0);
    // A byte array with contents must not equal a variant that has only the kind.
    EXPECT_NE(Variant(ab).compare(Variant(TYPE_BYTEARRAY, false)), 0);

    // Neither less nor greater is true against NaN, so compare() ends at 0. A 0 between doubles is
    // therefore no proof of equal values.
    EXPECT_EQ(Variant(1.0).compare(Variant(std::nan(""))), 0);
    EXPECT_LT(Variant(1u).compare(Variant(2u)), 0);
    // Different kinds answer -1 even for equal numbers, so -1 can mean "not comparable" as well as
    // "less".
    EXPECT_EQ(Variant(1).compare(Variant(1LL)), -1);
    EXPECT_EQ(Variant("a").compare(Variant(TYPE_STR, false)), -1);
    EXPECT_LT(Variant("a").compare(Variant("b")), 0);
    EXPECT_EQ(Variant(L"温").compare(Variant(L"温")), 0);

    Record r1("r"), r2("r");
    r1.setValueByName("x", 1);
    r2.setValueByName("x", 1);
    // Records compare by what they hold: two separate objects with x at 1 are equal until one x
    // becomes 2.
    EXPECT_EQ(Variant(r1).compare(Variant(r2)), 0);
    r2.setValueByName("x", 2);
    EXPECT_NE(Variant(r1).compare(Variant(r2)), 0);
    EXPECT_EQ(Variant().compare(Variant()), -1);
}

TEST(VariantCompare, HandlesCompareByIdentity) {
    kiv::Array a(std::vector<int>{1});
    kiv::Array same(std::vector<int>{1});
    EXPECT_EQ(Variant(a).compare(Variant(a)), 0);
    // Both arrays hold a single 1, but in separate cores, so they differ.
    EXPECT_NE(Variant(a).compare(Variant(same)), 0);

    kiv::BTable t1, t2;
    t1.create(kiv::BTABLE_BASE);
    t2.create(kiv::BTABLE_BASE);
    EXPECT_EQ(Variant(t1).compare(Variant(t1)), 0);
    EXPECT_NE(Variant(t1).compare(Variant(t2)), 0);

    kiv::BTree tree;
    tree.create();
    EXPECT_EQ(Variant(tree).compare(Variant(tree)), 0);
    EXPECT_NE(Variant(tree).compare(Variant(kiv::BTree())), 0);

    Record r("r");
    EXPECT_EQ(Variant(RecordRef(r)).compare(Variant(RecordRef(r))), 0);
    Record other("r");
    // Both records have the same keyword and no values, yet references to them differ, unlike
    // variants that hold the records themselves.
    EXPECT_NE(Variant(RecordRef(r)).compare(Variant(RecordRef(other))), 0);
}

// ---- named variant ----

TEST(NamedVariant, KeepsNameAndValueAndRoundTripsThroughARecord) {
    NamedVariant n("speed", Variant(3.5));
    EXPECT_EQ(n.type(), TYPE_DOUBLE);
    NamedVariant copy;
    copy = n;
    EXPECT_EQ(copy.name(), "speed");
    EXPECT_EQ(copy.const_value().toDouble(), 3.5);
    // Assigning a plain variant replaces the value and keeps the name, while assigning a named
    // variant takes both.
    copy = Variant("fast");
    EXPECT_EQ(copy.name(), "speed");
    EXPECT_EQ(copy.type(), TYPE_STR);

    Record r("r");
    // One named variant becomes two properties of the record: "p" gives "p_n" for the name and
    // "p_v" for the value.
    EXPECT_TRUE(n.writeAsProperty("p", r));
    EXPECT_EQ(r("p_n").toString(), "speed");
    EXPECT_EQ(r("p_v").toDouble(), 3.5);

    NamedVariant back;
    EXPECT_TRUE(back.readAsProperty("p", r));
    EXPECT_EQ(back.name(), "speed");
    EXPECT_EQ(back.const_value().compare(n.const_value()), 0);
    NamedVariant missing("kept");
    // Without properties under "q" the read answers false and leaves the target's name as it was.
    EXPECT_FALSE(missing.readAsProperty("q", r));
    EXPECT_EQ(missing.name(), "kept");
}

}  // namespace
