// Writing a record over one of the same shape when an allocation fails. A program of its own: the
// operators new and delete are replaced here, for every test of the program.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/recordoverwrite.h"
#include "kiv/data/variant.h"
#include "kivtest/failingallocation.h"

namespace {

using kiv::data::Record;

// "root" {n, t} with "a" {w, r = "held" {t, "c" {n}}} and "b" {t}; the texts end in `tag`.
void fill(Record& root, int n, const std::string& tag) {
    root.setValueByName("n", n);
    root.setValueByName("t", "top " + tag);
    Record& a = root.push("a");
    a.setValueByName("w", kiv::toWString("wide " + tag));
    Record held("held");
    held.setValueByName("t", "held " + tag);
    held.push("c").setValueByName("n", n + 1);
    a.setValueByName("r", held);
    root.push("b").setValueByName("t", "second " + tag);
}

// Whichever allocation fails, the record is either as it was (the write threw) or the
// source's in every value: never part of each.
TEST(RecordOverwriteOutOfMemory, AFailedCopyLeavesTheRecordAsItWas) {
    for (long failAt = 0;; ++failAt) {
        Record into("root");
        fill(into, 0, "old");
        Record source("root");
        fill(source, 10, "new, long enough to need a heap block of its own");
        Record before("root");
        before.copyFrom(into);
        bool threw = false;
        bool written = false;
        kivtest::allocationsBeforeFailure = failAt;
        try {
            written = kiv::data::overwriteSameShape(into, source);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        const bool ranOut = kivtest::allocationFailed();
        EXPECT_NE(threw, written) << "failing at " << failAt;
        EXPECT_TRUE(Record::compare(into, threw ? before : source)) << "failing at " << failAt;
        if (!ranOut) break;
    }
}

}  // namespace
