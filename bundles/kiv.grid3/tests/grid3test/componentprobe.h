#pragma once
// ComponentProbe<I>: the part every probe of the test bundle shares: a component of the
// interface I, properties by the running bundle's rows, the customary answers of kiv::IComponent
// (no plugs, ready, 3 for run-later items, write and read) and the journal of the calls
// (procedure "journal", probejournal.h). Each probe's operations note their calls and answer 3,
// or true for the plug operations, leaving outputs as they came.

#include <list>
#include <string>
#include <vector>

#include "kiv/kit/accessors.h"
#include "probejournal.h"

namespace grid3test {

template <class I>
class ComponentProbe : public kiv::kit::PropertiesByName<I> {
public:
    ComponentProbe(kiv::MetaObject* meta, IComponent* parent) {
        this->runtimeData().create(meta, this, parent, true);
    }
    ~ComponentProbe() override { this->runtimeData().release(); }

    RESULT journal(std::vector<std::string>& out) {
        out = journal_.lines();
        return kiv::RESULT_OK;
    }

    // kiv::IComponent
    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<kiv::data::Variant>&) override { return kiv::RESULT_OK; }
    RESULT write(kiv::data::Record&) override { return kiv::RESULT_OK; }
    RESULT read(const kiv::data::Record&) override { return kiv::RESULT_OK; }
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}

protected:
    template <class... Args>
    RESULT note(const char* operation, const Args&... args) {
        journal_.add(operation, args...);
        return kiv::RESULT_OK;
    }

private:
    ProbeJournal journal_;
};

}  // namespace grid3test
