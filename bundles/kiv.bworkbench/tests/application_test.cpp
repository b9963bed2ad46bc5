// The application component: its properties by name, its UI definition plug, the main module's
// load answering 0 when there is none to make, its menus and exit action, and the login with and
// without a command line.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bworkbench_testsupport.h"
#include "kiv.bworkbench/iapplication.h"
#include "kiv.bworkbench/iworkbench.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/window/imainwindow.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/action.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/kpccall.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kivtest::call;
using Journal = std::vector<std::wstring>;

class ApplicationTest : public bworkbenchtesting::GuiBundleTest {
protected:
    void SetUp() override {
        GuiBundleTest::SetUp();
        component = make("kiv.bworkbench.Application");
        application = kiv::bworkbench::IApplication::cast(component);
        ASSERT_NE(application, nullptr);
    }

    IComponent* component = nullptr;
    kiv::bworkbench::IApplication* application = nullptr;
};

TEST_F(ApplicationTest, PropertiesByNameKeepTheirTexts) {
    struct Case {
        const char* name;
        const char* key;
    };
    for (const Case& c :
         {Case{"MainModule", "_mainModule"}, Case{"backgroundimage", "_backgroundImage"},
          Case{"LoginModule", "_loginModule"}}) {
        Record values;
        values.setValueByName(c.key, std::wstring(L"res://") + std::wstring(c.key, c.key + 3));
        ASSERT_EQ(component->setProperty(c.name, values, kiv::Order::nil()), kiv::RESULT_OK)
            << c.name;
        Record out;
        ASSERT_EQ(component->getProperty(c.name, out, kiv::Order::nil()), kiv::RESULT_OK);
        std::wstring text;
        out.getValueByName(c.key, text);
        EXPECT_EQ(text, std::wstring(L"res://") + std::wstring(c.key, c.key + 3)) << c.name;
    }
    Record values;
    EXPECT_EQ(component->setProperty("Other", values, kiv::Order::nil()), kiv::RESULT_NO_PROPERTY);
}

TEST_F(ApplicationTest, TheUiDefinitionIsThePlugOfItsExactName) {
    ASSERT_NE(application->getUiDefine(), nullptr);
    EXPECT_NE(kiv::gui::IUiDefine::cast(application->getUiDefine()), nullptr);
    EXPECT_EQ(component->getPlug("uidefine"), application->getUiDefine());
    EXPECT_EQ(component->getPlug("UiDefine"), nullptr);
}

TEST_F(ApplicationTest, LoadingAnswersZeroWithoutAModuleToMake) {
    EXPECT_EQ(application->loadMainModule(nullptr), kiv::RESULT_NONE) << "no main module set";
    ASSERT_EQ(application->setMainModule(L"kiv.bworkbenchtest.NoSuchModule"), kiv::RESULT_OK);
    EXPECT_EQ(application->loadMainModule(nullptr), kiv::RESULT_NONE)
        << "a main module that cannot be made";
}

TEST_F(ApplicationTest, ARefreshWithoutAUiDefiningModuleChangesNothing) {
    auto* main = kiv::gui::IUiDefine::cast(application->getUiDefine());
    ASSERT_NE(main, nullptr);
    std::vector<kiv::Action*> before;
    main->getActions(before);
    EXPECT_EQ(application->refreshUiDefine(), kiv::RESULT_OK);
    std::vector<kiv::Action*> after;
    main->getActions(after);
    EXPECT_EQ(after, before);
}

// A main module that brings a UI definition of its own (empty).
const char* const kUiDefiningModule = R"(v0001t
uimain{
  bool valid=true;
  string guid="bworkbenchtest.uimain";
  moduledefine{
    features{ f{ string name="kiv.bworkbench.feature.UiDefineModule"; } }
    services{ u{ string name="updateUiDefine"; string key=""; } }
    plugs{ p{ string name="uidefine"; string componentid="define"; string component="kiv.gui.IUiDefine"; } }
  }
  extend{ script{ string type="lua"; se{ updateUiDefine{ string key=""; } } } }
  content{ components{ define{ string component="kiv.gui.UiDefine"; } } }
}
function updateUiDefine(m) return 3 end
)";

TEST_F(ApplicationTest, AUiDefiningModuleGetsTheFileAndHelpMenusAndExitClosesTheWindow) {
    std::filesystem::create_directories(dir.file("ui"));
    std::ofstream(dir.file("ui/main.jm")) << kUiDefiningModule;
    ASSERT_TRUE(kiv::appendResourceAlias(L"bwui", dir.wfile("ui")));
    ASSERT_EQ(application->setMainModule(L":bwui/main.jm"), kiv::RESULT_OK);
    ASSERT_EQ(application->loadMainModule(nullptr), kiv::RESULT_OK);
    ASSERT_EQ(application->refreshUiDefine(), kiv::RESULT_OK);
    auto* main = kiv::gui::IUiDefine::cast(application->getUiDefine());
    ASSERT_NE(main, nullptr);
    std::vector<kiv::Action*> actions;
    main->getActions(actions);
    std::vector<std::string> ids;
    for (kiv::Action* action : actions) ids.push_back(action->id());
    EXPECT_EQ(ids,
              (std::vector<std::string>{"kiv.bworkbench.file.exit", "kiv.bworkbench.help.about"}));
    // Each action's icon id names a picture the bundle ships.
    for (kiv::Action* action : actions) {
        std::wstring picture;
        EXPECT_TRUE(kiv::getResourceDefine(action->iconId(), picture) &&
                    std::filesystem::is_regular_file(picture))
            << action->iconId();
    }
    IComponent* bar = nullptr;
    auto* resource = kiv::gui::IResource::cast(main->resource());
    ASSERT_NE(resource, nullptr);
    ASSERT_EQ(resource->menuDefine(std::string(), bar), kiv::RESULT_OK);
    auto* menus = kiv::gui::IMenuDefine::cast(bar);
    ASSERT_NE(menus, nullptr);
    EXPECT_EQ(menus->contains("file", "kiv.bworkbench.file.exit"), kiv::RESULT_OK);
    EXPECT_EQ(menus->contains("help", "kiv.bworkbench.help.about"), kiv::RESULT_OK);
    EXPECT_NE(menus->contains("help", "kiv.bworkbench.file.exit"), kiv::RESULT_OK);

    auto* workbench = kiv::bworkbench::IWorkbench::cast(make("kiv.bworkbench.Workbench"));
    ASSERT_NE(workbench, nullptr);
    auto* window = kiv::gui::IMainWindow::cast(workbench->mainWindow());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->show(), kiv::RESULT_OK);
    auto visible = [&] {
        bool shown = false;
        kiv::gui::IWidget::cast(workbench->mainWindow())->isVisible(shown);
        return shown;
    };
    // About first: it leaves the window open; exit closes it.
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        kiv::Action* action = *it;
        EXPECT_EQ(call(component, "onActionRun", action), kiv::RESULT_OK);
        EXPECT_EQ(visible(), action->id() == "kiv.bworkbench.help.about") << action->id();
    }
    // The way a menu entry runs them: through the action, which calls its owner's handler.
    ASSERT_EQ(window->show(), kiv::RESULT_OK);
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        kiv::Action* action = *it;
        EXPECT_EQ(action->runAction(), kiv::RESULT_OK) << action->id();
        EXPECT_EQ(visible(), action->id() == "kiv.bworkbench.help.about") << action->id();
    }
}

// The login module as a module file: the content double behind both features.
const char* const kContentLoginModule = R"(v0001t
login{
  bool valid=true;
  string guid="bworkbenchtest.login";
  moduledefine{
    features{ f{ string name="kiv.bworkbench.feature.LoginFeature"; }
              g{ string name="kiv.gui.feature.DialogFeature"; } }
    services{
      a{ string name="setUserName"; string componentid="content"; string reference="setUserName"; }
      b{ string name="setServerIP"; string componentid="content"; string reference="setServerIP"; }
      c{ string name="setAutoLogin"; string componentid="content"; string reference="setAutoLogin"; }
      d{ string name="setImageURL"; string componentid="content"; string reference="setImageURL"; }
      e{ string name="accept"; string componentid="content"; string reference="accept"; }
      f{ string name="reject"; string componentid="content"; string reference="reject"; }
      g{ string name="onShow"; string componentid="content"; string reference="onShow"; }
    }
    plugs{
      a{ string name="contentWidget"; string reference="scene"; string component="kiv.gui.IWidget"; }
      b{ string name="okAction"; string componentid="content"; string reference="okAction";
         string feature="kiv.common.feature.Action"; }
      c{ string name="cancelAction"; string componentid="content"; string reference="cancelAction";
         string feature="kiv.common.feature.Action"; }
    }
    plugslots{ a{ string name="DialogWidget"; string componentid="content";
                  string reference="DialogWidget"; string component="kiv.gui.IDialog"; } }
  }
  content{ components{
    content{ string component="kiv.bworkbenchtest.LoginContent"; }
    scene{ properties{ SceneSize{ int32 _width=200; int32 _height=100; } } }
  } }
}
)";

// Closes every message box that shows, noting its title and text.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            shown_.push_back(box->windowTitle().toStdWString() + L": " +
                             box->text().toStdWString());
            box->done(0);
        });
        timer_.start();
    }
    const Journal& shown() const { return shown_; }

private:
    QTimer timer_;
    Journal shown_;
};

class ApplicationLoginTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        std::filesystem::create_directories(dir.file("app"));
        std::ofstream(dir.file("app/login.jm")) << kContentLoginModule;
        ASSERT_TRUE(kiv::appendResourceAlias(L"bwlogin", dir.wfile("app")));
        reader = make("kiv.bworkbenchtest.Server");
        ASSERT_EQ(application->setBackgroundImage(L"bg.png"), kiv::RESULT_OK);
    }
    void commandLine(const std::wstring& argument) {
        IComponent* tool = make("kiv.tmk2.AppShellTool");
        ASSERT_NE(tool, nullptr);
        int index = 1;
        std::wstring text = argument;
        ASSERT_EQ(call(tool, "setArgument", index, text), kiv::RESULT_OK);
    }
    void answerDialogWith(int answer) {
        IComponent* content = make("kiv.bworkbenchtest.LoginContent");
        ASSERT_EQ(call(content, "setDialogAnswer", answer), kiv::RESULT_OK);
    }
    Journal journal() {
        Journal out;
        call(reader, "journal", out);
        return out;
    }

    IComponent* reader = nullptr;
};

TEST_F(ApplicationLoginTest, ACommandLineHandsTheLoginModuleUserServerAndAutomaticLogin) {
    commandLine(L"x?user=u1&server=s1");
    ASSERT_EQ(application->setLoginModule(L":bwlogin/login.jm"), kiv::RESULT_OK);
    for (int answer : {1, 0}) {
        answerDialogWith(answer);
        EXPECT_EQ(application->login(), answer != 0 ? kiv::RESULT_OK : kiv::RESULT_NONE);
        EXPECT_EQ(journal(), (Journal{L"setUserName u1", L"setServerIP s1", L"setAutoLogin 1",
                                      L"setImageURL bg.png", L"onShow"}))
            << "dialog result " << answer;
    }
    ASSERT_EQ(application->setLoginModule(L"kiv.bworkbenchtest.LoginContent"), kiv::RESULT_OK);
    EXPECT_EQ(application->login(), kiv::RESULT_NONE) << "a class id is no module";
    EXPECT_EQ(journal(), Journal{});
}

TEST_F(ApplicationLoginTest, WithoutACommandLineTheLoginModuleIsAComponentGivenOnlyTheImage) {
    answerDialogWith(1);
    for (const wchar_t* module : {L"kiv.bworkbenchtest.LoginContent", L":bwlogin/login.jm"}) {
        ASSERT_EQ(application->setLoginModule(module), kiv::RESULT_OK);
        EXPECT_EQ(application->login(), kiv::RESULT_OK);
        EXPECT_EQ(journal(), (Journal{L"setImageURL bg.png", L"onShow"}));
    }
    answerDialogWith(0);
    EXPECT_EQ(application->login(), kiv::RESULT_NONE) << "a rejected dialog";
    journal();
    ASSERT_EQ(application->setLoginModule(L"kiv.bworkbenchtest.NoSuchModule"), kiv::RESULT_OK);
    EXPECT_EQ(application->login(), kiv::RESULT_NONE);
    ASSERT_EQ(application->setLoginModule(L"kiv.bworkbenchtest.Server"), kiv::RESULT_OK);
    EXPECT_EQ(application->login(), kiv::RESULT_NONE) << "offers neither feature";
    EXPECT_EQ(journal(), Journal{});
}

TEST_F(ApplicationLoginTest, AMalformedCommandLineShowsTheErrorAndMakesNoDialog) {
    ASSERT_EQ(application->setLoginModule(L":bwlogin/login.jm"), kiv::RESULT_OK);
    for (const wchar_t* argument : {L"x?user=u1", L"?user=u1&server=s1", L"x?User=u1&server=s1"}) {
        commandLine(argument);
        MessageBoxCloser closer;
        EXPECT_EQ(application->login(), kiv::RESULT_NONE) << argument;
        EXPECT_EQ(closer.shown(), Journal{L"错误: 命令行参数格式错误"}) << argument;
        EXPECT_EQ(journal(), Journal{}) << argument;
    }
}

}  // namespace
