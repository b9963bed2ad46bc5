#pragma once
// Recording of the resource URLs loaders ask for, so that deployment can copy what a drawing
// needs.

#include <list>
#include <string>

namespace kx {

// Starts recording; a recording already running starts again empty.
void beginRecordResourceUrl();
// While recording, remembers a URL a loader asked for / one that failed to load. Any thread.
void addRequestedResourceUrl(const std::wstring& url);
void addFailedResourceUrl(const std::wstring& url);
// Empties `requested`; when recording, appends both sets (sorted by UTF-16 units) and stops.
void endRecordResourceUrl(std::list<std::wstring>& requested, std::list<std::wstring>& failed);
bool supportRecordResourceUrl();

}  // namespace kx
