#pragma once
// The runtime's growable byte buffer with one read/write position; every binary form of the
// system is written into and read from one. Values are stored in native little-endian layout.

#include <cstdint>
#include <cstring>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}

// The counted text at `at` of the `end` bytes, as ByteArray::readText reads it: the count word
// (a count of 0 wraps to the largest length), the characters, then the terminator, whatever its
// value, when the bytes go on. `at` ends after the text, or after the count word when the
// characters do not fit; false when either does not fit.
inline bool readCountedText(const unsigned char* bytes, size_t end, size_t& at, size_t& text,
                            uint32_t& length) {
    if (at > end || end - at < 4) return false;
    uint32_t count = 0;
    std::memcpy(&count, bytes + at, 4);
    at += 4;
    length = count - 1;
    if (length > end - at) return false;
    text = at;
    at += length;
    if (at < end) ++at;
    return true;
}

// A heap block, a data length and one position used for reading and writing. Reads are const
// but move the position. Lengths, capacities and offsets are unsigned 32-bit values.
class KIV_API ByteArray {
public:
    explicit ByteArray(unsigned size = 0, unsigned step = 512);
    ByteArray(const ByteArray& other);
    ByteArray(ByteArray&& other) noexcept;
    explicit ByteArray(const std::wstring& path);
    ~ByteArray();

    ByteArray& operator=(const ByteArray& other);
    ByteArray& operator=(ByteArray&& other) noexcept;

    // The one shared empty array that stands for "no byte array"; it never changes.
    static ByteArray& nil();
    bool isValid() const { return !nil_; }

    // Block management.
    bool create(unsigned n);
    bool create(const unsigned char* src, unsigned n);
    bool create(const ByteArray* other);
    bool copyFrom(const ByteArray& other);
    // Adopts a block from the C allocator; the array frees it later.
    void attach(unsigned char* data, unsigned n);
    // Borrows the other array's block without copying. The borrowed block is never freed or
    // reallocated by this array: growing it first moves the data into a block of its own.
    // The other array must outlive the borrow (or this array detaches first).
    void attach(const ByteArray* other);
    // Borrows `n` bytes of the other array's block from `offset` the same way; empty when they
    // are not all there.
    void attach(const ByteArray& other, unsigned offset, unsigned n);
    // Forgets the block without freeing it.
    void detach();
    void clear();
    void reset();
    bool resize(unsigned n);
    void setMemoryStep(unsigned step);
    unsigned getMemoryStep() const { return step_; }

    // Access.
    unsigned getLength() const { return length_; }
    unsigned size() const { return length_; }
    unsigned char* getBuffer() { return buffer_; }
    const unsigned char* getBuffer() const { return buffer_; }
    // Hands the block over to the caller (who frees it with free()); the array is left empty.
    // The nil array stores a null pointer.
    void getBuffer(unsigned char** out);
    unsigned char* getFirst() { return buffer_; }
    unsigned char* getLast();
    unsigned char* getCurPtr() const { return buffer_ ? buffer_ + position_ : nullptr; }
    bool isEmpty() const { return buffer_ == nullptr; }
    // Bytes between the position and the end of the data.
    unsigned remaining() const { return position_ < length_ ? length_ - position_ : 0; }
    unsigned getPosition() const { return buffer_ ? position_ : 0; }
    bool setPosition(unsigned offset) const;
    unsigned char operator[](int i) const { return buffer_[i]; }
    unsigned char& operator[](int i) { return buffer_[i]; }
    bool setAt(int i, unsigned char b);
    bool getAt(int i, unsigned char& b) const;
    bool equal(const unsigned char* data, unsigned n) const;
    unsigned getCRC32() const;
    bool zip() { return false; }
    bool unzip() { return false; }

    // Typed values at the position: the number of bytes written or read, 0 on failure.
    unsigned write(bool v) { return put(static_cast<unsigned char>(v ? 1 : 0)); }
    unsigned write(char v) { return put(v); }
    unsigned write(unsigned char v) { return put(v); }
    unsigned write(short v) { return put(v); }
    unsigned write(unsigned short v) { return put(v); }
    unsigned write(int v) { return put(v); }
    unsigned write(unsigned int v) { return put(v); }
    unsigned write(long v) { return put(static_cast<long long>(v)); }
    unsigned write(unsigned long v) { return put(static_cast<unsigned long long>(v)); }
    unsigned write(long long v) { return put(v); }
    unsigned write(unsigned long long v) { return put(v); }
    unsigned write(float v) { return put(v); }
    unsigned write(double v) { return put(v); }
    // A string literal would otherwise silently pick write(bool).
    unsigned write(const char*) = delete;
    unsigned write(const wchar_t*) = delete;

    unsigned read(bool* out) const;
    unsigned read(char* out) const { return get(out); }
    unsigned read(unsigned char* out) const { return get(out); }
    unsigned read(short* out) const { return get(out); }
    unsigned read(unsigned short* out) const { return get(out); }
    unsigned read(int* out) const { return get(out); }
    unsigned read(unsigned int* out) const { return get(out); }
    unsigned read(long* out) const { return get(out); }
    unsigned read(unsigned long* out) const { return get(out); }
    unsigned read(long long* out) const { return get(out); }
    unsigned read(unsigned long long* out) const { return get(out); }
    unsigned read(float* out) const { return get(out); }
    unsigned read(double* out) const { return get(out); }

    unsigned writeBytes(const void* src, unsigned n);
    unsigned readBytes(void* dst, unsigned n) const;
    // Copies n bytes (0: the rest of the data) from the current position + offset into out.
    unsigned readBytes(ByteArray& out, unsigned offset, unsigned n) const;
    // Writes the first n bytes of src at the absolute offset pos.
    unsigned writeBytes(const ByteArray& src, unsigned pos, unsigned n);

    // Strings: a 32-bit count (text length + 1), the text and a NUL byte. Wide texts are
    // stored as UTF-8.
    unsigned writeString(const std::string& s);
    unsigned writeString(const char* s, unsigned n);
    unsigned writeString(const std::wstring& s);
    unsigned writeString(const wchar_t* s, unsigned n);
    bool readString(std::string& out) const;
    bool readString(std::wstring& out) const;
    // The bytes of a counted text at the position (without the terminator, which is passed
    // over too); false, the position then after the count, when the data ends first.
    bool readText(const char*& text, unsigned& length) const;
    unsigned write(const std::string& s) { return writeString(s); }
    unsigned write(const std::wstring& s) { return writeString(s); }
    unsigned read(std::string& out) const { return readString(out) ? 1 : 0; }
    unsigned read(std::wstring& out) const { return readString(out) ? 1 : 0; }

    // Byte blocks: a 32-bit count, then the bytes.
    unsigned write(const ByteArray& src);
    unsigned read(ByteArray& out) const;

    // The record binary form (defined with the record sources).
    unsigned write(const data::Record& record);
    unsigned read(data::Record& record) const;

    // Whole files. A path beginning with ':' is a resource path, mapped to a file by the
    // installed resource path resolver. Saving is atomic.
    bool loadFromFile(const std::wstring& path);
    bool writeToFile(const std::wstring& path) const;
    // As writeToFile, for bytes held elsewhere.
    static bool writeBytesToFile(const std::wstring& path, const void* data, std::size_t size);

private:
    struct NilTag {};
    explicit ByteArray(NilTag) : nil_(true) {}

    template <typename T>
    unsigned put(T v) {
        if (position_ <= capacity_ && capacity_ - position_ >= sizeof(T)) {
            std::memcpy(buffer_ + position_, &v, sizeof(T));
            position_ += sizeof(T);
            if (position_ > length_) length_ = position_;
            return sizeof(T);
        }
        return writeBytes(&v, sizeof(T));
    }
    template <typename T>
    unsigned get(T* out) const {
        if (position_ > length_ || length_ - position_ < sizeof(T)) return 0;
        std::memcpy(out, buffer_ + position_, sizeof(T));
        position_ += sizeof(T);
        return sizeof(T);
    }

    // Makes room for n more bytes at the position; false when the block cannot grow.
    bool __checkBufferLength(unsigned n);
    bool reallocate(unsigned newCapacity);
    void release();
    // Takes the other array's owned block with its length and position, leaving it empty;
    // whatever this array held must be let go first.
    void takeBlock(ByteArray& other) noexcept;
    bool writeCounted(const void* src, unsigned count, unsigned n, bool terminate);

    unsigned step_ = 512;
    unsigned capacity_ = 0;
    unsigned length_ = 0;
    mutable unsigned position_ = 0;
    unsigned char* buffer_ = nullptr;
    bool borrowed_ = false;
    const bool nil_ = false;
};

// Maps a resource path (":alias/rest") to the file to read (which must exist) or to write;
// false when it names none.
using ResourcePathResolver = bool (*)(const std::wstring& path, bool forWriting, std::wstring& out);
// Installed by the resource search set when the library loads; until then a resource path
// names no file.
void installResourcePathResolver(ResourcePathResolver resolver);

}  // namespace kiv
