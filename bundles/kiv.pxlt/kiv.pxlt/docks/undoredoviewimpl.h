#pragma once
// UndoRedoViewImpl ("kiv.pxlt.UndoRedoView"): the undo/redo dock view, which shows nothing.
// Its setters keep nothing and its getters give the explorer's defaults (dock area 3, moveable
// and closeable, empty texts); only its "Application" slot is real.

#include <string>

#include "kiv.pxlt/idockview.h"
#include "kiv.workbench/iapplication.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}  // namespace kiv

namespace kiv::pxlt {

class UndoRedoViewImpl final : public kit::PlugsByTable<kit::PropertiesByName<IUndoRedoView>> {
public:
    UndoRedoViewImpl(MetaObject* meta, IComponent* parent);
    ~UndoRedoViewImpl() override;

    IComponent* getPlug(const std::string& name) override;

    RESULT title(std::wstring& out) override;
    RESULT setTitle(const std::wstring& title) override;
    RESULT dockArea(int& out) override;
    RESULT setDockArea(int area) override;
    RESULT isMoveable(bool& out) override;
    RESULT setMoveable(bool moveable) override;
    RESULT iconId(std::string& out) override;
    RESULT setIconId(const std::string& iconId) override;
    RESULT isCloseable(bool& out) override;
    IComponent* uiDefine() override;
    IComponent* focusUnit() override;
    IComponent* application() override;
    bool plugApplication(IComponent* application) override;
    bool unplugApplication() override;
    RESULT reserved207(IComponent* component) override;
    RESULT createView() override;
    RESULT show(bool& shown) override;
    RESULT reserved210(void* item) override;

private:
    PlugSlotS<workbench::IApplication> application_{"Application", this};
};

}  // namespace kiv::pxlt
