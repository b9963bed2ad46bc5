#include "kiv.dkmkernel/variablereaderimpl.h"

namespace kiv::dkmkernel {

// The variable's side of every operation comes with the I/O variables; a reader no variable
// has bound answers as unbound.

IComponent* VariableReaderImpl::getPlug(const std::string& slotName) {
    return slotName == "device" ? getDevice() : nullptr;
}

bool VariableReaderImpl::isReady() {
    return variable_ != nullptr;
}

RESULT VariableReaderImpl::getName(std::string&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::getIndex(int&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::getPeriod(int&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::getType(int&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::isReadOnly(bool&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::setBool(bool) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::setBoolAt(long long, bool) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::setInt(int) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::setIntAt(long long, int) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::setUInt(unsigned int) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::setUIntAt(long long, unsigned int) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::setString(const std::string&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::setStringAt(long long, const std::string&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::setDouble(double) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::setDoubleAt(long long, double) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::requestWrite(bool) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::clearWrites() {
    return RESULT_OK;
}

IComponent* VariableReaderImpl::getDevice() {
    return nullptr;
}

RESULT VariableReaderImpl::getRanges(double&, double&, double&, double&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::beginRead() {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::endRead() {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::pushBool(long long, bool, int, int) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::pushInt(long long, int, int, int) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::pushUInt(long long, unsigned int, int, int) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::pushString(long long, const std::string&, int, int) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::pushDouble(long long, double, int, int) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::getWriteCount(int&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::isBound() {
    return variable_ != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT VariableReaderImpl::getWriteBool(int, long long&, bool&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::getWriteInt(int, long long&, int&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::getWriteUInt(int, long long&, unsigned int&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::getWriteString(int, long long&, std::string&) {
    return RESULT_NONE;
}

RESULT VariableReaderImpl::getWriteDouble(int, long long&, double&) {
    return RESULT_NONE;
}

}  // namespace kiv::dkmkernel
