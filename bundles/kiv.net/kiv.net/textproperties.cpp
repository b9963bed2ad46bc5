#include "kiv.net/textproperties.h"

#include <strings.h>

namespace kiv::net {

bool isPropertyName(const std::string& name, const char* property) {
    return strcasecmp(name.c_str(), property) == 0;
}

bool readText(const data::Record& values, const Order& order, int index, const std::string& key,
              std::string& out) {
    return values.getValueByName(order.getItem(index, key), out);
}

}  // namespace kiv::net
