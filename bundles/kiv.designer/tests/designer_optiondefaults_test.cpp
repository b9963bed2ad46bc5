// The first start's default locations: each of the four the option record leaves empty gets its
// folder below the given base; what the user set stays.

#include <gtest/gtest.h>

#include <string>

#include "kiv.designer/application/applicationoptions.h"
#include "kiv/data/record.h"

namespace {

using kiv::data::Record;
using kiv::designer::ApplicationOptions;

// The lookup's result is dropped, so a caller cannot tell a failed lookup from an empty value;
// comparing with a full path makes either one fail.
std::wstring text(const Record& option, const char* key) {
    std::wstring value;
    option.getValueByName(key, value);
    return value;
}

TEST(OptionDefaults, AnEmptyRecordGetsAllFourFoldersBelowTheBase) {
    Record option("kiv.designer.option");
    EXPECT_TRUE(ApplicationOptions::fillDefaults(option, L"/d/kivdesigner"));
    EXPECT_EQ(text(option, "ksln"), L"/d/kivdesigner/solutions");
    EXPECT_EQ(text(option, "kprj"), L"/d/kivdesigner/projects");
    EXPECT_EQ(text(option, "cprj"), L"/d/kivdesigner/cpp");
    EXPECT_EQ(text(option, "workspace"), L"/d/kivdesigner/workspace");
    EXPECT_TRUE(ApplicationOptions::isComplete(option));
}

TEST(OptionDefaults, SetLocationsStayAndAFullRecordIsLeftAsItIs) {
    Record option("kiv.designer.option");
    option.setValueByName("kprj", std::wstring(L"/mine/工程"));
    option.setValueByName("ksln", std::wstring());
    // One key is set, one is set but empty and two are absent, so three locations still need
    // filling and the call reports a change.
    EXPECT_TRUE(ApplicationOptions::fillDefaults(option, L"/d"));
    EXPECT_EQ(text(option, "kprj"), L"/mine/工程");
    EXPECT_EQ(text(option, "ksln"), L"/d/solutions") << "an empty value counts as unset";
    // Nothing is empty any more, so the second call reports no change. The check after it shows
    // that the new base was not used either: "cprj" is still below /d.
    EXPECT_FALSE(ApplicationOptions::fillDefaults(option, L"/elsewhere"));
    EXPECT_EQ(text(option, "cprj"), L"/d/cpp");
}

}  // namespace
