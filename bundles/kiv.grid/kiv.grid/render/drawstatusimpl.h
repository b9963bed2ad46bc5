#pragma once
// DrawStatusImpl ("kiv.grid.DrawStatus", the bundle's one singleton): draws the red "*" that
// marks a required cell, in bold 12-point "仿宋".

#include <QFont>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/idrawstatus.h"

namespace kiv::grid {

class DrawStatusImpl : public GridDefaults<IDrawStatus> {
public:
    DrawStatusImpl();

    RESULT statusReserved() override { return RESULT_OK; }
    RESULT drawRequiredMark(DrawContext& context) override;

    int markWidth() const { return markWidth_; }
    int markHeight() const { return markHeight_; }

private:
    QFont font_;
    int markWidth_ = 0;
    int markHeight_ = 0;
};

}  // namespace kiv::grid
