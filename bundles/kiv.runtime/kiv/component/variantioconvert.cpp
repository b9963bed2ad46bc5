// Reading call arguments and converting them to other kinds.

#include <cstdint>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/variantio.h"
#include "kiv/component/variantioobjects.h"
#include "kiv/data/numberconversion.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/valuekinds.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

namespace kiv {

using namespace kiv::type;

using numbers::Number;
using numbers::numberAs;
using numbers::readNumber;

// ---- numbers ----

#define KIV_VARIANTIO_GET_NUMBER(T, KIND, MEMBER)          \
    bool VariantIO::get(T& out) const {                    \
        Number n;                                          \
        if (!readNumber(kind_, scalar(), n)) return false; \
        out = numberAs<T>(n);                              \
        return true;                                       \
    }
KIV_NUMBER_KINDS(KIV_VARIANTIO_GET_NUMBER)
#undef KIV_VARIANTIO_GET_NUMBER

bool VariantIO::getEnum(unsigned int& out) const {
    if (kind_ != TYPE_ENUM) return false;
    out = isRef() ? ref_.u32 : value_.u32;
    return true;
}

// ---- objects ----

#define KIV_VARIANTIO_GET_COPY(T, KIND, MEMBER)    \
    bool VariantIO::get(T& out) const {            \
        const T* object = objectOf<const T>(KIND); \
        if (object == nullptr) return false;       \
        if (object != &out) out = *object;         \
        return true;                               \
    }
KIV_CALENDAR_KINDS(KIV_VARIANTIO_GET_COPY)
KIV_TEXT_KINDS(KIV_VARIANTIO_GET_COPY)
#undef KIV_VARIANTIO_GET_COPY

bool VariantIO::get(ByteArray& out) const {
    const ByteArray* bytes = getByteArray();
    if (bytes == nullptr || !out.isValid()) return false;
    if (bytes == &out) return true;
    ByteArray copy(0, out.getMemoryStep());
    copy.create(bytes->getBuffer(), bytes->getLength());
    out = std::move(copy);
    return true;
}

bool VariantIO::get(data::Record& out) const {
    const data::Record* record = getRecord();
    return record != nullptr && out.copyFrom(*record, true);
}

bool VariantIO::get(data::RecordRef& out) const {
    const data::RecordRef* ref = getRecordReff();
    if (ref == nullptr) return false;
    if (ref == &out) return true;
    if (ref->isEmpty() || !ref->record().isValid()) {
        out.reset();
    } else {
        out = *ref;
    }
    return true;
}

bool VariantIO::get(BTable& out) const {
    const BTable* table = getTable();
    return table != nullptr && variantio::copyTableInto(*table, out);
}

bool VariantIO::get(BTree& out) const {
    const BTree* tree = getTree();
    if (tree == nullptr) return false;
    if (!out.isNil() && tree != &out && !out.is(*tree)) out = *tree;
    return true;
}

// ---- conversion ----

bool VariantIO::convertTo(VariantIO& out, DATA_TYPE kind, bool ref) const {
    if (&out == this) return false;
    Number n;
    if (variantio::isNumberKind(kind)) {
        if (!readNumber(kind_, scalar(), n)) return false;
        switch (kind) {
#define KIV_VARIANTIO_CONVERT_NUMBER(T, KIND, MEMBER) \
    case KIND:                                        \
        out.setScalar(kind, numberAs<T>(n), ref);     \
        break;
            KIV_NUMBER_KINDS(KIV_VARIANTIO_CONVERT_NUMBER)
#undef KIV_VARIANTIO_CONVERT_NUMBER
            default:
                return false;
        }
        return true;
    }
    if (kind == TYPE_COMPONENT) {
        IComponent* component = getComponent();
        if (component == nullptr) return false;
        out.set(component, ref);
        return true;
    }
    if (!variantio::isObjectKind(kind) || kind_ != kind || value_.p == nullptr) return false;
    switch (kind) {
        case TYPE_STR: {
            const auto* text = static_cast<const std::string*>(value_.p);
            std::string copy(text->c_str());  // cut at the first NUL
            out.takeOwned(kind, new std::string(std::move(copy)), ref);
            return true;
        }
        case TYPE_WSTR: {
            const auto* text = static_cast<const std::wstring*>(value_.p);
            std::wstring copy(text->c_str());
            out.takeOwned(kind, new std::wstring(std::move(copy)), ref);
            return true;
        }
        case TYPE_BYTEARRAY:
            out.set(static_cast<ByteArray*>(value_.p), ref);
            return true;
        case TYPE_RECORD:
            out.set(static_cast<data::Record*>(value_.p), ref);
            return true;
        case TYPE_TABLE:
            out.set(static_cast<BTable*>(value_.p), ref);
            return true;
        case TYPE_TREE:
        case TYPE_RECORDREF:
            if (ref) {
                out.reset(kind, kRef);
                out.value_.p = value_.p;
            } else {
                out.takeOwned(kind, variantio::duplicateObject(kind, value_.p), false);
            }
            return true;
        default:  // dates and times
            out.takeOwned(kind, variantio::duplicateObject(kind, value_.p), ref);
            return true;
    }
}

}  // namespace kiv
