#pragma once
// Reads one table of the store through the store's client seam, cell by cell and without
// records: the table's columns, the first and last stamp of a time range and its rows. Only
// statements of the adapter's own forms are sent (tdstatements.h); names are checked first.

#include <string>
#include <vector>

#include "kiv.tdengine/platform/tsclient.h"
#include "kiv.tdengine/sync/slicewriter.h"

namespace kiv::tdengine {

// A cell of a result as a number; false for NULL and for text cells.
bool storedNumber(uint8_t type, const void* cell, StoredNumber& out);

class StoreReader {
public:
    StoreReader(platform::ITsClient& client, platform::Connection connection, std::string table)
        : client_(client), connection_(connection), table_(std::move(table)) {}

    // The table's column names, lower-case, "ts" first.
    bool columns(std::vector<std::string>& out, std::string& why);
    // The first and last stamp (epoch milliseconds) of the rows in the bounds given; `found`
    // false when none is there.
    bool span(bool hasFrom, long long from, bool hasTo, long long to, bool& found, long long& first,
              long long& last, std::string& why);

    // The stamp `back` rows before the newest of ts in [from, to]; `found` false when the
    // bounds hold no more than `back` rows.
    bool stampBack(long long from, long long to, long long back, bool& found, long long& stamp,
                   std::string& why);

    // Each row of ts in [from, to] with the named columns, the first `limit` of them (all when
    // negative): `row(ts, cells, present)` where cells[i] and present[i] are column i's value;
    // rows come in increasing time.
    template <class Row>
    bool rows(const std::vector<std::string>& columns, long long from, long long to,
              long long limit, Row&& row, std::string& why) {
        platform::Result result = nullptr;
        if (!select(columns, true, from, true, to, limit, result, why)) return false;
        std::vector<StoredNumber> cells(columns.size());
        std::vector<char> present(columns.size());
        const platform::ClientField* fields = client_.fetchFields(result);
        const int count = client_.fieldCount(result);
        const bool shaped = fields != nullptr && count == static_cast<int>(columns.size()) + 1;
        while (void** cellsOfRow = shaped ? client_.fetchRow(result) : nullptr) {
            StoredNumber stamp;
            if (!storedNumber(fields[0].type, cellsOfRow[0], stamp)) continue;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                present[i] = storedNumber(fields[i + 1].type, cellsOfRow[i + 1], cells[i]);
            }
            row(stamp.whole, cells, present);
        }
        // Rows are read as they are fetched: a read that fails on the way ends the rows early.
        const bool complete = client_.errorNumber(result) == 0;
        if (!complete)
            why = std::string("the store failed reading the rows: ") + client_.errorText(result);
        client_.freeResult(result);
        if (!shaped) why = "the store answered other columns than were asked for";
        return shaped && complete;
    }

private:
    // Sends a statement that answers at most one row of `count` stamps into `stamps`; `found`
    // when the row is there with every stamp.
    bool stampRow(const std::string& statement, int count, bool& found, long long* stamps,
                  std::string& why);
    // Sends the select; a failure is released and explained.
    bool select(const std::vector<std::string>& columns, bool hasFrom, long long from, bool hasTo,
                long long to, long long limit, platform::Result& out, std::string& why);

    platform::ITsClient& client_;
    platform::Connection connection_;
    std::string table_;
};

}  // namespace kiv::tdengine
