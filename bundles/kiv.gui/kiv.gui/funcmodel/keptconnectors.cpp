#include "kiv.gui/funcmodel/keptconnectors.h"

#include <cstdint>

namespace ds {

std::size_t KeptConnectors::slotOf(const Key& key) const {
    const auto mix = (reinterpret_cast<std::uintptr_t>(key.first) >> 4) * 0x9E3779B97F4A7C15ull ^
                     (reinterpret_cast<std::uintptr_t>(key.second) >> 4);
    return std::size_t((mix * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

void KeptConnectors::grow() {
    std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
    old.swap(slots_);
    used_ = 0;
    count_ = 0;
    for (Slot& slot : old) {
        if (slot.connector != nullptr) place(slot.key, std::move(slot.connector));
    }
}

void KeptConnectors::place(Key key, std::unique_ptr<Connector> connector) {
    std::size_t i = slotOf(key);
    while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
    slots_[i].key = key;
    slots_[i].connector = std::move(connector);
    slots_[i].used = true;
    ++used_;
    ++count_;
}

void KeptConnectors::add(std::unique_ptr<Connector> connector) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    const Key key(connector->a.port.weakRef(), connector->b.port.weakRef());
    place(key, std::move(connector));
}

std::unique_ptr<Connector> KeptConnectors::take(const kiv::data::RecordRef& from,
                                                const kiv::data::RecordRef& to) {
    if (count_ == 0) return nullptr;
    const Key wanted(from.weakRef(), to.weakRef());
    for (std::size_t i = slotOf(wanted); slots_[i].used; i = (i + 1) & (slots_.size() - 1)) {
        if (slots_[i].key == wanted && slots_[i].connector != nullptr) {
            --count_;
            return std::move(slots_[i].connector);
        }
    }
    return nullptr;
}

void KeptConnectors::clear() {
    for (Slot& slot : slots_) {
        slot.connector.reset();
        slot.used = false;
    }
    used_ = 0;
    count_ = 0;
}

}  // namespace ds
