#pragma once
// One slice of a synchronised chart view: a period of a storage with a start time, the field
// buffers of its fields, live frames merged with stored chunks, and markers of the live and
// stored time spans. A slice is used by one thread at a time (its view's).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv.dkmcommon/iframewriter.h"

namespace kiv {
class ByteArray;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::dkmcommon {

class SliceBytes;

namespace ChartViewSlice {

class ISyncField;

// One field of the stored layout: reads its value from a chunk and hands it to the local
// field of the same name.
class IRemoteField {
public:
    virtual ~IRemoteField() = default;
    // Reads (or, without a local field, skips) one value at the time offset; `remaining`
    // loses the value's width.
    virtual bool read(long long offset, SliceBytes& data, int& remaining) = 0;
    virtual unsigned int asUInt32() const = 0;
    virtual int asInt32() const = 0;
    virtual double asDouble() const = 0;
    virtual bool asBool() const = 0;
};

// One local field: owns its field buffer and the state of merging stored values into it.
class ISyncField {
public:
    virtual ~ISyncField() = default;
    // Merges the remote field's value at the time offset.
    virtual bool merge(long long offset, IRemoteField& remote) = 0;
    // Adds the live value of field `index` of the frame at the time offset.
    virtual bool addLive(IFrame& frame, int index, long long offset) = 0;
    virtual IComponent* buffer() const = 0;
    // Resolves the field buffer's axis and value buffers once for the merges that follow, until
    // `release`: the buffers of a field may be replaced between chunks, never within one.
    virtual void hold() = 0;
    virtual void release() = 0;
    // While held: true when no live value waits to be merged with (every stored value is
    // appended) and the buffers take a whole run of values at once.
    virtual bool appendsRuns() const = 0;
    // Appends stored values (read as doubles) at their time offsets, as merging them one by one
    // would while `appendsRuns`.
    virtual void appendRun(const std::vector<long long>& offsets,
                           const std::vector<double>& values) = 0;
    // While `appendsRuns`: the values held so far, and room for so many in all.
    virtual std::size_t runSize() const = 0;
    virtual void reserveRuns(std::size_t values) = 0;
    // Not while held: with more than twice `points` values, drops the oldest down to `points`
    // (true when it dropped any); stored values older than those kept are merged no more.
    virtual bool keepNewest(std::size_t points) = 0;
};

// A remote field of the stored type code linked to `local` (may be null); null for a code
// outside 2..5.
std::unique_ptr<IRemoteField> makeRemoteField(int type, ISyncField* local);

class Slice {
public:
    explicit Slice(IDataDefine* define);
    ~Slice();
    Slice(const Slice&) = delete;
    Slice& operator=(const Slice&) = delete;

    // Builds the sync fields from the definition once; false without definition or fields.
    bool ensureFields();
    // Adds a live frame; `trimmed` (when given) tells whether some field dropped its oldest values.
    bool addFrame(IFrame* frame, bool* trimmed = nullptr);
    bool initRemoteDefine(const ByteArray& data);
    bool addRemoteData(const data::Record& message, const ByteArray& data);
    bool fillFrame(bool interpolate, IFrameWriter* writer);
    // The named field's buffer, or null.
    IComponent* fieldBuffer(const std::string& name) const;

    IComponent* liveMarker() const { return live_.component(); }
    IComponent* historyMarker() const { return history_.component(); }
    long long start() const { return start_; }
    long long end() const { return end_; }
    void setStart(long long start) { start_ = start; }
    void setEnd(long long end) { end_ = end; }
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // True once the slice's last stored chunk was read: its stored values are all in.
    bool isLoaded() const { return loaded_; }
    void setLoaded() {
        loaded_ = true;
        runs_ = {};
    }
    std::size_t remoteFieldCount() const { return remote_.size(); }
    // Points each field keeps at least, the newest (the window its chart draws), after a live
    // frame as after a stored chunk; 0: all.
    void setWindow(std::size_t points) { window_ = points; }

private:
    IDataDefine* define() const;
    static void updateMarker(const SimpleFieldBuffer& marker, long long offset);
    // True when every field a stored field feeds appends runs; the fields are held.
    bool appendsRuns() const;
    // Reads the chunk into runs per local field and appends them, moving the history marker;
    // the walk's last offset.
    long long appendChunkRuns(SliceBytes& bytes, IDateTimeBuffer* markerX, IInt32Buffer* markerY);
    // Appends each local field's run and empties it; `chunkRecords`, the chunk's records,
    // bounds what a field's first run reserves.
    void appendRuns(std::size_t chunkRecords);

    // A local field's values of a stored chunk on their way into its buffers.
    struct Run {
        std::vector<long long> offsets;
        std::vector<double> values;
    };

    long long start_ = 0;
    long long end_ = 0;
    bool active_ = false;
    bool loaded_ = false;
    std::size_t window_ = 0;
    std::map<std::string, ISyncField*> fields_;  // null: a field of no chartable type
    // One entry per definition field, in definition order (null where there is no sync field).
    std::vector<std::unique_ptr<ISyncField>> sync_;
    std::vector<std::unique_ptr<IRemoteField>> remote_;
    // Per stored field: its type code and the position in sync_ of the field it feeds (-1: none).
    std::vector<std::pair<int, int>> remoteLinks_;
    std::vector<Run> runs_;  // by position in sync_, kept from chunk to chunk
    SimpleFieldBuffer live_;
    SimpleFieldBuffer history_;
    FrameWriter writer_;
};

}  // namespace ChartViewSlice

}  // namespace kiv::dkmcommon
