#pragma once
// The record a drawing's message data becomes: the tree's keyword, its integer, real, bool and
// text values, and a child record for each value that is itself a tree. Child nodes and values
// of other kinds are left out.

namespace kiv::data {
class Record;
}
namespace kx {
class Data;
}

namespace kiv::dkmview1 {

void dataToRecord(const kx::Data& tree, data::Record& out);

}  // namespace kiv::dkmview1
