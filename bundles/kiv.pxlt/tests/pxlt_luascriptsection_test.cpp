// A script section travels as a record of four keys: written and read back whole, the kind as
// a one-byte character, absent keys leaving their fields, other keys kept.

#include <gtest/gtest.h>

#include "kiv.pxlt/script/luascriptsection.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

using kiv::data::Record;
using kiv::pxlt::LuaScriptSection;

TEST(LuaScriptSectionTest, TheRecordFormRoundTrips) {
    for (int kind : {0, 3, 13, 14, 15}) {
        LuaScriptSection written(kind, "m1_changed", L"<b>标题</b>", L"print('代码')");
        // The flag is raised before writing so that the last check of the loop means something: it
        // does not travel with the record, and the section read back reports itself unmodified.
        written.setModified(true);
        Record record("any");
        // A foreign key is stored before writeTo runs, so clearing the record or rebuilding it
        // from scratch would lose the 7 and fail here.
        record.setValueByName("other", 7);
        written.writeTo(record);
        kiv::data::Variant stored;
        ASSERT_TRUE(record.getValueByName("scripttype", stored));
        // The kind is an int in the class, so storing it unconverted would give a different
        // variant type even though the number would still read back correctly.
        EXPECT_EQ(stored.type(), kiv::data::Variant(char(0)).type()) << "one-byte character";
        int other = 0;
        EXPECT_TRUE(record.getValueByName("other", other));
        EXPECT_EQ(other, 7);

        LuaScriptSection read;
        read.readFrom(record);
        EXPECT_EQ(read.kind(), kind);
        EXPECT_EQ(read.name(), "m1_changed");
        EXPECT_EQ(read.title, L"<b>标题</b>");
        EXPECT_EQ(read.code, L"print('代码')");
        EXPECT_FALSE(read.isModified());
    }
}

TEST(LuaScriptSectionTest, AbsentKeysKeepTheirFields) {
    LuaScriptSection section(2, "go", L"t", L"old");
    Record codeOnly("r");
    codeOnly.setValueByName("code", std::string("narrow()"));
    section.readFrom(codeOnly);
    EXPECT_EQ(section.kind(), 2);
    EXPECT_EQ(section.name(), "go");
    EXPECT_EQ(section.title, L"t");
    EXPECT_EQ(section.code, L"narrow()");
    LuaScriptSection none;
    // 15 is also among the kinds sent round above, so that case cannot tell a kind that was read
    // from this default; the other four can.
    EXPECT_EQ(none.kind(), 15);
    EXPECT_TRUE(none.name().empty());
}

}  // namespace
