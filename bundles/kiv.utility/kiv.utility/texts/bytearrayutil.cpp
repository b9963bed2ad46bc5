/*
 * Forwards each typed read or write to the overload of the caller's array that fits the value's
 * C++ type, and turns the byte count that comes back into a RESULT through one helper. The object
 * holds no cursor of its own: the position belongs to the array, so what a call reads or writes
 * depends on the calls made on that array before it. The position and length calls give access to
 * that cursor, and moving it is the one operation here with a range check of its own.
 */
#include "kiv.utility/texts/bytearrayutil.h"

#include "kiv/data/record.h"

namespace kiv::utility {

namespace {

// Any count above zero is a success, so the count itself is lost: 4 bytes moved and 1 byte moved
// both give RESULT_OK, and 0 gives RESULT_NONE.
RESULT moved(unsigned bytes) {
    return bytes != 0 ? RESULT_OK : RESULT_NONE;
}

}  // namespace

ByteArrayUtilImpl::~ByteArrayUtilImpl() {
    runtimeData().release();
}

// The type of the pointer selects the array's overload here and in the reads below, so changing a
// parameter type would also change which layout is read.
RESULT ByteArrayUtilImpl::readBool(ByteArray& array, bool& value) {
    return moved(array.read(&value));
}

RESULT ByteArrayUtilImpl::readChar(ByteArray& array, char& value) {
    return moved(array.read(&value));
}

RESULT ByteArrayUtilImpl::readUChar(ByteArray& array, unsigned char& value) {
    return moved(array.read(&value));
}

RESULT ByteArrayUtilImpl::readShort(ByteArray& array, short& value) {
    return moved(array.read(&value));
}

RESULT ByteArrayUtilImpl::readUShort(ByteArray& array, unsigned short& value) {
    return moved(array.read(&value));
}

RESULT ByteArrayUtilImpl::readInt(ByteArray& array, int& value) {
    return moved(array.read(&value));
}

RESULT ByteArrayUtilImpl::readUInt(ByteArray& array, unsigned int& value) {
    return moved(array.read(&value));
}

RESULT ByteArrayUtilImpl::readInt64(ByteArray& array, long long& value) {
    return moved(array.read(&value));
}

RESULT ByteArrayUtilImpl::readUInt64(ByteArray& array, unsigned long long& value) {
    return moved(array.read(&value));
}

RESULT ByteArrayUtilImpl::readFloat(ByteArray& array, float& value) {
    return moved(array.read(&value));
}

RESULT ByteArrayUtilImpl::readDouble(ByteArray& array, double& value) {
    return moved(array.read(&value));
}

// Here the target is itself an array and is passed by reference, as strings and records are; the
// scalar reads pass a pointer.
RESULT ByteArrayUtilImpl::readByteArray(ByteArray& array, ByteArray& value) {
    return moved(array.read(value));
}

RESULT ByteArrayUtilImpl::readString(ByteArray& array, std::string& value) {
    return moved(array.read(value));
}

RESULT ByteArrayUtilImpl::readWString(ByteArray& array, std::wstring& value) {
    return moved(array.read(value));
}

RESULT ByteArrayUtilImpl::readRecord(ByteArray& array, data::Record& value) {
    return moved(array.read(value));
}

RESULT ByteArrayUtilImpl::writeBool(ByteArray& array, bool value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeChar(ByteArray& array, char value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeUChar(ByteArray& array, unsigned char value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeShort(ByteArray& array, short value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeUShort(ByteArray& array, unsigned short value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeInt(ByteArray& array, int value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeUInt(ByteArray& array, unsigned int value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeInt64(ByteArray& array, long long value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeUInt64(ByteArray& array, unsigned long long value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeFloat(ByteArray& array, float value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeDouble(ByteArray& array, double value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeByteArray(ByteArray& array, const ByteArray& value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeString(ByteArray& array, const std::string& value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeWString(ByteArray& array, const std::wstring& value) {
    return moved(array.write(value));
}

RESULT ByteArrayUtilImpl::writeRecord(ByteArray& array, const data::Record& value) {
    return moved(array.write(value));
}

// Offsets from 0 up to and including the length pass: with 10 bytes of content, 10 is accepted and
// 11 is refused. The sign is tested first because the cast would turn -1 into 4294967295.
RESULT ByteArrayUtilImpl::setPosition(ByteArray& array, int position) {
    // The array would accept any offset within its capacity; past its content is refused.
    if (position < 0 || static_cast<unsigned>(position) > array.getLength()) return RESULT_NONE;
    // The array has the last word: its own refusal also becomes RESULT_NONE.
    return array.setPosition(static_cast<unsigned>(position)) ? RESULT_OK : RESULT_NONE;
}

RESULT ByteArrayUtilImpl::getPosition(ByteArray& array, int& position) {
    // The answer is RESULT_OK at position 0 too, so callers must take the position from the
    // parameter and not from the result.
    position = static_cast<int>(array.getPosition());
    return RESULT_OK;
}

RESULT ByteArrayUtilImpl::getLength(ByteArray& array, int& length) {
    length = static_cast<int>(array.getLength());
    return RESULT_OK;
}

}  // namespace kiv::utility
