#include "kiv.tdengine/sync/sliceserver.h"

#include <algorithm>
#include <cctype>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.tdengine/sync/storereader.h"
#include "kiv.tdengine/tdidentifier.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kivcommon/ownerfile.h"

namespace kiv::tdengine {

namespace {

std::string lowerCasedName(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

ByteArray byteArrayOf(const unsigned char* data, std::size_t size) {
    ByteArray out;
    if (size > 0) out.create(data, static_cast<unsigned int>(size));
    return out;
}

}  // namespace

SliceServer::SliceServer(std::shared_ptr<platform::ITsClient> client, std::size_t chunkRows)
    : client_(std::move(client)), chunkRows_(std::max<std::size_t>(1, chunkRows)) {}

SliceServer::~SliceServer() {
    close();
}

void SliceServer::setConfig(const data::Record& config) {
    close();
    config_.copyFrom(config, true);
    storageName_.clear();
    config_.getValueByName("storageName", storageName_);
}

void SliceServer::close() {
    if (connection_ != nullptr && client_ != nullptr) client_->close(connection_);
    connection_ = nullptr;
}

bool SliceServer::connected(std::string& why) {
    if (connection_ != nullptr) return true;
    if (client_ == nullptr) {
        why = "the store's client library did not load";
        return false;
    }
    std::string driver, host, user, password, database, file;
    int port = 0;
    config_.getValueByName("driver", driver);
    config_.getValueByName("host", host);
    config_.getValueByName("port", port);
    config_.getValueByName("user", user);
    config_.getValueByName("dbName", database);
    table_.clear();
    config_.getValueByName("tableName", table_);
    if (!config_.getValueByName("password", password) &&
        config_.getValueByName("passwordFile", file) && !file.empty() &&
        !kivcommon::readOwnerOnlyFile(file, password, why)) {
        why = "password file " + file + " refused: it " + why;
        return false;
    }
    if (driver != "TDEngine" || host.empty()) {
        why = "no store is configured (driver \"TDEngine\" and a host)";
        return false;
    }
    if (!isPlainIdentifier(database) || !isPlainIdentifier(table_)) {
        why = "the configured database or table is no plain name";
        return false;
    }
    connection_ = client_->connect(host.c_str(), user.c_str(), password.c_str(), database.c_str(),
                                   static_cast<uint16_t>(port));
    if (connection_ == nullptr) why = "the store refused the connection to " + database;
    return connection_ != nullptr;
}

bool SliceServer::answer(SliceSession& session, dkmcommon::IDataDefine* define,
                         const data::Record& request, data::Record& out, std::string& why) {
    const std::string& keyword = request.keyword();
    std::wstring name;
    if (!request.getValueByName("name", name)) {
        why = "the request names no storage";
        return false;
    }
    if (!storageName_.empty() && name != storageName_) {
        why = "no storage \"" + toString(name) + "\" here (the store is \"" +
              toString(storageName_) + "\")";
        return false;
    }
    if (keyword == "storage") return answerStorage(session, name, out, why);
    if (keyword != "slice" && keyword != "slicedata") {
        why = "no such request";
        return false;
    }
    int position = -1;
    if (!request.getValueByName("slice", position)) {
        why = "the request gives no slice position";
        return false;
    }
    if (position < 0 || position >= session.offered) {
        why = "no slice " + std::to_string(position) + " was offered (" +
              std::to_string(session.offered) + " slices)";
        return false;
    }
    out.setValueByName("name", name);
    if (keyword == "slice") {
        long long points = 0;
        request.getValueByName("points", points);
        return answerSlice(session, define, position, points, out, why);
    }
    long long frame = -1;
    if (!request.getValueByName("frame", frame)) {
        why = "the request gives no chunk (\"frame\")";
        return false;
    }
    return answerSliceData(session, define, position, frame, out, why);
}

bool SliceServer::answerStorage(SliceSession& session, const std::wstring& name, data::Record& out,
                                std::string& why) {
    if (!connected(why)) return false;
    std::vector<SlicePeriod> periods;
    if (!storedDays(periods, why)) return false;
    session.periods = std::move(periods);
    session.offered = std::max<int>(1, static_cast<int>(session.periods.size()));
    session.name = name;
    session.loaded = SliceSession::Loaded();
    session.begunFrom.clear();
    writeSliceList(name, session.periods, out);
    return true;
}

bool SliceServer::storedDays(std::vector<SlicePeriod>& out, std::string& why) {
    // From the first and last stamp of the table, then day by day the last stamp of each and
    // the first after it: a few statements a day instead of every stamp read.
    StoreReader reader(*client_, connection_, table_);
    bool found = false;
    long long first = 0;
    long long last = 0;
    if (!reader.span(false, 0, false, 0, found, first, last, why)) return false;
    while (found) {
        SlicePeriod day = dayHolding(first);
        if (last < day.end) {
            day.newest = last;
            out.push_back(day);
            break;
        }
        long long dayFirst = 0;
        if (!reader.span(true, day.start, true, day.end - 1, found, dayFirst, day.newest, why) ||
            !reader.span(true, day.end, false, 0, found, first, last, why)) {
            return false;
        }
        out.push_back(day);
    }
    return true;
}

bool SliceServer::followLive(SliceSession& session, long long epochMs) {
    if (session.offered <= 0) return false;  // the view has not loaded the storage yet
    // An empty store offered one slice without a start: the first live frame's day is it.
    if (session.periods.empty()) {
        session.periods.push_back(dayHolding(epochMs));
        return false;
    }
    SlicePeriod& newest = session.periods.back();
    if (epochMs < newest.end) {
        if (epochMs > newest.newest) newest.newest = epochMs;
        return false;
    }
    session.periods.push_back(dayHolding(epochMs));
    session.offered = static_cast<int>(session.periods.size());
    return true;
}

bool SliceServer::storedFields(dkmcommon::IDataDefine* define, std::vector<SyncField>& fields,
                               std::vector<std::string>& columns, std::string& why) {
    if (define == nullptr) {
        why = "no data definition is plugged into \"define\"";
        return false;
    }
    std::vector<std::string> present;
    StoreReader reader(*client_, connection_, table_);
    if (!reader.columns(present, why)) return false;
    int count = 0;
    define->fieldCount(count);
    for (int i = 0; i < count && fields.size() < kMaxSyncFields; ++i) {
        std::string name, type, storage;
        if (define->fieldAt(i, name, type) != RESULT_OK) continue;
        define->fieldText(i, storage);
        const int16_t code = syncTypeOf(type);
        if (code == 0 || name.size() > kMaxSyncNameBytes || !isPlainIdentifier(storage) ||
            std::find(present.begin() + (present.empty() ? 0 : 1), present.end(),
                      lowerCasedName(storage)) == present.end()) {
            continue;
        }
        fields.push_back(SyncField{name, code});
        columns.push_back(storage);
    }
    return true;
}

long long SliceServer::startOfNewest(const SlicePeriod& period, long long points) {
    StoreReader reader(*client_, connection_, table_);
    std::string why;
    bool found = false;
    long long stamp = 0;
    // A failed look reads the whole period instead.
    if (!reader.stampBack(period.start, period.end - 1, points, found, stamp, why) || !found) {
        return period.start;
    }
    return stamp;
}

bool SliceServer::beginSlice(SliceSession& session, dkmcommon::IDataDefine* define, int position,
                             long long points, std::string& why) {
    session.loaded = SliceSession::Loaded();
    session.begunFrom.erase(position);
    if (!connected(why)) return false;
    long long from = 0;
    if (position < static_cast<int>(session.periods.size())) {
        const SlicePeriod& period = session.periods[static_cast<std::size_t>(position)];
        from = points > 0 ? startOfNewest(period, points) : period.start;
    }
    if (!resumeSlice(session, define, position, from, why)) return false;
    session.begunFrom[position] = from;
    return true;
}

bool SliceServer::resumeSlice(SliceSession& session, dkmcommon::IDataDefine* define, int position,
                              long long from, std::string& why) {
    session.loaded = SliceSession::Loaded();
    if (!connected(why)) return false;
    SliceSession::Loaded loaded;
    if (!storedFields(define, loaded.fields, loaded.columns, why)) return false;
    loaded.position = position;
    loaded.starts.push_back(from);
    session.loaded = std::move(loaded);
    return true;
}

bool SliceServer::readChunk(SliceSession& session, long long frame, ByteArray& out,
                            std::string& why) {
    SliceSession::Loaded& loaded = session.loaded;
    loaded.readyFrame = -1;
    loaded.ready = ByteArray();
    ChunkWriter writer(loaded.fields);
    bool more = false;
    long long next = 0;
    if (loaded.position < static_cast<int>(session.periods.size())) {
        const SlicePeriod& period = session.periods[static_cast<std::size_t>(loaded.position)];
        // Offsets count by the calendar; only a day the clock moves in needs each row converted.
        const bool shifted = calendarOffset(period, period.end) != period.end - period.start;
        writer.reserveRecords(chunkRows_);
        std::size_t rows = 0;
        StoreReader reader(*client_, connection_, table_);
        const bool read = reader.rows(
            loaded.columns, loaded.starts[static_cast<std::size_t>(frame)], period.end - 1,
            static_cast<long long>(chunkRows_) + 1,
            [&](long long stamp, const std::vector<StoredNumber>& cells,
                const std::vector<char>& present) {
                if (rows == chunkRows_) {  // the first row of the next chunk
                    more = true;
                    next = stamp;
                    return;
                }
                ++rows;
                writer.record(shifted ? calendarOffset(period, stamp) : stamp - period.start, cells,
                              present);
            },
            why);
        if (!read) {
            session.loaded = SliceSession::Loaded();
            return false;
        }
    }
    // What lies past this chunk is known again from it alone.
    loaded.starts.resize(static_cast<std::size_t>(frame) + 1);
    if (more) loaded.starts.push_back(next);
    loaded.chunks = more ? -1 : frame + 1;
    writer.take(out);
    return true;
}

bool SliceServer::findChunk(SliceSession& session, long long frame, std::string& why) {
    SliceSession::Loaded& loaded = session.loaded;
    const int position = loaded.position;
    while (frame >= 0 && frame >= static_cast<long long>(loaded.starts.size()) &&
           loaded.chunks < 0) {
        ByteArray skipped;
        if (!readChunk(session, static_cast<long long>(loaded.starts.size()) - 1, skipped, why)) {
            return false;
        }
    }
    if (frame < 0 || frame >= static_cast<long long>(loaded.starts.size())) {
        why = "no chunk " + std::to_string(frame) + " in slice " + std::to_string(position);
        if (loaded.chunks >= 0) why += " (" + std::to_string(loaded.chunks) + " chunks)";
        return false;
    }
    return true;
}

bool SliceServer::answerSlice(SliceSession& session, dkmcommon::IDataDefine* define, int position,
                              long long points, data::Record& out, std::string& why) {
    if (!beginSlice(session, define, position, points, why)) return false;
    // The first chunk is read at once, so that a store that fails the rows fails the slice.
    ByteArray first;
    if (!readChunk(session, 0, first, why)) return false;
    session.loaded.ready = std::move(first);
    session.loaded.readyFrame = 0;
    const std::vector<unsigned char> layout = layoutBytes(session.loaded.fields);
    out.setKeyword("slice");
    out.setValueByName("slice", position);
    out.setValueByName("data", byteArrayOf(layout.data(), layout.size()));
    out.setValueByName("frame", 0LL);
    return true;
}

bool SliceServer::answerSliceData(SliceSession& session, dkmcommon::IDataDefine* define,
                                  int position, long long frame, data::Record& out,
                                  std::string& why) {
    // Another slice was begun meanwhile (a new day during a load): this one is begun again
    // from the first stamp it was sent from, so that its chunks count as they did.
    if (session.loaded.position != position) {
        const auto begun = session.begunFrom.find(position);
        const bool resumed = begun != session.begunFrom.end()
                                 ? resumeSlice(session, define, position, begun->second, why)
                                 : beginSlice(session, define, position, 0, why);
        if (!resumed) return false;
    }
    if (!findChunk(session, frame, why)) return false;
    SliceSession::Loaded& loaded = session.loaded;
    out.setKeyword("slicedata");
    out.setValueByName("slice", position);
    out.setValueByName("data", ByteArray());
    // The chunk moves into the answer's value; a record that took no byte array there hands
    // out the shared nil array, which must never be written.
    ByteArray& data = out.getValueByName("data");
    if (&data == &ByteArray::nil()) {
        why = "the answer holds no byte array for the chunk";
        return false;
    }
    if (loaded.readyFrame == frame) {
        data = std::move(loaded.ready);
        loaded.readyFrame = -1;
    } else if (!readChunk(session, frame, data, why)) {
        return false;
    }
    const bool end = loaded.chunks == frame + 1;
    out.setValueByName("frame", frame + 1);
    out.setValueByName("end", end);
    out.setValueByName("keep", false);
    return true;
}

}  // namespace kiv::tdengine
