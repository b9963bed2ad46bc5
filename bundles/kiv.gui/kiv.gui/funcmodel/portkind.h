#pragma once
// PortKind: the kinds of a part's ports, also stored in connector ends.

namespace ds {

enum PortKind : int {
    kNoPort = 0,
    kSignalPort = 1,
    kSignalSlotPort = 2,
    kPlugPort = 3,  // also a part's own record, the self port
    kPlugSlotPort = 4,
    kNotifySlotPort = 5,
    kPropertyPort = 6,
    kServicePort = 7,
};

}  // namespace ds
