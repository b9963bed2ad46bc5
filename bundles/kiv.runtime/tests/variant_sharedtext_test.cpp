/*
 * Checks that variants holding the same wide text share one text object until one of them is
 * changed, and that the change stays with the variant that made it. Most tests build a group by
 * copying and assigning, compare the addresses wideText() answers to see whether the text is
 * shared, write through one holder and read the others back. A table of writers drives the first
 * test, which tries each entry on each member of the group. The rest cover pointers handed out for
 * writing, slots borrowed from or copied for a caller, texts inside records, and copies made on
 * several threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

using kiv::ByteArray;
using kiv::data::Record;
using kiv::data::Variant;
using namespace kiv::type;

namespace {

const std::wstring kText = L"温度测点 TI-101";

// EXPECT_TRUE records a failure and goes on, so the buffer is returned even when write() fails. A
// caller that reads the bytes back must first move the position to the start.
ByteArray binaryOf(const Variant& v) {
    ByteArray out;
    EXPECT_TRUE(v.write(out));
    return out;
}

// Every way a variant's wide text changes; each leaves the variants sharing the text alone.
struct Writer {
    const char* name;
    std::function<void(Variant&)> write;
    // What toWString() must answer on the written variant; empty for the entries that leave it
    // without a wide text.
    std::wstring expected;
};

const std::vector<Writer>& writers() {
    // Built on the first call, which comes from a running test, so kText is already initialised
    // when the append entry computes its expected text.
    static const std::vector<Writer> cases = {
        {"set a wide text", [](Variant& v) { v.set(std::wstring(L"新值")); }, L"新值"},
        {"set a wide C text", [](Variant& v) { v.set(L"c text"); }, L"c text"},
        {"write through toWStringPtr", [](Variant& v) { *v.toWStringPtr() = L"via pointer"; },
         L"via pointer"},
        {"append through toWStringPtr", [](Variant& v) { v.toWStringPtr()->append(L"!"); },
         kText + L"!"},
        {"write through the slot", [](Variant& v) { *v.value().wstr = L"via slot"; }, L"via slot"},
        {"assign a plain text variant",
         [](Variant& v) {
             // This text has one holder, so the assignment starts from an unshared source; the
             // next entry covers a source that is already shared.
             Variant plain;
             plain.fromString("from text", TYPE_WSTR);
             v = plain;
         },
         L"from text"},
        {"assign a shared text variant",
         [](Variant& v) {
             const Variant other(std::wstring(L"other"));
             // The second holder makes the text shared at the moment of the assignment. Both
             // locals die when the lambda ends, and v must still read the text.
             const Variant keep(other);
             v = other;
         },
         L"other"},
        {"parse a text", [](Variant& v) { ASSERT_TRUE(v.fromString("parsed", TYPE_WSTR)); },
         L"parsed"},
        {"read the binary form",
         [](Variant& v) {
             ByteArray bytes = binaryOf(Variant(std::wstring(L"read back")));
             // ASSERT_TRUE returns from the enclosing function, here just the lambda, so after a
             // failure the test still checks all three variants.
             ASSERT_TRUE(bytes.setPosition(0));
             ASSERT_TRUE(v.read(bytes));
         },
         L"read back"},
        {"set a number", [](Variant& v) { v.set(7); }, L""},
        {"clear", [](Variant& v) { v.clear(); }, L""},
    };
    return cases;
}

// A source, its copy and a variant assigned from the copy; whichever is written, the other two
// keep the text.
TEST(VariantSharedText, AVariantChangedAnyWayLeavesTheOthersSharingItsText) {
    // The order matches the array of pointers below, so one index names and selects the same
    // variant.
    const char* const roles[] = {"source", "copy", "assigned"};
    for (const Writer& writer : writers()) {
        // Eleven writers times three roles make 33 rounds. Each round builds a new trio, so no
        // write carries over into the next.
        for (int written = 0; written < 3; ++written) {
            SCOPED_TRACE(std::string(writer.name) + ", written: " + roles[written]);
            Variant source(kText);
            Variant copy(source);
            Variant assigned;
            assigned = copy;
            Variant* sharing[] = {&source, &copy, &assigned};
            writer.write(*sharing[written]);
            for (int i = 0; i < 3; ++i) {
                // With the append entry and written 1, the copy must read kText plus "!", while
                // source and assigned still read kText.
                EXPECT_EQ(sharing[i]->toWString(), i == written ? writer.expected : kText)
                    << roles[i];
            }
        }
    }
}

TEST(VariantSharedText, CopiesReadTheSameTextWithoutCopyingIt) {
    const Variant source(kText);
    const Variant copy(source);
    // Starting from a number, the target has no wide text of its own to reuse, so the assignment
    // can share the source's.
    Variant assigned(7);
    assigned = copy;
    // Checked first because two null pointers would also compare equal and let the sharing checks
    // below pass for nothing.
    ASSERT_NE(source.wideText(), nullptr);
    EXPECT_EQ(copy.wideText(), source.wideText());
    EXPECT_EQ(assigned.wideText(), source.wideText());
    EXPECT_EQ(Variant(7).wideText(), nullptr);
    EXPECT_EQ(Variant(std::string("narrow")).wideText(), nullptr);
}

// A text of the variant's own takes the assigned text in place, keeping its text object.
TEST(VariantSharedText, AnOwnTextIsAssignedInPlace) {
    const Variant source(kText);
    Variant over(std::wstring(L"before"));
    // Taken before the assignment: an unchanged address shows that the characters went into the
    // existing object and that the source's object was not shared.
    const std::wstring* before = over.wideText();
    over = source;
    EXPECT_EQ(over.wideText(), before);
    EXPECT_EQ(over.toWString(), kText);
    EXPECT_NE(source.wideText(), before);
}

// A variant cannot see writes made through a pointer it has handed out. Copies taken after that
// must therefore hold a text of their own, or the later write would show in them.
TEST(VariantSharedText, AWritablePointerStaysItsVariantsAcrossLaterCopies) {
    for (bool throughSlot : {false, true}) {
        SCOPED_TRACE(throughSlot ? "slot" : "toWStringPtr");
        Variant source(kText);
        // Shares the text before the pointer is asked for, so handing the pointer out has to part
        // source from this copy.
        const Variant earlier(source);
        std::wstring* text = throughSlot ? source.value().wstr : source.toWStringPtr();
        const Variant later(source);
        Variant assigned;
        assigned = source;
        *text = L"written";
        EXPECT_EQ(source.toWString(), L"written");
        EXPECT_EQ(earlier.toWString(), kText);
        EXPECT_EQ(later.toWString(), kText);
        EXPECT_EQ(assigned.toWString(), kText);
        // The text stays where it was while the variant keeps a wide text.
        source.set(std::wstring(L"again"));
        EXPECT_EQ(source.toWStringPtr(), text);
        EXPECT_EQ(*text, L"again");
    }
}

TEST(VariantSharedText, CopiesWriteTheSameStoredForms) {
    const Variant source(kText);
    const Variant copy(source);
    const ByteArray a = binaryOf(source);
    const ByteArray b = binaryOf(copy);
    // The lengths must match first: std::equal takes no end for the second buffer and would read
    // as many bytes from b as a has.
    ASSERT_EQ(a.getLength(), b.getLength());
    EXPECT_TRUE(std::equal(a.getBuffer(), a.getBuffer() + a.getLength(), b.getBuffer()));
    std::string narrowA;
    std::string narrowB;
    source.convertToString(narrowA);
    copy.convertToString(narrowB);
    EXPECT_EQ(narrowA, narrowB);
    EXPECT_EQ(source.compare(copy), 0);
}

// A borrowed slot (a text object of the caller's) is written in place and never freed.
TEST(VariantSharedText, ABorrowedTextIsWrittenInPlaceAndStaysTheCallers) {
    std::wstring callers = L"caller's";
    Variant::Value slot{};
    slot.wstr = &callers;
    Variant borrowed;
    borrowed.attach(TYPE_WSTR, slot);
    const Variant shared(kText);
    // The characters are copied into the caller's string; sharing the source's object here would
    // leave callers unchanged.
    borrowed = shared;
    EXPECT_EQ(callers, kText);
    borrowed.set(std::wstring(L"set"));
    EXPECT_EQ(callers, L"set");
    // The copy must not point at the caller's string, whose lifetime it does not control.
    const Variant copy(borrowed);
    borrowed.detach();
    EXPECT_EQ(copy.toWString(), L"set");
    EXPECT_EQ(shared.toWString(), kText);
}

// Raw slots made from a shared text are text objects of their own, freed as such.
TEST(VariantSharedText, RawCopiesOfASharedTextAreTheirOwn) {
    const Variant source(kText);
    const Variant copy(source);
    Variant::Value raw{};
    // Converting a wide text to its own kind still makes a new object, which the caller owns and
    // gives back with releaseValue().
    ASSERT_TRUE(Variant::convertValueTo(TYPE_WSTR, source.const_value(), TYPE_WSTR, raw));
    ASSERT_NE(raw.wstr, nullptr);
    EXPECT_NE(raw.wstr, source.wideText());
    *raw.wstr = L"raw";
    // Frees the raw text only; the reads that follow would fail if the shared one had gone with
    // it.
    Variant::releaseValue(TYPE_WSTR, raw);
    EXPECT_EQ(source.toWString(), kText);
    EXPECT_EQ(copy.toWString(), kText);
}

TEST(VariantSharedText, ARecordsCopySharesItsTextsAndChangesApart) {
    Record source("source");
    source.setValueByName("_title", kText);
    // clone() answers a record that the caller must give back with Record::release().
    Record& cloned = source.clone();
    Record copied("copied");
    ASSERT_TRUE(copied.copyFrom(source));
    for (Record* copy : {&cloned, &copied}) {
        SCOPED_TRACE(copy->keyword());
        EXPECT_EQ(copy->getValueByName("_title").wideText(),
                  source.getValueByName("_title").wideText());
    }
    // One record replaces its value by name and the other writes in place through the pointer;
    // neither way may reach the source.
    cloned.setValueByName("_title", std::wstring(L"changed"));
    *copied.getValueByName("_title").toWStringPtr() = L"written";
    EXPECT_EQ(source.getValueByName("_title").toWString(), kText);
    EXPECT_EQ(cloned.getValueByName("_title").toWString(), L"changed");
    EXPECT_EQ(copied.getValueByName("_title").toWString(), L"written");
    Record::release(&cloned);
}

// Copies made, read and dropped on several threads at once; the source stays whole.
TEST(VariantSharedText, CopiesLiveAndDieOnSeveralThreads) {
    Record source("source");
    for (int i = 0; i < 32; ++i) {
        source.setValueByName("t" + std::to_string(i), kText + std::to_wstring(i));
    }
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so the counters need no lock, and they are read only
    // after the joins.
    std::vector<int> wrong(kThreads, 0);
    for (int w = 0; w < kThreads; ++w) {
        Record& handed = source.clone();
        // Capturing handed by reference binds to the cloned record itself, which outlives this
        // loop pass. w is captured by value because the loop goes on changing it.
        threads.emplace_back([&handed, &wrong, w] {
            for (int r = 0; r < kRounds; ++r) {
                Record copy("copy");
                copy.copyFrom(handed);
                // The names repeat after 32 rounds; round 199 reads t7, as 199 % 32 is 7.
                const std::string name = "t" + std::to_string(r % 32);
                if (copy.getValueByName(name).toWString() != kText + std::to_wstring(r % 32)) {
                    ++wrong[w];
                }
                // In 67 of the 200 rounds a shared text is replaced just before the copy dies,
                // while other threads may be reading it.
                if (r % 3 == 0) copy.setValueByName(name, std::wstring(L"mine"));
            }
            Record::release(&handed);
        });
    }
    for (std::thread& t : threads) t.join();
    for (int w = 0; w < kThreads; ++w) EXPECT_EQ(wrong[w], 0) << "thread " << w;
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(source.getValueByName("t" + std::to_string(i)).toWString(),
                  kText + std::to_wstring(i));
    }
}

}  // namespace
