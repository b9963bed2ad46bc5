// Focus groups: units kept in plug order, the widget a unit stands for registered once, the
// focus signal naming the unit that holds the focused widget, and the focus widget container
// checking a new widget before it lets the old one go.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotweakhandle.h"

namespace {

using guitest::call;
using guitest::Made;

class GuiFocus : public ::testing::Test {
protected:
    // A unit standing for a widget, holding one focus widget container.
    struct Unit {
        Made unit{"kiv.gui.FocusUnit"};
        Made widget{"kiv.gui.Widget"};
        Made member{"kiv.gui.FocusWidgetContainer"};
        Unit() {
            kiv::IComponent* owner = widget.get();
            call(unit.get(), "setOwner", {&owner});
            kiv::IComponent* focusWidget = member.get();
            call(unit.get(), "addWidget", {&focusWidget});
        }
    };
    std::vector<kiv::IComponent*> units() {
        std::vector<kiv::IComponent*> out;
        EXPECT_TRUE(group_->getPlugs("focusunits", out));
        return out;
    }

    kiv::IComponent* application_ = guitest::application();
    Made group_{"kiv.gui.FocusGroup"};
    Unit a_, b_, c_;
};

TEST_F(GuiFocus, UnpluggingTheSecondOfThreeUnitsLeavesTheOthersInOrder) {
    for (Unit* u : {&a_, &b_, &c_})
        ASSERT_TRUE(group_->installPlugToSlot("FocusUnits", u->unit.get()));
    EXPECT_FALSE(group_->installPlugToSlot("focusunits", a_.unit.get()));
    EXPECT_FALSE(group_->installPlugToSlot("FocusUnits", a_.unit.get()));  // once only
    group_->uninstallPlugFromSlot("FocusUnits", b_.unit.get());
    EXPECT_EQ(units(), (std::vector<kiv::IComponent*>{a_.unit.get(), c_.unit.get()}));
    kiv::IComponent* widget = b_.widget.get();
    EXPECT_EQ(call(group_.get(), "hasWidget", {&widget}), 0);
    // The removed unit's member left the group.
    std::vector<kiv::IComponent*> held;
    b_.member->getPlugs("FocusGroup", held);
    EXPECT_EQ(held, std::vector<kiv::IComponent*>{nullptr});
    held.clear();
    a_.member->getPlugs("FocusGroup", held);
    EXPECT_EQ(held, std::vector<kiv::IComponent*>{group_.get()});
    c_.unit.release();
    EXPECT_EQ(units(), std::vector<kiv::IComponent*>{a_.unit.get()});
}

TEST_F(GuiFocus, AFocusMoveNamesTheUnitThatHoldsTheWidget) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(kiv::connectSignal(
        group_.get(), kiv::EventId("kiv.gui.signal.focusGroup.focus", "@ZEkiv.gui.IFocusUnit"),
        spy.get(), "onFocus", false));
    ASSERT_TRUE(group_->installPlugToSlot("FocusUnits", a_.unit.get()));
    ASSERT_TRUE(group_->installPlugToSlot("FocusUnits", b_.unit.get()));
    kiv::IComponent* focused = b_.member.get();
    bool alternative = false;
    EXPECT_EQ(call(group_.get(), "focus", {&focused, &alternative}), 3);
    EXPECT_EQ(guitest::records(spy.get()), std::vector<std::wstring>{L"focus kiv.gui.FocusUnit"});
    kiv::IComponent* stranger = c_.member.get();
    EXPECT_EQ(call(group_.get(), "focus", {&stranger, &alternative}), 3);
    EXPECT_EQ(guitest::records(spy.get()).size(), 1u);
}

TEST_F(GuiFocus, TheContainerChecksTheNewWidgetBeforeReleasingTheOld) {
    // Owned by the container once shown.
    kiv::IComponent* shown = kiv::createComponent(std::string("kiv.gui.Widget"), nullptr);
    kiv::ComponentWeakHandle watch(shown);
    ASSERT_EQ(call(a_.member.get(), "setFocusWidget", {&shown}), 3);
    EXPECT_EQ(call(a_.member.get(), "setFocusWidget", {&shown}), 0);  // already shown
    Made noWidget("kiv.gui.FocusGroup");
    kiv::IComponent* refused = noWidget.get();
    EXPECT_EQ(call(a_.member.get(), "setFocusWidget", {&refused}), 0);
    EXPECT_EQ(watch.get(), shown);  // not released for a widget that could not be shown
    kiv::IComponent* next = kiv::createComponent(std::string("kiv.gui.Widget"), nullptr);
    ASSERT_EQ(call(a_.member.get(), "setFocusWidget", {&next}), 3);
    EXPECT_EQ(watch.get(), nullptr);  // the container released the old one
    next->release();
}

}  // namespace
