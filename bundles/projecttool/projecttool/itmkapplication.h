#pragma once
// The project tool application's interfaces, one template for both editions: the extension
// contract, the second edition's project application (its `projectManager` first), and the
// application itself.

#include <string>
#include <type_traits>

#include "kiv.workbench/iapplication.h"
#include "kiv/base/result.h"
#include "kiv/component/interfacecast.h"
#include "projecttool/editions.h"

namespace kiv::projecttool {

// A component that extends the application: it hears every workbench call after the
// application, and its attachment and detachment.
template <class E>
class ITMKApplicationExtend : public workbench::IApplication {
public:
    KIV_INTERFACE(ITMKApplicationExtend, E::kITMKApplicationExtend)

    virtual RESULT attachApplication(IComponent* application) = 0;
    virtual RESULT detachApplication(IComponent* application) = 0;
};

// The second edition's project application: what a project wizard asks for its manager.
template <class E>
class IProjectApplication : public workbench::IApplication {
public:
    KIV_INTERFACE(IProjectApplication, E::kProjectApplication)

    virtual IComponent* projectManager() = 0;
};

template <class E>
using TMKApplicationBase = std::conditional_t<E::kManagerLookup == ManagerLookup::Interface,
                                              IProjectApplication<E>, workbench::IApplication>;

template <class E>
class ITMKApplication : public TMKApplicationBase<E> {
public:
    KIV_INTERFACE(ITMKApplication, E::kITMKApplication)

    virtual RESULT setWorkingLocation(const std::wstring& location) = 0;
    virtual RESULT workingLocation(std::wstring& out) = 0;
    virtual IComponent* globalPerspective() = 0;
    // Always null.
    virtual IComponent* projectPerspective() = 0;
    // Always null.
    virtual IComponent* databasePerspective() = 0;
    virtual IComponent* projectManager() = 0;
    // False when the extension is there already or is none.
    virtual bool installExtension(IComponent* extension) = 0;
    // Null removes every extension; false for one that is not installed.
    virtual bool uninstallExtension(IComponent* extension) = 0;
};

}  // namespace kiv::projecttool
