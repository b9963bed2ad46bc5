#pragma once
// TreeDock: the two tree views of the component designer (object tree, script tree) as dock
// views hosting a UI module that draws the tree. The view hands the module the attached
// editor's document ("setFile" with the document's component handle, 0 for none), tells it the
// drawing's selection ("onEntitySelect" with a selection record) and selects in the drawing what
// the module picks (its signal "kiv.pxlt.signal.pxleditor.entitySelect" reaches the view's
// "onEntitySelect"). Editor, document and drawing view are held by weak reference and number;
// attaching another editor first leaves the earlier document; a view that goes leaves it too.

#include <string>
#include <vector>

#include "kiv.pxlt/docks/documentdock.h"
#include "kiv.pxlt/ipxlobserver.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kx/value/objectref.h"

namespace kx {
class View;
}  // namespace kx

namespace kiv::pxlt {

class PXLFileImpl;

// The module, focus unit and attachment of a tree view, not typed by its interface.
class TreeDockCore {
public:
    explicit TreeDockCore(const char* featureType) : moduleFeature_(featureType, nullptr) {}

    // Makes and starts the module as the view's child, binds the view's feature to it,
    // connects its pick signal to the view's "onEntitySelect", makes the focus unit and gives
    // it the module's scene (300 x 300).
    void build(IComponent* view, const std::wstring& moduleUrl, const char* featureType);
    IComponent* focusUnitComponent() const { return focusUnit_.component(); }
    IComponent* module() const { return moduleFeature_.component(); }
    void detachFocusUnit() { focusUnit_.____detach(false); }

    // Procedures of the module through the view's feature; 0 without a call when unbound. The
    // records are the caller's own, sent as they are.
    RESULT callModuleSetFile(unsigned long long document) const;
    RESULT callModuleOnEntitySelect(data::Record& selection) const;
    // "setTree" with the document's tree turned into the record tree view's form (in place).
    RESULT callModuleSetTree(data::Record& documentTree) const;
    // A copy of the tree whose nodes also carry "_title" (from "label") and "_icon" (from
    // "icon"), the values a record tree view shows.
    static void recordTreeOf(const data::Record& documentTree, data::Record& out);

    // The module's plug slot that holds the attached document, when the module has one.
    static constexpr const char* kDocumentPlugSlot = "PXLFile";

    // Keeps the editor, its document (observed, and plugged into the module) and its drawing
    // view; null attaches nothing.
    void attach(IComponent* editor, ::pxlt::IPXLObserver* observer);
    // Stops observing the document, takes it out of the module and forgets the editor, document and
    // view.
    void detach(::pxlt::IPXLObserver* observer);
    IComponent* editor() const { return editor_.get(); }
    PXLFileImpl* document() const;
    kx::View* drawingView() const;
    unsigned long long documentHandle() const;
    static void selectionOf(kx::View& view, std::vector<kx::DbObjectReader>& out);

private:
    Feature moduleFeature_;
    Component focusUnit_;
    ComponentWeakHandle editor_;
    ComponentWeakHandle document_;
    unsigned long long view_ = 0;
};

template <class Interface>
class TreeDock : public DocumentDock<Interface>, public ::pxlt::IPXLObserver {
public:
    IComponent* uiDefine() override { return nullptr; }
    IComponent* focusUnit() override { return core_.focusUnitComponent(); }
    RESULT onTreeEvent(void*, void*, void*) override { return RESULT_OK; }
    RESULT onTreeItem(void*, void*) override { return RESULT_OK; }
    RESULT onTreeItemAgain(void*, void*) override { return RESULT_OK; }
    RESULT onTreeRange(void*, void*, int, int) override { return RESULT_OK; }

    // Another editor's document is left first; the module hears of the new document and of
    // the drawing's selection at once.
    RESULT setEditor(IComponent* editor) override {
        if (editor != nullptr && !component_exist(editor)) editor = nullptr;
        core_.detach(this);
        core_.attach(editor, this);
        core_.callModuleSetFile(core_.documentHandle());
        sendTree();
        if (kx::View* view = core_.drawingView()) {
            std::vector<kx::DbObjectReader> selected;
            TreeDockCore::selectionOf(*view, selected);
            data::Record record("selection");
            if (selectionRecord(selected, true, record)) core_.callModuleOnEntitySelect(record);
        }
        return RESULT_OK;
    }
    // The module hears of no document; the view leaves the editor it follows (or any, given
    // none); another editor leaves the view as it is.
    RESULT clearEditor(IComponent* editor) override {
        if (editor != nullptr && core_.editor() != nullptr && editor != core_.editor()) {
            return RESULT_OK;
        }
        core_.callModuleSetFile(0);
        core_.detach(this);
        sendTree();
        return RESULT_OK;
    }

    void onLoadedChanged(bool) override { sendTree(); }
    void onDocumentReset() override { sendTree(); }
    void onSelectionChanged(kx::View*, const std::vector<kx::DbObjectReader>& objects) override {
        data::Record record("selection");
        if (selectionRecord(objects, false, record)) core_.callModuleOnEntitySelect(record);
    }
    void onObjectsChanged(kx::View*, const std::vector<kx::DbObjectReader>&) override {
        sendTree();
    }
    void onObjectRenamed(kx::View*, const kx::DbObjectReader&) override { sendTree(); }
    void onObjectRemoved(kx::View*, const kx::DbObjectReader&) override { sendTree(); }

    // The module picked an object: selected in the attached drawing when the record names a
    // live object of it. Always 3.
    RESULT onEntitySelect(const data::Record& entity) override {
        if (kx::View* view = core_.drawingView()) selectEntity(*view, entity);
        return RESULT_OK;
    }

    IComponent* module() const { return core_.module(); }
    kx::View* attachedView() const { return core_.drawingView(); }
    PXLFileImpl* attachedDocument() const { return core_.document(); }

protected:
    explicit TreeDock(const char* featureType) : core_(featureType) {}
    void buildTree(const std::wstring& title, const std::wstring& moduleUrl,
                   const char* featureType) {
        this->setDockTitle(title);
        core_.build(this, moduleUrl, featureType);
    }
    // Before the runtime data is released.
    void releaseTree() {
        core_.detach(this);
        this->releaseDock();
    }
    // The record the module is sent for the selection, false to send nothing; `attaching`
    // when the view was just given its editor.
    virtual bool selectionRecord(const std::vector<kx::DbObjectReader>& objects, bool attaching,
                                 data::Record& out) const = 0;
    virtual void selectEntity(kx::View& view, const data::Record& entity) = 0;
    // The tree the module shows for the document.
    virtual void documentTree(PXLFileImpl& document, data::Record& out) = 0;

    // The module is shown the attached document's tree, an empty one without a document.
    void sendTree() {
        data::Record tree("tree");
        if (PXLFileImpl* file = core_.document()) documentTree(*file, tree);
        core_.callModuleSetTree(tree);
    }

    TreeDockCore core_;
};

}  // namespace kiv::pxlt
