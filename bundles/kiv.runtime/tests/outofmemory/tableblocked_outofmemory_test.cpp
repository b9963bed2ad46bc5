// A taken blocked table when an allocation fails while a block of it is read. A program of its
// own: the operators new and delete are replaced here, for every test of the program.

#include <gtest/gtest.h>

#include <cstdio>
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

// A getter of a row whose block is not read yet does not throw when the block's read runs out
// of memory: the row's cell is then read right, or the block is refused and the table is not
// written. Every allocation of the read fails in turn.
TEST(TableBlockedOutOfMemory, AGetterOfARowNotReadYetDoesNotThrow) {
    BTable source;
    ASSERT_TRUE(prepare(source));
    std::vector<std::string> ids;
    for (int row = 0; row < kRows; ++row) {
        char id[40];
        std::snprintf(id, sizeof id, "0000abcd-0000-4000-8000-%012d", row);
        ids.push_back(id);
    }
    ASSERT_TRUE(source.createByIdArray(ids));
    for (int row = 0; row < kRows; ++row) {
        // An empty text is made as a text of the store's, not held: its read allocates.
        const std::wstring title = row % 11 == 0 ? std::wstring() : L"第" + std::to_wstring(row);
        ASSERT_TRUE(source.setValue(row, L"title", title));
        ASSERT_TRUE(source.setValue(row, L"no", 3 * row));
    }
    ByteArray form;
    ASSERT_TRUE(source.writeBlocked(form));
    const kivtest::Bytes bytes = kivtest::bytesOf(form);
    for (long failAt = 0;; ++failAt) {
        BTable taken;
        ASSERT_TRUE(prepare(taken));
        ByteArray in = kivtest::arrayOf(bytes);
        ASSERT_TRUE(taken.takeData(in, false));
        kiv::IProvider& writable = *taken.data()->store();
        const int column = writable.metaDefine().find(L"no").index();
        const kiv::IProvider& store = writable;
        kiv::data::Variant::Value value{};
        uint8_t status = 0;
        kivtest::allocationsBeforeFailure = failAt;
        bool found = false;
        EXPECT_NO_THROW(found = store.cellAt(1500, column, value, status)) << failAt;
        const bool ranOut = kivtest::allocationFailed();
        int no = -1;
        taken.getValue(1500, L"no", no);
        ByteArray out;
        EXPECT_TRUE((found && no == 4500) || !taken.write(out)) << "failing at " << failAt;
        if (!ranOut) break;
    }
}

}  // namespace
