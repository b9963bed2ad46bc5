#pragma once
// The property view: a place-holder of a dockable view that keeps no settings and builds no
// widget; it holds the project tool application in its slot "Application".

#include <string>

#include "projecttool/ipropertyview.h"
#include "projecttool/support/slotshell.h"

namespace kiv::projecttool {

template <class E>
class PropertyViewImpl : public SlotShell<IPropertyView<E>> {
public:
    ~PropertyViewImpl() override {
        glue_.unplugAll();
        this->runtimeData().release();
    }

    RESULT title(std::wstring&) override { return RESULT_OK; }
    RESULT dockArea(int&) override { return RESULT_OK; }
    RESULT moveable(bool&) override { return RESULT_OK; }
    RESULT iconId(std::string&) override { return RESULT_OK; }
    RESULT closeable(bool&) override { return RESULT_OK; }
    IComponent* uiDefine() override { return nullptr; }
    IComponent* focusUnit() override { return nullptr; }
    IComponent* application() override { return nullptr; }
    bool setApplication(IComponent* application) override {
        return glue_.install(application_.name(), application);
    }
    bool removeApplication() override { return application_.unplug(); }
    RESULT createView() override { return RESULT_OK; }
    RESULT show(const data::Variant&) override { return RESULT_OK; }
    RESULT hide(const data::Variant&) override { return RESULT_OK; }

protected:
    SlotGlue& glue() override { return glue_; }

private:
    SlotMember application_{"Application", this};
    SlotGlue glue_{{{E::kITMKApplication, &application_}}};
};

}  // namespace kiv::projecttool
