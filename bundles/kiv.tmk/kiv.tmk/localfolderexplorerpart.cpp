#include "kiv.tmk/localfolderexplorerpart.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <unordered_set>
#include <utility>

#include "kiv.fileservice/interfaces.h"
#include "kiv.grid/itreenoderender.h"
#include "kiv.tmk/projectexplorerpart.h"
#include "kiv/base/codepage.h"
#include "kiv/component/business.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/interfacecast.h"
#include "kiv/component/procedurecall.h"
#include "kiv/log/log.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/task.h"
#include "kivcommon/utf8.h"
#include "projecttool/editions.h"
#include "projecttool/support/nodekeyword.h"

namespace kiv::tmk {

namespace {

constexpr const char* kMonitorManagerInterface = "kiv.fileservice.IDirectoryMonitorManager";

// The agent's four signals and the part's procedures they reach.
struct MonitorSignal {
    const char* signal;
    const char* key;
    const char* procedure;
};
constexpr MonitorSignal kMonitorSignals[] = {
    {"kiv.fileservice.signal.monitor.added", "#C #C", "onMonitorPathAdded"},
    {"kiv.fileservice.signal.monitor.removed", "#C #C", "onMonitorPathRemoved"},
    {"kiv.fileservice.signal.monitor.modified", "#C #C", "onMonitorPathModified"},
    {"kiv.fileservice.signal.monitor.renamed", "#C #C #C", "onMonitorPathRenamed"},
};

// The entries a listing wrote into the byte array, in order. A name in well-formed UTF-8 reads
// back from its wide form as the same bytes, so its keyword comes from them.
void readNames(const ByteArray& names, int kind,
               std::vector<LocalFolderExplorerPartImpl::ListedEntry>& out) {
    ByteArray reader(names);
    reader.setPosition(0);
    std::string name;
    while (reader.remaining() > 0 && reader.readString(name)) {
        LocalFolderExplorerPartImpl::ListedEntry& entry = out.emplace_back();
        utf8ToUnicode(name.data(), static_cast<int>(name.size()), entry.name);
        const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
        entry.keyword = kivcommon::isSameAsItsWideForm(bytes, bytes + name.size())
                            ? projecttool::nodeKeywordOfUtf8(name)
                            : projecttool::nodeKeyword(entry.name);
        entry.kind = kind;
    }
}

// The url of the entry `name` of the folder at `folder`.
std::wstring childUrl(const std::wstring& folder, const std::wstring& name) {
    std::wstring url;
    url.reserve(folder.size() + 1 + name.size());
    url += folder;
    url += L'/';
    url += name;
    return url;
}

std::wstring canonicalFolder(const std::wstring& folder) {
    const QFileInfo info(QString::fromStdWString(folder));
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toStdWString();
}

}  // namespace

LocalFolderExplorerPartImpl::LocalFolderExplorerPartImpl(MetaObject* meta, IComponent* parent) {
    addSlots();
    runtimeData().create(meta, this, parent, true);
    fileService_ = createComponent(std::string("kiv.fileservice.FileService"), nullptr);
    shellTool_ = createComponent(std::string(projecttool::Edition1::kAppShellTool), nullptr);
    makeAgent();
    closeAction_.create(kCloseProjectAction, L"关闭工程", this, "onCloseProject");
}

LocalFolderExplorerPartImpl::~LocalFolderExplorerPartImpl() {
    dropAgent();
    plugs_.unplugAll();
    runtimeData().release();
}

void LocalFolderExplorerPartImpl::makeAgent() {
    agent_ = createComponent(std::string("kiv.fileservice.MonitorAgent"), this);
    if (!agent_.isValid()) return;
    for (const MonitorSignal& each : kMonitorSignals) {
        connectSignal(agent_.component(), EventId(each.signal, each.key), this, each.procedure,
                      false);
    }
}

void LocalFolderExplorerPartImpl::dropAgent() {
    IComponent* agent = agent_.component();
    if (agent == nullptr) return;
    if (auto* manager = interfaceCast<fileservice::IDirectoryMonitorManager>(
            monitorManager(), kMonitorManagerInterface);
        manager != nullptr) {
        manager->uninstallMonitor(agent);
    }
    agent_.release();
}

IComponent* LocalFolderExplorerPartImpl::monitorManager() const {
    return manager_.get();
}

// The explorer hands the nodes below the root as "." + their path.
data::Record& LocalFolderExplorerPartImpl::nodeAt(const std::string& path) {
    const std::string inside = !path.empty() && path[0] == '.' ? path.substr(1) : path;
    return inside.empty() ? tree_ : tree_.atPathBy(inside, '.');
}

std::string LocalFolderExplorerPartImpl::pathOf(const data::Record& node) const {
    std::string path;
    if (!node.is(tree_)) tree_.pathTo(node, path);
    return path;
}

RESULT LocalFolderExplorerPartImpl::setMonitorPath(const std::wstring& folder) {
    std::string text;
    unicodeToUtf8(folder, text);
    logWriteRecord(L"Solvane工程", L"设置侦听目录: " + folder, 3, false);
    const bool replaced = !watchedFolder_.empty() && watchedFolder_ != folder;
    if (replaced) {
        // Another folder: a new agent and a fresh tree.
        dropAgent();
        makeAgent();
        if (auto* handler = grid::IExplorerNodeHandler::cast(handler_.component());
            handler != nullptr) {
            for (unsigned i = 0; i < tree_.count(); ++i) handler->removeNode(tree_.at(i).keyword());
        }
        tree_.clearChildren();
        tree_.removeProperty("c");
        byUrl_.clear();
    }
    watchedFolder_ = folder;
    const std::wstring root = canonicalFolder(folder);
    std::wstring oldRoot;
    if (tree_.getValueByName("url", oldRoot)) byUrl_.erase(oldRoot);
    tree_.setValueByName("url", root);
    byUrl_[root] = IndexedNode{&tree_, std::string()};
    auto* agent = interfaceCast<fileservice::IMonitorAgent>(agent_.component(),
                                                            "kiv.fileservice.IMonitorAgent");
    if (agent == nullptr) return RESULT_OK;
    agent->addDirectory(root);
    if (monitoring_) {
        auto* manager = interfaceCast<fileservice::IDirectoryMonitorManager>(
            monitorManager(), kMonitorManagerInterface);
        if (manager != nullptr) {
            if (replaced) {
                manager->installMonitor(agent_.component());
            } else {
                manager->restartMonitor(agent_.component());
            }
        }
    }
    return RESULT_OK;
}

RESULT LocalFolderExplorerPartImpl::startMonitoring() {
    if (manager_.get() == nullptr) {
        manager_.assign(
            createComponent(std::string("kiv.fileservice.DirectoryMonitorManager"), nullptr));
    }
    auto* manager = interfaceCast<fileservice::IDirectoryMonitorManager>(monitorManager(),
                                                                         kMonitorManagerInterface);
    if (manager != nullptr && agent_.isValid()) manager->installMonitor(agent_.component());
    monitoring_ = true;
    return RESULT_OK;
}

bool LocalFolderExplorerPartImpl::requestListing(const std::string& path,
                                                 const std::wstring& folder) {
    const QFileInfo info(QString::fromStdWString(folder));
    if (!info.isDir() || !info.isReadable()) {
        // What the file service cannot list has no entries: merged on the next turn.
        return RunLaterManager::instance().add(this, data::Variant(path));
    }
    IComponent* service = fileService_.component();
    if (service == nullptr) return false;
    UiTask task(BusinessObject(service), "requestSubFilesAndFolders", BusinessObject(this),
                "onRequestSubFoldersAndFiles", std::string(), 0);
    const std::string tag = path;
    const std::wstring listed = folder;
    if (asyncall(task, VariantIO(tag), VariantIO(listed)) != RESULT_OK) return false;
    ++listingsRequested_;
    return true;
}

RESULT LocalFolderExplorerPartImpl::childCount(const std::string& path, int& count) {
    data::Record& node = nodeAt(path);
    if (!node.isValid()) return RESULT_NONE;
    int type = 0;
    if (!node.is(tree_) && !node.getValueByName("nodeType", type)) return RESULT_NONE;
    count = 0;
    if (type == 1) return RESULT_OK;
    int state = 0;
    if (node.getValueByName("c", state)) {
        if (state >= 0) {
            count = static_cast<int>(node.count());
            return RESULT_OK;
        }
        count = -1;
        return RESULT_NONE;
    }
    std::wstring url;
    node.getValueByName("url", url);
    node.setValueByName("c", -1);
    if (!requestListing(path, url)) {
        // Asked again on the next question.
        node.removeProperty("c");
        return RESULT_NONE;
    }
    return RESULT_OK;
}

void LocalFolderExplorerPartImpl::forgetUrls(const data::Record& node) {
    std::wstring url;
    if (node.getValueByName("url", url)) {
        const auto found = byUrl_.find(url);
        if (found != byUrl_.end() && found->second.node == &node) byUrl_.erase(found);
    }
    for (unsigned i = 0; i < node.count(); ++i) forgetUrls(node.at(i));
}

void LocalFolderExplorerPartImpl::merge(data::Record& node, const std::string& path,
                                        const std::wstring& folder,
                                        std::vector<ListedEntry> entries) {
    node.setValueByName("c", static_cast<int>(entries.size()));
    auto* handler = grid::IExplorerNodeHandler::cast(handler_.component());
    if (handler != nullptr) handler->refreshNode(path);
    // Entries still listed keep their records (values and sub-trees); the others go.
    std::unordered_map<std::string, data::Record*> previous;
    previous.reserve(node.count());
    while (node.count() > 0) {
        data::Record& child = node.takeout(node.count() - 1);
        // Names of malformed bytes may share a keyword: only one record of it is kept.
        if (!previous.emplace(child.keyword(), &child).second) {
            forgetUrls(child);
            data::Record::release(&child);
        }
    }
    // Folders, then files, each by keyword: the order the record's keyword index appends in.
    std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.keyword < b.keyword;
    });
    std::vector<std::string> keywords;
    keywords.reserve(entries.size());
    std::vector<std::pair<data::Record*, const std::wstring*>> added;
    const std::string prefix = path.empty() ? std::string() : path + ".";
    for (ListedEntry& entry : entries) {
        std::string keyword = std::move(entry.keyword);
        const std::wstring& name = entry.name;
        const int kind = entry.kind;
        const auto kept = previous.find(keyword);
        if (kept != previous.end()) {
            node.pushWithoutClone(*kept->second);
            previous.erase(kept);
        } else {
            data::Record& child = node.push(keyword);
            child.setValueByName("url", childUrl(folder, name));
            child.setValueByName("label", name);
            child.setValueByName("nodeType", kind);
            added.emplace_back(&child, &name);
        }
        keywords.push_back(std::move(keyword));
    }
    // Indexed after the records are made, so that the index's entries of one folder (their
    // urls made again here, not moved from the records' time) lie together in memory instead
    // of between the records'.
    byUrl_.reserve(byUrl_.size() + added.size());
    for (const auto& [child, name] : added) {
        byUrl_.insert_or_assign(childUrl(folder, *name),
                                IndexedNode{child, prefix + child->keyword()});
    }
    for (auto& [keyword, gone] : previous) {
        forgetUrls(*gone);
        data::Record::release(gone);
    }
    if (handler != nullptr) handler->setChildren(path, keywords);
}

RESULT LocalFolderExplorerPartImpl::onRequestSubFoldersAndFiles(const std::string& path,
                                                                const std::wstring& folder,
                                                                const ByteArray& folders,
                                                                const ByteArray& files) {
    data::Record& node = nodeAt(path);
    if (!node.isValid()) return RESULT_NONE;
    std::vector<ListedEntry> entries;
    readNames(folders, 0, entries);
    readNames(files, 1, entries);
    merge(node, path, folder, std::move(entries));
    return RESULT_OK;
}

RESULT LocalFolderExplorerPartImpl::findNodeByUrl(const std::wstring& url, std::string& path) {
    const auto found = byUrl_.find(url);
    if (found == byUrl_.end()) return RESULT_NONE;
    path = found->second.path;
    return RESULT_OK;
}

void LocalFolderExplorerPartImpl::queueChange(const std::wstring& url) {
    RunLaterManager::instance().add(this, data::Variant(url));
}

RESULT LocalFolderExplorerPartImpl::onMonitorPathAdded(const std::wstring& folder,
                                                       const std::wstring& name) {
    queueChange(folder + L"/" + name);
    return RESULT_OK;
}

RESULT LocalFolderExplorerPartImpl::onMonitorPathRenamed(const std::wstring& folder,
                                                         const std::wstring& oldName,
                                                         const std::wstring& newName) {
    // Both folders are listed again: a move to another sub-folder leaves no stale node.
    queueChange(folder + L"/" + oldName);
    queueChange(folder + L"/" + newName);
    return RESULT_OK;
}

RESULT LocalFolderExplorerPartImpl::onMonitorPathRemoved(const std::wstring& folder,
                                                         const std::wstring& name) {
    const auto found = byUrl_.find(folder + L"/" + name);
    if (found == byUrl_.end() || found->second.node == &tree_) return RESULT_OK;
    data::Record& node = *found->second.node;
    const std::string path = found->second.path;
    data::Record& parent = node.parent();
    if (auto* handler = grid::IExplorerNodeHandler::cast(handler_.component());
        handler != nullptr) {
        handler->removeNode(path);
        handler->refreshNode(pathOf(parent));
    }
    forgetUrls(node);
    parent.remove(node);
    return RESULT_OK;
}

void LocalFolderExplorerPartImpl::listAgain(const std::wstring& folderUrl) {
    const auto found = byUrl_.find(folderUrl);
    if (found == byUrl_.end()) return;
    data::Record& node = *found->second.node;
    const std::string path = found->second.path;
    node.setValueByName("c", -1);
    if (auto* handler = grid::IExplorerNodeHandler::cast(handler_.component());
        handler != nullptr) {
        handler->refreshNode(path);
    }
    if (!requestListing(path, folderUrl)) node.removeProperty("c");
}

RESULT LocalFolderExplorerPartImpl::onRunLater(const std::list<data::Variant>& items) {
    std::unordered_set<std::wstring> folders;
    std::vector<std::wstring> order;
    for (const data::Variant& item : items) {
        std::wstring url;
        std::string unlisted;
        if (item.type() == type::TYPE_WSTR && item.get(url)) {
            const size_t cut = url.find_last_of(L'/');
            const std::wstring folder =
                cut == std::wstring::npos ? std::wstring() : url.substr(0, cut);
            if (folders.insert(folder).second) order.push_back(folder);
        } else if (item.type() == type::TYPE_STR && item.get(unlisted)) {
            // A folder the file service cannot list.
            data::Record& node = nodeAt(unlisted);
            std::wstring url;
            if (node.isValid() && node.getValueByName("url", url)) merge(node, unlisted, url, {});
        }
    }
    for (const std::wstring& folder : order) listAgain(folder);
    return RESULT_NONE;
}

RESULT LocalFolderExplorerPartImpl::fillRender(const std::string& path, const std::string&,
                                               IComponent* render) {
    data::Record& node = nodeAt(path);
    auto* tree = grid::ITreeNodeRender::cast(render);
    if (!node.isValid() || tree == nullptr) return RESULT_OK;
    int type = 0;
    const bool root = node.is(tree_);
    if (!root) node.getValueByName("nodeType", type);
    if (root) {
        std::string image;
        tree->addImagePart(
            node.getValueByName("imageId", image) && !image.empty() ? image : folderImageId_,
            false);
    } else if (type == 0) {
        tree->addImagePart(folderImageId_, false);
    } else {
        std::wstring url;
        std::string narrow;
        if (node.getValueByName("url", url) && unicodeToUtf8(url, narrow)) {
            tree->addIconPart(narrow, false);
        }
    }
    std::wstring label;
    if (node.getValueByName("label", label)) tree->setTextPart(label, 0, 0);
    // Only folders wait for a listing.
    int state = 0;
    if (type == 0 && (!node.getValueByName("c", state) || state == -1)) {
        tree->addAnimationPart(waitAnimationId_, false);
    }
    return RESULT_OK;
}

RESULT LocalFolderExplorerPartImpl::activateCell(const std::string& path, const std::string&, int) {
    data::Record& node = nodeAt(path);
    std::wstring url;
    if (!node.isValid() || !node.getValueByName("url", url)) return RESULT_NONE;
    const QFileInfo info(QString::fromStdWString(url));
    if (info.isDir()) return RESULT_OK;
    std::wstring type = info.suffix().toLower().toStdWString();
    std::wstring label;
    node.getValueByName("label", label);
    data::Record parameters;
    parameters.setValueByName("title", label);
    Component workbench(createComponent(std::string("kiv.workbench.Workbench"), nullptr));
    if (workbench.isValid() && callProcedure(workbench.component(), "openDocument", type, url,
                                             parameters) != RESULT_NONE) {
        return RESULT_OK;
    }
    if (shellTool_.isValid()) {
        callProcedure(shellTool_.component(), projecttool::Edition1::kOpenFile, url);
    }
    return RESULT_OK;
}

RESULT LocalFolderExplorerPartImpl::assembleMenu(const std::string& path, IComponent* menu) {
    auto* project = IProject::cast(project_.component());
    if (project == nullptr || menu == nullptr) return RESULT_NONE;
    if (path.empty()) addCloseProjectEntry(closeAction_, menu);
    data::Record& node = nodeAt(path);
    std::wstring url;
    if (!node.isValid() || !node.getValueByName("url", url)) return RESULT_NONE;
    const std::wstring type =
        QFileInfo(QString::fromStdWString(url)).suffix().toLower().toStdWString();
    const RESULT answer = project->nodeMenu(path, type, url, menu);
    // The root's menu holds the close entry, so the tree shows it.
    return path.empty() ? RESULT_OK : answer;
}

RESULT LocalFolderExplorerPartImpl::onCloseProject(Action*) {
    return closeProjectOf(project());
}

RESULT LocalFolderExplorerPartImpl::setLabel(const std::wstring& label) {
    tree_.setValueByName("label", label);
    return RESULT_OK;
}
RESULT LocalFolderExplorerPartImpl::label(std::wstring& out) {
    out.clear();
    tree_.getValueByName("label", out);
    return RESULT_OK;
}
RESULT LocalFolderExplorerPartImpl::setImageId(const std::string& imageId) {
    tree_.setValueByName("imageId", imageId);
    return RESULT_OK;
}
RESULT LocalFolderExplorerPartImpl::imageId(std::string& out) {
    out.clear();
    tree_.getValueByName("imageId", out);
    return RESULT_OK;
}

}  // namespace kiv::tmk
