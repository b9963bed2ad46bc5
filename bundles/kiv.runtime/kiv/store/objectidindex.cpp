#include "kiv/store/objectidindex.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "kiv/base/hotinline.h"
#include "kiv/store/objectidpack.h"

#ifdef KIV_OBJECTID_PACK_SSE2
#include <emmintrin.h>
#endif

namespace kiv {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101ULL;

// The high bit of each byte of x (all below 0x80) that lies in [lo, hi].
constexpr uint64_t bytesWithin(uint64_t x, unsigned lo, unsigned hi) {
    return (x + kOnes * (0x80 - lo)) & ~(x + kOnes * (0x7F - hi)) & (kOnes * 0x80);
}

// The 32 bits of eight lowercase hex digits (the first in the lowest byte of `chars`); false
// when any byte is not one, so that two texts pack alike only when they are equal.
inline bool packDigits(uint64_t chars, uint32_t& out) {
    if ((chars & (kOnes * 0x80)) != 0) return false;
    const uint64_t digits = bytesWithin(chars, '0', '9') | bytesWithin(chars, 'a', 'f');
    if (digits != kOnes * 0x80) return false;
    // Each byte's value: its low four bits, plus 9 for a letter.
    uint64_t v = (chars & (kOnes * 0x0F)) + ((chars >> 6) & kOnes) * 9;
    // Two values a byte, then four a half, then eight in the low word.
    v = (v | (v >> 4)) & 0x00FF00FF00FF00FFULL;
    v = (v | (v >> 8)) & 0x0000FFFF0000FFFFULL;
    out = static_cast<uint32_t>(v | (v >> 16));
    return true;
}

uint64_t load64(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Two groups of four characters as one word.
uint64_t load4And4(const char* first, const char* second) {
    uint32_t a;
    uint32_t b;
    std::memcpy(&a, first, sizeof a);
    std::memcpy(&b, second, sizeof b);
    return a | (uint64_t(b) << 32);
}

// The 16 bytes of a GUID text in the store's own form, a word at a time; false for any other
// text, so that two texts pack alike only when they are equal.
inline bool packGuidWords(const char* p, size_t size, uint64_t& high, uint64_t& low) {
    if (size != 36) return false;
    if (p[8] != '-' || p[13] != '-' || p[18] != '-' || p[23] != '-') return false;
    uint32_t words[4];
    if (!packDigits(load64(p), words[0]) || !packDigits(load4And4(p + 9, p + 14), words[1]) ||
        !packDigits(load4And4(p + 19, p + 24), words[2]) || !packDigits(load64(p + 28), words[3])) {
        return false;
    }
    high = (uint64_t(words[0]) << 32) | words[1];
    low = (uint64_t(words[2]) << 32) | words[3];
    return true;
}

#ifdef KIV_OBJECTID_PACK_SSE2
// The bytes of `v` that are lowercase hex digits, as movemask gives them, and in `letters` those
// that are letters. The compares are signed: a byte with its high bit set is neither.
KIV_HOT_INLINE unsigned hexDigits(__m128i v, __m128i& letters) {
    const __m128i digits = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                         _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
    letters = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)),
                            _mm_cmplt_epi8(v, _mm_set1_epi8('f' + 1)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(digits, letters)));
}

// Each pair of bytes' two digit values in the low byte of its 16-bit lane, the first in the high
// half; a dash counts as the value 13.
KIV_HOT_INLINE __m128i pairDigits(__m128i v, __m128i letters) {
    const __m128i values = _mm_add_epi8(_mm_and_si128(v, _mm_set1_epi8(0x0F)),
                                        _mm_and_si128(letters, _mm_set1_epi8(9)));
    return _mm_or_si128(_mm_and_si128(_mm_slli_epi16(values, 4), _mm_set1_epi16(0x00F0)),
                        _mm_srli_epi16(values, 8));
}

// The 32 digits of a GUID text in the store's own form as 16 bytes; false for any other text, so
// that two texts pack alike only when they are equal. The first 32 characters pack two a byte,
// the four dashes among them as constant halves, into which the last four digits are mixed.
KIV_HOT_INLINE bool packGuidSse2(const char* p, size_t size, uint64_t& high, uint64_t& low) {
    if (size != 36) return false;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 20));
    // The dashes at 8 and 13, then at 18 and 23; c's last four bytes are the last digits.
    constexpr unsigned kDashesA = (1u << 8) | (1u << 13);
    constexpr unsigned kDashesB = (1u << 2) | (1u << 7);
    const __m128i dash = _mm_set1_epi8('-');
    __m128i lettersA;
    __m128i lettersB;
    __m128i lettersC;
    if (hexDigits(a, lettersA) != (0xFFFFu & ~kDashesA) ||
        hexDigits(b, lettersB) != (0xFFFFu & ~kDashesB) ||
        (hexDigits(c, lettersC) & 0xF000u) != 0xF000u ||
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, dash))) != kDashesA ||
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, dash))) != kDashesB) {
        return false;
    }
    const __m128i pairs = _mm_packus_epi16(pairDigits(a, lettersA), pairDigits(b, lettersB));
    const __m128i tail = pairDigits(c, lettersC);
    const auto first = static_cast<uint64_t>(_mm_extract_epi16(tail, 6));
    const auto second = static_cast<uint64_t>(_mm_extract_epi16(tail, 7));
    // The dashes' halves: byte 4's high and byte 6's low, then byte 9's high and byte 11's low.
    high = static_cast<uint64_t>(_mm_cvtsi128_si64(pairs)) ^ ((first >> 4) << 36) ^
           ((first & 0xF) << 48);
    low = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(pairs, pairs))) ^
          ((second >> 4) << 12) ^ ((second & 0xF) << 24);
    return true;
}

#endif

KIV_HOT_INLINE bool packGuid(const char* p, size_t size, uint64_t& high, uint64_t& low) {
#ifdef KIV_OBJECTID_PACK_SSE2
    return packGuidSse2(p, size, high, low);
#else
    return packGuidWords(p, size, high, low);
#endif
}

constexpr char kHexDigits[] = "0123456789abcdef";

// The inverse of packGuidWords: digit k of each 32-bit word in its nibble k.
void unpackGuidWords(uint64_t high, uint64_t low, char* out) {
    const uint32_t words[4] = {static_cast<uint32_t>(high >> 32), static_cast<uint32_t>(high),
                               static_cast<uint32_t>(low >> 32), static_cast<uint32_t>(low)};
    // Where each word's eight digits go: two groups of four for the middle words.
    static constexpr unsigned kStarts[4][2] = {{0, 4}, {9, 14}, {19, 24}, {28, 32}};
    for (int w = 0; w < 4; ++w) {
        for (unsigned k = 0; k < 8; ++k) {
            out[kStarts[w][k / 4] + k % 4] = kHexDigits[(words[w] >> (4 * k)) & 0xF];
        }
    }
    out[8] = out[13] = out[18] = out[23] = '-';
}

#ifdef KIV_OBJECTID_PACK_SSE2
// The inverse of packGuidSse2: byte k holds characters 2k and 2k+1 (high half first), the
// dashes' halves mixed with the last four digits.
void unpackGuidSse2(uint64_t high, uint64_t low, char* out) {
    const __m128i bytes = _mm_set_epi64x(static_cast<long long>(low), static_cast<long long>(high));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i highs = _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble);
    const __m128i lows = _mm_and_si128(bytes, nibble);
    // A value's digit: '0' on, and 'a' - '0' - 10 more for a letter.
    const auto digits = [](__m128i values) {
        const __m128i letter =
            _mm_and_si128(_mm_cmpgt_epi8(values, _mm_set1_epi8(9)), _mm_set1_epi8('a' - '0' - 10));
        return _mm_add_epi8(values, _mm_add_epi8(_mm_set1_epi8('0'), letter));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), digits(_mm_unpacklo_epi8(highs, lows)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), digits(_mm_unpackhi_epi8(highs, lows)));
    constexpr unsigned kDash = '-' & 0x0F;
    out[32] = kHexDigits[((high >> 36) & 0xF) ^ kDash];
    out[33] = kHexDigits[((high >> 48) & 0xF) ^ kDash];
    out[34] = kHexDigits[((low >> 12) & 0xF) ^ kDash];
    out[35] = kHexDigits[((low >> 24) & 0xF) ^ kDash];
    out[8] = out[13] = out[18] = out[23] = '-';
}
#endif

uint32_t mix(uint64_t high, uint64_t low) {
    uint64_t h = high ^ (low * 0x9E3779B97F4A7C15ULL);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    return static_cast<uint32_t>(h >> 32);
}

// The key's tag. The packed bytes are written into `packed`; any other text leaves it as it is.
inline uint32_t tagOf(const std::string& id, ObjectIdIndex::Packed& packed) {
    if (packGuid(id.data(), id.size(), packed.high, packed.low)) {
        return mix(packed.high, packed.low) | 1u;
    }
    const size_t h = std::hash<std::string>()(id);
    return static_cast<uint32_t>(h ^ (h >> 32)) & ~1u;
}

// The slot holding the tag at a row that `same` takes for the key's, or the free slot where
// the key would go.
template <class Slots, class Same>
inline size_t probe(const Slots& slots, uint32_t tag, const Same& same) {
    const size_t mask = slots.size() - 1;
    for (size_t at = tag & mask;; at = (at + 1) & mask) {
        const auto& slot = slots[at];
        if (slot.row < 0) return at;
        if (slot.tag == tag && same(static_cast<size_t>(slot.row))) return at;
    }
}

}  // namespace

namespace detail {

bool packGuidByWords(const std::string& id, uint64_t& high, uint64_t& low) {
    return packGuidWords(id.data(), id.size(), high, low);
}

void unpackGuidByWords(uint64_t high, uint64_t low, char* out) {
    unpackGuidWords(high, low, out);
}

#ifdef KIV_OBJECTID_PACK_SSE2
bool packGuidBySse2(const std::string& id, uint64_t& high, uint64_t& low) {
    return packGuidSse2(id.data(), id.size(), high, low);
}

void unpackGuidBySse2(uint64_t high, uint64_t low, char* out) {
    unpackGuidSse2(high, low, out);
}
#endif

}  // namespace detail

void ObjectIdIndex::textOf(const Packed& packed, char* out) {
#ifdef KIV_OBJECTID_PACK_SSE2
    unpackGuidSse2(packed.high, packed.low, out);
#else
    unpackGuidWords(packed.high, packed.low, out);
#endif
}

ObjectIdIndex::Key ObjectIdIndex::keyOf(const std::string& id) {
    Key key;
    key.tag = tagOf(id, key.packed);
    return key;
}

size_t ObjectIdIndex::slotOf(const Key& key, const std::string& id, const Objects& objects) const {
    return probe(m_slots, key.tag, [&](size_t row) {
        return (key.tag & 1u) != 0 ? m_packed[row] == key.packed : objects[row].id == id;
    });
}

ObjectIdIndex& ObjectIdIndex::operator=(const ObjectIdIndex& other) {
    if (this == &other) return *this;
    other.placePending(Objects());
    m_slots = other.m_slots;
    m_packed = other.m_packed;
    m_size = other.m_size;
    m_reserved = other.m_reserved;
    m_noted = other.m_noted;
    m_pending.store(false, std::memory_order_release);
    return *this;
}

int ObjectIdIndex::find(const std::string& id, const Objects& objects) const {
    if (m_pending.load(std::memory_order_acquire)) {
        const Key key = keyOf(id);
        if (const int row = madeRow(key); row >= 0) return row;
        placePending(objects);
        return m_slots[slotOf(key, id, objects)].row;
    }
    if (m_size == 0) return -1;
    return m_slots[slotOf(keyOf(id), id, objects)].row;
}

void ObjectIdIndex::made(int row) const {
    const uint32_t at = m_madeNext.fetch_add(1, std::memory_order_relaxed) % kMadeRows;
    m_made[at].store(row, std::memory_order_relaxed);
}

int ObjectIdIndex::madeRow(const Key& key) const {
    // Only packed GUIDs wait for their slots, and none twice: a row whose bytes match is the
    // id's. The rows told are forgotten whenever rows start to wait, so none is of an earlier
    // content (whose bytes may lie past the table or be another id's).
    if ((key.tag & 1u) == 0) return -1;
    for (const std::atomic<int32_t>& made : m_made) {
        const int32_t row = made.load(std::memory_order_relaxed);
        if (row >= 0 && static_cast<size_t>(row) < m_packed.size() &&
            m_packed[static_cast<size_t>(row)] == key.packed) {
            return row;
        }
    }
    return -1;
}

void ObjectIdIndex::placePending(const Objects& objects) const {
    if (!m_pending.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(m_placing);
    if (!m_pending.load(std::memory_order_relaxed)) return;
    // Readers wait here while the slots are placed; no writer runs beside readers.
    auto& self = const_cast<ObjectIdIndex&>(*this);
    self.placeNoted(objects);
    self.m_pending.store(false, std::memory_order_release);
}

bool ObjectIdIndex::placeNotedWhenNeeded(const Objects& objects) {
    placePending(objects);
    bool packed = m_size == 0 && !m_noted.empty();
    for (size_t i = 0; packed && i < m_noted.size(); ++i) packed = (m_noted[i].tag & 1u) != 0;
    if (!packed) return placeNoted(objects);
    // An id twice (rare): every row placed now, the first of the two kept, as placeNoted does.
    if (!notedUnique()) return placeNoted(objects);
    // Rows made for an earlier content may be past these rows, their packed bytes stale.
    for (std::atomic<int32_t>& made : m_made) made.store(-1, std::memory_order_relaxed);
    m_pending.store(true, std::memory_order_release);
    return true;
}

bool ObjectIdIndex::notedUnique() const {
    // A bitmap of each tag's high bits: a bit seen again marks the tags that may repeat, and the
    // rows of those alone are compared, in a small table of their own (a few thousand of
    // 100,000 rows). Eight bits or more a row, up to 2^21 bits: a small table zeroes little.
    unsigned bitCount = 9;
    while (bitCount < 21 && (size_t(1) << bitCount) < m_noted.size() * 8) ++bitCount;
    const auto bitOf = [bitCount](uint32_t tag) { return tag >> (32 - bitCount); };
    std::vector<uint64_t> bits(size_t(1) << (bitCount - 6), 0);
    std::vector<uint32_t> again;
    for (const Slot& slot : m_noted) {
        const uint32_t bit = bitOf(slot.tag);
        uint64_t& word = bits[bit >> 6];
        const uint64_t mask = uint64_t(1) << (bit & 63);
        if ((word & mask) != 0) again.push_back(bit);
        word |= mask;
    }
    if (again.empty()) return true;
    std::fill(bits.begin(), bits.end(), 0);
    for (const uint32_t bit : again) bits[bit >> 6] |= uint64_t(1) << (bit & 63);
    std::vector<Slot> suspects;
    for (const Slot& slot : m_noted) {
        const uint32_t bit = bitOf(slot.tag);
        if (((bits[bit >> 6] >> (bit & 63)) & 1u) != 0) suspects.push_back(slot);
    }
    // The suspects by their whole tag in a small table of their own: an id twice is a tag twice
    // with the same bytes.
    size_t size = 16;
    while (size < suspects.size() * 2) size *= 2;
    std::vector<Slot> byTag(size);
    const size_t mask = size - 1;
    for (const Slot& slot : suspects) {
        // The tags' lowest bit is set alike: the bits above it place them.
        for (size_t at = (slot.tag >> 1) & mask;; at = (at + 1) & mask) {
            Slot& held = byTag[at];
            if (held.row < 0) {
                held = slot;
                break;
            }
            if (held.tag == slot.tag && m_packed[static_cast<size_t>(held.row)] ==
                                            m_packed[static_cast<size_t>(slot.row)]) {
                return false;
            }
        }
    }
    return true;
}

void ObjectIdIndex::prefetch(const Key& key) const {
    // Slots of a table that fits in the nearer caches are found soon enough without.
    constexpr size_t kCachedSlots = size_t(1) << 17;
    if (m_slots.size() < kCachedSlots) return;
    __builtin_prefetch(&m_slots[key.tag & (m_slots.size() - 1)]);
}

void ObjectIdIndex::place(const Slot& slot) {
    const size_t mask = m_slots.size() - 1;
    size_t at = slot.tag & mask;
    while (m_slots[at].row >= 0) at = (at + 1) & mask;
    m_slots[at] = slot;
}

void ObjectIdIndex::fill(size_t at, const Key& key, int row) {
    m_slots[at] = Slot{key.tag, row};
    const auto r = static_cast<size_t>(row);
    if (r >= m_packed.size()) m_packed.resize(std::max(r + 1, m_packed.capacity()));
    m_packed[r] = key.packed;
}

void ObjectIdIndex::growFor(size_t n) {
    // Called before every insert: room enough answers at once.
    if (n * 2 <= m_slots.size()) return;
    size_t want = 16;
    while (want < n * 2) want *= 2;
    std::vector<Slot> old(want);
    old.swap(m_slots);
    for (const Slot& slot : old) {
        if (slot.row >= 0) place(slot);
    }
}

bool ObjectIdIndex::insert(const Key& key, const std::string& id, int row, const Objects& objects) {
    placePending(objects);
    growFor(std::max(m_size + 1, m_reserved));
    const size_t at = slotOf(key, id, objects);
    if (m_slots[at].row >= 0) return false;
    fill(at, key, row);
    ++m_size;
    return true;
}

void ObjectIdIndex::insertNew(const Key& key, const std::string& id, int row,
                              const Objects& objects) {
    // Rows noted by a read still under way are placed by that read: these wait apart from them.
    const bool pending = m_pending.load(std::memory_order_relaxed);
    if ((key.tag & 1u) == 0 || (!pending && !m_noted.empty())) {
        insert(key, id, row, objects);
        return;
    }
    packedSlot(static_cast<size_t>(row)) = key.packed;
    noteTag(key.tag, row);
    if (!pending) {
        // Rows made for an earlier content may be past the table, or hold other ids.
        for (std::atomic<int32_t>& made : m_made) made.store(-1, std::memory_order_relaxed);
        m_pending.store(true, std::memory_order_release);
    }
}

bool ObjectIdIndex::insertRows(const Objects& objects, size_t first) {
    for (size_t i = first; i < objects.size(); ++i) noteRow(objects[i].id, static_cast<int>(i));
    return placeNoted(objects);
}

void ObjectIdIndex::noteRow(const std::string& id, int row) {
    if (m_pending.load(std::memory_order_relaxed)) placePending(Objects());
    const auto r = static_cast<size_t>(row);
    noteTag(tagOf(id, packedSlot(r)), row);
}

bool ObjectIdIndex::noteGuidRow(const char* text, size_t size, int row) {
    if (m_pending.load(std::memory_order_relaxed)) placePending(Objects());
    // The two words kept in registers and stored one by one: a copy of a whole Packed made on
    // the stack stalls on its two partly forwarded stores.
    uint64_t high = 0;
    uint64_t low = 0;
    if (!packGuid(text, size, high, low)) return false;
    Packed& packed = packedSlot(static_cast<size_t>(row));
    packed.high = high;
    packed.low = low;
    noteTag(mix(high, low) | 1u, row);
    return true;
}

bool ObjectIdIndex::placeNoted(const Objects& objects) {
    // The noted rows are let go only once nothing can throw: placed at a look-up, a failed
    // allocation leaves them to be placed at the next.
    const std::vector<Slot>& noted = m_noted;
    if (noted.empty()) return true;
    growFor(std::max(m_size + noted.size(), m_reserved));
    const auto same = [&](const Slot& slot, size_t heldRow) {
        const auto row = static_cast<size_t>(slot.row);
        return (slot.tag & 1u) != 0 ? m_packed[heldRow] == m_packed[row]
                                    : objects[heldRow].id == objects[row].id;
    };
    // Adds the row in its slot; false when its id has a row already.
    const auto placeRow = [&](const Slot& slot) {
        Slot& held =
            m_slots[probe(m_slots, slot.tag, [&](size_t heldRow) { return same(slot, heldRow); })];
        if (held.row < 0) {
            held = slot;
            ++m_size;
            return true;
        }
        // A packed GUID is never an empty id, whether or not its text is made yet.
        return (slot.tag & 1u) == 0 && objects[static_cast<size_t>(slot.row)].id.empty();
    };
    bool unique = true;
    // A few rows (appends between look-ups) are placed as noted, without the sort.
    constexpr size_t kFewRows = 64;
    if (noted.size() <= kFewRows) {
        for (const Slot& slot : noted) unique = placeRow(slot) && unique;
        std::vector<Slot>().swap(m_noted);
        return unique;
    }
    const size_t mask = m_slots.size() - 1;
    // Counted into runs by the block of 512 slots (4 KiB) their home lies in, in the order
    // noted within a run, so that a repeated id still keeps its first row.
    constexpr unsigned kBlockBits = 9;
    std::vector<uint32_t> starts((m_slots.size() >> kBlockBits) + 2, 0);
    for (const Slot& slot : noted) ++starts[((slot.tag & mask) >> kBlockBits) + 1];
    for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    std::vector<Slot> sorted(noted.size());
    for (const Slot& slot : noted) sorted[starts[(slot.tag & mask) >> kBlockBits]++] = slot;
    // Each block's slots are asked for while the block before it is filled.
    constexpr size_t kBlock = size_t(1) << kBlockBits;
    const bool ahead = m_slots.size() > kBlock;
    size_t block = ~size_t(0);
    for (const Slot& slot : sorted) {
        const size_t home = slot.tag & mask;
        if (ahead && (home >> kBlockBits) != block) {
            block = home >> kBlockBits;
            const Slot* next = m_slots.data() + (((block + 1) << kBlockBits) & mask);
            for (size_t k = 0; k < kBlock; k += 64 / sizeof(Slot)) __builtin_prefetch(next + k, 1);
        }
        unique = placeRow(slot) && unique;
    }
    std::vector<Slot>().swap(m_noted);
    return unique;
}

void ObjectIdIndex::assign(const std::string& id, int row, const Objects& objects) {
    placePending(objects);
    growFor(std::max(m_size + 1, m_reserved));
    const Key key = keyOf(id);
    const size_t at = slotOf(key, id, objects);
    if (m_slots[at].row < 0) ++m_size;
    fill(at, key, row);
}

void ObjectIdIndex::erase(const std::string& id, int row, const Objects& objects) {
    placePending(objects);
    if (m_size == 0 || row < 0) return;
    const size_t mask = m_slots.size() - 1;
    size_t hole = slotOf(keyOf(id), id, objects);
    if (m_slots[hole].row != row) return;
    // Backward shift: each later slot of the run moves into the hole unless its home lies
    // cyclically in (hole, at].
    for (size_t at = (hole + 1) & mask; m_slots[at].row >= 0; at = (at + 1) & mask) {
        const size_t home = m_slots[at].tag & mask;
        const bool stays = hole <= at ? (hole < home && home <= at) : (hole < home || home <= at);
        if (stays) continue;
        m_slots[hole] = m_slots[at];
        hole = at;
    }
    m_slots[hole] = Slot{};
    --m_size;
}

void ObjectIdIndex::closeGap(int row) {
    placePending(Objects());
    for (Slot& slot : m_slots) {
        if (slot.row > row) --slot.row;
    }
    const auto r = static_cast<size_t>(row);
    if (row >= 0 && r < m_packed.size()) m_packed.erase(m_packed.begin() + static_cast<long>(r));
}

void ObjectIdIndex::rebuild(const Objects& objects) {
    clear();
    reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) insert(objects[i].id, static_cast<int>(i), objects);
}

size_t ObjectIdIndex::size() const {
    placePending(Objects());
    return m_size;
}

void ObjectIdIndex::reserve(size_t n) {
    // The slots are made with the first row placed: a read's may wait for its first look-up.
    m_reserved = std::max(m_reserved, n);
    m_packed.reserve(n);
}

void ObjectIdIndex::clear() {
    m_pending.store(false, std::memory_order_release);
    m_slots.clear();
    m_packed.clear();
    m_size = 0;
    m_reserved = 0;
    m_noted.clear();
}

}  // namespace kiv
