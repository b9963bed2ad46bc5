#pragma once
// The statement forms the embedded store accepts, read from the text the adapter writes: no
// other text is ever run. Every identifier is checked again and lower-cased (the store's names
// are case-blind); values are numbers or NULL, kept as tokens for binding.

#include <string>
#include <vector>

namespace kiv::tdengine::platform {

struct StoreColumn {
    std::string name;
    bool isDouble = false;  // else int
};

struct StoreStatement {
    enum Kind {
        kCreateDatabase,  // create database if not exists <db>
        kCreateTable,     // create table if not exists <t> (ts timestamp,<c> double|int,...)
        kAddColumn,       // alter table <t> add column <c> double|int
        kInsert,          // insert into <t> (ts,<c>,...) values(<ms>,<number>|NULL,...)
        // SELECT ts,<c>,...|* FROM <t> [WHERE ts >= <ms> [and ts <= <ms>]] [ORDER BY ts DESC]
        // [LIMIT <n> [OFFSET <m>]]
        kSelect,
        // SELECT FIRST(ts),LAST(ts) FROM <t> [WHERE as for a select]: one row of the first and
        // last stamp (NULL without rows)
        kSpan,
        kDelete,  // delete from <t> where ts < <ms>
    };
    Kind kind = kSelect;
    std::string target;                // database or table
    std::vector<StoreColumn> columns;  // create, add column
    std::vector<std::string> names;    // insert and select columns ("ts" first); select * : empty
    std::vector<std::string> values;   // insert: number texts, "NULL" for none
    bool hasFrom = false;
    bool hasTo = false;
    long long from = 0;
    long long to = 0;         // delete: rows before it go
    long long limit = -1;     // select: the most rows it reads; -1 for no LIMIT
    long long offset = 0;     // select: the rows it passes over first
    bool descending = false;  // select: newest first
};

// False with `why` set for any text outside the forms above.
bool parseStoreStatement(const std::string& text, StoreStatement& out, std::string& why);

}  // namespace kiv::tdengine::platform
