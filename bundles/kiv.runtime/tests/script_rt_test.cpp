#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "component_testkit.h"
#include "defs_testkit.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/commandregistry.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/signaldefine.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lualock.h"
#include "kiv/script/rtstore.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeobjectimpl.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "platform/process.h"
#include "rmi_testkit.h"
#include "script_testkit.h"

using kivtest::ModulePtr;

namespace {

constexpr const char* kRtSignal = "kiv.rtt.signal.widget.ping";
constexpr const char* kRtWidgetClass = "kivrt.Widget";

// One call of a runtime function and the text of its results.
struct Case {
    std::string call;
    std::string expected;
};

// A widget class whose slot "onPing" listens to kRtSignal, and the signal's definition.
class RtWidgetClass {
public:
    RtWidgetClass() : bundle_("kivrt") {
        kiv::data::Record define;
        kivtest::fillWidgetDefinition(define);
        define.get("signalslots").get("onPing").setValueByName("signaltype", kRtSignal);
        meta = new kiv::MetaObject(&bundle_, kRtWidgetClass, "kivrt.IWidget",
                                   kivtest::Widget::create, false);
        meta->setDefine(define, kivtest::Widget::callbacks(), kivtest::Widget::kCallbackCount);
        kiv::ComponentFactory::instance().registerClass(meta);
        static const bool defined = [] {
            kiv::data::Record signals;
            kivtest::readXmlText(
                "<bundle><signals><widget><ping key..kiv_string=\"#l\"/>"
                "</widget></signals></bundle>",
                signals);
            return kiv::readSignalDefines("kiv.rtt", signals);
        }();
        (void)defined;
    }
    ~RtWidgetClass() { kiv::ComponentFactory::instance().unregisterClass(kRtWidgetClass); }

    kivtest::Widget* create() {
        return static_cast<kivtest::Widget*>(
            kiv::ComponentFactory::instance().createComponent(kRtWidgetClass, nullptr));
    }

    kiv::MetaObject* meta;

private:
    kivtest::TestBundle bundle_;
};

kiv::RESULT twice(void** args) {
    *static_cast<int*>(args[2]) = 2 * *static_cast<int*>(args[1]);
    return kiv::RESULT_OK;
}

// A loaded bundle with the one static service "kivrt.svc.twice".
class ServiceBundle : public kivtest::TestBundle {
public:
    ServiceBundle() : TestBundle("kivrt.svc") {}
    kiv::BundleServiceFunction findService(const std::string& name, std::string& key,
                                           std::string& ps) override {
        if (name != "kivrt.svc.twice") return nullptr;
        key = "#l )l";
        ps.clear();
        return twice;
    }
};

kiv::RESULT remoteStub(kiv::IComponent*, void**) {
    return kiv::RESULT_OK;
}

// What the host's timer run-later callback was asked to schedule.
struct TimerRequest {
    int delay = 0;
    kiv::IComponent* component = nullptr;
    double value = 0;
    int calls = 0;
} timerRequest;

bool recordTimer(int delay, kiv::IComponent* component, const kiv::data::Variant* value) {
    ++timerRequest.calls;
    timerRequest.delay = delay;
    timerRequest.component = component;
    timerRequest.value = value ? value->toDouble() : 0;
    return true;
}

bool echoCommand(const std::string&, const kiv::data::Record& in, kiv::data::Record& out) {
    int value = 0;
    in.getValueByName("v", value);
    out.setValueByName("v", value + 1);
    return value >= 0;
}

class ScriptRtTest : public ::testing::Test {
protected:
    ScriptRtTest() : guard(&executer) {
        executer.active = false;
        module.reset(moduleClass.create("rt", ""));
        widget = widgets.create();
        kiv::lua::ScriptLockGuard hold;
        L = module->luaScript()->mainState();
        kiv::lua::pushComponent(L, module.get());
        lua_setglobal(L, "self");
        kiv::lua::pushComponent(L, widget);
        lua_setglobal(L, "widget");
    }
    ~ScriptRtTest() override {
        module.reset();
        if (widget) widget->release();
    }

    // Runs the chunk; its results as texts joined by ",", or "error: " and the message.
    std::string run(const std::string& chunk) {
        kiv::lua::ScriptLockGuard hold;
        int top = lua_gettop(L);
        if (luaL_loadstring(L, chunk.c_str()) != LUA_OK || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
            std::string error = "error: " + std::string(lua_tostring(L, -1));
            lua_settop(L, top);
            return error;
        }
        std::string text;
        for (int i = top + 1; i <= lua_gettop(L); ++i) {
            if (i > top + 1) text += ",";
            text += luaL_tolstring(L, i, nullptr);
            lua_pop(L, 1);
        }
        lua_settop(L, top);
        return text;
    }

    // An expected "error: " text matches an error whose message ends with it (after the
    // position that Lua puts in front).
    void check(const std::vector<Case>& cases) {
        const std::string error = "error: ";
        for (const Case& c : cases) {
            std::string got = run(c.call);
            if (c.expected.rfind(error, 0) == 0) {
                std::string message = c.expected.substr(error.size());
                EXPECT_TRUE(got.rfind(error, 0) == 0 && got.size() >= message.size() &&
                            got.compare(got.size() - message.size(), message.size(), message) == 0)
                    << c.call << " gave " << got;
            } else {
                EXPECT_EQ(got, c.expected) << c.call;
            }
        }
    }

    // The record of a "kiv.record" global, or null.
    kiv::data::Record* globalRecord(const char* name) {
        kiv::lua::ScriptLockGuard hold;
        lua_getglobal(L, name);
        kiv::data::Record* record = kiv::lua::toRecord(L, -1);
        lua_pop(L, 1);
        return record;
    }

    bool saw(const std::wstring& text) {
        for (const std::wstring& line : executer.outputLines()) {
            if (line == text) return true;
        }
        return false;
    }

    kivtest::RecordingExecuter executer;
    kivtest::ExecuterGuard guard;
    kivtest::ScriptModuleClass moduleClass;
    RtWidgetClass widgets;
    ModulePtr module;
    kivtest::Widget* widget = nullptr;
    lua_State* L = nullptr;
};

}  // namespace

TEST_F(ScriptRtTest, RuntimeValueIndexesFunctionsConstantsAndNames) {
    check({
        {"return tostring(kiv)", "kiv"},
        {"return kiv.RES_SUCCESS, kiv.RES_UNDEFINED_SERVICE, kiv.TYPE_RECORD", "3,18,14"},
        {"return type(kiv.print), kiv.strsplit == kiv.splitString", "function,true"},
        {"return kiv[true]", "nil"},
        {"return tostring(kiv.gui.signal)", "kiv.gui.signal"},
    });
    EXPECT_NE(run("return kiv[12]").find("string expected"), std::string::npos);
}

TEST_F(ScriptRtTest, SignalChecksWriteTheirReasons) {
    check({
        {"return kiv.connectSignal({}, 'x', widget, 'onPing')", ""},
        {"return kiv.connectSignal(widget, 'kiv.rtt.signal.widget.none', widget, 'onPing')", ""},
        {"return kiv.connectSignal(widget, '', widget, 'onPing')", ""},
        {"return kiv.connectSignal(widget, 'kiv.rtt.signal.widget.ping', 7, 'onPing')", ""},
        {"return kiv.connectSignal(widget, 'kiv.rtt.signal.widget.ping', widget, {})", ""},
        {"return kiv.disconnectSignal(nil, 'x', widget, 'onPing')", ""},
        {"return kiv.sendSignal(widget, 'kiv.rtt.signal.widget.none', 1)", "10"},
    });
    EXPECT_TRUE(saw(L"链接信号 :不正确的发送者"));
    EXPECT_TRUE(saw(L"链接信号 :不支持信号类型 - kiv.rtt.signal.widget.none"));
    EXPECT_TRUE(saw(L"链接信号 :未指定信号类型"));
    EXPECT_TRUE(saw(L"链接信号 :无效的信号接收者"));
    EXPECT_TRUE(saw(L"链接信号 :无效的信号响应方法"));
    EXPECT_TRUE(saw(L"断开链接信号 :不正确的发送者"));
    EXPECT_TRUE(saw(L"发送信号 :不支持信号类型 - kiv.rtt.signal.widget.none"));
    EXPECT_NE(run("return kiv.sendSignal(io.stdout, 'x')").find("invalid record object"),
              std::string::npos);
}

TEST_F(ScriptRtTest, ConnectedSignalReachesTheSlotUntilDisconnected) {
    check({
        {"kiv.connectSignal(widget, 'kiv.rtt.signal.widget.ping', widget, 'onPing')", ""},
        {"return kiv.sendSignal(widget, kiv.rtt.signal.widget.ping, 5)", "3"},
        {"kiv.disconnectSignal(widget, 'kiv.rtt.signal.widget.ping', widget, 'onPing')", ""},
        {"return kiv.sendSignal(widget, 'kiv.rtt.signal.widget.ping', 5)", "3"},
    });
    EXPECT_EQ(widget->pings, 1);
    EXPECT_NE(run("kiv.sendSignal(widget, io.stdout)").find("kiv.ns expected"), std::string::npos);
}

TEST_F(ScriptRtTest, NotificationChecksWriteTheirReasons) {
    check({
        {"return kiv.sendNotify('')", ""},
        {"return kiv.connectNotify('kivrt.notify.x.y', nil, 'onTheme')", ""},
        {"return kiv.connectNotify('kivrt.notify.x.y', widget)", ""},
        {"return kiv.disconnectNotify('kivrt.notify.x.y', widget)", ""},
        {"return kiv.setMessageQueueConfig(1)", "false"},
        {"return kiv.asFeature(widget, 'kivrt.feature.none')", "false"},
        {"return kiv.asFeature(nil, 'kivrt.feature.none')", "false"},
    });
    EXPECT_TRUE(saw(L"发送公告 :未指定公告类型"));
    EXPECT_TRUE(saw(L"发送公告 :未指定公告接收者"));
    EXPECT_TRUE(saw(L"发送公告 :未指定公告槽"));
    EXPECT_TRUE(saw(L"发送公告 :不支持公告类型 - kivrt.notify.x.y"));
}

TEST_F(ScriptRtTest, ServicesCommandsAndCalls) {
    ServiceBundle bundle;
    ASSERT_TRUE(kiv::BundleManager::instance().registerBundle("kivrt.svc", &bundle));
    kiv::registerCommand("kivrt.echo", echoCommand);
    check({
        {"return kiv.service('kivrt.svc.twice', 21)", "3,42"},
        {"return kiv.service({})", "18"},
        {"return kiv.service(12)", "error: 找不到服务方法 :12"},
        {"return kiv.service('kivrt.none')", "error: 找不到服务方法 :kivrt.none"},
        {"return kiv.service('kivrt.svc.other')", "error: 找不到服务方法 :kivrt.svc.other"},
        {"local ok; ok, out = kiv.command('kivrt.echo', kiv.createRecord()); return ok", "true"},
        {"return kiv.command('kivrt.unknown', kiv.createRecord())", "false,nil"},
        {"return kiv.command('kivrt.echo', 5)", "false,nil"},
        // The procedure must belong to the target's class, the receiver's method to the
        // receiver's class.
        {"return kiv.asyncall(widget, 'nothing')", "0"},
        {"return kiv.asyncall(widget, 'reset', self, 'nothing')", "18"},
        {"return kiv.asyncall(nil, 'reset')", "0"},
        {"return kiv.rmicall(widget, 'reset')", "0"},
        {"return kiv.rmicall(widget, 'nothing', nil, '')", "0"},
        {"return kiv.rmicall(widget, 'reset', self, 'nothing')", "18"},
        {"return kiv.rmicall(widget, 'reset', nil, '', io.stdout)", "0"},
    });
    kiv::data::Record* out = globalRecord("out");
    ASSERT_NE(out, nullptr);
    int v = 0;
    EXPECT_TRUE(out->getValueByName("v", v));
    EXPECT_EQ(v, 1);
    kiv::unregisterCommand("kivrt.echo");
    kiv::BundleManager::instance().unregisterBundle("kivrt.svc");
    EXPECT_NE(
        run("return kiv.rmicall(widget, 'reset', io.stdout, '')").find("invalid record object"),
        std::string::npos);
}

TEST_F(ScriptRtTest, RunLaterValuesAreCheckedBeforeQueueing) {
    check({
        {"return kiv.addRunlater(self, nil)", "false"},
        {"return kiv.addRunlater(self, {})", "false"},
        {"return kiv.addRunlater(nil, 1)", "false"},
        {"return kiv.addTimerRunlater(100.0, self, 1)", "false"},
        {"return kiv.addTimerRunlater(0, self, 1)", "true"},
        {"return kiv.addTimerRunlater(10, 'x', 1)", "false"},
        {"return kiv.addTimerRunlater(10, self)", "false"},
    });
    EXPECT_NE(run("return kiv.addTimerRunlater(10, io.stdout, 1)").find("invalid record object"),
              std::string::npos);
}

TEST_F(ScriptRtTest, TextAndValueFunctions) {
    check({
        {"return kiv.md5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"return kiv.md5({})", "nil"},
        {"return #kiv.generateGuid() > 0", "true"},
        {"local t = kiv.splitString('a,b;c', ',;'); return #t, t[1], t[2]", "2,a,b;c"},
        {"return kiv.splitString('a,b', '')", "nil"},
        {"return kiv.strsplit(1, nil)", "nil"},
        {"return '[' .. kiv.strtrim('  \\n \\n ') .. ']'", "[]"},
        {"return '[' .. kiv.strtrim(' a\\nb\\t ') .. ']'", "[a b\t]"},
        {"return '[' .. kiv.strtrim({}) .. ']'", "[]"},
        {"return kiv.rgba(255, 0, 0)", "4278190335"},
        {"return kiv.rgba('0,128,255,64')", "1090486272"},
        {"return kiv.rgba(255.0, 0, 0)", "0"},
        {"return kiv.rgba(256, 0, 0)", "4278190080"},
        {"return kiv.rgba('1,2')", "0"},
        {"return kiv.rgba(' 1x, 2,3', 9)", "4278387201"},
        {"return kiv.to_utf8('中文'), kiv.to_ansi('中文'), kiv.to_utf8(nil)", "中文,中文,nil"},
        {"return kiv.getTypeBy({})", ""},
        {"return kiv.getAutoCompleteInfo('a', 'b', 1)", "false"},
    });
}

TEST_F(ScriptRtTest, PrintAndLogReachTheFrontEnd) {
    check({
        {"kiv.print(1, nil, true)", ""},
        {"kiv.log('chan', 'text', '1')", ""},
        {"kiv.log('chan')", ""},
    });
    ASSERT_EQ(executer.logs.size(), 2u);
    EXPECT_EQ(executer.logs[0].first, L"Lua输出");
    EXPECT_EQ(executer.logs[0].second, L"1\tnil\ttrue");
    EXPECT_EQ(executer.logs[1], std::make_pair(std::wstring(L"chan"), std::wstring(L"text")));
    check(
        {{"local saved = tostring; tostring = function() return {} end; "
          "local ok, e = pcall(kiv.print, 1); tostring = saved; error(e, 0)",
          "error: 'tostring' must return a string to 'print'"}});
}

TEST_F(ScriptRtTest, FilesConfigurationAndLanguageArguments) {
    kivtest::TempDir dir;
    std::string root = dir.file("");
    check({
        {"return kiv.readXML('x.xml', 1, 0)", "nil"},
        {"return kiv.readXML({}, true, true)", "nil"},
        {"return kiv.writeXML(widget, 'x.xml')", "false"},
        {"return kiv.writeConfig('rt', widget)", "false"},
        {"return kiv.writeConfig('rt', 1)", "false"},
        {"return kiv.writeConfig({}, kiv.createRecord())", "false"},
        {"return kiv.readConfig({})", "nil"},
        {"return kiv.deleteConfig({})", "false"},
        {"return kiv.createFolder({})", "false"},
        {"return kiv.deleteFolder(nil)", "false"},
        {"return kiv.copyFolder(1)", "error: kiv.copyFolder 参数错误"},
        {"return kiv.tr(1)", "error: tr: 错误的参数"},
        {"return kiv.initLanguage('')", "false"},
        {"return kiv.getResourceUrl({})", "nil"},
        {"return kiv.appendResourceAlias('a')", "false"},
    });
    kiv::data::Record written("top");
    written.setValueByName("n", 7);
    {
        kiv::lua::ScriptLockGuard hold;
        kiv::lua::pushRecord(L, written, false);
        lua_setglobal(L, "rec");
    }
    std::string folder = root + "made";
    std::string file = root + "r.xml";
    check({
        {("return kiv.createFolder('" + folder + "')"), "true"},
        {("return kiv.deleteFolder('" + folder + "')"), "true"},
        {"return kiv.writeXML(rec, '" + file + "')", "true"},
        {"back = kiv.readXML('" + file + "', false, false); return back ~= nil", "true"},
        {"return kiv.readXML('/nonexistent/kivrt.xml', false, false)", "nil"},
    });
    kiv::data::Record* back = globalRecord("back");
    ASSERT_NE(back, nullptr);
    int n = 0;
    EXPECT_TRUE(back->getValueByName("n", n));
    EXPECT_EQ(n, 7);
}

TEST_F(ScriptRtTest, SystemFunctions) {
    const auto& arguments = kiv::platform::commandLine();
    ASSERT_FALSE(arguments.empty());
    std::string argc = std::to_string(arguments.size());
    check({
        {"return kiv.cmdParamAt(-1), kiv.cmdParamAt(" + argc + "), kiv.cmdParamAt({})", ",,"},
        {"return kiv.sleep(10000)", "error: sleep: 必须小于10000"},
        {"return kiv.sleep(-5000)", ""},
        {"return kiv.sleep('x')", ""},
        {"return kiv.sleep(1)", ""},
        {"return math.type(kiv.getTickCount())", "integer"},
        {"return kiv.shell(1)", ""},
    });
    EXPECT_EQ(run("return kiv.cmdParamAt(0.9)"), arguments[0]);
}

TEST_F(ScriptRtTest, AsyncallAndRmicallCheckTheReceiverAndPassTheirArguments) {
    kiv::startTaskManage();
    kivtest::RemoteClasses classes;
    kivtest::Journal journal;
    kivtest::RunLaterHost host;
    kivtest::Held<kivtest::Calculator> calculator(new kivtest::Calculator(classes.calculator.meta));
    kivtest::Held<kivtest::Receiver> receiver(
        new kivtest::Receiver(classes.receiver.meta, journal, "receiver"));
    kivtest::TestClass sessionClass("kivrt.Session");
    kivtest::Session::define(*sessionClass.meta);
    sessionClass.meta->registerKpcCallBack("twice", "#l )l", remoteStub);
    kivtest::Held<kivtest::Session> session(new kivtest::Session(sessionClass.meta));
    {
        kiv::lua::ScriptLockGuard hold;
        kiv::lua::pushComponent(L, calculator.get());
        lua_setglobal(L, "calc");
        kiv::lua::pushComponent(L, receiver.get());
        lua_setglobal(L, "receiver");
        kiv::lua::pushComponent(L, session.get());
        lua_setglobal(L, "session");
    }
    check({
        {"return kiv.asyncall(calc, 'twice', receiver, 'onResult', 21)", "3"},
        {"return kiv.asyncall(calc, 'twice', calc, 'onResult', 21)", "18"},
        {"return kiv.rmicall(session, 'twice', receiver, 'onResult', 5, nil, 7)", "3"},
        {"return kiv.rmicall(session, 'twice', session, 'onResult', 5)", "18"},
        {"return kiv.rmicall(session, 'absent', nil, '', 5)", "0"},
    });
    ASSERT_TRUE(host.serveUntil([&] { return journal.of("receiver").size() == 1; }));
    EXPECT_EQ(journal.of("receiver"), std::vector<std::string>{"42"});
    EXPECT_EQ(session->sentCount(), 1u);
}

TEST_F(ScriptRtTest, RunLaterWorkIsHandedToTheHost) {
    kivtest::RunLaterHost host;
    kiv_timer_runlater_set_callback(recordTimer);
    timerRequest = TimerRequest();
    check({
        {"return kiv.addTimerRunlater(0, self, 1.5)", "true"},
        {"return kiv.addTimerRunlater(4294967396, self, 1.5)", "true"},
        {"return kiv.addRunlater(self, 1.5)", "true"},
    });
    EXPECT_EQ(timerRequest.calls, 1);
    EXPECT_EQ(timerRequest.delay, 100);  // the low 32 bits
    EXPECT_EQ(timerRequest.component, module.get());
    EXPECT_EQ(timerRequest.value, 1.5);
}

namespace {

// What the meta-definition services of the store were last asked.
std::string askedId;
std::wstring madeId;
std::string madeKeyword;

}  // namespace

TEST_F(ScriptRtTest, MetaDefinitionsGoThroughTheStoreServices) {
    // Without meta-definition services nothing exists and nothing can be made.
    kiv::lua::setMetaDefineServices(kiv::lua::MetaDefineServices());
    check({
        {"return kiv.metaDefineExists('plant.pump')", "false"},
        {"return kiv.createMetaDefine('plant.pump', kiv.createRecord('meta'))", "false"},
    });
    kiv::lua::MetaDefineServices services;
    services.exists = [](const std::string& id) {
        askedId = id;
        return id == "plant.pump";
    };
    services.create = [](const std::wstring& id, const kiv::data::Record& record) {
        madeId = id;
        madeKeyword = record.keyword();
        return !record.keyword().empty();
    };
    kiv::lua::setMetaDefineServices(services);
    check({
        {"return kiv.metaDefineExists('plant.pump'), kiv.metaDefineExists('plant.valve')",
         "true,false"},
        {"return kiv.metaDefineExists({})", "false"},
        {"return kiv.createMetaDefine('泵', kiv.createRecord('meta'))", "true"},
        {"return kiv.createMetaDefine('泵', kiv.createRecord())", "false"},
        {"return kiv.createMetaDefine('泵', 5), kiv.createMetaDefine(nil, kiv.createRecord('m'))",
         "false,false"},
    });
    kiv::lua::setMetaDefineServices(kiv::lua::defaultMetaDefineServices());
    EXPECT_EQ(askedId, "plant.valve");  // a table id never reached the store
    EXPECT_EQ(madeId, L"泵");
    EXPECT_EQ(madeKeyword, "");
}

TEST_F(ScriptRtTest, MetaDefinitionsComeFromFeatureFilesByDefault) {
    kivtest::TempDir dir;
    std::filesystem::create_directory(dir.file("featuredefines"));
    std::ofstream(dir.file("featuredefines/rt.plant.Feat.mdf"))
        << "root{ metas{ meta{ wstring name = 'Pump'"
           " field{ wstring name = 'speed' wstring metameta = 'double' } } } }";
    kiv::appendResourcePath(kiv::toWString(dir.path()), L"script meta test");
    check({
        {"return kiv.metaDefineExists('rt.plant.Feat.meta.Pump')", "true"},
        {"return kiv.metaDefineExists('rt.plant.Feat.meta.Valve')", "false"},
        {"return kiv.createMetaDefine('rt.plant.Feat.meta.Pump', kiv.createRecord('meta'))",
         "true"},
        {"return kiv.createMetaDefine('', kiv.createRecord('meta'))", "false"},
        {"return kiv.createMetaDefine('rt.dyn.Made', kiv.createRecord('meta')), "
         "kiv.metaDefineExists('rt.dyn.Made')",
         "true,true"},
    });
}

TEST_F(ScriptRtTest, DebugInfoCountsTheStoreObjects) {
    const kiv::BTreeCounters& counters = kiv::btreeCounters();
    const int made = counters.objectsMade.load();
    const int alive = counters.objectsAlive.load();
    {
        kiv::BTree tree;
        ASSERT_TRUE(tree.create());
        EXPECT_EQ(counters.objectsMade.load(), made + 1);
        EXPECT_EQ(counters.objectsAlive.load(), alive + 1);
        check({{"return type(kiv.printDebugInfo), kiv.printDebugInfo()", "function"}});
    }
    EXPECT_EQ(counters.objectsMade.load(), made + 1);
    EXPECT_EQ(counters.objectsAlive.load(), alive);
}
