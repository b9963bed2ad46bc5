#pragma once
// The data kernel's plug slots typed by a feature: a single slot and a multiple slot. Built on
// the runtime's ComponentSlotHelper and kiv::Feature; they give way to the runtime's feature
// plug-slot templates once those exist.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv/component/componentslothelper.h"
#include "kiv/component/feature.h"
#include "kiv/component/icomponentwrapper.h"

namespace kiv::dkmkernel {

// At most one component offering the feature. The feature's definition is looked up when the
// slot is built: without one the slot never binds. Destruction lets go without notices.
class FeatureSlot : public IComponentWrapper, protected ComponentSlotHelper {
public:
    FeatureSlot(const std::string& name, const std::string& featureId, IComponent* owner);
    ~FeatureSlot();
    FeatureSlot(const FeatureSlot&) = delete;
    FeatureSlot& operator=(const FeatureSlot&) = delete;

    // Replaces the component held (notices both ways); a component without the feature leaves
    // the slot empty. Always true.
    bool plug(IComponent* component);
    bool unplug();
    IComponent* get() const { return feature_.component(); }
    Feature& feature() { return feature_; }
    const std::string& name() const { return name_; }

    void onComponentRelease(IComponent* component) override;

private:
    std::string name_;
    IComponent* owner_;
    Feature feature_;
};

// Any number of distinct components offering the feature, in plugging order.
class FeatureSlotList : public IComponentWrapper, protected ComponentSlotHelper {
public:
    FeatureSlotList(const std::string& name, const std::string& featureId, IComponent* owner);
    ~FeatureSlotList();
    FeatureSlotList(const FeatureSlotList&) = delete;
    FeatureSlotList& operator=(const FeatureSlotList&) = delete;

    // False for a component already held or without the feature.
    bool plug(IComponent* component);
    // Null empties the slot (true); false for a component not held.
    bool unplug(IComponent* component);
    void clear();
    // The components in plugging order.
    std::vector<IComponent*> components() const;
    // The feature handles in plugging order (for calls by name).
    std::vector<Feature*> features() const;
    int count() const { return static_cast<int>(entries_.size()); }
    const std::string& name() const { return name_; }

    void onComponentRelease(IComponent* component) override;

private:
    struct Entry {
        Feature feature;
        IComponent* component;
        int position;
    };
    void removeAt(int position);
    // Removes the entry of a held component, with its notice; `disconnectIt` as the release
    // notice does not need it.
    bool take(IComponent* component, bool disconnectIt);

    std::string name_;
    std::string featureId_;
    IComponent* owner_;
    std::vector<Entry*> entries_;                                // plugging order
    std::map<IComponent*, std::unique_ptr<Entry>> byComponent_;  // owns the entries
};

}  // namespace kiv::dkmkernel
