#include "kiv/component/variantio.h"

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/variantioobjects.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/valuekinds.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

namespace kiv {

using namespace kiv::type;

// ---- owned objects ----

namespace variantio {

bool isObjectKind(DATA_TYPE kind) {
    switch (kind) {
#define KIV_VARIANTIO_OBJECT_CASE(T, KIND, MEMBER) case KIND:
        KIV_TEXT_KINDS(KIV_VARIANTIO_OBJECT_CASE)
        KIV_OBJECT_KINDS(KIV_VARIANTIO_OBJECT_CASE)
        KIV_CALENDAR_KINDS(KIV_VARIANTIO_OBJECT_CASE)
#undef KIV_VARIANTIO_OBJECT_CASE
        case TYPE_RECORDREF:
            return true;
        default:
            return false;
    }
}

bool isNumberKind(DATA_TYPE kind) {
    switch (kind) {
#define KIV_VARIANTIO_NUMBER_CASE(T, KIND, MEMBER) case KIND:
        KIV_NUMBER_KINDS(KIV_VARIANTIO_NUMBER_CASE)
#undef KIV_VARIANTIO_NUMBER_CASE
        return true;
        default:
            return false;
    }
}

unsigned numberWidth(DATA_TYPE kind) {
    return isNumberKind(kind) ? valueWidth(kind) : 0;
}

BTable* copyTable(const BTable* source) {
    auto* table = new BTable;
    if (source != nullptr && !copyTableInto(*source, *table)) table->detach();
    return table;
}

bool copyTableInto(const BTable& source, BTable& target) {
    if (target.isNil() || &source == &target) return false;
    if (source.isNil() || !source.hasData()) {
        target.detach();
        return true;
    }
    ByteArray bytes;
    if (!source.write(bytes) || !bytes.setPosition(0)) return false;
    return target.read(bytes, true);
}

void* duplicateObject(DATA_TYPE kind, const void* object) {
    if (object == nullptr) return nullptr;
    switch (kind) {
        case TYPE_STR:
            return new std::string(*static_cast<const std::string*>(object));
        case TYPE_WSTR:
            return new std::wstring(*static_cast<const std::wstring*>(object));
        case TYPE_BYTEARRAY: {
            const auto* source = static_cast<const ByteArray*>(object);
            auto* copy = new ByteArray(0, source->getMemoryStep());
            copy->create(source->getBuffer(), source->getLength());
            return copy;
        }
        case TYPE_RECORD: {
            const auto* source = static_cast<const data::Record*>(object);
            if (!source->isValid()) return &data::Record::nil();
            auto* copy = new data::Record;
            copy->copyFrom(*source, true);
            return copy;
        }
        case TYPE_TABLE:
            return copyTable(static_cast<const BTable*>(object));
        case TYPE_TREE:
            return new BTree(*static_cast<const BTree*>(object));
        case TYPE_DATE:
            return new Date(*static_cast<const Date*>(object));
        case TYPE_TIME:
            return new Time(*static_cast<const Time*>(object));
        case TYPE_DATETIME:
            return new DateTime(*static_cast<const DateTime*>(object));
        case TYPE_RECORDREF:
            return new data::RecordRef(*static_cast<const data::RecordRef*>(object));
        default:
            return nullptr;
    }
}

void freeObject(DATA_TYPE kind, void* object) {
    if (object == nullptr) return;
    switch (kind) {
        case TYPE_STR:
            delete static_cast<std::string*>(object);
            break;
        case TYPE_WSTR:
            delete static_cast<std::wstring*>(object);
            break;
        case TYPE_BYTEARRAY:
            if (object != &ByteArray::nil()) delete static_cast<ByteArray*>(object);
            break;
        case TYPE_RECORD:
            if (object != &data::Record::nil()) delete static_cast<data::Record*>(object);
            break;
        case TYPE_TABLE:
            if (object != &BTable::nil()) delete static_cast<BTable*>(object);
            break;
        case TYPE_TREE:
            if (object != &BTree::nil()) delete static_cast<BTree*>(object);
            break;
        case TYPE_DATE:
            delete static_cast<Date*>(object);
            break;
        case TYPE_TIME:
            delete static_cast<Time*>(object);
            break;
        case TYPE_DATETIME:
            delete static_cast<DateTime*>(object);
            break;
        case TYPE_RECORDREF:
            delete static_cast<data::RecordRef*>(object);
            break;
        default:
            break;
    }
}

}  // namespace variantio

// ---- construction ----

VariantIO::VariantIO() {
    value_.u64 = 0;
    ref_.u64 = 0;
}

#define KIV_VARIANTIO_SCALAR(T, KIND, MEMBER)  \
    VariantIO::VariantIO(T v) : VariantIO() {  \
        kind_ = KIND;                          \
        value_.MEMBER = v;                     \
    }                                          \
    VariantIO::VariantIO(T* p) : VariantIO() { \
        kind_ = KIND;                          \
        mode_ = kRef;                          \
        value_.p = p;                          \
    }
KIV_NUMBER_KINDS(KIV_VARIANTIO_SCALAR)
#undef KIV_VARIANTIO_SCALAR

#define KIV_VARIANTIO_OBJECT(T, KIND, MEMBER)        \
    VariantIO::VariantIO(const T& v) : VariantIO() { \
        kind_ = KIND;                                \
        value_.p = const_cast<T*>(&v);               \
    }                                                \
    VariantIO::VariantIO(T* p) : VariantIO() {       \
        kind_ = KIND;                                \
        mode_ = kRef;                                \
        value_.p = p;                                \
    }
KIV_CALENDAR_KINDS(KIV_VARIANTIO_OBJECT)
KIV_TEXT_KINDS(KIV_VARIANTIO_OBJECT)
KIV_OBJECT_KINDS(KIV_VARIANTIO_OBJECT)
#undef KIV_VARIANTIO_OBJECT

VariantIO::VariantIO(const char* text) : VariantIO() {
    set(text, false);
}

VariantIO::VariantIO(const wchar_t* text) : VariantIO() {
    set(text, false);
}

VariantIO::VariantIO(data::RecordRef* p) : VariantIO() {
    kind_ = TYPE_RECORDREF;
    mode_ = kRef;
    value_.p = p;
}

VariantIO::VariantIO(const data::RecordRef& ref) : VariantIO() {
    kind_ = TYPE_RECORDREF;
    mode_ = kOwned;
    value_.p = new data::RecordRef(ref);
}

VariantIO::VariantIO(IComponent* component) : VariantIO() {
    set(component, false);
}

VariantIO::VariantIO(IComponent** variable) : VariantIO() {
    kind_ = TYPE_COMPONENT;
    mode_ = kRef;
    value_.component = variable != nullptr ? *variable : nullptr;
    ref_.p = variable;
}

template <class T>
void VariantIO::takeVector(const std::vector<T>& v, uint8_t mode) {
    kind_ = TYPE_ARRAY;
    mode_ = mode;
    array_ = Array(v);
}

#define KIV_VARIANTIO_VECTOR(T, KIND, MEMBER)                     \
    VariantIO::VariantIO(const std::vector<T>& v) : VariantIO() { \
        takeVector(v, 0);                                         \
    }                                                             \
    VariantIO::VariantIO(std::vector<T>* v) : VariantIO() {       \
        takeVector(v != nullptr ? *v : std::vector<T>(), kRef);   \
    }
KIV_ARRAY_ELEMENT_KINDS(KIV_VARIANTIO_VECTOR)
#undef KIV_VARIANTIO_VECTOR

// ---- copies ----

void VariantIO::copySlotsFrom(const VariantIO& other) {
    mode_ = other.mode_;
    kind_ = other.kind_;
    value_ = other.value_;
    ref_ = other.ref_;
    if ((mode_ & kOwned) != 0) {
        value_.p = variantio::duplicateObject(kind_, other.value_.p);
    } else if ((mode_ & kRef) != 0 && other.value_.p == &other.ref_) {
        value_.p = &ref_;  // a scalar made a reference keeps its value in its own slot
    }
    if (kind_ == TYPE_COMPONENT && other.ref_.p == &other.value_) ref_.p = &value_;
}

VariantIO::VariantIO(const VariantIO& other) : array_(other.array_) {
    copySlotsFrom(other);
}

VariantIO& VariantIO::operator=(const VariantIO& other) {
    if (this == &other) return *this;
    clear();
    array_ = other.array_;
    copySlotsFrom(other);
    return *this;
}

VariantIO::~VariantIO() {
    clear();
}

void VariantIO::clear() {
    if ((mode_ & kOwned) != 0 && variantio::isObjectKind(kind_)) {
        variantio::freeObject(kind_, value_.p);
        value_.p = nullptr;
    }
    kind_ = TYPE_UNKNOW;
    mode_ = 0;
}

void VariantIO::reset(DATA_TYPE kind, uint8_t mode) {
    clear();
    value_.u64 = 0;
    ref_.u64 = 0;
    kind_ = kind;
    mode_ = mode;
}

// ---- inspection ----

IComponent* VariantIO::getComponent() const {
    if (kind_ != TYPE_COMPONENT) return nullptr;
    return ref_.p != nullptr ? *static_cast<IComponent* const*>(ref_.p) : value_.component;
}

void* VariantIO::pointer() {
    if (variantio::isNumberKind(kind_)) return isRef() ? value_.p : &value_;
    if (variantio::isObjectKind(kind_)) return value_.p;
    switch (kind_) {
        case TYPE_COMPONENT:
            return ref_.p;
        case TYPE_ENUM:
            return isRef() ? &ref_ : &value_;
        case TYPE_ARRAY:
            return array_.isValid() ? array_.object().pointer(true) : nullptr;
        default:
            return nullptr;
    }
}

const VariantIO::Slot* VariantIO::scalar() const {
    if (!variantio::isNumberKind(kind_)) return nullptr;
    return isRef() ? static_cast<const Slot*>(value_.p) : &value_;
}

char* VariantIO::getInt8Ref() {
    return scalarRef<char>(TYPE_CHAR);
}
unsigned char* VariantIO::getUint8Ref() {
    return scalarRef<unsigned char>(TYPE_BYTE);
}
bool* VariantIO::getBoolRef() {
    return scalarRef<bool>(TYPE_BOOL);
}
short* VariantIO::getInt16Ref() {
    return scalarRef<short>(TYPE_INT16);
}
unsigned short* VariantIO::getUint16Ref() {
    return scalarRef<unsigned short>(TYPE_UINT16);
}
int* VariantIO::getInt32Ref() {
    return scalarRef<int>(TYPE_INT32);
}
unsigned int* VariantIO::getUint32Ref() {
    return scalarRef<unsigned int>(TYPE_UINT32);
}
long long* VariantIO::getInt64Ref() {
    return scalarRef<long long>(TYPE_INT64);
}
unsigned long long* VariantIO::getUint64Ref() {
    return scalarRef<unsigned long long>(TYPE_UINT64);
}
float* VariantIO::getFloatRef() {
    return scalarRef<float>(TYPE_FLOAT);
}
double* VariantIO::getDoubleRef() {
    return scalarRef<double>(TYPE_DOUBLE);
}
unsigned int* VariantIO::getEnumRef() {
    if (kind_ != TYPE_ENUM) return nullptr;
    return isRef() ? &ref_.u32 : &value_.u32;
}
Date* VariantIO::getDateRef() {
    return objectOf<Date>(TYPE_DATE);
}
Time* VariantIO::getTimeRef() {
    return objectOf<Time>(TYPE_TIME);
}
DateTime* VariantIO::getDateTimeRef() {
    return objectOf<DateTime>(TYPE_DATETIME);
}
std::string* VariantIO::getStringRef() {
    return objectOf<std::string>(TYPE_STR);
}
std::wstring* VariantIO::getWStringRef() {
    return objectOf<std::wstring>(TYPE_WSTR);
}
ByteArray* VariantIO::getByteArrayRef() {
    return objectOf<ByteArray>(TYPE_BYTEARRAY);
}
const ByteArray* VariantIO::getByteArray() const {
    return objectOf<const ByteArray>(TYPE_BYTEARRAY);
}
data::Record* VariantIO::getRecordRef() {
    return objectOf<data::Record>(TYPE_RECORD);
}
const data::Record* VariantIO::getRecord() const {
    return objectOf<const data::Record>(TYPE_RECORD);
}
data::RecordRef* VariantIO::getRecordRefRef() {
    return objectOf<data::RecordRef>(TYPE_RECORDREF);
}
const data::RecordRef* VariantIO::getRecordReff() const {
    return objectOf<const data::RecordRef>(TYPE_RECORDREF);
}
BTable* VariantIO::getTableRef() {
    return objectOf<BTable>(TYPE_TABLE);
}
const BTable* VariantIO::getTable() const {
    return objectOf<const BTable>(TYPE_TABLE);
}
BTree* VariantIO::getTreeRef() {
    return objectOf<BTree>(TYPE_TREE);
}
const BTree* VariantIO::getTree() const {
    return objectOf<const BTree>(TYPE_TREE);
}
IComponent** VariantIO::getComponentRef() {
    return kind_ == TYPE_COMPONENT ? static_cast<IComponent**>(ref_.p) : nullptr;
}

// ---- writing ----

void VariantIO::set(char v, bool ref) {
    setScalar(TYPE_CHAR, v, ref);
}
void VariantIO::set(unsigned char v, bool ref) {
    setScalar(TYPE_BYTE, v, ref);
}
void VariantIO::set(bool v, bool ref) {
    setScalar(TYPE_BOOL, v, ref);
}
void VariantIO::set(short v, bool ref) {
    setScalar(TYPE_INT16, v, ref);
}
void VariantIO::set(unsigned short v, bool ref) {
    setScalar(TYPE_UINT16, v, ref);
}
void VariantIO::set(int v, bool ref) {
    setScalar(TYPE_INT32, v, ref);
}
void VariantIO::set(unsigned int v, bool ref) {
    setScalar(TYPE_UINT32, v, ref);
}
void VariantIO::set(long long v, bool ref) {
    setScalar(TYPE_INT64, v, ref);
}
void VariantIO::set(unsigned long long v, bool ref) {
    setScalar(TYPE_UINT64, v, ref);
}
void VariantIO::set(float v, bool ref) {
    setScalar(TYPE_FLOAT, v, ref);
}
void VariantIO::set(double v, bool ref) {
    setScalar(TYPE_DOUBLE, v, ref);
}
void VariantIO::setEnum(unsigned int v, bool ref) {
    setScalar(TYPE_ENUM, v, ref);
}

void VariantIO::takeOwned(DATA_TYPE kind, void* object, bool ref) {
    reset(kind, ref ? kOwned | kRef : kOwned);
    value_.p = object;
}

void VariantIO::set(const Date& v, bool ref) {
    takeOwned(TYPE_DATE, new Date(v), ref);
}
void VariantIO::set(const Time& v, bool ref) {
    takeOwned(TYPE_TIME, new Time(v), ref);
}
void VariantIO::set(const DateTime& v, bool ref) {
    takeOwned(TYPE_DATETIME, new DateTime(v), ref);
}
void VariantIO::set(const char* text, bool ref) {
    takeOwned(TYPE_STR, text != nullptr ? new std::string(text) : nullptr, ref);
}
void VariantIO::set(const wchar_t* text, bool ref) {
    takeOwned(TYPE_WSTR, text != nullptr ? new std::wstring(text) : nullptr, ref);
}

void VariantIO::set(ByteArray* v, bool ref) {
    if (ref) {
        reset(TYPE_BYTEARRAY, kRef);
        value_.p = v;
        return;
    }
    void* copy = v != nullptr ? variantio::duplicateObject(TYPE_BYTEARRAY, v) : new ByteArray();
    takeOwned(TYPE_BYTEARRAY, copy, false);
}

void VariantIO::set(data::Record* v, bool ref) {
    if (ref) {
        reset(TYPE_RECORD, kRef);
        value_.p = v;
        return;
    }
    takeOwned(TYPE_RECORD, v != nullptr ? &v->clone() : new data::Record, false);
}

void VariantIO::set(data::RecordRef* v, bool ref) {
    if (ref) {
        reset(TYPE_RECORDREF, kRef);
        value_.p = v;
        return;
    }
    takeOwned(TYPE_RECORDREF, v != nullptr ? new data::RecordRef(*v) : new data::RecordRef, false);
}

void VariantIO::set(BTable* v, bool ref) {
    if (ref) {
        reset(TYPE_TABLE, kRef);
        value_.p = v;
        return;
    }
    // A new holder of the same table.
    auto* handle = new BTable;
    if (v != nullptr) handle->attach(*v);
    takeOwned(TYPE_TABLE, handle, false);
}

void VariantIO::set(BTree* v, bool ref) {
    if (ref) {
        reset(TYPE_TREE, kRef);
        value_.p = v;
        return;
    }
    takeOwned(TYPE_TREE, v != nullptr ? new BTree(*v) : new BTree, false);
}

void VariantIO::set(IComponent* v, bool ref) {
    reset(TYPE_COMPONENT, ref ? kRef : 0);
    value_.component = v;
    ref_.p = &value_;
}

void VariantIO::set(const Array& v, bool ref) {
    reset(TYPE_ARRAY, ref ? kRef : 0);
    array_ = v;
}

// ---- arrays ----

void VariantIO::freshArray(DATA_TYPE elementKind) {
    if (array_.isValid() && array_.object().useCount() == 1) {
        array_.create(elementKind, 0);
        return;
    }
    Array fresh;
    fresh.create(elementKind, 0);
    array_ = fresh;
}

void VariantIO::initArray(DATA_TYPE elementKind, bool ref) {
    reset(TYPE_ARRAY, ref ? kRef : 0);
    freshArray(elementKind);
}

void VariantIO::updateRef() {
    if (kind_ == TYPE_ARRAY && isRef() && array_.isValid()) array_.object().updateRef();
}

bool VariantIO::copyFrom(const VariantIO& src) {
    if (&src == this) return true;
    clear();
    if (src.kind_ == TYPE_ARRAY) {
        array_ = src.array_;
        kind_ = TYPE_ARRAY;
        mode_ = src.mode_;
        return true;
    }
    if (src.isRef()) return false;
    if (variantio::isObjectKind(src.kind_)) {
        if (src.value_.p == nullptr) return false;
        reset(src.kind_, src.mode_ | kOwned);
        value_.p = variantio::duplicateObject(src.kind_, src.value_.p);
        return true;
    }
    reset(src.kind_, src.mode_);
    value_ = src.value_;
    if (kind_ == TYPE_COMPONENT) ref_.p = &value_;
    return true;
}

}  // namespace kiv
