#pragma once
// Components with the customary answers of a component that has nothing to say.

#include "kiv/component/icomponent.h"
#include "kivcommon/api.h"

namespace kiv {

// Implements every abstract operation of IComponent with its customary default: no plugs,
// ready, nothing to write or read, no properties (17).
class KIV_API BasicComponent : public IComponent {
public:
    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_NONE; }
    RESULT write(data::Record&) override { return RESULT_NONE; }
    RESULT read(const data::Record&) override { return RESULT_NONE; }
    RESULT setProperty(const std::string&, const data::Record&, const Order&) override {
        return RESULT_NO_PROPERTY;
    }
    RESULT getProperty(const std::string&, data::Record&, Order&) override {
        return RESULT_NO_PROPERTY;
    }
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}
};

// As BasicComponent, except that run-later items, write and read answer 3 (done, with nothing
// to do): the answers the service bundles' components give.
class PassiveComponent : public BasicComponent {
public:
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
};

}  // namespace kiv
