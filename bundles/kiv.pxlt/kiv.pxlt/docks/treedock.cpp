/*
 * Starts the module that draws a tree and carries documents, trees and selections to it. After
 * build, attach and detach follow the editor; detach has to run before the next attach, since
 * attach does not leave an earlier document. Calls to the module go through moduleFeature_, and
 * while that is unbound they return RESULT_NONE. Trees are given their display values on the way
 * out.
 */
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include "kiv.pxlt/docks/treedock.h"

#include "kiv.pxlt/docks/dockscene.h"
#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/ids.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv.pxlt/properties/propertytemplates.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procedurecall.h"
#include "kx/view/uiview.h"
#include "kx/view/viewhandles.h"

namespace kiv::pxlt {

void TreeDockCore::build(IComponent* view, const std::wstring& moduleUrl, const char* featureType) {
    IComponent* made = createComponent(moduleUrl, view);
    // A local feature drives the start, activation before running. If it does not bind, the
    // function ends before moduleFeature_ is attached, so module() stays null and no scene is set
    // up.
    Feature running("kiv.common.feature.Module", made);
    if (!running.isValid()) return;
    callProcedure(running.component(), "activeModule");
    callProcedure(running.component(), "runModule");
    moduleFeature_.____attach(featureType, made);
    if (IComponent* module = moduleFeature_.component()) {
        connectSignal(module, EventId(kEntitySelectSignal, "#x"), view, "onEntitySelect", false);
    }
    attachDockScene(view, made, focusUnit_);
}

RESULT TreeDockCore::callModuleSetFile(unsigned long long document) const {
    IComponent* module = moduleFeature_.component();
    return module != nullptr ? callProcedure(module, "setFile", document) : RESULT_NONE;
}

namespace {

// The documents' labels are rich text (escaped names, coloured parts); a record tree view
// draws its titles as plain text.
std::wstring plainTitle(const std::wstring& label) {
    return plainTextOfHtml(label);
}

// Fills in the children at every depth, but not the node passed in. The title comes from a wide
// "label", then a narrow one, then the keyword: a child with keyword "services" and no label is
// titled "services".
void addShownValues(data::Record& node) {
    for (unsigned int i = 0; i < node.count(); ++i) {
        data::Record& child = node.at(i);
        std::wstring title;
        std::string narrow;
        if (child.getValueByName("label", title)) {
            child.setValueByName("_title", plainTitle(title));
        } else if (child.getValueByName("label", narrow)) {
            child.setValueByName("_title", plainTitle(kiv::toWString(narrow)));
        } else {
            child.setValueByName("_title", kiv::toWString(child.keyword()));
        }
        std::wstring icon;
        // Read as wide text and stored narrow. A node without an icon gets no "_icon" at all.
        if (child.getValueByName("icon", icon)) child.setValueByName("_icon", kiv::toString(icon));
        addShownValues(child);
    }
}

}  // namespace

void TreeDockCore::recordTreeOf(const data::Record& documentTree, data::Record& out) {
    out.copyFrom(documentTree, false);
    addShownValues(out);
}

RESULT TreeDockCore::callModuleOnEntitySelect(data::Record& selection) const {
    IComponent* module = moduleFeature_.component();
    return module != nullptr ? callProcedure(module, "onEntitySelect", selection) : RESULT_NONE;
}

RESULT TreeDockCore::callModuleSetTree(data::Record& documentTree) const {
    IComponent* module = moduleFeature_.component();
    if (module == nullptr) return RESULT_NONE;
    // The root is named "tree" whatever keyword the caller gave it, and the display values are
    // written into the caller's record.
    documentTree.setKeyword("tree");
    addShownValues(documentTree);
    return callProcedure(module, "setTree", documentTree);
}

// An editor of another type is refused before anything is kept. One whose file is not a
// PXLFileImpl is kept, but document() then gives null and nothing is observed.
void TreeDockCore::attach(IComponent* editor, ::pxlt::IPXLObserver* observer) {
    auto* typed = IPXLEditor::cast(editor);
    if (typed == nullptr) return;
    editor_.assign(editor);
    if (auto* file = dynamic_cast<PXLFileImpl*>(typed->pxlFile())) {
        document_.assign(file);
        file->addObserver(observer);
        if (IComponent* made = module()) made->installPlugToSlot(kDocumentPlugSlot, file);
    }
    unsigned long long handle = 0;
    typed->view(handle);
    // The number is kept only if it finds a view now. drawingView looks it up again at each use,
    // so no view pointer is held between calls.
    if (kx::findView(handle) != nullptr) view_ = handle;
}

void TreeDockCore::detach(::pxlt::IPXLObserver* observer) {
    // A document that is already gone is skipped. This has to precede the resets, because
    // document() reads document_; a second detach finds no document and changes nothing.
    if (PXLFileImpl* file = document()) {
        file->removeObserver(observer);
        if (IComponent* made = module()) made->uninstallPlugFromSlot(kDocumentPlugSlot, file);
    }
    editor_.reset();
    document_.reset();
    view_ = 0;
}

PXLFileImpl* TreeDockCore::document() const {
    return dynamic_cast<PXLFileImpl*>(document_.get());
}

kx::View* TreeDockCore::drawingView() const {
    return kx::findView(view_);
}

unsigned long long TreeDockCore::documentHandle() const {
    const PXLFileImpl* file = document();
    return file != nullptr ? file->handle() : 0;
}

void TreeDockCore::selectionOf(kx::View& view, std::vector<kx::DbObjectReader>& out) {
    view.getSelection(out, false);
}

}  // namespace kiv::pxlt
