#pragma once
// For kiv.utility's tests: the bundle loaded from the run tree and unloaded around each test,
// components made by id, a Qt application for the timers and the dialogs, a listener that
// journals the bundle's signals, and a file's bytes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/kpccall.h"

namespace utilitytest {

inline constexpr const char* kTimeout = "kiv.utility.signal.timer.timeout";
inline constexpr const char* kHotPlug = "kiv.utility.signal.usb.UsbHotPlugStatus";

// A widget application (offscreen) for the timers' event loop and the file dialogs; once per
// process.
inline void useQtApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "kiv_utility_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QApplication(argc, argv);
    (void)application;
}

// Journals the timeout signals (the sender) and the hot-plug notices (status and drive).
class SignalListener : public kiv::BasicComponent {
public:
    struct HotPlug {
        int status = -1;
        std::string drive;
    };

    SignalListener() {
        meta_ = new kiv::MetaObject(nullptr, "kiv.test.UtilityListener",
                                    "kiv.test.IUtilityListener", nullptr, false);
        meta_->registerKpcCallBack("onTimeout", "!ZEkiv.IComponent", &SignalListener::onTimeout);
        meta_->registerKpcCallBack("onHotPlug", "#x", &SignalListener::onHotPlug);
        runtimeData().create(meta_, this, nullptr, false);
    }
    ~SignalListener() override { runtimeData().release(); }

    bool listenToTimeout(kiv::IComponent* source) {
        return source->runtimeData().connectEventListener(
            kiv::EventId(kTimeout, "!ZEkiv.IComponent"), this, "onTimeout", false);
    }
    bool listenToHotPlug(kiv::IComponent* source) {
        return source->runtimeData().connectEventListener(kiv::EventId(kHotPlug, "#x"), this,
                                                          "onHotPlug", false);
    }

    std::vector<kiv::IComponent*> timeouts;
    std::vector<HotPlug> hotPlugs;
    // Called with the sender after each timeout is recorded, when set.
    std::function<void(kiv::IComponent*)> onEachTimeout;

private:
    static kiv::RESULT onTimeout(kiv::IComponent* self, void** args) {
        auto& listener = *static_cast<SignalListener*>(self);
        kiv::IComponent* sender = *static_cast<kiv::IComponent**>(args[1]);
        listener.timeouts.push_back(sender);
        if (listener.onEachTimeout) listener.onEachTimeout(sender);
        return kiv::RESULT_OK;
    }
    static kiv::RESULT onHotPlug(kiv::IComponent* self, void** args) {
        const auto& notice = *static_cast<kiv::data::Record*>(args[1]);
        HotPlug entry;
        notice.getValueByName("status", entry.status);
        notice.getValueByName("drive", entry.drive);
        static_cast<SignalListener*>(self)->hotPlugs.push_back(entry);
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
};

// The bytes of a file; empty when it cannot be read.
inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// kiv.utility unloaded before and after each test; components made by id released when it
// ends, before the bundle goes.
class UtilityBundleTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        static const bool added = [] {
            const std::string root = KIV_BUNDLE_ROOT;
            kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"utility bundles");
            return true;
        }();
        (void)added;
        useQtApplication();
    }
};

}  // namespace utilitytest
