/*
 * Keeps a project as a folder on disk, with a record file inside it and an explorer part that
 * watches it. Creating, opening and the existence check all turn a name and a projects folder into
 * the project's path through the same helper, which also refuses unusable names. Creating and
 * checking read the projects folder from the wizard's data, while opening needs an earlier
 * setLocation. Both creating and opening end by pointing the one explorer part at the folder.
 */
#include "kiv.tmkprojects/folderproject.h"

#include <QDir>
#include <QFileInfo>
#include <string>

#include "kiv.tmk/interfaces.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "projecttool/support/projectpath.h"

namespace kiv::tmkprojects {
namespace {

// Gives the text as UTF-8, the form in which a project's id is kept: the two characters of 水厂
// become six bytes.
std::string narrowed(const std::wstring& text) {
    std::string out;
    unicodeToUtf8(text, out);
    return out;
}

// The wizard's data: "projectName" and "location", the projects folder the project goes in.
// Opening takes the projects folder from the manager (`setLocation`) and the name from the
// file's "label".
class FolderProject : public tmk::IProject {
public:
    // The part is this project's child and goes with it.
    ~FolderProject() override { runtimeData().release(); }

    RESULT projectId(std::string& out) override {
        out = id_;
        return RESULT_OK;
    }
    RESULT projectName(std::wstring& out) override {
        out = name_;
        return RESULT_OK;
    }
    RESULT setOpened(bool) override { return RESULT_OK; }
    RESULT setLocation(const std::wstring& folder) override {
        location_ = folder;
        return RESULT_OK;
    }
    RESULT projectFolder(std::wstring& out) override {
        out = folder_;
        return RESULT_OK;
    }
    IComponent* projectManager() override { return manager_; }
    RESULT setProjectManager(IComponent* manager) override {
        manager_ = manager;
        return RESULT_OK;
    }

    RESULT create(const tmk::ProjectTypeInfo& type, const data::Record& data,
                  IComponent*& part) override {
        if (!takeNameAndLocation(data)) return RESULT_NONE;
        // mkpath succeeds for a folder that already exists, so create does not refuse one;
        // projectExists is the call that tells.
        if (!QDir().mkpath(QString::fromStdWString(folder_))) return RESULT_NONE;
        data::Record file;
        file.setValueByName("id", id_);
        // open takes the project's name from this same key, so the two must stay in step.
        file.setValueByName("label", name_);
        file.setValueByName("projecttype", type.projectType);
        if (!file.writeToRecordFile(projectFile())) return RESULT_NONE;
        return makePart(part);
    }
    RESULT open(const std::string& id, const data::Record& project, IComponent*& part) override {
        std::wstring name;
        project.getValueByName("label", name);
        // Fails when setLocation has not given a projects folder yet, since the path cannot be
        // formed without it.
        if (id.empty() || !place(name)) return RESULT_NONE;
        // The file must be the one in the project's own folder.
        if (!QFileInfo(QString::fromStdWString(folder_)).isDir()) return RESULT_NONE;
        // The id is kept as the caller gave it, not derived from the name as in create.
        id_ = id;
        return makePart(part);
    }
    RESULT close() override { return RESULT_OK; }
    // Null until create or open has made the part.
    RESULT explorerPart(IComponent*& out) override {
        out = part_;
        return RESULT_OK;
    }
    // The local-folder part lists the disk itself; only the root is the project's.
    RESULT nodeInfo(const std::string& path, std::wstring& label, int& kind,
                    std::wstring&) override {
        // The empty path stands for the root.
        if (!path.empty()) return RESULT_NONE;
        label = name_;
        kind = 1;
        return RESULT_OK;
    }
    RESULT nodeChildCount(const std::string&, int& count) override {
        count = 0;
        return RESULT_NONE;
    }
    RESULT nodeDocument(const std::string&, std::wstring&, std::wstring&, data::Variant&,
                        std::wstring&) override {
        return RESULT_NONE;
    }
    RESULT nodeMenu(const std::string&, const std::wstring&, const std::wstring&,
                    IComponent*) override {
        return RESULT_OK;
    }
    // Goes through the same fields as create, so afterwards this object describes the project that
    // was asked about. The answer looks at the folder alone, not at a record file in it: a plain
    // folder of that name counts as existing.
    RESULT projectExists(const data::Record& data, bool& exists, std::wstring& error) override {
        exists = false;
        if (!takeNameAndLocation(data)) {
            // The name was stored before it was checked, so the message can quote the refused one.
            error = L"名称" + name_ + L"不合法，请重新输入。";
            return RESULT_NONE;
        }
        exists = QFileInfo::exists(QString::fromStdWString(folder_));
        return RESULT_OK;
    }

private:
    bool takeNameAndLocation(const data::Record& data) {
        data.getValueByName("projectName", name_);
        data.getValueByName("location", location_);
        if (!place(name_)) return false;
        id_ = narrowed(name_);
        return true;
    }
    // The project's folder: its name below the projects folder.
    bool place(const std::wstring& name) {
        name_ = name;
        // Leaves before the path is formed, so a refused name keeps the earlier folder_ although
        // name_ has already changed.
        if (location_.empty() || !projecttool::isSingleName(name)) return false;
        folder_ = projecttool::projectPath(location_, name);
        return !folder_.empty();
    }
    // For the name 水厂 in the folder /p/水厂 this is /p/水厂/水厂.prj.
    std::wstring projectFile() const { return folder_ + L"/" + name_ + L".prj"; }

    RESULT makePart(IComponent*& part) {
        // The part is made once and later calls point the same one at the current folder.
        if (part_ == nullptr) {
            part_ = createComponent(std::string("kiv.tmk.LocalFolderExplorerPart"), this);
        }
        auto* folder = tmk::ILocalFolderExplorerPart::cast(part_);
        if (folder == nullptr) return RESULT_NONE;
        folder->setProject(this);
        folder->setLabel(name_);
        folder->setMonitorPath(folder_);
        // Comes last, so that the project, label and path are set before the part starts to follow
        // the disk.
        folder->startMonitoring();
        part = part_;
        return RESULT_OK;
    }

    std::string id_;
    std::wstring name_;
    std::wstring location_;
    std::wstring folder_;
    // Not owned: it is stored as passed and the destructor leaves it alone.
    IComponent* manager_ = nullptr;
    IComponent* part_ = nullptr;
};

}  // namespace

void declareFolderProject(kit::BundleBuilder& bundle) {
    bundle.known({"kiv.tmk.IProject"});
    bundle.component<FolderProject>("kiv.tmkprojects.FolderProject").interface("kiv.tmk.IProject");
}

}  // namespace kiv::tmkprojects
