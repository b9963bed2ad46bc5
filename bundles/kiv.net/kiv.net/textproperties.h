#pragma once
// Properties of the servers and clients that are set and read by name beside their declared
// ones: the bind address and the write-only access token.

#include <string>

#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace kiv::net {

// The property name without regard to ASCII case.
bool isPropertyName(const std::string& name, const char* property);
// Reads the text under the order's item `index`, else under `key`; false when absent.
bool readText(const data::Record& values, const Order& order, int index, const std::string& key,
              std::string& out);

}  // namespace kiv::net
