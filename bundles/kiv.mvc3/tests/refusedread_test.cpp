// A data set taking a query's answer whose form is lent a range at a time: a range its reader
// refuses fails the take of that table, and the data set's message names the table once with
// the reader's reason.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kiv.mvc3/data/datasetimpl.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/store/btable.h"
#include "kiv/store/formranges.h"
#include "kiv/store/tableobjectimpl.h"
#include "mvc3_testsupport.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

const std::wstring kRefusedItem = L"mvc3test.RefusedItem";

// The blocked form of an items table of `rows` rows.
kiv::ByteArray refusedItemsForm(int rows) {
    kiv::BTable table;
    table.create(kiv::BTableType(0));
    table.setMetaDefine(kRefusedItem);
    for (int row = 0; row < rows; ++row) {
        table.appendObjectById("item" + std::to_string(row));
        table.setValue(row, L"no", row);
        table.setValue(row, L"name", L"泵" + std::to_wstring(row));
    }
    kiv::ByteArray form(0, 512);
    EXPECT_TRUE(table.writeBlocked(form));
    return form;
}

class RefusedReadTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kRefusedItem, {{L"no", L"int32"}, {L"name", L"wstring"}});
    }
};

// Whether the reader refuses the header's page or a later one, the take of the lent table fails
// with its name and the reason alone; the table answered whole beside it is read.
TEST_F(RefusedReadTest, ARefusedRangeNamesTheTakingTableOnceWithTheReason) {
    const struct {
        const char* name;
        unsigned refuseFrom;  // every read reaching past it is refused
        const wchar_t* why;
    } cases[] = {
        {"the header refused", 0, L"the row changed"},
        {"the objects refused", kiv::FormRanges::kPage, L"disk I/O error"},
    };
    const kiv::ByteArray lentForm =
        refusedItemsForm(24 * static_cast<int>(kiv::TableObjectImpl::kBlockRows));
    ASSERT_GT(lentForm.getLength(), 2 * kiv::FormRanges::kPage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record definition("dataset");
        mvc3test::defineTable(definition, L"lent", kRefusedItem);
        mvc3test::defineTable(definition, L"whole", kRefusedItem);
        kiv::mvc3::IDataSet* dataSet = makeDataSet(definition);
        ASSERT_EQ(dataSet->loadConfigure(), RESULT_OK);
        auto* own = dynamic_cast<kiv::mvc3::DataSetImpl*>(dataSet);
        ASSERT_NE(own, nullptr);

        kiv::TakenForms forms;
        auto ranges = std::make_shared<kiv::FormRanges>(
            lentForm.getLength(),
            [&](unsigned at, unsigned n, unsigned char* into, std::wstring& why) {
                if (at + n > c.refuseFrom) {
                    why = c.why;
                    return false;
                }
                std::memcpy(into, lentForm.getBuffer() + at, n);
                return true;
            });
        forms.forms.push_back(kiv::TakenForms::Form{L"lent", ranges});
        Record answer;
        Record& lent = answer.push("table");
        lent.setValueByName("tablename", std::wstring(L"lent"), true);
        lent.setValueByName("data", kiv::ByteArray(), true);
        // The answer's bytes are the lent form's, read as the table asks for them.
        lent.getValueByName("data").toByteArray()->attach(&ranges->bytes());
        Record& whole = answer.push("table");
        whole.setValueByName("tablename", std::wstring(L"whole"), true);
        whole.setValueByName("data", refusedItemsForm(3), true);

        std::wstring message;
        EXPECT_EQ(own->takeData(answer, false, message, &forms), RESULT_NONE);
        EXPECT_EQ(message, L"\n加载表[lent]的数据出现错误：" + std::wstring(c.why) + L"\n")
            << kiv::toString(message);
        std::vector<std::string> ids;
        ASSERT_EQ(tableOf(dataSet, L"whole")->getIdArray(ids), RESULT_OK);
        EXPECT_EQ(ids.size(), 3u);
        release(dataSet);
    }
}

}  // namespace
