#pragma once
// PaletteViewImpl ("kiv.designer.PaletteView"): the dock view "Palette", a tool box with one
// page per tool group of the tool definition file, each tool a palette item the form designer
// makes a widget from when it is dropped.

#include <string>
#include <vector>

#include "kiv.designer/ipaletteview.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/dockvalues.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
namespace data {
class Record;
}  // namespace data
}  // namespace kiv

namespace kiv::designer {

class PaletteViewImpl : public kit::DockValueStore<kit::PropertiesByName<IPaletteView>> {
public:
    static constexpr const char* kApplicationSlot = "Application";
    static constexpr const char* kDefaultToolDefine = "kiv.designer.file.tooldefine";

    PaletteViewImpl(MetaObject* meta, IComponent* parent);
    ~PaletteViewImpl() override;

    RESULT setToolDefine(const std::string& define) override;
    RESULT onViewActivated() override { return RESULT_OK; }
    RESULT onViewDeactivated() override { return RESULT_OK; }
    RESULT createView() override;
    RESULT loadTools() override;
    RESULT onViewClosed() override { return RESULT_OK; }
    RESULT show(bool) override { return RESULT_OK; }

    IComponent* uiDefine() const { return uiDefine_.component(); }
    IComponent* focusUnit() const { return focusUnit_.component(); }
    IComponent* application() const { return applicationSlot_.component(); }
    IComponent* toolBox() const { return toolBox_.component(); }
    // The pages' widgets and the laid-out tool items, in order.
    const std::vector<IComponent*>& pages() const { return pages_; }
    const std::vector<IComponent*>& items() const { return items_; }

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;

private:
    void clearPages();
    void addPage(const data::Record& page);
    // The tool's item laid out in the page; null (the item released) for an incomplete tool.
    IComponent* addTool(IComponent* page, const data::Record& tool);

    PlugSlotS<IComponent> applicationSlot_;
    kit::PlugTable plugs_;
    std::string toolDefine_;
    Component focusUnit_;
    Component uiDefine_;
    Component toolBox_;
    // Children of the view, released when the pages are replaced.
    std::vector<IComponent*> pages_;
    std::vector<IComponent*> layouts_;
    std::vector<IComponent*> items_;
};

}  // namespace kiv::designer
