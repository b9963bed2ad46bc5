#pragma once
// The JSON messages the web data device sends to the web platform: the data message of a
// frame, the task request, the task result and the finish acknowledgement. Inserted texts are
// escaped, numbers written in the C locale, non-finite values as null.

#include <string>

namespace kiv::data {
class Record;
}
namespace kiv::dkmcommon {
class IFrame;
}

namespace kiv::dkmkernel::webdata {

// Log channel and origin unit of the web data device.
constexpr const wchar_t* kChannel = L"WebDataDevice";
constexpr const char* kUnit = "WebDataDeviceImpl";

// Sync states of a storage ("sync" of its sync file).
enum SyncState : int { kNotRequested = 0, kRequested = 1, kUploaded = 2, kFailed = 3 };

// A JSON string literal (quotes included) of UTF-8 text.
std::string quoted(const std::string& text);

// The published key of a variable: "左<name>" gives "1" + parameters[<name>], "右<name>" gives
// "2" + parameters[<name>], any other name parameters[name]; empty when the parameter is
// missing or empty.
std::string keyOf(const std::string& name, const data::Record& parameters);

// {"_time_stamp_":<time>,"<key>":<value>,...} over the fields with a key and a value (double
// with `decimals` decimals, bool as 1/0, int32). A frame without data definition gives the
// time stamp alone.
std::string frameObject(dkmcommon::IFrame& frame, const data::Record& parameters, int decimals);

std::string dataMessage(const std::string& frameObject, const std::string& sender);
std::string taskRequest(const std::string& id, const std::string& receiver,
                        const std::string& syncPath);
std::string taskResult(const std::string& id, const std::string& syncPath, bool success);
std::string finishAcknowledgement(const std::string& id, const std::string& syncPath);

// One non-empty folder name: no slash, backslash or colon, not "." or "..".
bool isSyncPath(const std::string& path);

}  // namespace kiv::dkmkernel::webdata
