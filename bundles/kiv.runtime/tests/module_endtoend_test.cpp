#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/order.h"
#include "kiv/module/modulefile.h"
#include "kiv/runtime/runtime.h"
#include "module_testkit.h"

namespace {

using kiv::EventId;
using kiv::IComponent;
using kiv::data::Record;
using kivtest::ComponentPtr;
using newmodule::ModuleComponent;

using kivtest::kModuleChanged;

// The module "a.b.c": a counter plugged into and signalling a display, a sub-module whose scene
// is embedded, nested scene nodes, an interface mapped onto the parts and a Lua script.
const char* const kMain = R"(v0001t
main{
  bool valid=true;
  string guid="templated";
  moduledefine{
    properties{ p{ string name="Count"; string componentid="counter"; string reference="Value"; } }
    services{
      s{ string name="bump"; string componentid="counter"; string reference="bump"; }
      t{ string name="twice"; string key="#l )l"; }
      u{ string name="lastCount"; string key=")l"; }
      v{ string name="inited"; string key=")l"; }
    }
    signals{ s{ string name="changed"; string componentid="counter"; string reference="changed";
                string type="kiv.testmodule.signal.changed"; } }
    plugs{ p{ string name="counter"; string componentid="counter-1";
              string component="kiv.testmodule.ICounter"; } }
  }
  extend{
    script{ string type="lua";
      event{ onCount{ string sender="counter"; string type="kiv.testmodule.signal.changed";
                      string key="#l"; string signal="changed"; } }
    }
  }
  content{
    components{
      counter{ string component="kiv.testmodule.Counter"; properties{ Value{ int32 value=3; } } }
      display{ string component="kiv.testmodule.Display"; }
      sub-a{ string feature="kiv.common.feature.Module"; string module="e2e.sub"; }
      scene{
        properties{ SceneSize{ int32 _width=300; int32 _height=200; } }
        panel{ string component="kiv.testmodule.Label";
          label{ string component="kiv.testmodule.Label"; properties{ Text{ string value="x"; } } }
        }
        sub-view{ }
      }
    }
    assembles{
      plug{ string from="counter"; string plug="self"; string to="display"; string slot="source"; }
      changed{ string from="counter"; string plug="changed"; string to="display"; string slot="onChanged"; }
    }
  }
}
local last = -1
local initialised = 0
function onModuleInit(m) initialised = 1 end
function onCount(m, value) last = value return 3 end
function lastCount(m, out) return 3, last end
function twice(m, x, out) return 3, x * 2 end
function inited(m, out) return 3, initialised end
)";

const char* const kSub =
    "sub{ bool valid=true; content{ components{ counter{ string "
    "component=\"kiv.testmodule.Counter\"; }"
    " scene{ properties{ } n{ string component=\"kiv.testmodule.Label\"; } } } } }";

class ModuleEndToEndTest : public kivtest::ModuleTest {
protected:
    void SetUp() override {
        kivtest::ModuleTest::SetUp();
        writeModuleFile("templates/a/b/c.jm", kMain);
        // The same id outside "templates/" is never read.
        writeModuleFile("a/b/c.jm",
                        "v0001t\nmain{ bool valid=true; string guid=\"plain\"; content{ } }");
        Record sub;
        ASSERT_TRUE(sub.loadFromString(kSub));
        std::filesystem::create_directories(moduleFolder().file("e2e"));
        ASSERT_TRUE(kiv::saveModuleFile(
            std::filesystem::path(moduleFolder().file("e2e/sub.jm")).wstring(), sub, false));
    }
};

TEST_F(ModuleEndToEndTest, ModuleFromItsIdWorksThroughItsPartsAndScript) {
    ComponentPtr holder(kiv::createModule(std::string("a.b.c"), nullptr));
    ASSERT_NE(holder, nullptr) << ::testing::PrintToString(logged().size());
    auto* module = static_cast<ModuleComponent*>(holder.get());
    EXPECT_EQ(module->moduleId(), "a.b.c");
    EXPECT_EQ(module->metaObject().componentClass(), "a.b.c");
    EXPECT_EQ(module->guid(), "templated");
    EXPECT_EQ(module->scriptType(), "lua");
    EXPECT_EQ(intOf(module, "inited"), 1);

    // The property, the procedure and the signal of the interface.
    IComponent* counter = module->part("counter");
    IComponent* display = module->part("display");
    EXPECT_EQ(intOf(counter, "getValue"), 3);
    EXPECT_EQ(intOf(display, "sourceValue"), 3);  // the counter is plugged into the display
    Record value;
    value.setValueByName("value", 7);
    kiv::Order order;
    EXPECT_EQ(module->setProperty("Count", value, order), kiv::RESULT_OK);
    IComponent* listener = kiv::createComponent(kDisplay, nullptr);
    ComponentPtr listenerHolder(listener);
    ASSERT_TRUE(kiv::connectSignal(module, kModuleChanged, listener, "onChanged", false));
    EXPECT_EQ(callWith(module, "bump", 2), kiv::RESULT_OK);
    EXPECT_EQ(intOf(counter, "getValue"), 9);
    EXPECT_EQ(intOf(display, "lastValue"), 9);   // inner signal connection
    EXPECT_EQ(intOf(listener, "lastValue"), 9);  // through the module's signal
    EXPECT_EQ(intOf(module, "lastCount"), 9);    // the script's event slot
    int twice = 0;
    int input = 21;
    kiv::ProcArgs args;
    args.push(&input);
    args.push(&twice);
    EXPECT_EQ(module->kpc("twice", args.data()), kiv::RESULT_OK);
    EXPECT_EQ(twice, 42);
    EXPECT_EQ(module->getPlug("counter"), counter);

    // The sub-module and the scene nodes on the view.
    auto* sub = static_cast<ModuleComponent*>(module->part("sub"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->moduleId(), "e2e.sub");
    IComponent* view = module->getPlug("scene");
    ASSERT_NE(view, nullptr);
    Record journal;
    view->write(journal);
    std::vector<std::string> paths;
    for (unsigned i = 0; i < journal.count(); ++i) {
        const Record& call = journal.const_at(i);
        if (call.keyword() == "addNode" || call.keyword() == "addModule") {
            paths.push_back(call.keyword() + " " + call.getValueByName("path").toString());
        }
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"addNode scene.panel", "addNode scene.panel.label",
                                               "addModule scene.sub-view"}));
    EXPECT_EQ(journal.const_at(journal.count() - 1).getValueByName("plug").toInt64(),
              static_cast<long long>(module->handle()));
    IComponent* subScene = sub->getPlug("scene");
    ASSERT_NE(subScene, nullptr);
    EXPECT_EQ(module->part("sub-view"), subScene);
    EXPECT_NE(module->part("label"), nullptr);

    // The life-cycle procedures reach the sub-module.
    kivtest::WatcherClass watchers;
    IComponent* watcher = kiv::createComponent(kivtest::Watcher::kClass, nullptr);
    ComponentPtr watcherHolder(watcher);
    ASSERT_TRUE(kiv::connectSignal(sub, kiv::moduleActiveEvent(), watcher, "onActive", false));
    kiv::ProcArgs none;
    EXPECT_EQ(module->kpc("activeModule", none.data()), kiv::RESULT_OK);
    EXPECT_EQ(static_cast<kivtest::Watcher*>(watcher)->counts["onActive"], 1);

    holder.reset();
    watcherHolder.reset();
    listenerHolder.reset();
    EXPECT_EQ(liveComponents(), 0);
}

TEST_F(ModuleEndToEndTest, ModuleFileThatIncludesItselfIsRefused) {
    writeModuleFile("loop.jm",
                    "v0001t\nloop{ bool valid=true; content{ components{"
                    " again{ string component=\"loop.jm\"; } } } }");
    EXPECT_EQ(kiv::createComponent(std::string("loop.jm"), nullptr), nullptr);
    EXPECT_EQ(logged(), (std::vector<std::wstring>{L"创建: 模块循环包含 :  - loop.jm -  - ",
                                                   L"创建: 创建构件失败 :  - again - loop.jm - "}));
    EXPECT_EQ(liveComponents(), 0);
}

TEST_F(ModuleEndToEndTest, EntryPointsRefuseIdsThatLeaveTheFolders) {
    EXPECT_EQ(kiv::createModule(std::string("x"), nullptr), nullptr);  // too short
    EXPECT_EQ(kiv::createModule(std::string(".etc.passwd"), nullptr), nullptr);
    EXPECT_EQ(kiv::createModuleByUrl(L"/etc/x.jm", nullptr), nullptr);
    EXPECT_EQ(kiv::createModuleByUrl(L"../x.jm", nullptr), nullptr);
    EXPECT_EQ(kiv::createModuleByUrl(L":lib/../../x.jm", nullptr), nullptr);
    EXPECT_EQ(kiv::createComponent(std::string("a/../../x.jm"), nullptr), nullptr);
    EXPECT_EQ(logged(),
              (std::vector<std::wstring>{L"kiv::createModule 非法的id : .etc.passwd",
                                         L"kiv::createModuleByUrl 非法的路径 : /etc/x.jm",
                                         L"kiv::createModuleByUrl 非法的路径 : ../x.jm",
                                         L"kiv::createModuleByUrl 非法的路径 : :lib/../../x.jm",
                                         L"kiv::createModuleByUrl 非法的路径 : a/../../x.jm"}));
}

TEST_F(ModuleEndToEndTest, PrefixedModuleIdsReachTheModuleFolders) {
    writeModuleFile("功能模型/选项.jm",
                    "v0001t\nm{ bool valid=true; string guid=\"utf8\"; content{ } }");
    ComponentPtr templated(kiv::createComponent(std::string("m:a.b.c"), nullptr));
    ASSERT_NE(templated, nullptr);
    EXPECT_EQ(static_cast<ModuleComponent*>(templated.get())->guid(), "templated");
    ComponentPtr named(kiv::createComponent(std::wstring(L"m:功能模型.选项"), nullptr));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(static_cast<ModuleComponent*>(named.get())->guid(), "utf8");
    ComponentPtr byModule(kiv::createModule(std::string("m:a.b.c"), nullptr));
    EXPECT_NE(byModule, nullptr);
    EXPECT_EQ(logged(), std::vector<std::wstring>());
}

TEST_F(ModuleEndToEndTest, PrefixedModuleIdsWithSeparatorsAreRefused) {
    for (const char* id : {"m:a/b", "m:a\\b", "m:.a", "m:..x"}) {
        EXPECT_EQ(kiv::createComponent(std::string(id), nullptr), nullptr) << id;
    }
    EXPECT_EQ(logged(),
              (std::vector<std::wstring>{
                  L"kiv::createModule 非法的id : m:a/b", L"kiv::createModule 非法的id : m:a\\b",
                  L"kiv::createModule 非法的id : m:.a", L"kiv::createModule 非法的id : m:..x"}));
}

TEST_F(ModuleEndToEndTest, ModuleUrlKeepsTheUrlAsItsId) {
    ComponentPtr byUrl(kiv::createModuleByUrl(L"a/b/c.jm", nullptr));
    ASSERT_NE(byUrl, nullptr);
    EXPECT_EQ(static_cast<ModuleComponent*>(byUrl.get())->moduleId(), "a/b/c.jm");
    EXPECT_EQ(static_cast<ModuleComponent*>(byUrl.get())->guid(), "plain");
}

TEST_F(ModuleEndToEndTest, IdsTranslateToTheirFolders) {
    const std::wstring program = kiv_runtime_exepath_get();
    EXPECT_EQ(kiv::translateIdToUrl(std::string("m:a.b")), program + L"templates/a/b");
    EXPECT_EQ(kiv::translateIdToUrl(std::wstring(L"b:a.b")), program + L"business/a/b");
    EXPECT_EQ(kiv::translateIdToUrl(std::string("x:a.b")), L"");
    EXPECT_EQ(kiv::translateIdToUrl(std::string("no-such-file-anywhere")), L"");
    EXPECT_EQ(kiv::translateIdToUrl(std::string("a/b/c.jm")),
              std::filesystem::path(moduleFolder().file("a/b/c.jm")).wstring());
}

}  // namespace
