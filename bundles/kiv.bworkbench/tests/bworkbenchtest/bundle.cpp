// kiv.bworkbenchtest: doubles for the workbench's tests, all noting what they are asked in one
// journal ("journal" of any of them): a network server, an application whose login answers
// as told and whose main module load runs a scripted ending of the event loop, a UI-definition
// block and the content of a login dialog.

#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.bworkbench/iapplication.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/entry.h"

namespace kiv::bworkbenchtest {

namespace {

// Supplies component doubles that write every noted call, in order, into one list shared by the
// whole bundle. Tests reach them by component and procedure name, as bound in declareBundle,
// script their answers through setters and read the list through "journal". Reading empties the
// list, so a test that wants only its own entries reads once beforehand. The two application
// doubles also end the workbench's event loop by sending notifications from inside the call that
// loads or runs them, and the login content ends its dialog from the run-later queue.
std::vector<std::wstring>& journalEntries() {
    static std::vector<std::wstring> entries;
    return entries;
}

void note(const std::wstring& entry) {
    journalEntries().push_back(entry);
}

// Hands over all entries and leaves the list empty. The swap puts the caller's old content into
// the journal, so the clear is needed: a caller passing a vector that still holds "start" would
// otherwise find that "start" again at the next reading.
RESULT takeJournal(std::vector<std::wstring>& out) {
    out.swap(journalEntries());
    journalEntries().clear();
    return RESULT_OK;
}

void notify(const char* id) {
    // The first slot holds the number of arguments that follow, here 0;
    // LoginContentDouble::onRunLater shows the form with one argument, where a pointer to the
    // value comes after the count.
    void* args[] = {ProcArgs::countSlot(0)};
    sendNotify(EventId(id, ""), args);
}

}  // namespace

class ServerDouble : public PassiveComponent {
public:
    ServerDouble(MetaObject* meta, IComponent* parent) {
        // Every double pairs this create in its constructor with a release in its destructor; a
        // new double has to keep the pair.
        runtimeData().create(meta, this, parent, true);
    }
    ~ServerDouble() override { runtimeData().release(); }
    RESULT start() {
        note(L"start");
        return RESULT_OK;
    }
    RESULT stop() {
        note(L"stop");
        return RESULT_OK;
    }
    // Returns the notes of all doubles in the bundle, not just the server's, and empties them for
    // the others too.
    RESULT journal(std::vector<std::wstring>& out) { return takeJournal(out); }
};

// The application: login answers `loginAnswer`; the first main-module load ends the loop by
// the exit request, the exit notification sent first when `exitFirst`.
class ApplicationDouble : public bworkbench::IApplication {
public:
    ApplicationDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~ApplicationDouble() override { runtimeData().release(); }

    // The module and image setters accept and drop their value, and the getters report success
    // without touching the output string, so a caller sees whatever it passed in.
    RESULT setMainModule(const std::wstring&) override { return RESULT_OK; }
    RESULT getMainModule(std::wstring&) override { return RESULT_OK; }
    RESULT setBackgroundImage(const std::wstring&) override { return RESULT_OK; }
    RESULT getBackgroundImage(std::wstring&) override { return RESULT_OK; }
    RESULT setLoginModule(const std::wstring&) override { return RESULT_OK; }
    RESULT getLoginModule(std::wstring&) override { return RESULT_OK; }
    // The request is noted, but there is no UI definition to give; callers get null.
    IComponent* getUiDefine() override {
        note(L"getUiDefine");
        return nullptr;
    }
    RESULT login() override {
        note(L"login");
        // The answer is kept as an int because that is what the "setScript" procedure takes, and
        // becomes a RESULT only here.
        return static_cast<RESULT>(loginAnswer_);
    }
    // Every load sends the exit request, as no earlier load is remembered. The note is written
    // first, so "loadMainModule" stands in the journal before anything the notifications set off.
    RESULT loadMainModule(IComponent*) override {
        note(L"loadMainModule");
        // With `exitFirst` set, the exit notification goes out before the request, so a test can
        // cover both the request alone and the request arriving after the exit.
        if (exitFirst_) notify("kiv.gui.feature.notify.application.exit");
        notify("kiv.bworkbench.notify.app.requestAppExit");
        return RESULT_OK;
    }
    RESULT refreshUiDefine() override {
        note(L"refreshUiDefine");
        return RESULT_OK;
    }
    // Holds for all later calls of login and loadMainModule until set again. Without it login
    // answers RESULT_OK and a load sends the exit request alone.
    RESULT setScript(int loginAnswer, bool exitFirst) {
        loginAnswer_ = loginAnswer;
        exitFirst_ = exitFirst;
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::wstring>& out) { return takeJournal(out); }

private:
    int loginAnswer_ = RESULT_OK;
    bool exitFirst_ = false;
};

// A site-map application: notes every event it is relayed, answers "onRequestCloseModule" as
// told; its "onRun" notes whether the agent hands out the running workbench, then ends the
// loop (the exit notification first).
class SiteMapApplicationDouble : public PassiveComponent {
public:
    SiteMapApplicationDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~SiteMapApplicationDouble() override { runtimeData().release(); }

    RESULT onInit(IComponent*, IComponent*) {
        note(L"onInit");
        return RESULT_OK;
    }
    RESULT onRun(IComponent* workbench) {
        // The agent is created by name inside the run, because only then is there a running
        // workbench for it to hand out.
        IComponent* agent = kiv_component_create("kiv.bworkbench.NavWorkbenchAgent", nullptr);
        // Compares addresses: the plug has to be the very object passed to onRun. A null agent
        // counts as a mismatch and gives the "another" note, and the test before the call keeps
        // getPlug from being called on null.
        const bool running = agent != nullptr && agent->getPlug("Navwokbench") == workbench;
        note(running ? L"onRun agent gives the running workbench" : L"onRun agent gives another");
        // Both notifications are sent whatever the comparison gave, so a mismatch shows up in the
        // journal and does not leave the loop running.
        notify("kiv.gui.feature.notify.application.exit");
        notify("kiv.bworkbench.notify.app.requestAppExit");
        return RESULT_OK;
    }
    RESULT onCommand(const std::string& command, const data::Record&) {
        // Widens the command one char at a time, which keeps ASCII names intact; the bytes of a
        // multi-byte UTF-8 character would become separate wide characters.
        note(L"onCommand " + std::wstring(command.begin(), command.end()));
        return RESULT_OK;
    }
    RESULT onRequestShowModule(const std::string&, const std::wstring&, bool) {
        note(L"onRequestShowModule");
        return RESULT_OK;
    }
    RESULT onShowModule(const std::string&, const Feature&, bool) {
        note(L"onShowModule");
        return RESULT_OK;
    }
    RESULT onRequestCloseModule(const std::string&, const Feature&, bool) {
        note(L"onRequestCloseModule");
        // RESULT_OK unless setCloseAnswer gave another value. The request is noted in either case,
        // so a journal with "onRequestCloseModule" but no "onCloseModule" shows a close that went
        // no further.
        return static_cast<RESULT>(closeAnswer_);
    }
    RESULT onCloseModule(const std::string&, bool) {
        note(L"onCloseModule");
        return RESULT_OK;
    }
    RESULT onLoadSitemap(const data::Record&) {
        note(L"onLoadSitemap");
        return RESULT_OK;
    }
    RESULT onRequestExit() {
        note(L"onRequestExit");
        return RESULT_OK;
    }
    RESULT setCloseAnswer(int answer) {
        closeAnswer_ = answer;
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::wstring>& out) { return takeJournal(out); }

private:
    int closeAnswer_ = RESULT_OK;
};

// A client module: "isDirty" and "save" answer as told; the workbench it is handed is noted.
class ClientModuleDouble : public PassiveComponent {
public:
    ClientModuleDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~ClientModuleDouble() override { runtimeData().release(); }

    // The return value reports only that the call worked; the scripted state goes out through the
    // parameter. save() does not reset it, so a dirty module stays dirty after saving until
    // setScript is called again.
    RESULT isDirty(bool& out) {
        note(L"isDirty");
        out = dirty_;
        return RESULT_OK;
    }
    RESULT save() {
        note(L"save");
        // Lets a test play a save that fails: the note is written first, so the attempt is in the
        // journal whatever the answer.
        return static_cast<RESULT>(saveAnswer_);
    }
    RESULT setScript(bool dirty, int saveAnswer) {
        dirty_ = dirty;
        saveAnswer_ = saveAnswer;
        return RESULT_OK;
    }
    // Accepts every slot name and notes it, but keeps no pointer to the plug, so nothing has to be
    // undone when the plug goes away.
    bool installPlugToSlot(const std::string& slot, IComponent*) override {
        note(L"plugged " + std::wstring(slot.begin(), slot.end()));
        return true;
    }

private:
    bool dirty_ = false;
    int saveAnswer_ = RESULT_OK;
};

// A UI-definition block: notes each fill and whether it was handed a UI definition.
class UiDefineBlockDouble : public PassiveComponent {
public:
    UiDefineBlockDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~UiDefineBlockDouble() override { runtimeData().release(); }

    RESULT buildUiDefine(IComponent* target) {
        // The null test has to come before as(). A null target and a target without the UI
        // definition interface end in the same note, "buildUiDefine without a definition".
        const bool definition = target != nullptr && target->as("kiv.gui.IUiDefine") != nullptr;
        note(definition ? L"buildUiDefine" : L"buildUiDefine without a definition");
        return RESULT_OK;
    }
};

// A login dialog's content: notes what the application hands it and the showing; once shown it
// ends the dialog with the answer set last (on the run-later queue, inside the dialog's loop).
class LoginContentDouble : public PassiveComponent {
public:
    LoginContentDouble(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~LoginContentDouble() override { runtimeData().release(); }

    RESULT setUserName(const std::wstring& user) {
        note(L"setUserName " + user);
        return RESULT_OK;
    }
    RESULT setServerIP(const std::wstring& address) {
        note(L"setServerIP " + address);
        return RESULT_OK;
    }
    RESULT setAutoLogin(bool on) {
        note(std::wstring(L"setAutoLogin ") + (on ? L"1" : L"0"));
        return RESULT_OK;
    }
    RESULT setImageURL(const std::wstring& url) {
        note(L"setImageURL " + url);
        return RESULT_OK;
    }
    // Like reject, agrees to closing at once, so neither way out of the dialog is held back by its
    // content.
    RESULT accept(bool& close) {
        close = true;
        return RESULT_OK;
    }
    RESULT reject(bool& close) {
        close = true;
        return RESULT_OK;
    }
    RESULT onShow() {
        note(L"onShow");
        // Only there to give the queue an item; onRunLater ignores the list it receives.
        const data::Variant item(1u);
        // Queued and not called directly, so that "done" reaches the dialog after onShow has
        // returned.
        add_runlater(this, &item);
        return RESULT_OK;
    }
    RESULT onRunLater(const std::list<data::Variant>&) override {
        // A local copy, because the argument array carries its address; it stays valid until the
        // call below returns.
        int answer = dialogAnswer();
        void* args[] = {ProcArgs::countSlot(1), &answer};
        // The content may have been unplugged between the showing and this queued call; then there
        // is no dialog left to end.
        if (dialog_ != nullptr) dialog_->kpc("done", args);
        return RESULT_OK;
    }
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        // Any other slot is refused and leaves the dialog already kept unchanged.
        if (slot != "DialogWidget") return false;
        dialog_ = plug;
        return true;
    }
    // Ignores both parameters: whichever plug is taken out, the dialog pointer is dropped, so a
    // queued onRunLater does nothing afterwards.
    void uninstallPlugFromSlot(const std::string&, IComponent*) override { dialog_ = nullptr; }
    RESULT setDialogAnswer(int answer) {
        dialogAnswer() = answer;
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::wstring>& out) { return takeJournal(out); }

private:
    // Static, so the answer is shared by all instances: a test can set it on one it made itself,
    // and the instance that is later shown in the dialog uses it. It stays set for later dialogs
    // as well, starting from 1.
    static int& dialogAnswer() {
        static int answer = 1;
        return answer;
    }

    // The dialog lives while it shows this content.
    IComponent* dialog_ = nullptr;
};

namespace {

// Binds each method to the name the tests call it by. The signature string has to agree with the
// C++ parameters in type and order: the application's setScript(int, bool) is "!l !7", the client
// module's setScript(bool, int) is "!7 !l", and a bool handed back by reference, as in isDirty, is
// ")7".
void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.bworkbenchtest");
    // Lists the interfaces and features declared by the components below, plus
    // "kiv.gui.IUiDefine", which the block double asks its target for. A new one used in this
    // bundle belongs here too.
    bundle.known({"kiv.IComponent", "kiv.common.feature.NetServer", "kiv.bworkbench.IApplication",
                  "kiv.bworkbench.feature.SiteMapApplication", "kiv.common.feature.Module",
                  "kiv.bworkbench.feature.ClientModule", "kiv.bworkbench.feature.LoginFeature",
                  "kiv.gui.feature.DialogFeature", "kiv.gui.IUiDefineBlock", "kiv.gui.IUiDefine"});
    using M = SiteMapApplicationDouble;
    bundle.component<SiteMapApplicationDouble>("kiv.bworkbenchtest.SiteMapApplication")
        .interface("kiv.IComponent")
        .feature("kiv.bworkbench.feature.SiteMapApplication")
        .procedure<&M::onInit>("onInit", "@ZEkiv.IComponent @ZEkiv.IComponent")
        .procedure<&M::onRun>("onRun", "@ZEkiv.IComponent")
        .procedure<&M::onCommand>("onCommand", "#B #x")
        .procedure<&M::onRequestShowModule>("onRequestShowModule", "#B #C !7")
        .procedure<&M::onShowModule>("onShowModule", "#B #ZCkiv.common.feature.Module !7")
        .procedure<&M::onRequestCloseModule>("onRequestCloseModule",
                                             "#B #ZCkiv.common.feature.Module !7")
        .procedure<&M::onCloseModule>("onCloseModule", "#B !7")
        .procedure<&M::onLoadSitemap>("onLoadSitemap", "#x")
        .procedure<&M::onRequestExit>("onRequestExit", "")
        .procedure<&M::setCloseAnswer>("setCloseAnswer", "!l")
        .procedure<&M::journal>("journal", "+C");
    using C = ClientModuleDouble;
    // Has no "journal" procedure, as is the case for the UI-definition block; their notes are read
    // through one of the other doubles.
    bundle.component<ClientModuleDouble>("kiv.bworkbenchtest.ClientModule")
        .interface("kiv.IComponent")
        .feature("kiv.common.feature.Module")
        .feature("kiv.bworkbench.feature.ClientModule")
        .procedure<&C::isDirty>("isDirty", ")7")
        .procedure<&C::save>("save", "")
        .procedure<&C::setScript>("setScript", "!7 !l");
    // The network server feature is what sets this double apart from the site-map application,
    // which the workbench refuses as a server.
    bundle.component<ServerDouble>("kiv.bworkbenchtest.Server")
        .interface("kiv.IComponent")
        .feature("kiv.common.feature.NetServer")
        .procedure<&ServerDouble::start>("start", "")
        .procedure<&ServerDouble::stop>("stop", "")
        .procedure<&ServerDouble::journal>("journal", "+C");
    bundle.component<UiDefineBlockDouble>("kiv.bworkbenchtest.UiDefineBlock")
        .interface("kiv.gui.IUiDefineBlock")
        .procedure<&UiDefineBlockDouble::buildUiDefine>("buildUiDefine", "@ZEkiv.IComponent");
    using L = LoginContentDouble;
    // Offers both the login and the dialog feature, since the dialog's content has to take the
    // login values as well as answer accept, reject and onShow.
    bundle.component<LoginContentDouble>("kiv.bworkbenchtest.LoginContent")
        .interface("kiv.IComponent")
        .feature("kiv.bworkbench.feature.LoginFeature")
        .feature("kiv.gui.feature.DialogFeature")
        .procedure<&L::setUserName>("setUserName", "#C")
        .procedure<&L::setServerIP>("setServerIP", "#C")
        .procedure<&L::setAutoLogin>("setAutoLogin", "!7")
        .procedure<&L::setImageURL>("setImageURL", "#C")
        .procedure<&L::accept>("accept", ")7")
        .procedure<&L::reject>("reject", ")7")
        .procedure<&L::onShow>("onShow", "")
        .procedure<&L::setDialogAnswer>("setDialogAnswer", "!l")
        .procedure<&L::journal>("journal", "+C");
    using A = ApplicationDouble;
    // Only the scripting and journal procedures are bound here; the other methods override
    // IApplication and are called through that interface.
    bundle.component<ApplicationDouble>("kiv.bworkbenchtest.Application")
        .interface("kiv.bworkbench.IApplication")
        .procedure<&A::setScript>("setScript", "!l !7")
        .procedure<&A::journal>("journal", "+C");
}

}  // namespace

}  // namespace kiv::bworkbenchtest

// Stands outside the namespaces, hence the qualified name. declareBundle has internal linkage, so
// the macro has to stay in the same source file.
KIV_BUNDLE(kiv::bworkbenchtest::declareBundle)
