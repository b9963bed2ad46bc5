#include "kiv/runtime/componentblock.h"

#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/base/result.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"

namespace kiv {

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned kHeaderSize = 5;  // marker and length

// Reads the block's body from a view limited to the block, so no field reaches past it.
IComponent* readBody(const ByteArray& body) {
    std::string classId;
    std::string keyword;
    if (!body.readString(classId) || !body.readString(keyword)) return nullptr;
    ComponentFactory& factory = ComponentFactory::instance();
    if (classId.empty() || !factory.isRegistered(classId)) return nullptr;
    data::Record state;
    if (!body.read(state)) return nullptr;
    IComponent* component = factory.createComponent(classId, nullptr);
    if (component == nullptr) return nullptr;
    if (!keyword.empty()) component->setKeyword(keyword);
    if (component->read(state) != RESULT_OK) {
        component->release();
        return nullptr;
    }
    return component;
}

}  // namespace

bool writeComponentToByteArray(IComponent* component, ByteArray& bytes) {
    if (component == nullptr || !bytes.isValid()) return false;
    data::Record state;
    if (component->write(state) != RESULT_OK) return false;

    const unsigned start = bytes.getPosition();
    const unsigned oldLength = bytes.getLength();
    const bool written = bytes.write(kMarker) && bytes.write(0u) &&
                         bytes.writeString(component->metaObject().componentClass()) &&
                         bytes.writeString(component->keyword()) && bytes.write(state);
    if (!written) {
        if (bytes.getLength() > oldLength) bytes.resize(oldLength);
        bytes.setPosition(start);
        return false;
    }
    const unsigned end = bytes.getPosition();
    bytes.setPosition(start + 1);
    bytes.write(end - start);
    bytes.setPosition(end);
    return true;
}

IComponent* readComponentFromByteArray(const ByteArray& bytes) {
    const unsigned start = bytes.getPosition();
    unsigned char marker = 0;
    unsigned length = 0;
    IComponent* component = nullptr;
    if (bytes.read(&marker) && marker == kMarker && bytes.read(&length) && length >= kHeaderSize &&
        length - kHeaderSize <= bytes.remaining()) {
        ByteArray body;
        body.create(bytes.getCurPtr(), length - kHeaderSize);
        component = readBody(body);
    }
    bytes.setPosition(component ? start + length : start);
    return component;
}

}  // namespace kiv
