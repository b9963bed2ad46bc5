#pragma once
// Reading the text properties of the servers and clients (bind address, access token) from a
// record by order item or key.

#include <string>

#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace kiv::net {

// Reads the text under the order's item `index`, else under `key`; false when absent.
bool readText(const data::Record& values, const Order& order, int index, const std::string& key,
              std::string& out);

}  // namespace kiv::net
