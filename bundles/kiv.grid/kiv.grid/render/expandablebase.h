#pragma once
// What both tree renders keep of their row: its depth and its expand status (0 open, 1 closed,
// 2 no children, the default).

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/renderbase.h"

namespace kiv::grid {

template <class I>
class ExpandableBase : public GridDefaults<RenderBase<I>> {
public:
    RESULT setLevel(int level) override {
        level_ = level;
        return RESULT_OK;
    }
    RESULT getLevel(int& level) override {
        level = level_;
        return RESULT_OK;
    }
    RESULT setExpandStatus(int status) override {
        status_ = status;
        return RESULT_OK;
    }
    RESULT getExpandStatus(int& status) override {
        status = status_;
        return RESULT_OK;
    }

protected:
    int level() const { return level_; }
    int expandStatus() const { return status_; }

private:
    int level_ = 0;
    int status_ = 2;
};

}  // namespace kiv::grid
