#pragma once
// Recording stand-ins of what the application reaches in other bundles: the workbench with a
// settable current editor, editors, the workbench's shared registry, the dock views that follow
// the drawing editors, the symbol library browser and the project component's screen runner.
// The component designer's test doubles take the following views and the browser from here.

#include <cstdint>
#include <string>
#include <vector>

#include "kiv.workbench/isharedregistry.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv/base/codepage.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/builder.h"

namespace applicationdoubles {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_OK;

inline std::string utf8(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

class RegistryDouble : public kiv::workbench::ISharedRegistry {
public:
    RESULT registerDocumentType(const std::wstring& type, const std::string& editor,
                                IComponent*) override {
        journal_.push_back("type " + utf8(type) + " " + editor);
        return RESULT_OK;
    }
    RESULT registerApplication(IComponent*) override { return RESULT_OK; }
    RESULT registerComponent(IComponent*, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT noOperation(int) override { return RESULT_OK; }
    RESULT registerView(const std::string& view, const std::string& classId, IComponent*) override {
        journal_.push_back("view " + view + " " + classId);
        return RESULT_OK;
    }
    RESULT getApplication(IComponent*, const std::string&, IComponent*&) override {
        return RESULT_OK;
    }
    RESULT getComponent(IComponent*, const std::string&, IComponent*&) override {
        return RESULT_OK;
    }
    RESULT findDocumentType(const std::wstring&, std::string&, std::string&) override {
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

private:
    std::vector<std::string> journal_;
};

constexpr const char* kEditorFeature = "kiv.workbench.feature.Editor";
constexpr const char* kEditorChangedSignal = "kiv.workbench.signal.editor.changed";
constexpr const char* kEditorChangedKey = "~ZDkiv.workbench.feature.Editor";

// A workbench whose current editor and number of changed editors the test sets; setting the
// editor sends the editor-changed signal. Closing all editors answers as told.
class WorkbenchDouble : public kiv::workbench::IWorkbench {
public:
    RESULT setCurrent(IComponent* editor) {
        current_ = editor;
        kiv::Feature sent(kEditorFeature, editor);
        void* args[] = {kiv::ProcArgs::countSlot(1), &sent};
        runtimeData().sendEvent(kiv::EventId(kEditorChangedSignal, kEditorChangedKey), args);
        return RESULT_OK;
    }
    RESULT setChangedCount(int count) {
        changed_ = count;
        return RESULT_OK;
    }
    // What closing all editors answers from now on (3 closed, anything else refused).
    RESULT setCloseAnswer(int answer) {
        closeAnswer_ = answer;
        return RESULT_OK;
    }

    RESULT getTitle(std::wstring&) override { return RESULT_OK; }
    RESULT getApplicationCount(int&) override { return RESULT_OK; }
    RESULT setCurrentApplication(const std::string&) override { return RESULT_OK; }
    RESULT getCurrentApplication(std::string&) override { return RESULT_OK; }
    RESULT setEditorModel(int) override { return RESULT_OK; }
    RESULT getEditorModel(int&) override { return RESULT_OK; }
    IComponent* sharedRegistry() override { return nullptr; }
    IComponent* ui() override { return nullptr; }
    bool installApplication(IComponent*) override { return false; }
    bool installUi(IComponent*) override { return false; }
    bool installServer(IComponent*) override { return false; }
    bool uninstallApplication(IComponent*) override { return false; }
    bool uninstallUi() override { return false; }
    bool uninstallServer(IComponent*) override { return false; }
    RESULT noOperation2(int, int) override { return RESULT_OK; }
    RESULT noOperation1(int) override { return RESULT_OK; }
    // Notes "<type> <path> <title>" and opens nothing.
    RESULT openDocument(const std::wstring& type, const std::wstring& path,
                        const kiv::data::Record& values) override {
        std::wstring title;
        values.getValueByName("title", title);
        opened_.push_back(utf8(type) + " " + utf8(path) + " " + utf8(title));
        return kiv::RESULT_NONE;
    }
    // The documents asked to open since the last take.
    RESULT takeOpened(std::vector<std::string>& out) {
        out.swap(opened_);
        opened_.clear();
        return RESULT_OK;
    }
    RESULT requestGetView(IComponent*, const std::string&, kiv::Feature&) override {
        return kiv::RESULT_NONE;
    }
    RESULT requestGetEditor(IComponent*, const std::wstring&, const std::wstring&,
                            kiv::Feature&) override {
        return kiv::RESULT_NONE;
    }
    RESULT hasEditor(const std::wstring&, bool& out) override {
        out = false;
        return RESULT_OK;
    }
    RESULT getCurrentEditor(kiv::Feature& out) override {
        out.____attach(kEditorFeature, current_);
        return RESULT_OK;
    }
    RESULT requestCloseEditor(const kiv::Feature&, bool) override { return RESULT_OK; }
    RESULT requestCloseCurrentEditor(bool) override { return RESULT_OK; }
    RESULT closeAllEditors(bool) override {
        if (closeAnswer_ != RESULT_OK) return RESULT(closeAnswer_);
        current_ = nullptr;
        changed_ = 0;
        return RESULT_OK;
    }
    RESULT saveAllEditors() override { return kiv::RESULT_NONE; }
    RESULT requestSaveCurrentEditor(bool) override { return RESULT_OK; }
    RESULT requestSaveAsCurrentEditor(bool) override { return RESULT_OK; }
    RESULT getEditorCount(int& out) override {
        out = current_ != nullptr ? 1 : 0;
        return RESULT_OK;
    }
    RESULT getChangedEditorCount(int& out) override {
        out = changed_;
        return RESULT_OK;
    }
    RESULT getChangedEditorUrls(std::vector<std::wstring>&) override { return RESULT_OK; }
    RESULT run() override { return RESULT_OK; }
    RESULT requestExit() override { return RESULT_OK; }

private:
    IComponent* current_ = nullptr;
    int changed_ = 0;
    int closeAnswer_ = RESULT_OK;
    std::vector<std::string> opened_;
};

// An editor that answers "getChanged" with what the test set.
class EditorDouble : public kiv::PassiveComponent {
public:
    RESULT setChanged(bool changed) {
        changed_ = changed;
        return RESULT_OK;
    }
    RESULT getChanged(bool& out) {
        out = changed_;
        return RESULT_OK;
    }

private:
    bool changed_ = false;
};

// A project component that notes the screens it is asked to run; in the project manager
// module's slot "Application" it notes the projects it is asked to open, make or browse to.
class ProjectDouble : public kiv::PassiveComponent {
public:
    RESULT runScreen(const std::wstring& path, bool flag) {
        journal_.push_back("runScreen(" + utf8(path) + (flag ? ",1)" : ",0)"));
        return RESULT_OK;
    }
    RESULT openProject(const kiv::data::Record& project, int flag) {
        journal_.push_back("openProject(" + project.keyword() + "," +
                           utf8(project.getValueByName("name").toWString()) + "," +
                           std::to_string(flag) + ")");
        return RESULT_OK;
    }
    // A new project opens; browsing is cancelled.
    RESULT newProject() {
        journal_.push_back("newProject");
        return RESULT_OK;
    }
    RESULT browseProject() {
        journal_.push_back("browseProject");
        return kiv::RESULT_NONE;
    }
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

private:
    std::vector<std::string> journal_;
};

// A drawing editor of the component designer whose "run" sends its run signal once, as its
// preview does.
class DrawingEditorDouble : public kiv::PassiveComponent {
public:
    static constexpr const char* kRunSignal = "kiv.pxlt.signal.pxleditor.pxlRun";
    static constexpr const char* kRunKey = "!ZAkiv.pxlt.PxlAppType #C !7";

    RESULT run(int type, const std::wstring& url, bool flag) {
        int sentType = type;
        std::wstring sentUrl = url;
        bool sentFlag = flag;
        void* args[] = {kiv::ProcArgs::countSlot(3), &sentType, &sentUrl, &sentFlag};
        runtimeData().sendEvent(kiv::EventId(kRunSignal, kRunKey), args);
        return RESULT_OK;
    }
};

// A component that notes the editors it is told of, each by the editor's number; null is "none".
class EditorJournalDouble : public kiv::PassiveComponent {
public:
    static std::string nameOf(IComponent* editor) {
        return editor != nullptr ? std::to_string(reinterpret_cast<std::uintptr_t>(editor))
                                 : std::string("none");
    }
    // What was noted since the last call.
    RESULT journal(std::vector<std::string>& out) {
        out.clear();
        out.swap(journal_);
        return RESULT_OK;
    }

protected:
    void note(const std::string& entry) { journal_.push_back(entry); }

private:
    std::vector<std::string> journal_;
};

// A dock view that follows the drawing editors (property grid, script and object trees), noting
// each editor it is given or told to leave.
class FollowingViewDouble : public EditorJournalDouble {
public:
    RESULT setEditor(IComponent* editor) {
        note("setEditor " + nameOf(editor));
        return RESULT_OK;
    }
    RESULT clearEditor(IComponent* editor) {
        note("clearEditor " + nameOf(editor));
        return RESULT_OK;
    }
};

// The symbol library browser as the designers reach it, noting each call: the editor it is told
// to drop onto, the plugs, the working location, refreshes and forwarded requests.
class LibraryBrowserDouble : public EditorJournalDouble {
public:
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        note("plug " + slot + " " + nameOf(plug));
        return true;
    }
    RESULT setCurrentEditor(IComponent* editor) {
        note("setCurrentEditor " + nameOf(editor));
        return RESULT_OK;
    }
    RESULT changeWorkingLocation(const std::wstring& path) {
        note("changeWorkingLocation " + utf8(path));
        return RESULT_OK;
    }
    RESULT refresh() {
        note("refresh");
        return RESULT_OK;
    }
    RESULT forwardRequest(void*, void*) {
        note("forwardRequest");
        return RESULT_OK;
    }
};

inline void declareApplicationDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.known({"kiv.workbench.ISharedRegistry", "kiv.workbench.IWorkbench", kEditorFeature,
                  kEditorChangedSignal});
    bundle.component<WorkbenchDouble>("kiv.pxltest.Workbench")
        .interface("kiv.workbench.IWorkbench")
        .signal(kEditorChangedSignal, kEditorChangedKey)
        .procedure<&WorkbenchDouble::setCurrent>("setCurrent", "@ZEkiv.IComponent")
        .procedure<&WorkbenchDouble::setChangedCount>("setChangedCount", "!l")
        .procedure<&WorkbenchDouble::setCloseAnswer>("setCloseAnswer", "!l")
        .procedure<&WorkbenchDouble::takeOpened>("takeOpened", "+B");
    bundle.component<EditorDouble>("kiv.pxltest.Editor")
        .interface("kiv.IComponent")
        .feature(kEditorFeature)
        .procedure<&EditorDouble::setChanged>("setChanged", "!7")
        .procedure<&EditorDouble::getChanged>("getChanged", ")7");
    // An editor without "getChanged".
    bundle.component<kiv::PassiveComponent>("kiv.pxltest.SilentEditor")
        .interface("kiv.IComponent")
        .feature(kEditorFeature);
    bundle.component<RegistryDouble>("kiv.pxltest.SharedRegistry")
        .interface("kiv.workbench.ISharedRegistry")
        .procedure<&RegistryDouble::journal>("journal", "+B");
    bundle.known({"kiv.pxlt.IPXLEditor", "kiv.pxlt.PxlAppType", DrawingEditorDouble::kRunSignal});
    bundle.component<DrawingEditorDouble>("kiv.pxltest.DrawingEditor")
        .interface("kiv.pxlt.IPXLEditor")
        .feature(kEditorFeature)
        .signal(DrawingEditorDouble::kRunSignal, DrawingEditorDouble::kRunKey)
        .procedure<&DrawingEditorDouble::run>("run", "!l #C !7");
    bundle.known({"kiv.pxlt.IPropertyView", "kiv.pxlt.IScriptTreeView", "kiv.pxlt.IObjectTreeView",
                  "kiv.workbench.feature.View"});
    // One class per view, each answering as that view's interface.
    for (const char* view : {"PropertyView", "ScriptTreeView", "ObjectTreeView"}) {
        bundle.component<FollowingViewDouble>(std::string("kiv.pxltest.") + view)
            .interface(std::string("kiv.pxlt.I") + view)
            .feature("kiv.workbench.feature.View")
            .procedure<&FollowingViewDouble::setEditor>("setEditor", "@ZEkiv.IComponent")
            .procedure<&FollowingViewDouble::clearEditor>("clearEditor", "@ZEkiv.IComponent")
            .procedure<&FollowingViewDouble::journal>("journal", "+B");
    }
    bundle.component<LibraryBrowserDouble>("kiv.pxltest.SymbolLibrary")
        .interface("kiv.IComponent")
        .procedure<&LibraryBrowserDouble::setCurrentEditor>("setCurrentEditor", "@ZEkiv.IComponent")
        .procedure<&LibraryBrowserDouble::journal>("journal", "+B");
    bundle.component<ProjectDouble>("kiv.pxltest.Project")
        .interface("kiv.IComponent")
        .procedure<&ProjectDouble::runScreen>("runScreen", "#C !7")
        .procedure<&ProjectDouble::openProject>("openProject", "#x !l")
        .procedure<&ProjectDouble::newProject>("newProject", "")
        .procedure<&ProjectDouble::browseProject>("browseProject", "")
        .procedure<&ProjectDouble::journal>("journal", "+B");
}

}  // namespace applicationdoubles
