#pragma once
// The one journal the test bundle's doubles note their calls in.

#include <string>
#include <vector>

namespace tmktest {

std::vector<std::string>& journal();

}  // namespace tmktest
