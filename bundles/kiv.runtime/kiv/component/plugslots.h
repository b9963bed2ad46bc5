#pragma once
// Typed plug slots: named members through which a component holds the components plugged into
// it. A slot observes the release of what it holds, tells its owner of every plug installed or
// removed (onInstallPlug, onUninstallPlug) and never releases a plugged component itself. While
// the owner hears that a plugged component is being released, releasing() names it: it is
// being destroyed and must not be called.
//
// PlugSlotS and PlugSlotM hold components of the interface class I (when I names its interface
// id as kInterfaceId, the component's class must also answer that id through as()),
// FeaturePlugSlotS and FeaturePlugSlotM hold them through a feature handle F (a kiv::Feature
// with its type id as F::kType, whose constructor takes an optional component and binds it only
// when it has the feature, such as kiv::TypedFeature). Used on the owner's thread only.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv/component/componentslothelper.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/icomponentwrapper.h"
#include "kiv/component/interfacecast.h"

namespace kiv {

namespace detail {

// The component as an I, or null.
template <class I>
I* viewAs(IComponent* component) {
    if constexpr (HasInterfaceId<I>::value) {
        return interfaceCast<I>(component, I::kInterfaceId);
    } else {
        return component != nullptr ? dynamic_cast<I*>(component) : nullptr;
    }
}

// What every slot has: its name, its owner and the reports to the owner.
class PlugSlotBase : public IComponentWrapper, protected ComponentSlotHelper {
public:
    PlugSlotBase(const std::string& name, IComponent* owner) : name_(name), owner_(owner) {}
    PlugSlotBase(const PlugSlotBase&) = delete;
    PlugSlotBase& operator=(const PlugSlotBase&) = delete;

    const std::string& name() const { return name_; }
    IComponent* owner() const { return owner_; }
    // The plugged component whose release the owner is hearing of, else null.
    IComponent* releasing() const { return releasing_; }

protected:
    ~PlugSlotBase() = default;

    void attachTo(IComponent* plug) {
        connect(plug, this);
        onInstallPlugToSlot(owner_, name_, plug);
    }
    // Tells the owner first, while the plug is still connected.
    void detachFrom(IComponent* plug) {
        onUninstallPlugFromSlot(owner_, name_, plug);
        disconnect(plug, this);
    }
    // The plug is being released: the owner hears of it while releasing() names it.
    void reportReleased(IComponent* plug) {
        IComponent* outer = releasing_;
        releasing_ = plug;
        onUninstallPlugFromSlot(owner_, name_, plug);
        releasing_ = outer;
    }
    void disconnectSilently(IComponent* plug) { disconnect(plug, this); }

private:
    std::string name_;
    IComponent* owner_;
    IComponent* releasing_ = nullptr;
};

// The entries of a multiple slot in plug order, each knowing its position, with an index by
// plugged component. Value is what an entry holds besides its component.
template <class Value>
class PlugEntries {
public:
    struct Entry {
        IComponent* component = nullptr;
        Value value;
        int position = 0;
    };

    bool contains(const IComponent* component) const { return index_.count(component) != 0; }
    int count() const { return static_cast<int>(entries_.size()); }
    const std::vector<std::unique_ptr<Entry>>& entries() const { return entries_; }

    Entry& append(IComponent* component, Value value) {
        auto entry = std::make_unique<Entry>();
        entry->component = component;
        entry->value = std::move(value);
        entry->position = count();
        Entry& added = *entry;
        index_.emplace(component, entry.get());
        entries_.push_back(std::move(entry));
        return added;
    }
    // The entry's position, -1 when the component is not held.
    int positionOf(const IComponent* component) const {
        auto found = index_.find(component);
        return found != index_.end() ? found->second->position : -1;
    }
    // Frees the entry at `position` and renumbers the entries behind it.
    void removeAt(int position) {
        if (position < 0 || position >= count()) return;
        index_.erase(entries_[position]->component);
        entries_.erase(entries_.begin() + position);
        for (int i = position; i < count(); ++i) entries_[i]->position = i;
    }
    // Empties the index, then hands the entries over in plug order.
    std::vector<std::unique_ptr<Entry>> takeAll() {
        index_.clear();
        std::vector<std::unique_ptr<Entry>> taken;
        taken.swap(entries_);
        return taken;
    }

private:
    std::vector<std::unique_ptr<Entry>> entries_;
    std::map<const IComponent*, Entry*> index_;
};

// A slot holding at most one component; the subclass keeps the typed view of it.
class SinglePlugSlot : public PlugSlotBase {
public:
    using PlugSlotBase::PlugSlotBase;

    IComponent* component() const { return plugged_; }

    // The plugged component is reported removed and disconnected, then forgotten.
    bool unplug() {
        if (plugged_ == nullptr) return true;
        IComponent* plug = plugged_;
        detachFrom(plug);
        if (plugged_ == plug) forget();
        return true;
    }
    // The plugged component is being released: reported and forgotten, whatever is passed.
    void onComponentRelease(IComponent*) override {
        if (plugged_ == nullptr) return;
        IComponent* plug = plugged_;
        reportReleased(plug);
        if (plugged_ == plug) forget();
    }

protected:
    ~SinglePlugSlot() {
        if (plugged_ != nullptr) disconnectSilently(plugged_);
    }
    void take(IComponent* plug) {
        plugged_ = plug;
        attachTo(plug);
    }
    virtual void forgetTyped() = 0;

private:
    void forget() {
        plugged_ = nullptr;
        forgetTyped();
    }

    IComponent* plugged_ = nullptr;
};

// A slot holding components in plug order, each once; Value is what an entry keeps besides
// the component (its typed view or its feature handle).
template <class Value>
class MultiPlugSlot : public PlugSlotBase {
public:
    using PlugSlotBase::PlugSlotBase;

    // A null component empties the slot; false for a component that is not plugged.
    bool remove(IComponent* component) {
        if (component == nullptr) {
            clear();
            return true;
        }
        const int position = entries_.positionOf(component);
        if (position < 0) return false;
        detachFrom(component);
        entries_.removeAt(entries_.positionOf(component));
        return true;
    }
    void removeAt(int position) {
        if (position < 0 || position >= count()) return;
        remove(entries_.entries()[position]->component);
    }
    void clear() {
        for (auto& entry : entries_.takeAll()) detachFrom(entry->component);
    }
    int count() const { return entries_.count(); }
    bool contains(const IComponent* component) const { return entries_.contains(component); }
    // Appends the plugged components in plug order.
    void components(std::vector<IComponent*>& out) const {
        for (const auto& entry : entries_.entries()) out.push_back(entry->component);
    }

    void onComponentRelease(IComponent* component) override {
        const int position = entries_.positionOf(component);
        if (position < 0) return;
        reportReleased(component);
        entries_.removeAt(entries_.positionOf(component));
    }

protected:
    ~MultiPlugSlot() {
        for (auto& entry : entries_.takeAll()) disconnectSilently(entry->component);
    }
    void append(IComponent* component, Value value) {
        entries_.append(component, std::move(value));
        attachTo(component);
    }
    const Value* valueAt(int position) const {
        return position >= 0 && position < count() ? &entries_.entries()[position]->value : nullptr;
    }

private:
    PlugEntries<Value> entries_;
};

}  // namespace detail

// At most one component of interface I.
template <class I>
class PlugSlotS : public detail::SinglePlugSlot {
public:
    PlugSlotS(const std::string& name, IComponent* owner) : SinglePlugSlot(name, owner) {}

    // The old plug goes (reported), then the component is taken when it is an I. Always true:
    // a component of another kind leaves the slot empty.
    bool plug(IComponent* component) {
        unplug();
        I* typed = detail::viewAs<I>(component);
        if (typed == nullptr) return true;
        typed_ = typed;
        take(component);
        return true;
    }
    I* get() const { return typed_; }

private:
    void forgetTyped() override { typed_ = nullptr; }

    I* typed_ = nullptr;
};

// Components of interface I in plug order, each at most once.
template <class I>
class PlugSlotM : public detail::MultiPlugSlot<I*> {
public:
    PlugSlotM(const std::string& name, IComponent* owner)
        : detail::MultiPlugSlot<I*>(name, owner) {}

    // False for a null component, one that is no I, and one already plugged.
    bool add(IComponent* component) {
        I* typed = detail::viewAs<I>(component);
        if (typed == nullptr || this->contains(component)) return false;
        this->append(component, typed);
        return true;
    }
    I* at(int position) const {
        I* const* typed = this->valueAt(position);
        return typed != nullptr ? *typed : nullptr;
    }
};

// At most one component with the feature F.
template <class F>
class FeaturePlugSlotS : public detail::SinglePlugSlot {
public:
    FeaturePlugSlotS(const std::string& name, IComponent* owner) : SinglePlugSlot(name, owner) {}

    // The old plug goes (reported), then the handle binds the component when it has the
    // feature. Always true.
    bool plug(IComponent* component) {
        unplug();
        if (component != nullptr && handle_.____attach(F::kType, component)) take(component);
        return true;
    }
    void detach() { unplug(); }
    F& feature() { return handle_; }
    const F& feature() const { return handle_; }

private:
    void forgetTyped() override { handle_.____attach(F::kType, nullptr); }

    F handle_;
};

// Components with the feature F in plug order, each held through its own handle.
template <class F>
class FeaturePlugSlotM : public detail::MultiPlugSlot<std::unique_ptr<F>> {
public:
    FeaturePlugSlotM(const std::string& name, IComponent* owner)
        : detail::MultiPlugSlot<std::unique_ptr<F>>(name, owner) {}

    // False for a component already plugged and one without the feature.
    bool add(IComponent* component) {
        if (component == nullptr || this->contains(component)) return false;
        auto handle = std::make_unique<F>(component);
        if (!handle->isValid()) return false;
        this->append(component, std::move(handle));
        return true;
    }
    F* at(int position) const {
        const std::unique_ptr<F>* handle = this->valueAt(position);
        return handle != nullptr ? handle->get() : nullptr;
    }
};

}  // namespace kiv
