#pragma once
// ScriptTreeViewImpl ("kiv.pxlt.ScriptTreeView", "脚本模型"): the script interface tree dock
// view. Its module (":lib/pxlt/属性视图/脚本树视图.jm") and the view exchange selection records
// {"category", "id"}: the selected object's class name and id, both empty for none; a pick
// selects the object of the "id" in the attached drawing. A node the module asks to open
// ("openSection", by its signal "kiv.pxlt.signal.scripttree.openSection") shows its script
// section in the attached editor's script tab, made first when "_create" is true. The module
// holds the attached document in its plug slot "PXLFile" and edits its definitions there; the
// view's interface menus (add a property, a service or a signal; edit, rename, remove one) are
// in its slots "InterfaceMenu", "ServiceMenu", "SignalMenu", "PropertyMenu", "ServiceEntryMenu"
// and "SignalEntryMenu", and a chosen entry reaches its "onInterfaceCommand".

#include <iterator>
#include <vector>

#include "kiv.pxlt/docks/treedock.h"
#include "kiv/component/action.h"
#include "kiv/component/component.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::pxlt {

class ScriptTreeViewImpl final : public TreeDock<IScriptTreeView> {
public:
    static constexpr const wchar_t* kModuleUrl = L":lib/pxlt/属性视图/脚本树视图.jm";
    static constexpr const char* kModuleFeature = "kiv.common.feature.Module";

    ScriptTreeViewImpl(MetaObject* meta, IComponent* parent);
    // Tests host a module double made by id.
    ScriptTreeViewImpl(MetaObject* meta, IComponent* parent, const std::wstring& moduleUrl);
    ~ScriptTreeViewImpl() override;

    // Opens the node's section in the attached document; always 3.
    RESULT openSection(const data::Record& node);
    // Shows the attached document's tree again once the current event is over ("refreshTree",
    // by the module's signal "kiv.pxlt.signal.scripttree.refresh"); always 3.
    RESULT refreshTree();
    // A run of an interface menu entry: the module is asked to do it ("onInterfaceCommand" with
    // the entry's id); always 3.
    RESULT onInterfaceCommand(Action* action);

private:
    struct InterfaceCommand {
        const char* id;
        const wchar_t* label;
        const char* slot;  // the module's plug slot of the menu that holds it
    };
    // The interface menus the module merges into a node's context menu: the adding ones for
    // 接口定义 and its categories, one per kind of entry for an entry.
    static constexpr const char* kInterfaceMenuSlots[] = {"InterfaceMenu",    "ServiceMenu",
                                                          "SignalMenu",       "PropertyMenu",
                                                          "ServiceEntryMenu", "SignalEntryMenu"};
    static constexpr InterfaceCommand kInterfaceCommands[] = {
        {"pxlt.scripttree.property.add", L"添加属性…", "InterfaceMenu"},
        {"pxlt.scripttree.property.edit", L"修改…", "PropertyMenu"},
        {"pxlt.scripttree.property.rename", L"重命名…", "PropertyMenu"},
        {"pxlt.scripttree.property.remove", L"删除", "PropertyMenu"},
        {"pxlt.scripttree.service.add", L"添加方法…", "ServiceMenu"},
        {"pxlt.scripttree.service.edit", L"修改…", "ServiceEntryMenu"},
        {"pxlt.scripttree.service.rename", L"重命名…", "ServiceEntryMenu"},
        {"pxlt.scripttree.service.remove", L"删除", "ServiceEntryMenu"},
        {"pxlt.scripttree.signal.add", L"添加信号…", "SignalMenu"},
        {"pxlt.scripttree.signal.edit", L"修改…", "SignalEntryMenu"},
        {"pxlt.scripttree.signal.rename", L"重命名…", "SignalEntryMenu"},
        {"pxlt.scripttree.signal.remove", L"删除", "SignalEntryMenu"},
    };

    void sendTreeLater();
    void buildInterfaceMenus(IComponent* module);
    // None: two empty texts; one with an id (or the first when attaching): its class and id;
    // otherwise nothing.
    bool selectionRecord(const std::vector<kx::DbObjectReader>& objects, bool attaching,
                         data::Record& out) const override;
    void selectEntity(kx::View& view, const data::Record& entity) override;
    void documentTree(PXLFileImpl& document, data::Record& out) override;

    // The interface menus the module's plug slots hold, in the order of their slots.
    Component interfaceMenus_[std::size(kInterfaceMenuSlots)];
    Action interfaceActions_[std::size(kInterfaceCommands)];
};

}  // namespace kiv::pxlt
