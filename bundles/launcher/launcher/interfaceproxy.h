#pragma once
// Typed proxies of the components the launchers create by id: each binds only a component that
// answers its interface id, and only detaches when destroyed.

#include <string>
#include <utility>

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

// A proxy whose interface id is a value of the program rather than of the type.
class NamedInterfaceProxy : public Component {
public:
    NamedInterfaceProxy(std::string interfaceId, IComponent* component)
        : interfaceId_(std::move(interfaceId)) {
        ____attach(component);
    }
    ~NamedInterfaceProxy() override { ____detach(false); }

protected:
    bool support(const IComponent* component) const override {
        return component != nullptr &&
               const_cast<IComponent*>(component)->as(interfaceId_) != nullptr;
    }

private:
    std::string interfaceId_;
};

inline constexpr char kApplicationInterface[] = "kiv.gui.IApplication";
inline constexpr char kTrayIconInterface[] = "kiv.gui.ITrayIcon";

// kiv.gui.Application: the GUI application, which owns the Qt application object.
using GuiApplication = InterfaceProxy<kApplicationInterface>;
// kiv.gui.TrayIcon.
using TrayIcon = InterfaceProxy<kTrayIconInterface>;

}  // namespace kiv::launcher
