// Properties set and read by name over the accessor rows of a declaration made here: name
// matching, key renaming by the order, all-or-nothing sets, what a get writes, the record kinds.

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "kiv/component/action.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/builder.h"
#include "registered.h"
#include "stranger.h"

namespace {

using kiv::Order;
using kiv::RESULT;
using kiv::data::Record;

// Drives properties by name through the kit's accessor tables against a hand-made panel class and
// checks what reaches its setters and what its getters leave in a record. The fixture fills a
// declaration through declarePanels, seals it, then looks up the component's table on each set or
// get and passes it on with a record and an order. The panel keeps the last values it received and
// counts calls to some of its setters, so a test can tell a refused set from one that called the
// component. The last test works without the fixture, because it needs two declarations at one
// address.
class IPanel : public kiv::BasicComponent {
public:
    // These signatures are bound by member pointer in declarePanels. A parameter added, dropped or
    // moved here needs the same change in the key texts and the key names there: four ints go with
    // four "!l" and four names.
    virtual RESULT setGeometry(int left, int top, int width, int height) = 0;
    virtual RESULT geometry(int& left, int& top, int& width, int& height) = 0;
    virtual RESULT setEnabled(bool enabled) = 0;
    virtual RESULT isEnabled(bool& out) = 0;
    virtual RESULT hasFocus(bool& out) = 0;
    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT setTarget(kiv::IComponent* target) = 0;
    virtual RESULT target(kiv::IComponent*& out) = 0;
    virtual RESULT handle(kiv::Action*& out) = 0;
    virtual RESULT setHandle(kiv::Action* action) = 0;
    virtual RESULT setData(const Record& data) = 0;
    virtual RESULT data(Record& out) = 0;
};

// Without its "widget" every operation answers 0, as widget operations do.
class Panel : public IPanel {
public:
    // Counts the call before looking at the widget, so sets also grows when the setter was reached
    // and refused. That separates a 0 from the setter from a 0 given before any call.
    RESULT setGeometry(int left, int top, int width, int height) override {
        ++sets;
        if (!hasWidget) return kiv::RESULT_NONE;
        box = {left, top, width, height};
        return kiv::RESULT_OK;
    }
    // Leaves all four references alone without a widget, so a get that stored them anyway would
    // show up as extra keys in the record.
    RESULT geometry(int& left, int& top, int& width, int& height) override {
        if (!hasWidget) return kiv::RESULT_NONE;
        left = box[0];
        top = box[1];
        width = box[2];
        height = box[3];
        return kiv::RESULT_OK;
    }
    RESULT setEnabled(bool value) override {
        ++sets;
        enabled = value;
        return kiv::RESULT_OK;
    }
    RESULT isEnabled(bool& out) override {
        out = enabled;
        return kiv::RESULT_OK;
    }
    RESULT hasFocus(bool&) override { return kiv::RESULT_OK; }  // writes nothing
    // Not counted in sets; tests of the title compare the text itself with a value set beforehand.
    RESULT setTitle(const std::wstring& value) override {
        title = value;
        return kiv::RESULT_OK;
    }
    // Keeps the bare pointer without owning it, and takes null as a normal value that still counts
    // as a call.
    RESULT setTarget(kiv::IComponent* component) override {
        ++sets;
        targetSeen = component;
        return kiv::RESULT_OK;
    }
    RESULT target(kiv::IComponent*& out) override {
        out = targetSeen;
        return kiv::RESULT_OK;
    }
    // Hands out the address of the panel's own action, not the one setHandle received, so a get
    // can be checked apart from earlier sets.
    RESULT handle(kiv::Action*& out) override {
        out = &action;
        return kiv::RESULT_OK;
    }
    RESULT setHandle(kiv::Action* value) override {
        ++sets;
        handleSeen = value;
        return kiv::RESULT_OK;
    }
    RESULT setData(const Record& value) override {
        stored.copyFrom(value, true);
        return kiv::RESULT_OK;
    }
    RESULT data(Record& out) override {
        out.copyFrom(stored, true);
        return kiv::RESULT_OK;
    }

    bool hasWidget = true;
    // Calls that reached setGeometry, setEnabled, setTarget or setHandle, refused ones included.
    // setTitle and setData do not count.
    int sets = 0;
    // Left, top, width, height, in the order of the setter's parameters; a vector so that a test
    // compares all four at once.
    std::vector<int> box{0, 0, 0, 0};
    bool enabled = false;
    std::wstring title;
    kiv::IComponent* targetSeen = nullptr;
    kiv::Action action;
    // What setHandle last received; null until then, and null again after a set with the number 0.
    kiv::Action* handleSeen = nullptr;
    Record stored;
};

using kittest::Stranger;

// The class's own name that differs from a common one only in case is never reached.
class Framed : public Panel {
public:
    // Only counts, since the test wants to prove that it is never reached by name.
    RESULT setShadowGeometry(int, int, int, int) {
        ++shadowSets;
        return kiv::RESULT_OK;
    }
    int shadowSets = 0;
};

// Each row gives a getter and a setter, the key text of each, and the record keys by parameter
// position. A direction that is not offered has nullptr and an empty key text, as the setter of
// "Focus" and the getter of "Title". The tests rely on these exact record keys.
void declarePanels(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.panels");
    bundle.interface<IPanel>("kiv.panels.IPanel")
        .property<&IPanel::geometry, &IPanel::setGeometry>("Geometry", ")l )l )l )l", "!l !l !l !l",
                                                           {"_left", "_top", "_width", "_height"})
        .property<&IPanel::isEnabled, &IPanel::setEnabled>("Enabled", ")7", "!7", {"_enabled"})
        .property<&IPanel::hasFocus, nullptr>("Focus", ")7", "", {"_focus"})
        .property<nullptr, &IPanel::setTitle>("Title", "", "#C", {"_title"})
        .property<&IPanel::target, &IPanel::setTarget>("Target", ")ZEkiv.IComponent",
                                                       "!ZEkiv.IComponent", {"_target"})
        .property<&IPanel::handle, &IPanel::setHandle>("ActionHandle", ")M", "$M", {"_handle"})
        .property<&IPanel::data, &IPanel::setData>("Record", ")x", "#x", {"_record"});
    bundle.component<Panel>("kiv.panels.Panel").implements<IPanel>();
    // The interface is named before the class's own property, so "Geometry" is declared ahead of
    // "GEOMETRY". The own row also uses other record keys: if it were picked, a Box record would
    // lack "_l" and the set would fail rather than pass unnoticed.
    bundle.component<Framed>("kiv.panels.Framed")
        .implements<IPanel>()
        .property<nullptr, &Framed::setShadowGeometry>("GEOMETRY", "", "!l !l !l !l",
                                                       {"_l", "_t", "_w", "_h"});
}

// The four values of "Geometry" under their record keys.
struct Box {
    // The keys must be those declarePanels gives "Geometry"; a set without an order finds the
    // values by them alone.
    Box(int left, int top, int width, int height) {
        values.setValueByName("_left", left);
        values.setValueByName("_top", top);
        values.setValueByName("_width", width);
        values.setValueByName("_height", height);
    }
    Record values;
};

// GoogleTest makes a new fixture for each test, so every test starts with a freshly sealed
// declaration and a panel whose count of sets is 0.
class KitAccessor : public ::testing::Test {
protected:
    // The rows go in through the builder first and the declaration is sealed after them; the
    // lookups in set and get come only later.
    KitAccessor() {
        kiv::kit::BundleBuilder builder(declaration_);
        declarePanels(builder);
        declaration_.seal();
    }

    // Finds the table from the component on each call, so one helper serves Panel, Framed and a
    // class the declaration does not know. Without an order argument the record keys of the row
    // apply.
    RESULT set(kiv::IComponent& component, const std::string& name, const Record& values,
               const Order& order = Order::nil()) {
        return kiv::kit::setPropertyByName(kiv::kit::accessorTableOf(declaration_, component),
                                           component, name, values, order);
    }
    // The default order is the one shared empty object, passed by non-const reference. A get must
    // not append to it, or later calls that use it would read under renamed keys.
    RESULT get(kiv::IComponent& component, const std::string& name, Record& out,
               Order& order = Order::nil()) {
        return kiv::kit::getPropertyByName(kiv::kit::accessorTableOf(declaration_, component),
                                           component, name, out, order);
    }

    kiv::kit::BundleDeclaration declaration_;
    Panel panel_;
};

TEST_F(KitAccessor, NamesMatchWithoutRegardToCaseOverTheWholeName) {
    struct Case {
        const char* name;
        RESULT expected;
    };
    // The misses are one character too long, one too short and empty, so neither a prefix match
    // nor trimming would pass.
    const Case cases[] = {
        {"Geometry", kiv::RESULT_OK},         {"geometry", kiv::RESULT_OK},
        {"GEOMETRY", kiv::RESULT_OK},         {"Geometry ", kiv::RESULT_NO_PROPERTY},
        {"Geometr", kiv::RESULT_NO_PROPERTY}, {"", kiv::RESULT_NO_PROPERTY}};
    for (const Case& c : cases) {
        EXPECT_EQ(set(panel_, c.name, Box(1, 2, 3, 4).values), c.expected) << c.name;
        Record out;
        EXPECT_EQ(get(panel_, c.name, out), c.expected) << c.name;
    }
    // The first declared of two names wins, also against a class's own.
    Framed framed;
    // The name fits both "Geometry" and "GEOMETRY". The box shows that the inherited setter ran,
    // the count that the class's own did not.
    EXPECT_EQ(set(framed, "geometry", Box(5, 6, 7, 8).values), kiv::RESULT_OK);
    EXPECT_EQ(framed.box, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(framed.shadowSets, 0);
}

TEST_F(KitAccessor, ASetReadsEveryKeyOrCallsNothing) {
    Box geometry(10, 20, 30, 40);
    Record& values = geometry.values;
    // Three of four keys are still good. The count staying at 0 proves that all arguments are read
    // before the setter is called, not that a half-filled call was undone.
    values.removeProperty("_height");
    EXPECT_EQ(set(panel_, "Geometry", values), kiv::RESULT_NONE);
    EXPECT_EQ(panel_.sets, 0);
    values.setValueByName("_height", "tall");  // no number
    EXPECT_EQ(set(panel_, "Geometry", values), kiv::RESULT_NONE);
    EXPECT_EQ(panel_.sets, 0);
    values.setValueByName("_height", "40");  // decimal text reads as a number
    EXPECT_EQ(set(panel_, "Geometry", values), kiv::RESULT_OK);
    EXPECT_EQ(panel_.box, (std::vector<int>{10, 20, 30, 40}));
    // The setter's own answer is passed on.
    panel_.hasWidget = false;
    EXPECT_EQ(set(panel_, "Geometry", Box(1, 1, 1, 1).values), kiv::RESULT_NONE);
    // One call from the set that worked and one from the set the panel itself refused; the two
    // sets with a bad "_height" added none.
    EXPECT_EQ(panel_.sets, 2);
}

TEST_F(KitAccessor, TheOrderRenamesKeysByPosition) {
    Record values;
    // "_left" is left out on purpose, and the renamed keys all hold 7 while the record keys hold
    // 2, 3 and 4. With the order "x" only position 0 is renamed, so the box becomes 7 from "x",
    // then 2, 3, 4 from the remaining record keys.
    for (const char* key : {"x", "y", "w", "h"}) values.setValueByName(key, 7);
    values.setValueByName("_top", 2);
    values.setValueByName("_width", 3);
    values.setValueByName("_height", 4);
    struct Case {
        const char* order;
        std::vector<int> box;
    };
    const Case cases[] = {{"x,y,w,h", {7, 7, 7, 7}}, {"x", {7, 2, 3, 4}}};
    for (const Case& c : cases) {
        ASSERT_EQ(set(panel_, "Geometry", values, Order(c.order)), kiv::RESULT_OK) << c.order;
        EXPECT_EQ(panel_.box, c.box) << c.order;
    }
    // The shared empty order reads the record keys: "_left" is missing here.
    EXPECT_EQ(set(panel_, "Geometry", values, Order::nil()), kiv::RESULT_NONE);
}

TEST_F(KitAccessor, AGetWritesTheRecordKeysAndAppendsThemToTheOrder) {
    ASSERT_EQ(set(panel_, "Geometry", Box(10, 20, 100, 30).values), kiv::RESULT_OK);
    Record out;
    // A text already stands under the key. The get has to replace the value together with its
    // type, which the check for TYPE_INT32 shows.
    out.setValueByName("_left", "text before");
    Order order("_id");
    ASSERT_EQ(get(panel_, "Geometry", out, order), kiv::RESULT_OK);
    EXPECT_EQ(order.string(), "_id,_left,_top,_width,_height");
    EXPECT_EQ(out.getValueByName("_left").type(), kiv::type::TYPE_INT32);
    int left = 0;
    int height = 0;
    EXPECT_TRUE(out.getValueByName("_left", left));
    EXPECT_TRUE(out.getValueByName("_height", height));
    EXPECT_EQ(left, 10);
    EXPECT_EQ(height, 30);

    // With the shared empty order the record is written all the same.
    Record plain;
    EXPECT_EQ(get(panel_, "Geometry", plain, Order::nil()), kiv::RESULT_OK);
    EXPECT_EQ(plain.propertyCount(), 4u);
    // Appending to the shared order would make this 4 and would spoil every later call that relies
    // on it being empty.
    EXPECT_EQ(Order::nil().count(), 0);

    // A getter that writes nothing stores the starting value.
    Record focus;
    EXPECT_EQ(get(panel_, "Focus", focus), kiv::RESULT_OK);
    // Starts as true so that the false below must come from the record and not from the variable's
    // own start value.
    bool focused = true;
    EXPECT_TRUE(focus.getValueByName("_focus", focused));
    EXPECT_FALSE(focused);

    // A getter that answers 0 writes and appends nothing.
    panel_.hasWidget = false;
    Record none;
    // An order of its own rather than the shared one, so that an append would be visible on it.
    Order untouched;
    EXPECT_EQ(get(panel_, "Geometry", none, untouched), kiv::RESULT_NONE);
    EXPECT_EQ(none.propertyCount(), 0u);
    EXPECT_EQ(untouched.count(), 0);
}

TEST_F(KitAccessor, TheOrderAfterAGetListsItsKeysWhateverItHeldBefore) {
    ASSERT_EQ(set(panel_, "Geometry", Box(10, 20, 100, 30).values), kiv::RESULT_OK);
    // Three ways an order can come to its content: nothing at all, a text given at construction,
    // and an item added later. Count, single items and joined text are all compared, because they
    // must agree whichever way was used.
    Order blank;
    Order text("_id");
    Order items;
    items.addItem("_id");
    struct Case {
        const char* what;
        Order* order;
        std::vector<std::string> keys;
    };
    const std::vector<std::string> geometry = {"_left", "_top", "_width", "_height"};
    const std::vector<std::string> after = {"_id", "_left", "_top", "_width", "_height"};
    const Case cases[] = {
        {"blank", &blank, geometry}, {"text", &text, after}, {"items", &items, after}};
    for (const Case& c : cases) {
        Record out;
        ASSERT_EQ(get(panel_, "Geometry", out, *c.order), kiv::RESULT_OK) << c.what;
        ASSERT_EQ(c.order->count(), static_cast<int>(c.keys.size())) << c.what;
        std::string joined;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(c.order->getItem(static_cast<int>(i), ""), c.keys[i]) << c.what;
            joined += (i > 0 ? "," : "") + c.keys[i];
        }
        EXPECT_EQ(c.order->string(), joined) << c.what;
    }
    // A second get onto the order the first filled appends its keys again.
    Record again;
    // Appending does not look for duplicates: four keys from the loop and the same four again make
    // 8.
    ASSERT_EQ(get(panel_, "Geometry", again, blank), kiv::RESULT_OK);
    EXPECT_EQ(blank.string(), "_left,_top,_width,_height,_left,_top,_width,_height");
    EXPECT_EQ(blank.count(), 8);
}

TEST_F(KitAccessor, ADirectionNotOfferedIs17AndTouchesNothing) {
    Record values;
    // The key and the type fit the row, so the refusal can only come from the missing setter.
    values.setValueByName("_focus", true);
    EXPECT_EQ(set(panel_, "Focus", values), kiv::RESULT_NO_PROPERTY);
    Record out;
    Order order;
    EXPECT_EQ(get(panel_, "Title", out, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(out.propertyCount(), 0u);
    EXPECT_EQ(order.count(), 0);
    // The declaration has no rows for this component's class, so even a common property name with
    // a complete record is not found.
    Stranger stranger;
    EXPECT_EQ(set(stranger, "Geometry", Box(1, 2, 3, 4).values), kiv::RESULT_NO_PROPERTY);
}

TEST_F(KitAccessor, BoolsReadFromOneTrueAndTheirOppositesOnly) {
    struct Case {
        const char* label;
        kiv::data::Variant value;
        RESULT expected;
        bool enabled;
    };
    const Case cases[] = {
        {"\"1\"", kiv::data::Variant("1"), kiv::RESULT_OK, true},
        {"\"true\"", kiv::data::Variant("true"), kiv::RESULT_OK, true},
        {"\"0\"", kiv::data::Variant("0"), kiv::RESULT_OK, false},
        {"1", kiv::data::Variant(1), kiv::RESULT_OK, true},
        {"\"yes\"", kiv::data::Variant("yes"), kiv::RESULT_NONE, false},
    };
    for (const Case& c : cases) {
        // Reset for each case, since the true of an earlier one would otherwise carry over. "0"
        // and "yes" both end at false; only the result tells a value that was read from one that
        // was refused.
        panel_.enabled = false;
        Record values;
        values.setValueByName("_enabled", c.value);
        EXPECT_EQ(set(panel_, "Enabled", values), c.expected) << c.label;
        EXPECT_EQ(panel_.enabled, c.enabled) << c.label;
    }
}

// Components travel as addresses, actions as their numbers; one that names nothing alive is not
// used.
TEST_F(KitAccessor, NumbersAreUsedOnlyForLiveComponentsAndActions) {
    Panel other;
    kittest::Registered registered(other);
    // Readable memory that is no component. Its address has to be refused by looking it up, not by
    // following it.
    long long forged = 0;
    const unsigned long long otherAddress = reinterpret_cast<uintptr_t>(&other);
    const unsigned long long forgedAddress = reinterpret_cast<uintptr_t>(&forged);
    struct Case {
        const char* property;
        const char* key;
        unsigned long long address;
        RESULT expected;
    };
    kiv::Action action;
    uint64_t goneNumber = 0;
    {
        // The number is taken while the action lives and used after the block has destroyed it, so
        // it once was valid and names nothing now.
        kiv::Action gone;
        goneNumber = gone.handleId();
    }
    // 0 stands for null and does reach the setter. In the last case the action is alive, but its
    // address is not its number, so it is refused like a dead one.
    const Case cases[] = {
        {"Target", "_target", otherAddress, kiv::RESULT_OK},
        {"Target", "_target", 0, kiv::RESULT_OK},
        {"Target", "_target", forgedAddress, kiv::RESULT_NONE},
        {"ActionHandle", "_handle", 0, kiv::RESULT_OK},
        {"ActionHandle", "_handle", action.handleId(), kiv::RESULT_OK},
        {"ActionHandle", "_handle", goneNumber, kiv::RESULT_NONE},
        {"ActionHandle", "_handle", reinterpret_cast<uintptr_t>(&action), kiv::RESULT_NONE},
    };
    for (const Case& c : cases) {
        // The count runs on through the loop, so each case compares with its own start: one more
        // call when accepted, none when refused.
        const int before = panel_.sets;
        Record values;
        values.setValueByName(c.key, c.address);
        EXPECT_EQ(set(panel_, c.property, values), c.expected) << c.property << " " << c.address;
        EXPECT_EQ(panel_.sets, before + (c.expected == kiv::RESULT_OK ? 1 : 0));
    }
    // The last accepted handle was the number of this action; the two refused cases after it must
    // not have replaced it.
    EXPECT_EQ(panel_.handleSeen, &action);

    // The loop's last accepted target was 0, which left null in the panel, so a target is set
    // again before it is read back.
    Record target;
    target.setValueByName("_target", otherAddress);
    ASSERT_EQ(set(panel_, "Target", target), kiv::RESULT_OK);
    Record out;
    ASSERT_EQ(get(panel_, "Target", out), kiv::RESULT_OK);
    EXPECT_EQ(out.getValueByName("_target").type(), kiv::type::TYPE_UINT64);
    unsigned long long written = 0;
    EXPECT_TRUE(out.getValueByName("_target", written));
    EXPECT_EQ(written, otherAddress);
    ASSERT_EQ(get(panel_, "ActionHandle", out), kiv::RESULT_OK);
    EXPECT_TRUE(out.getValueByName("_handle", written));
    // The getter answers with the panel's own action, hence its number and not that of the action
    // set above.
    EXPECT_EQ(written, panel_.action.handleId());
}

TEST_F(KitAccessor, RecordsTravelWithTheirKeyword) {
    // The keyword is not a property of the record, so it is checked on its own after the trip
    // through setter and getter.
    Record data("style");
    data.setValueByName("colour", "red");
    data.setValueByName("width", 3);
    Record values;
    values.setValueByName("_record", data);
    ASSERT_EQ(set(panel_, "Record", values), kiv::RESULT_OK);
    Record out;
    ASSERT_EQ(get(panel_, "Record", out), kiv::RESULT_OK);
    Record back;
    ASSERT_TRUE(out.getValueByName("_record", back));
    EXPECT_EQ(back.keyword(), "style");
    std::string colour;
    EXPECT_TRUE(back.getValueByName("colour", colour));
    EXPECT_EQ(colour, "red");
}

// A setter reads a text the record holds in its own kind in place; another kind is converted
// as before, and one that is no text calls nothing.
TEST_F(KitAccessor, TextsReachTheSetterInPlaceOrConverted) {
    struct Case {
        const char* label;
        kiv::data::Variant value;
        RESULT expected;
        std::wstring title;
    };
    const Case cases[] = {
        {"wide", kiv::data::Variant(std::wstring(L"Wide title")), kiv::RESULT_OK, L"Wide title"},
        {"narrow", kiv::data::Variant(std::string("narrow")), kiv::RESULT_OK, L"narrow"},
        {"number", kiv::data::Variant(5), kiv::RESULT_NONE, L"before"},
    };
    for (const Case& c : cases) {
        // A text no case sends, so an untouched title is told apart from one that was set. The
        // number 5 leaves it standing: decimal text is read as an int, but an int is not turned
        // into text.
        panel_.title = L"before";
        Record values;
        values.setValueByName("_title", c.value);
        EXPECT_EQ(set(panel_, "title", values), c.expected) << c.label;
        EXPECT_EQ(panel_.title, c.title) << c.label;
    }
}

// A declaration made where an earlier one was destroyed is looked up as itself.
TEST(KitAccessorTables, ADeclarationAtTheAddressOfAGoneOneAnswersItsOwnRows) {
    using kiv::kit::BundleDeclaration;
    // Bare storage with the declaration's alignment. Both declarations are constructed in it,
    // which forces the same address; its end runs no destructor, so each one is called by hand.
    alignas(BundleDeclaration) unsigned char place[sizeof(BundleDeclaration)];
    Panel panel;
    auto* first = new (place) BundleDeclaration();
    {
        kiv::kit::BundleBuilder builder(*first);
        declarePanels(builder);
        first->seal();
    }
    Record on;
    on.setValueByName("_enabled", true);
    // This lookup has to happen before the first declaration goes: anything remembered under its
    // address would now know the "Enabled" row.
    ASSERT_EQ(kiv::kit::setPropertyByName(kiv::kit::accessorTableOf(*first, panel), panel,
                                          "Enabled", on, Order::nil()),
              kiv::RESULT_OK);
    first->~BundleDeclaration();

    // Same address and same bundle and class names as before, but only "Title" is declared. Only
    // the rows differ.
    auto* second = new (place) BundleDeclaration();
    {
        kiv::kit::BundleBuilder builder(*second);
        builder.name("kiv.panels");
        builder.interface<IPanel>("kiv.panels.IPanel")
            .property<nullptr, &IPanel::setTitle>("Title", "", "#C", {"_title"});
        builder.component<Panel>("kiv.panels.Panel").implements<IPanel>();
        second->seal();
    }
    const kiv::kit::AccessorTable* table = kiv::kit::accessorTableOf(*second, panel);
    // A row left over from the first declaration would answer RESULT_OK here, as the same call did
    // above.
    EXPECT_EQ(kiv::kit::setPropertyByName(table, panel, "Enabled", on, Order::nil()),
              kiv::RESULT_NO_PROPERTY);
    Record title;
    title.setValueByName("_title", std::wstring(L"second"));
    EXPECT_EQ(kiv::kit::setPropertyByName(table, panel, "Title", title, Order::nil()),
              kiv::RESULT_OK);
    EXPECT_EQ(panel.title, L"second");
    second->~BundleDeclaration();
}

}  // namespace
