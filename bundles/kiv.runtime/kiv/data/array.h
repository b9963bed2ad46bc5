/*
 * Stores elements of one kind behind a reference count and offers typed access to them. Array is
 * the side callers hold: its copies, assignments and destructor drive inc and dec, and object()
 * leads to the core's element methods. Since copies share, a change through one handle shows in
 * the others. The count is atomic but the elements have no lock, so threads that share a core must
 * coordinate their changes themselves.
 */
#pragma once
// Typed arrays: a counted element store and the handle that shares it.

#include <atomic>
#include <string>
#include <vector>

#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv {

// Used here only by reference or inside vector references, so declarations are enough. Code that
// builds such a vector needs the full type.
class ByteArray;
class Date;
class Time;
class DateTime;

// A counted store of elements of one value kind, kept as variant value slots.
class KIV_API ArrayCore {
public:
    explicit ArrayCore(type::DATA_TYPE kind);
    ArrayCore(type::DATA_TYPE kind, int n);
    ~ArrayCore();
    // Text slots own their strings and the count belongs to one object, so a member-wise copy
    // would free strings twice. copyFrom is the way to duplicate elements.
    ArrayCore(const ArrayCore&) = delete;
    ArrayCore& operator=(const ArrayCore&) = delete;

    static ArrayCore& nil();
    bool isValid() const;
    void inc();
    // May delete the core, so it must not be used afterwards through the reference given up. This
    // also requires cores to be created with new.
    void dec();
    // A snapshot: other threads may change the count right after it is read.
    int useCount() const { return m_count.load(); }

    type::DATA_TYPE type() const { return m_type; }
    int size() const { return static_cast<int>(m_elements.size()); }
    void clear();
    // Drops the present elements and leaves n zeroed ones; it does not keep a prefix.
    void resize(int n);

    // The element is converted to the type of out. False means a bad index or a failed conversion.
    bool get(int i, char& out) const;
    bool get(int i, unsigned char& out) const;
    bool get(int i, short& out) const;
    bool get(int i, unsigned short& out) const;
    bool get(int i, int& out) const;
    bool get(int i, unsigned int& out) const;
    bool get(int i, long long& out) const;
    bool get(int i, unsigned long long& out) const;
    bool get(int i, bool& out) const;
    bool get(int i, double& out) const;
    bool get(int i, float& out) const;
    bool get(int i, Date& out) const;
    bool get(int i, Time& out) const;
    bool get(int i, DateTime& out) const;
    bool get(int i, std::string& out) const;
    bool get(int i, std::wstring& out) const;

    // Replaces an existing element and never grows the array; the value is converted to the
    // element kind. An index equal to size() gives false, so appending needs push.
    bool set(int i, char v);
    bool set(int i, unsigned char v);
    bool set(int i, short v);
    bool set(int i, unsigned short v);
    bool set(int i, int v);
    bool set(int i, unsigned int v);
    bool set(int i, long long v);
    bool set(int i, unsigned long long v);
    bool set(int i, bool v);
    bool set(int i, double v);
    bool set(int i, float v);
    bool set(int i, const Date& v);
    bool set(int i, const Time& v);
    bool set(int i, const DateTime& v);
    bool set(int i, const std::string& v);
    bool set(int i, const std::wstring& v);
    bool set(int i, const char* v) = delete;
    bool set(int i, const wchar_t* v) = delete;

    bool push(char v);
    bool push(unsigned char v);
    bool push(short v);
    bool push(unsigned short v);
    bool push(int v);
    bool push(unsigned int v);
    bool push(long long v);
    bool push(unsigned long long v);
    bool push(bool v);
    bool push(double v);
    bool push(float v);
    bool push(const Date& v);
    bool push(const Time& v);
    bool push(const DateTime& v);
    bool push(const std::string& v);
    bool push(const std::wstring& v);
    // A text pointer would otherwise silently pick the bool overload.
    bool push(const char* v) = delete;
    bool push(const wchar_t* v) = delete;

    // Replaces both the elements and the kind, which becomes that of the vector's type.
    bool createBy(const std::vector<char>& values, bool flag = false);
    bool createBy(const std::vector<unsigned char>& values, bool flag = false);
    bool createBy(const std::vector<short>& values, bool flag = false);
    bool createBy(const std::vector<unsigned short>& values, bool flag = false);
    bool createBy(const std::vector<int>& values, bool flag = false);
    bool createBy(const std::vector<unsigned int>& values, bool flag = false);
    bool createBy(const std::vector<long long>& values, bool flag = false);
    bool createBy(const std::vector<unsigned long long>& values, bool flag = false);
    bool createBy(const std::vector<bool>& values, bool flag = false);
    bool createBy(const std::vector<double>& values, bool flag = false);
    bool createBy(const std::vector<float>& values, bool flag = false);
    bool createBy(const std::vector<Date>& values, bool flag = false);
    bool createBy(const std::vector<Time>& values, bool flag = false);
    bool createBy(const std::vector<DateTime>& values, bool flag = false);
    bool createBy(const std::vector<std::string>& values, bool flag = false);
    bool createBy(const std::vector<std::wstring>& values, bool flag = false);

    // Empties out first and then converts element by element, so the vector type need not match
    // the element kind.
    bool get(std::vector<char>& out) const;
    bool get(std::vector<unsigned char>& out) const;
    bool get(std::vector<short>& out) const;
    bool get(std::vector<unsigned short>& out) const;
    bool get(std::vector<int>& out) const;
    bool get(std::vector<unsigned int>& out) const;
    bool get(std::vector<long long>& out) const;
    bool get(std::vector<unsigned long long>& out) const;
    bool get(std::vector<bool>& out) const;
    bool get(std::vector<double>& out) const;
    bool get(std::vector<float>& out) const;
    bool get(std::vector<Date>& out) const;
    bool get(std::vector<Time>& out) const;
    bool get(std::vector<DateTime>& out) const;
    bool get(std::vector<std::string>& out) const;
    bool get(std::vector<std::wstring>& out) const;

    // The elements as a native vector of the element kind's type (std::vector<int> for
    // TYPE_INT32, std::vector<bool> for TYPE_BOOL, ...); null for kinds without one.
    // Built on first use; `refresh` refills it from the elements.
    void* pointer(bool refresh);
    // Replaces the elements by the content of the native vector.
    void updateRef();

    // Takes over the kind of the source along with its elements, and texts are duplicated.
    bool copyFrom(const ArrayCore* src);
    // Keeps this core's kind and converts each element to it: a TYPE_INT64 core filled from
    // TYPE_INT32 elements stays TYPE_INT64.
    bool convertFrom(const ArrayCore& src);

    bool write(ByteArray& out) const;
    // Replaces the kind and the elements. After a false the elements read up to that point may
    // remain, so the caller should clear the core or drop it.
    bool read(const ByteArray& in);

private:
    // Array::create sets m_type directly, between clearing the old elements and resizing.
    friend class Array;
    // Gives the nil core a constructor of its own that no outside code can call.
    struct NilTag {};
    explicit ArrayCore(NilTag);

    data::Variant::Value* at(int i);
    const data::Variant::Value* at(int i) const;
    bool readElement(int i, type::DATA_TYPE kind, data::Variant::Value& out) const;
    bool setElement(int i, type::DATA_TYPE kind, const data::Variant::Value& v);
    bool pushElement(type::DATA_TYPE kind, const data::Variant::Value& v);
    // Leaves the view alone, which updateRef depends on; clear drops both.
    void releaseElements();
    void dropView();
    template <class T>
    bool getAll(std::vector<T>& out) const;
    template <class T>
    bool createFrom(const std::vector<T>& values);

    std::atomic<int> m_count;
    // Decides which slot member is in use, whether slots own strings and what type m_view has. It
    // may change only after the elements and the view are released.
    type::DATA_TYPE m_type;
    std::vector<data::Variant::Value> m_elements;
    // Owned by the core. Untyped because the vector type depends on m_type, which is needed to
    // delete it.
    void* m_view = nullptr;
};

// A handle that shares one ArrayCore; copies share, copyFrom copies the elements.
class KIV_API Array {
public:
    // A default handle has no core at all; create() gives it one.
    Array() = default;
    Array(const Array& other);
    // These constructors are not explicit, so a vector converts to an Array wherever one is
    // expected. Each makes a new core that no other handle shares yet.
    Array(const std::vector<char>& values, bool flag = false);
    Array(const std::vector<unsigned char>& values, bool flag = false);
    Array(const std::vector<short>& values, bool flag = false);
    Array(const std::vector<unsigned short>& values, bool flag = false);
    Array(const std::vector<int>& values, bool flag = false);
    Array(const std::vector<unsigned int>& values, bool flag = false);
    Array(const std::vector<long long>& values, bool flag = false);
    Array(const std::vector<unsigned long long>& values, bool flag = false);
    Array(const std::vector<bool>& values, bool flag = false);
    Array(const std::vector<double>& values, bool flag = false);
    Array(const std::vector<float>& values, bool flag = false);
    Array(const std::vector<Date>& values, bool flag = false);
    Array(const std::vector<Time>& values, bool flag = false);
    Array(const std::vector<DateTime>& values, bool flag = false);
    Array(const std::vector<std::string>& values, bool flag = false);
    Array(const std::vector<std::wstring>& values, bool flag = false);
    ~Array();

    Array& create(type::DATA_TYPE kind, int n);
    // False both for a handle without core and for one that holds the nil core.
    bool isValid() const;
    ArrayCore& object();
    const ArrayCore& object() const;
    Array& operator=(const Array& other);
    void copyFrom(const Array& other);
    // Needs a core with a kind to convert to, so create() comes first; without a core the result
    // is false.
    bool convertFrom(const Array& other);

    // The shared core itself (null without one); for identity tests and the variant slot.
    ArrayCore* core() const { return m_core; }

private:
    template <class T>
    void build(const std::vector<T>& values);

    // Holds one counted reference when not null, given back by the destructor or by assignment.
    ArrayCore* m_core = nullptr;
};

}  // namespace kiv
