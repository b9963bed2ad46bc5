#include "kiv/kit/caseblindindex.h"

#include <utility>

#include "kiv/base/textwords.h"

namespace kiv::kit {

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
// The bit a small ASCII letter has and its capital has not, in each byte.
constexpr std::uint64_t kCaseBits = 0x2020202020202020ull;

// The size and the first, middle and last eight bytes with their case bits set (a shorter name
// packed into one word), so that a long name hashes about as fast as a short one and names
// equal without regard to case hash alike; names that differ only between those words, or only
// in a case bit of a byte that is no letter, are told apart by the comparison. The table takes
// the top bits of the hash mixed once more.
std::uint64_t caseBlindHash(const std::string& name) {
    const std::size_t size = name.size();
    const char* text = name.data();
    if (size < 8) return (size + (packShortText(text, size) | kCaseBits)) * kMultiplier;
    const std::uint64_t head = loadTextWord<std::uint64_t>(text) | kCaseBits;
    const std::uint64_t tail = loadTextWord<std::uint64_t>(text + size - 8) | kCaseBits;
    std::uint64_t hash = ((size ^ head) * kMultiplier ^ tail) * kMultiplier;
    if (size > 16) {
        hash =
            (hash ^ (loadTextWord<std::uint64_t>(text + size / 2 - 4) | kCaseBits)) * kMultiplier;
    }
    return hash;
}

// Whether the name folded is the folded text at the start of `foldedAndLetters`, of the
// name's size: a byte of the name with the case bit set where the folded text has a small
// letter is the folded byte exactly then.
bool foldsTo(const std::string& name, const std::string& foldedAndLetters) {
    const std::size_t size = name.size();
    const char* folded = foldedAndLetters.data();
    const char* letters = folded + size;
    if (size < 8) {
        return (packShortText(name.data(), size) | packShortText(letters, size)) ==
               packShortText(folded, size);
    }
    return eachTextWord(name.data(), size, [&](std::uint64_t word, std::size_t at) {
        return (word | loadTextWord<std::uint64_t>(letters + at)) ==
               loadTextWord<std::uint64_t>(folded + at);
    });
}

std::string foldedAndLettersOf(const std::string& name) {
    std::string text(2 * name.size(), '\0');
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        text[i] = c;
        if (c >= 'a' && c <= 'z') text[name.size() + i] = static_cast<char>(kCaseBits & 0xff);
    }
    return text;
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
        if (slot.hash == hash && slot.foldedAndLetters.size() == 2 * name.size() &&
            foldsTo(name, slot.foldedAndLetters)) {
            return at;
        }
    }
}

const PropertyEntry* CaseBlindIndex::find(const std::string& name) const {
    if (count_ == 0) return nullptr;
    return slots_[placeOf(name, caseBlindHash(name))].entry;
}

bool CaseBlindIndex::add(const std::string& name, const PropertyEntry* entry) {
    if (entry == nullptr) return false;
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::uint64_t hash = caseBlindHash(name);
    Slot& slot = slots_[placeOf(name, hash)];
    if (slot.entry != nullptr) return false;
    slot = Slot{hash, entry, foldedAndLettersOf(name)};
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
