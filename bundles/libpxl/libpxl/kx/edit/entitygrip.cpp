#include "kx/edit/entitygrip.h"

#include "kx/entity/ecs.h"

namespace kx {

void EntityGrip::setECS(const ECS& ecs) {
    matrix_ = ecs.matrix();
}

void EntityGrip::append(int type, const QPointF& point, const std::wstring& tooltip,
                        const QColor& colour, unsigned short snapMode) {
    grips_.push_back(Grip{type, matrix_.map(point), tooltip, colour, snapMode});
}

const EntityGrip::Grip* EntityGrip::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &grips_[static_cast<size_t>(index)];
}

void EntityGrip::clear() {
    matrix_ = QMatrix();
    grips_.clear();
}

}  // namespace kx
