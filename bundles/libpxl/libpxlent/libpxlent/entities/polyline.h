#pragma once
// A polyline.

#include "kx/entity/entity.h"

namespace kx {

class DbPolyline : public DbEntity {
public:
    DbPolyline(ClassDefine* classDefine, IObjectContainer* container);
    ~DbPolyline() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
