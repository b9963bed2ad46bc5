#pragma once
// kiv::kit::PlugTable: the plug-slot operations of a component class written once. The class
// lists its single slots (the member, and the interface id a plug must answer or the feature
// it is held through) and forwards its IComponent plug operations to the table:
//
//   plugs_.slot(logText_, "kiv.gui.ITextEdit").featureSlot(module_);
//   bool getPlugs(const std::string& n, std::vector<IComponent*>& out) override {
//       return plugs_.getPlugs(n, out);
//   }
//
// getPlugs matches slot names without regard to ASCII case; getPlug, installPlugToSlot,
// uninstallPlugFromSlot and the hook routing match them exactly. A slot with an interface id
// takes only a component whose class answers it (IComponent::as); a feature slot takes any
// component and binds it only when it has the feature. Removal without a slot name empties
// every slot the given component fits (every slot when none is given; feature slots always).

#include <functional>
#include <string>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/icomponent.h"

namespace kiv::kit {

class PlugTable {
public:
    using Hook = std::function<void(IComponent*)>;

    // A single slot (PlugSlotS) whose plug must answer `interfaceId`.
    template <class Slot>
    PlugTable& slot(Slot& member, const char* interfaceId, Hook onInstall = {},
                    Hook onUninstall = {}) {
        rows_.push_back(Row{member.name(), interfaceId, [&member] { return member.component(); },
                            [&member](IComponent* c) { return member.plug(c); },
                            [&member] { member.unplug(); }, std::move(onInstall),
                            std::move(onUninstall)});
        return *this;
    }
    // A single feature slot (FeaturePlugSlotS).
    template <class Slot>
    PlugTable& featureSlot(Slot& member, Hook onInstall = {}, Hook onUninstall = {}) {
        rows_.push_back(Row{member.name(), nullptr, [&member] { return member.component(); },
                            [&member](IComponent* c) { return member.plug(c); },
                            [&member] { member.unplug(); }, std::move(onInstall),
                            std::move(onUninstall)});
        return *this;
    }

    IComponent* getPlug(const std::string& name) const {
        const Row* row = exact(name);
        return row != nullptr ? row->get() : nullptr;
    }
    // Appends what the slot holds (null for an empty slot); false for an unknown name.
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
        for (const Row& row : rows_) {
            if (equalsIgnoringCase(row.name, name)) {
                out.push_back(row.get());
                return true;
            }
        }
        return false;
    }
    // False for an unknown name, a null component or one the slot does not take.
    bool install(const std::string& name, IComponent* plug) const {
        const Row* row = exact(name);
        if (row == nullptr || !fits(*row, plug)) return false;
        return row->plug(plug);
    }
    void uninstall(const std::string& name, IComponent* plug) const {
        if (name.empty()) {
            for (const Row& row : rows_) {
                if (plug == nullptr || row.interfaceId == nullptr || fits(row, plug)) row.unplug();
            }
            return;
        }
        const Row* row = exact(name);
        if (row != nullptr &&
            (plug == nullptr || row->interfaceId == nullptr || fits(*row, plug))) {
            row->unplug();
        }
    }
    // Empties every slot, with its notifications.
    void unplugAll() const {
        for (const Row& row : rows_) row.unplug();
    }
    // The class's onInstallPlug and onUninstallPlug: the slot's hook, when it has one.
    void routeInstall(const std::string& name, IComponent* plug) const {
        const Row* row = exact(name);
        if (row != nullptr && row->onInstall) row->onInstall(plug);
    }
    void routeUninstall(const std::string& name, IComponent* plug) const {
        const Row* row = exact(name);
        if (row != nullptr && row->onUninstall) row->onUninstall(plug);
    }

private:
    struct Row {
        std::string name;
        const char* interfaceId;  // null: a feature slot
        std::function<IComponent*()> get;
        std::function<bool(IComponent*)> plug;
        std::function<void()> unplug;
        Hook onInstall;
        Hook onUninstall;
    };

    const Row* exact(const std::string& name) const {
        for (const Row& row : rows_) {
            if (row.name == name) return &row;
        }
        return nullptr;
    }
    static bool fits(const Row& row, IComponent* plug) {
        if (plug == nullptr) return false;
        return row.interfaceId == nullptr || plug->as(row.interfaceId) != nullptr;
    }

    std::vector<Row> rows_;
};

}  // namespace kiv::kit
