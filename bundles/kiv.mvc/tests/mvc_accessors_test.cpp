// Properties set and read by name on the MVC classes: names compared without regard to case
// over their whole length, values read under the order's keys or the property's own, written
// under the property's own keys and appended to the order.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "mvctesting.h"

namespace {

using kiv::IComponent;
using kiv::Order;
using kiv::RESULT;
using kiv::RESULT_NO_PROPERTY;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

// A table of cases drives most of the checks. Each row sets one property by name from a filled
// record and an order text, then reads a property into an empty record and an empty order, and
// hands both to the row's own check. RESULT_NO_PROPERTY is expected where a name, or that
// direction of access, is not offered, and RESULT_NONE where the name is known but no usable value
// was found. The tests after the table cover what one set and one read cannot show: repeated reads
// into one order, two properties sharing a key, a read result fed to a second component, and a
// referenced component that is released.
class MvcAccessors : public mvctest::MvcTest {};

// A set (with a record filled by `fill` and an order text), then a read of `readName` whose
// record and order `check` looks at.
struct AccessCase {
    // Goes into the scoped trace, so a failure inside the shared loop names its row.
    const char* what;
    const char* classId;
    const char* setName;
    // Runs on an empty record just before the set; a filler that does nothing is how a row passes
    // a missing value.
    std::function<void(Record&)> fill;
    // Empty leaves the choice of keys to the property. Otherwise it lists keys the values are
    // looked up under, as "caption" does for a property whose own key is "_styleDefine".
    const char* orderText;
    // A mismatch is reported without ending the row: the read follows a refused set too, which
    // lets a row show that nothing was kept.
    RESULT setResult;
    // May differ from the name that was set, in case only or as another property: one row sets
    // "Primarykey" and reads "Statue".
    const char* readName;
    RESULT readResult;
    // Called after a refused read as well; the record and order are then expected to be as empty
    // as they were before it.
    std::function<void(const Record&, const Order&)> check;
};

// Reads one key as a T. A failed lookup is reported here and a default value is returned, so the
// caller's comparison still runs. Where a row expects 0 or an empty text, it is this report that
// tells a missing key from an empty value.
template <class T>
T valueOf(const Record& record, const char* key) {
    // The braces give numbers 0 and flags false; without them a failed lookup would return an
    // indeterminate value.
    T value{};
    EXPECT_TRUE(record.getValueByName(key, value)) << key;
    return value;
}

// Built on the first call and kept for the whole run, so the reference handed out stays valid. The
// lambdas capture nothing and depend on no local that could end before them.
const std::vector<AccessCase>& accessCases() {
    static const std::vector<AccessCase> cases = {
        {"a name in odd case sets the property; the flag reads back", "kiv.mvc.ObjectEditor",
         "errorSTATUS", [](Record& r) { r.setValueByName("_bError", true); }, "", RESULT_OK,
         "ErrorStatus", RESULT_OK,
         [](const Record& r, const Order&) { EXPECT_TRUE(valueOf<bool>(r, "_bError")); }},
        {"a name with one more character is no property", "kiv.mvc.ObjectEditor", "ErrorStatusX",
         [](Record& r) { r.setValueByName("_bError", true); }, "", RESULT_NO_PROPERTY,
         "RequiredStatuss", RESULT_NO_PROPERTY,
         [](const Record& r, const Order& o) {
             // A refused read adds neither a key nor an order entry. Both names in this row are
             // one character too long, so a comparison that stopped at the known name's length
             // would accept them.
             EXPECT_EQ(r.propertyCount(), 0u);
             EXPECT_EQ(o.count(), 0);
         }},
        {"the order names the key a value is read from", "kiv.mvc.StyleManager", "StyleDefine",
         [](Record& r) { r.setValueByName("caption", std::string("styles.xml")); }, "caption",
         RESULT_OK, "styledefine", RESULT_OK,
         [](const Record& r, const Order& o) {
             // The value went in under "caption" but comes out under the property's own key: the
             // order given to the set steers only where that set looks, and nothing of it is
             // remembered for the read.
             EXPECT_EQ(valueOf<std::string>(r, "_styleDefine"), "styles.xml");
             EXPECT_EQ(o.getItem(0, ""), "_styleDefine");
         }},
        {"a missing value sets nothing", "kiv.mvc.MetaManager", "MetaDefine", [](Record&) {}, "",
         RESULT_NONE, "MetaDefine", RESULT_OK,
         [](const Record& r, const Order&) {
             // The property still reads, as an empty text, so the set's RESULT_NONE means that no
             // value was found and not that the name is unknown.
             EXPECT_EQ(valueOf<std::string>(r, "_metaDefineID"), "");
         }},
        {"a value under its own key when the order has none for it", "kiv.mvc.MetaManager",
         "EntityDefine",
         [](Record& r) { r.setValueByName("_entityDefineID", std::string("entities")); }, "",
         RESULT_OK, "EntityDefine", RESULT_OK,
         [](const Record& r, const Order&) {
             EXPECT_EQ(valueOf<std::string>(r, "_entityDefineID"), "entities");
         }},
        {"the editors' record is read only, handle first, then field", "kiv.mvc.DateEditor",
         "Record", [](Record& r) { r.setValueByName("_field", std::string("name")); }, "",
         RESULT_NO_PROPERTY, "Record", RESULT_OK,
         [](const Record& r, const Order& o) {
             // The editor was given no record, so the handle reads as 0, and the "name" offered by
             // the refused set does not appear as the field.
             EXPECT_EQ(valueOf<unsigned long long>(r, "_recordHandle"), 0u);
             EXPECT_EQ(valueOf<std::string>(r, "_field"), "");
             // One property can write several keys. The count is asserted first because the two
             // positions looked at next depend on it.
             ASSERT_EQ(o.count(), 2);
             EXPECT_EQ(o.getItem(0, ""), "_recordHandle");
             EXPECT_EQ(o.getItem(1, ""), "_field");
         }},
        {"a write-only definition cannot be read", "kiv.mvc.BusinessObjectMeta", "MetaDefineData",
         [](Record& r) { r.setValueByName("_metaDefineData", Record("class")); }, "", RESULT_OK,
         "MetaDefineData", RESULT_NO_PROPERTY,
         [](const Record& r, const Order& o) {
             // The set was accepted, so the refusal concerns reading alone: one name can be open
             // in one direction and closed in the other.
             EXPECT_EQ(r.propertyCount(), 0u);
             EXPECT_EQ(o.count(), 0);
         }},
        {"the image editor takes a file name as its value and keeps none", "kiv.mvc.ImageEditor",
         "value", [](Record& r) { r.setValueByName("_value", std::wstring(L"图.png")); }, "",
         RESULT_OK, "VALUE", RESULT_OK,
         [](const Record& r, const Order& o) {
             // The set answers RESULT_OK although the file name is not kept, so its result alone
             // does not prove that a value was stored.
             EXPECT_EQ(valueOf<std::wstring>(r, "_value"), L"");
             EXPECT_EQ(o.getItem(0, ""), "_value");
         }},
        {"a render keeps its required flag", "kiv.mvc.DateRender", "RequiredStatus",
         [](Record& r) { r.setValueByName("_bRequired", true); }, "", RESULT_OK, "requiredstatus",
         RESULT_OK,
         [](const Record& r, const Order&) { EXPECT_TRUE(valueOf<bool>(r, "_bRequired")); }},
        {"the context manager keeps no context", "kiv.mvc.ContextManager", "LocalContext",
         [](Record& r) { r.setValueByName("_localContext", Record("user")); }, "", RESULT_OK,
         "LocalContext", RESULT_OK,
         [](const Record& r, const Order&) {
             // The read has to write the key with a record as its value, even though that record
             // is empty.
             Record context;
             EXPECT_TRUE(r.getValueByName("_localContext", context));
             EXPECT_EQ(context.propertyCount(), 0u);
         }},
        {"a class without properties answers 17", "kiv.mvc.DoubleFormator", "Name",
         [](Record& r) { r.setValueByName("_name", std::string("x")); }, "", RESULT_NO_PROPERTY,
         "Name", RESULT_NO_PROPERTY,
         [](const Record& r, const Order&) { EXPECT_EQ(r.propertyCount(), 0u); }},
        {"the navigator keeps its data set", "kiv.mvc.DBNavigator", "DATASET",
         [](Record& r) { r.setValueByName("_dataset", std::string("orders")); }, "", RESULT_OK,
         "Dataset", RESULT_OK,
         [](const Record& r, const Order&) {
             EXPECT_EQ(valueOf<std::string>(r, "_dataset"), "orders");
         }},
        {"the navigator's query module travels under _moduleID", "kiv.mvc.DBNavigator",
         "QueryDialogModule",
         [](Record& r) { r.setValueByName("_moduleID", std::wstring(L"m:查询")); }, "", RESULT_OK,
         "QueryDialogModule", RESULT_OK,
         [](const Record& r, const Order&) {
             // The key cannot be derived from the property's name here: "QueryDialogModule" is
             // stored and read under "_moduleID".
             EXPECT_EQ(valueOf<std::wstring>(r, "_moduleID"), L"m:查询");
         }},
        {"a geometry without its height is not set", "kiv.mvc.DBNavigator", "Geometry",
         [](Record& r) {
             // Three of the four parts are present. The set takes all or nothing: the read after
             // it finds no geometry either, and not the values 1, 2 and 3.
             r.setValueByName("_left", 1);
             r.setValueByName("_top", 2);
             r.setValueByName("_width", 3);
         },
         "", RESULT_NONE, "Geometry", RESULT_NONE,
         [](const Record& r, const Order& o) {
             EXPECT_EQ(r.propertyCount(), 0u);
             EXPECT_EQ(o.count(), 0);
         }},
        {"a chart view keeps a title under the plain key", "kiv.mvc.ChartView", "Title",
         [](Record& r) { r.setValueByName("title", std::wstring(L"产量")); }, "", RESULT_OK,
         "title", RESULT_OK,
         [](const Record& r, const Order&) {
             // This key has no leading underscore, unlike "_name" or "_value", so a key can't be
             // formed by one rule for all classes.
             EXPECT_EQ(valueOf<std::wstring>(r, "title"), L"产量");
         }},
        {"a document view's binding is read only, empty without a definition", "kiv.mvc.DocView",
         "Binding", [](Record& r) { r.setValueByName("binding", std::string("x")); }, "",
         RESULT_NO_PROPERTY, "Binding", RESULT_OK,
         [](const Record& r, const Order&) { EXPECT_EQ(valueOf<std::string>(r, "binding"), ""); }},
        {"a view builds from its definition and gives none back", "kiv.mvc.FormView", "ViewDefine",
         [](Record& r) {
             // The definition is itself a record, nested as a value. Its keyword "form" is what
             // the check uses to tell it from the empty record that the read gives back.
             Record form("form");
             form.setValueByName("dataset", std::string("orders"));
             r.setValueByName("_viewDefine", form);
         },
         "", RESULT_OK, "ViewDefine", RESULT_OK,
         [](const Record& r, const Order&) {
             Record define;
             EXPECT_TRUE(r.getValueByName("_viewDefine", define));
             EXPECT_EQ(define.keyword(), "");
         }},
        {"a property view needs both definitions", "kiv.mvc.PropertyView", "PropertyDefine",
         [](Record& r) { r.setValueByName("_propertyDefine", Record("properties")); }, "",
         RESULT_NONE, "PropertyDefine", RESULT_NO_PROPERTY,
         [](const Record& r, const Order&) { EXPECT_EQ(r.propertyCount(), 0u); }},
        {"a list's read-only flag in lower case", "kiv.mvc.BusinessObjectList", "readonly",
         [](Record& r) { r.setValueByName("_readOnly", true); }, "", RESULT_OK, "ReadOnly",
         RESULT_OK,
         [](const Record& r, const Order&) { EXPECT_TRUE(valueOf<bool>(r, "_readOnly")); }},
        {"a list's count is read only", "kiv.mvc.BusinessObjectList", "Count",
         [](Record& r) { r.setValueByName("_count", 4); }, "", RESULT_NO_PROPERTY, "count",
         RESULT_OK,
         [](const Record& r, const Order& o) {
             // The list is empty, so it answers 0; a 4 here would mean that the refused set had
             // reached it.
             EXPECT_EQ(valueOf<int>(r, "_count"), 0);
             EXPECT_EQ(o.getItem(0, ""), "_count");
         }},
        {"a list's sorter needs both keys and reads as two", "kiv.mvc.BusinessObjectList", "Sorter",
         [](Record& r) { r.setValueByName("ascend", true); }, "", RESULT_NONE, "Sorter", RESULT_OK,
         [](const Record& r, const Order& o) {
             // With "ascend" alone the sorter is not set, so the fields stay empty. The read still
             // lists both keys, the direction before the fields.
             EXPECT_EQ(valueOf<std::string>(r, "fields"), "");
             ASSERT_EQ(o.count(), 2);
             EXPECT_EQ(o.getItem(0, ""), "ascend");
             EXPECT_EQ(o.getItem(1, ""), "fields");
         }},
        {"a list keeps no load URL", "kiv.mvc.BusinessObjectList", "LOADURL",
         [](Record& r) { r.setValueByName("_loadURL", std::string("x")); }, "", RESULT_OK,
         "loadURL", RESULT_OK,
         [](const Record& r, const Order&) { EXPECT_EQ(valueOf<std::string>(r, "_loadURL"), ""); }},
        {"a list's filter is a record; one without the switch is refused",
         "kiv.mvc.BusinessObjectList", "Filter",
         [](Record& r) { r.setValueByName("filterCondition", Record("condition")); }, "",
         RESULT_NONE, "Filter", RESULT_OK,
         [](const Record& r, const Order&) {
             // Looked at through a pointer, which is null when the value is no record. A failed
             // assertion leaves only this lambda, and the loop goes on with the next row.
             const Record* condition = r.getValueByName("filterCondition").toRecord();
             ASSERT_NE(condition, nullptr);
             EXPECT_EQ(condition->propertyCount(), 0u);
         }},
        {"a list's primary key and state are read only", "kiv.mvc.BusinessObjectList", "Primarykey",
         [](Record& r) { r.setValueByName("_primarykey", std::string("id")); }, "",
         RESULT_NO_PROPERTY, "Statue", RESULT_OK,
         [](const Record& r, const Order&) { EXPECT_EQ(valueOf<int>(r, "_statue"), 1); }},
        {"the data provider's URL goes under a lower-case key", "kiv.mvc.LocalDataProvider",
         "DATAURL", [](Record& r) { r.setValueByName("_dataurl", std::string("kiv.app.data")); },
         "", RESULT_OK, "DataUrl", RESULT_OK,
         [](const Record& r, const Order& o) {
             // The key is lower case throughout although the property is read as "DataUrl": the
             // name's case is free, but the key is checked as written here.
             EXPECT_EQ(valueOf<std::string>(r, "_dataurl"), "kiv.app.data");
             EXPECT_EQ(o.getItem(0, ""), "_dataurl");
         }},
        {"a property view takes both definitions, in order", "kiv.mvc.PropertyView",
         "propertydefine",
         [](Record& r) {
             // One definition lies under a key the order names, the other under its own key, so a
             // single set combines both ways of finding a value. The row reads "Name" afterwards
             // because "PropertyDefine" itself can't be read.
             r.setValueByName("design", Record("designs"));
             r.setValueByName("_propertyDefine", Record("properties"));
         },
         "design", RESULT_OK, "Name", RESULT_OK,
         [](const Record& r, const Order&) { EXPECT_EQ(valueOf<std::string>(r, "_name"), ""); }},
    };
    return cases;
}

TEST_F(MvcAccessors, SetThenReadByNameAsTheTableSays) {
    for (const AccessCase& c : accessCases()) {
        SCOPED_TRACE(c.what);
        IComponent* component = make(c.classId);
        // Ends the whole test, not just the row, since every later step needs the component.
        ASSERT_NE(component, nullptr);
        Record values;
        c.fill(values);
        Order order(c.orderText);
        EXPECT_EQ(component->setProperty(c.setName, values, order), c.setResult);
        // A record and order apart from those of the set. Reusing `values` would let a value
        // filled in for the set pass as one read back.
        Record read;
        Order written;
        EXPECT_EQ(component->getProperty(c.readName, read, written), c.readResult);
        c.check(read, written);
    }
}

// The record is keyed by name, so the second read replaces the value and one property remains. The
// order is a list, so the same key is entered again and two items remain.
TEST_F(MvcAccessors, OneKeyReadTwiceIsAppendedTwiceToOneOrder) {
    IComponent* editor = make("kiv.mvc.ObjectEditor");
    Record read;
    Order order;
    EXPECT_EQ(editor->getProperty("EditorInfo", read, order), RESULT_OK);
    EXPECT_EQ(editor->getProperty("EditorInfo", read, order), RESULT_OK);
    ASSERT_EQ(order.count(), 2);
    EXPECT_EQ(order.getItem(1, ""), "_info");
    EXPECT_EQ(read.propertyCount(), 1u);
}

// Stored module records carry one "_info" for both: the last value written stays.
TEST_F(MvcAccessors, EditorInfoThenPopupInfoLeaveOneSharedKey) {
    IComponent* editor = make("kiv.mvc.ObjectEditor");
    Record values;
    values.setValueByName("_info", std::string("filter.id"));
    EXPECT_EQ(editor->setProperty("EditorInfo", values, Order::nil()), RESULT_OK);
    // The same key in the same record is replaced between the two sets. The first property must
    // have kept its own value by then, or the first read below would find the popup's text.
    values.setValueByName("_info", std::wstring(L"选择模块"));
    EXPECT_EQ(editor->setProperty("PopupInfo", values, Order::nil()), RESULT_OK);
    Record read;
    Order order;
    EXPECT_EQ(editor->getProperty("EditorInfo", read, order), RESULT_OK);
    // Has to be checked before the next read, which writes "_info" again in the same record.
    EXPECT_EQ(valueOf<std::string>(read, "_info"), "filter.id");
    EXPECT_EQ(editor->getProperty("PopupInfo", read, order), RESULT_OK);
    EXPECT_EQ(read.propertyCount(), 1u);
    EXPECT_EQ(valueOf<std::wstring>(read, "_info"), L"选择模块");
}

// A column that followed the name follows a rename; an empty column becomes the name.
TEST_F(MvcAccessors, AReadRecordAndOrderSetTheSamePropertyAgain) {
    IComponent* first = make("kiv.mvc.ReferenceInfo");
    Record values;
    values.setValueByName("_name", std::string("owner"));
    // Only the name is set; the column read next answers "owner" without ever having been given a
    // value.
    EXPECT_EQ(first->setProperty("Name", values, Order::nil()), RESULT_OK);
    Record read;
    Order order;
    EXPECT_EQ(first->getProperty("Column", read, order), RESULT_OK);
    EXPECT_EQ(valueOf<std::string>(read, "_column"), "owner");
    // An empty text is a value that is present, so this set answers RESULT_OK, while a key that is
    // missing altogether gives RESULT_NONE in the table above. The "_name" still in the record
    // plays no part in it.
    values.setValueByName("_column", std::string());
    EXPECT_EQ(first->setProperty("Column", values, Order::nil()), RESULT_OK);
    // A fresh pair, because both are handed unchanged to the second component: the order written
    // by a read names the keys that a set looks for.
    Record column;
    Order columnOrder;
    EXPECT_EQ(first->getProperty("Column", column, columnOrder), RESULT_OK);
    EXPECT_EQ(valueOf<std::string>(column, "_column"), "owner");
    // This component never gets a name, so "owner" can reach its column only through the copied
    // record.
    IComponent* second = make("kiv.mvc.ReferenceInfo");
    EXPECT_EQ(second->setProperty("Column", column, columnOrder), RESULT_OK);
    Record copied;
    Order copiedOrder;
    EXPECT_EQ(second->getProperty("Column", copied, copiedOrder), RESULT_OK);
    EXPECT_EQ(valueOf<std::string>(copied, "_column"), "owner");
}

// A component travels by name as its address, used only while it names a live component.
TEST_F(MvcAccessors, AReferenceTypeMustNameALiveComponent) {
    IComponent* reference = make("kiv.mvc.ReferenceInfo");
    IComponent* meta = make("kiv.mvc.BusinessObjectMeta");
    Record values;
    // The address is passed as a plain number, so the record by itself doesn't keep the component
    // alive.
    values.setValueByName("_referenceType",
                          static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(meta)));
    EXPECT_EQ(reference->setProperty("ReferenceType", values, Order::nil()), RESULT_OK);
    Record read;
    Order order;
    EXPECT_EQ(reference->getProperty("ReferenceType", read, order), RESULT_OK);
    EXPECT_EQ(valueOf<unsigned long long>(read, "_referenceType"),
              static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(meta)));
    // A number that names no component is refused at the set; a component that is released later
    // is noticed only at the read.
    values.setValueByName("_referenceType", 0x5eedull);
    EXPECT_EQ(reference->setProperty("ReferenceType", values, Order::nil()), RESULT_NONE);
    release(meta);
    // A new record, so that the address from the earlier read can't be mistaken for this answer.
    // The property stays readable after the release and gives 0 in place of the old address.
    Record gone;
    Order goneOrder;
    EXPECT_EQ(reference->getProperty("ReferenceType", gone, goneOrder), RESULT_OK);
    EXPECT_EQ(valueOf<unsigned long long>(gone, "_referenceType"), 0u);
}

}  // namespace
