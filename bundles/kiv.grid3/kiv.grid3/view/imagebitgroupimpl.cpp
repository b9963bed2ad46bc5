/*
 * Keeps one pair of images per bit position in an ordered map and, when rendering, turns an
 * integer field into a row of images. Pairs enter through setImages, either directly or once per
 * readable child of a define record. The render method walks the map and passes the chosen image
 * of each pair to the device by calling its procedure by name.
 */
#include "kiv.grid3/view/imagebitgroupimpl.h"

#include <cstdlib>
#include <exception>

#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"

namespace kiv::grid3 {

namespace {

constexpr int kHighestBit = 63;

}  // namespace

MultiImageByBitRenderGroupImpl::MultiImageByBitRenderGroupImpl(MetaObject* meta,
                                                               IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

MultiImageByBitRenderGroupImpl::~MultiImageByBitRenderGroupImpl() {
    pairs_.clear();
    runtimeData().release();
}

RESULT MultiImageByBitRenderGroupImpl::setImages(int, const std::wstring& imageWhenClear,
                                                 const std::wstring& imageWhenSet, int position) {
    // The unsigned cast lets one comparison catch both ends: -1 becomes a huge number and fails
    // just as 64 does. With 0 and 5 already held, either one is stored at 6; in an empty map it is
    // stored at 0.
    if (static_cast<unsigned>(position) > static_cast<unsigned>(kHighestBit)) {
        position = pairs_.empty() ? 0 : pairs_.rbegin()->first + 1;
    }
    // A position already held has its pair replaced, so the last call wins.
    pairs_[position] = ImagePair{imageWhenClear, imageWhenSet};
    return RESULT_OK;
}

RESULT MultiImageByBitRenderGroupImpl::setDefine(const data::Record& define) {
    for (unsigned n = 0; n < define.count(); ++n) {
        try {
            const data::Record& child = define.at(n);
            std::wstring whenSet;
            std::wstring whenClear;
            int position = -1;
            if (!child.getValueByName("true", whenSet) ||
                !child.getValueByName("false", whenClear) ||
                !child.getValueByName("pos", position)) {
                continue;
            }
            setImages(std::atoi(child.keyword().c_str()), whenClear, whenSet, position);
        } catch (const std::exception&) {
            // A child that cannot be read is skipped.
        }
    }
    return RESULT_OK;
}

RESULT MultiImageByBitRenderGroupImpl::render(const BField& field, IComponent* device) {
    if (device == nullptr) return RESULT_OK;
    const unsigned long long value = field.toUInt64();
    // For the value 5, positions 0 and 2 take whenSet and position 1 takes whenClear.
    for (const auto& entry : pairs_) {
        // Positions past the value's bits count as clear and are never shifted by.
        const bool set = entry.first <= kHighestBit && ((value >> entry.first) & 1u) != 0;
        std::wstring image = set ? entry.second.whenSet : entry.second.whenClear;
        // An empty image means that this state shows nothing; the device gets no item for it.
        if (image.empty()) continue;
        int kind = 0;
        callProcedure(device, "addImage", image, kind);
    }
    return RESULT_OK;
}

}  // namespace kiv::grid3
