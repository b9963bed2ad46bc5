// Recording stand-ins of what the project component calls in other bundles: the sheet grid's
// record view and the GUI bundle's label; and a project as the deploy dialog sees it. Each keeps
// a journal of its calls.

#include <string>
#include <vector>

#include "doubles/applicationdoubles.h"
#include "kiv/base/codepage.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/kit/entry.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"

namespace {

using kiv::RESULT;
using kiv::RESULT_OK;

// Base of the doubles in this source. A derived double appends one line of text per recorded call,
// and a test reads the lines back through the "journal" procedure declared for each component
// below.
class Recording : public kiv::PassiveComponent {
public:
    // create ties the component to its meta object and parent before any call arrives; the
    // destructor's release is its counterpart, so derived doubles need neither.
    Recording(kiv::MetaObject* meta, kiv::IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~Recording() override { runtimeData().release(); }

    // Gives the calls so far, oldest first, and keeps them: a second read returns the same lines
    // again, followed by newer ones.
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

protected:
    std::vector<std::string> journal_;
};

// Besides the journal it keeps the last record as a tree, so a test can check which nodes are open
// as well as which calls came. The members fold, isExpanded and treeView work on that tree and
// leave no journal line.
class RecordViewDouble : public Recording {
public:
    using Recording::Recording;

    // Each shown tree as its top keywords, comma-separated.
    RESULT setRecord(const kiv::data::Record& tree, bool flag) {
        // Top keywords a and b with the flag set give "setRecord(a,b;1)"; an empty record without
        // it gives "setRecord(;0)". Deeper levels show only in the tree.
        std::string shown = "setRecord(";
        for (unsigned int i = 0; i < tree.count(); ++i) {
            if (i > 0) shown += ",";
            shown += tree.const_at(i).keyword();
        }
        journal_.push_back(shown + (flag ? ";1)" : ";0)"));
        // Without this the nodes of the previous record would stay beside the new ones, along with
        // their folded state.
        shown_.root().clearChildren();
        build(tree, shown_.root(), "");
        return RESULT_OK;
    }
    // Only noted: the nodes of the shown tree stay expanded or folded as they were.
    RESULT collapseToLevel(int level) {
        journal_.push_back("collapseToLevel(" + std::to_string(level) + ")");
        return RESULT_OK;
    }
    // The shown tree as store nodes: ids are keyword paths joined by "/", every node expanded
    // on each setRecord, as a fresh view shows it.
    RESULT treeView(kiv::BTree& out) {
        // Attaches out to the double's own root, the one setRecord empties and refills in place.
        out.attach(shown_.root());
        return RESULT_OK;
    }
    RESULT fold(const std::string& id) {
        kiv::BTree& node = shown_.root().find(id);
        // Validity is tested first, so unexpand is not called on a node that was not found. An
        // unknown id and a refused unexpand both give RESULT_NONE.
        return node.isValid() && node.unexpand() ? RESULT_OK : kiv::RESULT_NONE;
    }
    RESULT isExpanded(const std::string& id, bool& out) {
        kiv::BTree& node = shown_.root().find(id);
        // For an unknown id out is left untouched, so the result has to be checked before out is
        // read.
        if (!node.isValid()) return kiv::RESULT_NONE;
        out = node.isExpand();
        return RESULT_OK;
    }
    RESULT setCurrentPath(const std::string& path, bool announce) {
        journal_.push_back("setCurrentPath(" + path + (announce ? ",1)" : ",0)"));
        return RESULT_OK;
    }
    RESULT showPath(const std::string& path) {
        journal_.push_back("showPath(" + path + ")");
        return RESULT_OK;
    }

private:
    // Adds the children of level under parent, depth first; path is the parent's id and is empty
    // at the root.
    static void build(const kiv::data::Record& level, kiv::BTree& parent, const std::string& path) {
        for (unsigned int i = 0; i < level.count(); ++i) {
            const kiv::data::Record& child = level.const_at(i);
            // Keyword c under "a/b" becomes "a/b/c", while a top keyword a stays "a" without a
            // leading slash. Siblings with equal keywords get equal ids.
            const std::string id = path.empty() ? child.keyword() : path + "/" + child.keyword();
            kiv::BTree& node = parent.addFreeNode(L"", id);
            build(child, node, id);
            node.expand();
        }
    }

    kiv::BTreeView shown_;
};

class LabelDouble : public Recording {
public:
    using Recording::Recording;

    RESULT setLabel(const std::wstring& text) {
        journal_.push_back("setLabel(" + std::string(text.begin(), text.end()) + ")");
        return RESULT_OK;
    }
};

// Hears the project's signals.
class ListenerDouble : public Recording {
public:
    using Recording::Recording;

    // Notes the kind and the number of texts, not their content: kind 2 with one text gives
    // "changed(2,1)".
    RESULT onProjectChanged(int kind, const std::vector<std::wstring>& texts) {
        journal_.push_back("changed(" + std::to_string(kind) + "," + std::to_string(texts.size()) +
                           ")");
        return RESULT_OK;
    }
    RESULT onProcessLog(const std::wstring& text) {
        std::string utf8;
        // Converted to UTF-8 so that non-ASCII log text can be compared in the journal.
        kiv::unicodeToUtf8(text, utf8);
        journal_.push_back("log(" + utf8 + ")");
        return RESULT_OK;
    }
    RESULT onProcessChanged(int percent) {
        journal_.push_back("process(" + std::to_string(percent) + ")");
        return RESULT_OK;
    }
};

// A project whose deploy listens on a free port, chosen when it starts (kChosenPort).
class DeployProjectDouble : public Recording {
public:
    static constexpr int kChosenPort = 40123;

    using Recording::Recording;

    // The port depends on the order of calls: 0 before deployProject and kChosenPort after it, so
    // a caller that asked too early has to ask again.
    RESULT deployTarget(std::wstring& host, int& port, std::wstring& folder) {
        host = L"127.0.0.1";
        port = port_;
        folder = L"/srv/发布";
        return RESULT_OK;
    }
    // Picks the port and returns at once; the two deploy signals declared for this component are
    // not raised here.
    RESULT deployProject() {
        journal_.push_back("deployProject");
        port_ = kChosenPort;
        return RESULT_OK;
    }

private:
    int port_ = 0;
};

void declareDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.pxltest");
    // Each name listed here is used by a declaration below; a new interface, signal or event type
    // used there belongs in this list too.
    bundle.known({"kiv.IComponent", "kiv.grid3.IRecordView", "kiv.gui.ILabel",
                  "kiv.pxl.signal.project.changed", "kiv.pxl.ProjectEventType",
                  "kiv.pxldeploy.signal.deploy.processLog",
                  "kiv.pxldeploy.signal.deploy.processChanged"});
    // Every signature string has one space-separated part per parameter of its method, in the same
    // order, so the two have to be changed together.
    bundle.component<RecordViewDouble>("kiv.pxltest.RecordView")
        .interface("kiv.grid3.IRecordView")
        .procedure<&RecordViewDouble::setRecord>("setRecord", "#x !7")
        .procedure<&RecordViewDouble::collapseToLevel>("collapseToLevel", "!l")
        .procedure<&RecordViewDouble::setCurrentPath>("setCurrentPath", "#B !7")
        .procedure<&RecordViewDouble::showPath>("showPath", "#B")
        .procedure<&RecordViewDouble::treeView>("treeView", ")y")
        .procedure<&RecordViewDouble::fold>("fold", "#B")
        .procedure<&RecordViewDouble::isExpanded>("isExpanded", "#B )7")
        .procedure<&RecordViewDouble::journal>("journal", "+B");
    bundle.component<LabelDouble>("kiv.pxltest.Label")
        .interface("kiv.gui.ILabel")
        .procedure<&LabelDouble::setLabel>("setLabel", "#C")
        .procedure<&LabelDouble::journal>("journal", "+B");
    bundle.component<ListenerDouble>("kiv.pxltest.Listener")
        .interface("kiv.IComponent")
        .signalSlot<&ListenerDouble::onProjectChanged>(
            "onProjectChanged", "kiv.pxl.signal.project.changed", "!ZAkiv.pxl.ProjectEventType *C")
        .signalSlot<&ListenerDouble::onProcessLog>("onProcessLog",
                                                   "kiv.pxldeploy.signal.deploy.processLog", "#C")
        .signalSlot<&ListenerDouble::onProcessChanged>(
            "onProcessChanged", "kiv.pxldeploy.signal.deploy.processChanged", "!l")
        .procedure<&ListenerDouble::journal>("journal", "+B");
    // Its two signals carry the same names and signatures as the process slots of the listener
    // above, so the one can be connected to the other.
    bundle.component<DeployProjectDouble>("kiv.pxltest.DeployProject")
        .interface("kiv.IComponent")
        .procedure<&DeployProjectDouble::deployTarget>("deployTarget", ")C )l )C")
        .procedure<&DeployProjectDouble::deployProject>("deployProject", "")
        .signal("kiv.pxldeploy.signal.deploy.processLog", "#C")
        .signal("kiv.pxldeploy.signal.deploy.processChanged", "!l")
        .procedure<&DeployProjectDouble::journal>("journal", "+B");
    applicationdoubles::declareApplicationDoubles(bundle);
}

}  // namespace

KIV_BUNDLE(declareDoubles)
