/*
 * Builds the text of the adapter's statements and converts values between their C++ form and the
 * store's. A dictionary passes through storedColumns, whose columns then feed createTableStatement
 * or addColumnStatement; the three reading statements share boundsText, so their time limits read
 * alike. Names are joined in as they come: storedColumns applies isPlainIdentifier to column
 * names, while table and database names must have passed it before they get here. The functions
 * keep no state between calls, but the two time conversions depend on the machine's time zone.
 */
#include "kiv.tdengine/tdstatements.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "kiv.tdengine/platform/tsclient.h"
#include "kiv.tdengine/tdidentifier.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"

namespace kiv::tdengine {

namespace {

// The column a variable kind is stored in: 1 double, 0 int, -1 none.
int columnOfKind(const std::wstring& kind) {
    // Discrete kinds share the int column with the integers; a kind outside these six, such as
    // text, gets no column.
    if (kind == L"I/O实数" || kind == L"内存实数") return 1;
    if (kind == L"I/O整数" || kind == L"内存整数" || kind == L"I/O离散" || kind == L"内存离散") {
        return 0;
    }
    return -1;
}

// A record can be a variable and a group at once, so its children are walked even when it is
// stored itself. Repeated names are not merged: each occurrence adds a column.
void walkDictionary(const data::Record& record, std::vector<StoredColumn>& out, bool& stored) {
    for (unsigned int i = 0; i < record.count(); ++i) {
        const data::Record& child = record.const_at(i);
        std::string name;
        std::wstring kind;
        bool keep = false;
        child.getValueByName("数据库名", name);
        child.getValueByName("变量类型", kind);
        child.getValueByName("是否存储", keep);
        if (!name.empty() && !kind.empty() && keep) {
            // Set before the kind and the name are tested, so a dictionary holding just a stored
            // text variable reports stored = true with no columns, which differs from one that
            // stores nothing.
            stored = true;
            const int column = columnOfKind(kind);
            if (column >= 0 && isPlainIdentifier(name)) out.push_back({name, column == 1});
        }
        if (child.count() > 0) walkDictionary(child, out, stored);
    }
}

// Copies the bytes instead of casting the pointer, because a cell need not be aligned for T. The
// cell must hold at least sizeof(T) bytes.
template <class T>
T cellAs(const void* cell) {
    T value;
    std::memcpy(&value, cell, sizeof(T));
    return value;
}

}  // namespace

// Resets `stored` but appends to `out`, so a caller wanting this dictionary alone passes an empty
// vector.
void storedColumns(const data::Record& dictionary, std::vector<StoredColumn>& out, bool& stored) {
    stored = false;
    walkDictionary(dictionary, out, stored);
}

std::string createDatabaseStatement(const std::string& database) {
    return "create database if not exists " + database;
}

std::string removeBeforeStatement(const std::string& table, long long before) {
    return "delete from " + table + " where ts < " + std::to_string(before);
}

std::string createTableStatement(const std::string& table,
                                 const std::vector<StoredColumn>& columns) {
    std::string text = "create table if not exists " + table + " (ts timestamp,";
    for (const StoredColumn& column : columns) {
        text += column.name + (column.isDouble ? " double," : " int,");
    }
    // With no columns the comma after "ts timestamp" is the one removed, leaving the valid "(ts
    // timestamp)".
    text.pop_back();  // the last comma goes
    return text + ")";
}

std::string addColumnStatement(const std::string& table, const StoredColumn& column) {
    return "alter table " + table + " add column " + column.name +
           (column.isDouble ? " double" : " int");
}

std::string columnsStatement(const std::string& table) {
    return "SELECT * FROM " + table + " LIMIT 0";
}

namespace {

// Both bounds are inclusive, and without either the text is empty. The flags decide, not the
// values, so 0 is a usable bound here. The doubled spaces are part of the text that the adapter
// tests compare exactly.
std::string boundsText(bool hasFrom, long long from, bool hasTo, long long to) {
    std::string text;
    if (hasFrom || hasTo) text += " WHERE ";
    if (hasFrom && hasTo) {
        text += " ts >= " + std::to_string(from) + " and ts <= " + std::to_string(to);
    } else if (hasFrom) {
        text += " ts >= " + std::to_string(from) + " ";
    } else if (hasTo) {
        text += " ts <= " + std::to_string(to) + " ";
    }
    return text;
}

}  // namespace

std::string selectStatement(const std::string& table, const std::vector<std::string>& columns,
                            bool hasFrom, long long from, bool hasTo, long long to,
                            long long limit) {
    std::string text = "SELECT ts";
    for (const std::string& column : columns) text += "," + column;
    text += " FROM " + table + " " + boundsText(hasFrom, from, hasTo, to);
    // A limit of 0 is written out and yields no rows; a negative one leaves the clause off.
    if (limit >= 0) text += " LIMIT " + std::to_string(limit);
    return text;
}

std::string stampBackStatement(const std::string& table, long long from, long long to,
                               long long back) {
    // Descending order makes `back` count from the newest row: 0 gives the newest stamp, 2 the
    // third newest.
    return "SELECT ts FROM " + table + " " + boundsText(true, from, true, to) +
           " ORDER BY ts DESC LIMIT 1 OFFSET " + std::to_string(back);
}

std::string spanStatement(const std::string& table, bool hasFrom, long long from, bool hasTo,
                          long long to) {
    return "SELECT FIRST(ts),LAST(ts) FROM " + table + " " + boundsText(hasFrom, from, hasTo, to);
}

std::string storedDouble(double value) {
    if (!std::isfinite(value)) return "NULL";
    char text[32];
    // The shortest form of a double needs at most 24 characters, so the buffer holds it; to_chars
    // ignores the locale and writes no terminator, hence the string from two pointers.
    auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    return error == std::errc() ? std::string(text, end) : "NULL";
}

long long epochMilliseconds(const DateTime& local) {
    std::tm fields{};
    fields.tm_year = local.year() - 1900;
    fields.tm_mon = local.month() - 1;
    fields.tm_mday = local.day();
    fields.tm_hour = local.hour();
    fields.tm_min = local.minute();
    fields.tm_sec = local.second();
    fields.tm_isdst = 1;  // first occurrence of a repeated local time, when there is one
    // mktime rewrites the structure it is given, so the first attempt works on a copy and `fields`
    // keeps the requested time for the second.
    std::tm probe = fields;
    time_t seconds = std::mktime(&probe);
    // A winter 10:00 asked for as summer time typically comes back as 09:00 with tm_isdst 0;
    // either sign rejects the probe.
    if (probe.tm_isdst <= 0 || probe.tm_hour != local.hour()) {
        // No daylight saving at that time (or the probe moved it): ask again without it.
        fields.tm_isdst = -1;
        seconds = std::mktime(&fields);
    }
    return static_cast<long long>(seconds) * 1000 + local.millisecond();
}

DateTime localDateTime(long long milliseconds) {
    long long seconds = milliseconds / 1000;
    long long rest = milliseconds % 1000;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 gives seconds 0 and
    // rest -1, which become -1 and 999.
    if (rest < 0) {
        rest += 1000;
        seconds -= 1;
    }
    const time_t whole = static_cast<time_t>(seconds);
    std::tm fields{};
    localtime_r(&whole, &fields);
    return DateTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                    fields.tm_min, fields.tm_sec, static_cast<int>(rest));
}

data::Variant cellVariant(int type, const void* cell) {
    if (cell == nullptr) return data::Variant();
    switch (type) {
        case platform::kTypeBool:
        case platform::kTypeTinyInt:
            // Read as a signed byte and widened to int, so the byte 200 becomes -56; kTypeUTinyInt
            // keeps it as 200.
            return data::Variant(static_cast<int>(cellAs<int8_t>(cell)));
        case platform::kTypeSmallInt:
            return data::Variant(cellAs<short>(cell));
        case platform::kTypeInt:
            return data::Variant(cellAs<int>(cell));
        case platform::kTypeBigInt:
        // A timestamp stays a plain number here; turning it into a date is left to localDateTime.
        case platform::kTypeTimestamp:
            return data::Variant(cellAs<long long>(cell));
        case platform::kTypeFloat:
            return data::Variant(cellAs<float>(cell));
        case platform::kTypeDouble:
            return data::Variant(cellAs<double>(cell));
        case platform::kTypeUTinyInt:
            return data::Variant(cellAs<unsigned char>(cell));
        case platform::kTypeUSmallInt:
            return data::Variant(cellAs<unsigned short>(cell));
        case platform::kTypeUInt:
            return data::Variant(cellAs<unsigned int>(cell));
        case platform::kTypeUBigInt:
            return data::Variant(cellAs<unsigned long long>(cell));
        default:
            return data::Variant();
    }
}

}  // namespace kiv::tdengine
