#pragma once
// kiv::gui::IUiView ("kiv.gui.IUiView"): the surface on which a module's widgets are laid out,
// in run, design or placeholder mode.

#include <string>
#include <vector>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/iteminfo.h"
#include "kiv/component/feature.h"

namespace kiv {
class Action;
namespace data {
class RecordRef;
}
}  // namespace kiv

namespace kiv::gui {

class IUiView : public IFocusWidget {
public:
    KIV_INTERFACE(IUiView, "kiv.gui.IUiView")

    static constexpr int kRunMode = 0;
    static constexpr int kDesignMode = 1;
    static constexpr int kPlaceholderMode = 2;

    virtual RESULT setSceneSize(int width, int height) = 0;
    virtual RESULT sceneSize(int& width, int& height) = 0;
    // The enabled state of the action the change action is attached to; 3 always.
    virtual RESULT setChanged(bool changed) = 0;
    virtual RESULT isChanged(bool& out) = 0;
    virtual RESULT setLayoutName(const std::string& name) = 0;
    virtual RESULT layoutName(std::string& out) = 0;
    virtual RESULT setMode(int mode) = 0;
    virtual RESULT mode(int& out) = 0;
    virtual RESULT setModuleId(const std::string& id) = 0;
    virtual RESULT moduleId(std::string& out) = 0;
    virtual RESULT setModuleUrl(const std::wstring& url) = 0;
    virtual RESULT moduleUrl(std::wstring& out) = 0;
    virtual RESULT setBackgroundColor(const std::string& color) = 0;
    virtual RESULT backgroundColor(std::string& out) = 0;
    virtual RESULT setBackgroundImage(const std::wstring& url) = 0;
    virtual RESULT backgroundImage(std::wstring& out) = 0;
    // The view's own UI definition component, null when none could be made.
    virtual IComponent* uiDefine() = 0;
    // A handle on the module in the "module" slot; unbound when none.
    virtual Feature module() = 0;
    virtual bool plugDesignWidget(IComponent* widget) = 0;
    virtual bool plugModule(IComponent* module) = 0;
    virtual bool unplugDesignWidget() = 0;
    virtual bool unplugModule() = 0;
    // The designer's operations on the layer's nodes, addressed by dotted path ("scene" is the
    // root); 0 without a layer or for a path that names no node.
    virtual RESULT select(const std::string& path) = 0;
    // The UI define whose resource holds the page menu (name "") of the page container there.
    virtual RESULT pageMenuOf(const std::string& path, IComponent*& uiDefine) = 0;
    virtual RESULT designRecord(data::RecordRef& out) = 0;
    // The single selected node (the root with none); 0 when several are selected.
    virtual RESULT currentSelection(std::string& path, ItemInfo& out) = 0;
    virtual RESULT itemInfo(const std::string& path, ItemInfo& out) = 0;
    virtual RESULT getItemProperty(const std::string& path, data::Record& property,
                                   bool& editable) = 0;
    virtual RESULT setItemProperty(const std::string& path, const data::Record& property) = 0;
    virtual RESULT renameItem(const std::string& oldPath, const std::string& newName) = 0;
    // The properties set on the node in the designer; 0 for the root or an empty list.
    virtual RESULT changedProperties(const std::string& path, std::vector<std::string>& out) = 0;
    // Every node path, pre-order in layout or page order, starting with "scene".
    virtual RESULT allPaths(std::vector<std::string>& out) = 0;
    virtual RESULT addComponent(const std::string& path, const ItemInfo& what,
                                const data::Record& properties, int layoutIndex,
                                IComponent*& created) = 0;
    // 0 when the component offers no design helper; the caller then keeps it.
    virtual RESULT adoptComponent(const std::string& path, IComponent* component,
                                  const data::Record& properties, int layoutIndex) = 0;
    virtual RESULT removeItem(const std::string& path) = 0;
    // Attaches the change action to the outside action (a save action); 0 without Qt widget.
    virtual RESULT setSaveAction(const Action* action) = 0;
    // The scene's widget tree as module composition builds it: a node made from a class id at
    // a dotted path, a sub-module's scene embedded at a path, the module's "extend" record.
    virtual RESULT addNode(const std::string& path, const std::string& componentId,
                           const data::Record& properties, int index, IComponent*& node) = 0;
    virtual RESULT addModule(const std::string& path, IComponent* scene,
                             const data::Record& properties, int index) = 0;
    virtual RESULT setExtendData(const data::Record& extend) = 0;
    // The child "taborder" of a module's "extend" record; writeTabOrder answers 3 even when the
    // tab order is empty and nothing was written.
    virtual RESULT readTabOrder(const data::Record& extend) = 0;
    virtual RESULT writeTabOrder(data::Record& extend) = 0;
    // Shows the view in a modal dialog over the active window; `kind` (1-3) chooses the window
    // flags on the way in and holds the dialog's result on the way out. 0 while a dialog of the
    // view is shown.
    virtual RESULT execDialog(int& kind) = 0;
    // With an owner: a dialog that does not block and releases the owner when it closes; without
    // one the view itself becomes a window centred on the screen. 0 while a dialog is shown.
    virtual RESULT showDialog(IComponent* owner, bool stayOnTop) = 0;
    // Ends the dialog execDialog or showDialog shows with `result`; 0 when none is shown.
    virtual RESULT closeDialog(int result) = 0;
};

}  // namespace kiv::gui
