// Entries for the data kernel's readers: a frame's bytes (and the JSON written from it) and
// the messages the web platform sends the web data device.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>
#include <utility>

#include "entries/fuzzentries.h"
#include "entries/fuzzlayouts.h"
#include "kiv.dkmcommon/datadefineimpl.h"
#include "kiv.dkmcommon/framewriterimpl.h"
#include "kiv.dkmkernel/device/webdatadeviceimpl.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kivfuzz {

namespace {

std::string bytesOfFrame(kiv::dkmcommon::FrameWriterImpl& frame) {
    kiv::ByteArray out;
    if (frame.writeTo(out) != kiv::RESULT_OK) std::abort();
    return std::string(reinterpret_cast<const char*>(out.getBuffer()), out.getLength());
}

}  // namespace

kiv::dkmcommon::DataDefineImpl& fuzzFrameDefine() {
    static kiv::dkmcommon::DataDefineImpl* define = [] {
        auto* made = new kiv::dkmcommon::DataDefineImpl();
        kiv::data::Record fields("define");
        const std::pair<const char*, const char*> layout[] = {
            {"on", "bool"},   {"speed", "double"}, {"count", "int32"}, {"small", "int16"},
            {"id", "uint32"}, {"code", "uint16"},  {"text", "string"}};
        for (const auto& [name, type] : layout) {
            fields.push(name).setValueByName("type", std::string(type));
        }
        made->loadDefine(fields);
        return made;
    }();
    return *define;
}

// The first byte picks whether every status is taken and the JSON's precision. A frame that
// is read writes bytes another frame reads to the same bytes, and its JSON is a JSON object.
int fuzzFrameBytes(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool allStatuses = (data[0] & 1) != 0;
    const int precision = static_cast<int>(data[0] >> 1) - 8;  // negative and too large too
    kiv::ByteArray bytes;
    if (size > 1) bytes.create(data + 1, static_cast<unsigned>(size - 1));
    kiv::dkmcommon::FrameWriterImpl frame;
    frame.setDefine(&fuzzFrameDefine());
    if (frame.readFrom(bytes, allStatuses) == kiv::RESULT_OK) {
        const std::string form = bytesOfFrame(frame);
        kiv::ByteArray written;
        written.create(reinterpret_cast<const unsigned char*>(form.data()),
                       static_cast<unsigned>(form.size()));
        kiv::dkmcommon::FrameWriterImpl again;
        again.setDefine(&fuzzFrameDefine());
        if (again.readFrom(written, true) != kiv::RESULT_OK || bytesOfFrame(again) != form) {
            std::abort();
        }
    }
    std::string json;
    if (frame.toJson(precision, json) == kiv::RESULT_OK) {
        kiv::data::Record parsed;
        if (!parsed.loadFromString(json)) std::abort();
    }
    frame.clearDefine();
    return 0;
}

// One message received from the platform, to a device of sender "dev-1" and receiver "recv"
// whose save folder holds the storage "s1"; the uploads it asks for are started (they fail:
// there is no FTP server).
int fuzzWebDataMessage(const uint8_t* data, size_t size) {
    // Never destroyed: the removal at exit still reads it.
    static const std::string& saveFolder = *[] {
        auto* folder = new std::string(std::filesystem::temp_directory_path().string() +
                                       "/kiv-fuzz-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(*folder + "/s1");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(saveFolder, ignored);
        });
        return folder;
    }();
    static kiv::dkmkernel::WebDataDeviceImpl* device = [] {
        auto* made = new kiv::dkmkernel::WebDataDeviceImpl();
        made->setSender("dev-1");
        made->setReceiver("recv");
        made->setSavePath(kiv::toWString(saveFolder));
        // Its upload thread ends with it, before the runtime's own objects go at exit.
        std::atexit([] { delete device; });
        return made;
    }();
    device->onReceive(std::string(reinterpret_cast<const char*>(data), size), 1);
    device->onRunLater(std::list<kiv::data::Variant>{kiv::data::Variant(1)});
    return 0;
}

}  // namespace kivfuzz
