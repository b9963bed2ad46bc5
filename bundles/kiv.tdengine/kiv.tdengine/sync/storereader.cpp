/*
 * Runs selects against one table over the connection it holds and reads cells as numbers. The
 * stamp queries, span and stampBack, build a statement and pass it to stampRow, which runs it and
 * converts its single row through storedNumber. Each query is sent only after the table name has
 * passed isPlainIdentifier, because names become part of the statement text. Results are freed
 * before a method returns, except that a successful select leaves its open result to the caller,
 * who must free it.
 */
#include "kiv.tdengine/sync/storereader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "kiv.tdengine/tdidentifier.h"
#include "kiv.tdengine/tdstatements.h"

namespace kiv::tdengine {

namespace {

template <class T>
T cellAs(const void* cell) {
    // Copied bytewise, since a cell pointer need not be aligned for T.
    T value;
    std::memcpy(&value, cell, sizeof(T));
    return value;
}

std::string lowerCase(std::string text) {
    // tolower is undefined for negative values, which a plain char above 127 can be; hence the
    // detour through unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool storedNumber(uint8_t type, const void* cell, StoredNumber& out) {
    if (cell == nullptr) return false;
    // Only the member isReal selects is set below; the other may still hold the number of an
    // earlier cell, so readers must test isReal first.
    out.isReal = false;
    switch (type) {
        case platform::kTypeBool:
        case platform::kTypeTinyInt:
            out.whole = cellAs<int8_t>(cell);
            return true;
        case platform::kTypeSmallInt:
            out.whole = cellAs<int16_t>(cell);
            return true;
        case platform::kTypeInt:
            out.whole = cellAs<int32_t>(cell);
            return true;
        case platform::kTypeBigInt:
        case platform::kTypeTimestamp:
            out.whole = cellAs<int64_t>(cell);
            return true;
        case platform::kTypeUTinyInt:
            out.whole = cellAs<uint8_t>(cell);
            return true;
        case platform::kTypeUSmallInt:
            out.whole = cellAs<uint16_t>(cell);
            return true;
        case platform::kTypeUInt:
            out.whole = cellAs<uint32_t>(cell);
            return true;
        case platform::kTypeUBigInt:
            out.whole = static_cast<long long>(cellAs<uint64_t>(cell));
            return true;
        case platform::kTypeFloat:
            out.isReal = true;
            // Widening is exact and shows the float's own rounding: a stored 0.1 reads as about
            // 0.100000001490116.
            out.real = cellAs<float>(cell);
            return true;
        case platform::kTypeDouble:
            out.isReal = true;
            out.real = cellAs<double>(cell);
            return true;
        // A type not listed counts like a NULL cell: the caller gets no number.
        default:
            return false;
    }
}

bool StoreReader::select(const std::vector<std::string>& columns, bool hasFrom, long long from,
                         bool hasTo, long long to, long long limit, platform::Result& out,
                         std::string& why) {
    // Columns are checked as well as the table; one that is not plain refuses the whole select
    // before anything is sent.
    if (!isPlainIdentifier(table_) ||
        !std::all_of(columns.begin(), columns.end(), isPlainIdentifier)) {
        why = "the table or a column is no plain name";
        return false;
    }
    const std::string statement = selectStatement(table_, columns, hasFrom, from, hasTo, to, limit);
    out = client_.query(connection_, statement.c_str());
    if (out == nullptr || client_.errorNumber(out) != 0) {
        // The text is copied into why before the result is freed. out is then nulled, so a caller
        // never holds a freed result.
        why = std::string("the store refused the select: ") + client_.errorText(out);
        client_.freeResult(out);
        out = nullptr;
        return false;
    }
    return true;
}

bool StoreReader::columns(std::vector<std::string>& out, std::string& why) {
    if (!isPlainIdentifier(table_)) {
        why = "the table is no plain name";
        return false;
    }
    platform::Result result = client_.query(connection_, columnsStatement(table_).c_str());
    if (result == nullptr || client_.errorNumber(result) != 0) {
        why = std::string("the store does not name the table's columns: ") +
              client_.errorText(result);
        client_.freeResult(result);
        return false;
    }
    // The names come from the description of the result's fields; no row is fetched. Without a
    // description the list ends up empty and the call still succeeds.
    const int count = client_.fieldCount(result);
    const platform::ClientField* fields = client_.fetchFields(result);
    out.clear();
    for (int i = 0; fields != nullptr && i < count; ++i) {
        // strnlen reads at most 64 bytes, so a name with no terminating zero among them is cut
        // there.
        out.push_back(lowerCase(std::string(fields[i].name, strnlen(fields[i].name, 64))));
    }
    client_.freeResult(result);
    return true;
}

bool StoreReader::stampRow(const std::string& statement, int count, bool& found, long long* stamps,
                           std::string& why) {
    found = false;
    // The statement arrives with the table name already in it, so this test has to stand before
    // the query.
    if (!isPlainIdentifier(table_)) {
        why = "the table is no plain name";
        return false;
    }
    platform::Result result = client_.query(connection_, statement.c_str());
    if (result == nullptr || client_.errorNumber(result) != 0) {
        why = std::string("the store refused the select: ") + client_.errorText(result);
        client_.freeResult(result);
        return false;
    }
    // One row, or none (an aggregate over no rows answers NULL cells).
    const platform::ClientField* fields = client_.fetchFields(result);
    // The field count must equal count, as the loop below indexes fields, row and stamps up to it.
    // A mismatch is treated like a missing row.
    void** row = fields != nullptr && client_.fieldCount(result) == count ? client_.fetchRow(result)
                                                                          : nullptr;
    found = row != nullptr;
    for (int i = 0; found && i < count; ++i) {
        StoredNumber cell;
        // The first cell without a number ends the loop with found false, while stamps before it
        // are already written. For an empty period both aggregates are NULL, so the first cell
        // ends it and the call returns true with found false.
        found = storedNumber(fields[i].type, row[i], cell);
        if (found) stamps[i] = cell.whole;
    }
    // Freed only now, after the stamps were copied out of the row.
    client_.freeResult(result);
    return true;
}

bool StoreReader::stampBack(long long from, long long to, long long back, bool& found,
                            long long& stamp, std::string& why) {
    // With a count of 1, stamp is written only when found is true.
    return stampRow(stampBackStatement(table_, from, to, back), 1, found, &stamp, why);
}

bool StoreReader::span(bool hasFrom, long long from, bool hasTo, long long to, bool& found,
                       long long& first, long long& last, std::string& why) {
    // Read into locals first, so that first and last stay untouched unless both stamps were found.
    long long stamps[2] = {0, 0};
    if (!stampRow(spanStatement(table_, hasFrom, from, hasTo, to), 2, found, stamps, why)) {
        return false;
    }
    if (found) {
        first = stamps[0];
        last = stamps[1];
    }
    return true;
}

}  // namespace kiv::tdengine
