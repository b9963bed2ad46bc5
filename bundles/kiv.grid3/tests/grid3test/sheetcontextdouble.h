#pragma once
// A component offering the sheet context feature, for the sheet and print components'
// "SheetContext" slots (which only hold it).

#include "kiv/component/basiccomponent.h"

namespace grid3test {

class SheetContextDouble : public kiv::BasicComponent {
public:
    SheetContextDouble(kiv::MetaObject* meta, kiv::IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~SheetContextDouble() override { runtimeData().release(); }
};

}  // namespace grid3test
