#pragma once
// Where a qel project's history goes: the settings record of the storage adapter that the
// screen module plugs into its model server. By default every project keeps its history in the
// embedded store of the data folder; the project's own "project.storage.rec" (a record whose
// properties replace the defaults) names another database, table, retention or store.

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::runner {

constexpr const wchar_t* kHistorySettingsFile = L"project.storage.rec";

// The defaults: driver "TDEngine" on "localhost" (the embedded store), the project's name as
// the database when it is a plain identifier (else "history"), the table "frames", rows kept
// 7 days; then the properties of the project's file when it reads as a record.
void buildHistorySettings(const std::wstring& projectFolder, const std::wstring& projectName,
                          data::Record& out);

}  // namespace kiv::runner
