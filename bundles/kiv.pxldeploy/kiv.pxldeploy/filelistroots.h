#pragma once
// Which listed files the deployment client may load: an entry is a resource URL (":lib/...")
// or an absolute path, and what it names must lie inside one of the roots (the tool's library
// and system folders, and the file list's "projectRoot"), links followed.

#include <string>
#include <vector>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxldeploy {

// The folders of the aliases "lib" and "sys" of the graphics library and the record's wide
// "projectRoot", those that are set.
std::vector<std::wstring> deployRoots(const data::Record& fileList);

// The file the entry names when it lies inside a root; false (and `path` empty) otherwise.
bool resolveListedFile(const std::wstring& url, const std::vector<std::wstring>& roots,
                       std::wstring& path);

}  // namespace kiv::pxldeploy
