#pragma once
// Table-driven cases of a component's plug slots: the slot is plugged with a fitting component,
// then one step installs a component under a name or removes one by a name, and the slot is
// listed. Kind is a test's enumeration of the components it makes.

#include <gtest/gtest.h>

#include <vector>

#include "kiv/component/icomponent.h"

namespace kivtest {

enum class PlugStep { kInstall, kRemove };
// What the slot holds after the step: the fitting plug, the one given, or nothing.
enum class PlugAfter { kHeld, kGiven, kEmpty };

template <class Kind>
struct PlugCase {
    const char* what;
    const char* classId;
    const char* slot;
    Kind fitting;
    PlugStep step;
    const char* name;
    Kind given;
    bool accepted;  // what the install answers
    PlugAfter after;
};

inline std::vector<kiv::IComponent*> plugsOf(kiv::IComponent* owner, const char* slot) {
    std::vector<kiv::IComponent*> out;
    EXPECT_TRUE(owner->getPlugs(slot, out)) << slot;
    return out;
}

// Runs the case on `owner`; make(kind) gives a new component of the kind (null for none).
template <class Kind, class Make>
void runPlugCase(const PlugCase<Kind>& c, kiv::IComponent* owner, Make make) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(owner, nullptr);
    const std::vector<kiv::IComponent*> empty = plugsOf(owner, c.slot);
    kiv::IComponent* held = make(c.fitting);
    ASSERT_TRUE(owner->installPlugToSlot(c.slot, held));
    ASSERT_EQ(plugsOf(owner, c.slot), std::vector<kiv::IComponent*>{held});

    kiv::IComponent* given = make(c.given);
    if (c.step == PlugStep::kInstall) {
        EXPECT_EQ(owner->installPlugToSlot(c.name, given), c.accepted);
    } else {
        owner->uninstallPlugFromSlot(c.name, given);
    }
    const std::vector<kiv::IComponent*> expected =
        c.after == PlugAfter::kHeld    ? std::vector<kiv::IComponent*>{held}
        : c.after == PlugAfter::kGiven ? std::vector<kiv::IComponent*>{given}
                                       : empty;
    EXPECT_EQ(plugsOf(owner, c.slot), expected);
}

}  // namespace kivtest
