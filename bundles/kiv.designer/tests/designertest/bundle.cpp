// Stand-ins of what the solution manager and the UI designer's views drive in other bundles: an
// application project answering the project procedures from a small fixture tree, a recording
// record view, a workbench, a dialog utility, a property grid and a project wizard with its
// dialog that record what they are asked. All calls land in one journal
// that the component "kiv.designertest.Journal" hands out.

#include <string>
#include <vector>

#include "kiv.designer/solution/dircompare.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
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
// and is sorted once built, as the application project sorts the document it loads.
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
        if (tree_.count() > 0) out = tree_.at(0u);
        return RESULT_OK;
    }
    RESULT importOldProject(const std::wstring& path) {
        note("importOldProject(" + narrow(path) + ")");
        return RESULT_OK;
    }
    RESULT createFile(const std::wstring& type, const std::string& path, Record& out) {
        note("createFile(" + narrow(type) + "," + path + ")");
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
        Record& root = tree_.push(id_);
        setFields(root, id_, name, 3, L"", base + name + L".kprj");
        Record& src = root.push("src");
        setFields(src, "src", L"src", 0, L"", base + L"src");
        setFields(src.push("main"), "main", L"main.jm", 1, L"jm", base + L"src/main.jm");
        setFields(root.push("model"), "model", L"model.mdf", 1, L"mdf", base + L"model.mdf");
        if (name.rfind(L"big", 0) == 0) addBulk(root, base);
        kiv::designer::sortNodes(tree_);
        return RESULT_OK;
    }
    // 5,000 more nodes: 50 folders of 99 module files, in reverse name order.
    static void addBulk(Record& root, const std::wstring& base) {
        for (int f = 49; f >= 0; --f) {
            const std::string folder = "d" + std::to_string(f);
            Record& node = root.push(folder);
            setFields(node, folder, kiv::toWString(folder), 0, L"", base + kiv::toWString(folder));
            for (int i = 98; i >= 0; --i) {
                const std::string file = "f" + std::to_string(i);
                const std::wstring name = kiv::toWString(file) + L".jm";
                setFields(node.push(file), file, name, 1, L"jm",
                          base + kiv::toWString(folder) + L"/" + name);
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
        Record& node = tree_.atIndexPath(path);
        done = node.isValid() && node.removeFromParent();
        return done ? RESULT_OK : RESULT_NONE;
    }

    Record tree_;
    std::wstring name_;
    std::string id_;
};

// Shows a tree as store nodes whose ids are the index paths, every node expanded on each
// setRecord, as a fresh view shows it; single nodes come and go by insertNode and removeNode.
class RecordViewDouble : public Double {
public:
    using Double::Double;

    RESULT setRecord(const Record& tree, int flag) {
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
        note("setRecord(" + shown + ";" + std::to_string(flag) + ")");
        lastShown_.copyFrom(tree);
        shown_.root().clearChildren();
        build(tree, shown_.root(), "");
        return RESULT_OK;
    }
    // One node shown at the position below the node of the parent path ("" for the top): the
    // nodes after it take their new index paths, keeping their fold state; the new one is
    // expanded, as a fresh view shows it.
    RESULT insertNode(const std::string& parentPath, int position, const Record& node) {
        Record& parent = parentPath.empty() ? lastShown_ : lastShown_.atIndexPath(parentPath);
        kiv::BTree& shownParent =
            parentPath.empty() ? shown_.root() : shown_.root().find(parentPath);
        if (!parent.isValid() || !shownParent.isValid() || position < 0 ||
            static_cast<unsigned int>(position) > parent.count()) {
            return RESULT_NONE;
        }
        std::wstring name;
        node.getValueByName("name", name);
        note("insertNode(" + parentPath + "," + std::to_string(position) + "," + narrow(name) +
             ")");
        parent.insert(position, node.keyword()).copyFrom(node, true);
        reshowFrom(parent, shownParent, parentPath, static_cast<unsigned int>(position), 1);
        return RESULT_OK;
    }
    // The node of the index path no longer shown; the nodes after it move up.
    RESULT removeNode(const std::string& path) {
        Record& node = lastShown_.atIndexPath(path);
        kiv::BTree& shown = shown_.root().find(path);
        if (!node.isValid() || !shown.isValid()) return RESULT_NONE;
        note("nodeRemoved(" + path + ")");
        const std::size_t dot = path.rfind('.');
        const std::string parentPath = dot == std::string::npos ? "" : path.substr(0, dot);
        Record& parent = node.parent();
        const auto position = static_cast<unsigned int>(parent.pos(node));
        node.removeFromParent();
        kiv::BTree& shownParent =
            parentPath.empty() ? shown_.root() : shown_.root().find(parentPath);
        reshowFrom(parent, shownParent, parentPath, position, -1);
        return RESULT_OK;
    }
    RESULT getTree(kiv::BTree& out) {
        out.attach(shown_.root());
        return RESULT_OK;
    }
    RESULT refresh() {
        note("refresh()");
        return RESULT_OK;
    }
    // A wide text of the node at the index path in the tree last shown.
    RESULT shownText(const std::string& path, const std::string& key, std::wstring& out) {
        const Record& node = lastShown_.const_atIndexPath(path);
        return node.isValid() && node.getValueByName(key, out) ? RESULT_OK : RESULT_NONE;
    }
    RESULT setExpanded(const std::string& id, bool expanded) {
        kiv::BTree& node = shown_.root().find(id);
        if (!node.isValid()) return RESULT_NONE;
        return (expanded ? node.expand() : node.unexpand()) ? RESULT_OK : RESULT_NONE;
    }
    RESULT isExpanded(const std::string& id, bool& out) {
        kiv::BTree& node = shown_.root().find(id);
        if (!node.isValid()) return RESULT_NONE;
        out = node.isExpand();
        return RESULT_OK;
    }

private:
    // The shown children of `shownParent` from `position` on made again from `parent`: those
    // that were shown before (at their position minus `shift`) keep their fold state.
    static void reshowFrom(const Record& parent, kiv::BTree& shownParent,
                           const std::string& parentPath, unsigned int position, int shift) {
        std::vector<std::vector<bool>> folds;
        for (unsigned int i = position; i < shownParent.count(); ++i) {
            folds.emplace_back();
            collectFolds(shownParent.at(i), folds.back());
        }
        while (shownParent.count() > position) shownParent.remove(shownParent.count() - 1);
        const std::string prefix = parentPath.empty() ? "" : parentPath + ".";
        for (unsigned int i = position; i < parent.count(); ++i) {
            const std::string id = prefix + std::to_string(i);
            kiv::BTree& node = shownParent.addFreeNode(L"", id);
            build(parent.const_at(i), node, id);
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
    static void build(const Record& level, kiv::BTree& parent, const std::string& path) {
        for (unsigned int i = 0; i < level.count(); ++i) {
            const std::string id =
                path.empty() ? std::to_string(i) : path + "." + std::to_string(i);
            kiv::BTree& node = parent.addFreeNode(L"", id);
            build(level.const_at(i), node, id);
            node.expand();
        }
    }

    kiv::BTreeView shown_;
    Record lastShown_;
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
