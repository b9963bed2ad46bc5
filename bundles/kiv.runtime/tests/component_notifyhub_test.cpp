#include <gtest/gtest.h>

#include "component_testkit.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/notifyhub.h"

using kiv::EventId;
using kivtest::Widget;

// The hub the library made at load carries notifications without any test set-up.
TEST(ComponentNotifyHub, CarriesNotificationsFromLibraryLoad) {
    kiv::NotifyHub& hub = kiv::NotifyHub::instance();
    ASSERT_TRUE(hub.isEnabled());
    ASSERT_NE(kiv::componentServices().notifyTable, nullptr);
    EXPECT_EQ(kiv::componentServices().notifyTable(), hub.table());
    EXPECT_FALSE(hub.table()->isMultiSlot());

    kivtest::WidgetClasses classes;
    auto* listener = new Widget();
    listener->runtimeData().create(classes.widget, listener, nullptr, false);
    const EventId theme(kivtest::kThemeNotify, "");
    ASSERT_TRUE(kiv::connectNotify(theme, listener, "onTheme", false));
    EXPECT_FALSE(kiv::connectNotify(theme, listener, "onTheme", false));  // one per listener

    int64_t none = 0;
    void* args[] = {&none};
    kiv::sendNotify(theme, args);
    EXPECT_EQ(listener->pings, 1);

    // A released listener leaves the hub: the next notification reaches nobody.
    listener->release();
    EXPECT_FALSE(hub.table()->isSignalConnected(theme));
    kiv::sendNotify(theme, args);
}
