#pragma once
// Shared set-up of the data kernel's tests: the bundle folders on the resource path, and
// components created by id that are released at the end of the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/resources/resourcepath.h"

namespace kivtest {

// The run tree's bundles (the kernel, the chart bundle) and the test bundles (the scripted
// device).
inline void addKernelBundleFolders() {
    kiv::appendResourcePath(kiv::toWString(KIV_BUNDLE_ROOT), L"bundles");
    kiv::appendResourcePath(kiv::toWString(KIV_TEST_BUNDLE_ROOT), L"test bundles");
}

// Components made by id during one test, released in reverse order at its end.
class MadeComponents {
public:
    MadeComponents() = default;
    ~MadeComponents() {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) (*it)->release();
    }
    MadeComponents(const MadeComponents&) = delete;
    MadeComponents& operator=(const MadeComponents&) = delete;

    kiv::IComponent* make(const std::string& classId) {
        kiv::IComponent* component = kiv::createComponent(classId, nullptr);
        EXPECT_NE(component, nullptr) << classId;
        if (component != nullptr) made_.push_back(component);
        return component;
    }
    // Forgets a component released by the test itself.
    void forget(kiv::IComponent* component) {
        for (auto it = made_.begin(); it != made_.end(); ++it) {
            if (*it != component) continue;
            made_.erase(it);
            return;
        }
    }

private:
    std::vector<kiv::IComponent*> made_;
};

}  // namespace kivtest
