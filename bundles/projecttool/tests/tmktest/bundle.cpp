// Plugs for the project tool's tests: components that answer only the interface id their
// class names (node views, custom file plugs, project tool applications of both editions) and
// one that answers none of them; the options dialog's navigator and option pages, which note
// what is asked of them in one journal.

#include <string>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/kit/entry.h"
#include "kiv/kit/plugtable.h"
#include "tmktest/applicationdoubles.h"
#include "tmktest/explorerdoubles.h"
#include "tmktest/folderproject.h"
#include "tmktest/journal.h"
#include "tmktest/projectdoubles.h"
#include "tmktest/wizarddoubles.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// Has no behaviour of its own: what sets its instances apart is the interface id each class id is
// declared with in declareBundle.
class PlugDouble : public kiv::PassiveComponent {};

using tmktest::journal;

// Lets one C++ class registered under several ids tell which of them an instance was made as. The
// component must not be null.
std::string classOf(IComponent* component) {
    return component->metaObject().componentClass();
}

// The calls the doubles noted since the last take.
class JournalDouble : public kiv::PassiveComponent {
public:
    RESULT takeJournal(std::vector<std::string>& out) {
        // The swap hands the lines over without copying them, but puts whatever the caller's
        // vector held into the journal. The clear below drops that: with "a" in out and "b" noted,
        // out becomes "b" and the journal would otherwise start again with "a".
        out.swap(journal());
        journal().clear();
        return RESULT_OK;
    }
    RESULT lastTree(IComponent*& out) {
        // Answers RESULT_OK even when no tree view is alive, so the caller has to check the
        // pointer for null.
        out = tmktest::lastTreeView();
        return RESULT_OK;
    }
};

// A record tree view: keeps the tree it is given, and reports a selection to its handler at
// once, with the node's copy.
class NavigatorDouble : public kiv::PassiveComponent {
public:
    // Ties the slot to the table, so that the three plug methods below reach it by name.
    NavigatorDouble() { plugs_.slot(handler_, "kiv.IComponent"); }
    ~NavigatorDouble() override {
        // Plugs are let go first, while the slot and the table still exist; members are destroyed
        // only after this body.
        plugs_.unplugAll();
        runtimeData().release();
    }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        const bool installed = plugs_.install(name, plug);
        // Only an accepted plug is noted; a refused one leaves no line and returns false.
        if (installed) journal().push_back("handler " + classOf(plug));
        return installed;
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        // The slot is read before the uninstall, which may empty it. An uninstall on a slot that
        // is already empty therefore adds no line.
        if (handler_.component() != nullptr) journal().push_back("handler cleared");
        plugs_.uninstall(name, plug);
    }

    // Only stores and notes the tree. The handler hears nothing until selectPath is called.
    RESULT setTreeRecord(const kiv::data::Record& tree) {
        tree_.copyFrom(tree);
        journal().push_back("setTreeRecord");
        return RESULT_OK;
    }
    // The selection is noted before the handler is looked for, so without a handler the line is
    // still there and the answer is RESULT_NONE. Otherwise the handler runs inside this call, its
    // own lines follow the "select" line, and its result goes back to the caller.
    RESULT selectPath(const std::string& path, bool) {
        journal().push_back("select " + path);
        IComponent* handler = handler_.component();
        if (handler == nullptr) return RESULT_NONE;
        IComponent* sender = this;
        std::string selected = path;
        kiv::data::Record node;
        // An empty path selects the root, that is the whole tree; "a.b" goes to child "a" and then
        // to its child "b".
        node.copyFrom(path.empty() ? tree_ : tree_.const_atPathBy(path, '.'));
        return kiv::callProcedure(handler, "onTreeViewSelected", sender, selected, node);
    }
    RESULT tree(kiv::data::Record& out) {
        out.copyFrom(tree_);
        return RESULT_OK;
    }

private:
    // Declared before the table, so it is destroyed after it and outlives the table that was given
    // it.
    kiv::PlugSlotS<IComponent> handler_{"handler", this};
    kiv::kit::PlugTable plugs_;
    kiv::data::Record tree_;
};

// An option page: a label as its widget, made when first asked for; "onSave" answers what the
// class's kind says.
class OptionPageDouble : public kiv::PassiveComponent {
public:
    ~OptionPageDouble() override { runtimeData().release(); }

    // Every request for "widget" is noted, also the one answered with null by the page without a
    // widget. The label is kept, so later requests get the same one and a test can count requests
    // apart from creations. Other plug names return null and leave no line.
    IComponent* getPlug(const std::string& name) override {
        if (name != "widget") return nullptr;
        journal().push_back("widget " + classOf(this));
        if (classOf(this) == "kiv.tmktest.OptionPageWithoutWidget") return nullptr;
        if (widget_ == nullptr) widget_ = kiv::createComponent(std::string("kiv.gui.Label"), this);
        return widget_;
    }
    RESULT onSave() {
        journal().push_back("onSave " + classOf(this));
        // The line is written first, so a failing save is visible too:
        // "kiv.tmktest.FailingOptionPage" notes "onSave" and answers RESULT_NONE, while the other
        // page ids answer RESULT_OK.
        return classOf(this) == "kiv.tmktest.FailingOptionPage" ? RESULT_NONE : RESULT_OK;
    }
    RESULT onCancel() {
        journal().push_back("onCancel " + classOf(this));
        return RESULT_OK;
    }

private:
    IComponent* widget_ = nullptr;
};

// An explorer node handler: notes the nodes a part adds, removes and expands to.
class NodeHandlerDouble : public kiv::PassiveComponent {
public:
    RESULT addNode(const std::string& path) { return note("addNode " + path); }
    RESULT removeNode(const std::string& path) { return note("removeNode " + path); }
    RESULT expandToNode(const std::string& path) { return note("expandToNode " + path); }

private:
    // Returns RESULT_OK so that each procedure above can note and answer in one statement.
    static RESULT note(const std::string& line) {
        journal().push_back(line);
        return RESULT_OK;
    }
};

// A tree node render: notes the image and the text it is given.
class TreeNodeRenderDouble : public kiv::PassiveComponent {
public:
    RESULT addImage(const std::string& imageId) {
        journal().push_back("addImage " + imageId);
        return RESULT_OK;
    }
    RESULT addText(const std::wstring& text) {
        // Journal lines are UTF-8, so wide text is converted before it is joined to the line.
        std::string narrow;
        kiv::unicodeToUtf8(text, narrow);
        journal().push_back("addText " + narrow);
        return RESULT_OK;
    }
};

// A content module of the options dialog that only notes the pages registered with it.
class OptionsContentDouble : public kiv::PassiveComponent {
public:
    // Path and page arrive wide and are converted one by one: "a/b" and "p" give "register a/b p".
    // Neither value is checked, and a repeated registration adds a second line.
    RESULT registerOptionPage(const std::wstring& path, const std::wstring& page) {
        std::string narrowPath;
        std::string narrowPage;
        kiv::unicodeToUtf8(path, narrowPath);
        kiv::unicodeToUtf8(page, narrowPage);
        journal().push_back("register " + narrowPath + " " + narrowPage);
        return RESULT_OK;
    }
};

// Declares one page class under the given id. It carries the option page feature of both editions,
// so the same page can be used with either.
void declarePage(kiv::kit::BundleBuilder& bundle, const char* id) {
    bundle.component<OptionPageDouble>(id)
        .interface("kiv.IComponent")
        .feature("kiv.tmk.feature.OptionPage")
        .feature("kiv.tmk2.feature.OptionPage")
        .plug("widget", kiv::kit::componentType("kiv.gui.IWidget"))
        .procedure<&OptionPageDouble::onSave>("onSave")
        .procedure<&OptionPageDouble::onCancel>("onCancel");
}

// Puts the whole test bundle on one builder: first its name and the ids it refers to, then this
// source's components, and last those of the other sources through their own declare functions.
// Tests reach the components by the class ids written here, so changing an id breaks whoever
// creates it by that name.
void declareBundle(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.tmktest");
    bundle.known({"kiv.IComponent", "kiv.grid.INodeView", "kiv.tmk.IFileCustom",
                  "kiv.tmk2.IFileCustom", "kiv.tmk.ITMKApplication", "kiv.tmk2.ITMKApplication",
                  "kiv.grid.IRecordTreeView", "kiv.grid.IExplorerNodeHandler",
                  "kiv.grid.ITreeNodeRender", "kiv.gui.IWidget", "kiv.tmk.feature.OptionPage",
                  "kiv.tmk2.feature.OptionPage", "kiv.tmk.feature.OptionManagerModule",
                  "kiv.tmk2.feature.OptionManagerModule"});
    // Asks nothing, so every component has it: a test hands any view to an application.
    bundle.feature("kiv.tmktest.feature.AnyView");
    bundle.component<PlugDouble>("kiv.tmktest.NodeView").interface("kiv.grid.INodeView");
    bundle.component<PlugDouble>("kiv.tmktest.FileCustom1").interface("kiv.tmk.IFileCustom");
    bundle.component<PlugDouble>("kiv.tmktest.FileCustom2").interface("kiv.tmk2.IFileCustom");
    bundle.component<PlugDouble>("kiv.tmktest.Application1").interface("kiv.tmk.ITMKApplication");
    bundle.component<PlugDouble>("kiv.tmktest.Application2").interface("kiv.tmk2.ITMKApplication");
    bundle.component<PlugDouble>("kiv.tmktest.Stranger").interface("kiv.IComponent");
    // The lines live in a function's static vector rather than in this component, so taking them
    // works on the journal that all doubles write to.
    bundle.component<JournalDouble>("kiv.tmktest.Journal")
        .interface("kiv.IComponent")
        .singleton()
        .procedure<&JournalDouble::takeJournal>("takeJournal")
        .procedure<&JournalDouble::lastTree>("lastTree");
    // The slot name "handler" must match the name the member slot is built with, since the plug
    // table is asked by name.
    bundle.component<NavigatorDouble>("kiv.tmktest.Navigator")
        .interface("kiv.grid.IRecordTreeView")
        .plugSlot("handler", kiv::kit::componentType("kiv.IComponent"), true)
        .procedure<&NavigatorDouble::setTreeRecord>("setTreeRecord")
        .procedure<&NavigatorDouble::selectPath>("selectPath")
        .procedure<&NavigatorDouble::tree>("tree");
    // OptionPageDouble compares its class id with two of these, "FailingOptionPage" and
    // "OptionPageWithoutWidget", to choose its behaviour. Rename them in both places, or the page
    // silently acts like a plain one.
    for (const char* id :
         {"kiv.tmktest.OptionPage", "kiv.tmktest.OptionPageB", "kiv.tmktest.OptionPageC",
          "kiv.tmktest.FailingOptionPage", "kiv.tmktest.OptionPageWithoutWidget"}) {
        declarePage(bundle, id);
    }
    // Nothing of a page: neither the feature nor its procedures and plug.
    bundle.component<PlugDouble>("kiv.tmktest.NotAnOptionPage").interface("kiv.IComponent");
    bundle.component<NodeHandlerDouble>("kiv.tmktest.NodeHandler")
        .interface("kiv.grid.IExplorerNodeHandler")
        .procedure<&NodeHandlerDouble::addNode>("addNode")
        .procedure<&NodeHandlerDouble::removeNode>("removeNode")
        .procedure<&NodeHandlerDouble::expandToNode>("expandToNode");
    bundle.component<TreeNodeRenderDouble>("kiv.tmktest.TreeNodeRender")
        .interface("kiv.grid.ITreeNodeRender")
        .procedure<&TreeNodeRenderDouble::addImage>("addImage")
        .procedure<&TreeNodeRenderDouble::addText>("addText");
    bundle.component<OptionsContentDouble>("kiv.tmktest.OptionsContent")
        .interface("kiv.IComponent")
        .feature("kiv.tmk.feature.OptionManagerModule")
        .feature("kiv.tmk2.feature.OptionManagerModule")
        .procedure<&OptionsContentDouble::registerOptionPage>("registerOptionPage");
    tmktest::declareWizardDoubles(bundle);
    tmktest::declareProjectDoubles(bundle);
    tmktest::declareApplicationDoubles(bundle);
    tmktest::declareFolderProject(bundle);
    tmktest::declareExplorerDoubles(bundle);
}

}  // namespace

namespace tmktest {

// Made on first use and handed out by reference: callers append to, swap and clear the one vector
// itself. Lines pile up until takeJournal empties it, so a test that wants only its own lines has
// to take the earlier ones first.
std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::string utf8Of(const std::wstring& text) {
    std::string out;
    kiv::unicodeToUtf8(text, out);
    return out;
}

// Returns a reference to the pointer, so that a tree view can enter and remove itself. The pointer
// owns nothing.
kiv::IComponent*& lastTreeView() {
    static kiv::IComponent* tree = nullptr;
    return tree;
}

}  // namespace tmktest

KIV_BUNDLE(declareBundle)
