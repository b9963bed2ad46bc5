/*
 * Drives a desktop from start to exit and stands between the plugged applications, the user
 * interface and the registry object, which holds the open editors and views. The slot callbacks
 * set up in the constructor keep that registry in step with what is plugged. Start takes two calls
 * of run(): the first prepares the user interface, the second leads the applications through
 * loading, views and actions, starts the servers and runs the interface. Exit begins in
 * requestExit(), which settles unsaved editors and posts a deferred call; onRunLater() then
 * unloads the applications and closes the main window.
 */
#include "kiv.workbench/workbenchimpl.h"

#include "kiv.workbench/ids.h"
#include "kiv.workbench/procedurecalls.h"
#include "kiv.workbench/sharedregistryimpl.h"
#include "kiv.workbench/workbenchlog.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/tasks/task.h"

namespace kiv::workbench {

namespace {

constexpr const char* kSharedRegistryPlug = "sharedRegistry";
constexpr const char* kUiPlug = "ui";
// Read back from views and editors to find their owner; the registry object installs that owner
// when it creates them.
constexpr const char* kApplicationPlug = "application";

// The application a view or editor belongs to, through its plug "application".
IApplication* owningApplication(IComponent* component) {
    return component != nullptr ? IApplication::cast(component->getPlug(kApplicationPlug))
                                : nullptr;
}

}  // namespace

// The callbacks reach into registry_, which is declared after the slots, so it is built after them
// and destroyed before them. The destructor therefore empties the slots itself while registry_
// still exists.
WorkbenchImpl::WorkbenchImpl()
    : applications_(kApplicationSlot, this),
      ui_(kUiSlot, this),
      servers_(kServerSlot, this),
      registry_(this) {
    // A plug on its way out is only forgotten, never called.
    plugs_
        .multiSlot(
            applications_, IApplication::kInterfaceId,
            [this](IComponent* plug) {
                // An application that cannot tell its id is not entered in the registry, so
                // openDocument() finds no owner under that id and refuses its document types.
                IApplication* application = IApplication::cast(plug);
                std::string id;
                if (application != nullptr && application->getId(id) == RESULT_OK) {
                    registry_.enterApplication(id, plug);
                }
            },
            [this](IComponent* plug) { registry_.forgetApplication(plug); })
        .slot(
            ui_, IUi::kInterfaceId,
            [this](IComponent* plug) {
                // The editor model may have been set before any user interface was plugged, so the
                // tab bar is brought in line with it here; setEditorModel() does the same for an
                // interface already present.
                registry_.setUi(plug);
                if (IUi* ui = IUi::cast(plug))
                    ui->setEditorTabVisible(registry_.editorModel() != 0);
            },
            [this](IComponent*) { registry_.setUi(nullptr); })
        .heldOnly()
        .emptiedByName()
        .listedWhenHeld()
        .multiSlot(servers_, nullptr);
}

// The order matters: servers are told to stop while servers_ still holds them, and the registry
// releases its views and editors while the applications and the user interface they may rely on
// are still plugged.
WorkbenchImpl::~WorkbenchImpl() {
    stopTaskManage();
    stopNetServer();
    registry_.clear();
    applications_.clear();
    ui_.unplug();
    servers_.clear();
    runtimeData().release();
}

RESULT WorkbenchImpl::getTitle(std::wstring& out) {
    out = registry_.title();
    return RESULT_OK;
}

RESULT WorkbenchImpl::getApplicationCount(int& out) {
    out = applications_.count();
    return RESULT_OK;
}

// The first plugged application whose id matches becomes current. Without a match the current one
// stays as it was and the answer is RESULT_NONE.
RESULT WorkbenchImpl::setCurrentApplication(const std::string& id) {
    try {
        for (int i = 0; i < applications_.count(); ++i) {
            IApplication* application = applications_.at(i);
            std::string candidate;
            if (application != nullptr && application->getId(candidate) == RESULT_OK &&
                candidate == id) {
                registry_.setCurrentApplication(application);
                return RESULT_OK;
            }
        }
        return RESULT_NONE;
    } catch (...) {
        logWorkbenchFailure(L"WorkbenchImpl::setCurrentApplication异常");
        return RESULT_NONE;
    }
}

// Leaves out untouched when there is no current application, for instance after the current one
// was unplugged.
RESULT WorkbenchImpl::getCurrentApplication(std::string& out) {
    IApplication* current = IApplication::cast(registry_.currentApplication());
    return current != nullptr ? current->getId(out) : RESULT_NONE;
}

// Model 0 means one editor at a time: the tabs are hidden and openDocument() closes the current
// editor before it creates another. The value is stored even without a user interface and applied
// once one is plugged.
RESULT WorkbenchImpl::setEditorModel(int model) {
    registry_.setEditorModel(model);
    if (IUi* ui = ui_.get()) ui->setEditorTabVisible(model != 0);
    return RESULT_OK;
}

RESULT WorkbenchImpl::getEditorModel(int& out) {
    out = registry_.editorModel();
    return RESULT_OK;
}

// Creates the front on first use and hands out the same one while it is valid. The entries live in
// registry_.shared(), so a front made later shows the same data. Null when the component cannot be
// created or is of another class; the next call then tries again.
IComponent* WorkbenchImpl::sharedRegistry() {
    SharedRegistry& held = registry_.shared().registryComponent();
    if (!held.isValid()) {
        IComponent* made = createComponent(std::string(kSharedRegistryClass), nullptr);
        auto* front = dynamic_cast<SharedRegistryImpl*>(made);
        if (front == nullptr) {
            if (made != nullptr) made->release();
            return nullptr;
        }
        // Bound before it is attached, so no caller can receive a front that has no data behind
        // it.
        front->bind(&registry_.shared());
        held.____attach(made);
    }
    return held.component();
}

IComponent* WorkbenchImpl::ui() {
    return ui_.component();
}

bool WorkbenchImpl::installApplication(IComponent* application) {
    return applications_.add(application);
}

bool WorkbenchImpl::installUi(IComponent* ui) {
    return ui_.plug(ui);
}

bool WorkbenchImpl::installServer(IComponent* server) {
    return servers_.add(server);
}

bool WorkbenchImpl::uninstallApplication(IComponent* application) {
    return applications_.remove(application);
}

bool WorkbenchImpl::uninstallUi() {
    return ui_.unplug();
}

bool WorkbenchImpl::uninstallServer(IComponent* server) {
    return servers_.remove(server);
}

// The registry's work runs code of applications and editors, which may throw; here that becomes a
// logged RESULT_NONE.
RESULT WorkbenchImpl::openDocument(const std::wstring& type, const std::wstring& url,
                                   const data::Record& parameters) {
    try {
        return registry_.openDocument(type, url, parameters);
    } catch (...) {
        logWorkbenchFailure(L"打开文档操作异常, type=" + type + L", url=" + url, 2);
        return RESULT_NONE;
    }
}

// Lends an open view to an application. A requester that is no application, a view that is not
// open and a refusing owner all give RESULT_NONE. The owner is asked through canShare() with the
// requester's id, but not when it asks for its own view: if A wants a view of B, B decides; if B
// wants it, nobody is asked.
RESULT WorkbenchImpl::requestGetView(IComponent* requester, const std::string& viewId,
                                     Feature& out) {
    try {
        // Emptied first, so that no refusal below leaves an earlier feature in the caller's hands.
        out.____attach(nullptr);
        IApplication* asking = IApplication::cast(requester);
        if (asking == nullptr) return RESULT_NONE;
        const std::string askingId = applicationIdOf(asking);
        feature::View view(registry_.viewAt(viewId));
        if (!view.isValid()) return RESULT_NONE;
        IApplication* owner = owningApplication(view.component());
        // A view that names no owner is handed out to nobody.
        if (owner == nullptr) return RESULT_NONE;
        if (owner != asking && owner->canShare(askingId, viewId) != RESULT_OK) {
            return RESULT_NONE;
        }
        out = view;
        return RESULT_OK;
    } catch (...) {
        logWorkbenchFailure(L"WorkbenchImpl::requestGetView异常");
        return RESULT_NONE;
    }
}

// Works like requestGetView(), with the editor found by its url. The type is not compared with the
// open editor, it is only passed on to the owner's decision.
RESULT WorkbenchImpl::requestGetEditor(IComponent* requester, const std::wstring& type,
                                       const std::wstring& url, Feature& out) {
    try {
        out.____attach(nullptr);
        IApplication* asking = IApplication::cast(requester);
        if (asking == nullptr) return RESULT_NONE;
        const std::string askingId = applicationIdOf(asking);
        feature::Editor editor(registry_.editorAt(url));
        if (!editor.isValid()) return RESULT_NONE;
        IApplication* owner = owningApplication(editor.component());
        if (owner == nullptr) return RESULT_NONE;
        // editorAt() normalises the url for itself, but the owner has to be given the normalised
        // form here: for "D:\a\b" it is asked about "D:/a/b".
        if (owner != asking &&
            owner->canShareEditor(askingId, type, WorkbenchObject::normalisedUrl(url)) !=
                RESULT_OK) {
            return RESULT_NONE;
        }
        out = editor;
        return RESULT_OK;
    } catch (...) {
        logWorkbenchFailure(L"WorkbenchImpl::requestGetEditor异常");
        return RESULT_NONE;
    }
}

// Either slash finds the editor, since editorAt() normalises the url before the lookup.
RESULT WorkbenchImpl::hasEditor(const std::wstring& url, bool& out) {
    out = registry_.editorAt(url) != nullptr;
    return RESULT_OK;
}

// Asks the user interface and not the registry's own note of the current editor. Without an
// interface the answer is RESULT_OK and out stays as it was, so callers must check the feature and
// not just the result.
RESULT WorkbenchImpl::getCurrentEditor(Feature& out) {
    IUi* ui = ui_.get();
    if (ui == nullptr) return RESULT_OK;
    try {
        return ui->getCurrentEditor(out);
    } catch (...) {
        return RESULT_NONE;
    }
}

// Without a user interface there is nothing to close, which counts as success; the close and save
// requests below follow the same rule.
RESULT WorkbenchImpl::requestCloseEditor(const Feature& editor, bool ask) {
    IUi* ui = ui_.get();
    if (ui == nullptr) return RESULT_OK;
    try {
        return ui->closeEditor(editor, ask);
    } catch (...) {
        logWorkbenchFailure(L"WorkbenchImpl::requestCloseEditor异常");
        return RESULT_NONE;
    }
}

RESULT WorkbenchImpl::requestCloseCurrentEditor(bool ask) {
    IUi* ui = ui_.get();
    if (ui == nullptr) return RESULT_OK;
    try {
        return ui->closeCurrentEditor(ask);
    } catch (...) {
        logWorkbenchFailure(L"WorkbenchImpl::requestCloseCurrentEditor异常");
        return RESULT_NONE;
    }
}

RESULT WorkbenchImpl::closeAllEditors(bool ask) {
    return registry_.closeAllEditors(ask);
}

// Passes false, so nobody is asked and a failed save does not keep the remaining editors from
// being saved.
RESULT WorkbenchImpl::saveAllEditors() {
    return registry_.saveChangedEditors(false);
}

RESULT WorkbenchImpl::requestSaveCurrentEditor(bool ask) {
    IUi* ui = ui_.get();
    if (ui == nullptr) return RESULT_OK;
    try {
        return ui->saveCurrentEditor(ask);
    } catch (...) {
        logWorkbenchFailure(L"WorkbenchImpl::requestSaveCurrentEditor异常");
        return RESULT_NONE;
    }
}

RESULT WorkbenchImpl::requestSaveAsCurrentEditor(bool ask) {
    IUi* ui = ui_.get();
    if (ui == nullptr) return RESULT_OK;
    try {
        return ui->saveAsCurrentEditor(ask);
    } catch (...) {
        logWorkbenchFailure(L"WorkbenchImpl::requestSaveAsCurrentEditor");
        return RESULT_NONE;
    }
}

RESULT WorkbenchImpl::getEditorCount(int& out) {
    out = registry_.editorCount();
    return RESULT_OK;
}

RESULT WorkbenchImpl::getChangedEditorCount(int& out) {
    out = registry_.changedEditorCount();
    return RESULT_OK;
}

RESULT WorkbenchImpl::getChangedEditorUrls(std::vector<std::wstring>& out) {
    registry_.changedEditorUrls(out);
    return RESULT_OK;
}

// A step that fails only marks the result: with three applications of which the second fails, the
// third is still called and the answer is false. Without applications the answer is true. The
// count is read again on each pass because a step may plug or unplug applications.
template <class Step>
bool WorkbenchImpl::eachApplication(const wchar_t* failure, Step step) {
    bool succeeded = true;
    try {
        for (int i = 0; i < applications_.count(); ++i) {
            IApplication* application = applications_.at(i);
            if (application != nullptr && step(*application) != RESULT_OK) succeeded = false;
        }
    } catch (...) {
        logWorkbenchFailure(failure);
        return false;
    }
    return succeeded;
}

bool WorkbenchImpl::loadAppMethod() {
    return eachApplication(L"WorkbenchImpl::loadAppMethod异常",
                           [](IApplication& application) { return application.load(); });
}

// The registry front is fetched once, before the walk, and each application receives the same one;
// it is null when sharedRegistry() could not create it.
bool WorkbenchImpl::registerAppMethod() {
    IComponent* registry = sharedRegistry();
    return eachApplication(
        L"WorkbenchImpl::registerAppMethod异常",
        [registry](IApplication& application) { return application.createViews(registry); });
}

// Runs after registerAppMethod(), so the views of every application reached there have been
// created before actions are built on them.
bool WorkbenchImpl::assembleAppMehtod() {
    IComponent* registry = sharedRegistry();
    IComponent* ui = ui_.component();
    return eachApplication(L"WorkbenchImpl::assembleAppMehtod异常",
                           [registry, ui](IApplication& application) {
                               return application.createActions(registry, ui);
                           });
}

bool WorkbenchImpl::unloadAppMethod() {
    return eachApplication(L"WorkbenchImpl::unloadAppMethod异常",
                           [](IApplication& application) { return application.unload(); });
}

// Returns true even when a server throws, so a server cannot keep the desktop from starting. What
// "start" answers is not looked at, and an exception leaves the servers after it unstarted.
bool WorkbenchImpl::startNetServer() {
    try {
        for (int i = 0; i < servers_.count(); ++i) {
            common::feature::NetServer* server = servers_.at(i);
            if (server != nullptr && server->isValid()) callWithoutArguments(*server, "start");
        }
    } catch (...) {
        logWorkbenchFailure(L"WorkbenchImpl::startNetServer异常");
    }
    return true;
}

// Called from the destructor, where an escaping exception would end the process, hence the catch.
void WorkbenchImpl::stopNetServer() {
    try {
        for (int i = 0; i < servers_.count(); ++i) {
            common::feature::NetServer* server = servers_.at(i);
            if (server != nullptr && server->isValid()) callWithoutArguments(*server, "stop");
        }
    } catch (...) {
        logWorkbenchFailure(L"WorkbenchImpl::stopNetServer异常");
    }
}

// Null when no user interface is plugged or when the plugged one is not a desktop interface.
IDesktopUi* WorkbenchImpl::desktop() {
    return IDesktopUi::cast(ui_.component());
}

RESULT WorkbenchImpl::closeMainWindow() {
    IDesktopUi* desktop = this->desktop();
    if (desktop == nullptr) return RESULT_NONE;
    return callWithoutArguments(desktop->mainWindow(), "close");
}

// Moves runState_ from 0 to 1 to 2, one step per call; a call in state 2 does nothing and answers
// RESULT_OK. Without a user interface the state does not move, so the same step can be tried
// again.
RESULT WorkbenchImpl::run() {
    IUi* ui = ui_.get();
    if (ui == nullptr) return RESULT_NONE;
    if (runState_ == 0) {
        runState_ = 1;
        ui->prepare(this);
        return RESULT_OK;
    }
    if (runState_ != 1) return RESULT_OK;
    // Set before the applications are called, so a run() from within one of their steps returns at
    // once and does not start everything twice.
    runState_ = 2;
    // Each result is stored first, so all four stages run even when an early one fails. If one
    // load() fails, views and actions are still created and servers started; only then are the
    // applications unloaded and the main window closed.
    const bool loaded = loadAppMethod();
    const bool registered = registerAppMethod();
    const bool assembled = assembleAppMehtod();
    const bool serving = startNetServer();
    if (loaded && registered && assembled && serving) {
        try {
            // Fetched again because the application steps may have unplugged the user interface
            // since the check at the top.
            if (IUi* running = ui_.get()) running->run();
        } catch (...) {
            unloadAppMethod();
            logWorkbenchFailure(L"m_UiSlot->run()异常");
        }
        return RESULT_OK;
    }
    unloadAppMethod();
    return closeMainWindow();
}

// Only prepares the exit. When an editor cannot be saved or the user cancels, the answer is
// RESULT_NONE and nothing has been scheduled.
RESULT WorkbenchImpl::requestExit() {
    try {
        if (desktop() == nullptr) return RESULT_NONE;
        if (registry_.saveChangedEditors(true) != RESULT_OK) return RESULT_NONE;
        // Answered once per changed editor: the main window's close does not ask again.
        registry_.exitAnswered();
        // Set before the deferred call is posted, as onRunLater() chooses between start and exit
        // by this flag. The posted value itself is not read there.
        exitRequested_ = true;
        const data::Variant shutdown(0);
        add_runlater(this, &shutdown);
        return RESULT_OK;
    } catch (...) {
        logWorkbenchFailure(L"WorkbenchImpl::requestExit异常");
        return RESULT_NONE;
    }
}

// An exit request takes precedence over an unfinished start. Otherwise one deferred call advances
// run() by one step, so going from state 0 to 2 takes two calls.
RESULT WorkbenchImpl::onRunLater(const std::list<data::Variant>&) {
    if (exitRequested_) {
        if (desktop() != nullptr) {
            // Unloading comes first, while the main window still exists.
            unloadAppMethod();
            closeMainWindow();
        }
        return RESULT_OK;
    }
    if (runState_ < 2) run();
    return RESULT_OK;
}

RESULT WorkbenchImpl::bringToFront() {
    if (IDesktopUi* desktop = this->desktop()) {
        // The main window raises itself and flashes.
        callWithoutArguments(desktop->mainWindow(), "flashWindow");
    }
    return RESULT_OK;
}

// The address of the registry object serves as the number; it is a member, so the value stays the
// same for the workbench's whole life.
uint64_t WorkbenchImpl::owner() const {
    return reinterpret_cast<uint64_t>(&registry_);
}

// Asking for "sharedRegistry" may create the front as a side effect. Applications and servers
// cannot be reached by name here.
IComponent* WorkbenchImpl::getPlug(const std::string& name) {
    if (name == kSharedRegistryPlug) return sharedRegistry();
    if (name == kUiPlug) return ui();
    return nullptr;
}

// A user interface is enough; applications and servers do not count.
bool WorkbenchImpl::isReady() {
    return ui_.component() != nullptr;
}

RESULT WorkbenchImpl::setProperty(const std::string& name, const data::Record& value,
                                  const Order& order) {
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT WorkbenchImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

}  // namespace kiv::workbench
