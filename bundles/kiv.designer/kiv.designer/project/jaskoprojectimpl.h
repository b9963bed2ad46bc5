#pragma once
// "kiv.designer.JaskoProject": one open application project. It keeps the project document in
// memory, stores it as the project file ("<working location>/<Name>/<Name>.kprj", or the file
// it was opened from) and runs the node commands the solution manager forwards: new modules,
// meta models and folders, deleting and removing nodes, imports, module runs and debugging.
// An opened file is read whole and parsed to the project node alone (its head); its bytes are
// kept, and the nodes below it are read from them in place when the tree is first asked for, a
// node command runs or the project is saved, so the tree is the one of the file opened.

#include <string>
#include <vector>

#include "kiv.designer/ijaskoproject.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

class JaskoProjectImpl : public kit::PropertiesByName<IJaskoProject> {
public:
    static constexpr const char* kManagerSlot = "ProjectManager";
    static constexpr const char* kDebugStartNotify = "kiv.script.feature.notify.debug.start";
    static constexpr const wchar_t* kRunLogChannel = L"nmodule";

    JaskoProjectImpl(MetaObject* meta, IComponent* parent);
    ~JaskoProjectImpl() override;

    RESULT getId(std::string& out) override;
    RESULT setId(const std::string& id) override;
    RESULT getName(std::wstring& out) override;
    RESULT setName(const std::wstring& name) override;
    RESULT getPrjFile(std::wstring& out) override;
    RESULT setPrjFile(const std::wstring& file) override;
    RESULT getIsOpen(bool& out) override;
    RESULT setIsOpen(bool open) override;
    RESULT open(const std::wstring& file) override;
    RESULT create(const std::wstring& name) override;
    RESULT close() override;
    RESULT save() override;
    RESULT build(const std::wstring&) override { return RESULT_OK; }
    RESULT getProjectRoot(data::RecordRef& out) override;
    RESULT getProjectNode(data::RecordRef& out) override;
    RESULT importOldProject(const std::wstring& path) override;
    RESULT createFile(const std::wstring& type, const std::string& path,
                      data::Record& out) override;
    RESULT createFolder(const std::string& path, data::Record& out) override;
    RESULT deleteFolder(const std::string& path, bool& done, std::wstring& message) override;
    RESULT deleteFile(const std::string& path, bool& done, std::wstring& message) override;
    RESULT removeFolder(const std::string& path, bool& done, std::wstring& message) override;
    RESULT removeFile(const std::string& path, bool& done, std::wstring& message) override;
    RESULT runUIModule(const std::string& path) override;
    RESULT debugUIModule(const std::string& path) override;
    RESULT importFiles(const std::string& path) override;
    RESULT importFolders(const std::string& path) override;

    // Hands the project node to the solution manager's updateProject.
    RESULT updateSolution();
    // Sorts the document and writes the project file; false when nothing was written.
    bool saveProjectFile();
    // Closes the editors of the file nodes below `node` (folders entered); false when one
    // stayed open.
    bool closeEditorsUnder(const data::Record& node);
    const data::Record& document() const { return document_; }

    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

private:
    // The node receiving an import with its folder path and its place on disk.
    struct ImportTarget {
        data::Record* receiver = nullptr;
        std::wstring folderPath;
        std::wstring location;
        std::wstring folder;
    };

    bool workingLocation(std::wstring& out);
    // The nodes below the project node read into it from the opened file's bytes, once, and
    // the bytes dropped; bytes that do not read leave the project node alone, the reader's
    // error logged.
    void readTree();
    bool importTarget(const std::string& path, ImportTarget& out);
    // The project file written: the opened one, else the one below the working location.
    std::wstring projectFilePath(const std::wstring& workingLocation) const;
    bool closeFileEditor(const data::Record& node);
    // The new item's name from the dialog; false when cancelled or not shown.
    bool showNewItemDialog(bool isFile, const std::wstring& folderPath,
                           const std::wstring& extension, std::wstring& name);
    bool createDocumentFile(const std::wstring& type, const std::string& path, data::Record& out);
    // The UI module file node at the index path, checked; null when it is none.
    const data::Record* moduleNode(const std::string& path);
    bool isInsideProject(const std::wstring& workingLocation, const std::wstring& file) const;

    data::Record document_;
    std::string id_;
    std::wstring name_;
    std::wstring prjFile_;
    bool isOpen_ = false;
    // Whether the document holds the whole file (or was made here).
    bool treeRead_ = true;
    // The opened file's bytes while its tree is unread.
    ByteArray fileBytes_;
    // The file's tree failed to read after its head did: the file is never written over.
    bool treeFailed_ = false;
    PlugSlotS<IComponent> manager_;
    kit::PlugTable plugs_;
    Component workbench_;
    Component newItemDialog_;
};

}  // namespace kiv::designer
