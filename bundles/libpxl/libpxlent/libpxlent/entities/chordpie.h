#pragma once
// A chord (circle segment). A pie sector.

#include "kx/entity/entity.h"

namespace kx {

class DbChord : public DbEntity {
public:
    DbChord(ClassDefine* classDefine, IObjectContainer* container);
    ~DbChord() override;

    // The class-definition text.
    static const char* definitionText();
};

class DbPie : public DbEntity {
public:
    DbPie(ClassDefine* classDefine, IObjectContainer* container);
    ~DbPie() override;

    // The class-definition text.
    static const char* definitionText();
};

}  // namespace kx
