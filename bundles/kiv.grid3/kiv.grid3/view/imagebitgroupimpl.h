#pragma once
// MultiImageByBitRenderGroupImpl ("kiv.grid3.MultiImageByBitRenderGroup"): image pairs by bit
// position 0..63 (a position outside goes after the highest one); rendering a value hands the
// set or clear image of each position, in ascending order, to the render device.

#include <map>
#include <string>

#include "kiv.grid3/irendergroup.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class MultiImageByBitRenderGroupImpl : public IMultiImageByBitRenderGroup {
public:
    MultiImageByBitRenderGroupImpl(MetaObject* meta, IComponent* parent);
    ~MultiImageByBitRenderGroupImpl() override;

    // Each child with "true", "false" and "pos" (read in that order) sets its pair; the
    // pairs already held stay.
    RESULT setDefine(const data::Record& define) override;
    RESULT render(const BField& field, IComponent* device) override;
    RESULT setImages(int ignored, const std::wstring& imageWhenClear,
                     const std::wstring& imageWhenSet, int position) override;

    struct ImagePair {
        std::wstring whenClear;
        std::wstring whenSet;
    };
    const std::map<int, ImagePair>& pairs() const { return pairs_; }

private:
    std::map<int, ImagePair> pairs_;
};

}  // namespace kiv::grid3
