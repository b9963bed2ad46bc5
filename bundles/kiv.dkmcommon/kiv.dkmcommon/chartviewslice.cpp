/*
 * Keeps one slice of chart data, merging live frames and stored chunks into one buffer of points
 * per field. Live frames go through addFrame to SyncField::addLive; stored bytes go through
 * addRemoteData, either value by value through RemoteField::read and SyncField::merge or collected
 * in runs for appendRun. initRemoteDefine has to lay out the stored fields before a chunk's values
 * can reach them. Both routes share start_, from which offsets are counted, end_, and the order of
 * sync_, whose positions match the definition's fields. On either route keepNewest trims the
 * fields to window_.
 */
#include "kiv.dkmcommon/chartviewslice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <type_traits>

#include "kiv.dkmcommon/chartlog.h"
#include "kiv.dkmcommon/chartsupport.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/slicebytes.h"
#include "kiv.dkmcommon/valuebufferimpl.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/kit/kitlog.h"
#include "kiv/support/format.h"

namespace kiv::dkmcommon::ChartViewSlice {

namespace {

constexpr const char* kSliceSource = "ChartViewSlice";
// A field's first run reserves room for at most so many chunks of the size of the first.
constexpr std::size_t kReservedRuns = 64;
// A stored chunk is appended in runs of at most so many records: the runs' arrays stay small
// and are kept from chunk to chunk instead of a chunk's worth of them made and freed each time.
constexpr std::size_t kRunRecords = 1024;

// A double truncated toward zero to 64 bits, low 32 bits kept; 0 when no int64 holds it.
uint32_t sliceLow32(double v) {
    // The bound stays just under 2^63, from where the cast to int64_t would be undefined; NaN and
    // infinities are stopped by the first test. For example -1.5 truncates to -1 and gives
    // 4294967295, while 4294967296.0 gives 0.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(v)));
}

RESULT readFrameAt(IFrame& frame, int index, double& v, int& status, int& tag) {
    return frame.getDouble(index, v, status, tag);
}
RESULT readFrameAt(IFrame& frame, int index, bool& v, int& status, int& tag) {
    return frame.getBool(index, v, status, tag);
}
RESULT readFrameAt(IFrame& frame, int index, int& v, int& status, int& tag) {
    return frame.getInt32(index, v, status, tag);
}
RESULT readFrameAt(IFrame& frame, int index, unsigned int& v, int& status, int& tag) {
    return frame.getUInt32(index, v, status, tag);
}

// A stored value read as a double (every stored type holds exactly in one) in the type of the
// local field, as the stored double field's value would read.
template <class T>
T storedDoubleAs(double v) {
    if constexpr (std::is_same_v<T, double>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return !(v == 0.0);
    } else {
        // Going through the low 32 bits keeps negatives: -3.0 becomes 4294967293 and, as an int,
        // -3 again.
        return static_cast<T>(sliceLow32(v));
    }
}

// Reads a stored value of the type code as a double.
bool readStoredDouble(int type, SliceBytes& data, double& out) {
    switch (type) {
        case kDoubleBufferType:
            return data.read(out);
        case kBoolBufferType: {
            uint8_t byte = 0;  // any byte but 0 is true
            if (!data.read(byte)) return false;
            out = byte != 0 ? 1.0 : 0.0;
            return true;
        }
        case kInt32BufferType: {
            int32_t value = 0;
            if (!data.read(value)) return false;
            out = value;
            return true;
        }
        case kUInt32BufferType: {
            uint32_t value = 0;
            if (!data.read(value)) return false;
            out = value;
            return true;
        }
        default:
            return false;
    }
}

// A stored value in the type of the local field it merges into.
template <class T>
T remoteValueAs(const IRemoteField& remote) {
    if constexpr (std::is_same_v<T, double>) {
        return remote.asDouble();
    } else if constexpr (std::is_same_v<T, bool>) {
        return remote.asBool();
    } else if constexpr (std::is_same_v<T, int>) {
        // The crossed accessors lose nothing, as both carry the same 32 bits; a stored double of
        // -1.0 reaches an int field as 4294967295 and turns into -1.
        return static_cast<int>(remote.asUInt32());
    } else {
        return static_cast<unsigned int>(remote.asInt32());
    }
}

}  // namespace

// A stored field's value of type T, as read from a chunk.
template <class T>
class RemoteField final : public IRemoteField {
public:
    explicit RemoteField(ISyncField* local) : local_(local) {}

    bool read(long long offset, SliceBytes& data, int& remaining) override {
        // The width is taken off remaining even when the value is skipped or the read fails, so
        // the count follows the layout and not the outcome.
        remaining -= static_cast<int>(sizeof(T));
        if (local_ == nullptr) return data.skip(sizeof(T));
        if constexpr (std::is_same_v<T, bool>) {
            uint8_t byte = 0;  // any byte but 0 is true
            if (!data.read(byte)) return false;
            value_ = byte != 0;
        } else if (!data.read(value_)) {
            return false;
        }
        // merge calls back into this object for the value in the local field's type, so value_
        // must be set first.
        return local_->merge(offset, *this);
    }
    unsigned int asUInt32() const override {
        if constexpr (std::is_same_v<T, double>) {
            return sliceLow32(value_);
        } else {
            return static_cast<unsigned int>(value_);
        }
    }
    int asInt32() const override { return static_cast<int>(asUInt32()); }
    double asDouble() const override {
        if constexpr (std::is_same_v<T, bool>) {
            return value_ ? 1.0 : 0.0;
        } else {
            return static_cast<double>(value_);
        }
    }
    bool asBool() const override {
        if constexpr (std::is_same_v<T, double>) {
            return !(value_ == 0.0);  // NaN counts as true
        } else {
            return value_ != 0;
        }
    }

private:
    ISyncField* local_;
    T value_{};
};

// A local field of type T over a field buffer whose value buffer is `Buffer`.
template <class T, class Buffer>
class SyncField final : public ISyncField {
public:
    SyncField(int type, const std::string& name) { makeChartFieldBuffer(buffer_, type, name); }

    IComponent* buffer() const override { return buffer_.component(); }

    void hold() override {
        // Looking the buffers up once saves doing so for each merged value. The dynamic casts give
        // null for other buffer classes, and appendsRuns then sends the chunk through merge
        // instead.
        heldAxis_ = axis();
        heldValues_ = values();
        runAxis_ = dynamic_cast<DateTimeBufferImpl*>(heldAxis_);
        runValues_ = dynamic_cast<ValueBufferImpl<T, Buffer>*>(heldValues_);
        held_ = true;
    }
    void release() override {
        held_ = false;
        heldAxis_ = nullptr;
        heldValues_ = nullptr;
        runAxis_ = nullptr;
        runValues_ = nullptr;
    }

    bool appendsRuns() const override {
        // A run can only go at the end, so it is allowed just when no live point waits for a
        // stored counterpart, which is what cursor_ == -1 says.
        return held_ && cursor_ == -1 && runAxis_ != nullptr && runValues_ != nullptr;
    }
    void appendRun(const std::vector<long long>& offsets,
                   const std::vector<double>& values) override {
        // Offsets rise: those older than what a trim kept lead the run.
        const std::size_t from =
            floored_
                ? static_cast<std::size_t>(
                      std::lower_bound(offsets.begin(), offsets.end(), floor_) - offsets.begin())
                : 0;
        // With offsets 10, 20, 30 and a floor_ of 20, from is 1 and two values go in; a point
        // exactly at the floor is kept, as in merge. When all are older, count is 0.
        const std::size_t count = values.size() - from;
        runValues_->appendAll(values.data() + from, count, storedDoubleAs<T>);
        runAxis_->appendAll(offsets.data() + from, count, [](long long v) { return v; });
        insertion_ += static_cast<uint32_t>(count);
    }
    std::size_t runSize() const override {
        int count = 0;
        runAxis_->size(count);
        return static_cast<std::size_t>(count);
    }
    void reserveRuns(std::size_t values) override {
        runValues_->reserve(values);
        runAxis_->reserve(values);
    }

    // Waiting until a field holds more than twice the window spreads the cost of removing from the
    // front: with points 100 nothing happens up to 200, and at 201 the oldest 101 go. A window of
    // 0 means no limit, and a held field is left alone because a chunk is still being put in.
    bool keepNewest(std::size_t points) override {
        IDateTimeBuffer* x = axis();
        Buffer* y = values();
        if (held_ || points == 0 || x == nullptr || y == nullptr) return false;
        int count = 0;
        x->size(count);
        if (static_cast<std::size_t>(count) <= 2 * points) return false;
        const int dropped = count - static_cast<int>(points);
        x->remove(0, dropped);
        y->remove(0, dropped);
        x->getAt(0, floor_);
        floored_ = true;
        // Stored values still to merge go in before the same live values as before.
        insertion_ = insertion_ > static_cast<uint32_t>(dropped)
                         ? insertion_ - static_cast<uint32_t>(dropped)
                         : 0;
        if (cursor_ == -1) return true;
        // The cursor moves with its point: with 101 dropped, 150 becomes 49. If the point itself
        // was dropped, as at 40, the first one left takes its place and its time.
        cursor_ -= dropped;
        if (cursor_ < 0) {
            cursor_ = 0;
            cursorTime_ = floor_;
        }
        return true;
    }

    // Stores a stretch of equal values as its first and last point. Value 5 at offsets 10, 20 and
    // 30 appends a point at 10 and one at 20, then moves the second to 30, leaving two points. NaN
    // never equals last_, so each NaN is appended.
    bool addLive(IFrame& frame, int index, long long offset) override {
        IDateTimeBuffer* x = axis();
        Buffer* y = values();
        if (x == nullptr || y == nullptr) return false;
        T v{};
        int status = 0;
        int tag = 0;
        if (readFrameAt(frame, index, v, status, tag) != RESULT_OK) return false;
        // last_ holds only its initial value until something has arrived: without the test of
        // received_ a first 0 or false would pass for a repeat.
        if (received_ > 0 && v == last_) {
            if (repeating_) return x->setLast(offset) == RESULT_OK;
            y->append(v);
            x->append(offset);
            repeating_ = true;
            ++received_;
            return true;
        }
        last_ = v;
        repeating_ = false;
        ++received_;
        if (y->append(v) != RESULT_OK) return false;
        x->append(offset);
        // The cursor is set only if none is pending, so it stays on the oldest live point that no
        // stored value has replaced yet.
        if (cursor_ == -1) {
            int count = 0;
            x->size(count);
            cursor_ = count - 1;
            cursorTime_ = offset;
        }
        return true;
    }

    // Places one stored value, given in rising order, among the live points. With live points at
    // 100 and 200, a stored 50 is inserted at index 0 and moves the cursor to 1; a stored 100
    // overwrites index 1; a stored 200 overwrites index 2, and the cursor is back to -1.
    bool merge(long long offset, IRemoteField& remote) override {
        IDateTimeBuffer* x = held_ ? heldAxis_ : axis();
        Buffer* y = held_ ? heldValues_ : values();
        if (x == nullptr || y == nullptr) return false;
        // Older than what a trim kept: the next trim would drop it again.
        if (floored_ && offset < floor_) return true;
        const T v = remoteValueAs<T>(remote);
        if (cursor_ == -1) {
            if (y->append(v) != RESULT_OK) return false;
            ++insertion_;
            return x->append(offset) != RESULT_NONE;
        }
        // Inserting ahead of the live point shifts it by one, so the cursor moves up too and still
        // marks the same point.
        if (offset < cursorTime_) {
            const int at = static_cast<int>(insertion_);
            if (x->insertAt(at, offset) != RESULT_OK) return false;
            ++cursor_;
            ++insertion_;
            return y->insertAt(at, v) == RESULT_OK;
        }
        if (x->setAt(cursor_, offset) != RESULT_OK || y->setAt(cursor_, v) != RESULT_OK) {
            return false;
        }
        last_ = v;
        // The points that addLive may have been stretching can now carry other values, so the next
        // live value must not just move the last point.
        repeating_ = false;
        ++cursor_;
        insertion_ = static_cast<uint32_t>(cursor_);
        int count = 0;
        x->size(count);
        if (cursor_ < count) {
            x->getAt(cursor_, cursorTime_);
        } else {
            cursor_ = -1;
            // Clearing the count makes the next live value a fresh point that sets the cursor,
            // even when it equals last_.
            received_ = 0;
        }
        return true;
    }

private:
    IDateTimeBuffer* axis() const {
        IFieldBuffer* field = buffer_.buffer();
        return field != nullptr ? IDateTimeBuffer::cast(field->axisBuffer()) : nullptr;
    }
    Buffer* values() const {
        IFieldBuffer* field = buffer_.buffer();
        return field != nullptr ? Buffer::cast(field->valueBuffer()) : nullptr;
    }

    SimpleFieldBuffer buffer_;
    bool held_ = false;
    IDateTimeBuffer* heldAxis_ = nullptr;
    Buffer* heldValues_ = nullptr;
    // The held buffers when they are this bundle's own, which take runs.
    DateTimeBufferImpl* runAxis_ = nullptr;
    ValueBufferImpl<T, Buffer>* runValues_ = nullptr;
    // Index at which the next older stored value goes in, and so the number of leading points that
    // stored values have settled.
    uint32_t insertion_ = 0;
    // Index of the oldest live point still to be matched by a stored value, or -1 when there is
    // none.
    int cursor_ = -1;
    long long cursorTime_ = 0;
    // The oldest time kept by the last trim.
    bool floored_ = false;
    long long floor_ = 0;
    T last_{};
    bool repeating_ = false;
    int received_ = 0;
};

std::unique_ptr<IRemoteField> makeRemoteField(int type, ISyncField* local) {
    switch (type) {
        case kDoubleBufferType:
            return std::make_unique<RemoteField<double>>(local);
        case kBoolBufferType:
            return std::make_unique<RemoteField<bool>>(local);
        case kInt32BufferType:
            return std::make_unique<RemoteField<int>>(local);
        case kUInt32BufferType:
            return std::make_unique<RemoteField<unsigned int>>(local);
        default:
            return nullptr;
    }
}

namespace {

std::unique_ptr<ISyncField> makeSyncField(int type, const std::string& name) {
    switch (type) {
        case kDoubleBufferType:
            return std::make_unique<SyncField<double, IDoubleBuffer>>(type, name);
        case kBoolBufferType:
            return std::make_unique<SyncField<bool, IBoolBuffer>>(type, name);
        case kInt32BufferType:
            return std::make_unique<SyncField<int, IInt32Buffer>>(type, name);
        case kUInt32BufferType:
            return std::make_unique<SyncField<unsigned int, IUInt32Buffer>>(type, name);
        default:
            return nullptr;
    }
}

// A marker spans two points: the first offset and the latest one.
void markSpan(IDateTimeBuffer* x, IInt32Buffer* y, long long offset) {
    if (x == nullptr || y == nullptr) return;
    int count = 0;
    x->size(count);
    if (count == 2) {
        x->setLast(offset);
        return;
    }
    x->append(offset);
    y->append(0);
}

void makeMarker(SimpleFieldBuffer& marker) {
    if (!SimpleFieldBuffer::create(marker)) return;
    marker->setAxisType(kDateTimeBufferType);
    marker->setValueType(kInt32BufferType);
}

}  // namespace

Slice::Slice(IDataDefine* define) {
    if (FrameWriter::create(writer_)) writer_->setDefine(define);
    makeMarker(live_);
    makeMarker(history_);
}

Slice::~Slice() {
    // The remote fields and the name map point into the objects that sync_ owns, so they go first.
    remote_.clear();
    fields_.clear();
    sync_.clear();
}

IDataDefine* Slice::define() const {
    return writer_.isValid() ? IDataDefine::cast(writer_.getPlug("define")) : nullptr;
}

// Builds the fields on first use and returns at once afterwards, so a definition changed later is
// not read again. A missing definition or one without fields counts as failure and is tried again
// at the next call.
bool Slice::ensureFields() {
    if (!sync_.empty()) return true;
    IDataDefine* definition = define();
    if (definition == nullptr) return false;
    int count = 0;
    if (definition->fieldCount(count) != RESULT_OK || count < 1) return false;
    for (int i = 0; i < count; ++i) {
        std::string name;
        std::string type;
        // A field the definition cannot name keeps its place, so positions stay aligned.
        if (definition->fieldAt(i, name, type) != RESULT_OK) {
            sync_.emplace_back();
            continue;
        }
        std::unique_ptr<ISyncField> field = makeSyncField(chartValueType(type), name);
        // The map borrows the pointer, which is null for a type that is not charted; for a
        // repeated name the last field wins.
        fields_[name] = field.get();
        sync_.push_back(std::move(field));
    }
    return true;
}

void Slice::updateMarker(const SimpleFieldBuffer& marker, long long offset) {
    markSpan(IDateTimeBuffer::cast(marker.getPlug("x")), IInt32Buffer::cast(marker.getPlug("y")),
             offset);
}

// A start_ of 0 means not yet set and is taken from the frame; a stamp at or before end_ is logged
// and refused, which keeps live offsets strictly rising. trimmed, when given, tells whether a
// field lost old points, and is false on refusal.
bool Slice::addFrame(IFrame* frame, bool* trimmed) {
    if (trimmed != nullptr) *trimmed = false;
    if (!ensureFields() || frame == nullptr) return false;
    long long stamp = 0;
    frame->timeStamp(stamp);
    if (start_ == 0) start_ = stamp;
    if (end_ >= stamp) {
        kit::logOrigin(kSliceChannel, 3, kSliceSource, __LINE__,
                       formatString("时间不正确, 应该: %lld < %lld", end_, stamp));
        return false;
    }
    end_ = stamp;
    IDataDefine* frameDefine = frame->define();
    // Fields are read by position, so a frame with another definition would put values in the
    // wrong fields.
    if (frameDefine == nullptr || frameDefine->isSameDefine(define()) != RESULT_OK) return false;
    const long long offset = DateTime(end_).sub(DateTime(start_));
    updateMarker(live_, offset);
    for (std::size_t i = 0; i < sync_.size(); ++i) {
        if (sync_[i] == nullptr) continue;
        sync_[i]->addLive(*frame, static_cast<int>(i), offset);
        // keepNewest stands first in the condition so that trimming happens even when the caller
        // passes no flag.
        if (sync_[i]->keepNewest(window_) && trimmed != nullptr) *trimmed = true;
    }
    return true;
}

// Fills remote_ and remoteLinks_ side by side, one entry per stored field in stored order; a link
// of -1 marks a field with no local counterpart. A malformed layout or an exception leaves both
// empty.
bool Slice::initRemoteDefine(const ByteArray& data) {
    if (!ensureFields()) return false;
    remote_.clear();
    remoteLinks_.clear();
    try {
        std::vector<StoredField> layout;
        const StoredLayout read = readStoredLayout(data.getBuffer(), data.size(), layout);
        if (read == StoredLayout::kMalformed) return false;
        for (const StoredField& stored : layout) {
            auto found = fields_.find(stored.name);
            ISyncField* local = found != fields_.end() ? found->second : nullptr;
            remote_.push_back(makeRemoteField(stored.type, local));
            int position = -1;
            for (std::size_t i = 0; local != nullptr && i < sync_.size(); ++i) {
                if (sync_[i].get() == local) position = static_cast<int>(i);
            }
            remoteLinks_.emplace_back(stored.type, position);
        }
        return true;
    } catch (const std::exception&) {
        remote_.clear();
        remoteLinks_.clear();
        kit::logOrigin(kSliceChannel, 2, kSliceSource, __LINE__, "initRemoteDefine异常");
        return false;
    }
}

bool Slice::addRemoteData(const data::Record&, const ByteArray& data) {
    if (!ensureFields() || data.size() == 0 || define() == nullptr) return false;
    SliceBytes bytes(data.getBuffer(), data.size());
    // The buffers are resolved once for the chunk; nothing the walk calls replaces them.
    struct Held {
        explicit Held(std::vector<std::unique_ptr<ISyncField>>& fields) : fields_(fields) {
            for (auto& field : fields_) {
                if (field != nullptr) field->hold();
            }
        }
        // Releasing in the destructor covers a throw from the walk, which would otherwise leave
        // the fields held and so untrimmed.
        ~Held() {
            for (auto& field : fields_) {
                if (field != nullptr) field->release();
            }
        }
        std::vector<std::unique_ptr<ISyncField>>& fields_;
    };
    long long t = -1;
    {
        // The block ends before the trim loop because keepNewest refuses a held field.
        Held held(sync_);
        IDateTimeBuffer* markerX = IDateTimeBuffer::cast(history_.getPlug("x"));
        IInt32Buffer* markerY = IInt32Buffer::cast(history_.getPlug("y"));
        t = appendsRuns()
                ? appendChunkRuns(bytes, markerX, markerY)
                : walkStoredChunk(
                      bytes, remote_.size(),
                      [this](long long offset, std::size_t position, SliceBytes& in,
                             int& remaining) {
                          return remote_[position] != nullptr &&
                                 remote_[position]->read(offset, in, remaining);
                      },
                      [markerX, markerY](long long offset) { markSpan(markerX, markerY, offset); });
    }
    // Stored values keep to the window as live ones do: a day holds no more than is drawn.
    for (auto& field : sync_) {
        if (field != nullptr) field->keepNewest(window_);
    }
    // A negative t leaves end_ alone. Otherwise end_ only moves forward, so a chunk older than the
    // live frames cannot pull it back and let addFrame accept stale stamps.
    if (t >= 0) {
        const DateTime reached = DateTime(start_).add(t);
        if (reached.value() > end_) end_ = reached.value();
    }
    return true;
}

bool Slice::appendsRuns() const {
    if (remoteLinks_.size() != remote_.size()) return false;
    for (const auto& [type, local] : remoteLinks_) {
        // One linked field that cannot take a run sends the whole chunk through the value-by-value
        // walk; stored fields without a link do not count.
        if (local >= 0 && !sync_[static_cast<std::size_t>(local)]->appendsRuns()) return false;
    }
    return true;
}

long long Slice::appendChunkRuns(SliceBytes& bytes, IDateTimeBuffer* markerX,
                                 IInt32Buffer* markerY) {
    // Each stored field's value width is looked up once for the chunk. A walk cut short by a
    // throw leaves nothing in the runs for the next chunk to append again.
    runs_.resize(sync_.size());
    for (Run& run : runs_) {
        run.offsets.clear();
        run.values.clear();
    }
    std::vector<std::size_t> widths;
    widths.reserve(remoteLinks_.size());
    const std::size_t records = countStoredRecords(bytes);
    for (const auto& [type, local] : remoteLinks_) {
        widths.push_back(storedValueWidth(type));
        if (local < 0) continue;
        Run& run = runs_[static_cast<std::size_t>(local)];
        run.offsets.reserve(std::min(records, kRunRecords));
        run.values.reserve(std::min(records, kRunRecords));
    }
    // Once the marker spans two points only its last one moves: it is set once, at the end.
    int marked = 0;
    if (markerX != nullptr && markerY != nullptr) markerX->size(marked);
    bool moved = false;
    long long latest = 0;
    std::size_t pending = 0;
    const long long t = walkStoredChunk(
        bytes, remoteLinks_.size(),
        [this, &widths](long long offset, std::size_t position, SliceBytes& in, int& remaining) {
            const auto [type, local] = remoteLinks_[position];
            const std::size_t width = widths[position];
            if (width == 0) return false;
            remaining -= static_cast<int>(width);
            if (local < 0) return in.skip(width);
            double value = 0;
            if (!readStoredDouble(type, in, value)) return false;
            Run& run = runs_[static_cast<std::size_t>(local)];
            run.offsets.push_back(offset);
            run.values.push_back(value);
            return true;
        },
        [&](long long offset) {
            // With 2500 calls, full runs go out at 1024 and 2048, and the last 452 are left for
            // the appendRuns call after the walk.
            if (++pending == kRunRecords) {
                appendRuns(records);
                pending = 0;
            }
            if (markerX == nullptr || markerY == nullptr) return;
            if (marked == 2) {
                moved = true;
                latest = offset;
                return;
            }
            markSpan(markerX, markerY, offset);
            ++marked;
        });
    if (moved) markerX->setLast(latest);
    appendRuns(records);
    return t;
}

void Slice::appendRuns(std::size_t chunkRecords) {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run& run = runs_[i];
        if (run.values.empty()) continue;
        // The first run of a field makes room for the slice's length at the run's density
        // (at most kReservedRuns chunks of it), so that a day does not grow by doubling.
        if (sync_[i]->runSize() == 0 && run.offsets.back() > run.offsets.front()) {
            // Only reached when the offsets differ, so the division below cannot be by zero. For
            // 1000 values at offsets 0 to 1000 in a slice of length 10000, expected is 10000; with
            // 1000 records in the chunk and no window, most is 64000, with a window of 2000 it is
            // 5000, and so 10001 or 5001 places are reserved.
            const long long length = DateTime(end_).sub(DateTime(start_));
            const double expected = static_cast<double>(run.values.size()) *
                                    static_cast<double>(length - run.offsets.front()) /
                                    static_cast<double>(run.offsets.back() - run.offsets.front());
            double most = static_cast<double>(kReservedRuns * chunkRecords);
            // Kept to a window, a field never holds more than twice it and one more chunk.
            if (window_ > 0) {
                most = std::min(most, static_cast<double>(2 * window_ + chunkRecords));
            }
            // Also keeps a negative estimate, from a first offset past the slice's end, out of the
            // cast to size_t.
            if (expected > static_cast<double>(run.values.size())) {
                sync_[i]->reserveRuns(static_cast<std::size_t>(std::min(expected, most)) + 1);
            }
        }
        sync_[i]->appendRun(run.offsets, run.values);
        run.offsets.clear();
        run.values.clear();
    }
}

// Writes each field's value at the writer's own time stamp, turned into an offset from start_. The
// position in sync_ is also the field index given to the writer, which is why null placeholders
// are skipped here and not removed from sync_.
bool Slice::fillFrame(bool interpolate, IFrameWriter* writer) {
    if (writer == nullptr || !ensureFields()) return false;
    long long stamp = 0;
    writer->timeStamp(stamp);
    const long long offset = DateTime(stamp).sub(DateTime(start_));
    for (std::size_t i = 0; i < sync_.size(); ++i) {
        if (sync_[i] == nullptr) continue;
        if (auto* buffer = IFieldBuffer::cast(sync_[i]->buffer())) {
            buffer->writeValueAt(interpolate, offset, writer, static_cast<unsigned int>(i));
        }
    }
    return true;
}

// Null both for an unknown name and for a known field whose type is not charted.
IComponent* Slice::fieldBuffer(const std::string& name) const {
    auto found = fields_.find(name);
    return found != fields_.end() && found->second != nullptr ? found->second->buffer() : nullptr;
}

}  // namespace kiv::dkmcommon::ChartViewSlice
