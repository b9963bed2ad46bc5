#pragma once
// The statements of the time-series adapter and the conversions of its values: the table of a
// dictionary's stored variables, numbers in the C locale, times as epoch milliseconds, and
// result cells as variants.

#include <string>
#include <vector>

#include "kiv/data/variant.h"

namespace kiv {
class DateTime;
namespace data {
class Record;
}
}  // namespace kiv

namespace kiv::tdengine {

// A variable of the dictionary whose values are stored, with its column.
struct StoredColumn {
    std::string name;  // the storage name
    bool isDouble = false;
};

// Walks the dictionary depth first: every child with a storage name ("数据库名") that passes
// the identifier rule, a kind ("变量类型") of a real, integer or discrete variable and
// "是否存储" true. `stored` is set when any stored variable was met (also of another kind).
void storedColumns(const data::Record& dictionary, std::vector<StoredColumn>& out, bool& stored);

std::string createDatabaseStatement(const std::string& database);
std::string createTableStatement(const std::string& table,
                                 const std::vector<StoredColumn>& columns);
std::string addColumnStatement(const std::string& table, const StoredColumn& column);
// The statement that names the table's columns without reading rows.
std::string columnsStatement(const std::string& table);
// SELECT ts,<columns> FROM <table> with the bounds (epoch milliseconds) that are given, and
// LIMIT <limit> unless `limit` is negative: the first rows in time only.
std::string selectStatement(const std::string& table, const std::vector<std::string>& columns,
                            bool hasFrom, long long from, bool hasTo, long long to,
                            long long limit = -1);

// SELECT ts FROM <table> WHERE ts >= <from> and ts <= <to> ORDER BY ts DESC LIMIT 1 OFFSET
// <back>: the stamp `back` rows before the newest of the bounds.
std::string stampBackStatement(const std::string& table, long long from, long long to,
                               long long back);

// SELECT FIRST(ts),LAST(ts) FROM <table> with the bounds given: the first and last stamp.
std::string spanStatement(const std::string& table, bool hasFrom, long long from, bool hasTo,
                          long long to);

// delete from <table> where ts < <milliseconds>: the rows before that time go.
std::string removeBeforeStatement(const std::string& table, long long before);

// A double in its shortest round-trip C-locale form; "NULL" for NaN and infinities.
std::string storedDouble(double value);

// The local date and time of the machine <-> milliseconds since 1970-01-01 00:00:00 UTC. A
// local time that occurs twice is taken at its first occurrence; one that does not exist (a
// clock moved forward) counts as the time after the gap.
long long epochMilliseconds(const DateTime& local);
DateTime localDateTime(long long milliseconds);

// The variant a result cell of the client type code makes; empty for NULL and unknown codes.
data::Variant cellVariant(int type, const void* cell);

}  // namespace kiv::tdengine
