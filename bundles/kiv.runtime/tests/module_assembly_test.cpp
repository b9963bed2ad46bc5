/*
 * Checks how a module is assembled from its definition text: which log lines each failing step
 * leaves, that a failed module leaves no component alive, and in which order properties, scene,
 * script and signals are set up. The definitions are built as strings and made into modules by the
 * fixture's create. Failures are kept in tables whose rows expectFailure runs one after another,
 * judging each by the log lines it added and by the live component count. The order of successful
 * steps is read from the journals of the scene's view and the recording script, or caught by hooks
 * that run while create is still at work. Tests of nesting write their sub-modules as .jm files
 * first, since a sub-module is named by id and loaded from its file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "module_testkit.h"

namespace {

using kivtest::kParts;

using kivtest::ComponentPtr;
using kivtest::ModuleTest;
using kivtest::validModule;
using newmodule::ModuleComponent;

// Puts define before the content section and extra after it. An empty argument leaves its section
// present but empty, so a caller can spoil one section and keep the rest valid.
std::string moduleText(const std::string& define, const std::string& components,
                       const std::string& assembles, const std::string& extra) {
    return validModule(define + " content{ components{ " + components + " } assembles{ " +
                       assembles + " } } " + extra);
}

// For cases without inner connections. The default parts bring the names counter and display,
// which the mapping entries refer to.
std::string withContent(const std::string& define, const std::string& components = kParts,
                        const std::string& extra = "") {
    return moduleText(define, components, "", extra);
}

// One definition that must not become a module. A logged line joins its fields with " - " and
// keeps the separators of an empty field, so the spaces in the expected texts count: in "a -  - a"
// the empty middle is the componentid that the entry does not give.
struct FailureCase {
    const char* what;
    std::string definition;
    std::vector<std::wstring> lines;  // the fixed texts logged on "nmodule", in order
};

class ModuleAssemblyTest : public ModuleTest {
protected:
    // The log is not emptied between cases, so the line count taken before create marks where this
    // case's own lines begin. With 3 lines already logged, the comparison starts at index 3.
    void expectFailure(const FailureCase& c) {
        SCOPED_TRACE(c.what);
        const std::size_t before = logged().size();
        ModuleComponent* module = create(c.definition);
        EXPECT_EQ(module, nullptr);
        // A module that comes up against expectation is released here, or it would also spoil the
        // live count of this case and of those after it.
        if (module) module->release();
        const std::vector<std::wstring> all = logged();
        // The whole tail is compared, so an extra line fails the case just as an absent or
        // reordered one does.
        EXPECT_EQ(std::vector<std::wstring>(all.begin() + before, all.end()), c.lines);
        // Many cases fail after some parts have been made; those parts have to be released on the
        // way out as well.
        EXPECT_EQ(liveComponents(), 0);
    }

    kivtest::WatcherClass watchers;
};

TEST_F(ModuleAssemblyTest, EachFailingStepLogsItsLineAndLeavesNothingAlive) {
    // Completes a mapping entry with a part id that the definitions below do not contain. The
    // entry's name goes before it and, for plugs and plug slots, the interface type after it.
    const std::string noPart = "string componentid=\"nobody\"; string reference=\"r\";";
    // A dash splits a name: the connection to ghost-1 is logged as ghost, and the scene node
    // x-view looks for a sub-module x. Scene nodes are logged by path, so n in the scene becomes
    // scene.n. Where a row expects two lines, the step that failed logs first and the step that
    // asked for it second. Of two plugs mapped onto each other, a to b and b to a, the failure is
    // reported at b, where the ring closes.
    const FailureCase cases[] = {
        {"no valid flag", "m{ content{ } }", {L"无效module -  -  - "}},
        {"valid false", "m{ bool valid=false; content{ } }", {L"无效module -  -  - "}},
        {"unknown script machine",
         validModule("extend{ script{ string type=\"nosuch\"; nosuch{ } } } content{ }"),
         {L"创建脚本引擎失败 - nosuch -  - "}},
        {"no content, with a script engine",
         validModule(kivtest::recordingScript()),
         {L"空的content -  -  - "}},
        {"a second scene",
         withContent("",
                     "scene{ properties{ } n{ string component=\"kiv.testmodule.Label\"; } }"
                     " scene{ properties{ } n{ string component=\"kiv.testmodule.Label\"; } }"),
         {L"创建: 重复的构件名称 :  - scene -  - ",
          L"创建: 创建scene失败 :  - scene - kiv.gui.UiView - "}},
        {"plug of no part",
         withContent("moduledefine{ plugs{ p{ string name=\"out\"; " + noPart +
                     " string component=\"x.I\"; } } }"),
         {L"映射: 错误的插头连接 - out - nobody - r"}},
        {"plug slot of no part",
         withContent("moduledefine{ plugslots{ p{ string name=\"in\"; " + noPart +
                     " string component=\"x.I\"; } } }"),
         {L"映射: 错误的插槽连接 - in - nobody - r"}},
        {"signal of no part",
         withContent("moduledefine{ signals{ p{ string name=\"s\"; " + noPart + " } } }"),
         {L"映射: 错误的信号连接 - s - nobody - r"}},
        {"signal slot of no part",
         withContent("moduledefine{ signalslots{ p{ string name=\"t\"; " + noPart + " } } }"),
         {L"映射: 错误的信号槽连接 - t - nobody - r"}},
        {"property of no part",
         withContent("moduledefine{ properties{ p{ string name=\"p\"; " + noPart + " } } }"),
         {L"映射: 错误的属性连接 - p - nobody - r"}},
        {"property the class lacks",
         withContent("moduledefine{ properties{ p{ string name=\"p\";"
                     " string componentid=\"counter\"; string reference=\"Nope\"; } } }"),
         {L"注册属性: 注册映射的属性错误 - p - to Nope - ",
          L"映射: 错误的属性连接 - p - counter - Nope"}},
        {"service the class lacks",
         withContent("moduledefine{ services{ p{ string name=\"f\";"
                     " string componentid=\"counter\"; string reference=\"nope\"; } } }"),
         {L"映射: 错误的服务连接 - f - counter - nope"}},
        {"interface feature without definition",
         withContent("moduledefine{ features{ f{ string name=\"kiv.nothing.feature.X\"; } } }"),
         {L"注册接口feature: 没有找到feature定义 - kiv.nothing.feature.X -  - ",
          L"找不到模块的接口feature定义 - kiv.nothing.feature.X -  - "}},
        {"interface feature the module does not match",
         withContent(
             "moduledefine{ features{ f{ string name=\"kiv.testmodule.feature.Counter\"; } } }"),
         {L"匹配模块的接口feature定义失败:  - 接口feature类型 [ - kiv.testmodule.feature.Counter - "
          L"]"}},
        {"plug slot no interface feature declares",
         withContent("moduledefine{ features{ f{ string name=\"kiv.testmodule.feature.Panel\"; } }"
                     " plugslots{ p{ string name=\"zzz\"; } } }",
                     kParts, kivtest::recordingScript()),
         {L"找不到插槽定义 - zzz -  - "}},
        {"component that cannot be made",
         withContent("", "a{ string component=\"kiv.testmodule.Nothing\"; }"),
         {L"创建: 创建构件失败 :  - a - kiv.testmodule.Nothing - "}},
        {"feature component that cannot be made",
         withContent("",
                     "f{ string feature=\"kiv.testmodule.feature.Counter\";"
                     " string component=\"kiv.testmodule.Nothing\"; }"),
         {L"创建: 创建Feature构件失败 :  - f - kiv.testmodule.feature.Counter , "
          L"kiv.testmodule.Nothing , kiv.testmodule.Nothing - "}},
        {"missing sub-module",
         withContent("",
                     "sub-a{ string feature=\"kiv.common.feature.Module\";"
                     " string module=\"no.such.module\"; }"),
         {L"kiv::createModuleByUrl id不正确, 文件不存在 : :lib/no/such/module.jm",
          L"创建: 创建子模块失败(可能module文件不存在) :  - sub-a - moduleId=no.such.module - "}},
        {"scene node of no sub-module",
         withContent("", "scene{ properties{ } x-view{ } }"),
         {L"创建: 查找子模块失败 :  - scene.x - scene.x-view - "}},
        {"scene node without component",
         withContent("", "scene{ properties{ } n{ } }"),
         {L"创建: 未指定的UI构件类型 :  - scene.n -  - "}},
        {"scene node the view refuses",
         withContent("",
                     "scene{ properties{ Refuse{ string _what=\"addNode\"; } }"
                     " n{ string component=\"kiv.testmodule.Label\"; } }"),
         {L"创建: addNode失败 :  - scene.n - kiv.testmodule.Label - "}},
        {"two parts of one name",
         withContent("",
                     "a{ string component=\"kiv.testmodule.Counter\"; }"
                     " a{ string component=\"kiv.testmodule.Display\"; }"),
         {L"创建: 重复的构件名称 :  - a -  - "}},
        {"two scene nodes of one path",
         withContent("",
                     "scene{ properties{ } n{ string component=\"kiv.testmodule.Label\"; }"
                     " n{ string component=\"kiv.testmodule.Label\"; } }"),
         {L"创建: 重复的构件名称 :  - scene.n -  - "}},
        {"connection from no part",
         moduleText("", kParts,
                    "plug{ string from=\"ghost\"; string to=\"display\"; string slot=\"source\"; }",
                    ""),
         {L"装配: 找不到构件 :  - plug - ghost - "}},
        {"connection to no part",
         moduleText("", kParts,
                    "changed{ string from=\"counter\"; string to=\"ghost-1\";"
                    " string slot=\"onChanged\"; }",
                    ""),
         {L"装配: 找不到构件 :  - changed - ghost - "}},
        {"component id that climbs out",
         withContent("", "a{ string component=\"../etc/x.jm\"; }"),
         {L"创建: 非法的构件标识 :  - a - ../etc/x.jm - "}},
        {"class id with a path",
         withContent("", "a{ string component=\"kiv/testmodule.Counter\"; }"),
         {L"创建: 非法的构件标识 :  - a - kiv/testmodule.Counter - "}},
        {"scene node class id with a path",
         withContent("", "scene{ properties{ } n{ string component=\"/tmp/x\"; } }"),
         {L"创建: 非法的构件标识 :  - scene.n - /tmp/x - "}},
        {"module plug mapped onto itself",
         withContent("moduledefine{ plugs{ p{ string name=\"a\"; string reference=\"a\";"
                     " string component=\"x.I\"; } } }"),
         {L"映射: 错误的插头连接 - a -  - a"}},
        {"module plugs mapped onto each other",
         withContent("moduledefine{ plugs{ p{ string name=\"a\"; string reference=\"b\";"
                     " string component=\"x.I\"; } q{ string name=\"b\"; string reference=\"a\";"
                     " string component=\"x.I\"; } } }"),
         {L"映射: 错误的插头连接 - b -  - a"}},
        {"module signal mapped onto the module",
         withContent("moduledefine{ features{ f{ string name=\"kiv.testmodule.feature.Panel\"; } }"
                     " signals{ s{ string name=\"shown\"; string reference=\"shown\";"
                     " string type=\"kiv.testmodule.signal.shown\"; } } }"),
         {L"映射: 错误的信号连接 - shown -  - shown"}},
    };
    // The rows share one fixture, so each relies on the row before it having left no component
    // behind.
    for (const FailureCase& c : cases) expectFailure(c);
}

TEST_F(ModuleAssemblyTest, SubModuleFailuresAreTheEnclosingModulesFailures) {
    // noscene is valid in itself and fails only where a scene node asks for its scene. withscene
    // does have a scene, so in its case the enclosing view's refusal is the one thing that can
    // fail.
    writeModuleFile("noscene.jm", "v0001t\nnoscene{ bool valid=true; content{ } }");
    writeModuleFile(
        "withscene.jm",
        "v0001t\nwithscene{ bool valid=true; content{ components{"
        " scene{ properties{ } n{ string component=\"kiv.testmodule.Label\"; } } } } }");
    // selfsub holds itself as the sub-module me-a. When sub-a loads it, me-a asks for selfsub a
    // second time and is refused as a circle. The failure is then logged once for each level on
    // the way out: me-a first, sub-a after it.
    writeModuleFile(
        "selfsub.jm",
        "v0001t\nselfsub{ bool valid=true; content{ components{"
        " me-a{ string feature=\"kiv.common.feature.Module\"; string module=\"selfsub\"; }"
        " } } }");
    // Left open inside the quotes of the module id, so each case adds the id and closes the entry.
    // The part before the dash, sub, counts as a name of its own, which is why a component called
    // sub clashes with sub-a.
    const std::string sub = "sub-a{ string feature=\"kiv.common.feature.Module\"; string module=\"";
    const FailureCase cases[] = {
        {"sub-module without scene",
         withContent("", sub + "noscene\"; } scene{ properties{ } sub-view{ } }"),
         {L"创建: 查找子模块scene失败 :  - scene.sub - scene.sub-view - "}},
        {"view refuses the sub-module's scene",
         withContent(
             "", sub + "withscene\"; }"
                       " scene{ properties{ Refuse{ string _what=\"addModule\"; } } sub-view{ } }"),
         {L"创建: 添加子模块scene失败 :  - scene.sub - scene.sub-view - "}},
        {"a sub-prefix that names another part",
         withContent("",
                     "sub{ string component=\"kiv.testmodule.Counter\"; } " + sub + "noscene\"; }"),
         {L"创建: 重复的构件名称 :  - sub -  - "}},
        {"a module that includes itself",
         withContent("", sub + "selfsub\"; }"),
         {L"创建: 模块循环包含 :  - selfsub -  - ",
          L"创建: 创建子模块失败(可能module文件不存在) :  - me-a - moduleId=selfsub - ",
          L"创建: 创建子模块失败(可能module文件不存在) :  - sub-a - moduleId=selfsub - "}},
    };
    for (const FailureCase& c : cases) expectFailure(c);
}

TEST_F(ModuleAssemblyTest, NestingDeeperThanTheLimitFails) {
    // chain0 to chain39 each hold the next file as a sub-module, except the last. Counted from
    // chain0 at depth 0, chain32 lies at depth 32 and is refused. A start at chain20 passes
    // through only 20 modules, chain20 to chain39, and stays under the limit.
    constexpr int kFiles = 40;
    for (int i = 0; i < kFiles; ++i) {
        // For i = 39 there is no next file: next stays empty, the components section gets no
        // sub-module, and the chain ends there.
        const std::string next = i + 1 < kFiles ? "chain" + std::to_string(i + 1) : "";
        const std::string part =
            next.empty() ? ""
                         : "n-a{ string feature=\"kiv.common.feature.Module\"; string module=\"" +
                               next + "\"; }";
        writeModuleFile("chain" + std::to_string(i) + ".jm",
                        "v0001t\nchain{ bool valid=true; content{ components{ " + part + " } } }");
    }
    // The module is asked for by its id here, not by a definition text, so the outermost level is
    // loaded from a file like the levels below it.
    EXPECT_EQ(kiv::createModule(std::string("chain0"), nullptr), nullptr);
    const std::vector<std::wstring> lines = logged();
    ASSERT_FALSE(lines.empty());
    // The refusal at the deepest level is logged first, before the enclosing levels can report
    // that their sub-module failed. Only this front line is compared.
    EXPECT_EQ(lines.front(), L"创建: 模块嵌套过深 :  - chain32 - 32 - ");
    EXPECT_EQ(liveComponents(), 0);
    // A shorter chain is fine.
    ComponentPtr shorter(kiv::createModule(std::string("chain20"), nullptr));
    EXPECT_NE(shorter, nullptr);
}

TEST_F(ModuleAssemblyTest, InnerPropertiesAreSetBeforeTheScriptInitialises) {
    // Both start at values the checks below reject, so the test also fails if onInit is never
    // called.
    int seen = -1;
    bool readyAtInit = true;
    // Runs inside create, when the parts already exist but the module is not finished. It
    // therefore reaches the counter through the module it is handed; the test has no pointer to
    // that module yet.
    kivtest::RecordingScript::onInit = [&](kiv::vm::IModule& module) {
        seen = intOf(module.part("counter"), "getValue");
        readyAtInit = module.moduleComponent()->isReady();
    };
    ComponentPtr module(create(withContent("",
                                           "counter{ string component=\"kiv.testmodule.Counter\"; "
                                           "properties{ Value{ int32 value=7; } } }",
                                           kivtest::recordingScript())));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(seen, 7);
    EXPECT_FALSE(readyAtInit);
    EXPECT_TRUE(module->isReady());
    // Readiness is also held as a bit in the runtime data. Both answers have to be true by the
    // time create returns.
    EXPECT_TRUE(module->const_runtimeData().mask(kiv::ComponentRuntimeData::kModuleReadyBit));
}

TEST_F(ModuleAssemblyTest, SceneGetsItsSizeTheExtendDataAndThenTheModule) {
    ComponentPtr holder(
        create(withContent("",
                           "scene{ properties{ Geometry{ int32 _left=5; } Mode{ int32 _mode=3; } }"
                           " n{ string component=\"kiv.testmodule.Label\"; } }",
                           "extend{ int32 marker=4; }")));
    // holder keeps the ownership; module is the same object under its full type and must not be
    // released separately.
    auto* module = static_cast<ModuleComponent*>(holder.get());
    ASSERT_NE(module, nullptr);
    kiv::IComponent* view = module->getPlug("scene");
    ASSERT_NE(view, nullptr);
    // The view's journal gives the order of assembly: all properties first, then the nodes, then
    // the extend data, and the module is plugged in last, when the view is complete.
    EXPECT_EQ(calls(view), (std::vector<std::string>{"setProperty", "setProperty", "addNode",
                                                     "setExtendData", "installPlugToSlot"}));
    // write hands out the journal with one entry per call, in the order checked above: 0 and 1 are
    // the properties, 2 the node, 3 the extend data and 4 the plug. The first child of a property
    // entry is the value record that setProperty received.
    kiv::data::Record journal;
    view->write(journal);
    const kiv::data::Record& geometry = journal.const_at(0u).const_at(0u);
    EXPECT_EQ(journal.const_at(0u).getValueByName("name").toString(), "Geometry");
    // The definition's _left=5 does not come through: the view is placed at 0, 0. With no
    // SceneSize in the properties the size that arrives is 10 by 10.
    EXPECT_EQ(geometry.getValueByName("_left").toInt32(), 0);
    EXPECT_EQ(geometry.getValueByName("_top").toInt32(), 0);
    EXPECT_EQ(geometry.getValueByName("_width").toInt32(), 10);
    EXPECT_EQ(geometry.getValueByName("_height").toInt32(), 10);
    // Mode is overridden in the same way: 3 in the definition, 0 at the view.
    EXPECT_EQ(journal.const_at(1u).const_at(0u).getValueByName("_mode").toInt32(), 0);
    EXPECT_EQ(journal.const_at(2u).getValueByName("path").toString(), "scene.n");
    EXPECT_EQ(journal.const_at(3u).const_at(0u).getValueByName("marker").toInt32(), 4);
    EXPECT_EQ(journal.const_at(4u).getValueByName("slot").toString(), "module");
    // The journal notes the plugged component as a 64-bit number, so it is compared with the
    // module's handle and not with its pointer.
    EXPECT_EQ(journal.const_at(4u).getValueByName("plug").toInt64(),
              static_cast<long long>(module->handle()));
}

// A new module's scene holds only its properties: an empty screen of its size. An empty scene
// entry is no screen.
TEST_F(ModuleAssemblyTest, ASceneWithOnlyItsPropertiesIsAnEmptyScreen) {
    ComponentPtr holder(create(withContent(
        "", "scene{ properties{ SceneSize{ int32 _width=400; int32 _height=300; } } }")));
    ASSERT_NE(holder, nullptr);
    kiv::IComponent* view = holder->getPlug("scene");
    ASSERT_NE(view, nullptr);
    const std::vector<std::string> made = calls(view);
    // The view exists although not one node was added to it, so the properties section alone is
    // enough to make it.
    EXPECT_EQ(std::count(made.begin(), made.end(), "addNode"), 0);
    kiv::data::Record journal;
    view->write(journal);
    // SceneSize reaches the view as the width and height of the first property set, the place
    // where the test above finds Geometry.
    const kiv::data::Record& geometry = journal.const_at(0u).const_at(0u);
    EXPECT_EQ(geometry.getValueByName("_width").toInt32(), 400);
    EXPECT_EQ(geometry.getValueByName("_height").toInt32(), 300);

    // Without a properties section no view is made, but that is no failure: the module comes up
    // and its scene plug is null.
    ComponentPtr none(create(withContent("", "scene{ }")));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getPlug("scene"), nullptr);
}

TEST_F(ModuleAssemblyTest, InitSignalGoesOutBeforeTheScriptsEventSlotsAreWired) {
    // Set by the script's onInit, which runs before the init signal goes out. Until create returns
    // this is the only way for the watcher's hook to reach the module.
    kiv::vm::IModule* building = nullptr;
    kivtest::RecordingScript::onInit = [&](kiv::vm::IModule& module) { building = &module; };
    std::vector<std::string> heard;
    kivtest::Watcher::onSignal = [&](kivtest::Watcher&, const std::string& slot) {
        heard.push_back(slot);
        // The counter changes while the init signal is delivered: the script must not hear it.
        if (building) callWith(building->part("counter"), "bump", 1);
    };
    // The connection's empty from stands for the module itself, so the module's own init signal
    // goes to the watcher's onInit. The script's event entry listens to the counter's changed
    // signal, which the hook above sets off.
    ComponentPtr holder(create(moduleText(
        "", std::string(kParts) + " watcher{ string component=\"kiv.test.Watcher\"; }",
        "init{ string from=\"\"; string to=\"watcher\"; string slot=\"onInit\"; }",
        kivtest::recordingScript("event{ onCount{ string sender=\"counter\";"
                                 " string type=\"kiv.testmodule.signal.changed\";"
                                 " string key=\"#l\"; string signal=\"changed\"; } }"))));
    auto* module = static_cast<ModuleComponent*>(holder.get());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"onInit"});
    kivtest::RecordingScript& script = kivtest::recordingScriptOf(module);
    // Counts anew at each call, so the same lambda serves before and after the second bump.
    auto heardByScript = [&script] {
        return std::count(script.journal.begin(), script.journal.end(), "kpc:onCount");
    };
    EXPECT_EQ(heardByScript(), 0);
    // The value 1 proves that the bump during the init signal did take place. The script's count
    // of 0 therefore comes from its event slots not being wired yet, and the next bump is heard
    // exactly once.
    EXPECT_EQ(intOf(module->part("counter"), "getValue"), 1);
    callWith(module->part("counter"), "bump", 1);
    EXPECT_EQ(heardByScript(), 1);
}

}  // namespace
