#pragma once
// Typed proxies of the components the launchers create by id: each binds only a component that
// answers its interface id, and only detaches when destroyed.

#include "kiv/component/component.h"
#include "kiv/component/icomponent.h"

namespace kiv::launcher {

template <const char* InterfaceId>
class InterfaceProxy : public Component {
public:
    InterfaceProxy() = default;
    explicit InterfaceProxy(IComponent* component) { ____attach(component); }
    ~InterfaceProxy() override { ____detach(false); }

protected:
    bool support(const IComponent* component) const override {
        return component != nullptr &&
               const_cast<IComponent*>(component)->as(InterfaceId) != nullptr;
    }
};

inline constexpr char kApplicationInterface[] = "kiv.gui.IApplication";
inline constexpr char kTrayIconInterface[] = "kiv.gui.ITrayIcon";

// kiv.gui.Application: the GUI application, which owns the Qt application object.
using GuiApplication = InterfaceProxy<kApplicationInterface>;
// kiv.gui.TrayIcon.
using TrayIcon = InterfaceProxy<kTrayIconInterface>;

}  // namespace kiv::launcher
