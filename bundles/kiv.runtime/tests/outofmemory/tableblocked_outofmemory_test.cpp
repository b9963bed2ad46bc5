// A taken blocked table when an allocation fails while a block of it is read. A program of its
// own: the operators new and delete are replaced here, for every test of the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "../store_tablekit.h"
#include "../tableform_testkit.h"
#include "kiv/base/bytearray.h"
#include "kiv/store/btable.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableobjectimpl.h"
#include "kivtest/failingallocation.h"

namespace {

using kiv::BTable;
using kiv::ByteArray;

const wchar_t* const kMeta = L"blocked.outofmemory.Order";
constexpr int kRows = 2 * static_cast<int>(kiv::TableObjectImpl::kBlockRows) + 10;

bool prepare(BTable& table) {
    static const bool registered =
        kivtest::registerFields(kMeta, {{L"title", L"wstring"}, {L"no", L"int32"}});
    return registered && table.create(kiv::BTABLE_BASE) && table.setMetaDefine(kMeta);
}

// The blocked form of a table of kRows orders, row r titled title(r) and numbered 3 r.
kivtest::Bytes blockedForm(const std::function<std::wstring(int)>& title) {
    BTable source;
    EXPECT_TRUE(prepare(source));
    std::vector<std::string> ids;
    for (int row = 0; row < kRows; ++row) {
        char id[40];
        std::snprintf(id, sizeof id, "0000abcd-0000-4000-8000-%012d", row);
        ids.push_back(id);
    }
    EXPECT_TRUE(source.createByIdArray(ids));
    for (int row = 0; row < kRows; ++row) {
        EXPECT_TRUE(source.setValue(row, L"title", title(row)));
        EXPECT_TRUE(source.setValue(row, L"no", 3 * row));
    }
    ByteArray form;
    EXPECT_TRUE(source.writeBlocked(form));
    return kivtest::bytesOf(form);
}

// Takes the form and reads the field's cell of row 1500, the first, then each allocation of
// the read failing in turn, until a read fails none; `check` looks at the table after each.
void readEachAllocationFailing(const kivtest::Bytes& bytes, const wchar_t* field,
                               const std::function<void(BTable&, bool, long)>& check) {
    for (long failAt = 0;; ++failAt) {
        BTable taken;
        ASSERT_TRUE(prepare(taken));
        ByteArray in = kivtest::arrayOf(bytes);
        ASSERT_TRUE(taken.takeData(in, false));
        kiv::IProvider& writable = *taken.data()->store();
        const int column = writable.metaDefine().find(field).index();
        const kiv::IProvider& store = writable;
        kiv::data::Variant::Value value{};
        uint8_t status = 0;
        kivtest::allocationsBeforeFailure = failAt;
        bool found = false;
        EXPECT_NO_THROW(found = store.cellAt(1500, column, value, status))
            << "failing at " << failAt;
        const bool ranOut = kivtest::allocationFailed();
        check(taken, found, failAt);
        if (!ranOut) break;
    }
}

// A getter of a row whose block is not read yet does not throw when the block's read runs out
// of memory: the row's cell is then read right, or the block is refused and the table is not
// written. Every allocation of the read fails in turn.
TEST(TableBlockedOutOfMemory, AGetterOfARowNotReadYetDoesNotThrow) {
    // An empty text is made as a text of the store's, not held: its read allocates.
    const kivtest::Bytes bytes = blockedForm(
        [](int row) { return row % 11 == 0 ? std::wstring() : L"第" + std::to_wstring(row); });
    readEachAllocationFailing(bytes, L"no", [](BTable& taken, bool found, long failAt) {
        int no = -1;
        taken.getValue(1500, L"no", no);
        ByteArray out;
        EXPECT_TRUE((found && no == 4500) || !taken.write(out)) << "failing at " << failAt;
    });
}

// A getter of a row in a block whose bytes are wrong does not throw either when the record of
// the refused block runs out of memory. Every allocation of the read fails in turn.
TEST(TableBlockedOutOfMemory, AGetterOfARowInACorruptBlockDoesNotThrow) {
    kivtest::Bytes bytes = blockedForm([](int row) { return L"t" + std::to_wstring(row); });
    const std::string word = "t1500";
    auto at = std::search(bytes.begin(), bytes.end(), word.begin(), word.end());
    ASSERT_NE(at, bytes.end());
    // The text's count word, one more: the block no longer ends where the next begins.
    *(at - 4) = static_cast<unsigned char>(*(at - 4) + 1);
    readEachAllocationFailing(bytes, L"title", [](BTable& taken, bool, long failAt) {
        ByteArray out;
        EXPECT_FALSE(taken.write(out)) << "failing at " << failAt;
    });
}

}  // namespace
