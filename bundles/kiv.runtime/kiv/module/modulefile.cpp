#include "kiv/module/modulefile.h"

#include <string_view>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentlog.h"
#include "kiv/data/record.h"
#include "kiv/data/recordtextparser.h"
#include "kiv/module/definitionfields.h"

namespace kiv {

namespace {

using data::Record;

constexpr unsigned char kModuleByteOrderMark[] = {0xEF, 0xBB, 0xBF};
constexpr char kTextHeader[] = "v0001t\n";  // 7 bytes
constexpr char kBinaryHeader[] = "v0001b";  // 6 bytes
constexpr std::size_t kHeaderLength = 6;    // the form letter is its last byte
constexpr std::size_t kMinFileLength = 7;
constexpr std::size_t kMinMarkedLength = 9;

void complement(unsigned char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(~bytes[i]);
}

// The script child of a definition: extend/script's child named by its "type"; nil without one.
const Record& scriptChildOf(const Record& record, std::string& type) {
    const Record& script = record.const_at("extend").const_at("script");
    if (!script.isValid() || !script.getValueByName("type", type)) return Record::nil();
    return script.const_at(type);
}

// The text form from `text` (local code page, starting with the header).
bool readTextForm(std::string_view text, Record& record) {
    data::RecordTextParser parser;
    std::size_t position = kHeaderLength;
    if (!parser.parseRecord(text, position, record)) return false;
    Record& script = record.at("extend").at("script");
    std::string type;
    if (!script.isValid() || !script.getValueByName("type", type)) return true;
    // One byte, the line feed behind the record text, separates the script.
    if (position + 1 >= text.size()) return true;
    const std::string_view source = text.substr(position + 1);
    if (source.size() < 2) return true;
    script.push(type).setValueByName("main", std::string(source));
    return true;
}

bool readBinaryForm(const ByteArray& bytes, Record& record) {
    ByteArray body(bytes);
    complement(body.getBuffer() + kHeaderLength, body.getLength() - kHeaderLength);
    return body.setPosition(kHeaderLength) && record.read(body);
}

bool readPlainBinary(const ByteArray& bytes, Record& record) {
    return bytes.setPosition(0) && record.read(bytes);
}

bool writeTextForm(const std::wstring& path, const Record& record) {
    std::string out(reinterpret_cast<const char*>(kModuleByteOrderMark),
                    sizeof kModuleByteOrderMark);
    out += kTextHeader;
    std::string type;
    const Record& scriptChild = scriptChildOf(record, type);
    std::string main;
    std::string last;
    if (scriptChild.isValid() && scriptChild.getValueByName("main", main) && main.size() > 1) {
        Record copy;
        copy.copyFrom(record, true);
        copy.at("extend").at("script").remove(static_cast<unsigned>(scriptChild.index()));
        std::string text;
        if (!copy.writeToString(text)) return false;
        out += ansiToUtf8(text);
        last = ansiToUtf8(main);
    } else {
        std::string text;
        if (!record.writeToString(text)) return false;
        last = ansiToUtf8(text);
        if (!last.empty()) last.pop_back();  // the file ends with the closing brace
    }
    if (last.empty()) return false;
    out += last;
    ByteArray file;
    file.create(reinterpret_cast<const unsigned char*>(out.data()),
                static_cast<unsigned>(out.size()));
    return file.writeToFile(path);
}

bool writeBinaryForm(const std::wstring& path, const Record& record) {
    ByteArray file;
    file.writeBytes(kBinaryHeader, kHeaderLength);
    if (!record.write(file)) return false;
    complement(file.getBuffer() + kHeaderLength, file.getLength() - kHeaderLength);
    return file.writeToFile(path);
}

// An entry's name: its "name" string, else empty.
std::string entryName(const Record& entry) {
    const std::string* name = newmodule::stringField(entry, "name");
    return name ? *name : std::string();
}

// Every entry of the list without "componentid" passes `backed`.
template <class Backed>
bool entriesBacked(const Record& list, Backed backed) {
    for (unsigned i = 0; i < list.count(); ++i) {
        const Record& entry = list.const_at(i);
        if (newmodule::hasField(entry, "componentid")) continue;
        if (!backed(entry)) return false;
    }
    return true;
}

}  // namespace

bool readModuleBytes(const ByteArray& bytes, Record& record) {
    const unsigned length = bytes.getLength();
    const unsigned char* data = bytes.getBuffer();
    if (data == nullptr || length < kMinFileLength) return false;
    if (data[0] == kModuleByteOrderMark[0]) {
        if (data[1] == kModuleByteOrderMark[1] && data[2] == kModuleByteOrderMark[2]) {
            if (length < kMinMarkedLength || data[3] != 'v') return false;
            const std::string text =
                utf8ToAnsi(reinterpret_cast<const char*>(data + 3), length - 3);
            // Too short to carry the form letter: nothing to decide on.
            if (text.size() < kHeaderLength) return false;
            if (text[5] == 't') return readTextForm(text, record);
            if (text[5] != 'b') return false;
            ByteArray converted;
            converted.create(reinterpret_cast<const unsigned char*>(text.data()),
                             static_cast<unsigned>(text.size()));
            return converted.getLength() > kHeaderLength && readBinaryForm(converted, record);
        }
        return readPlainBinary(bytes, record);
    }
    if (data[0] != 'v') return readPlainBinary(bytes, record);
    if (data[5] == 't') {
        return readTextForm(std::string_view(reinterpret_cast<const char*>(data), length), record);
    }
    if (data[5] == 'b') return readBinaryForm(bytes, record);
    return false;
}

bool loadModuleFile(const std::wstring& path, Record& record) {
    ByteArray bytes;
    if (!bytes.loadFromFile(path)) {
        std::string narrow;
        unicodeToAnsi(path, narrow);
        KIV_COMPONENT_LOG(L"nmodule", 1, "失败 kiv::loadModuleFile : " + narrow);
        return false;
    }
    return readModuleBytes(bytes, record);
}

bool saveModuleFile(const std::wstring& path, const Record& record, bool text) {
    if (!record.isValid()) return false;
    return text ? writeTextForm(path, record) : writeBinaryForm(path, record);
}

bool readRecordFromBuffer(const ByteArray& bytes, int& pos, Record& record) {
    data::RecordTextParser parser;
    return parser.parseRecord(bytes, pos, record);
}

bool verifyModule(const Record& record) {
    const Record& define = record.const_at("moduledefine");
    if (!define.isValid()) return false;
    const Record& script = record.const_at("extend").const_at("script");
    auto declaredIn = [&script](const char* list) {
        return [&script, list](const Record& entry) {
            return script.const_at(list).const_at(entryName(entry)).isValid();
        };
    };
    auto scriptExists = [&script](const Record&) { return script.isValid(); };
    auto serviceBacked = [&](const Record& entry) {
        return newmodule::hasField(entry, "ignored") || declaredIn("se")(entry);
    };
    return entriesBacked(define.const_at("plugs"), declaredIn("pl")) &&
           entriesBacked(define.const_at("plugslots"), scriptExists) &&
           entriesBacked(define.const_at("signals"), scriptExists) &&
           entriesBacked(define.const_at("signalslots"), declaredIn("ss")) &&
           entriesBacked(define.const_at("properties"), declaredIn("pr")) &&
           entriesBacked(define.const_at("services"), serviceBacked);
}

}  // namespace kiv
