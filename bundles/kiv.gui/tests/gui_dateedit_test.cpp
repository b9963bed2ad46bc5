// The date and time editors: packed decimal dates and times set and read back by name, and
// numbers or texts that name no date refused without a change.

#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <string>

#include "guitestsupport.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::Made;
using kiv::Order;
using kiv::data::Record;

// For a refused row, readBack is the value that a new editor starts with: 20000101 for a date and
// 0 for a time.
struct Case {
    const char* classId;
    const char* name;
    const char* key;
    const char* text;  // the stored value, as text
    kiv::RESULT set;
    unsigned long long readBack;
};

// Times are packed as hours, minutes, seconds and milliseconds: 134501250 is 13:45:01.250, and
// 80000000 is 08:00:00.000 with its leading zero gone. 20261332 fails on month 13 and day 32, and
// 250000000 on hour 25. Property names are matched in either case, as "date" and "Date" show.
TEST(GuiDateEdit, PackedDatesAndTimesRoundTripAndJunkIsRefused) {
    guitest::application();
    const Case cases[] = {
        {"kiv.gui.DateEdit", "date", "_date", "20260317", kiv::RESULT_OK, 20260317},
        {"kiv.gui.DateEdit", "Date", "_date", "20261332", kiv::RESULT_NONE, 20000101},
        {"kiv.gui.DateEdit", "Date", "_date", "soon", kiv::RESULT_NONE, 20000101},
        {"kiv.gui.DateEdit", "MaximumDate", "_maxDate", "20301231", kiv::RESULT_OK, 20301231},
        {"kiv.gui.DateTimeEdit", "Time", "_time", "134501250", kiv::RESULT_OK, 134501250},
        {"kiv.gui.DateTimeEdit", "time", "_time", "250000000", kiv::RESULT_NONE, 0},
        {"kiv.gui.DateTimeEdit", "Date", "_date", "19991231", kiv::RESULT_OK, 19991231},
        {"kiv.gui.DateTimeEdit", "MinimumTime", "_minTime", "80000000", kiv::RESULT_OK, 80000000},
    };
    for (const Case& c : cases) {
        // A new editor for each row keeps an earlier row's value or limit from affecting the next
        // one.
        Made editor(c.classId);
        Record values;
        values.setValueByName(c.key, std::string(c.text));
        EXPECT_EQ(editor->setProperty(c.name, values, Order::nil()), c.set)
            << c.classId << " " << c.name << " " << c.text;
        Record out;
        Order order;
        ASSERT_EQ(editor->getProperty(c.name, out, order), kiv::RESULT_OK);
        // No row expects 1, so a read that leaves the variable alone cannot pass by chance.
        unsigned long long got = 1;
        EXPECT_TRUE(out.getValueByName(c.key, got));
        EXPECT_EQ(got, c.readBack) << c.classId << " " << c.name << " " << c.text;
        // getProperty also hands back the key under which it stored the value, which a caller
        // needs in order to find it in the record.
        EXPECT_EQ(order.string(), c.key);
    }
}

}  // namespace
