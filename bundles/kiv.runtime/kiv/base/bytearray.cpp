/*
 * Implements a byte buffer whose block is either owned, from the C allocator, or borrowed from
 * another array. Writes first make room, then copy at the position and raise the length when the
 * position passes it. Reads are checked against the length and move the same position, so bytes
 * just written are read back only after the position is set back. Growing goes through one
 * reallocation step, which also turns a borrowed block into an owned one. Files are loaded by
 * adopting the block the platform reader filled.
 */
#include "kiv/base/bytearray.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "kiv/base/codepage.h"
#include "kiv/base/crc32.h"
#include "kiv/base/narrowtext.h"
#include "kivcommon/utf8.h"
#include "platform/fileio.h"

namespace kiv {

namespace {

// Lengths are kept in 32 bits, so sums are formed in 64 bits and compared with this limit before
// they are narrowed; a sum in 32 bits could wrap to a small number and pass.
constexpr uint64_t kMaxSize = std::numeric_limits<uint32_t>::max();

ResourcePathResolver& resourcePathResolver() {
    static ResourcePathResolver resolver = nullptr;
    return resolver;
}

// The native path of a wide path; ':' names go through the resource path resolver.
bool nativePath(const std::wstring& path, bool forWriting, std::string& out) {
    if (path.empty()) return false;
    std::wstring resolved = path;
    if (path[0] == L':') {
        ResourcePathResolver resolve = resourcePathResolver();
        // A resolver that answers true but leaves an empty path counts as a failure too. Paths
        // without the leading ':' never need a resolver.
        if (resolve == nullptr || !resolve(path, forWriting, resolved) || resolved.empty()) {
            return false;
        }
    }
    unicodeToUtf8(resolved, out);
    return !out.empty();
}

// The length of a text up to its first zero byte; a short one is scanned in place.
std::size_t textLength(const char* s, std::size_t n) {
    constexpr std::size_t kShort = 32;
    if (n > kShort) {
        const void* zero = std::memchr(s, 0, n);
        return zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - s) : n;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (s[i] == 0) return i;
    }
    return n;
}

// Whether `p` points into the `capacity` bytes of `block`.
bool liesInside(const unsigned char* p, const unsigned char* block, unsigned capacity) {
    return p != nullptr && block != nullptr && p >= block && p < block + capacity;
}

}  // namespace

void installResourcePathResolver(ResourcePathResolver resolver) {
    resourcePathResolver() = resolver;
}

ByteArray::ByteArray(unsigned size, unsigned step) : step_(step) {
    // The length starts at the full size, with the position at 0 and the bytes unset. After
    // ByteArray(8) a four-byte write therefore leaves the length at 8; reset() first makes the
    // length follow the writes.
    if (size > 0) create(size);
}

ByteArray::ByteArray(const ByteArray& other) : step_(other.step_) {
    // The copy owns its block even when the source borrows, and its position starts at 0. Copying
    // nil gives an ordinary empty array.
    create(other.buffer_, other.length_);
}

ByteArray::ByteArray(ByteArray&& other) noexcept : step_(other.step_) {
    if (other.borrowed_ || !other.isValid()) {
        *this = std::move(other);  // borrowed bytes are copied; nil gives nothing
        return;
    }
    takeBlock(other);  // a new array holds nothing to let go
}

ByteArray::ByteArray(const std::wstring& path) {
    loadFromFile(path);
}

ByteArray::~ByteArray() {
    release();
}

ByteArray& ByteArray::operator=(const ByteArray& other) {
    if (this == &other || !isValid()) return *this;
    create(other.buffer_, other.length_);
    return *this;
}

ByteArray& ByteArray::operator=(ByteArray&& other) noexcept {
    if (this == &other || !isValid()) return *this;
    if (!other.isValid()) {
        clear();
        return *this;
    }
    if (other.borrowed_) {
        // The borrowed bytes stay with their owner: the moved array takes a copy of its own.
        ByteArray own;
        // The position is carried over only when a block exists, because an array without one must
        // stand at 0.
        if (own.create(other.buffer_, other.length_) && own.buffer_ != nullptr) {
            own.position_ = other.position_;
        }
        other.release();
        // The copy owns its block, so this second assignment takes the path below and goes no
        // deeper.
        return *this = std::move(own);
    }
    // An owned block: let ours go and take it as a new array would.
    release();
    // The release before this also cleared the borrowed flag, which takeBlock leaves alone;
    // without it the block taken over would never be freed.
    takeBlock(other);
    return *this;
}

// The step is not transferred and stays that of the receiving array. Both callers rule out
// borrowed blocks first, since the borrowed flag is not passed on either.
void ByteArray::takeBlock(ByteArray& other) noexcept {
    capacity_ = std::exchange(other.capacity_, 0);
    length_ = std::exchange(other.length_, 0);
    position_ = std::exchange(other.position_, 0);
    buffer_ = std::exchange(other.buffer_, nullptr);
}

ByteArray& ByteArray::nil() {
    static ByteArray instance{NilTag{}};
    return instance;
}

void ByteArray::release() {
    if (buffer_ && !borrowed_) std::free(buffer_);
    buffer_ = nullptr;
    borrowed_ = false;
    capacity_ = length_ = position_ = 0;
}

bool ByteArray::create(unsigned n) {
    if (!isValid()) return false;
    // The old block goes before the new one is requested, so a failed allocation leaves the array
    // empty, not with its former data.
    release();
    if (n == 0) return true;
    buffer_ = static_cast<unsigned char*>(std::malloc(n));
    if (!buffer_) return false;
    capacity_ = length_ = n;
    return true;
}

bool ByteArray::create(const unsigned char* src, unsigned n) {
    // Copying from the start of the present block is refused and leaves the contents as they were.
    // A null source, in contrast, empties the array and succeeds, whatever n says.
    if (!isValid() || (src != nullptr && src == buffer_)) return false;
    if (n == 0 || src == nullptr) return create(0u);
    // The source may lie inside the old block: copy before letting it go.
    auto* block = static_cast<unsigned char*>(std::malloc(n));
    if (!block) {
        release();
        return false;
    }
    std::memcpy(block, src, n);
    release();
    buffer_ = block;
    capacity_ = length_ = n;
    return true;
}

bool ByteArray::create(const ByteArray* other) {
    if (!isValid()) return false;
    if (other == nullptr) return create(0u);
    if (other->buffer_ != nullptr && other->buffer_ == buffer_) return false;
    return create(other->buffer_, other->length_);
}

bool ByteArray::copyFrom(const ByteArray& other) {
    if (!isValid() || !other.isValid()) return false;
    if (this == &other) return true;
    if (other.buffer_ != nullptr && other.buffer_ == buffer_) {
        // A view of our own block from its start: we keep its bytes; of a block we borrow too:
        // make the data our own.
        if (!borrowed_) {
            // With an owned block of 100 bytes and a view of its first 40, the length becomes 40
            // and the capacity stays 100.
            length_ = std::min(other.length_, capacity_);
            position_ = 0;
            return true;
        }
        // The copy must exist before the assignment, which drops our pointer to the lender's
        // bytes.
        ByteArray copy(other);
        *this = std::move(copy);
        return true;
    }
    const unsigned n = other.length_;
    // Reuse in place is ruled out for a borrowed block, where it would overwrite the lender's
    // data, and for a source inside our block, because memcpy does not allow overlap. An empty
    // source also goes to create, which frees the block.
    if (borrowed_ || buffer_ == nullptr || n == 0 || n > capacity_ ||
        liesInside(other.buffer_, buffer_, capacity_)) {
        return create(other.buffer_, n);
    }
    // An owned block with room: the bytes are copied into it.
    std::memcpy(buffer_, other.buffer_, n);
    length_ = n;
    position_ = 0;
    return true;
}

void ByteArray::attach(unsigned char* data, unsigned n) {
    if (!isValid()) return;
    // Attaching the block already owned only changes its size; releasing it here would free the
    // very memory being attached.
    if (data != nullptr && data == buffer_ && !borrowed_) {
        length_ = capacity_ = n;
        position_ = 0;
        return;
    }
    release();
    if (data == nullptr) return;
    buffer_ = data;
    capacity_ = length_ = n;
}

void ByteArray::attach(const ByteArray* other) {
    if (!isValid() || other == this) return;
    release();
    if (other == nullptr || other->buffer_ == nullptr) return;
    buffer_ = other->buffer_;
    // The capacity is the lender's length, not its capacity, so a write past the borrowed data
    // moves to a block of our own and spares the lender's unused room. Writes that fit still
    // change the lender's bytes.
    capacity_ = length_ = other->length_;
    borrowed_ = true;
}

void ByteArray::attach(const ByteArray& other, unsigned offset, unsigned n) {
    if (!isValid() || &other == this) return;
    release();
    // Subtracting after the offset check avoids the wrap that offset + n could suffer. With 10
    // bytes, offset 8 and n 4, the test is 4 > 2 and the array stays empty.
    if (other.buffer_ == nullptr || n == 0 || offset > other.length_ ||
        n > other.length_ - offset) {
        return;
    }
    buffer_ = other.buffer_ + offset;
    capacity_ = length_ = n;
    borrowed_ = true;
}

void ByteArray::detach() {
    buffer_ = nullptr;
    borrowed_ = false;
    capacity_ = length_ = position_ = 0;
}

void ByteArray::clear() {
    if (isValid()) release();
}

// Keeps the block and its capacity, so refilling needs no allocation, whereas clear() gives the
// block up.
void ByteArray::reset() {
    position_ = 0;
    length_ = 0;
}

// The new capacity must be at least the current length, since that many bytes are copied out of a
// borrowed block. On failure the old block, its ownership and the sizes stay as they were.
bool ByteArray::reallocate(unsigned newCapacity) {
    unsigned char* block;
    if (borrowed_ || buffer_ == nullptr) {
        block = static_cast<unsigned char*>(std::malloc(newCapacity));
        if (!block) return false;
        if (buffer_ && length_ > 0) std::memcpy(block, buffer_, length_);
    } else {
        block = static_cast<unsigned char*>(std::realloc(buffer_, newCapacity));
        if (!block) return false;
    }
    buffer_ = block;
    borrowed_ = false;
    capacity_ = newCapacity;
    return true;
}

bool ByteArray::resize(unsigned n) {
    if (!isValid()) return false;
    if (n > capacity_) {
        // The step is spare room on top of the request: resize(100) on an empty array with step
        // 512 allocates 612 bytes and sets the length to 100. Bytes gained this way are not
        // zeroed.
        const uint64_t wanted = uint64_t(n) + step_;
        if (wanted > kMaxSize || !reallocate(static_cast<unsigned>(wanted))) return false;
    }
    length_ = n;
    if (position_ > n) position_ = n;
    return true;
}

void ByteArray::setMemoryStep(unsigned step) {
    if (isValid()) step_ = step;
}

void ByteArray::getBuffer(unsigned char** out) {
    if (out == nullptr) return;
    *out = nullptr;
    if (!isValid() || buffer_ == nullptr) return;
    // The caller will free the block, so borrowed bytes are first copied into one of our own. At
    // least one byte is requested because malloc(0) may return null, which would look like a
    // failure.
    if (borrowed_ && !reallocate(capacity_ > 0 ? capacity_ : 1)) return;
    *out = buffer_;
    detach();
}

unsigned char* ByteArray::getLast() {
    if (!isValid() || buffer_ == nullptr || length_ == 0) return nullptr;
    return buffer_ + length_ - 1;
}

bool ByteArray::setPosition(unsigned offset) const {
    // The limit is the capacity, not the length, so the position may stand beyond the data. Reads
    // then fail, and a write there extends the length across the gap. Without a block even offset
    // 0 is refused.
    if (buffer_ == nullptr || offset > capacity_) return false;
    position_ = offset;
    return true;
}

bool ByteArray::setAt(int i, unsigned char b) {
    if (i < 0 || static_cast<unsigned>(i) >= length_) return false;
    buffer_[i] = b;
    return true;
}

bool ByteArray::getAt(int i, unsigned char& b) const {
    if (i < 0 || static_cast<unsigned>(i) >= length_) return false;
    b = buffer_[i];
    return true;
}

bool ByteArray::equal(const unsigned char* data, unsigned n) const {
    if (!isValid() || n != length_) return false;
    // Two empty contents match before memcmp is reached, which must not be given null pointers.
    if (n == 0) return true;
    return data != nullptr && std::memcmp(buffer_, data, n) == 0;
}

unsigned ByteArray::getCRC32() const {
    if (!isValid()) return 0;
    return crc32(buffer_, length_);
}

bool ByteArray::__checkBufferLength(unsigned n) {
    if (!isValid()) return false;
    const uint64_t end = uint64_t(position_) + n;
    if (end <= capacity_) return true;
    // Grow to cover the position (which may stand beyond the length) plus n, and a step more,
    // or half the block more when that is larger: a long series of writes grows it
    // geometrically instead of by a fixed step each time.
    const uint64_t wanted = end + std::max<uint64_t>(step_, capacity_ / 2);
    // Only the bytes really needed can cause a refusal; the spare room is cut to the limit
    // instead. With step 512, a full block of 4000 bytes asked for 4 more grows to 4004 + 2000 =
    // 6004.
    if (end > kMaxSize) return false;
    return reallocate(static_cast<unsigned>(wanted > kMaxSize ? kMaxSize : wanted));
}

unsigned ByteArray::writeBytes(const void* src, unsigned n) {
    if (n == 0 || src == nullptr || !isValid()) return 0;
    // The source may lie inside our own block, which growing can move.
    const auto* s = static_cast<const unsigned char*>(src);
    const bool inside = liesInside(s, buffer_, capacity_);
    const std::size_t offset = inside ? static_cast<std::size_t>(s - buffer_) : 0;
    if (!__checkBufferLength(n)) return 0;
    if (inside) s = buffer_ + offset;
    // Source and target may overlap when both lie in this block, hence memmove. The length rises
    // only if the write ends past it, so overwriting earlier bytes keeps the data behind them.
    std::memmove(buffer_ + position_, s, n);
    position_ += n;
    if (position_ > length_) length_ = position_;
    return n;
}

unsigned ByteArray::readBytes(void* dst, unsigned n) const {
    // All or nothing: with fewer than n bytes left, nothing is copied and the position stays.
    if (n == 0 || dst == nullptr || remaining() < n) return 0;
    std::memcpy(dst, buffer_ + position_, n);
    position_ += n;
    return n;
}

unsigned ByteArray::read(bool* out) const {
    // Read through a byte because a stored value other than 0 or 1, copied straight into a bool,
    // would be undefined.
    unsigned char b;
    if (!get(&b)) return 0;
    *out = b != 0;
    return 1;
}

unsigned ByteArray::readBytes(ByteArray& out, unsigned offset, unsigned n) const {
    if (buffer_ == nullptr) return 0;
    const uint64_t target = uint64_t(position_) + offset;
    if (target > capacity_) return 0;
    // The offset is applied to the position for good, even if the read then fails.
    position_ = static_cast<unsigned>(target);
    if (position_ > length_) return 0;
    // Taking the rest leaves the position at its start, while a counted read passes over the
    // bytes. With length 10, position 2 and offset 3, n = 0 returns 5 bytes and stays at 5; n = 4
    // ends at 9.
    if (n == 0) {
        const unsigned rest = length_ - position_;
        ByteArray copy;
        copy.create(buffer_ + position_, rest);
        out = std::move(copy);
        return rest;
    }
    if (uint64_t(position_) + n > length_) return 0;
    ByteArray copy;
    copy.create(buffer_ + position_, n);
    position_ += n;
    out = std::move(copy);
    return n;
}

unsigned ByteArray::writeBytes(const ByteArray& src, unsigned pos, unsigned n) {
    // The array must already have a block; this form does not start one, but it can grow one.
    if (buffer_ == nullptr || pos > capacity_ || n > src.length_) return 0;
    position_ = pos;
    return writeBytes(src.buffer_, n);
}

bool ByteArray::writeCounted(const void* src, unsigned count, unsigned n, bool terminate) {
    // Room for the count, the bytes and the terminator at once.
    const auto* s = static_cast<const unsigned char*>(src);
    const uint64_t need = uint64_t(n) + 4 + (terminate ? 1 : 0);
    const bool inside = liesInside(s, buffer_, capacity_);
    // Testing the position against the capacity first keeps the subtraction from wrapping. A
    // source inside the block takes this branch even when there is room, so that its address is
    // worked out again after a possible move.
    if (inside || position_ > capacity_ || capacity_ - position_ < need) {
        const std::size_t offset = inside ? static_cast<std::size_t>(s - buffer_) : 0;
        if (need > kMaxSize) return false;
        if (!__checkBufferLength(static_cast<unsigned>(need))) return false;
        if (inside) s = buffer_ + offset;
    }
    std::memcpy(buffer_ + position_, &count, 4);
    if (n > 0) std::memmove(buffer_ + position_ + 4, s, n);
    position_ += 4 + n;
    if (terminate) buffer_[position_++] = 0;
    if (position_ > length_) length_ = position_;
    return true;
}

unsigned ByteArray::writeString(const std::string& s) {
    // Text behind an embedded zero byte is dropped here, whereas the overload with an explicit
    // length stores all n bytes.
    const std::size_t len = textLength(s.data(), s.size());
    if (len >= kMaxSize - 5) return 0;
    const unsigned count = static_cast<unsigned>(len) + 1;
    // The result is the stored count, not the distance moved: "kiv" returns 4 and advances the
    // position by 8. An empty text returns 1, which keeps 0 free for failure.
    return writeCounted(s.data(), count, count - 1, true) ? count : 0;
}

unsigned ByteArray::writeString(const char* s, unsigned n) {
    if (s == nullptr) n = 0;
    if (uint64_t(n) + 5 > kMaxSize) return 0;
    return writeCounted(s, n + 1, n, true) ? n + 1 : 0;
}

unsigned ByteArray::writeString(const std::wstring& s) {
    // Encoded straight behind its count: four bytes a character at most.
    const uint64_t room = uint64_t(s.size()) * 4 + 5;
    if (room > kMaxSize || !__checkBufferLength(static_cast<unsigned>(room))) return 0;
    unsigned char* const first = buffer_ + position_ + 4;
    bool exact = true;
    const unsigned char* const last =
        kivcommon::encodeUtf8To(s.data(), s.data() + s.size(), first, exact);
    // The count is known only after encoding, so its four bytes were left open in front. One
    // character that takes two bytes in UTF-8 gives a count of 3.
    const auto count = static_cast<unsigned>(last - first) + 1;
    std::memcpy(buffer_ + position_, &count, 4);
    position_ += 4 + count;
    buffer_[position_ - 1] = 0;
    if (position_ > length_) length_ = position_;
    return count;
}

unsigned ByteArray::writeString(const wchar_t* s, unsigned n) {
    if (s == nullptr) n = 0;
    return writeString(std::wstring(s ? s : L"", n));
}

bool ByteArray::readText(const char*& text, unsigned& length) const {
    size_t at = position_;
    size_t from = 0;
    uint32_t characters = 0;
    const bool read = readCountedText(buffer_, length_, at, from, characters);
    position_ = static_cast<unsigned>(at);
    if (!read) return false;
    // The text points into the block, so it is valid only until the block is moved or freed.
    text = reinterpret_cast<const char*>(buffer_ + from);
    length = characters;
    return true;
}

bool ByteArray::readString(std::string& out) const {
    if (!isValid()) return false;
    const char* text = nullptr;
    unsigned length = 0;
    if (!readText(text, length)) {
        // A failed narrow read empties the output; the wide overload leaves its output untouched.
        out.clear();
        return false;
    }
    out.assign(text, narrowTextLength(text, length));
    return true;
}

bool ByteArray::readString(std::wstring& out) const {
    if (!isValid()) return false;
    const char* text = nullptr;
    unsigned length = 0;
    if (!readText(text, length)) return false;
    // Decoded from the data itself; the text ends at its first zero byte.
    utf8ToUnicode(text, static_cast<int>(length), out);
    return true;
}

unsigned ByteArray::write(const ByteArray& src) {
    const unsigned n = src.isValid() ? src.length_ : 0;
    if (!writeCounted(src.buffer_, n, n, false)) return 0;
    // An empty block returns 1 because 0 means failure. Otherwise the count word is left out of
    // the result, unlike in read: 10 bytes return 10 here and 14 there.
    return n == 0 ? 1 : n;
}

unsigned ByteArray::read(ByteArray& out) const {
    unsigned count;
    if (!get(&count)) return 0;
    if (count > remaining()) {
        // Nothing is allocated for a count the data cannot hold.
        out.clear();
        return 4;
    }
    const unsigned char* data = buffer_ + position_;
    // The position passes the block even when the target is nil and takes nothing, so the next
    // value can still be read.
    position_ += count;
    if (out.isValid()) {
        ByteArray copy(0, out.step_);
        copy.create(data, count);
        out = std::move(copy);
    }
    return count + 4;
}

bool ByteArray::loadFromFile(const std::wstring& path) {
    if (!isValid()) return false;
    std::string file;
    if (!nativePath(path, false, file)) return false;
    // Read straight into the array's own block: no zeroed buffer, no copy.
    unsigned char* block = nullptr;
    std::size_t size = 0;
    // A failed read keeps the present contents, while an empty file clears them; both return
    // false.
    if (!platform::readFileBlock(file, kMaxSize, block, size)) return false;
    if (size == 0) {
        clear();
        return false;
    }
    attach(block, static_cast<unsigned>(size));
    return true;
}

bool ByteArray::writeToFile(const std::wstring& path) const {
    return isValid() && writeBytesToFile(path, buffer_, length_);
}

// The size is not held to the 32-bit limit here, as the bytes need not come from an array.
bool ByteArray::writeBytesToFile(const std::wstring& path, const void* data, std::size_t size) {
    std::string file;
    if (!nativePath(path, true, file)) return false;
    return platform::writeFileAtomic(file, data, size);
}

}  // namespace kiv
