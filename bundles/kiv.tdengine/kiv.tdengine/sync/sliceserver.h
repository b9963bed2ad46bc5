#pragma once
// The answers of the synchronisation client, without components: a view's "storage", "slice"
// and "slicedata" requests answered from one table of the store, read through the store's
// client on a connection of its own that the adapter's configuration record describes.
//
// Slices are the local days that hold rows, oldest first; the newest is the active one. A
// slice is read from the store one chunk at a time, each by a select bounded by its first
// stamp and the chunk's rows (one more tells where the next chunk begins): a "slice" request
// reads the first chunk, each "slicedata" request the chunk it asks for (a chunk moves into
// its answer; one asked for again is read again); "frame" is the number of the next chunk.
// Not thread-safe: its owner serialises the calls.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.tdengine/platform/tsclient.h"
#include "kiv.tdengine/sync/sliceperiods.h"
#include "kiv.tdengine/sync/slicewriter.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"

namespace kiv::dkmcommon {
class IDataDefine;
}

namespace kiv::tdengine {

// Chunks carry this many rows (about 450 kB at ten doubles): one chunk is merged per run-later
// delivery of the view, so a slice loads without holding its thread long.
constexpr std::size_t kSyncChunkRows = 4096;

// What the server keeps for one view between its requests.
struct SliceSession {
    struct Loaded {
        int position = -1;
        std::vector<SyncField> fields;     // the layout the slice was sent with
        std::vector<std::string> columns;  // the stored column of each field
        // The first stamp of each chunk found so far: chunk k holds the rows from starts[k] on
        // (at least one chunk, empty without rows); `chunks` is their number once the last
        // one was read, else -1.
        std::vector<long long> starts;
        long long chunks = -1;
        long long readyFrame = -1;  // the chunk read ahead into `ready`, not sent yet
        ByteArray ready;
    };
    std::vector<SlicePeriod> periods;
    int offered = 0;    // slices offered: those of the last "storage" answer and the days since
    std::wstring name;  // the storage the last "storage" answer named
    Loaded loaded;
    // The first stamp each slice was last begun from, so that one begun again for a chunk
    // (after another was begun meanwhile) counts its chunks as they were sent, even when its
    // day has grown since and its look-back would now land later.
    std::map<int, long long> begunFrom;
};

class SliceServer {
public:
    // `chunkRows`: the rows a chunk carries (at least 1).
    explicit SliceServer(std::shared_ptr<platform::ITsClient> client,
                         std::size_t chunkRows = kSyncChunkRows);
    ~SliceServer();
    SliceServer(const SliceServer&) = delete;
    SliceServer& operator=(const SliceServer&) = delete;

    // The adapter's configuration record ("driver", "host", "port", "user", "password" or
    // "passwordFile", "dbName", "tableName"); a held connection is closed.
    void setConfig(const data::Record& config);
    void close();

    // The storage name a request must give (the configuration's "storageName"); empty: any.
    const std::wstring& storageName() const { return storageName_; }

    // The answer to the request over the definition's fields, or false with the reason.
    bool answer(SliceSession& session, dkmcommon::IDataDefine* define, const data::Record& request,
                data::Record& out, std::string& why);

    // A live frame's time (epoch milliseconds) seen before the session's view takes the frame:
    // true when it lies past the session's newest day, which then is offered as a new slice
    // (the view is to be told "newstorage" and "newslice").
    static bool followLive(SliceSession& session, long long epochMs);

private:
    bool answerStorage(SliceSession& session, const std::wstring& name, data::Record& out,
                       std::string& why);
    // `points` > 0: the view draws so many newest points; the slice is read from about
    // there on rather than from its start.
    bool answerSlice(SliceSession& session, dkmcommon::IDataDefine* define, int position,
                     long long points, data::Record& out, std::string& why);
    bool answerSliceData(SliceSession& session, dkmcommon::IDataDefine* define, int position,
                         long long frame, data::Record& out, std::string& why);
    // The days that hold rows, oldest first, each with its newest stamp.
    bool storedDays(std::vector<SlicePeriod>& out, std::string& why);
    // The slice's layout and the start of its first chunk into the session: from the stamp
    // `points` newest rows back (all rows when 0), noted as the slice's first stamp.
    bool beginSlice(SliceSession& session, dkmcommon::IDataDefine* define, int position,
                    long long points, std::string& why);
    // The slice's layout into the session again, its first chunk starting at `from`.
    bool resumeSlice(SliceSession& session, dkmcommon::IDataDefine* define, int position,
                     long long from, std::string& why);
    // The stamp from which on the period holds points + 1 rows, read in one select newest
    // first; the period's start when it holds no more.
    long long startOfNewest(const SlicePeriod& period, long long points);
    // Chunk `frame` of the loaded slice, whose start is known, read from the store into
    // `out`; the next chunk's start (or the number of chunks) is noted.
    bool readChunk(SliceSession& session, long long frame, ByteArray& out, std::string& why);
    // Reads ahead through the chunks until the start of `frame` is known; false when the
    // slice ends before it or a read fails.
    bool findChunk(SliceSession& session, long long frame, std::string& why);
    // The stored fields the definition charts, with their columns.
    bool storedFields(dkmcommon::IDataDefine* define, std::vector<SyncField>& fields,
                      std::vector<std::string>& columns, std::string& why);
    bool connected(std::string& why);

    const std::shared_ptr<platform::ITsClient> client_;  // null: a refused library
    const std::size_t chunkRows_;
    data::Record config_;
    std::wstring storageName_;
    platform::Connection connection_ = nullptr;
    std::string table_;
};

}  // namespace kiv::tdengine
