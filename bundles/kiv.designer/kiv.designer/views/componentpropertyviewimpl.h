#pragma once
// ComponentPropertyViewImpl ("kiv.designer.ComponentPropertyView"): the dock view
// "PropertyView". It follows the design widget of the active UI editor, feeds the MVC property
// grid the design properties of the selected object's class with their values on the run-later
// turn after a change, and writes the grid's edits and renames back into the design. Beside the
// grid, its page "事件" lists the object's signals with the script functions they call; a
// double click wires the signal to a function of the module's script through the design's
// script editor.

#include <QPointer>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "kiv.designer/icomponentpropertyview.h"
#include "kiv/component/component.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/dockvalues.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::designer {

class SignalPage;
struct SignalRow;

class ComponentPropertyViewImpl
    : public kit::DockValueStore<kit::PropertiesByName<IComponentPropertyView>> {
public:
    static constexpr const char* kApplicationSlot = "Application";
    static constexpr const char* kPropertyGridClass = "kiv.mvc.PropertyView";

    ComponentPropertyViewImpl(MetaObject* meta, IComponent* parent);
    ~ComponentPropertyViewImpl() override;

    RESULT setPropertyDefine(const std::string& define) override;
    RESULT setContext(int unused, const std::string& text, IComponent* pointer) override;
    RESULT createView() override;
    RESULT show(bool& out) override;
    RESULT isPropertyView(bool& out) override;
    RESULT setPropertyValue(const std::string& path, const data::Record& group) override;
    RESULT renameObject(const std::string& path, const std::string& name) override;

    IComponent* uiDefine() const { return uiDefine_.component(); }
    IComponent* focusUnit() const { return focusUnit_.component(); }
    IComponent* application() const { return applicationSlot_.component(); }
    IComponent* propertyGrid() const { return grid_.component(); }
    IComponent* currentDesignWidget() const { return current_.get(); }
    const std::string& propertyDefine() const { return propertyDefine_; }
    // The page of the signals, with the tab widget that holds it beside the grid; null before
    // createView or without the GUI bundle's tab widget.
    IComponent* pages() const { return pages_.component(); }
    SignalPage* signalPage() const;
    // Wires the shown object's signal to its script function (made when there is none), which
    // the design's Script page then shows.
    RESULT openSignal(const SignalRow& row);

    RESULT onEditorCreate(const Feature& editor);
    RESULT onEditorActivate(const Feature& editor);
    RESULT onEditorDestroy(const Feature& editor);
    RESULT onEditorSelected(IComponent* design, const std::string& path);
    RESULT onEditorRemoved(IComponent* design, const std::string& path);
    RESULT onEditorModified(IComponent* design, const std::string& path,
                            const std::string& property);
    RESULT onEditorRenamed(IComponent* design, const std::string& oldPath,
                           const std::string& newPath);

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    // Queues the record for the design shown now; the turn drops it once another is shown.
    void queue(data::Record& update);
    void queueSelection();
    void clearGrid();
    // The signals of the object at the path in the shown design; none for the empty path.
    void showSignals(const std::string& path);
    IComponent* scriptEditor() const;
    void createPages(IComponent* gridView);

    PlugSlotS<IComponent> applicationSlot_;
    kit::PlugTable plugs_;
    std::string propertyDefine_;
    Component focusUnit_;
    Component uiDefine_;
    Component grid_;
    Component pages_;
    Component signalFrame_;
    QPointer<SignalPage> signalPage_;  // owned by the frame's Qt widget, which may go first
    std::string signalPath_;
    std::string contextText_;
    IComponent* contextPointer_ = nullptr;
    ComponentWeakHandle current_;
    Feature editor_;
    // Counts the designs shown; a queued record carries the count it was made under.
    int64_t shownDesign_ = 0;
};

}  // namespace kiv::designer
