#pragma once
// The layouts some entries read into, shared with the seed writer so seeds fit them.

namespace kiv {
class BTable;
namespace dkmcommon {
class DataDefineImpl;
}
}  // namespace kiv

namespace kivfuzz {

// A base table with a column of each common kind (n int32, d double, t wstring, s string, r
// record); false when it cannot be made.
bool makeFuzzTable(kiv::BTable& table);

// The process's definition of a frame with a field of every kind a frame carries (on bool,
// speed double, count int32, small int16, id uint32, code uint16) and one it does not (text).
kiv::dkmcommon::DataDefineImpl& fuzzFrameDefine();

}  // namespace kivfuzz
