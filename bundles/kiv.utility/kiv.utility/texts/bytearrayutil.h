/*
 * Declares the component as a set of overrides without any data member, so all state lies in the
 * arrays that callers pass in. Values come back through reference parameters, while the return
 * value tells only whether something was moved. Several values are read by calling the matching
 * methods one after another on the same array, in the order and with the types they were written.
 */
#pragma once
// "kiv.utility.ByteArrayUtil": typed reads and writes at the position of a caller's byte array,
// in the array's own layouts. A read or write answers 3 when it moved a byte, else 0.

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

class ByteArrayUtilImpl : public IByteArrayUtil {
public:
    // The destructor is defined in the source file, where it releases the component's runtime
    // data.
    ~ByteArrayUtilImpl() override;

    RESULT readBool(ByteArray& array, bool& value) override;
    RESULT readChar(ByteArray& array, char& value) override;
    RESULT readUChar(ByteArray& array, unsigned char& value) override;
    RESULT readShort(ByteArray& array, short& value) override;
    RESULT readUShort(ByteArray& array, unsigned short& value) override;
    RESULT readInt(ByteArray& array, int& value) override;
    RESULT readUInt(ByteArray& array, unsigned int& value) override;
    RESULT readInt64(ByteArray& array, long long& value) override;
    RESULT readUInt64(ByteArray& array, unsigned long long& value) override;
    RESULT readFloat(ByteArray& array, float& value) override;
    RESULT readDouble(ByteArray& array, double& value) override;
    // Two arrays take part: the first is the source whose position counts, the second receives the
    // value.
    RESULT readByteArray(ByteArray& array, ByteArray& value) override;
    RESULT readString(ByteArray& array, std::string& value) override;
    RESULT readWString(ByteArray& array, std::wstring& value) override;
    RESULT readRecord(ByteArray& array, data::Record& value) override;
    RESULT writeBool(ByteArray& array, bool value) override;
    RESULT writeChar(ByteArray& array, char value) override;
    RESULT writeUChar(ByteArray& array, unsigned char value) override;
    RESULT writeShort(ByteArray& array, short value) override;
    RESULT writeUShort(ByteArray& array, unsigned short value) override;
    RESULT writeInt(ByteArray& array, int value) override;
    RESULT writeUInt(ByteArray& array, unsigned int value) override;
    RESULT writeInt64(ByteArray& array, long long value) override;
    RESULT writeUInt64(ByteArray& array, unsigned long long value) override;
    RESULT writeFloat(ByteArray& array, float value) override;
    RESULT writeDouble(ByteArray& array, double value) override;
    RESULT writeByteArray(ByteArray& array, const ByteArray& value) override;
    RESULT writeString(ByteArray& array, const std::string& value) override;
    RESULT writeWString(ByteArray& array, const std::wstring& value) override;
    RESULT writeRecord(ByteArray& array, const data::Record& value) override;
    // Takes an offset from the start, not a step from the current position; negative offsets and
    // those past the content are refused.
    RESULT setPosition(ByteArray& array, int position) override;
    RESULT getPosition(ByteArray& array, int& position) override;
    // Reports the content's length, which is also the highest offset that setPosition lets
    // through.
    RESULT getLength(ByteArray& array, int& length) override;
};

}  // namespace kiv::utility
