/*
 * Checks two process-wide tables: the parent relation between class ids, and the commands that are
 * called by name. Relations are entered through the table object or the C functions, both reaching
 * the same instance, and queries climb from a class towards its ancestors. No test removes a
 * relation, so each one keeps to its own id prefix. The command test unregisters its names again.
 */
#include <gtest/gtest.h>

#include <string>

#include "kiv/bundle/classrelation.h"
#include "kiv/bundle/commandregistry.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace {

using kiv::ClassRelationTable;

ClassRelationTable& relations() {
    return ClassRelationTable::instance();
}

// insert() takes the parent first and the child second, and check() takes the ancestor first. For
// IBase and Leaf the check climbs from Leaf to IMiddle to IBase; asked the other way round it
// finds nothing.
TEST(BundleClassRelation, ChecksFollowTheParentChain) {
    relations().insert("rel.a.IBase", "rel.a.IMiddle");
    relations().insert("rel.a.IMiddle", "rel.a.Leaf");

    struct Case {
        const char* base;
        const char* cls;
        bool expected;
    };
    const Case cases[] = {
        {"rel.a.IBase", "rel.a.Leaf", true},
        {"rel.a.IMiddle", "rel.a.Leaf", true},
        {"rel.a.Leaf", "rel.a.IBase", false},
        {"", "rel.a.Unknown", true},               // an empty base fits everything
        {"kiv.IComponent", "", true},              // the root fits everything, even nothing
        {"rel.a.Unknown", "rel.a.Unknown", true},  // the same id needs no entry
        {"rel.a.IBase", "", false},
        {"rel.a.IBase", "rel.a.Unknown", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(relations().check(c.base, c.cls), c.expected) << c.base << " / " << c.cls;
    }
}

TEST(BundleClassRelation, TheFirstParentStays) {
    relations().insert("rel.b.IFirst", "rel.b.Child");
    // A class has one parent, so this second one is ignored without disturbing the first.
    relations().insert("rel.b.ISecond", "rel.b.Child");
    EXPECT_TRUE(relations().check("rel.b.IFirst", "rel.b.Child"));
    EXPECT_FALSE(relations().check("rel.b.ISecond", "rel.b.Child"));

    // A root entry without parent takes the first parent given later.
    relations().insert("", "rel.b.Root");
    EXPECT_TRUE(relations().contains("rel.b.Root"));
    relations().insert("rel.b.IAbove", "rel.b.Root");
    EXPECT_TRUE(relations().check("rel.b.IAbove", "rel.b.Root"));
    EXPECT_FALSE(relations().contains(""));
}

TEST(BundleClassRelation, ARelationClosingACycleIsRefusedAndChecksEnd) {
    relations().insert("rel.c.A", "rel.c.B");
    relations().insert("rel.c.B", "rel.c.C");
    // A is already above C through B, so this relation is not stored and A stays the top of the
    // chain.
    relations().insert("rel.c.C", "rel.c.A");  // would make A its own ancestor
    relations().insert("rel.c.Self", "rel.c.Self");

    EXPECT_TRUE(relations().check("rel.c.A", "rel.c.C"));
    EXPECT_FALSE(relations().check("rel.c.C", "rel.c.A"));
    // An id that is nowhere in the chain forces the climb to its very end; with a stored cycle it
    // would never get there.
    EXPECT_FALSE(relations().check("rel.c.Missing", "rel.c.C"));
    EXPECT_FALSE(relations().check("rel.c.Missing", "rel.c.Self"));
    // The self relation is refused as a parent, but the class is still known to the table.
    EXPECT_TRUE(relations().contains("rel.c.Self"));
}

TEST(BundleClassRelation, CFunctionsTakeNullAsEmptyOrNothing) {
    kiv_class_relation_register("rel.d.IParent", "rel.d.Child");
    // A null child enters nothing, while the null parent in the next call counts as an empty one,
    // so that class is entered without a parent.
    kiv_class_relation_register("rel.d.IOther", nullptr);
    kiv_class_relation_register(nullptr, "rel.d.Alone");

    EXPECT_EQ(kiv_class_relation_check("rel.d.IParent", "rel.d.Child"), 1);
    // A null base is treated like the empty base, which fits every class; a null class fits only
    // the bases that accept an empty one.
    EXPECT_EQ(kiv_class_relation_check(nullptr, "rel.d.Anything"), 1);
    EXPECT_EQ(kiv_class_relation_check("rel.d.IParent", nullptr), 0);
    EXPECT_EQ(kiv_class_relation_check("rel.d.IOther", "rel.d.Child"), 0);
    EXPECT_FALSE(relations().contains("rel.d.IOther"));
    EXPECT_TRUE(relations().contains("rel.d.Alone"));
}

// Fails before touching the output when the text is absent. The command name is written back so
// the test can see which name the function was called with. The cast to unsigned char is needed
// because toupper is undefined for negative values other than EOF.
bool upperCommand(const std::string& name, const kiv::data::Record& in, kiv::data::Record& out) {
    std::string text;
    if (!in.getValueByName("text", text)) return false;
    for (char& c : text) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    out.setValueByName("text", text).setValueByName("command", name);
    return true;
}

bool refusingCommand(const std::string&, const kiv::data::Record&, kiv::data::Record&) {
    return false;
}

TEST(BundleCommandRegistry, CallsByNameAndKeepsTheFirstFunction) {
    ASSERT_TRUE(kiv::registerCommand("test.upper", upperCommand));
    // The refused registration leaves the first function in place, as the upper-case result below
    // shows.
    EXPECT_FALSE(kiv::registerCommand("test.upper", refusingCommand));

    kiv::data::Record in;
    in.setValueByName("text", "abc");
    kiv::data::Record out;
    EXPECT_TRUE(kiv::command("test.upper", in, out));
    EXPECT_EQ(out.getValueByName("text").toString(), "ABC");
    EXPECT_EQ(out.getValueByName("command").toString(), "test.upper");

    EXPECT_TRUE(kiv::unregisterCommand("test.upper"));
    EXPECT_FALSE(kiv::unregisterCommand("test.upper"));
    EXPECT_FALSE(kiv::command("test.upper", in, out));
    // Once unregistered, the name is free for another function. The false from the call after it
    // is the function's own answer passed on, not a failed lookup.
    EXPECT_TRUE(kiv::registerCommand("test.upper", refusingCommand));
    EXPECT_FALSE(kiv::command("test.upper", in, out));
    kiv::unregisterCommand("test.upper");

    // Registering a null function succeeds, but calling it gives false.
    ASSERT_TRUE(kiv::registerCommand("test.null", nullptr));
    EXPECT_FALSE(kiv::command("test.null", in, out));
    kiv::unregisterCommand("test.null");
}

}  // namespace
