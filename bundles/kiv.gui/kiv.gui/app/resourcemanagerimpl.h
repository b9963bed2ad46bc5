#pragma once
// ResourceManagerImpl ("kiv.gui.ResourceManager", singleton): kept for the callers that ask for
// it by id. It holds nothing; its operations do not read their arguments.

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::gui {

class IResourceManager : public BasicComponent {
public:
    KIV_INTERFACE(IResourceManager, "kiv.gui.IResourceManager")

    // Nothing to look up: always 0.
    virtual RESULT reservedLookup(void* first, void* second) = 0;
    virtual RESULT reservedQuery(void* first, void* second) = 0;
    // Does nothing: always 3.
    virtual RESULT emptyOperation(void* argument) = 0;
};

class ResourceManagerImpl : public IResourceManager {
public:
    uint64_t owner() const override { return 0; }

    RESULT reservedLookup(void*, void*) override { return RESULT_NONE; }
    RESULT reservedQuery(void*, void*) override { return RESULT_NONE; }
    RESULT emptyOperation(void*) override { return RESULT_OK; }
};

}  // namespace kiv::gui
