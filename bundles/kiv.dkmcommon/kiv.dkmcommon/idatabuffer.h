#pragma once
// Typed value buffers: ordered series of one value type (a chart field's times or values),
// optionally limited to the newest `cacheSize` values.

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::dkmcommon {

constexpr const char* kDataBufferId = "kiv.dkmcommon.IDataBuffer";
inline constexpr char kUInt32BufferId[] = "kiv.dkmcommon.IUInt32Buffer";
inline constexpr char kInt32BufferId[] = "kiv.dkmcommon.IInt32Buffer";
inline constexpr char kBoolBufferId[] = "kiv.dkmcommon.IBoolBuffer";
inline constexpr char kDoubleBufferId[] = "kiv.dkmcommon.IDoubleBuffer";
inline constexpr char kDateTimeBufferId[] = "kiv.dkmcommon.IDateTimeBuffer";

constexpr const char* kUInt32BufferClass = "kiv.dkmcommon.UInt32Buffer";
constexpr const char* kInt32BufferClass = "kiv.dkmcommon.Int32Buffer";
constexpr const char* kBoolBufferClass = "kiv.dkmcommon.BoolBuffer";
constexpr const char* kDoubleBufferClass = "kiv.dkmcommon.DoubleBuffer";
constexpr const char* kDateTimeBufferClass = "kiv.dkmcommon.DateTimeBuffer";

// What every buffer offers; values seen as doubles (index 0 the oldest).
class IDataBuffer : public BasicComponent {
public:
    KIV_INTERFACE(IDataBuffer, kDataBufferId)

    // A base value kept for readers (double and date-time buffers only); never applied.
    virtual RESULT setOffset(double offset) = 0;
    virtual RESULT offset(double& offset) = 0;
    // 0: unlimited; a positive size also empties the buffer; a negative one counts as 0.
    virtual RESULT setCacheSize(int size) = 0;
    virtual RESULT cacheSize(int& size) = 0;
    virtual RESULT size(int& size) = 0;
    // The index i with v[i] <= x < v[i+1]; 0 with -1 when there is none.
    virtual RESULT find(double x, int& index) = 0;
    virtual RESULT valueAt(int index, double& value) = 0;
    virtual RESULT repeatLast() = 0;
    virtual RESULT remove(int index, int count) = 0;
    virtual RESULT clear() = 0;
};

// The typed side of a buffer of values of type T.
template <class T, const char* Id>
class ITypedBuffer : public IDataBuffer {
public:
    static constexpr const char* kInterfaceId = Id;
    static ITypedBuffer* cast(IComponent* component) {
        return interfaceCast<ITypedBuffer>(component, kInterfaceId);
    }

    virtual RESULT setAt(int index, T value) = 0;
    virtual RESULT getAt(int index, T& value) = 0;
    // Appends as the newest value, then drops the oldest beyond the cache size.
    virtual RESULT append(T value) = 0;
    // Inserts before the value at the index (index = size appends); no trimming.
    virtual RESULT insertAt(int index, T value) = 0;
};

using IUInt32Buffer = ITypedBuffer<unsigned int, kUInt32BufferId>;
using IInt32Buffer = ITypedBuffer<int, kInt32BufferId>;
using IBoolBuffer = ITypedBuffer<bool, kBoolBufferId>;
using IDoubleBuffer = ITypedBuffer<double, kDoubleBufferId>;

// Times (milliseconds after a base time kept as the offset).
class IDateTimeBuffer : public ITypedBuffer<long long, kDateTimeBufferId> {
public:
    KIV_INTERFACE(IDateTimeBuffer, kDateTimeBufferId)

    virtual RESULT setLast(long long value) = 0;
    // Stores the offset exactly.
    virtual RESULT setBaseTime(long long base) = 0;
    // Removes the values strictly between the positions `find` gives for the two times.
    virtual RESULT removeBetween(long long from, long long to, int& first, int& count) = 0;
};

}  // namespace kiv::dkmcommon
