/*
 * Implements a project that writes its project file when created and takes its values from the
 * caller's record when opened. Unless a step is refused, both ways end in makePart, which creates
 * the explorer part and connects it to the project or its folder. The part's questions about nodes
 * are answered from a fixed set of paths, not from the disk. A "refuse" value in the data makes a
 * chosen step fail, and the probe component hands the newest living project to tests.
 */
#include "tmktest/folderproject.h"

#include <QDir>
#include <QFileInfo>
#include <string>

#include "kiv.tmk/interfaces.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "tmktest/journal.h"

namespace tmktest {
namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// "refuse" names the step the project refuses: "exists" (projectExists fails), "taken" (the
// project exists), "create", "open", "nopart" (no part handed out), "close".
class FolderProject : public kiv::tmk::IProject {
public:
    // The newest project replaces the one before, so with two alive only the second can be reached
    // through lastProject.
    FolderProject() { lastProject() = this; }
    ~FolderProject() override {
        // Clears the pointer only if it still means this project. With A made before B, destroying
        // A leaves B in place; without the check B would be lost while alive.
        if (lastProject() == this) lastProject() = nullptr;
        journal().push_back("project released " + id_);
        runtimeData().release();
    }

    RESULT projectId(std::string& out) override {
        out = id_;
        return RESULT_OK;
    }
    RESULT projectName(std::wstring& out) override {
        out = label_;
        return RESULT_OK;
    }
    RESULT setOpened(bool opened) override {
        journal().push_back(std::string("setOpened ") + (opened ? "true" : "false"));
        return RESULT_OK;
    }
    // Does not move the project: projectFolder keeps answering folder_, which only create and open
    // fill.
    RESULT setLocation(const std::wstring& folder) override {
        location_ = folder;
        journal().push_back("setLocation " + utf8Of(folder));
        return RESULT_OK;
    }
    RESULT projectFolder(std::wstring& out) override {
        out = folder_;
        return RESULT_OK;
    }
    IComponent* projectManager() override { return manager_; }
    RESULT setProjectManager(IComponent* manager) override {
        // Kept as a plain pointer and not released by the destructor, so the manager has to stay
        // alive as long as it is asked for here.
        manager_ = manager;
        return RESULT_OK;
    }
    RESULT create(const kiv::tmk::ProjectTypeInfo& type, const kiv::data::Record& data,
                  IComponent*& part) override {
        // Read before anything else, so a refused create leaves no folder, file or part behind.
        // The value is kept in the member, so "close" given here takes effect later, in close.
        data.getValueByName("refuse", refusal_);
        if (refusal_ == "create") return RESULT_NONE;
        data.getValueByName("projectName", label_);
        data.getValueByName("folder", folder_);
        // A new project's id is its name in UTF-8; open takes the id from the caller instead.
        id_ = utf8Of(label_);
        // The project file beside the project's folder, as record text.
        kiv::data::Record file;
        file.setValueByName("id", id_);
        file.setValueByName("label", label_);
        file.setValueByName("basenodetype", 1);
        // An empty kind makes a later open with this record choose the project part, as only
        // "localfolder" selects the other one.
        file.setValueByName("extendtype", std::wstring());
        file.setValueByName("path", folder_);
        file.setValueByName("filename", label_ + L".prj");
        file.setValueByName("projecttype", type.projectType);
        // Creates missing parent folders too, and has to come before the write, which needs the
        // folder. Folder "/p" and name "demo" give the file "/p/demo.prj".
        QDir().mkpath(QString::fromStdWString(folder_));
        file.writeToRecordFile(folder_ + L"/" + label_ + L".prj");
        return makePart(part);
    }
    // Works on the record it is given and reads no file itself. The "open" line is written before
    // the refusal is checked, so a refused open is noted too.
    RESULT open(const std::string& id, const kiv::data::Record& project,
                IComponent*& part) override {
        id_ = id;
        project.getValueByName("label", label_);
        project.getValueByName("path", folder_);
        project.getValueByName("refuse", refusal_);
        project.getValueByName("extendtype", partKind_);
        journal().push_back("open " + id);
        if (refusal_ == "open") return RESULT_NONE;
        // Reports success without writing to part, so the caller is left with the value it passed
        // in.
        if (refusal_ == "nopart") return RESULT_OK;
        return makePart(part);
    }
    RESULT close() override {
        journal().push_back("close " + id_);
        // Closing changes no member: the part and the folder can still be asked for afterwards.
        return refusal_ == "close" ? RESULT_NONE : RESULT_OK;
    }
    RESULT explorerPart(IComponent*& out) override {
        // Null with RESULT_OK as long as no part was made, for example before create or after an
        // open with "nopart".
        out = part_;
        return RESULT_OK;
    }
    // "" project, "docs" folder, "docs.a" its file, "bad" a file outside the folder, "odd" of
    // kind 2, "unset" a node whose kind is never written.
    RESULT nodeInfo(const std::string& path, std::wstring& label, int& kind,
                    std::wstring&) override {
        // Leaves label and kind as the caller set them.
        if (path == "unset") return RESULT_NONE;
        label = path.empty() ? label_ : std::wstring(path.begin(), path.end());
        // The root is 1, "docs" 3 and "odd" 2. Any other path gets 4, so "docs.a" and "bad" do,
        // but so does a path nobody defined.
        kind = path.empty() ? 1 : path == "docs" ? 3 : path == "odd" ? 2 : 4;
        return RESULT_OK;
    }
    RESULT nodeChildCount(const std::string& path, int& count) override {
        if (path == "fail") return RESULT_NONE;
        // Three for the root, one for "docs", none for any other path; "fail" is refused above
        // without writing the count.
        count = path.empty() ? 3 : path == "docs" ? 1 : 0;
        return RESULT_OK;
    }
    RESULT nodeDocument(const std::string& path, std::wstring& relativePath, std::wstring& title,
                        kiv::data::Variant&, std::wstring& documentType) override {
        if (path == "docs.a") {
            // The backslash is part of the test data: the caller gets a relative path with that
            // separator and has to join it to the folder itself.
            relativePath = L"docs\\a.txt";
        } else if (path == "bad") {
            relativePath = L"../x";
        } else {
            return RESULT_NONE;
        }
        // Widened byte by byte, which is right for the plain ASCII paths used here: "docs.a" gives
        // "title docs.a".
        title = L"title " + std::wstring(path.begin(), path.end());
        documentType = L"txt";
        return RESULT_OK;
    }
    RESULT nodeMenu(const std::string& path, const std::wstring& documentType,
                    const std::wstring& fullPath, IComponent*) override {
        journal().push_back("nodeMenu " + path + " " + utf8Of(documentType) + " " +
                            utf8Of(fullPath));
        return RESULT_OK;
    }
    RESULT projectExists(const kiv::data::Record& data, bool& exists,
                         std::wstring& error) override {
        // A local string rather than the member, so the check does not arm a refusal for later
        // steps.
        std::string refusal;
        data.getValueByName("refuse", refusal);
        data.getValueByName("projectName", label_);
        // Written in every case, even on success, so a caller has to go by the result and by
        // exists, not by whether there is a message. With "exists" refused, the flag stays as the
        // caller set it.
        error = L"written by the project";
        if (refusal == "exists") return RESULT_NONE;
        exists = refusal == "taken";
        return RESULT_OK;
    }

private:
    RESULT makePart(IComponent*& part) {
        // Only open fills the kind, so a project that was just created gets the project part.
        const bool local = partKind_ == L"localfolder";
        part_ = kiv::createComponent(
            std::string(local ? "kiv.tmk.LocalFolderExplorerPart" : "kiv.tmk.ProjectExplorerPart"),
            this);
        if (part_ == nullptr) return RESULT_NONE;
        // Each cast gives null when the part does not offer that interface, so the two blocks are
        // independent and a part is set up for whatever it supports.
        if (auto* shown = kiv::tmk::IProjectExplorerPart::cast(part_); shown != nullptr) {
            shown->setProject(this);
        }
        if (auto* folder = kiv::tmk::ILocalFolderExplorerPart::cast(part_); folder != nullptr) {
            // The path has to be set before monitoring starts, so that the part knows which folder
            // to watch.
            folder->setMonitorPath(folder_);
            folder->startMonitoring();
        }
        part = part_;
        return RESULT_OK;
    }

    std::string id_;
    std::wstring label_;
    std::wstring folder_;
    std::wstring location_;
    std::wstring partKind_;
    std::string refusal_;
    IComponent* manager_ = nullptr;
    IComponent* part_ = nullptr;
};

// Hands out the folder project made last and still alive.
class ProjectProbe : public kiv::PassiveComponent {
public:
    RESULT lastProject(IComponent*& out) {
        // Qualified because the member function of the same name would otherwise hide the free
        // one.
        out = tmktest::lastProject();
        return RESULT_OK;
    }
};

class NotAProjectDouble : public kiv::PassiveComponent {};

}  // namespace

// Returned by reference so that the project's constructor and destructor can write it. It does not
// keep the project alive.
IComponent*& lastProject() {
    static IComponent* project = nullptr;
    return project;
}

void declareFolderProject(kiv::kit::BundleBuilder& bundle) {
    bundle.known({"kiv.tmk.IProject"});
    bundle.component<FolderProject>("kiv.tmktest.FolderProject").interface("kiv.tmk.IProject");
    // Answers the interface id without being a project.
    bundle.component<NotAProjectDouble>("kiv.tmktest.NotAProject").interface("kiv.tmk.IProject");
    bundle.component<ProjectProbe>("kiv.tmktest.ProjectProbe")
        .interface("kiv.IComponent")
        .singleton()
        .procedure<&ProjectProbe::lastProject>("lastProject");
}

}  // namespace tmktest
