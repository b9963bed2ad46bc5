#pragma once
// What the component designer's application is tested with: a workbench whose requests answer
// as the test says, a directory utility whose file dialogs answer a chosen path, a perspective
// that notes its definition, actions and view places; the views that follow the active editor
// and the library browser are the screen designer's doubles. Each notes its calls, one text a
// call, until the test takes them.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "applicationdoubles.h"
#include "kiv.workbench/iperspective.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/kit/builder.h"

namespace designerdoubles {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using Calls = std::vector<std::string>;
using applicationdoubles::utf8;

inline std::string flag(bool value) {
    return value ? "1" : "0";
}

// The notes of a double.
class Notes {
public:
    virtual ~Notes() = default;
    void note(const std::string& call) { calls_.push_back(call); }
    RESULT takeCalls(Calls& out) {
        out.swap(calls_);
        calls_.clear();
        return RESULT_OK;
    }

private:
    Calls calls_;
};

// The workbench's requests answer what the test set (3 unless told); "hasEditor" is true for
// the urls marked open.
class RequestWorkbenchDouble : public applicationdoubles::WorkbenchDouble, public Notes {
public:
    RESULT setAnswer(int answer) {
        answer_ = RESULT(answer);
        return RESULT_OK;
    }
    RESULT markOpen(const std::wstring& url) {
        open_.insert(url);
        return RESULT_OK;
    }

    RESULT openDocument(const std::wstring& type, const std::wstring& url,
                        const kiv::data::Record& values) override {
        std::wstring title;
        values.getValueByName("title", title);
        note("openDocument(" + utf8(type) + "," + utf8(url) + "," + utf8(title) + ")");
        return answer_;
    }
    RESULT hasEditor(const std::wstring& url, bool& out) override {
        out = open_.count(url) != 0;
        return RESULT_OK;
    }
    RESULT requestCloseCurrentEditor(bool ask) override {
        note("requestCloseCurrentEditor(" + flag(ask) + ")");
        return answer_;
    }
    RESULT closeAllEditors(bool ask) override {
        note("closeAllEditors(" + flag(ask) + ")");
        return answer_;
    }
    RESULT requestSaveCurrentEditor(bool ask) override {
        note("requestSaveCurrentEditor(" + flag(ask) + ")");
        return answer_;
    }
    RESULT saveAllEditors() override {
        note("saveAllEditors()");
        return answer_;
    }
    RESULT requestSaveAsCurrentEditor(bool ask) override {
        note("requestSaveAsCurrentEditor(" + flag(ask) + ")");
        return answer_;
    }
    RESULT requestExit() override {
        note("requestExit()");
        return answer_;
    }

private:
    RESULT answer_ = RESULT_OK;
    std::set<std::wstring> open_;
};

// The file dialogs answer the path the test chose (an empty one: cancelled). Folder and file
// name are taken from the text alone. Folders and copies are real; while copies are held (in
// every instance) they wait, 20 s at most, until the test lets them go.
class DirectoryUtilDouble : public kiv::PassiveComponent, public Notes {
public:
    RESULT holdCopies(bool hold) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            held_ = hold;
        }
        changed_.notify_all();
        return RESULT_OK;
    }
    RESULT waitingCopies(int& out) {
        std::lock_guard<std::mutex> guard(lock_);
        out = waiting_;
        return RESULT_OK;
    }
    RESULT copyFile(const std::wstring& source, const std::wstring& target, bool& copied) {
        {
            std::unique_lock<std::mutex> guard(lock_);
            ++waiting_;
            changed_.wait_for(guard, std::chrono::seconds(20), [this] { return !held_; });
            --waiting_;
        }
        std::error_code error;
        copied =
            std::filesystem::copy_file(native(source), native(target),
                                       std::filesystem::copy_options::overwrite_existing, error);
        return copied ? RESULT_OK : RESULT_NONE;
    }
    RESULT folderExists(const std::wstring& path, bool& exists) {
        std::error_code error;
        exists = std::filesystem::is_directory(native(path), error);
        return RESULT_OK;
    }
    RESULT createFolder(const std::wstring& path) {
        std::error_code error;
        std::filesystem::create_directories(native(path), error);
        return error ? RESULT_NONE : RESULT_OK;
    }
    RESULT choose(const std::wstring& path) {
        choice_ = path;
        return RESULT_OK;
    }
    RESULT getOpenFileName(const std::wstring& caption, const std::wstring& start,
                           const std::wstring& filter, std::wstring& path) {
        note("getOpenFileName(" + utf8(caption) + "," + utf8(start) + "," + utf8(filter) + ")");
        if (choice_.empty()) return RESULT_NONE;
        path = choice_;
        return RESULT_OK;
    }
    RESULT getSaveFileName(const std::wstring& caption, const std::wstring& proposal,
                           const std::wstring& filter, bool& chosen, std::wstring& path) {
        note("getSaveFileName(" + utf8(caption) + "," + utf8(proposal) + "," + utf8(filter) + ")");
        chosen = !choice_.empty();
        if (chosen) path = choice_;
        return RESULT_OK;
    }
    RESULT folderOfFile(const std::wstring& path, std::wstring& folder) {
        const std::size_t slash = path.rfind(L'/');
        if (slash == std::wstring::npos) return RESULT_NONE;
        folder = slash == 0 ? L"/" : path.substr(0, slash);
        return RESULT_OK;
    }
    RESULT fileName(const std::wstring& path, std::wstring& name) {
        const std::size_t slash = path.rfind(L'/');
        name = slash == std::wstring::npos ? path : path.substr(slash + 1);
        return RESULT_OK;
    }

private:
    static std::filesystem::path native(const std::wstring& path) {
        return std::filesystem::path(utf8(path));
    }

    std::wstring choice_;
    static inline std::mutex lock_;
    static inline std::condition_variable changed_;
    static inline bool held_ = false;
    static inline int waiting_ = 0;
};

// The current document's editor: its url, and "rename" as the component editor takes it (the
// new url and title).
class DocumentEditorDouble : public kiv::PassiveComponent, public Notes {
public:
    RESULT setUrl(const std::wstring& url) {
        url_ = url;
        return RESULT_OK;
    }
    RESULT getDocumentUrl(std::wstring& url, kiv::data::Record&) {
        url = url_;
        return RESULT_OK;
    }
    RESULT rename(const std::wstring& url, const std::wstring& title) {
        note("rename(" + utf8(url) + "," + utf8(title) + ")");
        url_ = url;
        return RESULT_OK;
    }

private:
    std::wstring url_;
};

// Notes its definition, the actions it is given and the view places; its menus and tool bars
// go to a real resource of the GUI bundle.
class PerspectiveDouble : public kiv::workbench::IPerspective, public Notes {
public:
    PerspectiveDouble()
        : resource_(kiv::createComponent(std::string("kiv.gui.Resource"), nullptr)) {}
    ~PerspectiveDouble() override {
        if (resource_ != nullptr) resource_->release();
    }

    IComponent* getPlug(const std::string& name) override {
        return name == "resource" ? resource_ : nullptr;
    }
    RESULT getTitle(std::wstring&) override { return RESULT_OK; }
    RESULT getGuid(std::string&) override { return RESULT_OK; }
    RESULT getIconId(std::string&) override { return RESULT_OK; }
    IComponent* application() override { return application_; }
    IComponent* resource() override { return resource_; }
    RESULT init(const std::string& guid, const std::wstring& title, const std::string& iconId,
                IComponent* application) override {
        application_ = application;
        note("init(" + guid + "," + utf8(title) + "," + iconId + ")");
        return RESULT_OK;
    }
    RESULT noOperation(int) override { return RESULT_OK; }
    RESULT addView(const std::string& viewId, int first, int area) override {
        note("addView(" + viewId + "," + std::to_string(first) + "," + std::to_string(area) + ")");
        return RESULT_OK;
    }
    RESULT removeView(const std::string&) override { return RESULT_OK; }
    RESULT getView(const std::string&, kiv::Feature&) override { return RESULT_NONE; }
    RESULT setMenu(IComponent*) override { return RESULT_OK; }
    RESULT mergeMenu(IComponent*) override { return RESULT_OK; }
    RESULT setMainMenu(IComponent*) override { return RESULT_OK; }
    RESULT mergeMainMenu(IComponent*) override { return RESULT_OK; }
    RESULT removeMenu(const std::string&) override { return RESULT_OK; }
    RESULT clearMenus() override { return RESULT_OK; }
    RESULT setToolBar(IComponent*, IComponent*) override { return RESULT_OK; }
    RESULT removeToolBar(const std::string&) override { return RESULT_OK; }
    RESULT clearToolBars() override { return RESULT_OK; }
    RESULT addAction(kiv::Action* action, IComponent*) override {
        note("addAction(" + (action != nullptr ? action->id() : std::string("null")) + ")");
        return RESULT_OK;
    }
    RESULT removeAction(kiv::Action*) override { return RESULT_OK; }
    RESULT mergeUiDefine(IComponent*) override { return RESULT_OK; }
    RESULT clearActions() override { return RESULT_OK; }
    RESULT clear() override { return RESULT_OK; }
    RESULT activate() override { return RESULT_OK; }
    RESULT notifyActionChanged() override { return RESULT_OK; }

private:
    IComponent* resource_ = nullptr;
    IComponent* application_ = nullptr;
};

inline void declareDesignerDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.known({"kiv.workbench.IPerspective", "kiv.utility.IDirectoryUtil", "kiv.pxlt.IPXLFolder",
                  "kiv.pxlt.IPropertyView", "kiv.pxlt.IPropertyView1", "kiv.pxlt.IScriptTreeView",
                  "kiv.pxlt.IObjectTreeView", applicationdoubles::kEditorFeature,
                  applicationdoubles::kEditorChangedSignal, "kiv.workbench.feature.View"});
    bundle.component<RequestWorkbenchDouble>("kiv.pxltlib.RequestWorkbench")
        .interface("kiv.workbench.IWorkbench")
        .signal(applicationdoubles::kEditorChangedSignal, applicationdoubles::kEditorChangedKey)
        .procedure<&RequestWorkbenchDouble::setCurrent>("setCurrent", "@ZEkiv.IComponent")
        .procedure<&RequestWorkbenchDouble::setChangedCount>("setChangedCount", "!l")
        .procedure<&RequestWorkbenchDouble::setAnswer>("setAnswer", "!l")
        .procedure<&RequestWorkbenchDouble::markOpen>("markOpen", "#C")
        .procedure<&RequestWorkbenchDouble::takeCalls>("takeCalls", "+B");
    bundle.component<DirectoryUtilDouble>("kiv.pxltlib.DirectoryUtil")
        .interface("kiv.utility.IDirectoryUtil")
        .procedure<&DirectoryUtilDouble::choose>("choose", "#C")
        .procedure<&DirectoryUtilDouble::getOpenFileName>("getOpenFileName", "#C #C #C )C")
        .procedure<&DirectoryUtilDouble::getSaveFileName>("getSaveFileName", "#C #C #C )7 )C")
        .procedure<&DirectoryUtilDouble::folderOfFile>("folderOfFile", "#C )C")
        .procedure<&DirectoryUtilDouble::fileName>("fileName", "#C )C")
        .procedure<&DirectoryUtilDouble::copyFile>("copyFile", "#C #C )7")
        .procedure<&DirectoryUtilDouble::folderExists>("folderExists", "#C )7")
        .procedure<&DirectoryUtilDouble::createFolder>("createFolder", "#C")
        .procedure<&DirectoryUtilDouble::holdCopies>("holdCopies", "!7")
        .procedure<&DirectoryUtilDouble::waitingCopies>("waitingCopies", ")l")
        .procedure<&DirectoryUtilDouble::takeCalls>("takeCalls", "+B");
    bundle.component<DocumentEditorDouble>("kiv.pxltlib.DocumentEditor")
        .interface("kiv.IComponent")
        .feature(applicationdoubles::kEditorFeature)
        .procedure<&DocumentEditorDouble::setUrl>("setUrl", "#C")
        .procedure<&DocumentEditorDouble::getDocumentUrl>("getDocumentUrl", ")C )x")
        .procedure<&DocumentEditorDouble::rename>("rename", "#C #C")
        .procedure<&DocumentEditorDouble::takeCalls>("takeCalls", "+B");
    bundle.component<PerspectiveDouble>("kiv.pxltlib.Perspective")
        .interface("kiv.workbench.IPerspective")
        .procedure<&PerspectiveDouble::takeCalls>("takeCalls", "+B");
    using applicationdoubles::FollowingViewDouble;
    using applicationdoubles::LibraryBrowserDouble;
    for (const char* view : {"PropertyView", "PropertyView1", "ScriptTreeView", "ObjectTreeView"}) {
        bundle.component<FollowingViewDouble>("kiv.pxltlib." + std::string(view))
            .interface("kiv.pxlt.I" + std::string(view))
            .feature("kiv.workbench.feature.View")
            .procedure<&FollowingViewDouble::setEditor>("setEditor", "@ZEkiv.IComponent")
            .procedure<&FollowingViewDouble::clearEditor>("clearEditor", "@ZEkiv.IComponent")
            .procedure<&FollowingViewDouble::journal>("takeCalls", "+B");
    }
    bundle.component<LibraryBrowserDouble>("kiv.pxltlib.LibraryBrowser")
        .interface("kiv.pxlt.IPXLFolder")
        .procedure<&LibraryBrowserDouble::changeWorkingLocation>("changeWorkingLocation", "#C")
        .procedure<&LibraryBrowserDouble::forwardRequest>("forwardRequest", "!o !o")
        .procedure<&LibraryBrowserDouble::refresh>("refresh", "")
        .procedure<&LibraryBrowserDouble::setCurrentEditor>("setCurrentEditor", "@ZEkiv.IComponent")
        .procedure<&LibraryBrowserDouble::journal>("takeCalls", "+B");
}

}  // namespace designerdoubles
