#pragma once
// The designer application made for a test with classes of the test's choosing.

#include "kiv.pxl/app/applicationimpl.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "pxltesting.h"

namespace pxltest {

// The application made with the given project, workbench and symbol library classes; null
// without its class.
inline kiv::pxl::ApplicationImpl* makeApplication(
    const char* projectClass, const char* workbenchClass = "kiv.workbench.Workbench",
    const char* libraryClass = "kiv.pxlt.PXLFolder") {
    useBundles();
    kiv::MetaObject* meta = kiv::ComponentFactory::instance().findMetaObject("kiv.pxl.Application");
    if (meta == nullptr) return nullptr;
    return new kiv::pxl::ApplicationImpl(meta, nullptr, projectClass, workbenchClass, libraryClass);
}

}  // namespace pxltest
