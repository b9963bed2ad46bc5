// The titles of script sections, character for character: parameter lists over a table of
// parameters, flags and kinds, the property accessors, the seven handlers, and names that
// carry markup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.pxlt/script/membersignatures.h"
#include "kiv.pxlt/script/scriptdefineitems.h"
#include "kx/value/parametertable.h"

namespace {

using kiv::pxlt::ParameterItem;
using kiv::pxlt::PropertyItem;
using kiv::pxlt::ServiceItem;
using kx::ParameterTable;

const std::wstring kName = L"<font color=\"DarkBlue\"><b>";
// This piece already opens the parameter list, so each expected text that uses it has to add the
// closing bracket itself, even for an empty list.
const std::wstring kNameEnd = L"</b></font>&nbsp;(";
// The angle brackets around the element type are written as character entities, because a literal
// one would be taken for a tag. This run opens the bracket and the green font; arrayRun closes
// both.
const std::wstring kArrayRun =
    L"<font color=\"SaddleBrown\"><b>std::vector</b></font>&#60;<font color=\"Green\"><b>";

std::wstring plainRun(const wchar_t* type) {
    return std::wstring(L"<font color=\"Green\"><b>") + type + L"</b></font>&nbsp;";
}
std::wstring arrayRun(const wchar_t* type) {
    return kArrayRun + type + L"</b></font>&#62;&nbsp;";
}
std::wstring nameRunOf(const wchar_t* name) {
    return std::wstring(L"<font color=\"Tomato\">") + name + L"</font>";
}

TEST(MemberSignaturesTest, ParameterListsShowTypesOutMarkersAndArrays) {
    // Two flag bits matter here: 0x01 puts "out" before the type and 0x20 turns the type into an
    // array. So 0x21 gives an out array, while 0x2e is 0x20 plus 0x0e, and the three bits of 0x0e
    // leave no trace in the text. The out marker comes after the separating comma, as the second
    // parameter of the last case shows.
    const struct Case {
        const char* what;
        std::vector<ParameterItem> parameters;
        std::wstring service;
    } cases[] = {
        {"no parameters", {}, kName + L"m" + kNameEnd + L")"},
        {"one plain",
         {{"a", ParameterTable::TypeInt, 0}},
         kName + L"m" + kNameEnd + plainRun(L"int") + nameRunOf(L"a") + L")"},
        {"out array",
         {{"v", ParameterTable::TypeReal, 0x21}},
         kName + L"m" + kNameEnd + L"out&nbsp;" + arrayRun(L"real") + nameRunOf(L"v") + L")"},
        {"array in, other bits ignored",
         {{"v", ParameterTable::TypeString, 0x2e}},
         kName + L"m" + kNameEnd + arrayRun(L"string") + nameRunOf(L"v") + L")"},
        {"two parameters",
         {{"a", ParameterTable::TypeBool, 0}, {"b", ParameterTable::TypeObject, 1}},
         kName + L"m" + kNameEnd + plainRun(L"bool") + nameRunOf(L"a") + L",&nbsp;out&nbsp;" +
             plainRun(L"object") + nameRunOf(L"b") + L")"},
    };
    for (const Case& c : cases) {
        ServiceItem service;
        service.name = "m";
        service.parameters = c.parameters;
        EXPECT_EQ(kiv::pxlt::formatServiceSignature(service), c.service) << c.what;
        // The same parameters are formatted a second time from a ParameterTable, against the same
        // expected text. A change to the wording of one formatter has to be made in the other as
        // well, or the two kinds of title drift apart.
        ParameterTable table;
        for (const ParameterItem& p : c.parameters) {
            table.append(p.name, p.type, static_cast<uint8_t>(p.flags));
        }
        EXPECT_EQ(kiv::pxlt::formatParameterTableSignature("m", table), c.service) << c.what;
    }
}

TEST(MemberSignaturesTest, UnknownSlotTypesGiveAnEmptyList) {
    // A slot type that cannot be found is no error for the caller: the title still carries the
    // slot's name, followed by empty brackets. The notify form behaves the same for a type written
    // with an "@" part.
    EXPECT_EQ(kiv::pxlt::formatCSignalSlotSignature("s1", "nothing"),
              kName + L"s1" + kNameEnd + L")");
    EXPECT_EQ(kiv::pxlt::formatNotifySlotSignature("n1", "Nobody@here"),
              kName + L"n1" + kNameEnd + L")");
}

TEST(MemberSignaturesTest, AccessorsShowThePropertyAsTheirParameter) {
    PropertyItem property;
    property.name = "speed";
    property.type = ParameterTable::TypeInt;
    // With 0x01 the setter shows the plain type and no out marker, since the value goes into the
    // script. The name gets the prefix "onSet_", and the hard space before it lies inside the bold
    // run.
    property.access = 0x01;
    EXPECT_EQ(kiv::pxlt::formatPropertySetterSignature(property),
              L"<font color=\"DarkBlue\"><b>&nbsp;onSet_speed</b></font>&nbsp;(" +
                  plainRun(L"int") + nameRunOf(L"speed") + L")");
    // The access value is replaced, not extended, so 0x20 alone is enough for the array form. The
    // getter hands its value back through the parameter, which is why "out" appears although
    // nothing in the property asks for it.
    property.access = 0x20;
    EXPECT_EQ(kiv::pxlt::formatPropertyGetterSignature(property),
              L"<font color=\"DarkBlue\"><b>&nbsp;onGet_speed</b></font>&nbsp;(out&nbsp;" +
                  arrayRun(L"int") + nameRunOf(L"speed") + L")");
}

TEST(MemberSignaturesTest, HandlersHaveTheirFixedTitles) {
    const std::wstring gray = L"<font color=\"gray\"><b>";
    // Builds one handler parameter: a gray "const", the green type, then an escaped ampersand
    // directly against the name. Handler parameters are shown as const references, unlike the
    // service parameters above, so plainRun cannot be used for them.
    auto param = [](const wchar_t* type, const wchar_t* name) {
        return std::wstring(
                   L"<font color=\"gray\"><b>const&nbsp;</b></font><font "
                   L"color=\"Green\"><b>") +
               type + L"</b></font>&nbsp;&amp;<font color=\"Tomato\">" + name + L"</font>";
    };
    // Both heads end in kName and so leave a font and a bold tag open behind the return type. Each
    // expectation closes them after the handler's name, either by hand with "()" or through
    // kNameEnd when parameters follow.
    const std::wstring boolHead = gray + L"bool</b></font>&nbsp;" + kName;
    const std::wstring voidHead = gray + L"void</b></font>&nbsp;" + kName;
    EXPECT_EQ(kiv::pxlt::formatOnInitSignature(), voidHead + L"onInit</b></font>&nbsp;()");
    EXPECT_EQ(kiv::pxlt::formatOnRunSignature(), voidHead + L"onRun</b></font>&nbsp;()");
    EXPECT_EQ(kiv::pxlt::formatOnTranslateSignature(),
              boolHead + L"onTranslate</b></font>&nbsp;()");
    EXPECT_EQ(kiv::pxlt::formatOnDataInitSignature(),
              boolHead + L"onDataInit" + kNameEnd + param(L"Field", L"field") + L")");
    EXPECT_EQ(kiv::pxlt::formatOnDataQuerySignature(),
              boolHead + L"onDataQuery" + kNameEnd + param(L"Data", L"data") + L")");
    EXPECT_EQ(kiv::pxlt::formatOnViewVisibleChangedSignature(),
              boolHead + L"onViewVisibleChanged" + kNameEnd + param(L"bool", L"bVisible") + L")");
    // The order of the six parameters is part of the expected title: field, value, vtype, dt,
    // alarmCode, vformat, with a comma and a hard space between neighbours.
    EXPECT_EQ(kiv::pxlt::formatOnDataChangedSignature(),
              boolHead + L"onDataChanged" + kNameEnd + param(L"String", L"field") + L",&nbsp;" +
                  param(L"Variable", L"value") + L",&nbsp;" + param(L"Int", L"vtype") + L",&nbsp;" +
                  param(L"DateTime", L"dt") + L",&nbsp;" + param(L"Int", L"alarmCode") +
                  L",&nbsp;" + param(L"String", L"vformat") + L")");
}

// Markup in a name shows literally; plain and non-ASCII names pass unchanged.
TEST(MemberSignaturesTest, NamesFromFilesAreEscaped) {
    ServiceItem service;
    service.name = "<b>x</b>";
    service.parameters = {{"a&b", ParameterTable::TypeInt, 0}};
    // The name and the parameter are escaped before they are put between the tags, so the
    // formatter's own markup stays intact. Each is escaped exactly once: "a&b" becomes "a&amp;b",
    // and a second pass would give "a&amp;amp;b".
    EXPECT_EQ(kiv::pxlt::formatServiceSignature(service), kName + L"&lt;b&gt;x&lt;/b&gt;" +
                                                              kNameEnd + plainRun(L"int") +
                                                              nameRunOf(L"a&amp;b") + L")");
    // The item holds narrow text and the title is wide, so the name has to be decoded as a whole;
    // widening it byte by byte would not give these two characters.
    service.name = "启动";
    service.parameters = {};
    EXPECT_EQ(kiv::pxlt::formatServiceSignature(service), kName + L"启动" + kNameEnd + L")");
}

}  // namespace
