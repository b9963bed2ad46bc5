// Stand-ins of what the solution manager and the UI designer's views drive in other bundles: an
// application project answering the project procedures from a small fixture tree, a recording
// record view, a workbench, a dialog utility, a property grid and a project wizard with its
// dialog that record what they are asked. All calls land in one journal
// that the component "kiv.designertest.Journal" hands out.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kiv.designer/solution/dircompare.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/entry.h"
#include "kiv/log/log.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"

namespace {

using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

void note(const std::string& entry) {
    journal().push_back(entry);
}

std::string narrow(const std::wstring& text) {
    return kiv::toString(text);
}

class Double : public kiv::PassiveComponent {
public:
    Double(kiv::MetaObject* meta, kiv::IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~Double() override { runtimeData().release(); }
};

class JournalDouble : public Double {
public:
    using Double::Double;

    RESULT entries(std::vector<std::string>& out) {
        out = journal();
        return RESULT_OK;
    }
    RESULT clear() {
        journal().clear();
        return RESULT_OK;
    }
};

void setFields(Record& node, const std::string& keyword, const std::wstring& name, int type,
               const std::wstring& resourceType, const std::wstring& url) {
    node.setKeyword(keyword);
    node.setValueByName("name", name);
    node.setValueByName("nodeicon", std::wstring());
    node.setValueByName("nodetype", type);
    node.setValueByName("resourcetype", resourceType);
    node.setValueByName("resourceurl", url);
}

// A project P: root (type 3) with the folder "src" holding "main.jm", and the file "model.mdf";
// a name beginning with "big" adds 5,000 nodes. A name beginning with "bad" fails to open or
// create; one beginning with "stuck" refuses to close. The project's tree names its root "0"
// and is sorted once built, as the application project sorts the document it loads. Open, the
// project has its root alone (getProjectNode); what lies below it is built in place when the
// tree is first asked for (getProjectRoot) or a node command reaches into it.
class ProjectDouble : public Double {
public:
    using Double::Double;

    bool installPlugToSlot(const std::string& name, kiv::IComponent* plug) override {
        note("plug(" + name + "," + (plug != nullptr ? "manager" : "null") + ")");
        return true;
    }

    RESULT open(const std::wstring& url) {
        note("open(" + narrow(url) + ")");
        const std::size_t slash = url.find_last_of(L'/');
        const std::size_t dot = url.rfind(L".kprj");
        if (slash == std::wstring::npos || dot == std::wstring::npos || dot < slash) {
            return RESULT_NONE;
        }
        return build(url.substr(slash + 1, dot - slash - 1));
    }
    RESULT create(const std::wstring& name) {
        note("create(" + narrow(name) + ")");
        return build(name);
    }
    RESULT close() {
        note("close(" + narrow(name_) + ")");
        return name_.rfind(L"stuck", 0) == 0 ? RESULT_NONE : RESULT_OK;
    }
    RESULT getId(std::string& out) {
        out = id_;
        return RESULT_OK;
    }
    RESULT getName(std::wstring& out) {
        out = name_;
        return RESULT_OK;
    }
    RESULT getProjectRoot(kiv::data::RecordRef& out) {
        readTree();
        return getProjectNode(out);
    }
    RESULT getProjectNode(kiv::data::RecordRef& out) {
        if (tree_.count() > 0) out = tree_.at(0u);
        return RESULT_OK;
    }
    RESULT importOldProject(const std::wstring& path) {
        note("importOldProject(" + narrow(path) + ")");
        return RESULT_OK;
    }
    RESULT createFile(const std::wstring& type, const std::string& path, Record& out) {
        note("createFile(" + narrow(type) + "," + path + ")");
        readTree();
        Record& parent = tree_.atIndexPath(path);
        if (!parent.isValid()) return RESULT_NONE;
        const std::wstring name = L"new." + type;
        Record& file = insertInOrder(parent, "new", 1, name);
        setFields(file, "new", name, 1, type, L":lib/" + name_ + L"/" + name);
        out.copyFrom(file);
        return RESULT_OK;
    }
    RESULT createFolder(const std::string& path, Record& out) {
        note("createFolder(" + path + ")");
        readTree();
        Record& parent = tree_.atIndexPath(path);
        if (!parent.isValid()) return RESULT_NONE;
        Record& folder = insertInOrder(parent, "folder", 0, L"folder");
        setFields(folder, "folder", L"folder", 0, L"", L":lib/" + name_ + L"/f");
        out.copyFrom(folder);
        return RESULT_OK;
    }
    RESULT deleteFolder(const std::string& path, bool& done, std::wstring&) {
        return removeNode("deleteFolder", path, done);
    }
    RESULT deleteFile(const std::string& path, bool& done, std::wstring&) {
        return removeNode("deleteFile", path, done);
    }
    RESULT removeFolder(const std::string& path, bool& done, std::wstring&) {
        return removeNode("removeFolder", path, done);
    }
    RESULT removeFile(const std::string& path, bool& done, std::wstring&) {
        return removeNode("removeFile", path, done);
    }
    RESULT runUIModule(const std::string& path) { return noted("runUIModule", path); }
    RESULT debugUIModule(const std::string& path) { return noted("debugUIModule", path); }
    RESULT importFiles(const std::string& path) { return noted("importFiles", path); }
    RESULT importFolders(const std::string& path) { return noted("importFolders", path); }

private:
    // A new child where the application project's sort puts it: folders first, then by name,
    // after the children it does not come before.
    static Record& insertInOrder(Record& parent, const std::string& keyword, int type,
                                 const std::wstring& name) {
        auto before = [&](const Record& other) {
            int otherType = -1;
            other.getValueByName("nodetype", otherType);
            if ((type == 0) != (otherType == 0)) return type == 0;
            std::wstring otherName;
            other.getValueByName("name", otherName);
            return name < otherName;
        };
        unsigned int low = 0;
        unsigned int high = parent.count();
        while (low < high) {
            const unsigned int middle = low + (high - low) / 2;
            if (before(parent.const_at(middle))) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return parent.insert(static_cast<int>(low), keyword);
    }
    RESULT build(const std::wstring& name) {
        if (name.rfind(L"bad", 0) == 0) return RESULT_NONE;
        name_ = name;
        const std::wstring base = L":lib/" + name + L"/";
        id_ = narrow(base + name + L".kprj");
        tree_.clear();
        setFields(tree_.push(id_), id_, name, 3, L"", base + name + L".kprj");
        read_ = false;
        return RESULT_OK;
    }
    // The nodes below the root, made into it once.
    void readTree() {
        if (read_ || tree_.count() == 0) return;
        read_ = true;
        note("readTree(" + narrow(name_) + ")");
        Record& root = tree_.at(0u);
        const std::wstring base = L":lib/" + name_ + L"/";
        Record& src = root.push("src");
        setFields(src, "src", L"src", 0, L"", base + L"src");
        setFields(src.push("main"), "main", L"main.jm", 1, L"jm", base + L"src/main.jm");
        setFields(root.push("model"), "model", L"model.mdf", 1, L"mdf", base + L"model.mdf");
        if (name_.rfind(L"big", 0) == 0) addBulk(root, base);
        kiv::designer::sortNodes(tree_);
    }
    // 5,000 more nodes: 50 folders of 99 module files, in reverse name order.
    static void addBulk(Record& root, const std::wstring& base) {
        for (int f = 49; f >= 0; --f) {
            const std::string folder = "d" + std::to_string(f);
            const std::wstring folderName = kiv::toWString(folder);
            Record& node = root.push(folder);
            setFields(node, folder, folderName, 0, L"", base + folderName);
            const std::wstring folderBase = base + folderName + L"/";
            for (int i = 98; i >= 0; --i) {
                const std::string file = "f" + std::to_string(i);
                const std::wstring name = kiv::toWString(file) + L".jm";
                setFields(node.push(file), file, name, 1, L"jm", folderBase + name);
            }
        }
    }
    RESULT noted(const char* what, const std::string& path) {
        note(std::string(what) + "(" + path + ")");
        return RESULT_OK;
    }
    // Reports the node gone, as the application project does.
    RESULT removeNode(const char* what, const std::string& path, bool& done) {
        note(std::string(what) + "(" + path + ")");
        readTree();
        Record& node = tree_.atIndexPath(path);
        done = node.isValid() && node.removeFromParent();
        return done ? RESULT_OK : RESULT_NONE;
    }

    Record tree_;
    // Whether the nodes below the root are made.
    bool read_ = false;
    std::wstring name_;
    std::string id_;
};

// Shows a tree as store nodes whose ids are the index paths. setRecord copies the tree and
// shows every node expanded, as a fresh view shows it; setRecordFolded reads the records in
// place and loads only what it shows: the nodes down to the level open, the others folded, the
// children of a folded node made from its record when it is opened or looked up below (getTree
// makes them all). The records loaded by setRecordFolded are held by handle, since the tree
// above them may go; those below are found from them by index path. Single nodes come and go
// by insertNode and removeNode. setRecordOnDemand is setRecordFolded for a tree whose folded
// nodes may not hold their children yet: the reader's "readFoldedNode" is called with a folded
// node's index path before its children are made.
class RecordViewDouble : public Double {
public:
    using Double::Double;

    RESULT setRecord(const Record& tree, int flag) {
        note("setRecord(" + outlineOf(tree) + ";" + std::to_string(flag) + ")");
        copy_.copyFrom(tree);
        clearShown();
        held_[""] = copy_;
        loadChildren(shown_.root(), "", copy_, true);
        return RESULT_OK;
    }
    RESULT setRecordFolded(const Record& tree, int flag, int levels) {
        note("setRecordFolded(" + outlineOf(tree) + ";" + std::to_string(flag) + ";" +
             std::to_string(levels) + ")");
        copy_.clear();
        clearShown();
        loadOpenTo(shown_.root(), "", tree, 1, levels);
        return RESULT_OK;
    }
    RESULT setRecordOnDemand(const Record& tree, int flag, int levels, kiv::IComponent* reader) {
        note("setRecordOnDemand(" + outlineOf(tree) + ";" + std::to_string(flag) + ";" +
             std::to_string(levels) + ")");
        copy_.clear();
        clearShown();
        reader_ = reader;
        loadOpenTo(shown_.root(), "", tree, 1, levels);
        return RESULT_OK;
    }
    // One node shown at the position below the node of the parent path ("" for the top): the
    // nodes after it take their new index paths, keeping their fold state; the new one is
    // expanded, as a fresh view shows it. A tree read in place holds the node already; below a
    // folded node whose children are not made yet nothing is shown.
    RESULT insertNode(const std::string& parentPath, int position, const Record& node) {
        kiv::BTree& shownParent = shownAt(parentPath);
        Record& parent = recordAt(parentPath);
        const int count = static_cast<int>(parent.count());
        if (!parent.isValid() || !shownParent.isValid() || position < 0 ||
            position > (inPlace() ? count - 1 : count)) {
            return RESULT_NONE;
        }
        std::wstring name;
        node.getValueByName("name", name);
        note("insertNode(" + parentPath + "," + std::to_string(position) + "," + narrow(name) +
             ")");
        if (!inPlace()) parent.insert(position, node.keyword()).copyFrom(node, true);
        if (unmade_.count(parentPath) == 0) {
            reshowFrom(shownParent, parentPath, static_cast<unsigned int>(position), 1);
        }
        return RESULT_OK;
    }
    // The node of the index path no longer shown; the nodes after it move up. A tree read in
    // place has lost the node already.
    RESULT removeNode(const std::string& path) {
        const std::size_t dot = path.rfind('.');
        const std::string parentPath = dot == std::string::npos ? "" : path.substr(0, dot);
        unsigned int position = 0;
        if (!decimal(path.substr(dot == std::string::npos ? 0 : dot + 1), position)) {
            return RESULT_NONE;
        }
        kiv::BTree& shownParent = shownAt(parentPath);
        if (!shownParent.isValid()) return RESULT_NONE;
        const bool made = unmade_.count(parentPath) == 0;
        if (made && position >= shownParent.count()) return RESULT_NONE;
        if (!inPlace() && !copy_.atIndexPath(path).removeFromParent()) return RESULT_NONE;
        note("nodeRemoved(" + path + ")");
        if (made) reshowFrom(shownParent, parentPath, position, -1);
        return RESULT_OK;
    }
    RESULT getTree(kiv::BTree& out) {
        makeAll(shown_.root(), "");
        out.attach(shown_.root());
        return RESULT_OK;
    }
    RESULT refresh() {
        note("refresh()");
        return RESULT_OK;
    }
    // A wide text of the node at the index path in the tree shown.
    RESULT shownText(const std::string& path, const std::string& key, std::wstring& out) {
        if (!shownAt(path).isValid()) return RESULT_NONE;
        const Record& node = recordAt(path);
        return node.isValid() && node.getValueByName(key, out) ? RESULT_OK : RESULT_NONE;
    }
    RESULT setExpanded(const std::string& id, bool expanded) {
        kiv::BTree& node = shownAt(id);
        if (!node.isValid()) return RESULT_NONE;
        if (expanded) makeChildren(node, id);
        return (expanded ? node.expand() : node.unexpand()) ? RESULT_OK : RESULT_NONE;
    }
    RESULT isExpanded(const std::string& id, bool& out) {
        kiv::BTree& node = shownAt(id);
        if (!node.isValid()) return RESULT_NONE;
        // A node whose children are not made yet has no child list to fold: it is folded.
        out = unmade_.count(id) == 0 && node.isExpand();
        return RESULT_OK;
    }

private:
    static std::string outlineOf(const Record& tree) {
        std::string shown;
        for (unsigned int i = 0; i < tree.count(); ++i) {
            const Record& child = tree.const_at(i);
            shown += child.keyword() + "[";
            for (unsigned int j = 0; j < child.count(); ++j) {
                if (j > 0) shown += ",";
                std::wstring name;
                child.const_at(j).getValueByName("name", name);
                shown += narrow(name);
            }
            shown += "]";
        }
        return shown;
    }
    static std::string childId(const std::string& path, unsigned int i) {
        return path.empty() ? std::to_string(i) : path + "." + std::to_string(i);
    }
    static bool decimal(const std::string& text, unsigned int& out) {
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
        out = static_cast<unsigned int>(std::stoul(text));
        return true;
    }
    bool inPlace() const { return held_.count("") == 0; }
    void clearShown() {
        shown_.root().clearChildren();
        held_.clear();
        unmade_.clear();
        reader_ = nullptr;
    }
    // The record of the node of the index path: below the nearest node held, by index path.
    Record& recordAt(const std::string& path) {
        std::string held = path;
        for (;;) {
            auto found = held_.find(held);
            if (found != held_.end()) {
                Record& record = found->second.record();
                if (held.size() == path.size()) return record;
                return record.atIndexPath(path.substr(held.empty() ? 0 : held.size() + 1));
            }
            if (held.empty()) return Record::nil();
            const std::size_t dot = held.rfind('.');
            held = dot == std::string::npos ? "" : held.substr(0, dot);
        }
    }
    // The store node of the index path, the children of the folded nodes above it made.
    kiv::BTree& shownAt(const std::string& path) {
        if (path.empty()) return shown_.root();
        const std::size_t dot = path.rfind('.');
        const std::string parentPath = dot == std::string::npos ? "" : path.substr(0, dot);
        kiv::BTree& parent = shownAt(parentPath);
        if (!parent.isValid()) return kiv::BTree::nil();
        makeChildren(parent, parentPath);
        return shown_.root().find(path);
    }
    // Nodes for the record's children below the store node: open, with all below them, or
    // folded, their children made later.
    void loadChildren(kiv::BTree& parent, const std::string& path, const Record& record,
                      bool open) {
        for (unsigned int i = 0; i < record.count(); ++i) {
            const std::string id = childId(path, i);
            const Record& child = record.const_at(i);
            kiv::BTree& node = parent.addFreeNode(L"", id);
            if (!open) {
                if (child.count() > 0) unmade_.insert(id);
                continue;
            }
            if (unmade_.count(id) == 0) loadChildren(node, id, child, true);
            node.expand();
        }
    }
    // The first levels open, each node loaded held; the nodes below them folded, unmade.
    void loadOpenTo(kiv::BTree& parent, const std::string& path, const Record& record, int depth,
                    int levels) {
        const bool open = levels <= 0 || depth <= levels;
        for (unsigned int i = 0; i < record.count(); ++i) {
            const std::string id = childId(path, i);
            const Record& child = record.const_at(i);
            held_[id] = child;
            kiv::BTree& node = parent.addFreeNode(L"", id);
            if (open) {
                loadOpenTo(node, id, child, depth + 1, levels);
                node.expand();
            } else if (child.count() > 0 || reader_ != nullptr) {
                unmade_.insert(id);
            }
        }
    }
    // The children of a folded node not made yet made now, folded, the node itself too.
    void makeChildren(kiv::BTree& node, const std::string& path) {
        if (unmade_.erase(path) == 0) return;
        std::string read = path;
        if (reader_ != nullptr) kiv::callProcedure(reader_, "readFoldedNode", read);
        loadChildren(node, path, recordAt(path), false);
        node.unexpand();
    }
    void makeAll(kiv::BTree& node, const std::string& path) {
        makeChildren(node, path);
        for (unsigned int i = 0; i < node.count(); ++i) makeAll(node.at(i), childId(path, i));
    }
    // The index path `id` takes when the children of `parentPath` from `position` on move by
    // `shift`; false for the removed node and those below it.
    static bool shiftId(std::string& id, const std::string& parentPath, unsigned int position,
                        int shift) {
        const std::string prefix = parentPath.empty() ? "" : parentPath + ".";
        if (id.compare(0, prefix.size(), prefix) != 0 || id.size() == prefix.size()) return true;
        const std::size_t end = id.find('.', prefix.size());
        unsigned int index = 0;
        if (!decimal(id.substr(prefix.size(), end - prefix.size()), index) || index < position) {
            return true;
        }
        if (shift < 0 && index == position) return false;
        const std::string rest = end == std::string::npos ? "" : id.substr(end);
        id = prefix + std::to_string(static_cast<int>(index) + shift) + rest;
        return true;
    }
    void shiftIds(const std::string& parentPath, unsigned int position, int shift) {
        std::set<std::string> unmade;
        for (std::string id : unmade_) {
            if (shiftId(id, parentPath, position, shift)) unmade.insert(id);
        }
        unmade_.swap(unmade);
        std::map<std::string, kiv::data::RecordRef> held;
        for (auto& [key, handle] : held_) {
            std::string id = key;
            if (shiftId(id, parentPath, position, shift)) held.emplace(id, handle);
        }
        held_.swap(held);
    }
    // The shown children of `shownParent` from `position` on made again from the parent's
    // record: those that were shown before (at their position minus `shift`) keep their fold
    // state and what was made below them.
    void reshowFrom(kiv::BTree& shownParent, const std::string& parentPath, unsigned int position,
                    int shift) {
        std::vector<std::vector<bool>> folds;
        for (unsigned int i = position; i < shownParent.count(); ++i) {
            folds.emplace_back();
            collectFolds(shownParent.at(i), folds.back());
        }
        while (shownParent.count() > position) shownParent.remove(shownParent.count() - 1);
        shiftIds(parentPath, position, shift);
        const Record& parent = recordAt(parentPath);
        for (unsigned int i = position; i < parent.count(); ++i) {
            const std::string id = childId(parentPath, i);
            kiv::BTree& node = shownParent.addFreeNode(L"", id);
            if (unmade_.count(id) == 0) loadChildren(node, id, parent.const_at(i), true);
            node.expand();
            // Its place before the change; the inserted node had none.
            const int before = static_cast<int>(i) - shift - static_cast<int>(position);
            if (before < 0 || static_cast<std::size_t>(before) >= folds.size()) continue;
            std::size_t next = 0;
            applyFolds(node, folds[before], next);
        }
    }
    // Each node's expansion, depth first, the node before its children.
    static void collectFolds(const kiv::BTree& node, std::vector<bool>& out) {
        out.push_back(node.isExpand());
        for (unsigned int i = 0; i < node.count(); ++i) collectFolds(node.at(i), out);
    }
    static void applyFolds(kiv::BTree& node, const std::vector<bool>& folds, std::size_t& next) {
        if (next < folds.size() && !folds[next]) node.unexpand();
        ++next;
        for (unsigned int i = 0; i < node.count(); ++i) applyFolds(node.at(i), folds, next);
    }

    kiv::BTreeView shown_;
    // The tree setRecord copied; empty while a tree is read in place.
    Record copy_;
    // The records of nodes by index path: the copy's root at "", else each node setRecordFolded
    // loaded.
    std::map<std::string, kiv::data::RecordRef> held_;
    // The folded nodes whose children are not made yet.
    std::set<std::string> unmade_;
    // Asked to read a folded node's children before they are made; null for a tree read whole.
    kiv::IComponent* reader_ = nullptr;
};

class WorkbenchDouble : public Double {
public:
    using Double::Double;

    RESULT openDocument(const std::wstring& type, const std::wstring& url,
                        const Record& parameters) {
        std::wstring title;
        parameters.getValueByName("title", title);
        note("openDocument(" + narrow(type) + "," + narrow(url) + "," + narrow(title) + ")");
        return RESULT_OK;
    }
};

class DialogDouble : public Double {
public:
    using Double::Double;

    RESULT information(const std::wstring& title, const std::wstring& text) {
        note("information(" + narrow(title) + "," + narrow(text) + ")");
        return RESULT_OK;
    }
};

// A debug request naming a module url.
class RequestDouble : public Double {
public:
    using Double::Double;

    RESULT setModuleUrl(const std::wstring& url) {
        url_ = url;
        return RESULT_OK;
    }
    RESULT getModuleUrl(std::wstring& out) {
        out = url_;
        return RESULT_OK;
    }

private:
    std::wstring url_;
};

// A solution explorer: notes what is plugged into and taken out of it, and hands out no tree.
class ProjectViewDouble : public Double {
public:
    using Double::Double;
    bool installPlugToSlot(const std::string& name, kiv::IComponent* plug) override {
        note("view.plug(" + name + "," + kindOf(plug) + ")");
        return true;
    }
    void uninstallPlugFromSlot(const std::string& name, kiv::IComponent* plug) override {
        note("view.unplug(" + name + "," + kindOf(plug) + ")");
    }
    RESULT getTreeView(kiv::IComponent*& out) {
        out = nullptr;
        return RESULT_OK;
    }

private:
    static std::string kindOf(kiv::IComponent* plug) {
        if (plug == nullptr) return "null";
        if (plug->as("kiv.designer.IProjectManager") != nullptr) return "manager";
        if (plug->as("kiv.designer.IDesignerApplication") != nullptr) return "application";
        return "other";
    }
};

// Notes every log record announced, as "log(<channel>|<text>)".
class LogDouble : public Double {
public:
    using Double::Double;
    RESULT onLogRecord(const std::wstring& channel, int index) {
        std::wstring text;
        float level = 0;
        if (kiv::logGetRecordByIndex(channel, index, text, level)) {
            note("log(" + narrow(channel) + "|" + narrow(text) + ")");
        }
        return RESULT_OK;
    }
};

// A debugger whose session is running.
class DebuggingDouble : public Double {
public:
    using Double::Double;
    RESULT isDebugging() { return RESULT_OK; }
};

// A debugger that starts the runner itself: its access and each start noted.
class LaunchingDebuggerDouble : public Double {
public:
    using Double::Double;
    RESULT isDebugging() { return RESULT_NONE; }
    RESULT issueRunnerAccess(std::string& token, std::string& host, int& port) {
        token = "t0k";
        host = "127.0.0.1";
        port = 4711;
        return RESULT_OK;
    }
    RESULT startRunner(const kiv::data::Record& command) {
        std::string entry = "startRunner";
        for (unsigned i = 0; i < command.count(); ++i) {
            std::string text;
            command.const_at(i).getValueByName("text", text);
            entry += " " + command.const_at(i).keyword() + "=" + text;
        }
        note(entry);
        return RESULT_OK;
    }
};

// The MVC property grid as the component property view feeds it: each call noted with the
// keywords it was given.
class PropertyGridDouble : public Double {
public:
    using Double::Double;

    RESULT setPropertyDefine(const Record& designDefines, const Record& propertyDefines) {
        note("setPropertyDefine(" + keywords(designDefines) + "|" + keywords(propertyDefines) +
             ")");
        return RESULT_OK;
    }
    RESULT setObjectValues(const std::string& path, const std::string& name, const Record& values) {
        note("setObjectValues(" + path + "," + name + "|" + keywords(values) + ")");
        return RESULT_OK;
    }
    RESULT setObject(const std::string& path, const std::string& name) {
        note("setObject(" + path + "," + name + ")");
        return RESULT_OK;
    }
    bool installPlugToSlot(const std::string& name, kiv::IComponent* plug) override {
        if (name != "ComponentView") return false;
        note(plug != nullptr ? "plugComponentView" : "plugComponentView(null)");
        return true;
    }
    void uninstallPlugFromSlot(const std::string& name, kiv::IComponent*) override {
        if (name == "ComponentView") note("unplugComponentView");
    }

private:
    static std::string keywords(const Record& record) {
        std::string out;
        for (unsigned i = 0; i < record.count(); ++i) {
            if (i != 0) out += " ";
            out += record.const_at(i).keyword();
        }
        return out;
    }
};

// A wizard dialog noting each button refresh; it shows no page.
class WizardDialogDouble : public Double {
public:
    using Double::Double;

    RESULT refreshButtons() {
        note("refreshButtons");
        return RESULT_OK;
    }
};

// A wizard whose dialog is the double above, made on first request.
class WizardDouble : public Double {
public:
    using Double::Double;
    ~WizardDouble() override {
        if (dialog_ != nullptr) dialog_->release();
    }

    RESULT getWizardDialog(kiv::IComponent*& dialog) {
        note("getWizardDialog");
        if (dialog_ == nullptr) {
            dialog_ = kiv::createComponent(std::string("kiv.designertest.WizardDialog"), nullptr);
        }
        dialog = dialog_;
        return dialog != nullptr ? RESULT_OK : RESULT_NONE;
    }

private:
    kiv::IComponent* dialog_ = nullptr;
};

void declareDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.designertest");
    bundle.known({"kiv.IComponent", "kiv.grid3.IRecordView", "kiv.designer.feature.Project",
                  "kiv.designer.IProjectView", "kiv.workbench.feature.View",
                  "kiv.debug.feature.RequestFromExecuter"});
    bundle.component<JournalDouble>("kiv.designertest.Journal")
        .interface("kiv.IComponent")
        .procedure<&JournalDouble::entries>("entries", "+B")
        .procedure<&JournalDouble::clear>("clear", "");
    bundle.component<ProjectDouble>("kiv.designertest.Project")
        .interface("kiv.IComponent")
        .feature("kiv.designer.feature.Project")
        .procedure<&ProjectDouble::open>("open", "#C")
        .procedure<&ProjectDouble::create>("create", "#C")
        .procedure<&ProjectDouble::close>("close", "")
        .procedure<&ProjectDouble::getId>("getId", ")B")
        .procedure<&ProjectDouble::getName>("getName", ")C")
        .procedure<&ProjectDouble::getProjectRoot>("getProjectRoot", ")O")
        .procedure<&ProjectDouble::getProjectNode>("getProjectNode", ")O")
        .procedure<&ProjectDouble::importOldProject>("importOldProject", "#C")
        .procedure<&ProjectDouble::createFile>("createFile", "#C #B )x")
        .procedure<&ProjectDouble::createFolder>("createFolder", "#B )x")
        .procedure<&ProjectDouble::deleteFolder>("deleteFolder", "#B )7 )C")
        .procedure<&ProjectDouble::deleteFile>("deleteFile", "#B )7 )C")
        .procedure<&ProjectDouble::removeFolder>("removeFolder", "#B )7 )C")
        .procedure<&ProjectDouble::removeFile>("removeFile", "#B )7 )C")
        .procedure<&ProjectDouble::runUIModule>("runUIModule", "#B")
        .procedure<&ProjectDouble::debugUIModule>("debugUIModule", "#B")
        .procedure<&ProjectDouble::importFiles>("importFiles", "#B")
        .procedure<&ProjectDouble::importFolders>("importFolders", "#B");
    bundle.component<RecordViewDouble>("kiv.designertest.RecordView")
        .interface("kiv.grid3.IRecordView")
        .procedure<&RecordViewDouble::setRecord>("setRecord", "#x !l")
        .procedure<&RecordViewDouble::setRecordFolded>("setRecordFolded", "#x !l !l")
        .procedure<&RecordViewDouble::setRecordOnDemand>("setRecordOnDemand")
        .procedure<&RecordViewDouble::insertNode>("insertNode", "#B !l #x")
        .procedure<&RecordViewDouble::removeNode>("removeNode", "#B")
        .procedure<&RecordViewDouble::getTree>("getTree", ")y")
        .procedure<&RecordViewDouble::refresh>("refresh", "")
        .procedure<&RecordViewDouble::shownText>("shownText", "#B #B )C")
        .procedure<&RecordViewDouble::setExpanded>("setExpanded", "#B !7")
        .procedure<&RecordViewDouble::isExpanded>("isExpanded", "#B )7");
    bundle.component<WorkbenchDouble>("kiv.designertest.Workbench")
        .interface("kiv.IComponent")
        .procedure<&WorkbenchDouble::openDocument>("openDocument", "#C #C #x");
    bundle.component<DialogDouble>("kiv.designertest.DialogUtil")
        .interface("kiv.IComponent")
        .procedure<&DialogDouble::information>("information", "#C #C");
    bundle.component<ProjectViewDouble>("kiv.designertest.ProjectView")
        .interface("kiv.designer.IProjectView")
        .feature("kiv.workbench.feature.View")
        .procedure<&ProjectViewDouble::getTreeView>("getTreeView", ")ZEkiv.IComponent");
    bundle.component<LogDouble>("kiv.designertest.Log")
        .interface("kiv.IComponent")
        .procedure<&LogDouble::onLogRecord>("onLogRecord", "#C !l");
    bundle.component<DebuggingDouble>("kiv.designertest.Debugging")
        .interface("kiv.IComponent")
        .procedure<&DebuggingDouble::isDebugging>("isDebugging", "");
    using L = LaunchingDebuggerDouble;
    bundle.component<L>("kiv.designertest.LaunchingDebugger")
        .interface("kiv.IComponent")
        .procedure<&L::isDebugging>("isDebugging", "")
        .procedure<&L::issueRunnerAccess>("issueRunnerAccess", ")B )B )l")
        .procedure<&L::startRunner>("startRunner", "#x");
    bundle.component<PropertyGridDouble>("kiv.designertest.PropertyGrid")
        .interface("kiv.IComponent")
        .procedure<&PropertyGridDouble::setPropertyDefine>("setPropertyDefine", "#x #x")
        .procedure<&PropertyGridDouble::setObjectValues>("setObjectValues", "#B #B #x")
        .procedure<&PropertyGridDouble::setObject>("setObject", "#B #B");
    bundle.known({"kiv.tmk2.feature.Wizard", "kiv.common.feature.Module"});
    bundle.component<Double>("kiv.designertest.Module")
        .interface("kiv.IComponent")
        .feature("kiv.common.feature.Module");
    bundle.component<WizardDialogDouble>("kiv.designertest.WizardDialog")
        .interface("kiv.IComponent")
        .procedure<&WizardDialogDouble::refreshButtons>("refreshButtons", "");
    bundle.component<WizardDouble>("kiv.designertest.Wizard")
        .interface("kiv.IComponent")
        .feature("kiv.tmk2.feature.Wizard")
        .procedure<&WizardDouble::getWizardDialog>("getWizardDialog", ")ZEkiv.IComponent");
    bundle.component<RequestDouble>("kiv.designertest.Request")
        .interface("kiv.IComponent")
        .feature("kiv.debug.feature.RequestFromExecuter")
        .procedure<&RequestDouble::setModuleUrl>("setModuleUrl", "#C")
        .procedure<&RequestDouble::getModuleUrl>("getModuleUrl", ")C");
}

}  // namespace

KIV_BUNDLE(declareDoubles)
