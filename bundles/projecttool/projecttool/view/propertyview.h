#pragma once
// The property view: a place-holder of a dockable view that keeps no settings and builds no
// widget; it holds the project tool application in its slot "Application".

#include <string>

#include "kiv/component/plugslots.h"
#include "projecttool/ipropertyview.h"
#include "projecttool/support/plugtableshell.h"

namespace kiv::projecttool {

template <class E>
class PropertyViewImpl : public PlugTableShell<IPropertyView<E>> {
public:
    PropertyViewImpl() { this->plugs_.slot(application_, E::kITMKApplication); }
    ~PropertyViewImpl() override {
        this->plugs_.unplugAll();
        this->runtimeData().release();
    }

    RESULT title(std::wstring&) override { return RESULT_OK; }
    RESULT dockArea(int&) override { return RESULT_OK; }
    RESULT isMoveable(bool&) override { return RESULT_OK; }
    RESULT iconId(std::string&) override { return RESULT_OK; }
    RESULT isCloseable(bool&) override { return RESULT_OK; }
    IComponent* uiDefine() override { return nullptr; }
    IComponent* focusUnit() override { return nullptr; }
    IComponent* application() override { return nullptr; }
    bool setApplication(IComponent* application) override {
        return this->plugs_.install(application_.name(), application);
    }
    bool removeApplication() override { return application_.unplug(); }
    RESULT createView() override { return RESULT_OK; }
    RESULT show(const data::Variant&) override { return RESULT_OK; }
    RESULT hide(const data::Variant&) override { return RESULT_OK; }

private:
    PlugSlotS<IComponent> application_{"Application", this};
};

}  // namespace kiv::projecttool
