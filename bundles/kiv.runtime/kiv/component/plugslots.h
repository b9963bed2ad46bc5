#pragma once
// Plug slots of the bundles' components: several components of one interface type
// (PlugSlotM<T>), or components held under one feature type, one (FeaturePlugSlotS<F>) or
// several (FeaturePlugSlotM<F>). A slot never owns what is plugged. Its owner hears of every
// plug taken or lost through onInstallPlug / onUninstallPlug; a plugged component that is
// released leaves the slot, and while the owner hears of that, releasing() names it: it is being
// destroyed and must not be called. F is a feature handle type with a static featureId(), such
// as kiv::TypedFeature. Used on the owner's thread.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "kiv/component/componentslothelper.h"
#include "kiv/component/feature.h"
#include "kiv/component/icomponentwrapper.h"

namespace kiv {

class IComponent;

// The bookkeeping of a multiple slot: plugged components in plug order, each with an optional
// feature handle.
class MultiplePlugSlot : protected ComponentSlotHelper, private IComponentWrapper {
public:
    MultiplePlugSlot(const MultiplePlugSlot&) = delete;
    MultiplePlugSlot& operator=(const MultiplePlugSlot&) = delete;

    const std::string& name() const { return name_; }
    // Unplugs one component (false when it is not plugged), or every component in plug order for
    // null (true). The owner is told before the slot lets go of each.
    bool unplug(IComponent* component);
    void clear() { unplug(nullptr); }

    bool contains(const IComponent* component) const { return indexOf(component) >= 0; }
    // Position in plug order, or -1.
    int indexOf(const IComponent* component) const;
    std::size_t count() const { return entries_.size(); }
    // The component at that position, or null.
    IComponent* at(std::size_t index) const;
    // Appends the plugged components in plug order.
    void appendTo(std::vector<IComponent*>& out) const;
    // The plugged component whose release is being announced, or null.
    IComponent* releasing() const { return releasing_; }

protected:
    MultiplePlugSlot(std::string name, IComponent* owner);
    // Lets go of every component quietly: the owner is going.
    ~MultiplePlugSlot();

    // Appends the component (the caller has checked it), connects and tells the owner.
    void add(IComponent* component, std::unique_ptr<Feature> handle);
    Feature* handleAt(std::size_t index) const;

private:
    struct Entry {
        IComponent* component;
        std::unique_ptr<Feature> handle;
    };

    void onComponentRelease(IComponent* component) override;
    void unplugAt(std::size_t index, bool disconnect);

    std::string name_;
    IComponent* owner_;
    std::vector<Entry> entries_;
    IComponent* releasing_ = nullptr;
};

// Several components that implement T (checked with dynamic_cast), in plug order.
template <class T>
class PlugSlotM : public MultiplePlugSlot {
public:
    PlugSlotM(std::string name, IComponent* owner) : MultiplePlugSlot(std::move(name), owner) {}

    // False for null, a component that is not a T, or one plugged already.
    bool plug(IComponent* component) {
        if (component == nullptr || dynamic_cast<T*>(component) == nullptr || contains(component)) {
            return false;
        }
        add(component, nullptr);
        return true;
    }
    // The component at that position as a T, or null.
    T* typedAt(std::size_t index) const { return dynamic_cast<T*>(at(index)); }
};

// Several components held under the feature type of F, in plug order.
template <class F>
class FeaturePlugSlotM : public MultiplePlugSlot {
public:
    FeaturePlugSlotM(std::string name, IComponent* owner)
        : MultiplePlugSlot(std::move(name), owner) {}

    // False for null, a component plugged already, or one whose class lacks the feature.
    bool plug(IComponent* component) {
        if (component == nullptr || contains(component)) return false;
        auto handle = std::make_unique<F>();
        if (!handle->____attach(F::featureId(), component)) return false;
        add(component, std::move(handle));
        return true;
    }
    // The feature handle of the component at that position, or null.
    F* featureAt(std::size_t index) const { return static_cast<F*>(handleAt(index)); }
};

// One component held under the feature type of F.
template <class F>
class FeaturePlugSlotS : protected ComponentSlotHelper, private IComponentWrapper {
public:
    FeaturePlugSlotS(std::string name, IComponent* owner) : name_(std::move(name)), owner_(owner) {
        feature_.____attach(F::featureId(), nullptr);
    }
    // Lets go quietly: the owner is going.
    ~FeaturePlugSlotS() { disconnect(feature_.component(), this); }
    FeaturePlugSlotS(const FeaturePlugSlotS&) = delete;
    FeaturePlugSlotS& operator=(const FeaturePlugSlotS&) = delete;

    const std::string& name() const { return name_; }
    // Unplugs what is plugged, then binds the component when its class has the feature; true
    // when it is bound.
    bool plug(IComponent* component) {
        unplug();
        if (component == nullptr || !feature_.____attach(F::featureId(), component)) {
            feature_.____attach(F::featureId(), nullptr);
            return false;
        }
        connect(component, this);
        onInstallPlugToSlot(owner_, name_, component);
        return true;
    }
    // Tells the owner, then lets go of the plugged component.
    void unplug() {
        IComponent* plugged = feature_.component();
        if (plugged == nullptr) return;
        onUninstallPlugFromSlot(owner_, name_, plugged);
        disconnect(plugged, this);
        feature_.____attach(F::featureId(), nullptr);
    }
    IComponent* component() const { return feature_.component(); }
    F& feature() { return feature_; }
    IComponent* releasing() const { return releasing_; }

private:
    void onComponentRelease(IComponent* component) override {
        if (component != feature_.component()) return;
        releasing_ = component;
        onUninstallPlugFromSlot(owner_, name_, component);
        releasing_ = nullptr;
        feature_.____attach(F::featureId(), nullptr);
    }

    std::string name_;
    IComponent* owner_;
    F feature_;
    IComponent* releasing_ = nullptr;
};

}  // namespace kiv
