#pragma once
// The designer's application as the view and browser tests plug it: made here on the
// screen-project designer's workbench double, with library folders saved first so that it
// starts without its warning box.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kiv.pxlt/app/applicationimpl.h"
#include "kiv/base/nativepath.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"

namespace pxlttest {

// A library root with its "lib" and "sys" folders, as the options accept it.
inline void makeLibraryRoot(const std::wstring& root) {
    std::filesystem::create_directories(kiv::nativePath(root + L"/lib"));
    std::filesystem::create_directories(kiv::nativePath(root + L"/sys"));
}

// Through the utility "kiv.pxlt.PxlUtil"; the folders are made, so that the start finds them.
inline void saveLibraryFolders(kiv::IComponent* util) {
    makeLibraryRoot(L"/tmp/kiv-pxlt-test");
    std::wstring library = L"/tmp/kiv-pxlt-test/lib";
    std::wstring system = L"/tmp/kiv-pxlt-test/sys";
    kiv::callProcedure(util, "writeLibraryPaths", library, system);
}

// The caller releases it.
inline kiv::pxlt::ApplicationImpl* makeQuietApplication() {
    kiv::MetaObject* meta =
        kiv::ComponentFactory::instance().findMetaObject("kiv.pxlt.Application");
    EXPECT_NE(meta, nullptr);
    if (meta == nullptr) return nullptr;
    return new kiv::pxlt::ApplicationImpl(meta, nullptr, "kiv.pxltest.Workbench");
}

}  // namespace pxlttest
