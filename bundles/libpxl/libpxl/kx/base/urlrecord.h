#pragma once
// Recording of the resource URLs loaders ask for, so that deployment can copy what a drawing
// needs.

#include <list>
#include <string>

#include "kivcommon/api.h"

namespace kx {

// Starts recording; a recording already running starts again empty.
KIV_API void beginRecordResourceUrl();
// While recording, remembers a URL a loader asked for / one that failed to load. Any thread.
// True when the recording did not hold the URL yet.
KIV_API bool addRequestedResourceUrl(const std::wstring& url);
KIV_API bool addFailedResourceUrl(const std::wstring& url);
// Empties `requested`; when recording, appends both sets (sorted by UTF-16 units) and stops.
KIV_API void endRecordResourceUrl(std::list<std::wstring>& requested,
                                  std::list<std::wstring>& failed);
KIV_API bool supportRecordResourceUrl();

}  // namespace kx
