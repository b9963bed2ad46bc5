#pragma once
// What the view grid's doubles share: a component of one interface with its runtime data and
// a journal.

#include <string>
#include <vector>

#include "kiv/component/metaobject.h"
#include "mvctest/recorder.h"

namespace kiv::mvctest {

template <class I>
class GridDouble : public I {
public:
    GridDouble(MetaObject* meta, IComponent* parent) {
        this->runtimeData().create(meta, this, parent, true);
    }
    ~GridDouble() override { this->runtimeData().release(); }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

protected:
    Journal journal_;
};

}  // namespace kiv::mvctest
