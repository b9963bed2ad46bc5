#pragma once
// The embedded time-series store on SQLite: a database is "<data folder>/tsdb/<db>.sqlite"
// (mode 0600, WAL, a busy timeout); only a loopback host connects; only the statement forms
// of storestatement.h run, each identifier checked again and every value bound, never spliced.
// Columns report their declared types (ts 9, double 7, int 4); rows come ordered by ts with
// lower-case column names; a table not made yet selects the columns asked for without rows.
// One mutex per connection guards every call into it; a result steps its select as its rows
// are fetched, and ends at the latest with its connection. Each
// database file is looked at once per process before it is opened (storecheck.h): a damaged
// one is set aside and replaced by an empty store; the connection's notes tell what was found.

#include <memory>
#include <string>

#include "kiv.tdengine/platform/tsclient.h"

namespace kiv::tdengine::platform {

// `folder` holds the databases; empty: "<data folder>/tsdb".
std::shared_ptr<ITsClient> makeEmbeddedStore(const std::string& folder = std::string());

}  // namespace kiv::tdengine::platform
