// Entries for the runtime's readers.

#include <memory>
#include <string>
#include <vector>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/notifypayload.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/variant.h"
#include "kiv/rmi/rmimessage.h"
#include "kiv/runtime/componentblock.h"

namespace kivfuzz {

namespace {

// With a size of zero, create is not called and the array stays as constructed, so the readers
// below also get empty input.
kiv::ByteArray bytesOf(const uint8_t* data, size_t size) {
    kiv::ByteArray bytes;
    if (size > 0) bytes.create(data, static_cast<unsigned>(size));
    return bytes;
}

}  // namespace

int fuzzRecordBinary(const uint8_t* data, size_t size) {
    const kiv::ByteArray bytes = bytesOf(data, size);
    kiv::data::Record record;
    // Only a record that was read in full is written back; refused input is a normal outcome and
    // ends the entry with 0.
    if (record.read(bytes)) {
        kiv::ByteArray again;
        again.write(record);  // what was read can be written
    }
    return 0;
}

int fuzzRecordText(const uint8_t* data, size_t size) {
    kiv::data::Record record;
    // The explicit size keeps zero bytes inside the text, so the parser gets the whole input.
    if (record.loadFromString(std::string(reinterpret_cast<const char*>(data), size))) {
        std::string text;
        record.writeToString(text);
    }
    return 0;
}

int fuzzRecordXml(const uint8_t* data, size_t size) {
    // The copy supplies the terminating zero that the raw input lacks. As only c_str() is passed
    // on, the reader sees the text up to the first zero byte: "a\0b" is read as "a".
    const std::string text(reinterpret_cast<const char*>(data), size);
    kiv::data::Record record;
    kiv::readXMLAutoType(text.c_str(), false, false, record);
    return 0;
}

int fuzzRecordFile(const uint8_t* data, size_t size) {
    const FuzzFile file(data, size, ".rec");
    kiv::data::Record record;
    record.loadFromRecordFile(file.widePath());
    // A second record keeps this read apart from whatever the first left behind, and it runs even
    // if the first reader refused the file.
    kiv::data::Record typed;
    kiv::readXML(file.widePath(), false, false, typed);
    return 0;
}

int fuzzVariant(const uint8_t* data, size_t size) {
    const kiv::ByteArray bytes = bytesOf(data, size);
    kiv::data::Variant value;
    value.read(bytes);
    return 0;
}

int fuzzVariantIO(const uint8_t* data, size_t size) {
    const kiv::ByteArray bytes = bytesOf(data, size);
    kiv::VariantIO value;
    value.readFromByteArray(bytes);
    return 0;
}

int fuzzRemoteMessage(const uint8_t* data, size_t size) {
    const kiv::ByteArray bytes = bytesOf(data, size);
    kiv::rmi::MessageStart start;
    bool serviceRead = false;
    // The order follows the message: start, customer, then value lists, all taken from the same
    // array. A message whose start sets no service stops here.
    if (!kiv::rmi::readMessageStart(bytes, start, serviceRead) || !serviceRead) return 0;
    uint64_t customer = 0;
    if (!kiv::rmi::readCustomer(bytes, customer, true)) return 0;
    std::vector<std::unique_ptr<kiv::VariantIO>> lists;
    kiv::rmi::readValueLists(bytes, lists);
    return 0;
}

// The first byte picks the notification's mask, the rest is the received payload.
int fuzzNotifyMessage(const uint8_t* data, size_t size) {
    static const char* const kMasks[] = {"", "#l", "#B", "#d", "#x", "#l #B", "#A #d #l"};
    // Must come before data[0] is read and before size - 1, which would wrap around at zero.
    if (size == 0) return 0;
    // The remainder keeps the index inside the table: with seven masks, byte 9 gives 9 % 7 = 2,
    // "#B".
    const char* mask = kMasks[data[0] % (sizeof(kMasks) / sizeof(kMasks[0]))];
    const kiv::ByteArray payload = bytesOf(data + 1, size - 1);
    std::vector<std::unique_ptr<kiv::VariantIO>> values;
    kiv::readNotifyPayload(mask, payload, values);
    return 0;
}

int fuzzComponentBlock(const uint8_t* data, size_t size) {
    const kiv::ByteArray bytes = bytesOf(data, size);
    // Blocks are read from the one array until the reader returns null; each component is released
    // before the next is read.
    while (kiv::IComponent* component = kiv::readComponentFromByteArray(bytes)) {
        component->release();
    }
    return 0;
}

}  // namespace kivfuzz
