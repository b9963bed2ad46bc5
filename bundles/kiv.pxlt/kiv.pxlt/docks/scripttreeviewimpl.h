#pragma once
// ScriptTreeViewImpl ("kiv.pxlt.ScriptTreeView", "脚本模型"): the script interface tree dock
// view. Its module (":lib/pxlt/属性视图/脚本树视图.jm") and the view exchange selection records
// {"category", "id"}: the selected object's class name and id, both empty for none; a pick
// selects the object of the "id" in the attached drawing. A node the module asks to open
// ("openSection", by its signal "kiv.pxlt.signal.scripttree.openSection") shows its script
// section in the attached editor's script tab, made first when "_create" is true. The module
// holds the attached document in its plug slot "PXLFile" and edits its definitions there; the
// view's interface menus (add a property; edit, rename, remove one) are in its slots
// "InterfaceMenu" and "PropertyMenu", and a chosen entry reaches its "onInterfaceCommand".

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
    // The interface menus the module merges into a node's context menu: one for 接口定义 and
    // its 属性 category, one for a property.
    static constexpr InterfaceCommand kInterfaceCommands[] = {
        {"pxlt.scripttree.property.add", L"添加属性…", "InterfaceMenu"},
        {"pxlt.scripttree.property.edit", L"修改…", "PropertyMenu"},
        {"pxlt.scripttree.property.rename", L"重命名…", "PropertyMenu"},
        {"pxlt.scripttree.property.remove", L"删除", "PropertyMenu"},
    };

    void sendTreeLater();
    void buildInterfaceMenus(IComponent* module);
    // None: two empty texts; one with an id (or the first when attaching): its class and id;
    // otherwise nothing.
    bool selectionRecord(const std::vector<kx::DbObjectReader>& objects, bool attaching,
                         data::Record& out) const override;
    void selectEntity(kx::View& view, const data::Record& entity) override;
    void documentTree(PXLFileImpl& document, data::Record& out) override;

    // The interface menus the module's plug slots "InterfaceMenu" and "PropertyMenu" hold.
    Component interfaceMenu_;
    Component propertyMenu_;
    Action interfaceActions_[std::size(kInterfaceCommands)];
};

}  // namespace kiv::pxlt
