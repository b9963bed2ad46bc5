#pragma once
// kiv::kit::PlugTable: the plug-slot operations of a component class written once. The class
// lists its slots (the member, and the interface id a plug must answer or the feature it is
// held through) and forwards its IComponent plug operations to the table:
//
//   plugs_.slot(logText_, "kiv.gui.ITextEdit").featureSlot(module_);
//   bool getPlugs(const std::string& n, std::vector<IComponent*>& out) override {
//       return plugs_.getPlugs(n, out);
//   }
//
// or derives PlugsByTable<Base>, which forwards them and holds the table as plugs_.
//
// getPlugs matches slot names without regard to ASCII case; getPlug, installPlugToSlot,
// uninstallPlugFromSlot and the hook routing match them exactly, or also without regard to case
// in a table made namesIgnoringCase(). A slot with an interface id
// takes only a component whose class answers it (IComponent::as) and, when the slot gives its
// plug typed (get()), that is of the slot's C++ type; a feature slot takes any component and
// binds it only when it has the feature. A multiple slot (PlugSlotM,
// FeaturePlugSlotM) lists its plugs in plug order, and a removal takes the component named
// out of it (every one for no component). Removal without a slot name empties every slot the
// given component fits (every slot when none is given; feature slots always); one naming the
// slot empties it for a component it fits or none. Three rules replace that for the slot added
// last: heldOnly(), only the component it holds (or none) empties it, so a stale removal never
// evicts a newer plug; emptiedByName(), a removal naming the slot empties it whatever the
// component; emptiedUnnamed(), a removal naming no slot empties it whatever the component. Given
// heldOnly() and emptiedByName(), a removal naming the slot always empties it and one naming none
// only when it gives the component held. installedBy() and removedBy() make the slot added last be
// plugged and emptied through the class's own operations (ones a subclass extends, or ones
// with steps of their own) once the table has found that they reach it. listedWhenHeld() makes
// getPlugs list the single slot added last only while it holds a plug (not a null for it empty).

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/base/textwords.h"
#include "kiv/component/icomponent.h"

namespace kiv::kit {

class PlugTable {
public:
    using Hook = std::function<void(IComponent*)>;

    // A single slot (PlugSlotS) whose plug must answer `interfaceId`.
    template <class Slot>
    PlugTable& slot(Slot& member, const char* interfaceId, Hook onInstall = {},
                    Hook onUninstall = {}) {
        return add(single(member, interfaceId, std::move(onInstall), std::move(onUninstall)));
    }
    // A single feature slot (FeaturePlugSlotS).
    template <class Slot>
    PlugTable& featureSlot(Slot& member, Hook onInstall = {}, Hook onUninstall = {}) {
        return add(single(member, nullptr, std::move(onInstall), std::move(onUninstall)));
    }
    // A multiple slot (PlugSlotM) whose plugs must answer `interfaceId`; null for a
    // multiple feature slot.
    template <class Slot>
    PlugTable& multiSlot(Slot& member, const char* interfaceId, Hook onInstall = {},
                         Hook onUninstall = {}) {
        return add(Row{member.name(), interfaceId, [] { return nullptr; },
                       [&member](std::vector<IComponent*>& out) { member.components(out); },
                       [&member](IComponent* c) { return member.add(c); },
                       [&member](IComponent* c) { member.remove(c); }, &TypeOf<Slot>::is,
                       std::move(onInstall), std::move(onUninstall), 0u, true});
    }
    PlugTable& heldOnly() { return lastRemoval(kHeld); }
    PlugTable& emptiedByName() { return lastRemoval(kByName); }
    PlugTable& emptiedUnnamed() { return lastRemoval(kUnnamed); }
    PlugTable& listedWhenHeld() {
        if (!rows_.empty() && !rows_.back().multiple) {
            Row& row = rows_.back();
            row.list = [get = row.get, list = std::move(row.list)](std::vector<IComponent*>& out) {
                if (get() != nullptr) list(out);
            };
        }
        return *this;
    }
    // Every operation finds slot names without regard to ASCII case.
    PlugTable& namesIgnoringCase() {
        ignoreCase_ = true;
        return *this;
    }
    PlugTable& installedBy(std::function<bool(IComponent*)> plug) {
        if (!rows_.empty()) rows_.back().plug = std::move(plug);
        return *this;
    }
    PlugTable& removedBy(Hook remove) {
        if (!rows_.empty()) rows_.back().remove = std::move(remove);
        return *this;
    }

    // What the single slot holds; null for a multiple slot.
    IComponent* getPlug(const std::string& name) const {
        const Row* row = exact(name);
        return row != nullptr ? row->get() : nullptr;
    }
    // Appends what the slot holds (null for an empty single slot); false for an unknown name.
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
        const Row* row = caseBlind(name);
        if (row == nullptr) return false;
        row->list(out);
        return true;
    }
    // False for an unknown name, a null component or one the slot does not take.
    bool install(const std::string& name, IComponent* plug) const {
        const Row* row = exact(name);
        if (row == nullptr || !takes(*row, plug)) return false;
        return row->plug(plug);
    }
    // Like install, but a component a single slot does not take (or null) empties it; a
    // multiple slot refuses it as install does.
    bool put(const std::string& name, IComponent* plug) const {
        const Row* row = exact(name);
        if (row == nullptr) return false;
        if (takes(*row, plug)) return row->plug(plug);
        if (row->multiple) return false;
        row->remove(nullptr);
        return true;
    }
    void uninstall(const std::string& name, IComponent* plug) const {
        if (name.empty()) {
            for (const Row& row : rows_) {
                if (removes(row, plug, false)) row.remove(plug);
            }
            return;
        }
        const Row* row = exact(name);
        if (row != nullptr && removes(*row, plug, true)) row->remove(plug);
    }
    // Empties every slot, with its notifications.
    void unplugAll() const {
        for (const Row& row : rows_) row.remove(nullptr);
    }
    // The class's onInstallPlug and onUninstallPlug: the slot's hook, when it has one. False
    // when no hook ran, so the class can hand the notice on.
    bool routeInstall(const std::string& name, IComponent* plug) const {
        const Row* row = exact(name);
        if (row == nullptr || !row->onInstall) return false;
        row->onInstall(plug);
        return true;
    }
    bool routeUninstall(const std::string& name, IComponent* plug) const {
        const Row* row = exact(name);
        if (row == nullptr || !row->onUninstall) return false;
        row->onUninstall(plug);
        return true;
    }

private:
    // The removal rules of a row: none is the fitting rule.
    static constexpr unsigned kHeld = 1;
    static constexpr unsigned kByName = 2;
    static constexpr unsigned kUnnamed = 4;

    struct Row {
        std::string name;
        const char* interfaceId;  // null: a feature slot
        std::function<IComponent*()> get;
        std::function<void(std::vector<IComponent*>&)> list;
        std::function<bool(IComponent*)> plug;
        std::function<void(IComponent*)> remove;  // null: everything held
        bool (*typed)(IComponent*);               // the slot's C++ type check
        Hook onInstall;
        Hook onUninstall;
        unsigned removal;
        bool multiple;
    };

    // Of the C++ type a slot's get() gives, when it has one (a multiple slot has none).
    template <class Slot, class = void>
    struct TypeOf {
        static bool is(IComponent*) { return true; }
    };
    template <class Slot>
    struct TypeOf<
        Slot, std::enable_if_t<std::is_pointer_v<decltype(std::declval<const Slot&>().get())>>> {
        static bool is(IComponent* c) {
            return dynamic_cast<decltype(std::declval<const Slot&>().get())>(c) != nullptr;
        }
    };

    template <class Slot>
    static Row single(Slot& member, const char* interfaceId, Hook onInstall, Hook onUninstall) {
        return Row{member.name(),
                   interfaceId,
                   [&member] { return member.component(); },
                   [&member](std::vector<IComponent*>& out) { out.push_back(member.component()); },
                   [&member](IComponent* c) { return member.plug(c); },
                   [&member](IComponent*) { member.unplug(); },
                   &TypeOf<Slot>::is,
                   std::move(onInstall),
                   std::move(onUninstall),
                   0u,
                   false};
    }
    // A row's name as its size and folded ends, compared without touching the row.
    struct NameKey {
        std::size_t size;
        FoldedEnds ends;
    };

    PlugTable& add(Row row) {
        keys_.push_back(NameKey{row.name.size(), foldedEnds(row.name.data(), row.name.size())});
        rows_.push_back(std::move(row));
        return *this;
    }
    PlugTable& lastRemoval(unsigned rule) {
        if (!rows_.empty()) rows_.back().removal |= rule;
        return *this;
    }

    const Row* exact(const std::string& name) const {
        if (ignoreCase_) return caseBlind(name);
        for (const Row& row : rows_) {
            if (row.name == name) return &row;
        }
        return nullptr;
    }
    // The row of the name without regard to ASCII case: the keys decide up to 16 bytes.
    const Row* caseBlind(const std::string& name) const {
        const std::size_t size = name.size();
        const FoldedEnds ends = foldedEnds(name.data(), size);
        for (std::size_t at = 0; at < keys_.size(); ++at) {
            const NameKey& key = keys_[at];
            if (key.size == size && key.ends == ends &&
                (size <= 16 || equalsIgnoringCase(rows_[at].name, name))) {
                return &rows_[at];
            }
        }
        return nullptr;
    }
    static bool fits(const Row& row, IComponent* plug) {
        if (plug == nullptr) return false;
        return row.interfaceId == nullptr || plug->as(row.interfaceId) != nullptr;
    }
    // Whether an install reaches the slot: it fits and is of the slot's type (a multiple slot
    // checks its type when it adds).
    static bool takes(const Row& row, IComponent* plug) {
        return fits(row, plug) && row.typed(plug);
    }
    // Whether a removal of `plug` (by the slot's name or by none) reaches the row.
    static bool removes(const Row& row, IComponent* plug, bool named) {
        if (plug == nullptr) return true;
        if ((row.removal & (named ? kByName : kUnnamed)) != 0) return true;
        if ((row.removal & kHeld) != 0) return row.get() == plug;
        return row.interfaceId == nullptr || fits(row, plug);
    }

    std::vector<Row> rows_;
    std::vector<NameKey> keys_;  // one a row, in the rows' order
    bool ignoreCase_ = false;
};

// A component class (Base derives IComponent) whose plug operations and plug notices go to
// its table, plugs_, filled by the class's constructor. getPlug stays the base's: what a class
// answers by name is its own (a class answering its slots returns plugs_.getPlug). A class
// overrides any of the others to answer more (calling these for its slots).
template <class Base>
class PlugsByTable : public Base {
public:
    using Base::Base;

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return plugs_.install(name, plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        plugs_.uninstall(name, plug);
    }
    void onInstallPlug(const std::string& name, IComponent* plug) override {
        plugs_.routeInstall(name, plug);
    }
    void onUninstallPlug(const std::string& name, IComponent* plug) override {
        plugs_.routeUninstall(name, plug);
    }

protected:
    PlugTable plugs_;
};

}  // namespace kiv::kit
