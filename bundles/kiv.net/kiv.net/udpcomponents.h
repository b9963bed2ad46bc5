#pragma once
// "kiv.net.UDPClient" and "kiv.net.UDPServer": placeholders whose every operation does nothing
// and answers 3.

#include "kiv.net/interfaces.h"

namespace kiv::net {

class UDPClientImpl : public IUDPClient {
public:
    RESULT setAddress(const std::string&) override { return RESULT_OK; }
    RESULT getAddress(std::string&) override { return RESULT_OK; }
    RESULT setPort(const std::string&) override { return RESULT_OK; }
    RESULT getPort(std::string&) override { return RESULT_OK; }
    RESULT send(const ByteArray&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& value, Order& order) override;
};

class UDPServerImpl : public IUDPServer {
public:
    RESULT start() override { return RESULT_OK; }
    RESULT stop() override { return RESULT_OK; }
};

}  // namespace kiv::net
