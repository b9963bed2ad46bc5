// The Lua text generated for a drawing class, run through the class's real script machine.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "classdef_testsupport.h"
#include "kx/base/encoding.h"
#include "kx/base/services.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/object/delegate.h"
#include "kx/value/parametertable.h"
#include "kx/value/variable.h"
#include "log_testsupport.h"
#include "lua/luavm.h"
#include "script_snippet_support.h"

namespace {

using basetest::LogCatcher;
using kx::Variable;

// The Lua machine, keeping every text it was asked to load.
class KeepingVM : public lua::PxlVM {
public:
    // The text is kept before the real load runs, so code that fails to compile is counted too.
    bool load(const std::string& code) override {
        loads.push_back(code);
        return PxlVM::load(code);
    }
    std::vector<std::string> loads;
};

// Replaces the creator of script machines for as long as this object lives. It must exist before a
// class with a script is defined, because the class already has its machine before any code is
// generated.
class KeepingVMFactory {
public:
    KeepingVMFactory() : previous_(kx::libraryServices().createLuaVM) {
        kx::libraryServices().createLuaVM = [](kx::ClassDefine* definition) -> kx::IVM* {
            // Handed out as a plain IVM, which is why the tests cast it back to reach loads.
            auto* vm = new KeepingVM;
            vm->init(definition);
            return vm;
        };
    }
    ~KeepingVMFactory() { kx::libraryServices().createLuaVM = previous_; }
    // With a copy there would be two destructors, and the first to run would put the old creator
    // back too early.
    KeepingVMFactory(const KeepingVMFactory&) = delete;
    KeepingVMFactory& operator=(const KeepingVMFactory&) = delete;

private:
    kx::IVM* (*previous_)(kx::ClassDefine*);
};

// An object class with a signal, a delegate service and a plain service.
const char* const kButton = R"d(r{
    define{ signals{ pressed{ n{ type="int" } } } }
    interface{
      signals{ clicked{ type="pressed" } }
      services{ onPress{ delegate=true; n{ type="int" } } plain{ n{ type="int" } } }
    } })d";

// A drawing class with custom code, property hooks, a service, delegates, a hook and slots.
const char* const kPanel = R"d(r{
    interface{
      properties{ level{ type="int" } }
      services{ add{ a{ type="int" } b{ type="int" } } }
    }
    script{
      custom="counter = 0
stored = 0";
      properties{
        level{ set{ code="stored = level * 2
return stored" } get{ code="return stored" } }
        ghost{ set{ code="return 1" } }
      }
      services{ add{ code="counter = counter + a + b" } }
      delegates{
        d1{ delegator="btn.onPress"; code="pressed = n" }
        d2{ delegator="btn.plain"; code="plain = n" }
        d3{ delegator="nobody.onPress"; code="lost = n" }
      }
      onInit{ code="inited = true" }
      signalslots{
        s1{ sender="btn"; signal="clicked"; code="clicks = n" }
        s2{ sender="nobody"; signal="clicked"; code="lost = n" }
      }
      csignalslots{
        c1{ type="sgbutton@pressed"; slot="onPressed"; code="typed = n" }
        c2{ type="sgbutton@unknown"; slot="onUnknown"; code="lost = n" }
      }
      notifyslots{ t1{ notify="changed"; code="lost = 1" } }
    } })d";

bool contains(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
}

// Looks for part of a message, and only among lines of category LuaVM and level 3.
bool logged(const LogCatcher& log, const std::wstring& text) {
    for (const LogCatcher::Line& line : log.lines())
        if (line.category == L"LuaVM" && line.level == 3 &&
            line.text.find(text) != std::wstring::npos)
            return true;
    return false;
}

// The 1-based line of the text.
std::string lineOf(const std::string& text, int number) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < number && std::getline(in, line); ++i) {
    }
    return line;
}

class ClassScript : public ::testing::Test {
protected:
    ClassScript()
        : button_(classdeftest::makeClass("sgbutton", "", kButton, classdeftest::makeTestObject)),
          panel_(classdeftest::makeClass("sgpanel", "", kPanel)),
          drawing_(panel_.get()) {
        // The button has to be in the drawing before code is generated, since delegates and signal
        // slots look their object up by id.
        button(drawing_);
    }

    // A button "btn" inside the drawing.
    static kx::DbObject* button(kx::BlockRef& drawing) {
        kx::DbObject* object = kx::createObject("sgbutton", nullptr);
        EXPECT_NE(object, nullptr);
        // The id is what the panel's script calls btn in btn.onPress and sender="btn".
        object->setId("btn");
        EXPECT_TRUE(drawing.append(object, false));
        // The drawing holds the object from here on, and callers only borrow the pointer.
        return object;
    }
    // Null when the class has no machine, and also when the machine was not made by the factory
    // above.
    KeepingVM* vm() const { return dynamic_cast<KeepingVM*>(panel_->vm()); }

    // A global of the machine's state as text.
    std::string global(const char* name) const {
        return scripttest::Snippets::globalText(vm() ? vm()->state() : nullptr, name);
    }

    // The order matters: the factory must be in place before the classes create their machines,
    // and drawing_ comes last so that it is destroyed before the definition it points to.
    KeepingVMFactory factory_;
    std::unique_ptr<kx::ClassDefine> button_;
    std::unique_ptr<kx::ClassDefine> panel_;
    kx::BlockRef drawing_;
};

TEST_F(ClassScript, FirstGenerationEmitsEveryPieceThatResolves) {
    ASSERT_NE(vm(), nullptr);
    ASSERT_TRUE(panel_->generateCode(&drawing_));
    EXPECT_TRUE(panel_->codeGenerated());
    // All pieces are joined into one text and loaded in one go.
    ASSERT_EQ(vm()->loads.size(), 1u);
    const std::string& text = vm()->loads[0];

    // The custom code comes first, so the globals it sets exist before a function is called.
    EXPECT_EQ(text.rfind("counter = 0\nstored = 0\nfunction ", 0), 0u) << text;
    // The headers are built from the definitions. A setter takes a parameter named after its
    // property, add takes a and b from the interface, and the handlers for btn take n from the
    // button's service or signal type. A custom signal slot uses its own slot name without a
    // prefix.
    for (const char* piece :
         {"function _on_set_level(level)\nstored = level * 2\nreturn stored\nend\n",
          "function _on_get_level()\nreturn stored\nend\n",
          "function add(a, b)\ncounter = counter + a + b\nend\n",
          "function onInit()\ninited = true\nend\n",
          "function _on_btn_onPress(n)\npressed = n\nend\n",
          "function _on_btn_clicked(n)\nclicks = n\nend\n",
          "function onPressed(n)\ntyped = n\nend\n"})
        EXPECT_TRUE(contains(text, piece)) << piece << "\n---\n" << text;
    // Unknown property, non-delegate target, missing objects and types, notification slots.
    for (const char* absent : {"ghost", "plain", "nobody", "onUnknown", "lost"})
        EXPECT_FALSE(contains(text, absent)) << absent << "\n---\n" << text;

    // Each emitted piece knows the line of its function header.
    const auto checkLine = [&](const kx::ClassDefine::ScriptCode& code, const std::string& name) {
        // An exact start is compared, so a line number that is off by one fails.
        EXPECT_EQ(lineOf(text, code.line).rfind("function " + name + "(", 0), 0u)
            << name << " at " << code.line;
    };
    checkLine(panel_->propertySetCode().at("level"), "_on_set_level");
    checkLine(panel_->propertyGetCode().at("level"), "_on_get_level");
    checkLine(panel_->serviceCode().at("add"), "add");
    checkLine(panel_->serviceCode().at("onInit"), "onInit");
    checkLine(panel_->serviceCode().at("_on_btn_onPress"), "_on_btn_onPress");
    checkLine(panel_->signalSlots().at("_on_btn_clicked").code, "_on_btn_clicked");
    checkLine(panel_->customSignalSlots().at("onPressed").code, "onPressed");
    // Pieces that were not emitted stay in the tables, with -1 as their line.
    EXPECT_EQ(panel_->propertySetCode().at("ghost").line, -1);
    EXPECT_EQ(panel_->serviceCode().at("_on_btn_plain").line, -1);

    // The delegate function became a private, ordinary service of the class.
    const kx::ParameterTable& handler = panel_->findServiceDefine("_on_btn_onPress");
    ASSERT_TRUE(handler.isValid());
    EXPECT_FALSE(handler.isDelegate());
    EXPECT_FALSE(handler.isPublic());
    ASSERT_EQ(handler.count(), 1);
    EXPECT_EQ(handler.at(0).name, "n");
}

TEST_F(ClassScript, GeneratedFunctionsRunInTheMachine) {
    ASSERT_TRUE(panel_->generateCode(&drawing_));
    ASSERT_NE(vm()->state(), nullptr);
    // The text has been run and not just compiled, as the custom code has already set the global.
    EXPECT_EQ(global("counter"), "0");

    Variable a(2LL), b(3LL);
    // counter goes from 0 to 0 + 2 + 3. The arguments are passed as pointers, so a and b must live
    // until the call returns.
    EXPECT_EQ(drawing_.command("add", {&a, &b}), kx::RES_SUCCESS);
    EXPECT_EQ(global("counter"), "5");

    // A press of the button reaches the delegate function through the drawing.
    kx::DbObject* btn = drawing_.find("btn");
    ASSERT_NE(btn, nullptr);
    // Generating the code also linked the button to its handler, while plain is no delegate
    // service and gets no link.
    ASSERT_NE(btn->delegateOf("onPress"), nullptr);
    EXPECT_EQ(btn->delegateOf("onPress")->method(), "_on_btn_onPress");
    EXPECT_EQ(btn->delegateOf("plain"), nullptr);
    Variable n(7LL);
    // The call is made on the button, but the function runs in the panel's machine and sets
    // pressed there.
    EXPECT_EQ(btn->runCommand("onPress", {&n}), kx::RES_SUCCESS);
    EXPECT_EQ(global("pressed"), "7");

    // The direct calls below bypass the drawing, so it is bound to the machine by hand. The former
    // object is kept and put back at the end.
    kx::BlockRef* before = vm()->bindObject(&drawing_);
    Variable out;
    // The setter's return value comes back in out: 4 is doubled and stored as 8.
    EXPECT_EQ(vm()->requestSet("level", Variable(4LL), out, kx::PropertyWriteReason{}),
              kx::RES_SUCCESS);
    long long level = 0;
    EXPECT_TRUE(out.get(level));
    EXPECT_EQ(level, 8);
    Variable read;
    EXPECT_EQ(vm()->requestGet("level", read, kx::PropertyReadReason{}), kx::RES_SUCCESS);
    // Reset, so that the 8 below has to come from the getter and not from the earlier read.
    level = 0;
    EXPECT_TRUE(read.get(level));
    EXPECT_EQ(level, 8);
    // Runs onInit, which sets the global checked next.
    EXPECT_TRUE(vm()->requestCreate());
    EXPECT_EQ(global("inited"), "true");
    std::vector<Variable> results;
    Variable clicks(3LL);
    // The slot function is called by name here; no signal is sent.
    EXPECT_TRUE(vm()->callCommand("_on_btn_clicked", {&clicks}, results));
    EXPECT_EQ(global("clicks"), "3");
    EXPECT_TRUE(vm()->callCommand("onPressed", {&clicks}, results));
    EXPECT_EQ(global("typed"), "3");
    vm()->restoreObject(before);
}

TEST_F(ClassScript, LaterDrawingsOnlyLinkTheirDelegates) {
    ASSERT_TRUE(panel_->generateCode(&drawing_));
    // A second drawing of the same class shares its definition, and with it the machine and its
    // globals.
    kx::BlockRef second(panel_.get());
    kx::DbObject* btn = button(second);
    EXPECT_EQ(btn->delegateOf("onPress"), nullptr);
    // The code is already there, so this call only connects the new button to the existing
    // handler. With no drawing at all, as in the next line, there is nothing to do and the answer
    // is still true.
    ASSERT_TRUE(panel_->generateCode(&second));
    EXPECT_TRUE(panel_->generateCode(nullptr));
    EXPECT_EQ(vm()->loads.size(), 1u);
    ASSERT_NE(btn->delegateOf("onPress"), nullptr);
    Variable n(9LL);
    EXPECT_EQ(btn->runCommand("onPress", {&n}), kx::RES_SUCCESS);
    EXPECT_EQ(global("pressed"), "9");
}

TEST_F(ClassScript, WithoutADrawingNoDrawingPiecesAreEmittedNorLaterAdded) {
    LogCatcher log;
    ASSERT_TRUE(panel_->generateCode(nullptr));
    ASSERT_EQ(vm()->loads.size(), 1u);
    // A copy, because a further load would grow the vector and could leave a reference dangling.
    const std::string text = vm()->loads[0];
    EXPECT_TRUE(contains(text, "function add(a, b)\n"));
    // onPressed needs no object from the drawing, but it too is left out when there is none.
    for (const char* absent : {"_on_btn_onPress", "_on_btn_clicked", "onPressed"})
        EXPECT_FALSE(contains(text, absent)) << absent;

    // The later drawing finds no handler to link; the failure is logged and nothing reloads.
    EXPECT_TRUE(panel_->generateCode(&drawing_));
    EXPECT_EQ(vm()->loads.size(), 1u);
    EXPECT_EQ(drawing_.find("btn")->delegateOf("onPress"), nullptr);
    EXPECT_TRUE(logged(log, L"建立委托方法链接失败: onPress"));
}

TEST_F(ClassScript, ClearedDefinitionsGenerateAgain) {
    ASSERT_TRUE(panel_->generateCode(&drawing_));
    kx::Data tree;
    ASSERT_TRUE(tree.readFromString(kPanel));
    // Reading the definition again clears the generated state, even when the text is the same.
    ASSERT_TRUE(panel_->generateInterface(tree));
    EXPECT_FALSE(panel_->codeGenerated());
    ASSERT_NE(vm(), nullptr);
    ASSERT_TRUE(panel_->generateCode(&drawing_));
    // One load and not two: this is a new machine with an empty list, so a machine pointer taken
    // before the definition was read again must not be used any more.
    EXPECT_EQ(vm()->loads.size(), 1u);
    EXPECT_EQ(global("counter"), "0");
}

// result is what the first generateCode returns, and loads is the number of texts that the machine
// was given.
struct Case {
    const char* what;
    const char* text;
    bool hasMachine;
    bool result;
    size_t loads;
};

TEST(ClassScriptCases, MachineAndLoadOutcomes) {
    KeepingVMFactory factory;
    // A class without a script has no machine and fails. A script from which nothing is emitted
    // succeeds without a load. Code that does not compile is loaded once and fails.
    const Case cases[] = {
        {"no script", R"d(r{ interface{ properties{ level{ type="int" } } } })d", false, false, 0},
        {"notification slots only",
         R"d(r{ script{ notifyslots{ t1{ notify="changed"; code="x = 1" } } } })d", true, true, 0},
        {"script that does not compile", R"d(r{ script{ custom="function (" } })d", true, false, 1},
        {"hook for a property nobody defines",
         R"d(r{ script{ properties{ ghost{ set{ code="return 1" } } } } })d", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCatcher log;
        // Destroyed at the end of each round, which frees the name sgcase for the next one.
        auto definition = classdeftest::makeClass("sgcase", "", c.text);
        auto* vm = dynamic_cast<KeepingVM*>(definition->vm());
        EXPECT_EQ(vm != nullptr, c.hasMachine);
        EXPECT_EQ(definition->generateCode(nullptr), c.result);
        if (!vm) {
            EXPECT_FALSE(definition->codeGenerated());
            continue;
        }
        // Also true after a failed load: the mark says that generation was tried, not that it
        // worked.
        EXPECT_TRUE(definition->codeGenerated());
        EXPECT_EQ(vm->loads.size(), c.loads);
        // Generated once: a failed load is not offered again.
        EXPECT_TRUE(definition->generateCode(nullptr));
        EXPECT_EQ(vm->loads.size(), c.loads);
    }
}

// Names that Lua would not read as one identifier are not pasted into the text.
TEST(ClassScriptCases, NamesThatAreNotLuaIdentifiersAreSkippedAndLogged) {
    KeepingVMFactory factory;
    auto button = classdeftest::makeClass("sgbutton", "", kButton, classdeftest::makeTestObject);
    // end is a Lua keyword, so it cannot be a parameter of the setter or of go. The id b-1 would
    // put a minus sign into a function name, and the last slot name has spaces in it. The getter
    // of fine and the service ok have nothing wrong with them and must still be emitted.
    auto panel = classdeftest::makeClass("sgodd", "", R"d(r{
        interface{
          properties{ end{ type="int" } fine{ type="int" } }
          services{ go{ end{ type="int" } } ok{ x{ type="int" } } }
        }
        script{
          properties{ end{ set{ code="return 1" } } fine{ get{ code="return 2" } } }
          services{ go{ code="gone = 1" } ok{ code="seen = x" } }
          delegates{ d1{ delegator="b-1.onPress"; code="gone = 1" } }
          signalslots{ s1{ sender="b-1"; signal="clicked"; code="gone = 1" } }
          csignalslots{ c1{ type="sgbutton@pressed"; slot="not a name"; code="gone = 1" } }
        } })d");
    kx::BlockRef drawing(panel.get());
    kx::DbObject* odd = kx::createObject("sgbutton", nullptr);
    ASSERT_NE(odd, nullptr);
    odd->setId("b-1");
    ASSERT_TRUE(drawing.append(odd, false));

    LogCatcher log;
    // Skipped pieces do not make the generation fail.
    ASSERT_TRUE(panel->generateCode(&drawing));
    auto* vm = dynamic_cast<KeepingVM*>(panel->vm());
    ASSERT_NE(vm, nullptr);
    ASSERT_EQ(vm->loads.size(), 1u);
    const std::string& text = vm->loads[0];
    EXPECT_TRUE(contains(text, "function _on_get_fine()\n")) << text;
    EXPECT_TRUE(contains(text, "function ok(x)\n")) << text;
    // The other refused pieces carry this word in their code. The setter of end does not, so it is
    // looked for by its function name.
    EXPECT_FALSE(contains(text, "gone")) << text;
    EXPECT_FALSE(contains(text, "_on_set_end")) << text;
    EXPECT_NE(vm->state(), nullptr);
    // With no handler emitted, the button must not be linked either.
    EXPECT_EQ(odd->delegateOf("onPress"), nullptr);
    // The messages name the function that was left out. For go the parameter list is part of it,
    // as the parameter is what Lua would reject.
    for (const wchar_t* name :
         {L"_on_set_end", L"go(end)", L"_on_b-1_onPress", L"_on_b-1_clicked", L"not a name"})
        EXPECT_TRUE(logged(log, name)) << kx::toString(name);
}

}  // namespace
