/*
 * Holds the points of one field in two parallel buffers, x positions and y values, and writes the
 * value at a given position into a frame. setAxisType and setValueType create the buffers, and
 * writeValueAt needs both. The axis decides how many points there are, and the same index in both
 * buffers makes one point.
 */
#include "kiv.dkmcommon/simplefieldbufferimpl.h"

#include <cmath>
#include <cstdint>

#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/iframewriter.h"

namespace kiv::dkmcommon {

namespace {

struct BufferKind {
    int code;
    const char* classId;
    const char* interfaceId;
};

// Lookups by code and by interface both walk this table, so a further buffer type needs a row here
// and, to be written to frames, a case in writeValueAt.
constexpr BufferKind kBufferKinds[] = {
    {kDateTimeBufferType, kDateTimeBufferClass, kDateTimeBufferId},
    {kDoubleBufferType, kDoubleBufferClass, kDoubleBufferId},
    {kBoolBufferType, kBoolBufferClass, kBoolBufferId},
    {kInt32BufferType, kInt32BufferClass, kInt32BufferId},
    {kUInt32BufferType, kUInt32BufferClass, kUInt32BufferId},
};

const BufferKind* bufferKindOf(int code) {
    for (const BufferKind& kind : kBufferKinds) {
        if (kind.code == code) return &kind;
    }
    return nullptr;
}

// The code of the buffer's type; 0 for none.
int bufferTypeOf(IComponent* buffer) {
    if (buffer == nullptr) return 0;
    for (const BufferKind& kind : kBufferKinds) {
        if (buffer->as(kind.interfaceId) != nullptr) return kind.code;
    }
    return 0;
}

// A double truncated toward zero to 64 bits, then its low 32 bits; 0 when no int64 holds it.
unsigned int truncatedLow32(double v) {
    // The limit lies just under 2^63, since converting a double that int64 cannot hold is
    // undefined. For example, -1.5 becomes -1 and then 4294967295, and 4294967298.7 becomes 2.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return 0;
    return static_cast<unsigned int>(static_cast<uint64_t>(static_cast<int64_t>(v)));
}

int truncatedInt32(double v) {
    // The bounds apply before truncation, so they lie one beyond the lowest and highest int:
    // -2147483648.9 still gives -2147483648 and 2147483647.9 gives 2147483647.
    if (!std::isfinite(v) || v <= -2147483649.0 || v >= 2147483648.0) return 0;
    return static_cast<int>(v);
}

}  // namespace

SimpleFieldBufferImpl::~SimpleFieldBufferImpl() {
    axis_.release();
    values_.release();
}

IComponent* SimpleFieldBufferImpl::getPlug(const std::string& slotName) {
    if (slotName == "x") return axis_.component();
    if (slotName == "y") return values_.component();
    return nullptr;
}

bool SimpleFieldBufferImpl::isReady() {
    // True once both type setters have produced a buffer.
    return axis_.isValid() && values_.isValid();
}

RESULT SimpleFieldBufferImpl::setFieldName(const std::string& name) {
    name_ = name;
    return RESULT_OK;
}

RESULT SimpleFieldBufferImpl::fieldName(std::string& name) {
    name = name_;
    return RESULT_OK;
}

RESULT SimpleFieldBufferImpl::count(int& count) {
    IDataBuffer* axis = IDataBuffer::cast(axis_.component());
    if (axis == nullptr) {
        count = 0;
        return RESULT_NONE;
    }
    return axis->size(count);
}

IComponent* SimpleFieldBufferImpl::axisBuffer() {
    return axis_.component();
}

IComponent* SimpleFieldBufferImpl::valueBuffer() {
    return values_.component();
}

void SimpleFieldBufferImpl::ensureBuffer(Component& buffer, int type) {
    // A buffer of the right type is kept with its points; a change of type discards them.
    if (buffer.isValid() && bufferTypeOf(buffer.component()) == type) return;
    buffer.release();
    // The code must be in the table, because bufferKindOf answers null for others; both setters
    // check that first.
    IComponent* made = createComponent(bufferKindOf(type)->classId, nullptr);
    if (made == nullptr) return;
    buffer = made;
    // If the holder did not take the new component, it has no other owner here and is released
    // directly.
    if (!buffer.isValid()) made->release();
}

RESULT SimpleFieldBufferImpl::setAxisType(int type) {
    // A bool buffer cannot serve as an axis, although setValueType accepts that code.
    if (type == kBoolBufferType || bufferKindOf(type) == nullptr) return RESULT_NONE;
    ensureBuffer(axis_, type);
    return RESULT_OK;
}

RESULT SimpleFieldBufferImpl::setValueType(int type) {
    if (bufferKindOf(type) == nullptr) return RESULT_NONE;
    ensureBuffer(values_, type);
    return RESULT_OK;
}

RESULT SimpleFieldBufferImpl::writeValueAt(bool interpolate, long long position,
                                           IFrameWriter* frame, unsigned int fieldIndex) {
    IDataBuffer* axis = IDataBuffer::cast(axis_.component());
    IDataBuffer* values = IDataBuffer::cast(values_.component());
    if (frame == nullptr || axis == nullptr || values == nullptr) return RESULT_NONE;
    int n = 0;
    axis->size(n);
    if (n == 0) return RESULT_NONE;
    int i = -1;
    axis->find(static_cast<double>(position), i);
    // An index still negative after the search falls back to the last point.
    if (i < 0) i = n - 1;

    const int valueType = bufferTypeOf(values_.component());
    double v = 0.0;
    // Bool values are not blended, and the last point has no right neighbour; both cases take the
    // value at i as it is.
    if (interpolate && valueType != kBoolBufferType && i < n - 1) {
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        axis->valueAt(i, x0);
        axis->valueAt(i + 1, x1);
        values->valueAt(i, y0);
        values->valueAt(i + 1, y1);
        // Equal x values would divide by zero in the formula below, so the mean of the two y
        // values is used.
        if (x0 == x1) {
            v = (y0 + y1) / 2;
        } else if (y0 == y1) {
            v = y0;
        } else {
            // Between the points (100, 10) and (200, 20), position 150 gives 10 + 10 * 50 / 100 =
            // 15.
            v = y0 + (y1 - y0) * (static_cast<double>(position) - x0) / (x1 - x0);
        }
    } else {
        values->valueAt(i, v);
    }

    const int field = static_cast<int>(fieldIndex);
    switch (valueType) {
        case kDoubleBufferType:
            frame->setDouble(field, v, 1, 0);
            break;
        case kInt32BufferType:
            frame->setInt32(field, truncatedInt32(v), 1, 0);
            break;
        case kUInt32BufferType:
            frame->setUInt32(field, truncatedLow32(v), 1, 0);
            break;
        case kBoolBufferType:
            frame->setBool(field, v != 0.0, 1, 0);
            break;
        default:
            break;  // a date-time value buffer writes nothing
    }
    return RESULT_OK;
}

}  // namespace kiv::dkmcommon
