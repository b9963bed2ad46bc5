// The designer's single plug slots as its classes keep them (a plug table of slots that let go
// only of what they hold): they take only components of their interface, the owner hears the
// old plug leave before the new one comes, and an uninstall naming another component than the
// one held changes nothing.

#include <string>
#include <vector>

#include "designertesting.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"
#include "kivtest/bundlecomponenttest.h"

namespace {

using RecordViewSlot = kiv::PlugSlotS<kiv::IComponent>;

class HookJournal : public kiv::BasicComponent {
public:
    void onInstallPlug(const std::string& slot, kiv::IComponent* plug) override {
        entries.push_back("install " + slot + " " + nameOf(plug));
    }
    void onUninstallPlug(const std::string& slot, kiv::IComponent* plug) override {
        entries.push_back("uninstall " + slot + " " + nameOf(plug));
    }
    std::string nameOf(kiv::IComponent* plug) const {
        return plug == first ? "first" : plug == second ? "second" : "other";
    }

    std::vector<std::string> entries;
    kiv::IComponent* first = nullptr;
    kiv::IComponent* second = nullptr;
};

class SlotTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override { designertest::useBundles(); }

    static void arrange(kiv::kit::PlugTable& plugs, RecordViewSlot& slot) {
        plugs.slot(slot, "kiv.grid3.IRecordView").heldOnly();
    }
};

TEST_F(SlotTest, ASecondPlugComesAfterTheFirstHasLeft) {
    HookJournal owner;
    owner.first = make("kiv.designertest.RecordView");
    owner.second = make("kiv.designertest.RecordView");
    RecordViewSlot slot("RecordView", &owner);
    kiv::kit::PlugTable plugs;
    arrange(plugs, slot);
    plugs.put("RecordView", owner.first);
    plugs.put("RecordView", owner.second);
    EXPECT_EQ(slot.component(), owner.second);
    EXPECT_EQ(owner.entries,
              (std::vector<std::string>{"install RecordView first", "uninstall RecordView first",
                                        "install RecordView second"}));
    slot.unplug();
}

TEST_F(SlotTest, OnlyTheHeldComponentOrNoneEmptiesTheSlot) {
    HookJournal owner;
    owner.first = make("kiv.designertest.RecordView");
    owner.second = make("kiv.designertest.RecordView");
    kiv::IComponent* other = make("kiv.designertest.Workbench");
    RecordViewSlot slot("RecordView", &owner);
    kiv::kit::PlugTable plugs;
    arrange(plugs, slot);
    EXPECT_FALSE(plugs.install("RecordView", other));
    EXPECT_FALSE(plugs.install("RecordView", nullptr));
    ASSERT_TRUE(plugs.install("RecordView", owner.second));
    plugs.uninstall("RecordView", owner.first);
    plugs.uninstall("RecordView", other);
    plugs.uninstall("", owner.first);
    EXPECT_EQ(slot.component(), owner.second);
    plugs.uninstall("RecordView", nullptr);
    EXPECT_EQ(slot.component(), nullptr);
    plugs.put("RecordView", owner.first);
    plugs.uninstall("", owner.first);
    EXPECT_EQ(slot.component(), nullptr);
    // A component of another kind empties the slot.
    plugs.put("RecordView", owner.second);
    plugs.put("RecordView", other);
    EXPECT_EQ(slot.component(), nullptr);
    EXPECT_EQ(owner.entries.back(), "uninstall RecordView second");
}

}  // namespace
