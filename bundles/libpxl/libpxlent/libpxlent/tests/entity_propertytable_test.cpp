// Property lists: the definition text they write and the reads, writes and copies they serve.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/propertytable.h"

namespace kx {
namespace {

// Exercises PropertyTable<T>, which maps property names to members or functions of an owner and
// also builds the owner's definition text. Gadget supplies one shared table that mixes plain
// members, a guarded writer and a computed value; the tests hand it a fresh Gadget, so changes
// land in the owner and not in the table. Flags covers readers that treat a saved read differently
// from a normal one. The last test leaves these sample types and reads the declared properties of
// the registered built-in classes.
struct Gadget {
    double size = 1;
    std::string label = "a";
    int64_t count = 3;

    static const PropertyTable<Gadget>& properties() {
        using Table = PropertyTable<Gadget>;
        // Built on the first call and shared by later ones. After the entry list come the order,
        // the head and the tail; the head ends and the tail begins with a space because the text
        // joins them exactly as given.
        static const Table table(
            {
                Table::member<&Gadget::size>("size", R"(type="real")"),
                Table::member<&Gadget::label>("label", R"(type="string" access=3)"),
                Table::member<&Gadget::count>("count", R"(type="int")")
                    .writtenBy([](Gadget& owner, const Variable& value) {
                        long long read = 0;
                        // A value that does not convert and a negative one both stop here, before
                        // owner.count is assigned. For -1 the conversion succeeds, read < 0 holds,
                        // and set() reports RES_ERROR with count still 3.
                        if (!value.get(read) || read < 0) return false;
                        owner.count = read;
                        return true;
                    }),
                Table::computed("twice", R"(type="real" access=1)",
                                [](const Gadget& owner, Variable& value, PropertyReadReason) {
                                    // Nothing is stored for this entry: the value is worked out at
                                    // read time, so a size of 2.5 gives 5.0.
                                    value.set(owner.size * 2);
                                    return true;
                                }),
            },
            "label,size", "define{enums{} } ", " services{go{}}");
        return table;
    }
};

TEST(PropertyTable, WritesTheDefinitionTextInEntryOrder) {
    // The order attribute sits inside the properties block after the last entry, while the tail
    // follows that block but stays inside interface. The order string names two of the four
    // entries and does not rearrange them.
    EXPECT_STREQ(Gadget::properties().definitionText(),
                 R"({define{enums{} } interface{properties{size{type="real"} )"
                 R"(label{type="string" access=3} count{type="int"} )"
                 R"(twice{type="real" access=1} order="label,size"} services{go{}}}})");
    // Without order, head or tail; an undeclared entry is read but not written into the text.
    using Table = PropertyTable<Gadget>;
    const Table bare({Table::member<&Gadget::label>("label", "").undeclared(),
                      Table::member<&Gadget::size>("size", R"(type="real")")});
    // label stands first in the list yet leaves no trace here, not even a separating space before
    // size.
    EXPECT_STREQ(bare.definitionText(), R"({interface{properties{size{type="real"}}}})");
    Gadget gadget;
    Variable value;
    ASSERT_EQ(bare.get(gadget, "label", value, PRR_NORMAL), RES_SUCCESS);
    std::string label;
    ASSERT_TRUE(value.get(label));
    EXPECT_EQ(label, "a");
}

TEST(PropertyTable, ReadsAndWritesMembersByName) {
    Gadget gadget;
    const auto& table = Gadget::properties();
    EXPECT_EQ(table.set(gadget, "size", Variable(2.5)), RES_SUCCESS);
    EXPECT_EQ(table.set(gadget, "label", Variable(std::string("b"))), RES_SUCCESS);
    EXPECT_EQ(gadget.size, 2.5);
    EXPECT_EQ(gadget.label, "b");

    Variable value;
    ASSERT_EQ(table.get(gadget, "twice", value, PRR_NORMAL), RES_SUCCESS);
    double twice = 0;
    ASSERT_TRUE(value.get(twice));
    EXPECT_EQ(twice, 5.0);
    // value still holds the number from the previous read, so this also shows that a read replaces
    // the old content, type included.
    ASSERT_EQ(table.get(gadget, "label", value, PRR_NORMAL), RES_SUCCESS);
    std::string label;
    ASSERT_TRUE(value.get(label));
    EXPECT_EQ(label, "b");
}

TEST(PropertyTable, RefusedAndUnknownNamesLeaveTheOwnerAlone) {
    Gadget gadget;
    const auto& table = Gadget::properties();
    struct Case {
        const char* name;
        Variable value;
        RESULT expected;
    };
    const Case cases[] = {
        {"count", Variable(static_cast<long long>(-1)), RES_ERROR},  // refused by its writer
        {"twice", Variable(8.0), RES_UNDEFINE_PROPERTY},             // computed, read-only
        {"colour", Variable(1.0), RES_UNDEFINE_PROPERTY},            // no such property
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.set(gadget, c.name, c.value), c.expected) << c.name;
    }
    // count is the target of the refused write and size is what twice is derived from, so a write
    // that slipped through would show in one of them.
    EXPECT_EQ(gadget.count, 3);
    EXPECT_EQ(gadget.size, 1);
    Variable value;
    EXPECT_EQ(table.get(gadget, "colour", value, PRR_NORMAL), RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(table.find("colour"), nullptr);
}

TEST(PropertyTable, CopiesEveryKeptMember) {
    Gadget source;
    // All three values differ from the defaults target starts with, so a member skipped by the
    // copy is noticed.
    source.size = 7;
    source.label = "copied";
    source.count = 9;
    Gadget target;
    Gadget::properties().copy(target, source);
    EXPECT_EQ(target.size, 7);
    EXPECT_EQ(target.label, "copied");
    EXPECT_EQ(target.count, 9);
}

struct Flags {
    uint8_t align = 1;
    bool shown = true;
};

// The shared readers always answer a normal read and leave a default out of a saved one.
TEST(PropertyTable, DefaultsAreLeftOutOfSavedReadsOnly) {
    using Table = PropertyTable<Flags>;
    // The template argument of each reader repeats the member's default in Flags, 1 and true. The
    // two must agree, or a fresh object would have its defaults saved.
    const Table table({
        Table::field<&Flags::align>("align", "", &Table::readIntegerUnlessDefault<&Flags::align, 1>,
                                    nullptr),
        Table::field<&Flags::shown>("shown", "", &Table::readFlagUnlessDefault<&Flags::shown, true>,
                                    nullptr),
    });
    Flags flags;
    for (const char* name : {"align", "shown"}) {
        Variable normal;
        EXPECT_EQ(table.get(flags, name, normal, PRR_NORMAL), RES_SUCCESS);
        EXPECT_NE(normal.value(), nullptr) << name;
        // A fresh Variable is needed because success alone says nothing here: a default is
        // signalled by the value staying null, and content left from the normal read would hide
        // that.
        Variable saved;
        EXPECT_EQ(table.get(flags, name, saved, PRR_SAVE), RES_SUCCESS);
        EXPECT_EQ(saved.value(), nullptr) << name << " holds its default";
    }
    flags.align = 2;
    flags.shown = false;
    Variable align;
    Variable shown;
    ASSERT_EQ(table.get(flags, "align", align, PRR_SAVE), RES_SUCCESS);
    ASSERT_EQ(table.get(flags, "shown", shown, PRR_SAVE), RES_SUCCESS);
    long long number = 0;
    bool flag = true;
    ASSERT_TRUE(align.get(number));
    ASSERT_TRUE(shown.get(flag));
    EXPECT_EQ(number, 2);
    EXPECT_FALSE(flag);
}

// Each property a built-in class declares itself is one its object reads.
TEST(PropertyTable, BuiltInClassesReadEveryDeclaredProperty) {
    for (const auto& entry : ClassDefine::classDefineMap()) {
        const ClassDefine& define = *entry.second;
        if (define.copyright() != ClassDefine::builtInCopyright() || define.isInterface()) continue;
        std::unique_ptr<DbObject> object(createObject(entry.first, nullptr));
        if (!object) continue;
        for (const auto& property : define.propertyDefine()) {
            Variable value;
            // Any other result passes, an error included, because the check is whether the object
            // knows the name and not what it holds.
            EXPECT_NE(object->get(property.first, value), RES_UNDEFINE_PROPERTY)
                << entry.first << "." << property.first;
        }
    }
}

}  // namespace
}  // namespace kx
