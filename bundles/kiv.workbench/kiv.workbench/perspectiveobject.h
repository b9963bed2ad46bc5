#pragma once
// The data of one perspective: id, title, icon, application, the GUI resource holding its menu
// and tool-bar defines, the views it shows and the actions it contributes. The desktop and the
// workbench's registry read the view list and the actions from here.

#include <cstdint>
#include <map>
#include <string>

#include "kiv/component/action.h"
#include "kiv/component/actionmap.h"
#include "kiv/component/component.h"
#include "kiv/component/componentcontainer.h"

namespace kiv::workbench {

class PerspectiveImpl;

class PerspectiveObject : public IComponentContainerEventHandler {
public:
    struct ViewEntry {
        int32_t first = 0;
        int32_t area = 0;
        bool set = true;
    };

    // A handle sharing an action the perspective contributes; it leaves the action map when the
    // shared action is destroyed.
    class PP_Action : public Action {
    public:
        PP_Action(const Action* action, PerspectiveObject* object);
        ~PP_Action() override;
        void onDestroy() override;

    private:
        std::string id_;
        PerspectiveObject* object_;
    };

    explicit PerspectiveObject(PerspectiveImpl* owner);
    PerspectiveObject(const PerspectiveObject&) = delete;
    PerspectiveObject& operator=(const PerspectiveObject&) = delete;
    ~PerspectiveObject();

    void onContainerComponentRelease(IComponentContainer*, IComponent*) override {}

    std::string id;
    std::wstring title;
    std::string iconId;
    IComponent* application = nullptr;
    Component resource;
    std::map<std::string, ViewEntry> views;
    ActionMap actions{true};
    PerspectiveImpl* owner;
};

}  // namespace kiv::workbench
