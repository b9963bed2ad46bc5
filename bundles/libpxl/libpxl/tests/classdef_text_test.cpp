/*
 * Checks how ClassDefine turns a definition text into properties, signals, services, script code
 * and a script machine. A table pairs small texts with the expected result, and one test parses
 * each text into a kx::Data tree, generates a new class from it and compares. Further tests cover
 * logging of bad notification parameters, a second generation on the same class, and writing. The
 * last test reuses the table texts as raw material for random edits. Tests whose texts may hold a
 * script install FakeVMFactory first and end by expecting no live machine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "classdef_testsupport.h"
#include "kx/object/classdefine.h"
#include "log_testsupport.h"

using basetest::LogCatcher;
using classdeftest::FakeVM;
using classdeftest::FakeVMFactory;
using classdeftest::makeClass;
using kx::ClassDefine;
using kx::ParameterTable;

namespace {

using Property = ParameterTable::Property;

// One row of the table. The three flags are compared for each row, also when generation is
// expected to fail, so a rejected text still pins the state it leaves behind.
struct TextCase {
    const char* title;
    const char* text;
    // Expected return value of generateInterface, not of parsing: a rejected text must still be
    // readable as a tree.
    bool accepted;
    // In this table it is true when the text has a define section without singleton=false,
    // declares no property under properties, and has no script section that is put to use. A
    // property dropped for access=0 counts as declared.
    bool singleton;
    // True for a script section even if it is empty, but not for one whose type names another
    // language.
    bool scriptMachine;
    // Extra checks on the generated class; null when the flags say enough.
    std::function<void(const ClassDefine&)> check;
};

// Each case generates a fresh class from its text; the checks read the resulting interface.
const TextCase textCases[] = {
    {"no sections", "r{}", true, false, false,
     [](const ClassDefine& c) { EXPECT_TRUE(c.empty()); }},
    {"define alone keeps the singleton", "r{ define{} }", true, true, false, nullptr},
    {"singleton false without script makes no machine", "r{ define{ singleton=false } }", true,
     false, false, nullptr},
    {"typed properties with access, category and enum",
     R"d(r{ define{ enums{ styles{ t="int"; i{ k="LINE2P"; v=0 } i{ k="PINE2P"; v=1 } } } }
           interface{ properties{
             width{ type="INT"; access=79; category=2 }
             style{ type="int"; enum="styles"; category=3 }
             when{ type="DateTime"; access=65539 }
             hidden{ type="int"; access=0 }
           } } })d",
     true, false, false,
     [](const ClassDefine& c) {
         const Property& width = c.findPropertyDefine("width");
         EXPECT_EQ(width.type(), ParameterTable::TypeInt);
         EXPECT_EQ(width.access(), 79);
         EXPECT_EQ(width.groupIndex(), 2);
         EXPECT_FALSE(width.hasEnum());
         const Property& style = c.findPropertyDefine("style");
         // The text gives style no access, so the default applies.
         EXPECT_EQ(style.access(), Property::AccessDefault);
         EXPECT_TRUE(style.hasEnum());
         EXPECT_EQ(style.enumName(), "styles");
         // 65539 is 65536 + 3, so only the 3 is left.
         EXPECT_EQ(c.findPropertyDefine("when").access(), 3);  // low 16 bits kept
         // With access=0 the property is not defined at all, rather than defined without rights.
         EXPECT_FALSE(c.findPropertyDefine("hidden").isValid());
         // The two i entries are counted; the t value beside them is not.
         EXPECT_EQ(c.enums().const_at("styles").count(), 2);
         EXPECT_FALSE(c.supportDataBindDefine());
     }},
    {"an access of 0 still clears the singleton",
     "r{ define{} interface{ properties{ gone{ type=\"int\"; access=0 } } } }", true, false, false,
     [](const ClassDefine& c) { EXPECT_TRUE(c.propertyDefine().empty()); }},
    {"mapped properties", R"d(r{ define{} interface{ properties{
             level{ map="tank.gauge.value"; access=271 }
             nodot{ map="plain" }
             typed{ type="real"; map="a.b" }
           } } })d",
     true, false, false,
     [](const ClassDefine& c) {
         const Property& level = c.findPropertyDefine("level");
         // A mapped property has no type of its own.
         EXPECT_EQ(level.type(), ParameterTable::TypeNone);
         // The map is split at its last dot: "tank.gauge.value" gives the entity "tank.gauge" and
         // the property "value".
         EXPECT_EQ(level.mappedEntity(), "tank.gauge");
         EXPECT_EQ(level.mappedProperty(), "value");
         // A map without a dot cannot be split; the property is dropped, yet the text as a whole
         // is accepted.
         EXPECT_FALSE(c.findPropertyDefine("nodot").isValid());
         // When type and map are both given, the type wins and the map is ignored.
         EXPECT_FALSE(c.findPropertyDefine("typed").isMapped());
         EXPECT_TRUE(c.supportDataBindDefine());
     }},
    {"a property without type or map fails", "r{ interface{ properties{ x{ type=\"colour\" } } } }",
     false, false, false, nullptr},
    {"order and ignore need property children",
     R"d(r{ interface{ properties{ order="a,b"; ignore="c" } } })d", true, false, false,
     [](const ClassDefine& c) { EXPECT_TRUE(c.propertyOrder().empty()); }},
    {"signal and notification types",
     R"d(r{ define{
           signals{ moved{ public=false; x{ type="real"; access=1 } y{ type="real"; access=3 } } }
           notifies{ alarm{ code{ type="int" } text{ type="string"; access=1 } } } } })d",
     true, true, false,
     [](const ClassDefine& c) {
         const ParameterTable& moved = c.findSignalType("moved", false);
         // Only x and y are parameters; public=false is read as an attribute of the signal. The
         // assertion stops the check here, before at(1) could go past the end.
         ASSERT_EQ(moved.count(), 2);
         EXPECT_FALSE(moved.isPublic());
         EXPECT_EQ(moved.fullType(), "moved");
         // Access 1 followed by 3 is accepted, whereas a later row expects failure when a
         // parameter with access=1 is followed by one without access.
         EXPECT_EQ(moved.at(1).access, 3);
         const ParameterTable& alarm = c.findNotifyType("alarm", false);
         ASSERT_EQ(alarm.count(), 2);
         EXPECT_EQ(alarm.at(1).access, 0);  // notification parameters carry no access
     }},
    {"a signal parameter of unknown type fails",
     "r{ define{ signals{ s{ p{ type=\"vector\" } } } } }", false, true, false, nullptr},
    {"a signal parameter out of order fails",
     "r{ define{ signals{ s{ p{ type=\"int\"; access=1 } q{ type=\"int\" } } } } }", false, true,
     false, nullptr},
    {"services and interface signals",
     R"d(r{ define{ signals{ moved{ x{ type="real" } } } }
           interface{
             services{ ignore="close"; move{ delegate=true; dx{ type="real" } } hide{ public=false } }
             signals{ ignore="old"; onmove{ type="moved" } qualified{ type="@moved" }
                      lost{ type="nothing" } untyped{} }
           } })d",
     true, true, false,
     [](const ClassDefine& c) {
         const ParameterTable& move = c.findServiceDefine("move");
         EXPECT_TRUE(move.isDelegate());
         // The delegate flag is not counted as a parameter, which leaves dx.
         EXPECT_EQ(move.count(), 1);
         EXPECT_FALSE(c.findServiceDefine("hide").isPublic());
         // The interface signal names only a type; its single parameter x comes from the signal
         // type moved in the define section.
         EXPECT_EQ(c.findSignalDefine("onmove", true).count(), 1);
         EXPECT_EQ(c.findSignalDefine("qualified", true).fullType(), "@moved");
         // An unknown or absent signal type drops just that signal, while an unknown parameter
         // type makes the whole generation fail.
         EXPECT_FALSE(c.findSignalDefine("lost", true).isValid());
         EXPECT_FALSE(c.findSignalDefine("untyped", true).isValid());
     }},
    {"a service parameter of unknown type fails",
     "r{ interface{ services{ s{ p{ type=\"thing\" } } } } }", false, false, false, nullptr},
    {"colours", R"d(r{ define{ color="10, 20 ,30" } })d", true, true, false,
     [](const ClassDefine& c) { EXPECT_EQ(c.color(), QColor(10, 20, 30, 255)); }},
    {"colours with alpha", R"d(r{ define{ color="1,2,3,4" } })d", true, true, false,
     [](const ClassDefine& c) { EXPECT_EQ(c.color(), QColor(1, 2, 3, 4)); }},
    {"a colour of two parts is ignored", R"d(r{ define{ color="1,2" } })d", true, true, false,
     [](const ClassDefine& c) { EXPECT_EQ(c.color(), QColor(0, 0, 0, 0)); }},
    {"script hooks and handlers", R"d(r{ define{}
           script{
             custom=<?local k = 1

?>
             properties{ level{ set{ code="v = 1" } get{ code="" } } }
             services{ reset{ code=<?a()
b()

?> } empty{ code="" } }
             delegates{ d{ code="x()"; delegator="panel.button.clicked" } d{ code="y()"; delegator="nodot" } }
             onDataChanged{ code="f()" }
             onRun{ code="" }
             signalslots{ s{ code="s()"; sender="panel.lamp"; signal="click" } s{ code="t()"; sender=""; signal="x" } }
             csignalslots{ c{ code="c()"; slot="onAny"; type="cdt@moved" } }
             notifyslots{ alarmed{ code="n()"; notify="alarm" } }
           } })d",
     true, false, true,
     [](const ClassDefine& c) {
         // The line breaks at the end of the block are cut off, which is why the line count below
         // is 1.
         EXPECT_EQ(c.customCode().code, "local k = 1");
         EXPECT_EQ(c.customCode().line, 0);
         EXPECT_EQ(c.customCode().lineCount, 1);
         EXPECT_EQ(c.propertySetCode().at("level").code, "v = 1");
         // An empty code text leaves no entry, so a lookup cannot mistake it for a handler.
         EXPECT_EQ(c.propertyGetCode().count("level"), 0u);
         // Two lines of code remain once the blank end is removed.
         EXPECT_EQ(c.serviceCode().at("reset").lineCount, 2);
         EXPECT_EQ(c.serviceCode().count("empty"), 0u);
         // A delegate is stored among the services under a built name: "_on_" plus the delegator
         // with its dots turned into underscores.
         const ClassDefine::ScriptCode& delegate = c.serviceCode().at("_on_panel_button_clicked");
         EXPECT_EQ(delegate.delegator, "panel.button.clicked");
         EXPECT_EQ(c.serviceCode().count("onRun"), 0u);
         // Code for this hook also defines a service of the same name with a fixed parameter list,
         // although the text declares no parameters.
         const ParameterTable& hook = c.findServiceDefine("onDataChanged");
         ASSERT_EQ(hook.count(), 6);
         EXPECT_EQ(hook.at(0).name, "field");
         EXPECT_EQ(hook.at(3).type, ParameterTable::TypeDateTime);
         EXPECT_EQ(hook.at(5).name, "vformat");
         // Built from "_on_", the sender, an underscore and the signal. Unlike in the delegate
         // name, the dot in the sender stays.
         const ClassDefine::SignalSlot& slot = c.findSignalSlot("_on_panel.lamp_click");
         ASSERT_TRUE(slot.isValid());
         EXPECT_EQ(slot.signal, "click");
         // The second entry has an empty sender and is left out.
         EXPECT_EQ(c.signalSlots().size(), 1u);
         // Custom slots are found by their slot value, here "onAny", not by the entry name c.
         EXPECT_EQ(c.findCustomSignalSlot("onAny").type, "cdt@moved");
         // Notification slots are found by entry name; the notification they listen to is a field,
         // so looking up "alarm" finds nothing.
         EXPECT_EQ(c.findNotifySlot("alarmed").notify, "alarm");
         EXPECT_FALSE(c.findNotifySlot("alarm").isValid());
     }},
    {"a script of another language is ignored",
     R"d(r{ define{} script{ type="js"; custom="x()" } })d", true, true, false,
     [](const ClassDefine& c) { EXPECT_TRUE(c.customCode().code.empty()); }},
    {"an empty script without define still gets a machine", "r{ script{} }", true, false, true,
     nullptr},
};

}  // namespace

TEST(ClassDefineText, GeneratesTheInterfaceOfEachCase) {
    // Declared before the loop because generating a script row calls the hook.
    FakeVMFactory vms;
    for (const TextCase& c : textCases) {
        // Adds the row title to failure messages, as all rows share the same assertion lines.
        SCOPED_TRACE(c.title);
        auto definition = makeClass("cdt.text", "", "");
        kx::Data tree;
        // A failed assertion here ends the test, so the rows after it are not run.
        ASSERT_TRUE(tree.readFromString(c.text));
        EXPECT_EQ(definition->generateInterface(tree), c.accepted);
        EXPECT_EQ(definition->isSingleton(), c.singleton);
        EXPECT_EQ(definition->vm() != nullptr, c.scriptMachine);
        // Calling an empty std::function would throw, hence the test for null.
        if (c.check) c.check(*definition);
    }
    // Each definition ended with its loop pass, so a machine still counted here was not deleted by
    // its class.
    EXPECT_EQ(FakeVM::alive, 0);
}

TEST(ClassDefineText, BadNotificationParametersAreLogged) {
    struct Case {
        const char* text;
        // Part of the expected log text; null means the text is accepted.
        const wchar_t* message;
    } cases[] = {
        {"r{ define{ notifies{ alarm{ p{ type=\"nothing\" } } } } }",
         L"读公告定义参数类型错误:alarm"},
        {"r{ define{ notifies{ alarm{ p{ type=\"int\" } } } } }", nullptr},
    };
    for (const Case& c : cases) {
        // A new catcher for each case keeps lines of an earlier case out of the count below.
        LogCatcher log;
        auto definition = makeClass("cdt.notify", "", "");
        kx::Data tree;
        ASSERT_TRUE(tree.readFromString(c.text));
        EXPECT_EQ(definition->generateInterface(tree), c.message == nullptr);
        if (!c.message) continue;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].category, L"ClassDefine");
        // Searches for a part of the line, so the log text may contain more than the message.
        EXPECT_NE(log.lines()[0].text.find(c.message), std::wstring::npos) << log.lines()[0].text;
    }
}

TEST(ClassDefineText, RegenerationStartsFromScratchButKeepsColourAndEnums) {
    FakeVMFactory vms;
    auto definition = makeClass("cdt.regen", "", R"d(r{
        define{ color="9,8,7"; enums{ e{ t="int" } } }
        interface{ properties{ a{ type="int" } } services{ s{} } }
        script{ services{ s{ code="x()" } } } })d");
    // Proves that the first text did create a machine; otherwise the null check after regeneration
    // would show nothing.
    ASSERT_NE(definition->vm(), nullptr);
    kx::Data tree;
    ASSERT_TRUE(
        tree.readFromString(R"d(r{ define{} interface{ properties{ b{ type="int" } } } })d"));
    // The new text has no colour, enums or script, so whatever remains of those comes from the
    // first generation.
    ASSERT_TRUE(definition->generateInterface(tree));
    EXPECT_FALSE(definition->findPropertyDefine("a").isValid());
    EXPECT_TRUE(definition->findPropertyDefine("b").isValid());
    EXPECT_FALSE(definition->findServiceDefine("s").isValid());
    EXPECT_TRUE(definition->serviceCode().empty());
    EXPECT_EQ(definition->vm(), nullptr);
    EXPECT_EQ(definition->color(), QColor(9, 8, 7));
    EXPECT_TRUE(definition->enums().const_at("e").isValid());
    // The definition is still alive here, so the old machine was deleted by the regeneration
    // itself and not by the destructor.
    EXPECT_EQ(FakeVM::alive, 0);
}

TEST(ClassDefineText, WriteInterfaceWritesNothing) {
    auto definition = makeClass("cdt.write", "", "r{ define{ signals{ s{} } } }");
    kx::Data tree("root");
    // The false result goes together with a valid define entry in the tree afterwards; both are
    // pinned.
    EXPECT_FALSE(definition->writeInterface(tree));
    EXPECT_TRUE(tree.const_at("define").isValid());
}

// Feeds randomly damaged texts through parsing and generation. Results are not compared, since a
// damaged text may be accepted or refused; the test is about getting through without a crash and
// without a machine left over.
TEST(ClassDefineText, MangledTextsNeverBreakGeneration) {
    FakeVMFactory vms;
    std::string all;
    for (const TextCase& c : textCases) all += c.text;
    // Mostly characters with a meaning in the texts, such as braces, quotes and script marks, so
    // that single insertions often change the structure.
    const std::string alphabet = "{}=;\"'<?>@.,#01 \nabcdefgmnprstuvwxy";
    // The fixed seed repeats the same edits on each run of a build, so a failing round can be
    // reproduced.
    std::mt19937 random(12345);
    for (int round = 0; round < 400; ++round) {
        const TextCase& source = textCases[random() % std::size(textCases)];
        std::string text = source.text;
        // One to four edits; the loop stops early once the text is empty, because the modulo by
        // its size would divide by zero.
        for (int edits = 1 + random() % 4; edits > 0 && !text.empty(); --edits) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    // Removes one to eight characters; erase stops at the end of the text by
                    // itself.
                    text.erase(at, 1 + random() % 8);
                    break;
                case 1:
                    text.insert(at, 1, alphabet[random() % alphabet.size()]);
                    break;
                default:
                    // Splices in up to 39 characters from the joined table texts, which can put
                    // part of one section inside another.
                    text.insert(at, all.substr(random() % all.size(), random() % 40));
                    break;
            }
        }
        kx::Data tree;
        // Texts that no longer parse are skipped, so only readable trees reach generation.
        if (!tree.readFromString(text)) continue;
        auto definition = makeClass("cdt.mangled", "", "");
        definition->generateInterface(tree);
        ClassDefine::PropertyDefineMap properties;
        // Also reads the properties back, even after a failed generation, so a partly built class
        // is exercised too.
        definition->getAllPropertyDefine(properties);
    }
    EXPECT_EQ(FakeVM::alive, 0);
}
