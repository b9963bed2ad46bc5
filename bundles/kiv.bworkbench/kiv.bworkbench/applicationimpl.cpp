#include "kiv.bworkbench/applicationimpl.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <algorithm>

#include "kiv.bworkbench/commandline.h"
#include "kiv.gui/dialog/dialogfeatures.h"
#include "kiv.gui/dialog/idialog.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv/bundle/guiabout.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"

namespace kiv::bworkbench {

namespace {

using LoginFeature = TypedFeature<feature::kLoginFeature>;

RESULT callWithoutArguments(Feature& feature, const char* procedure) {
    void* args[] = {ProcArgs::countSlot(0)};
    return feature.kpc(procedure, args);
}

template <class Value>
void callWith(Feature& feature, const char* procedure, Value value) {
    void* args[] = {ProcArgs::countSlot(1), &value};
    feature.kpc(procedure, args);
}

// The login has no window to centre on: it shows in the middle of the screen's free area.
void centreOnScreen(gui::IDialog& dialog) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (screen == nullptr || dialog.geometry(x, y, width, height) != RESULT_OK) return;
    const QRect area = screen->availableGeometry();
    QRect placed(0, 0, std::min(width, area.width()), std::min(height, area.height()));
    placed.moveCenter(area.center());
    dialog.setGeometry(placed.x(), placed.y(), placed.width(), placed.height());
}

void showCommandLineError() {
    showGuiAbout(nullptr, L"错误", L"命令行参数格式错误");
}

}  // namespace

ApplicationImpl::ApplicationImpl(MetaObject* meta, IComponent* parent) {
    workbench_.____attach(kiv_component_create(kWorkbenchClass, nullptr));
    runtimeData().create(meta, this, parent, true);
    uiDefine_.____attach(kiv_component_create("kiv.gui.UiDefine", this));
    menuUiDefine_.____attach(kiv_component_create("kiv.gui.UiDefine", this));
    logView_.____attach(kiv_component_create("kiv.gui.LogWidget", this));
    exitAction_.create("kiv.bworkbench.file.exit", L"退出", this, "onActionRun");
    exitAction_.setIconId("kiv.bworkbench.icon.exit");
    aboutAction_.create("kiv.bworkbench.help.about", L"关于", this, "onActionRun");
    aboutAction_.setIconId("kiv.bworkbench.icon.about");
    if (gui::IUiDefine* menus = menuUiDefine_.get()) {
        IComponent* define = nullptr;
        auto* resource = gui::IResource::cast(menus->resource());
        // A fresh resource has no menu bar definition yet: asked for, it is made.
        if (resource != nullptr && resource->createMenuDefine(std::string(), define) == RESULT_OK) {
            if (auto* bar = gui::IMenuDefine::cast(define)) {
                bar->addMenu("file", L"文件");
                bar->addAction("file", "kiv.bworkbench.file.exit");
                bar->addMenu("help", L"帮助");
                bar->addAction("help", "kiv.bworkbench.help.about");
            }
        }
        menus->addAction(&exitAction_);
        menus->addAction(&aboutAction_);
    }
    if (IWorkbench* bench = workbench(); bench != nullptr && logView_.isValid()) {
        bench->addDockView(L"系统日志", logView_.component(), kBottomDockArea);
    }
}

ApplicationImpl::~ApplicationImpl() {
    runtimeData().release();
}

RESULT ApplicationImpl::setMainModule(const std::wstring& module) {
    mainModule_ = module;
    return RESULT_OK;
}

RESULT ApplicationImpl::getMainModule(std::wstring& out) {
    out = mainModule_;
    return RESULT_OK;
}

RESULT ApplicationImpl::setBackgroundImage(const std::wstring& url) {
    backgroundImage_ = url;
    return RESULT_OK;
}

RESULT ApplicationImpl::getBackgroundImage(std::wstring& out) {
    out = backgroundImage_;
    return RESULT_OK;
}

RESULT ApplicationImpl::setLoginModule(const std::wstring& module) {
    loginModule_ = module;
    return RESULT_OK;
}

RESULT ApplicationImpl::getLoginModule(std::wstring& out) {
    out = loginModule_;
    return RESULT_OK;
}

IComponent* ApplicationImpl::getUiDefine() {
    return uiDefine_.component();
}

RESULT ApplicationImpl::login() {
    std::optional<CommandLineLogin> commandLine;
    bool fromCommandLine = false;
    {
        Component tool(kiv_component_create(kAppShellToolClass, nullptr));
        if (IComponent* shell = tool.component()) {
            int index = 1;
            std::wstring argument;
            void* args[] = {ProcArgs::countSlot(2), &index, &argument};
            if (shell->kpc("argument", args) == RESULT_OK) {
                fromCommandLine = true;
                commandLine = parseCommandLine(argument);
                if (!commandLine.has_value()) {
                    showCommandLineError();
                    return RESULT_NONE;
                }
            }
        }
    }
    Component dialogHolder(kiv_component_create("kiv.gui.Dialog", nullptr));
    gui::IDialog* dialog = gui::IDialog::cast(dialogHolder.component());
    if (dialog == nullptr) return RESULT_NONE;
    dialog->setWindowFlags(kFramelessWindow);
    IComponent* module = fromCommandLine ? createModule(loginModule_, dialogHolder.component())
                                         : createComponent(loginModule_, dialogHolder.component());
    if (module == nullptr) return RESULT_NONE;
    LoginFeature loginFeature(module);
    if (!loginFeature.isValid()) return RESULT_NONE;
    if (fromCommandLine) {
        callWith(loginFeature, "setUserName", commandLine->user);
        callWith(loginFeature, "setServerIP", commandLine->server);
        callWith(loginFeature, "setAutoLogin", true);
    }
    callWith(loginFeature, "setImageURL", backgroundImage_);
    gui::feature::DialogFeature content(module);
    if (!content.isValid()) return RESULT_NONE;
    dialog->plugDialogFeature(content.component());
    centreOnScreen(*dialog);
    int result = 0;
    dialog->exec(result);
    return result != 0 ? RESULT_OK : RESULT_NONE;
}

RESULT ApplicationImpl::loadMainModule(IComponent*) {
    if (mainModule_.empty()) {
        logWriteRecord(L"Application", L"未定义主界面模块", 2);
        return RESULT_NONE;
    }
    IComponent* module = createModule(mainModule_, this);
    if (module == nullptr) {
        logWriteRecord(L"Application", L"加载模块失败:" + mainModule_, 2);
        return RESULT_NONE;
    }
    module_.____attach(ModuleFeature::kType, module);
    ModuleFeature calls(module);
    uiDefineModule_.____attach(UiDefineModuleFeature::kType, module);
    IWorkbench* bench = workbench();
    if (uiDefineModule_.isValid() && bench != nullptr) bench->requestUiUpdate();
    if (calls.component() != nullptr) {
        callWithoutArguments(calls, "activeModule");
        callWithoutArguments(calls, "runModule");
    }
    if (bench != nullptr) bench->installModule(module);
    return RESULT_OK;
}

RESULT ApplicationImpl::refreshUiDefine() {
    if (!uiDefineModule_.isValid()) return RESULT_OK;
    gui::IUiDefine* main = uiDefine_.get();
    if (main == nullptr) return RESULT_OK;
    main->clear();
    main->merge(menuUiDefine_.component());
    if (IComponent* provider = uiDefineModule_.component()) {
        callWithoutArguments(uiDefineModule_, "updateUiDefine");
        if (IComponent* theirs = provider->getPlug("uidefine")) main->merge(theirs);
    }
    return RESULT_OK;
}

RESULT ApplicationImpl::onActionRun(Action* action) {
    if (action != nullptr && action->is(&exitAction_)) {
        if (IWorkbench* bench = workbench()) bench->close();
    }
    return RESULT_OK;
}

IComponent* ApplicationImpl::getPlug(const std::string& name) {
    return name == "uidefine" ? getUiDefine() : nullptr;
}

}  // namespace kiv::bworkbench
