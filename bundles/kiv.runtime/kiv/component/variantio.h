#pragma once
// One typed argument or result of a component call, with its byte and record forms.

#include <cstdint>
#include <string>
#include <vector>

#include "kiv/data/array.h"
#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv {

class ByteArray;
class Date;
class Time;
class DateTime;
class BTable;
class BTree;
class IComponent;
namespace data {
class Record;
class RecordRef;
}  // namespace data

// A typed call argument: a kind, a mode and either a value or the address of one. Held values
// (mode 0) and references (mode 1) point at the caller's objects; owned values (mode 2, 3 with
// the reference bit) made their object and free it. Copies never share an owned object.
class KIV_API VariantIO {
public:
    // Mode bits.
    static constexpr uint8_t kRef = 1;    // the call may write through the value slot
    static constexpr uint8_t kOwned = 2;  // the value slot addresses an object this value owns

    VariantIO();
    VariantIO(char v);
    VariantIO(unsigned char v);
    VariantIO(short v);
    VariantIO(unsigned short v);
    VariantIO(int v);
    VariantIO(unsigned int v);
    VariantIO(long long v);
    VariantIO(unsigned long long v);
    VariantIO(float v);
    VariantIO(double v);
    VariantIO(bool v);

    VariantIO(char* p);
    VariantIO(unsigned char* p);
    VariantIO(short* p);
    VariantIO(unsigned short* p);
    VariantIO(int* p);
    VariantIO(unsigned int* p);
    VariantIO(long long* p);
    VariantIO(unsigned long long* p);
    VariantIO(float* p);
    VariantIO(double* p);
    VariantIO(bool* p);

    VariantIO(const Date& v);
    VariantIO(const Time& v);
    VariantIO(const DateTime& v);
    VariantIO(Date* p);
    VariantIO(Time* p);
    VariantIO(DateTime* p);

    // Owned copies of the texts; no object for null.
    VariantIO(const char* text);
    VariantIO(const wchar_t* text);
    // The caller's strings and objects, not copied; the caller keeps them alive.
    VariantIO(const std::string& text);
    VariantIO(const std::wstring& text);
    VariantIO(std::string* p);
    VariantIO(std::wstring* p);

    VariantIO(const ByteArray& v);
    VariantIO(const data::Record& v);
    VariantIO(const BTable& v);
    VariantIO(const BTree& v);
    VariantIO(ByteArray* p);
    VariantIO(data::Record* p);
    VariantIO(data::RecordRef* p);
    VariantIO(BTable* p);
    VariantIO(BTree* p);
    // An owned reference to the same record.
    VariantIO(const data::RecordRef& ref);

    VariantIO(IComponent* component);
    VariantIO(IComponent** variable);

    // Arrays: a new array body holding a copy of the vector's elements. The pointer forms mark
    // the value as a result: after the call the body holds what the procedure left in the view.
#define KIV_VARIANTIO_VECTOR(T, KIND, MEMBER) \
    VariantIO(const std::vector<T>& v);       \
    VariantIO(std::vector<T>* v);
    KIV_ARRAY_ELEMENT_KINDS(KIV_VARIANTIO_VECTOR)
#undef KIV_VARIANTIO_VECTOR

    // Copies deep-copy an owned object and re-point slots that address the source itself.
    VariantIO(const VariantIO& other);
    VariantIO& operator=(const VariantIO& other);
    virtual ~VariantIO();

    // Inspection.
    type::DATA_TYPE type() const {
        return kind_;
    }
    uint8_t mode() const {
        return mode_;
    }
    bool isRef() const {
        return (mode_ & kRef) != 0;
    }
    IComponent* getComponent() const;
    Array& getArray() {
        return array_;
    }
    const Array& getArray() const {
        return array_;
    }
    // The raw address a procedure receives for this argument; null when there is none.
    void* pointer();

    // Typed addresses; null unless the value has that kind.
    char* getInt8Ref();
    unsigned char* getUint8Ref();
    bool* getBoolRef();
    short* getInt16Ref();
    unsigned short* getUint16Ref();
    int* getInt32Ref();
    unsigned int* getUint32Ref();
    long long* getInt64Ref();
    unsigned long long* getUint64Ref();
    float* getFloatRef();
    double* getDoubleRef();
    unsigned int* getEnumRef();
    Date* getDateRef();
    Time* getTimeRef();
    DateTime* getDateTimeRef();
    std::string* getStringRef();
    std::wstring* getWStringRef();
    ByteArray* getByteArrayRef();
    const ByteArray* getByteArray() const;
    data::Record* getRecordRef();
    const data::Record* getRecord() const;
    data::RecordRef* getRecordRefRef();
    const data::RecordRef* getRecordReff() const;
    BTable* getTableRef();
    const BTable* getTable() const;
    BTree* getTreeRef();
    const BTree* getTree() const;
    IComponent** getComponentRef();

    // Reading; false, with the target unchanged, on a kind mismatch or a missing object.
    bool get(char& out) const;
    bool get(unsigned char& out) const;
    bool get(bool& out) const;
    bool get(short& out) const;
    bool get(unsigned short& out) const;
    bool get(int& out) const;
    bool get(unsigned int& out) const;
    bool get(long long& out) const;
    bool get(unsigned long long& out) const;
    bool get(float& out) const;
    bool get(double& out) const;
    bool getEnum(unsigned int& out) const;
    bool get(Date& out) const;
    bool get(Time& out) const;
    bool get(DateTime& out) const;
    bool get(std::string& out) const;
    bool get(std::wstring& out) const;
    bool get(ByteArray& out) const;
    bool get(data::Record& out) const;
    bool get(data::RecordRef& out) const;
    bool get(BTable& out) const;
    bool get(BTree& out) const;

    // Writing; each first clears the value. `ref` asks for the reference form.
    void set(char v, bool ref = false);
    void set(unsigned char v, bool ref = false);
    void set(bool v, bool ref = false);
    void set(short v, bool ref = false);
    void set(unsigned short v, bool ref = false);
    void set(int v, bool ref = false);
    void set(unsigned int v, bool ref = false);
    void set(long long v, bool ref = false);
    void set(unsigned long long v, bool ref = false);
    void set(float v, bool ref = false);
    void set(double v, bool ref = false);
    void setEnum(unsigned int v, bool ref = false);
    void set(const Date& v, bool ref = false);
    void set(const Time& v, bool ref = false);
    void set(const DateTime& v, bool ref = false);
    void set(const char* text, bool ref = false);
    void set(const wchar_t* text, bool ref = false);
    void set(ByteArray* v, bool ref = false);
    void set(data::Record* v, bool ref = false);
    void set(data::RecordRef* v, bool ref = false);
    void set(BTable* v, bool ref = false);
    void set(BTree* v, bool ref = false);
    void set(IComponent* v, bool ref = false);
    void set(const Array& v, bool ref = false);

    // Makes the value an empty array of the element kind (a body shared with another holder is
    // replaced, not emptied).
    void initArray(type::DATA_TYPE elementKind, bool ref = false);
    // For an array result: reloads the elements from the view `pointer` handed out.
    void updateRef();
    // A new value of `kind` in `out` (another value than this one); false, out unchanged, when
    // this value cannot be read as that kind.
    bool convertTo(VariantIO& out, type::DATA_TYPE kind, bool ref) const;
    // Owned copies of src's objects; false for a reference or a missing object (this value
    // is then empty).
    bool copyFrom(const VariantIO& src);

    // Byte form: the kind byte and the body. Record form: the property `name`.
    bool writeToByteArray(ByteArray& out) const;
    bool readFromByteArray(const ByteArray& in);
    bool writeToRecord(const std::string& name, data::Record& record) const;
    bool readFromRecord(const std::string& name, const data::Record& record);

private:
    // The 8-byte slots.
    union Slot {
        char c;
        unsigned char b;
        bool bl;
        short i16;
        unsigned short u16;
        int i32;
        unsigned int u32;
        long long i64;
        unsigned long long u64;
        float f;
        double d;
        void* p;
        IComponent* component;
    };

    void clear();
    void reset(type::DATA_TYPE kind, uint8_t mode);
    // The scalar's storage: the value slot, or what it addresses with the reference bit.
    const Slot* scalar() const;
    template <class T>
    void setScalar(type::DATA_TYPE kind, T v, bool ref);
    template <class T>
    T* scalarRef(type::DATA_TYPE kind);
    template <class T>
    T* objectOf(type::DATA_TYPE kind) const;
    template <class T>
    void takeVector(const std::vector<T>& v, uint8_t mode);
    // Duplicates an owned object of another value into this one (kind and mode already set).
    void adoptCopyOf(const VariantIO& other);
    void copySlotsFrom(const VariantIO& other);
    void takeOwned(type::DATA_TYPE kind, void* object, bool ref);
    // A body of the element kind that this value alone holds, emptied.
    void freshArray(type::DATA_TYPE elementKind);

    uint8_t mode_ = 0;
    type::DATA_TYPE kind_ = type::TYPE_UNKNOW;
    Slot value_;
    Slot ref_;
    Array array_;
};

template <class T>
void VariantIO::setScalar(type::DATA_TYPE kind, T v, bool ref) {
    reset(kind, ref ? kRef : 0);
    Slot& slot = ref ? ref_ : value_;
    *reinterpret_cast<T*>(&slot) = v;
    if (ref) value_.p = &ref_;
}

template <class T>
T* VariantIO::scalarRef(type::DATA_TYPE kind) {
    if (kind_ != kind) return nullptr;
    return isRef() ? static_cast<T*>(value_.p) : reinterpret_cast<T*>(&value_);
}

template <class T>
T* VariantIO::objectOf(type::DATA_TYPE kind) const {
    return kind_ == kind ? static_cast<T*>(value_.p) : nullptr;
}

}  // namespace kiv
