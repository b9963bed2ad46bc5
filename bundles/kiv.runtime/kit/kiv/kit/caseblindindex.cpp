#include "kiv/kit/caseblindindex.h"

#include <utility>

#include "kiv/base/textwords.h"

namespace kiv::kit {

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// The size and the folded first, middle and last eight bytes (a shorter name packed into one
// word), so that a long name hashes about as fast as a short one; names that differ only
// between those words are told apart by the comparison. The table takes the top bits of the
// hash mixed once more.
std::uint64_t foldedHash(const std::string& name) {
    const std::size_t size = name.size();
    const char* text = name.data();
    if (size < 8) return (size + foldTextWord(packShortText(text, size))) * kMultiplier;
    const std::uint64_t head = foldTextWord(loadTextWord<std::uint64_t>(text));
    const std::uint64_t tail = foldTextWord(loadTextWord<std::uint64_t>(text + size - 8));
    std::uint64_t hash = ((size ^ head) * kMultiplier ^ tail) * kMultiplier;
    if (size > 16) {
        hash =
            (hash ^ foldTextWord(loadTextWord<std::uint64_t>(text + size / 2 - 4))) * kMultiplier;
    }
    return hash;
}

// Whether the name folded is `folded`, a text of the same size.
bool foldsTo(const std::string& name, const std::string& folded) {
    const std::size_t size = name.size();
    if (size < 8)
        return foldTextWord(packShortText(name.data(), size)) == packShortText(folded.data(), size);
    return eachTextWord(name.data(), size, [&](std::uint64_t word, std::size_t at) {
        return foldTextWord(word) == loadTextWord<std::uint64_t>(folded.data() + at);
    });
}

std::string foldedCopy(const std::string& name) {
    std::string folded = name;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

}  // namespace

std::size_t CaseBlindIndex::firstPlace(std::uint64_t hash) const {
    return static_cast<std::size_t>((hash ^ (hash >> 29)) * kMultiplier >> shift_);
}

std::size_t CaseBlindIndex::placeOf(const std::string& name, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = firstPlace(hash);; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.entry == nullptr) return at;
        if (slot.hash == hash && slot.folded.size() == name.size() && foldsTo(name, slot.folded)) {
            return at;
        }
    }
}

const PropertyEntry* CaseBlindIndex::find(const std::string& name) const {
    if (count_ == 0) return nullptr;
    return slots_[placeOf(name, foldedHash(name))].entry;
}

bool CaseBlindIndex::add(const std::string& name, const PropertyEntry* entry) {
    if (entry == nullptr) return false;
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::uint64_t hash = foldedHash(name);
    Slot& slot = slots_[placeOf(name, hash)];
    if (slot.entry != nullptr) return false;
    slot = Slot{hash, entry, foldedCopy(name)};
    ++count_;
    return true;
}

void CaseBlindIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 8 : old.size() * 2);
    shift_ = old.empty() ? 61 : shift_ - 1;
    const std::size_t mask = slots_.size() - 1;
    for (Slot& slot : old) {
        if (slot.entry == nullptr) continue;
        std::size_t at = firstPlace(slot.hash);
        while (slots_[at].entry != nullptr) at = (at + 1) & mask;
        slots_[at] = std::move(slot);
    }
}

}  // namespace kiv::kit
