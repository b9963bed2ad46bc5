#include "kiv.dkmkernel/device/webdatamessages.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "kiv.dkmcommon/iframe.h"
#include "kiv/data/record.h"

namespace kiv::dkmkernel::webdata {

namespace {

constexpr char kLeftHost[] = "左";
constexpr char kRightHost[] = "右";

std::string parameterText(const data::Record& parameters, const std::string& name) {
    std::string text;
    parameters.getValueByName(name, text);
    return text;
}

bool startsWith(const std::string& text, const char* prefix, std::size_t& length) {
    length = std::char_traits<char>::length(prefix);
    return text.compare(0, length, prefix) == 0;
}

std::string number(double value, int decimals) {
    if (!std::isfinite(value)) return "null";
    char text[400];
    const auto done = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                    decimals < 0 ? 0 : decimals);
    return done.ec == std::errc() ? std::string(text, done.ptr) : "null";
}

std::string member(const std::string& key, const std::string& value) {
    return "," + quoted(key) + ":" + value;
}

}  // namespace

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string keyOf(const std::string& name, const data::Record& parameters) {
    std::size_t length = 0;
    for (const auto& [prefix, host] : {std::pair{kLeftHost, "1"}, std::pair{kRightHost, "2"}}) {
        if (!startsWith(name, prefix, length)) continue;
        const std::string text = parameterText(parameters, name.substr(length));
        return text.empty() ? std::string() : host + text;
    }
    return parameterText(parameters, name);
}

std::string frameObject(dkmcommon::IFrame& frame, const data::Record& parameters, int decimals) {
    long long stamp = 0;
    frame.timeStamp(stamp);
    std::string text = "{\"_time_stamp_\":" + std::to_string(stamp);
    dkmcommon::IDataDefine* define = frame.define();
    int count = 0;
    if (define != nullptr) frame.fieldCount(count);
    for (int i = 0; i < count; ++i) {
        std::string name;
        std::string type;
        if (define->fieldAt(i, name, type) != RESULT_OK) continue;
        const std::string key = keyOf(name, parameters);
        if (key.empty()) continue;
        int status = 0;
        int tag = 0;
        if (type == "double") {
            double value = 0;
            if (frame.getDouble(i, value, status, tag) == RESULT_OK && status == 1) {
                text += member(key, number(value, decimals));
            }
        } else if (type == "bool") {
            bool value = false;
            if (frame.getBool(i, value, status, tag) == RESULT_OK && status == 1) {
                text += member(key, value ? "1" : "0");
            }
        } else if (type == "int32") {
            int value = 0;
            if (frame.getInt32(i, value, status, tag) == RESULT_OK && status == 1) {
                text += member(key, std::to_string(value));
            }
        }
    }
    return text + "}";
}

std::string dataMessage(const std::string& frameObject, const std::string& sender) {
    return "{\"publish\":{\"subject\":\"data\",\"frames\":[" + frameObject +
           "]},\"sender\":" + quoted(sender) + "}";
}

std::string taskRequest(const std::string& id, const std::string& receiver,
                        const std::string& syncPath) {
    return "{\"task\":{\"id\":" + quoted(id) + ",\"create\":true,\"receiver\":" + quoted(receiver) +
           ",\"syncPath\":" + quoted(syncPath) + "}}";
}

std::string taskResult(const std::string& id, const std::string& syncPath, bool success) {
    return "{\"task\":{\"id\":" + quoted(id) + ",\"syncPath\":" + quoted(syncPath) +
           ",\"success\":" + (success ? "true" : "false") + "}}";
}

std::string finishAcknowledgement(const std::string& id, const std::string& syncPath) {
    return "{\"task\":{\"id\":" + quoted(id) + ",\"finish\":true,\"syncPath\":" + quoted(syncPath) +
           ",\"success\":true}}";
}

bool isSyncPath(const std::string& path) {
    return !path.empty() && path != "." && path != ".." &&
           path.find_first_of("/\\:") == std::string::npos;
}

}  // namespace kiv::dkmkernel::webdata
