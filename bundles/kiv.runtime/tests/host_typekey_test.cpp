/*
 * Checks how short type keys are turned into type names, once in plain form and once in the kiv
 * form. A key's first character gives its form, which decides the output flag, and the next gives
 * the type. Both conversions answer through a name and a flag passed in, so the tests also check
 * what a failed call leaves in them.
 */
#include <gtest/gtest.h>

#include <string>

#include "kiv/support/typekey.h"

namespace {

struct KeyCase {
    const char* key;
    bool ok;
    const char* plainName;  // kiv::convertKeyToType; null when it fails
    const char* kivName;    // kiv::convertKeyToKIVType; null when it fails
    bool output;
};

// For "+l" the '+' sets output to true and the 'l' gives array(int32). After a 'Z' comes one more
// letter and then the type's own name: "+ZEColor" gives "Color". "!i" and "!9" share the plain
// name byte but differ in the kiv form.
const KeyCase kKeyCases[] = {
    {"#C", true, "wstring", "kiv_wstring", false},
    {"!w", true, "wstring", "kiv_wstring", false},
    {"+l", true, "array(int32)", "array(kiv_int32)", true},
    {"*A", true, "bytearray", "kiv_bytearray", false},
    {"^x", true, "record", "kiv_record", false},
    {"+y", true, "kiv_btree", "kiv_btree", true},
    {")o", true, "uint64", "kiv_uint64", true},
    {"-t", true, "uint32", "kiv_uint32", true},
    {"!i", true, "byte", "kiv_uint8", false},
    {"!9", true, "byte", "kiv_byte", false},
    {"~h", true, "char", "kiv_int8", false},
    {"*I", true, "array(datetime)", "array(kiv_datetime)", false},
    {"#ZAPoint", true, "Point", "Point", false},
    {"+ZEColor", true, "Color", "Color", true},
    {"#ZA", true, "", "", false},
};

TEST(HostTypeKeyTest, NamesEachFormAndType) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.key);
        std::string name;
        // Starts as the opposite of the expected value, so the check passes only if the call sets
        // the flag.
        bool output = !c.output;
        EXPECT_TRUE(kiv::convertKeyToType(c.key, name, output));
        EXPECT_EQ(name, c.plainName);
        EXPECT_EQ(output, c.output);
        output = !c.output;
        // The name still holds the plain result here, so the call must replace it and not append.
        EXPECT_TRUE(kiv::convertKeyToKIVType(c.key, name, output));
        EXPECT_EQ(name, c.kivName);
        EXPECT_EQ(output, c.output);
    }
}

TEST(HostTypeKeyTest, RefusesUnknownKeysAndLeavesTheNameAlone) {
    struct Refused {
        const char* key;
        bool kivAccepts;
    };
    // In turn: an unknown type, an unknown form, nothing after the 'Z', and a letter after 'Z'
    // that both refuse. The 'B' in the last key is accepted by the kiv form alone.
    const Refused cases[] = {
        {"#q", false}, {"?l", false}, {"#Z", false}, {"#ZXPoint", false}, {"#ZBPoint", true}};
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.key);
        std::string name = "unchanged";
        bool output = false;
        EXPECT_FALSE(kiv::convertKeyToType(c.key, name, output));
        EXPECT_EQ(name, "unchanged");
        // Comes after the name check because an accepted key overwrites the name.
        EXPECT_EQ(kiv::convertKeyToKIVType(c.key, name, output), c.kivAccepts);
    }
}

TEST(HostTypeKeyTest, FlagReflectsTheFormEvenWhenTheTypeIsUnknown) {
    std::string name;
    bool output = false;
    EXPECT_FALSE(kiv::convertKeyToType("-q", name, output));
    EXPECT_TRUE(output);
    // A key too short to carry a form leaves the flag as it was.
    output = true;
    EXPECT_FALSE(kiv::convertKeyToType("#", name, output));
    EXPECT_TRUE(output);
}

TEST(HostTypeKeyTest, NamedTypeEndsAtTheFirstZeroCharacter) {
    std::string name;
    bool output = false;
    // The length is given because a plain literal would be cut at the zero: 8 characters, the zero
    // and 4 more make 13.
    ASSERT_TRUE(kiv::convertKeyToType(std::string("#ZDPoint\0tail", 13), name, output));
    EXPECT_EQ(name, "Point");
}

}  // namespace
