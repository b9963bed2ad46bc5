#pragma once
// Binds a bundle's description (bundle.xml) to the tables its library hands over and to the
// bundle object: classes, class relations, static services, features, defines, resources and
// signal definitions.

#include "kiv/component/ibundle.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kivcommon/api.h"

namespace kiv {

// What bundle loading carries from the description to the bundle object.
struct BundleLoadContext {
    data::Record description;
    const KpcCallback* callbacks = nullptr;
    int callbackCount = 0;
    const BundleServiceFunction* services = nullptr;
    int serviceCount = 0;
    const ComponentCreateFunction* creates = nullptr;
    int createCount = 0;
};

// Applies the description to the bundle; true once started (what does not fit is skipped).
KIV_API bool loadBundleDefines(BundleLoadContext& context, IBundle& bundle);
// Registers the "files", "icons", "images", "modules" and "data" entries of a resources record
// through the bundle.
KIV_API void loadBundleResources(const data::Record& resources, IBundle& bundle);
// The bundle type of a description: "implement" at the root, else under manifest/bundle.
KIV_API std::string bundleImplementType(const data::Record& description);

}  // namespace kiv
