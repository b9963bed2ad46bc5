#include "kiv.net/udpcomponents.h"

#include "kiv/kit/accessors.h"

namespace kiv::net {

RESULT UDPClientImpl::setProperty(const std::string& name, const data::Record& value,
                                  const Order& order) {
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT UDPClientImpl::getProperty(const std::string& name, data::Record& value, Order& order) {
    return kit::getPropertyByName(*this, name, value, order);
}

}  // namespace kiv::net
