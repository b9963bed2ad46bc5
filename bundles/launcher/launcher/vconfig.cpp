/*
 * Reads the IDE configuration file and builds from it a record with the "aliases" and "bundles"
 * sections that applyRuntimeConfig reads. load works on local values first and writes the folders
 * and the record only after the required entries are checked, so a failed reload changes only
 * loaded_ and the raw file record.
 */
#include "launcher/vconfig.h"

#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "launcher/platform/privatefile.h"

namespace kiv::launcher {

namespace {

std::wstring withSlashes(std::wstring text) {
    for (wchar_t& c : text) {
        if (c == L'\\') c = L'/';
    }
    return text;
}

// An empty folder becomes "/".
std::wstring withTrailingSlash(std::wstring folder) {
    if (folder.empty() || folder.back() != L'/') folder += L'/';
    return folder;
}

std::wstring textOf(const data::Record& record, const char* name) {
    std::wstring value;
    record.getValueByName(name, value);
    return value;
}

}  // namespace

VConfig::VConfig(std::wstring url) : url_(std::move(url)), configure_("configure") {
    // Runs in the body, when url_ and the records are already constructed; the caller learns of a
    // failure through isLoaded.
    load();
}

bool VConfig::load() {
    std::wstring path;
    if (!getResourceUrl(url_, path) || !platform::isPrivateFile(toString(path)) ||
        !file_.loadFromRecordFile(path)) {
        loaded_ = false;
        return false;
    }
    const std::wstring atelix = textOf(file_, "atelix");
    const std::wstring pxltlib = textOf(file_, "pxltlib");
    const std::wstring root = textOf(file_, "root");
    const std::wstring workspace = textOf(file_, "workspace");
    // Only root has its backslashes turned: root "D:\w" and workspace "ws" give "D:/w/ws", and the
    // release folder below becomes "D:/w/ws/kivcomponent/bundles/linux/release".
    const std::wstring workspaceFolder =
        workspace.empty() ? std::wstring() : withTrailingSlash(withSlashes(root)) + workspace;
    const std::wstring ideFolder = withTrailingSlash(withSlashes(atelix));
    const std::wstring releaseFolder =
        workspaceFolder + L"/kivcomponent/bundles/" + L"linux" + L"/release";
    const std::wstring ksln = textOf(file_, "ksln");
    const std::wstring kprj = textOf(file_, "kprj");
    const std::wstring cprj = textOf(file_, "cprj");
    const std::wstring pxlprj = textOf(file_, "pxlprj");
    const std::wstring tulkprj = textOf(file_, "tulkprj");
    const std::wstring bundlesdefine = textOf(file_, "bundlesdefine");
    // root and workspace may be absent; an empty value among these eight rejects the file.
    for (const std::wstring* required :
         {&atelix, &pxltlib, &ksln, &kprj, &cprj, &pxlprj, &tulkprj, &bundlesdefine}) {
        if (required->empty()) {
            loaded_ = false;
            return false;
        }
    }

    workspaceFolder_ = workspaceFolder;
    ideFolder_ = ideFolder;
    releaseFolder_ = releaseFolder;
    loaded_ = true;

    // Cleared first, or a second load would add its sections beside the old ones.
    configure_.clear();
    configure_.setKeyword("configure");
    data::Record& alias = configure_.push("aliases").push("alias");
    alias.setValueByName("name", std::wstring(L"lib"));
    alias.setValueByName("path", kprj);
    data::Record& bundles = configure_.push("bundles");
    bundles.push("bundle").setValueByName("path", ideFolder_);
    bundles.push("bundle").setValueByName("path", releaseFolder_);
    configure_.setValueByName("pxlprj", pxlprj);
    configure_.setValueByName("pxltlib", pxltlib);
    // The normalised folder goes in, not the raw text: "/ide" is stored as "/ide/".
    configure_.setValueByName("atelix", ideFolder_);
    return true;
}

}  // namespace kiv::launcher
