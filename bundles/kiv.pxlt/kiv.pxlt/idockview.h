#pragma once
// The dock views of the component designer. All answer their dock values (IViewDock, on the
// kit's IDockValues); the explorer and the undo/redo view also set them (IDockView); the four
// document views (property grid, binding property view, object tree, script tree) share one
// operation list (IDocumentView). Each view's own interface names the shared list once for itself.

#include <string>

#include "kiv/component/interfacecast.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

// What every dock view answers: its dock values (Values: the kit's IDockValues, or its
// ISettableDockValues for a view whose values are also set), its UI definition and focus unit,
// its "Application" slot and the two calls of the workbench before it shows a view.
template <class View, class Values = kit::IDockValues<View>>
class IViewDock : public Values {
public:
    virtual IComponent* uiDefine() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* application() = 0;
    virtual bool plugApplication(IComponent* application) = 0;
    virtual bool unplugApplication() = 0;
    // Answers 3: the workbench asks every view for it before it shows the view.
    virtual RESULT createView() = 0;
    virtual RESULT show(bool& shown) = 0;
};

// A dock view whose dock values are also set.
template <class View>
using IDockView = IViewDock<View, kit::ISettableDockValues<View>>;

class IExploreView : public IDockView<IExploreView> {
public:
    KIV_INTERFACE(IExploreView, "kiv.pxlt.IExploreView")

    virtual bool plugPXLFolder(IComponent* folder) = 0;
    virtual bool unplugPXLFolder() = 0;
    virtual RESULT reserved109(int value, void* item) = 0;
    // 3 while both the library browser and the application are alive.
    virtual RESULT isConnected() = 0;
    virtual RESULT reserved113(void* item) = 0;
    virtual RESULT reserved114(IComponent* component) = 0;
    virtual RESULT reserved115(bool flag) = 0;
};

class IUndoRedoView : public IDockView<IUndoRedoView> {
public:
    KIV_INTERFACE(IUndoRedoView, "kiv.pxlt.IUndoRedoView")

    virtual RESULT reserved207(IComponent* component) = 0;
    virtual RESULT reserved210(void* item) = 0;
};

// The operation list of a view that follows the active editor's document.
template <class View>
class IDocumentView : public IViewDock<View> {
public:
    virtual bool plugPXLFolder(IComponent* folder) = 0;
    virtual bool unplugPXLFolder() = 0;
    virtual RESULT hide(void* item) = 0;
    // Attaches the view to the document of the editor (looked up among the live components);
    // null detaches it.
    virtual RESULT setEditor(IComponent* editor) = 0;
    // Empties the view; given the editor it follows (or any, when it follows none), also
    // leaves that editor's document. Another editor leaves the view as it is.
    virtual RESULT clearEditor(IComponent* editor) = 0;
};

class IPropertyView : public IDocumentView<IPropertyView> {
public:
    KIV_INTERFACE(IPropertyView, "kiv.pxlt.IPropertyView")

    // The record view's edit signals (the row's full id, the field, the edited value); the
    // workbench's editor notifications (no effect).
    virtual RESULT onValueChanged(const std::string& oid, const std::wstring& field,
                                  const data::Record& value) = 0;
    virtual RESULT onPropertyEdit(const std::string& oid, const std::wstring& field) = 0;
    virtual RESULT onEditorCreate(void* editor) = 0;
    virtual RESULT onEditorActivate(void* editor) = 0;
    virtual RESULT onEditorDestroy(void* editor) = 0;
};

class IPropertyView1 : public IDocumentView<IPropertyView1> {
public:
    KIV_INTERFACE(IPropertyView1, "kiv.pxlt.IPropertyView1")

    virtual RESULT onValueChanged(const std::string& oid, const std::wstring& field,
                                  const data::Record& value) = 0;
    virtual RESULT onPropertyEdit(const std::string& oid, const std::wstring& field) = 0;
    virtual RESULT onEditorCreate(void* editor) = 0;
    virtual RESULT onEditorActivate(void* editor) = 0;
    virtual RESULT onEditorDestroy(void* editor) = 0;
};

// The slot handlers the two tree views share.
template <class View>
class ITreeView : public IDocumentView<View> {
public:
    virtual RESULT onTreeEvent(void* first, void* second, void* third) = 0;
    virtual RESULT onTreeItem(void* first, void* second) = 0;
    virtual RESULT onTreeItemAgain(void* first, void* second) = 0;
    virtual RESULT onTreeRange(void* first, void* second, int from, int to) = 0;
    // The object of the record's "handle" (object tree) or "id" (script tree) is selected.
    virtual RESULT onEntitySelect(const data::Record& entity) = 0;
};

class IObjectTreeView : public ITreeView<IObjectTreeView> {
public:
    KIV_INTERFACE(IObjectTreeView, "kiv.pxlt.IObjectTreeView")
};

class IScriptTreeView : public ITreeView<IScriptTreeView> {
public:
    KIV_INTERFACE(IScriptTreeView, "kiv.pxlt.IScriptTreeView")
};

}  // namespace kiv::pxlt
