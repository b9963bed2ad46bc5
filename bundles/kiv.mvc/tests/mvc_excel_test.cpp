// The spreadsheet placeholder: it reads nothing, so its caller always takes the failure path
// with an empty record.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kiv.mvc/imodel.h"
#include "kiv/data/record.h"
#include "kivtest/kpccall.h"
#include "mvctesting.h"

namespace {

class MvcExcel : public mvctest::MvcTest {};

TEST_F(MvcExcel, EveryReadEmptiesTheRecordAndFails) {
    kiv::IComponent* component = make("kiv.mvc.Excel");
    auto* sheets = kiv::mvc::IExcel::cast(component);
    ASSERT_NE(sheets, nullptr);
    for (const char* operation : {"readWorkbook", "readSheet"}) {
        std::unique_ptr<kiv::data::Record> out =
            mvctest::parsedRecord("r{ string kept=\"x\"; c{ int32 n=1; } }");
        std::wstring source = L"/tmp/book.xls";
        EXPECT_EQ(kivtest::call(component, operation, source, *out), kiv::RESULT_NONE)
            << operation;
        EXPECT_EQ(out->count(), 0u) << operation;
        EXPECT_FALSE(out->getValueByName("kept").isValueValid()) << operation;
    }
    EXPECT_EQ(kivtest::call(component, "closeWorkbook"), kiv::RESULT_OK);
    EXPECT_EQ(sheets->closeWorkbook(), kiv::RESULT_OK);
}

}  // namespace
