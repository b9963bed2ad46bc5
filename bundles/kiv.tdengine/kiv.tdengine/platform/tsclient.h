#pragma once
// The narrow seam to a time-series store: the ten client functions the adapter calls, with
// the column descriptor layout of the store's C client. Two implementations: the embedded
// store on SQLite (embeddedstore.h) and the store's own client library loaded by name
// (libraryclient.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kiv::tdengine::platform {

// A result column: NUL-terminated name (at most 64 characters), type code, width in bytes;
// 68 bytes, as the store's C client lays it out.
struct ClientField {
    char name[65];
    uint8_t type;
    int16_t bytes;
};
static_assert(sizeof(ClientField) == 68, "the client's column descriptor is 68 bytes");

// Column type codes of results.
enum ClientType : uint8_t {
    kTypeBool = 1,
    kTypeTinyInt = 2,
    kTypeSmallInt = 3,
    kTypeInt = 4,
    kTypeBigInt = 5,
    kTypeFloat = 6,
    kTypeDouble = 7,
    kTypeBinary = 8,
    kTypeTimestamp = 9,
    kTypeNChar = 10,
    kTypeUTinyInt = 11,
    kTypeUSmallInt = 12,
    kTypeUInt = 13,
    kTypeUBigInt = 14,
};

using Connection = void*;
using Result = void*;

class ITsClient {
public:
    virtual ~ITsClient() = default;

    // A connection, or null when none can be made; `database` null for none.
    virtual Connection connect(const char* host, const char* user, const char* password,
                               const char* database, uint16_t port) = 0;
    virtual void close(Connection connection) = 0;
    // Releases the client's process-wide resources.
    virtual void cleanup() = 0;
    // Runs one statement; null or a result with a non-zero error number means it failed.
    virtual Result query(Connection connection, const char* statement) = 0;
    virtual int errorNumber(Result result) = 0;
    virtual const char* errorText(Result result) = 0;  // also for null
    virtual void freeResult(Result result) = 0;        // also for null
    virtual int fieldCount(Result result) = 0;
    virtual const ClientField* fetchFields(Result result) = 0;
    // The next row: one pointer a column (null for a NULL cell), or null after the last.
    virtual void** fetchRow(Result result) = 0;

    // What the client found and set right when it opened the connection's database (a damaged
    // store set aside, rows a stopped process left unfinished), each told once; none by default.
    virtual std::vector<std::string> openingNotes(Connection) { return {}; }
    // The bytes the connection's database takes on disk; -1 when the client cannot tell.
    virtual long long storedBytes(Connection) { return -1; }
};

}  // namespace kiv::tdengine::platform
