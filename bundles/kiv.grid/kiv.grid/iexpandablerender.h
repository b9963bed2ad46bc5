#pragma once
// A render of a tree row: its depth and its expander (0 open, 1 closed, 2 no children).

#include "kiv.grid/irender.h"

namespace kiv::grid {

class IExpandableRender : public IRender {
public:
    KIV_INTERFACE(IExpandableRender, "kiv.grid.IExpandableRender")

    virtual RESULT setLevel(int level) = 0;
    virtual RESULT getLevel(int& level) = 0;
    virtual RESULT setExpandStatus(int status) = 0;
    virtual RESULT getExpandStatus(int& status) = 0;
};

}  // namespace kiv::grid
