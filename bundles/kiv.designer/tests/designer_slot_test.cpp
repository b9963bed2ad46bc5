// The designer's single plug slot: it takes only components of its interface, the owner hears
// the old plug leave before the new one comes, and an uninstall naming another component than
// the one held changes nothing.

#include <string>
#include <vector>

#include "designertesting.h"
#include "kiv.designer/designerslot.h"
#include "kiv/component/basiccomponent.h"
#include "kivtest/bundlecomponenttest.h"

namespace {

using kiv::designer::DesignerSlot;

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
};

TEST_F(SlotTest, ASecondPlugComesAfterTheFirstHasLeft) {
    HookJournal owner;
    owner.first = make("kiv.designertest.RecordView");
    owner.second = make("kiv.designertest.RecordView");
    DesignerSlot slot("RecordView", "kiv.grid3.IRecordView", &owner);
    slot.plug(owner.first);
    slot.plug(owner.second);
    EXPECT_EQ(slot.get(), owner.second);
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
    DesignerSlot slot("RecordView", "kiv.grid3.IRecordView", &owner);
    EXPECT_FALSE(slot.accepts(other));
    EXPECT_FALSE(slot.accepts(nullptr));
    slot.plug(owner.second);
    slot.uninstall(owner.first);
    slot.uninstall(other);
    EXPECT_EQ(slot.get(), owner.second);
    slot.uninstall(nullptr);
    EXPECT_EQ(slot.get(), nullptr);
    slot.plug(owner.first);
    slot.uninstall(owner.first);
    EXPECT_EQ(slot.get(), nullptr);
    // A component of another kind empties the slot.
    slot.plug(owner.second);
    slot.plug(other);
    EXPECT_EQ(slot.get(), nullptr);
    EXPECT_EQ(owner.entries.back(), "uninstall RecordView second");
}

}  // namespace
