#include "kx/edit/entitygrip.h"

#include "kx/entity/ecs.h"
#include "kx/value/values.h"

namespace kx {

void EntityGrip::setECS(const ECS& ecs) {
    matrix_ = ecs.matrix();
}

void EntityGrip::append(int type, const QPointF& point, const std::wstring& tooltip,
                        const QColor& colour, unsigned short snapMode) {
    grips_.push_back(Grip{type, matrix_.map(point), tooltip, colour, snapMode});
}

EntityGrip::~EntityGrip() {
    clear();
}

const EntityGrip::Grip* EntityGrip::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &grips_[static_cast<size_t>(index)];
}

void EntityGrip::append(ValueBrush* brush, const std::string& property, const std::wstring& label,
                        int flag) {
    if (!brush || !brush->value().object().isValid()) return;
    brush->inc();
    brushGrips_.push_back(BrushGrip{brush, property, label, flag});
}

const EntityGrip::BrushGrip* EntityGrip::brushGripAt(int index) const {
    if (index < 0 || index >= brushGripCount()) return nullptr;
    return &brushGrips_[static_cast<size_t>(index)];
}

void EntityGrip::clear() {
    matrix_ = QMatrix();
    grips_.clear();
    std::vector<BrushGrip> held;
    held.swap(brushGrips_);
    for (BrushGrip& grip : held) grip.value->dec();
}

}  // namespace kx
