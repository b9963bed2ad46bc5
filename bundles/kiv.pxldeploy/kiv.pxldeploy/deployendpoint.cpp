#include "kiv.pxldeploy/deployendpoint.h"

#include <boost/uuid/random_generator.hpp>

#include "kiv.pxldeploy/deployids.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"

namespace kiv::pxldeploy {

namespace {

// The section's "port" when it holds one in 0..65535, else `otherwise`.
int portOr(int otherwise) {
    data::Record section;
    long long port = -1;
    if (!readConfig(kConfigSection, section) || !section.getValueByName("port", port)) {
        return otherwise;
    }
    return port >= 0 && port <= 65535 ? static_cast<int>(port) : otherwise;
}

}  // namespace

int configuredPort() {
    return portOr(kDefaultPort);
}

int listeningPort() {
    return portOr(0);
}

std::string configuredAddress() {
    data::Record section;
    std::string address;
    if (readConfig(kConfigSection, section)) section.getValueByName("address", address);
    return address.empty() ? std::string(kLocalAddress) : address;
}

std::string localToolAddress() {
    const std::string address = configuredAddress();
    return address == "0.0.0.0" ? std::string(kLocalAddress) : address;
}

std::wstring configuredTarget() {
    data::Record section;
    std::wstring target;
    if (readConfig(kConfigSection, section)) section.getValueByName("target", target);
    if (!target.empty()) return target;
    const std::wstring folder = appUserDataFolder();
    return folder.empty() ? std::wstring() : folder + L"/deploy";
}

std::string newAccessToken() {
    static const char kDigits[] = "0123456789abcdef";
    boost::uuids::random_generator generator;
    std::string token;
    for (int part = 0; part < 2; ++part) {
        const boost::uuids::uuid bits = generator();
        for (unsigned char byte : bits) {
            token.push_back(kDigits[byte >> 4]);
            token.push_back(kDigits[byte & 15]);
        }
    }
    return token;
}

}  // namespace kiv::pxldeploy
