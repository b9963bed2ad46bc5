#include "kiv.net/textproperties.h"

namespace kiv::net {

bool readText(const data::Record& values, const Order& order, int index, const std::string& key,
              std::string& out) {
    return values.getValueByName(order.getItem(index, key), out);
}

}  // namespace kiv::net
