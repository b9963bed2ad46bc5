#pragma once
// LocalFolderExplorerPartImpl ("kiv.tmk.LocalFolderExplorerPart"): a folder on disk as a lazy
// tree, one record per entry. Folders are listed by the file service when first asked about,
// and listed again when a directory monitor reports a change in them (one listing per folder
// and run-later batch). Urls are paths joined with '/', the root's the watched folder made
// canonical as the monitors report it; keywords are `nodeKeyword` of the names.

#include <string>
#include <unordered_map>
#include <vector>

#include "kiv.tmk/interfaces.h"
#include "kiv.tmk/projectpartbase.h"
#include "kiv/component/action.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"

namespace kiv::tmk {

class LocalFolderExplorerPartImpl : public ProjectPartBase<ILocalFolderExplorerPart> {
public:
    LocalFolderExplorerPartImpl(MetaObject* meta, IComponent* parent);
    ~LocalFolderExplorerPartImpl() override;

    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT fillRender(const std::string& path, const std::string&, IComponent* render) override;
    RESULT childCount(const std::string& path, int& count) override;
    RESULT activateCell(const std::string& path, const std::string&, int) override;
    RESULT assembleMenu(const std::string& path, IComponent* menu) override;

    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    RESULT setImageId(const std::string& imageId) override;
    RESULT imageId(std::string& out) override;

    RESULT startMonitoring() override;
    RESULT onRequestSubFoldersAndFiles(const std::string& path, const std::wstring& folder,
                                       const ByteArray& folders, const ByteArray& files) override;
    RESULT setMonitorPath(const std::wstring& folder) override;

    // The monitor agent's signals.
    RESULT onMonitorPathAdded(const std::wstring& folder, const std::wstring& name);
    RESULT onMonitorPathRemoved(const std::wstring& folder, const std::wstring& name);
    RESULT onMonitorPathModified(const std::wstring&, const std::wstring&) { return RESULT_OK; }
    RESULT onMonitorPathRenamed(const std::wstring& folder, const std::wstring& oldName,
                                const std::wstring& newName);
    RESULT onCloseProject(Action*);

    // The record path of the node whose url is `url` exactly; 0 when there is none.
    RESULT findNodeByUrl(const std::wstring& url, std::string& path);
    // Listings asked of the file service so far.
    RESULT listingCount(int& out) {
        out = listingsRequested_;
        return RESULT_OK;
    }

    // An entry of a listing: its name, the keyword of its node, 0 for a folder or 1 for a file.
    struct ListedEntry {
        std::wstring name;
        std::string keyword;
        int kind = 0;
    };

private:
    data::Record& nodeAt(const std::string& path);
    std::string pathOf(const data::Record& node) const;
    // Asks the file service for the node's entries; false when the request could not be made.
    bool requestListing(const std::string& path, const std::wstring& folder);
    void merge(data::Record& node, const std::string& path, const std::wstring& folder,
               std::vector<ListedEntry> entries);
    void forgetUrls(const data::Record& node);
    void queueChange(const std::wstring& url);
    void listAgain(const std::wstring& folderUrl);
    void makeAgent();
    void dropAgent();
    IComponent* monitorManager() const;

    Component fileService_;
    data::Record tree_;
    Component agent_;
    Component shellTool_;
    std::string folderImageId_ = "kiv.tmk.image.folder";
    std::string waitAnimationId_ = "wait";
    Action closeAction_;
    std::wstring watchedFolder_;
    // Url -> node and its path, kept by every merge and removal.
    struct IndexedNode {
        data::Record* node;
        std::string path;
    };
    std::unordered_map<std::wstring, IndexedNode> byUrl_;
    ComponentWeakHandle manager_;
    bool monitoring_ = false;
    int listingsRequested_ = 0;
};

}  // namespace kiv::tmk
