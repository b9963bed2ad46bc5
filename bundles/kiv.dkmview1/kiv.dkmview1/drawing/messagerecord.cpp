/*
 * Copies a drawing's property tree into a record by recursion: keyword first, then one record
 * value or child record per property. The property's type picks the branch, and a value that
 * cannot be read as that type is skipped.
 */
#include "kiv.dkmview1/drawing/messagerecord.h"

#include <string>

#include "kiv/data/record.h"
#include "kx/data/data.h"
#include "kx/data/datavar.h"

namespace kiv::dkmview1 {

namespace {

// Nested trees deeper than this are left out.
constexpr int kMaxDepth = 512;

// The root runs at depth 0 and each nested tree one deeper. A tree at depth 512 still gets its
// keyword and plain values, but trees inside it are dropped, which bounds the recursion.
void copyTree(const kx::Data& tree, data::Record& out, int depth) {
    out.setKeyword(tree.keyword());
    for (auto it = tree.const_property_begin(); it != tree.const_property_end(); ++it) {
        const std::string& name = it->first;
        const kx::DataVar& value = it->second;
        switch (value.type()) {
            case kx::DT_INT: {
                long long number = 0;
                if (value.get(number)) out.setValueByName(name, number, true);
                break;
            }
            case kx::DT_REAL: {
                double number = 0;
                if (value.get(number)) out.setValueByName(name, number, true);
                break;
            }
            case kx::DT_BOOL: {
                bool flag = false;
                if (value.get(flag)) out.setValueByName(name, flag, true);
                break;
            }
            case kx::DT_STRING: {
                std::string text;
                if (value.get(text)) out.setValueByName(name, text, true);
                break;
            }
            case kx::DT_DATA: {
                if (depth >= kMaxDepth) break;
                kx::Data nested;
                // The child record is pushed only once the nested tree has been read, so a failed
                // read leaves no empty child.
                if (value.get(nested)) copyTree(nested, out.push(nested.keyword()), depth + 1);
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace

void dataToRecord(const kx::Data& tree, data::Record& out) {
    copyTree(tree, out, 0);
}

}  // namespace kiv::dkmview1
