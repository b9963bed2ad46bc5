// The test bundle kiv.gridtest: a formatter that writes "fmt:<int>", a validator, a probe
// that counts its live instances (so a test sees whether a component made for it was
// released), an image and an icon resource that own a red 8 by 8 picture, and an expandable
// render that keeps the level and expand status it was given, an editor that journals what
// reaches it, a resource whose images "a", "b" and "c" exist, a strict integer validator and an
// editor event handler that journals what it hears, a data model of plain text rows that every
// grid shows alike, a render helper standing for the grid, a list data model and a header module
// whose scene is 60 pixels high, a tree-view event handler, a node handler and a tree node
// render that journal what reaches them, a node component serving a record tree of its own and
// an explorer part that journals what it is asked.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kiv.grid/cellevents.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/ieditor.h"
#include "kiv.grid/ieditorrenderhelper.h"
#include "kiv.grid/iexpandablerender.h"
#include "kiv.grid/iexplorer.h"
#include "kiv.grid/ilistviewdatamodel.h"
#include "kiv.grid/inodehandler.h"
#include "kiv.grid/inodeview.h"
#include "kiv.grid/itextrender.h"
#include "kiv.grid/ithumbnailrender.h"
#include "kiv.grid/itreenoderender.h"
#include "kiv.grid/nodehandlerdefaults.h"
#include "kiv.grid/render/expandablebase.h"
#include "kiv.grid/renderbase.h"
#include "kiv.gui/design/iuiview.h"
#include "kiv.gui/input/iformats.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/kit/entry.h"

namespace kiv::gridtest {

namespace {

// Writes "fmt:<int>", or its attribute "prefix" before the number once it was given one.
class FormatorDouble : public gui::IFormator {
public:
    // The answer is RESULT_OK whether or not the record holds "prefix"; the result of the lookup
    // itself is not looked at.
    RESULT setAttribute(const data::Record& attributes) override {
        attributes.getValueByName("prefix", prefix_);
        return RESULT_OK;
    }
    RESULT reserved2() override { return RESULT_OK; }
    // The variant decides what counts as an int. When it gives none, text stays as the caller
    // passed it and the answer is RESULT_NONE. With the default prefix 7 becomes "fmt:7"; after a
    // "prefix" attribute of "n=" it becomes "n=7".
    RESULT format(const data::Variant& value, std::wstring& text) override {
        int number = 0;
        if (!value.get(number)) return RESULT_NONE;
        text = prefix_ + std::to_wstring(number);
        return RESULT_OK;
    }
    RESULT reserved4() override { return RESULT_OK; }
    RESULT reserved5() override { return RESULT_OK; }
    RESULT reserved6() override { return RESULT_OK; }
    RESULT reserved7() override { return RESULT_OK; }
    RESULT reserved8() override { return RESULT_OK; }
    RESULT reserved9() override { return RESULT_OK; }

private:
    std::wstring prefix_ = L"fmt:";
};

// Leaves each conversion to the variant's own get, so it accepts whatever the variant can turn
// into the wanted type. IntValidator derives from it and replaces format and the three conversions
// with stricter ones, while the attribute and reserved operations stay shared.
class ValidatorDouble : public gui::IValidator {
public:
    RESULT setAttribute(const data::Record&) override { return RESULT_OK; }
    RESULT reserved2() override { return RESULT_OK; }
    RESULT reserved3() override { return RESULT_OK; }
    // Gives an empty text for whatever value it gets and still reports success, so the caller's
    // previous text is lost.
    RESULT format(const data::Variant&, std::wstring& text) override {
        text.clear();
        return RESULT_OK;
    }
    RESULT toInt(const data::Variant& text, int& value) override {
        return text.get(value) ? RESULT_OK : RESULT_NONE;
    }
    RESULT toUInt(const data::Variant& text, unsigned int& value) override {
        return text.get(value) ? RESULT_OK : RESULT_NONE;
    }
    RESULT reserved7() override { return RESULT_OK; }
    RESULT reserved8() override { return RESULT_OK; }
    RESULT toDouble(const data::Variant& text, double& value) override {
        return text.get(value) ? RESULT_OK : RESULT_NONE;
    }
    RESULT reserved10() override { return RESULT_OK; }
};

// Reads whole decimal integers only ("42", "-7"; " 42" or "4x" are refused) and writes a number
// as its decimal text.
class IntValidator : public ValidatorDouble {
public:
    // Only the two 32-bit integer types are written; for another type text stays untouched. Going
    // through a 64-bit number lets one line serve both, since it holds the full signed and the
    // full unsigned range: -7 gives "-7" and 4294967295 gives "4294967295".
    RESULT format(const data::Variant& value, std::wstring& text) override {
        if (value.type() != type::TYPE_INT32 && value.type() != type::TYPE_UINT32) {
            return RESULT_NONE;
        }
        text = std::to_wstring(value.toInt64());
        return RESULT_OK;
    }
    // The text is parsed into a local number first, so value changes only on success and a refused
    // text leaves the caller's number alone.
    RESULT toInt(const data::Variant& text, int& value) override {
        long long number = 0;
        if (!parsed(text, number)) return RESULT_NONE;
        value = static_cast<int>(number);
        return RESULT_OK;
    }
    // The sign is tested after parsing, so "-7" is refused here although toInt takes it. "-0"
    // parses to 0, which is not below zero, and is therefore accepted.
    RESULT toUInt(const data::Variant& text, unsigned int& value) override {
        long long number = 0;
        if (!parsed(text, number) || number < 0) return RESULT_NONE;
        value = static_cast<unsigned int>(number);
        return RESULT_OK;
    }
    // Shares the whole-number parser, so "12" gives 12.0 while "4.5" and "1e3" are refused at
    // their first character that is not a digit.
    RESULT toDouble(const data::Variant& text, double& value) override {
        long long number = 0;
        if (!parsed(text, number)) return RESULT_NONE;
        value = static_cast<double>(number);
        return RESULT_OK;
    }

private:
    // Reads an optional minus sign and then digits only, building the number from left to right.
    // For "-42" the scan starts at index 1, goes 4, then 4 * 10 + 2 = 42, and the sign is applied
    // last to give -42. On a false answer number may hold a partial result, as with "4x", which
    // stops at 4, so callers use it only after true.
    static bool parsed(const data::Variant& text, long long& number) {
        std::wstring digits;
        // The empty check has to come before digits[0] is read below. The limit of ten characters,
        // in which a minus sign counts as one, keeps the sum within 9999999999, so the long long
        // cannot overflow.
        if (!text.get(digits) || digits.empty() || digits.size() > 10) return false;
        size_t at = digits[0] == L'-' ? 1 : 0;
        // A lone "-" has nothing after the sign; without this test the loop would not run and the
        // text would pass as 0.
        if (at == digits.size()) return false;
        number = 0;
        for (; at < digits.size(); ++at) {
            if (digits[at] < L'0' || digits[at] > L'9') return false;
            number = number * 10 + (digits[at] - L'0');
        }
        if (digits[0] == L'-') number = -number;
        return true;
    }
};

// An editor event handler that journals the procedures it hears ("endEdit", ...) and answers
// 3; "heard" gives the journal.
class EditorHandlerSpy : public PassiveComponent {
public:
    // These three are reached by the procedure names given in declareBundle, not through an
    // interface, so a change of name or parameters here has to match the registration. The
    // reporting component is not recorded.
    RESULT endEdit(IComponent*) { return note("endEdit"); }
    RESULT cancelEdit(IComponent*) { return note("cancelEdit"); }
    RESULT nextEdit(IComponent*) { return note("nextEdit"); }
    // With "setReenter" on, the change is handed back to the reporting editor by name and its
    // answer journalled ("reentered <answer>").
    RESULT onEditorDataChanged(IComponent* source) {
        // Noted before the call back into the editor, so the journal always shows the event ahead
        // of its "reentered" line, and anything journalled during that nested call lands between
        // the two.
        note("onEditorDataChanged");
        if (reenter_ && source != nullptr) {
            // A call by name takes an array whose first slot carries the argument count and whose
            // later slots hold the address of each argument. The parameter is an IComponent
            // pointer, so its slot is the address of that pointer, not the pointer itself.
            void* args[] = {ProcArgs::countSlot(1), &source};
            journal_.push_back("reentered " +
                               std::to_string(source->kpc("onEditorDataChanged", args)));
        }
        return RESULT_OK;
    }
    RESULT setReenter(bool on) {
        reenter_ = on;
        return RESULT_OK;
    }
    // Hands out a copy and keeps the journal, so a second call gives the earlier entries again
    // together with the new ones.
    RESULT heard(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

private:
    RESULT note(const char* what) {
        journal_.push_back(what);
        return RESULT_OK;
    }
    std::vector<std::string> journal_;
    bool reenter_ = false;
};

// The count goes up in the constructor and down in the destructor. Since liveCount is asked of an
// instance, the probe that answers counts itself: with one other probe alive the answer is 2, and
// it drops to 1 once that one is destroyed.
class Probe : public PassiveComponent {
public:
    Probe() { ++live(); }
    ~Probe() override { --live(); }
    RESULT liveCount(int& count) {
        count = live();
        return RESULT_OK;
    }

private:
    // A static inside a function gives all probes one shared counter that is ready on first use,
    // with no separate definition outside the class.
    static int& live() {
        static int count = 0;
        return count;
    }
};

// A record tree view's event handler: journals "<procedure> <path> <title>" (the node record's
// "_title", narrowed) and whether a tree node view came along. A context menu gets the
// definition given to "setMenu" merged in and the answer given with it.
class TreeEventHandlerSpy : public PassiveComponent {
public:
    // The call is journalled first, whatever happens to the menu. The merge takes place only when
    // the given menu is a menu definition and setMenu has supplied a source; its result is not
    // passed on. The answer is the one from setMenu, or RESULT_NONE until that was called.
    RESULT onTreeViewContextMenu(IComponent* view, const std::string& path,
                                 const data::Record& node, IComponent* menu) {
        note("menu", view, path, node);
        auto* define = gui::IUiDefine::cast(menu);
        if (define != nullptr && menuSource_ != nullptr) define->merge(menuSource_);
        return menuAnswer_;
    }
    // The source is kept as a plain pointer that is neither retained nor released here, so the
    // caller has to keep it alive for as long as context menus may be asked for. A null source
    // turns merging off while the answer still applies. The answer arrives as an int and is cast
    // to RESULT unchecked.
    RESULT setMenu(IComponent* source, int answer) {
        menuSource_ = source;
        menuAnswer_ = static_cast<RESULT>(answer);
        return RESULT_OK;
    }
    RESULT onTreeViewAction(IComponent* view, const std::string& path, const data::Record& node) {
        return note("action", view, path, node);
    }
    RESULT onTreeViewSelected(IComponent* view, const std::string& path, const data::Record& node) {
        return note("selected", view, path, node);
    }
    RESULT heard(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

private:
    // Builds one line from the event, the path and the title, for example "selected a.b Name". If
    // the node has no title the line still has the space after the path, as in "selected a.b ". "
    // noview" is added when the view is null or does not offer the tree node view interface.
    RESULT note(const char* what, IComponent* view, const std::string& path,
                const data::Record& node) {
        std::wstring title;
        node.getValueByName("_title", title);
        std::string line =
            std::string(what) + " " + path + " " + std::string(title.begin(), title.end());
        if (view == nullptr || view->as("kiv.grid.ITreeNodeView") == nullptr) line += " noview";
        journal_.push_back(line);
        return RESULT_OK;
    }
    std::vector<std::string> journal_;
    IComponent* menuSource_ = nullptr;
    RESULT menuAnswer_ = RESULT_NONE;
};

// A node handler that journals "<operation> <path>" and answers a child count it was given
// per path ("setChildCount"); every other question keeps the caller's presets.
class NodeHandlerSpy : public grid::NodeHandlerDefaults<grid::INodeHandler> {
public:
    // Only notes the question; the render is left unfilled, so a test can see that the cell was
    // asked for but gets no content from here.
    RESULT fillRender(IComponent*, const std::string& path, const std::string&,
                      IComponent*) override {
        return note("fillRender", path);
    }
    // A path without an entry leaves count at the value the caller put in, yet the call is
    // journalled and succeeds like the others. The lookup uses find because operator[] would
    // insert a 0 for an unknown path, and 0 is a real answer that a test may have set with
    // setChildCount.
    RESULT childCount(IComponent*, const std::string& path, int& count) override {
        auto it = counts_.find(path);
        if (it != counts_.end()) count = it->second;
        return note("childCount", path);
    }
    RESULT activateCell(IComponent*, const std::string& path, const std::string&, int) override {
        return note("activateCell", path);
    }
    RESULT nodeSelected(IComponent*, const std::string& path,
                        const std::vector<std::string>&) override {
        return note("nodeSelected", path);
    }

    // A later call for the same path replaces the earlier count. Nothing is told to the view; the
    // new count shows the next time childCount is asked.
    RESULT setChildCount(const std::string& path, int count) {
        counts_[path] = count;
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

private:
    RESULT note(const char* what, const std::string& path) {
        journal_.push_back(std::string(what) + " " + path);
        return RESULT_OK;
    }
    std::map<std::string, int> counts_;
    std::vector<std::string> journal_;
};

// A tree node render that journals its parts: "image <id> <small>", "text <title> <colour>",
// "separator", "hint <text> <colour> <background> <value> <style>" (texts narrowed).
class TreeNodeRenderSpy : public grid::ExpandableBase<grid::ITreeNodeRender> {
public:
    // The wanted count is accepted and dropped, since getPartCount reports the number of parts
    // journalled so far. After setPartCount(5) on a fresh render the count is still 0, and a
    // separator counts as a part like the rest.
    RESULT setPartCount(int) override { return RESULT_OK; }
    RESULT getPartCount(int& count) override {
        count = static_cast<int>(parts_.size());
        return RESULT_OK;
    }
    RESULT setImageSize(int, int) override { return RESULT_OK; }
    RESULT getImageSize(int&, int&) override { return RESULT_OK; }
    // The colour is written as a decimal number, so 0xFF0000 appears as "text Name 16711680". The
    // last argument is not recorded.
    RESULT setTextPart(const std::wstring& text, unsigned int color, int) override {
        return note("text " + narrow(text) + " " + std::to_string(color));
    }
    RESULT addImagePart(const std::string& imageId, bool small) override {
        return note("image " + imageId + (small ? " small" : " large"));
    }
    // Unlike addImagePart, this and addAnimationPart leave their flag out of the journal, so a
    // test cannot tell the two settings apart here.
    RESULT addIconPart(const std::string& iconId, bool) override { return note("icon " + iconId); }
    RESULT addAnimationPart(const std::string& name, bool) override {
        return note("animation " + name);
    }
    RESULT addHintTextPart(const std::wstring& text, unsigned int textColor,
                           unsigned int background, int value, int style) override {
        return note("hint " + narrow(text) + " " + std::to_string(textColor) + " " +
                    std::to_string(background) + " " + std::to_string(value) + " " +
                    std::to_string(style));
    }
    RESULT reservedTreeNodeOperation(int, int, int, int, int) override { return RESULT_OK; }
    RESULT addSeparator() override { return note("separator"); }

    RESULT parts(std::vector<std::string>& out) {
        out = parts_;
        return RESULT_OK;
    }

private:
    // Keeps the ASCII characters and writes one '?' for each other wchar_t. A character beyond the
    // 16-bit range thus gives two marks where wchar_t has 16 bits and one where it has 32.
    static std::string narrow(const std::wstring& text) {
        std::string out;
        for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    }
    RESULT note(std::string part) {
        parts_.push_back(std::move(part));
        return RESULT_OK;
    }
    std::vector<std::string> parts_;
};

// A node component: serves the record tree it is given ("setTree"), journals "<procedure>
// <relative path>" and, by "report" (kind 0 added, 1 removed, 3 renamed), tells the node view
// plugged into its "NodeView" slot of a change.
class NodeComponentDouble : public PassiveComponent {
public:
    // The question is noted before the lookup, so paths that lead nowhere appear in the journal
    // too. Names are appended without clearing the caller's list, and they are the bare keywords
    // of the direct children, not full paths.
    RESULT getChildren(const std::string& path, std::vector<std::string>& names) {
        note("getChildren " + path);
        const data::Record& node = at(path);
        if (!node.isValid()) return RESULT_NONE;
        for (unsigned int i = 0; i < node.count(); ++i) names.push_back(node.at(i).keyword());
        return RESULT_OK;
    }
    // Counts the direct children only. For a path that is not in the tree count stays untouched
    // and the answer is RESULT_NONE, which differs from a node that exists with 0 children.
    RESULT getCount(const std::string& path, int& count) {
        note("getCount " + path);
        const data::Record& node = at(path);
        if (!node.isValid()) return RESULT_NONE;
        count = static_cast<int>(node.count());
        return RESULT_OK;
    }
    // The label and the icon id are fixed and, unlike the other questions, leave no trace in the
    // journal.
    RESULT getLabel(std::wstring& label) {
        label = L"served";
        return RESULT_OK;
    }
    RESULT getIconId(std::string& icon) {
        // ResourceDouble::image knows this name, while its icon operation refuses every name.
        icon = "a";
        return RESULT_OK;
    }
    RESULT requestRenderData(const std::string& path, const std::string& field, IComponent*) {
        return note("requestRenderData " + path + " " + field);
    }
    RESULT onAssemble(IComponent*, const std::string& path, const std::string& field) {
        return note("onAssemble " + path + " " + field);
    }
    RESULT onAction(const std::string& path, const std::string& field) {
        return note("onAction " + path + " " + field);
    }
    RESULT setPath(const std::string& path) { return note("setPath " + path); }
    // Accepts a non-null plug for the one slot it has and refuses the rest without a journal
    // entry. A later plug takes the place of the earlier one, and report speaks to whichever was
    // plugged last.
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        if (slot != "NodeView" || plug == nullptr) return false;
        view_.assign(plug);
        note("plugged");
        return true;
    }

    // Replaces the served content by a copy, but does not tell the plugged view. To have a change
    // noticed, a test sets the new tree first and then calls report, so that a view asking back
    // during the report already gets the new content.
    RESULT setTree(const data::Record& tree) {
        tree_.copyFrom(tree);
        return RESULT_OK;
    }
    // Passes the change to the plugged view and returns that view's answer, or RESULT_NONE when
    // there is no node view to tell. The served tree is not altered here. Kinds other than 0 and 1
    // are all handled as a rename, the only case that uses newPath.
    RESULT report(int kind, const std::string& path, const std::string& newPath) {
        auto* view = grid::INodeView::cast(view_.get());
        if (view == nullptr) return RESULT_NONE;
        // The view is told who reports through a feature made of this component and the node
        // feature id, the same id the component is registered with in declareBundle.
        const Feature self(grid::feature::kNode, this);
        if (kind == 0) return view->nodeAdded(self, path);
        if (kind == 1) return view->nodeRemoved(self, path);
        return view->nodePathChanged(self, path, newPath);
    }
    // Empties the journal after copying it, so each call gives only what came in since the
    // previous one.
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        journal_.clear();
        return RESULT_OK;
    }

private:
    // Follows a dotted path down from the root. For "a.b" the first step finds the dot at 1, goes
    // to child "a" and keeps "b"; the second finds no dot, goes to child "b" and leaves nothing,
    // which ends the loop. An empty path gives the root. The walk stops at the first name that
    // leads to an invalid record, which is returned, so callers test isValid before using it.
    const data::Record& at(const std::string& path) const {
        const data::Record* node = &tree_;
        std::string rest = path;
        while (!rest.empty() && node->isValid()) {
            const std::string::size_type dot = rest.find('.');
            // When no dot is left the position is npos, and substr(0, npos) then takes the whole
            // remaining text as the last name.
            node = &node->const_at(rest.substr(0, dot));
            rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
        }
        return *node;
    }
    RESULT note(const std::string& line) {
        journal_.push_back(line);
        return RESULT_OK;
    }
    data::Record tree_{"tree"};
    ComponentWeakHandle view_;
    std::vector<std::string> journal_;
};

// An explorer part: journals "<operation> <part path>" and edits its branch through its node
// handler ("add", "clear").
class ExplorerPartDouble : public grid::IExplorerPart {
public:
    IComponent* nodeHandler() override { return handler_.get(); }
    // Held through a weak handle, and nothing in this class releases it; add and clear fetch it
    // anew on each call and so work with the handler set last.
    RESULT setNodeHandler(IComponent* handler) override {
        handler_.assign(handler);
        return RESULT_OK;
    }
    // Drops the current handler whatever component is passed in; the argument is not compared with
    // the one held.
    RESULT clearNodeHandler(IComponent*) override {
        handler_.reset();
        return RESULT_OK;
    }
    RESULT hasContextMenu(IComponent*, data::Record&, const std::string&) override {
        return RESULT_NONE;
    }
    RESULT fillRender(const std::string& path, const std::string&, IComponent*) override {
        return note("fillRender", path);
    }
    // Succeeds without writing the flag, so the caller's preset decides whether the cell can be
    // edited. isRowEnabled and commitEditor leave their flags alone in the same way.
    RESULT canEdit(const std::string&, const std::string&, bool&) override { return RESULT_OK; }
    RESULT commitEditor(const std::string&, const std::string&, IComponent*, bool&) override {
        return RESULT_OK;
    }
    RESULT loadEditor(const std::string&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT isRowEnabled(const std::string&, bool&) override { return RESULT_OK; }
    // The count is left at the caller's preset although the answer is that of success; only the
    // question is noted.
    RESULT childCount(const std::string& path, int&) override { return note("childCount", path); }
    RESULT editorChanged(const std::string&, const std::string&, IComponent*) override {
        return RESULT_OK;
    }
    RESULT activateCell(const std::string& path, const std::string&, int) override {
        return note("activateCell", path);
    }
    // Adds each selected path in brackets, in the order given: path "p" with "a" and "b" gives
    // "nodeSelected p [a] [b]". With an empty selection the line ends after the path.
    RESULT nodeSelected(const std::string& path,
                        const std::vector<std::string>& selected) override {
        std::string line = "nodeSelected " + path;
        for (const std::string& each : selected) line += " [" + each + "]";
        journal_.push_back(line);
        return RESULT_OK;
    }
    RESULT cellText(const std::string&, const std::string&, int, std::wstring&) override {
        return RESULT_OK;
    }
    RESULT assembleMenu(const std::string&, IComponent*) override { return RESULT_NONE; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    // Asks the handler for the explorer's node operations each time and returns what addNode
    // answers. If the handler held does not offer them the answer is RESULT_NONE, so a test can
    // tell a missing handler from a call that was made.
    RESULT add(const std::string& path) {
        auto* handler = grid::IExplorerNodeHandler::cast(handler_.get());
        return handler != nullptr ? handler->addNode(path) : RESULT_NONE;
    }
    // Clears the tree through the node handler; this part's own journal stays as it is.
    RESULT clear() {
        auto* handler = grid::IExplorerNodeHandler::cast(handler_.get());
        return handler != nullptr ? handler->clearTree() : RESULT_NONE;
    }
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        journal_.clear();
        return RESULT_OK;
    }

private:
    RESULT note(const char* what, const std::string& path) {
        journal_.push_back(std::string(what) + " " + path);
        return RESULT_OK;
    }
    ComponentWeakHandle handler_;
    std::vector<std::string> journal_;
};

// Notes each attribute it is given ("attribute <name>") and is ready after the first one.
class AttributeRenderDouble : public grid::RenderBase<grid::IRender> {
public:
    bool isReady() override { return ready_; }
    // Only the name is kept, and the value is ignored. A repeated name is journalled again, and
    // once ready the render never goes back to not ready.
    RESULT setAttribute(const std::string& name, const data::Variant&) override {
        journal_.push_back("attribute " + name);
        ready_ = true;
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

private:
    bool ready_ = false;
    std::vector<std::string> journal_;
};

// Starts from -1 for both, so a test sees what the grid set.
class ExpandableRenderDouble : public grid::ExpandableBase<grid::IExpandableRender> {
public:
    // Set in the constructor, before a grid can reach the render, so a level or status of 0 found
    // later must have been set from outside.
    ExpandableRenderDouble() {
        setLevel(-1);
        setExpandStatus(-1);
    }
};

// Journals the events it gets ("press x,y", "release x,y", "key <key>"); values kept by name.
// "setBehaviour" (name, on): "repaint" makes mouse and key events answer 33, "failRead" makes
// getValue fail; "edit" (name, value) changes a value as a user would.
class EditorDouble : public grid::IEditor {
public:
    // Together with the destructor this keeps a count over all editors of this class. liveCount is
    // asked of an instance, so the editor that answers is included.
    EditorDouble() { ++live(); }
    ~EditorDouble() override { --live(); }
    bool isReady() override { return ready_; }

    // Gives back what create stored; before that the row is 0 and the field is empty.
    RESULT location(grid::RowHandle& row, std::string& field) override {
        row = row_;
        field = field_;
        return RESULT_OK;
    }
    RESULT setErrorStatus(bool) override { return RESULT_OK; }
    RESULT errorStatus(bool&) override { return RESULT_OK; }
    RESULT setRequiredStatus(bool) override { return RESULT_OK; }
    RESULT requiredStatus(bool&) override { return RESULT_OK; }
    IComponent* model() override { return model_; }
    IComponent* widget() override { return nullptr; }
    IComponent* validator() override { return nullptr; }
    RESULT setEventHandler(IComponent*) override { return RESULT_OK; }
    RESULT clearEventHandler() override { return RESULT_OK; }
    // Takes over the caller's reference and gives it up at once, since this editor has no use for
    // a validator; validator() therefore stays null. A caller that wants to go on using the
    // component needs a reference of its own.
    RESULT setValidator(IComponent* validator) override {
        if (validator != nullptr) validator->release();
        return RESULT_OK;
    }
    RESULT editorType(int&) override { return RESULT_OK; }
    RESULT editorReserved1() override { return RESULT_OK; }
    // Makes the editor ready, which create does not do. The initial value is dropped: after init
    // alone getValue finds nothing under the key, and only setValue or edit fills the values.
    RESULT init(const std::string& key, const data::Variant&) override {
        journal_.push_back("init " + key);
        ready_ = true;
        return RESULT_OK;
    }
    RESULT setValue(const std::string& field, const data::Variant& value) override {
        values_[field] = value;
        return RESULT_OK;
    }
    // "failRead" takes precedence over a stored value. In both failing cases value is left
    // untouched. Reading behaviour_ with operator[] adds an entry of false for a switch that was
    // never set, which amounts to off.
    RESULT getValue(const std::string& field, data::Variant& value) override {
        auto it = values_.find(field);
        if (behaviour_["failRead"] || it == values_.end()) return RESULT_NONE;
        value = it->second;
        return RESULT_OK;
    }
    // Remembers the model, row and field for location and model, and ignores the last two
    // components. The model is a plain pointer that is not retained, so it has to outlive its use
    // through this editor.
    RESULT create(IComponent* model, grid::RowHandle row, const std::string& field, IComponent*,
                  IComponent*) override {
        model_ = model;
        row_ = row;
        field_ = field;
        return RESULT_OK;
    }
    RESULT connectWidget() override { return RESULT_OK; }
    RESULT sizeHint(IComponent*, int&, int&) override { return RESULT_OK; }
    // Moves are answered as unhandled and not journalled, so the journal holds no entries that
    // depend on how often the pointer was reported.
    RESULT mouseMoveEvent(const grid::MouseInfo*) override { return RESULT_NONE; }
    RESULT mousePressEvent(const grid::MouseInfo* mouse) override { return note("press", mouse); }
    RESULT mouseReleaseEvent(const grid::MouseInfo* mouse) override {
        return note("release", mouse);
    }
    RESULT mouseDoubleClickEvent(const grid::MouseInfo* mouse) override {
        return note("double", mouse);
    }
    // The key is written as its decimal code, so code 65 gives "key 65". The info has to be
    // non-null, as it is read without a test; the same goes for the mouse info in note.
    RESULT keyPressEvent(const grid::KeyInfo* key) override {
        journal_.push_back("key " + std::to_string(key->key));
        return behaviour_["repaint"] ? grid::kHandledRepaint : RESULT_NONE;
    }
    RESULT showPopup(bool) override { return RESULT_OK; }
    RESULT editorReserved2() override { return RESULT_OK; }
    RESULT draw(const grid::DrawContext*) override { return RESULT_OK; }
    RESULT editorReserved3() override { return RESULT_OK; }

    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }
    // Any name is stored, but only "repaint" and "failRead" are ever read, so a misspelt name has
    // no effect and still succeeds.
    RESULT setBehaviour(const std::string& name, bool on) {
        behaviour_[name] = on;
        return RESULT_OK;
    }
    // Writes to the same map as setValue and, like it, neither journals nor tells anyone. A test
    // that wants the change noticed has to report it itself.
    RESULT edit(const std::string& name, const data::Variant& value) {
        values_[name] = value;
        return RESULT_OK;
    }
    RESULT liveCount(int& count) {
        count = live();
        return RESULT_OK;
    }

private:
    // Serves press, release and double click alike: a press at x 12 and y 5 gives "press 12,5".
    // The event is journalled whichever answer the "repaint" switch selects.
    RESULT note(const char* what, const grid::MouseInfo* mouse) {
        journal_.push_back(std::string(what) + " " + std::to_string(mouse->x) + "," +
                           std::to_string(mouse->y));
        return behaviour_["repaint"] ? grid::kHandledRepaint : RESULT_NONE;
    }
    static int& live() {
        static int count = 0;
        return count;
    }

    IComponent* model_ = nullptr;
    grid::RowHandle row_ = 0;
    std::string field_;
    bool ready_ = false;
    std::map<std::string, data::Variant> values_;
    std::map<std::string, bool> behaviour_;
    std::vector<std::string> journal_;
};

// Images "a", "b" and "c", made on first use and kept; every define operation answers 0.
class ResourceDouble : public gui::IResource {
public:
    // The map owns the reference that came with each created image, and this is where those
    // references are given up.
    ~ResourceDouble() override {
        for (auto& [name, image] : images_) image->release();
    }
    RESULT icon(const std::string&, IComponent*& out) override {
        out = nullptr;
        return RESULT_NONE;
    }
    // The result is cleared first, so a refused name cannot leave an old pointer with the caller.
    // Names are checked before the map is touched, which keeps unknown ones out of it. The caller
    // borrows the image: asking twice for "a" gives the same component, and the one reference
    // stays with the resource.
    RESULT image(const std::string& name, IComponent*& out) override {
        out = nullptr;
        if (name != "a" && name != "b" && name != "c") return RESULT_NONE;
        // A reference into the map, so that the assignment on creation stores the image for the
        // next request and for the destructor.
        IComponent*& image = images_[name];
        if (image == nullptr) image = createComponent("kiv.gridtest.Image", nullptr);
        out = image;
        return out != nullptr ? RESULT_OK : RESULT_NONE;
    }
    RESULT menuDefine(const std::string&, IComponent*&) override { return RESULT_NONE; }
    RESULT createMenuDefine(const std::string&, IComponent*&) override { return RESULT_NONE; }
    RESULT removeMenuDefine(const std::string&) override { return RESULT_NONE; }
    RESULT mergeMenuDefine(IComponent*) override { return RESULT_NONE; }
    RESULT toolBarDefine(const std::string&, IComponent*&) override { return RESULT_NONE; }
    RESULT createToolBarDefine(const std::string&, IComponent*&) override { return RESULT_NONE; }
    RESULT removeToolBarDefine(const std::string&) override { return RESULT_NONE; }
    RESULT mergeToolBarDefine(IComponent*) override { return RESULT_NONE; }
    RESULT createStatusBarDefine(IComponent*&) override { return RESULT_NONE; }
    RESULT statusBarDefine(IComponent*&) override { return RESULT_NONE; }
    RESULT menuDefines(std::vector<IComponent*>&) override { return RESULT_NONE; }
    RESULT toolBarDefines(std::vector<IComponent*>&) override { return RESULT_NONE; }
    RESULT mergeMenuDefinesInto(IComponent*) override { return RESULT_NONE; }
    RESULT mergeToolBarDefinesInto(IComponent*) override { return RESULT_NONE; }
    RESULT mergeStatusBarDefineInto(IComponent*) override { return RESULT_NONE; }
    RESULT clearMenuDefines() override { return RESULT_NONE; }
    RESULT clearToolBarDefines() override { return RESULT_NONE; }
    RESULT clearStatusBarDefine() override { return RESULT_NONE; }
    RESULT clearIcons() override { return RESULT_NONE; }
    RESULT clearImages() override { return RESULT_NONE; }
    RESULT clearAll() override { return RESULT_NONE; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }

private:
    std::map<std::string, IComponent*> images_;
};

// The rows every grid shows: records of template "t" whose "text" fills a text render;
// "addRow" (text) appends one. Its data factory, a "kiv.grid.DBFactory", is made by id and
// released with it.
class RowsModel : public grid::IDataModel {
public:
    RowsModel() : rows_("rows") {}
    ~RowsModel() override {
        if (factory_ != nullptr) factory_->release();
    }
    // Appends at the end, so the new row's index is the old row count. No grid is told; the row
    // shows when a grid next asks for the rows.
    RESULT addRow(const std::wstring& text) {
        rows_.push("row").setValueByName("text", text);
        return RESULT_OK;
    }

    IComponent* viewModel() override { return nullptr; }
    IComponent* resource() override { return nullptr; }
    // Made on the first request and then shared by every caller. The model keeps the only
    // reference made here, so callers borrow the factory and it is gone with the model. If it
    // could not be made, the next request tries again.
    IComponent* dbFactory() override {
        if (factory_ == nullptr) factory_ = createComponent("kiv.grid.DBFactory", nullptr);
        return factory_;
    }
    // The model itself serves as root for whatever grid id is asked. The row operations ignore the
    // root they are given, which is why all grids show the same rows.
    RESULT gridRecord(const std::string&, int, IComponent*& root) override {
        root = this;
        return RESULT_OK;
    }
    RESULT rowCount(IComponent*, int& count) override {
        count = static_cast<int>(rows_.count());
        return RESULT_OK;
    }
    // The negative test has to come before the conversion to unsigned, where -1 would turn into a
    // huge index. With 3 rows the indices 0 to 2 are served and 3 is refused, leaving row
    // untouched.
    RESULT rowObject(IComponent*, int index, data::RecordRef& row) override {
        if (index < 0 || index >= static_cast<int>(rows_.count())) return RESULT_NONE;
        row = rows_.at(static_cast<unsigned int>(index));
        return RESULT_OK;
    }
    RESULT childObject(IComponent*, data::Record&, int, data::RecordRef&) override {
        return RESULT_NONE;
    }
    RESULT objectInfo(IComponent*, data::Record&, std::string&, int&) override {
        return RESULT_NONE;
    }
    // Every row names the same template, so the grid's templates need one called "t" for these
    // rows to be drawn.
    RESULT objectTemplate(IComponent*, data::Record&, std::string& name) override {
        name = "t";
        return RESULT_OK;
    }
    // Reports no children for any row, which makes the list flat and agrees with childObject
    // refusing every index.
    RESULT childCount(IComponent*, data::Record&, int& count) override {
        count = 0;
        return RESULT_OK;
    }
    // The field is ignored, so each cell with a text render shows the row's one text, whatever its
    // column. A render of another kind, or a row without "text", gives RESULT_NONE and leaves the
    // render as it was.
    RESULT fillRender(IComponent*, data::Record& row, const std::string&,
                      IComponent* render) override {
        auto* text = grid::ITextRender::cast(render);
        std::wstring value;
        if (text == nullptr || !row.getValueByName("text", value)) return RESULT_NONE;
        return text->setText(value);
    }
    RESULT canEdit(IComponent*, data::Record&, const std::string&, bool&) override {
        return RESULT_NONE;
    }
    RESULT commitEditor(IComponent*, data::Record&, const std::string&, IComponent*,
                        bool&) override {
        return RESULT_NONE;
    }
    RESULT loadEditor(IComponent*, data::Record&, const std::string&, IComponent*) override {
        return RESULT_NONE;
    }
    RESULT isRowEnabled(IComponent*, data::Record&, bool&) override { return RESULT_OK; }
    RESULT editorChanged(IComponent*, data::Record&, const std::string&, IComponent*) override {
        return RESULT_NONE;
    }
    RESULT activateCell(IComponent*, data::Record&, const std::string&) override {
        return RESULT_NONE;
    }
    RESULT cellContextMenu(IComponent*, data::Record&, const std::string&,
                           const data::Record&) override {
        return RESULT_NONE;
    }
    RESULT currentChanged(IComponent*, data::Record&, const std::string&) override {
        return RESULT_NONE;
    }
    RESULT cellText(IComponent*, data::Record&, const std::string&, int, std::wstring&) override {
        return RESULT_NONE;
    }
    RESULT isModelReady() override { return RESULT_OK; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }

private:
    data::Record rows_;
    IComponent* factory_ = nullptr;
};

// The grid a render or an editor works in, as a test sets it up: "setParts" (factory, view,
// resource) gives what it hands out; toggles and animated cells are journalled ("toggle <row>",
// "animated <name> <row> <field>"); "createEditor" makes a text editor over the view and
// counts the editors it made ("editorsMade").
class RenderHelperDouble : public grid::IEditorRenderHelper {
public:
    // Empties the three handles. The parts belong to whoever set them and are not released here.
    ~RenderHelperDouble() override { setParts(nullptr, nullptr, nullptr); }
    IComponent* resource() override { return resource_.get(); }
    IComponent* widget() override { return view_.get(); }
    IComponent* dbFactory() override { return factory_.get(); }
    // Creates the text editor and sets it up with this helper as its model and the current view.
    // On success the caller receives the editor together with its reference, as nothing here keeps
    // it. On failure editor is null, nothing stays allocated and the count is unchanged.
    RESULT createEditor(grid::RowHandle row, const std::string& field,
                        IComponent*& editor) override {
        editor = createComponent("kiv.grid.TextEditor", nullptr);
        auto* typed = grid::IEditor::cast(editor);
        if (typed == nullptr ||
            typed->create(this, row, field, nullptr, view_.get()) != RESULT_OK) {
            // The failure may be that no component was made at all, or that one was made but is no
            // editor or refused its setup; only in the latter cases is there something to release.
            // Clearing the pointer afterwards keeps the caller from using a released component.
            if (editor != nullptr) editor->release();
            editor = nullptr;
            return RESULT_NONE;
        }
        ++editorsMade_;
        return RESULT_OK;
    }
    // Only notes the request; no expand state is kept or changed, so a test checks that the toggle
    // was asked for, not its outcome.
    RESULT toggleRow(grid::RowHandle row) override {
        journal_.push_back("toggle " + std::to_string(row));
        return RESULT_OK;
    }
    RESULT animationFrame(const std::string&, IComponent*& image) override {
        image = nullptr;
        return RESULT_NONE;
    }
    // A cell with animation "spin" in row 2 and field "icon" gives "animated spin 2 icon".
    // Repeated registrations are each noted, and animationFrame still has no frame to offer for
    // them.
    RESULT addAnimationCell(const std::string& animation, grid::RowHandle row,
                            const std::string& field) override {
        journal_.push_back("animated " + animation + " " + std::to_string(row) + " " + field);
        return RESULT_OK;
    }
    RESULT setParts(IComponent* factory, IComponent* view, IComponent* resource) {
        factory_.assign(factory);
        view_.assign(view);
        resource_.assign(resource);
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }
    // A running total of successful createEditor calls; it does not go down when an editor is
    // released.
    RESULT editorsMade(int& count) {
        count = editorsMade_;
        return RESULT_OK;
    }

private:
    ComponentWeakHandle factory_;
    ComponentWeakHandle view_;
    ComponentWeakHandle resource_;
    std::vector<std::string> journal_;
    int editorsMade_ = 0;
};

// A list data model as a test sets it up: "configure" (count, mode, header id) with mode -1
// leaving the view's mode untouched; "useTemplate" gives the list template. Titles are "item
// <index>", even items have the red image, odd ones none; "journal" gives the presses ("press
// <index>"), the header calls and the fields asked ("<field> <index>").
class ListModelDouble : public grid::IListViewDataModel {
public:
    RESULT itemCount(int& count) override {
        count = count_;
        return RESULT_OK;
    }
    // A negative mode means that none was configured: the caller's value then stays while the
    // answer is still RESULT_OK. Mode 0 counts as configured and is written.
    RESULT viewMode(int& mode) override {
        if (mode_ >= 0) mode = mode_;
        return RESULT_OK;
    }
    RESULT headerModuleId(std::string& id) override {
        id = headerId_;
        return headerId_.empty() ? RESULT_NONE : RESULT_OK;
    }
    // Fills in the list template only; the second output is left as the caller set it.
    RESULT itemTemplates(IComponent*& listTemplate, IComponent*&) override {
        listTemplate = template_.get();
        return RESULT_OK;
    }
    // The field "img" goes to a thumbnail render, and every other field is treated as text. For
    // index 2 the journal gets "img 2" and the red image is set; for index 3 the thumbnail is left
    // as it is and the answer is still success. A text field of index 3 reads "item 3".
    RESULT renderItem(int index, const std::string& field, IComponent* render) override {
        if (!quiet_) journal_.push_back(field + " " + std::to_string(index));
        if (field == "img") {
            auto* thumbnail = grid::IThumbnailRender::cast(render);
            if (thumbnail == nullptr) return RESULT_NONE;
            if (index % 2 == 0) {
                // Made for the first even item and then shared by all of them. The handle does not
                // own the image, so the reference from its creation is given up in the destructor.
                if (image_.get() == nullptr) {
                    image_.assign(createComponent("kiv.gridtest.Image", nullptr));
                }
                thumbnail->setImage(image_.get());
            }
            return RESULT_OK;
        }
        auto* text = grid::ITextRender::cast(render);
        if (text == nullptr) return RESULT_NONE;
        return text->setText(L"item " + std::to_wstring(index));
    }
    // Journalled even when quiet, since that switch silences only the fields asked in renderItem.
    // The string argument is left alone.
    RESULT itemPressed(int index, std::string&) override {
        journal_.push_back("press " + std::to_string(index));
        return RESULT_OK;
    }
    RESULT headerCreated(IComponent*) override {
        journal_.push_back("headerCreated");
        return RESULT_OK;
    }
    RESULT headerReleased(IComponent*) override {
        journal_.push_back("headerReleased");
        return RESULT_OK;
    }
    // Only the image was created by this model, so only it is released; the template stays with
    // the test that supplied it.
    ~ListModelDouble() override {
        if (IComponent* image = image_.get()) image->release();
    }

    // Sets all three values at once, so a call meant to change the count has to repeat the mode
    // and header id. An empty header id makes headerModuleId answer RESULT_NONE. The model sends
    // no notice of the change.
    RESULT configure(int count, int mode, const std::string& headerId) {
        count_ = count;
        mode_ = mode;
        headerId_ = headerId;
        return RESULT_OK;
    }
    // Quiet: the fields asked are not journalled (benchmarks).
    RESULT setQuiet(bool quiet) {
        quiet_ = quiet;
        return RESULT_OK;
    }
    RESULT useTemplate(IComponent* recordTemplate) {
        template_.assign(recordTemplate);
        return RESULT_OK;
    }
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        journal_.clear();
        return RESULT_OK;
    }

private:
    int count_ = 0;
    int mode_ = -1;
    bool quiet_ = false;
    std::string headerId_;
    ComponentWeakHandle template_;
    ComponentWeakHandle image_;
    std::vector<std::string> journal_;
};

// A module whose scene is a UI view of design size 300 by 60.
class HeaderModuleDouble : public PassiveComponent {
public:
    // The scene is created along with the module, so its size is already settled when the first
    // caller asks for the plug.
    HeaderModuleDouble() : scene_(createComponent("kiv.gui.UiView", nullptr)) {
        if (auto* view = gui::IUiView::cast(scene_)) view->setSceneSize(300, 60);
    }
    ~HeaderModuleDouble() override {
        if (scene_ != nullptr) scene_->release();
    }
    // Lends the scene without passing on a reference: the module releases it in its destructor, so
    // the scene should not be used after the module is gone. Any other plug name gives null.
    IComponent* getPlug(const std::string& name) override {
        return name == "scene" ? scene_ : nullptr;
    }

private:
    IComponent* scene_;
};

// A new QImage has uninitialised pixels, so the fill is what gives it a defined content, here
// opaque red.
QImage redSquare() {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    return image;
}

// Owns its picture as the GUI's image and icon resources do: the owner operation gives it.
class ImageResource : public PassiveComponent {
public:
    ImageResource() : image_(redSquare()) {}
    // Gives the address of the QImage member as an integer, which the reader casts back to a
    // QImage pointer. The member's type is thus part of the contract, and the address holds only
    // while this component lives.
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(&image_); }

private:
    QImage image_;
};

// Works like ImageResource, except that the address given by owner is that of a QIcon. The icon is
// built from a QPixmap, which Qt allows only once the GUI application object exists, so this
// component cannot be created before that.
class IconResource : public PassiveComponent {
public:
    IconResource() : icon_(QPixmap::fromImage(redSquare())) {}
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(&icon_); }

private:
    QIcon icon_;
};

// Ties each class to the id it is created by, the interfaces and features it offers and the
// procedures callable by name. Every interface or feature id used in the registrations below also
// stands in the known list, so a component with a new id needs an entry there too.
void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.gridtest");
    bundle.known({"kiv.IComponent", gui::IFormator::kInterfaceId, gui::IValidator::kInterfaceId,
                  "kiv.gui.IImage", "kiv.gui.IIcon", grid::IRender::kInterfaceId,
                  grid::IExpandableRender::kInterfaceId, grid::IEditor::kInterfaceId,
                  grid::IEditorRenderHelper::kInterfaceId, gui::IResource::kInterfaceId,
                  "kiv.grid.feature.EditorEventHandler", grid::IListViewDataModel::kInterfaceId,
                  "kiv.common.feature.Module", grid::IDataModel::kInterfaceId,
                  "kiv.grid.feature.TreeViewEventHandler", grid::INodeHandler::kInterfaceId,
                  grid::ITreeNodeRender::kInterfaceId, grid::feature::kNode,
                  grid::IExplorerPart::kInterfaceId});
    // Both the base render interface and the derived one are listed, so the component is
    // registered under either id. The tree node render below lists its three interfaces in the
    // same way.
    bundle.component<ExpandableRenderDouble>("kiv.gridtest.ExpandableRender")
        .interface(grid::IRender::kInterfaceId)
        .interface(grid::IExpandableRender::kInterfaceId);
    bundle.component<AttributeRenderDouble>("kiv.gridtest.AttributeRender")
        .interface(grid::IRender::kInterfaceId)
        .procedure<&AttributeRenderDouble::journal>("journal");
    // ResourceDouble and ListModelDouble create this component by the same id string, so renaming
    // it here means changing it there as well.
    bundle.component<ImageResource>("kiv.gridtest.Image").interface("kiv.gui.IImage");
    bundle.component<IconResource>("kiv.gridtest.Icon").interface("kiv.gui.IIcon");
    bundle.component<FormatorDouble>("kiv.gridtest.Formator")
        .interface(gui::IFormator::kInterfaceId);
    bundle.component<ValidatorDouble>("kiv.gridtest.Validator")
        .interface(gui::IValidator::kInterfaceId);
    bundle.component<IntValidator>("kiv.gridtest.IntValidator")
        .interface(gui::IValidator::kInterfaceId);
    using H = EditorHandlerSpy;
    // The procedure names are the strings the handler is called by, and "onEditorDataChanged" is
    // also the name it uses to call back into the editor. "heard" and "setReenter" are there for
    // the test.
    bundle.component<EditorHandlerSpy>("kiv.gridtest.EditorHandler")
        .interface("kiv.IComponent")
        .feature("kiv.grid.feature.EditorEventHandler")
        .procedure<&H::endEdit>("endEdit")
        .procedure<&H::cancelEdit>("cancelEdit")
        .procedure<&H::nextEdit>("nextEdit")
        .procedure<&H::onEditorDataChanged>("onEditorDataChanged")
        .procedure<&H::heard>("heard")
        .procedure<&H::setReenter>("setReenter");
    bundle.component<EditorDouble>("kiv.gridtest.Editor")
        .interface(grid::IEditor::kInterfaceId)
        .procedure<&EditorDouble::journal>("journal")
        .procedure<&EditorDouble::setBehaviour>("setBehaviour")
        .procedure<&EditorDouble::edit>("edit")
        .procedure<&EditorDouble::liveCount>("liveCount");
    bundle.component<ResourceDouble>("kiv.gridtest.Resource")
        .interface(gui::IResource::kInterfaceId);
    bundle.component<RowsModel>("kiv.gridtest.RowsModel")
        .interface(grid::IDataModel::kInterfaceId)
        .procedure<&RowsModel::addRow>("addRow");
    using R = RenderHelperDouble;
    bundle.component<RenderHelperDouble>("kiv.gridtest.RenderHelper")
        .interface(grid::IEditorRenderHelper::kInterfaceId)
        .procedure<&R::setParts>("setParts")
        .procedure<&R::journal>("journal")
        .procedure<&R::editorsMade>("editorsMade");
    using L = ListModelDouble;
    bundle.component<ListModelDouble>("kiv.gridtest.ListModel")
        .interface(grid::IListViewDataModel::kInterfaceId)
        .procedure<&L::configure>("configure")
        .procedure<&L::useTemplate>("useTemplate")
        .procedure<&L::setQuiet>("setQuiet")
        .procedure<&L::journal>("journal");
    bundle.component<HeaderModuleDouble>("kiv.gridtest.HeaderModule")
        .interface("kiv.IComponent")
        .feature("kiv.common.feature.Module");
    bundle.component<TreeEventHandlerSpy>("kiv.gridtest.TreeEventHandler")
        .interface("kiv.IComponent")
        .feature("kiv.grid.feature.TreeViewEventHandler")
        .procedure<&TreeEventHandlerSpy::onTreeViewAction>("onTreeViewAction")
        .procedure<&TreeEventHandlerSpy::onTreeViewSelected>("onTreeViewSelected")
        .procedure<&TreeEventHandlerSpy::onTreeViewContextMenu>("onTreeViewContextMenu")
        .procedure<&TreeEventHandlerSpy::setMenu>("setMenu")
        .procedure<&TreeEventHandlerSpy::heard>("heard");
    bundle.component<NodeHandlerSpy>("kiv.gridtest.NodeHandler")
        .interface(grid::INodeHandler::kInterfaceId)
        .procedure<&NodeHandlerSpy::setChildCount>("setChildCount")
        .procedure<&NodeHandlerSpy::journal>("journal");
    bundle.component<TreeNodeRenderSpy>("kiv.gridtest.TreeNodeRender")
        .interface(grid::IRender::kInterfaceId)
        .interface(grid::IExpandableRender::kInterfaceId)
        .interface(grid::ITreeNodeRender::kInterfaceId)
        .procedure<&TreeNodeRenderSpy::parts>("parts");
    using N = NodeComponentDouble;
    // The procedures up to "setPath" answer questions and events about the node; "setTree",
    // "report" and "journal" are the test's controls for feeding the tree, announcing a change and
    // reading what was asked.
    bundle.component<NodeComponentDouble>("kiv.gridtest.NodeComponent")
        .interface("kiv.IComponent")
        .feature(grid::feature::kNode)
        .procedure<&N::getChildren>("getChildren")
        .procedure<&N::getCount>("getCount")
        .procedure<&N::getLabel>("getLabel")
        .procedure<&N::getIconId>("getIconId")
        .procedure<&N::requestRenderData>("requestRenderData")
        .procedure<&N::onAssemble>("onAssemble")
        .procedure<&N::onAction>("onAction")
        .procedure<&N::setPath>("setPath")
        .procedure<&N::setTree>("setTree")
        .procedure<&N::report>("report")
        .procedure<&N::journal>("journal");
    using X = ExplorerPartDouble;
    bundle.component<ExplorerPartDouble>("kiv.gridtest.ExplorerPart")
        .interface(grid::IExplorerPart::kInterfaceId)
        .procedure<&X::add>("add")
        .procedure<&X::clear>("clear")
        .procedure<&X::journal>("journal");
    bundle.component<Probe>("kiv.gridtest.Probe")
        .interface("kiv.IComponent")
        .procedure<&Probe::liveCount>("liveCount");
}

}  // namespace

}  // namespace kiv::gridtest

// Stands outside the namespaces and so names the function in full. declareBundle has internal
// linkage through its unnamed namespace, which means this line has to stay in the same source
// file.
KIV_BUNDLE(kiv::gridtest::declareBundle)
