// kiv.pxltdoc: the owner a component document is tested with: an editor that holds a drawing
// view, notes the sections it is asked to show, counts its change calls and hears the
// document's file signal and the editor's preview signal; and the record view the property
// views show their rows in, which keeps what it is given and sends the edit signals.

// The runtime's headers come before Qt's: they have members named signals and slots.
#include "kiv.pxlt/ipxleditor.h"
#include "kiv/base/datatype.h"
#include "kiv/base/textutils.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/entry.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "kiv/store/custommetadefinescope.h"
#include "kiv/store/tablemetamanager.h"
#include "pxleditorstub.h"
// Qt after.
#include <memory>

#include "kx/view/viewhandles.h"
#include "kx/widget/qpxlview.h"

namespace pxltdoc {

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

class EditorDouble final : public pxlttest::PXLEditorStub {
public:
    // Loads the drawing for editing into a new view; 0 when it cannot be read.
    RESULT openDrawing(const std::wstring& path) {
        view_ = std::make_unique<QPxlView>();
        kx::Data design;
        return view_->load(path, design, true) ? RESULT_OK : RESULT_NONE;
    }
    RESULT closeDrawing() {
        view_.reset();
        return RESULT_OK;
    }
    // Every section shown so far, one child each.
    RESULT shownSections(Record& out) {
        out.copyFrom(shown_);
        return RESULT_OK;
    }
    RESULT editorChanges(int& out) {
        out = changes_;
        return RESULT_OK;
    }
    RESULT fileUpdates(int& out) {
        out = updates_;
        return RESULT_OK;
    }
    RESULT viewNumber(unsigned long long& out) { return view(out); }
    RESULT onFileUpdate() {
        ++updates_;
        return RESULT_OK;
    }
    // The previews handed to the screen-project designer, one child each.
    RESULT onPxlRun(int kind, const std::wstring& path, bool antialias) {
        Record& run = runs_.push("run");
        run.setValueByName("kind", kind);
        run.setValueByName("path", path);
        run.setValueByName("antialias", antialias);
        return RESULT_OK;
    }
    RESULT pxlRuns(Record& out) {
        out.copyFrom(runs_);
        return RESULT_OK;
    }

    RESULT notifyEditorChanged() override {
        ++changes_;
        return RESULT_OK;
    }
    RESULT showScriptSection(const Record& section) override {
        shown_.push(section);
        return RESULT_OK;
    }
    RESULT view(unsigned long long& out) override {
        out = view_ ? kx::viewHandle(&view_->kxview()) : 0;
        return RESULT_OK;
    }

private:
    std::unique_ptr<QPxlView> view_;
    Record shown_{"shown"};
    Record runs_{"runs"};
    int changes_ = 0;
    int updates_ = 0;
};

constexpr const char* kEnterEditSignal = "kiv.mvc3.signal.dataview.RequestEnterEdit";
constexpr const char* kExitEditSignal = "kiv.mvc3.signal.dataview.RequestExitEdit";

// The sheet grid's record view as the property views use it: the last definitions and record
// it took, and the two edit signals, sent as the user's edits would send them; an accepted
// value is stored into the row's field at once.
class RecordViewDouble final : public kiv::PassiveComponent {
public:
    RecordViewDouble(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~RecordViewDouble() override { runtimeData().release(); }

    // The properties the module placed it with, kept by name and read back.
    RESULT setProperty(const std::string& name, const Record& value,
                       const kiv::Order& order) override {
        given_.get(name).copyFrom(value);
        return PassiveComponent::setProperty(name, value, order);
    }
    RESULT getProperty(const std::string& name, Record& out, kiv::Order& order) override {
        if (given_.indexOf(name) < 0) return PassiveComponent::getProperty(name, out, order);
        out.copyFrom(given_.const_at(name));
        return RESULT_OK;
    }

    // The definitions' tables replace the ones of the rows shown so far, so the rows go.
    RESULT setDefine(const Record& definitions) {
        definitions_.copyFrom(definitions);
        ++defineCount_;
        tree_.reset();
        tables_ = kiv::BCustomMetaDefineScope();
        tables_.load(definitions_.at("metadefine"));
        return RESULT_OK;
    }
    // The rows are also laid out as a tree of nodes keyed by their index paths, every node
    // open, each under its type's table from the definitions, as a record view shows them.
    RESULT setRecord(const Record& record, bool) {
        shown_.copyFrom(record);
        ++recordCount_;
        tree_ = std::make_unique<kiv::BTreeView>();
        addRowNodes(tree_->root(), shown_);
        tree_->update(true);
        return RESULT_OK;
    }
    RESULT tree(kiv::BTree& out) {
        if (tree_ == nullptr) return RESULT_NONE;
        out = tree_->root();
        return RESULT_OK;
    }
    RESULT shown(Record& out) {
        out.copyFrom(shown_);
        return RESULT_OK;
    }
    RESULT definitions(Record& out) {
        out.copyFrom(definitions_);
        return RESULT_OK;
    }
    RESULT counts(int& defines, int& records) {
        defines = defineCount_;
        records = recordCount_;
        return RESULT_OK;
    }
    // The answer of the listener to "RequestEnterEdit".
    RESULT enterEdit(const std::string& oid, const std::wstring& field, int& answer) {
        std::string id = oid;
        std::wstring name = field;
        kiv::ProcArgs args;
        args.push(&id);
        args.push(&name);
        answer = runtimeData().sendEvent(kiv::EventId(kEnterEditSignal, "#B #C"), args.data());
        return RESULT_OK;
    }
    // Sends "RequestExitEdit" with the value; on 3 the row's field takes the value.
    RESULT exitEdit(const std::string& oid, const std::wstring& field, const Record& value,
                    int& answer) {
        std::string id = oid;
        std::wstring name = field;
        Record edited;
        edited.copyFrom(value);
        kiv::ProcArgs args;
        args.push(&id);
        args.push(&name);
        args.push(&edited);
        answer = runtimeData().sendEvent(kiv::EventId(kExitEditSignal, "#B #C #x"), args.data());
        Record& row = shown_.atIndexPath(oid);
        if (answer == RESULT_OK && row.isValid()) {
            row.setValueByName(kiv::toString(field), value.getValueByName(""));
        }
        return RESULT_OK;
    }

private:
    // The table of a row: the definitions' table of the row's type key ("<scope>.<key>"); for
    // a key they lack, one of this double's own with the row's fields in the kinds its values
    // have (made on first use, so it never stands for a table of the definitions).
    std::wstring rowTable(const Record& row) const {
        std::wstring type;
        row.getValueByName("*", type);
        if (!type.empty() && tables_.getMetaDefine(type).isValid()) {
            return tables_.id() + L"." + type;
        }
        const std::wstring id = L"pxltdoc." + (type.empty() ? std::wstring(L"ROW") : type);
        if (kiv::getMetaManager().getMetaDefine(id).isValid()) return id;
        Record meta("meta");
        for (const char* name : {"name", "label", "value", "pxledit"}) {
            const kiv::data::Variant& value = row.getValueByName(name);
            const wchar_t* kind = value.isValid() ? metametaOf(value.type()) : nullptr;
            if (kind == nullptr) continue;
            Record& field = meta.push("field");
            field.setValueByName("name", kiv::toWString(std::string(name)));
            field.setValueByName("metameta", std::wstring(kind));
        }
        bool loaded = false;
        kiv::getMetaManager().createMetaDefine(id, meta, loaded);
        return id;
    }
    static const wchar_t* metametaOf(int type) {
        switch (type) {
            case kiv::type::TYPE_INT32:
                return L"int32";
            case kiv::type::TYPE_UINT32:
                return L"uint32";
            case kiv::type::TYPE_INT64:
                return L"int64";
            case kiv::type::TYPE_BOOL:
                return L"bool";
            case kiv::type::TYPE_DOUBLE:
                return L"double";
            case kiv::type::TYPE_STR:
                return L"string";
            case kiv::type::TYPE_WSTR:
                return L"wstring";
            default:
                return nullptr;
        }
    }
    void addRowNodes(kiv::BTree& parent, const Record& rows) const {
        for (unsigned int i = 0; i < rows.count(); ++i) {
            const Record& row = rows.const_at(i);
            const std::string id = row.indexPath();
            kiv::BTree& node = parent.addFreeNode(rowTable(row), id);
            for (const char* name : {"name", "label", "value", "pxledit"}) {
                const kiv::data::Variant& value = row.getValueByName(name);
                if (value.isValid()) node.setValue(kiv::toWString(std::string(name)), value);
            }
            addRowNodes(node, row);
            if (row.count() > 0) node.expand();
        }
    }

    // Before the tree: its nodes use the tables.
    kiv::BCustomMetaDefineScope tables_;
    std::unique_ptr<kiv::BTreeView> tree_;
    Record definitions_;
    Record given_;
    Record shown_;
    int defineCount_ = 0;
    int recordCount_ = 0;
};

constexpr const char* kEntitySelectSignal = "kiv.pxlt.signal.pxleditor.entitySelect";

// The UI module of a tree view: started once, told the document and the selection (each call
// noted as "setFile <handle>" or "select <record text>"), and it picks as the user would by
// sending the entity-select signal with the record given. The tree it is handed ("setTree") is
// kept apart, the last one given by "lastTree".
class TreeModuleDouble final : public kiv::PassiveComponent {
public:
    TreeModuleDouble(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~TreeModuleDouble() override { runtimeData().release(); }

    RESULT activeModule() {
        calls_.push("activeModule");
        return RESULT_OK;
    }
    RESULT runModule() {
        calls_.push("runModule");
        return RESULT_OK;
    }
    RESULT setFile(unsigned long long document) {
        calls_.push("setFile").setValueByName("handle", document);
        return RESULT_OK;
    }
    RESULT onEntitySelect(const Record& selection) {
        calls_.push("select").push(selection);
        return RESULT_OK;
    }
    RESULT setTree(const Record& tree) {
        tree_.copyFrom(tree);
        ++trees_;
        return RESULT_OK;
    }
    RESULT lastTree(Record& out, int& count) {
        out.copyFrom(tree_);
        count = trees_;
        return RESULT_OK;
    }
    RESULT calls(Record& out) {
        out.copyFrom(calls_);
        return RESULT_OK;
    }
    RESULT forget() {
        calls_.clearChildren();
        return RESULT_OK;
    }
    RESULT pick(const Record& selection) {
        Record sent;
        sent.copyFrom(selection);
        kiv::ProcArgs args;
        args.push(&sent);
        runtimeData().sendEvent(kiv::EventId(kEntitySelectSignal, "#x"), args.data());
        return RESULT_OK;
    }

private:
    Record calls_{"calls"};
    Record tree_{"tree"};
    int trees_ = 0;
};

void declareBundle(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.pxltdoc");
    bundle.known({"kiv.IComponent", "kiv.pxlt.IPXLEditor", "kiv.pxlt.signal.file.update",
                  "kiv.pxlt.PxlAppType", "kiv.pxlt.signal.pxleditor.pxlRun",
                  "kiv.grid3.IRecordView", kEnterEditSignal, kExitEditSignal,
                  "kiv.common.feature.Module", "kiv.pxlt.feature.ObjectTreeViewModule",
                  kEntitySelectSignal});
    bundle.component<TreeModuleDouble>("kiv.pxltdoc.TreeModule")
        .interface("kiv.IComponent")
        .feature("kiv.common.feature.Module")
        .feature("kiv.pxlt.feature.ObjectTreeViewModule")
        .procedure<&TreeModuleDouble::activeModule>("activeModule", "")
        .procedure<&TreeModuleDouble::runModule>("runModule", "")
        .procedure<&TreeModuleDouble::setFile>("setFile", "!o")
        .procedure<&TreeModuleDouble::onEntitySelect>("onEntitySelect", "#x")
        .procedure<&TreeModuleDouble::calls>("calls", ")x")
        .procedure<&TreeModuleDouble::setTree>("setTree", "#x")
        .procedure<&TreeModuleDouble::lastTree>("lastTree", ")x )l")
        .procedure<&TreeModuleDouble::forget>("forget", "")
        .procedure<&TreeModuleDouble::pick>("pick", "#x")
        .signal(kEntitySelectSignal, "#x");
    bundle.component<RecordViewDouble>("kiv.pxltdoc.RecordView")
        .interface("kiv.grid3.IRecordView")
        .procedure<&RecordViewDouble::setDefine>("setBindDefine", "#x")
        .procedure<&RecordViewDouble::setRecord>("setRecord", "#x !7")
        .procedure<&RecordViewDouble::shown>("shown", ")x")
        .procedure<&RecordViewDouble::tree>("tree")
        .procedure<&RecordViewDouble::definitions>("definitions", ")x")
        .procedure<&RecordViewDouble::counts>("counts", ")l )l")
        .procedure<&RecordViewDouble::enterEdit>("enterEdit", "#B #C )l")
        .procedure<&RecordViewDouble::exitEdit>("exitEdit", "#B #C #x )l")
        .signal(kEnterEditSignal, "#B #C")
        .signal(kExitEditSignal, "#B #C #x");
    bundle.component<EditorDouble>("kiv.pxltdoc.Editor")
        .interface("kiv.pxlt.IPXLEditor")
        .procedure<&EditorDouble::openDrawing>("openDrawing", "#C")
        .procedure<&EditorDouble::closeDrawing>("closeDrawing", "")
        .procedure<&EditorDouble::shownSections>("shownSections", ")x")
        .procedure<&EditorDouble::editorChanges>("editorChanges", ")l")
        .procedure<&EditorDouble::fileUpdates>("fileUpdates", ")l")
        .procedure<&EditorDouble::viewNumber>("viewNumber", ")o")
        .procedure<&EditorDouble::pxlRuns>("pxlRuns", ")x")
        .signalSlot<&EditorDouble::onFileUpdate>("onFileUpdate", "kiv.pxlt.signal.file.update", "")
        .signalSlot<&EditorDouble::onPxlRun>("onPxlRun", "kiv.pxlt.signal.pxleditor.pxlRun",
                                             "!ZAkiv.pxlt.PxlAppType #C !7");
}

}  // namespace

}  // namespace pxltdoc

KIV_BUNDLE(pxltdoc::declareBundle)
