#pragma once
// Whether a class id from a project file names a device driver, decided before anything of
// it is loaded.

#include <string>

namespace kiv::dkmkernel {

// True when the class is known, from the description of the bundle its id names, to offer
// kiv.dkmkernel.IDevice. A loaded bundle answers through its class's meta object; otherwise
// the bundle folder is found by the checked bundle name and its bundle.xml read, without
// loading its library. Any other id (malformed, unknown bundle or class) is false.
bool describedAsDevice(const std::string& classId);

}  // namespace kiv::dkmkernel
