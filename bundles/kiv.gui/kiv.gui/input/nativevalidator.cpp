#include "kiv.gui/input/nativevalidator.h"

#include <QValidator>
#include <cstdint>

#include "kiv/component/icomponent.h"

namespace kiv::gui {

QValidator* nativeValidatorOf(IComponent* validator) {
    if (validator == nullptr) return nullptr;
    const std::uint64_t handle = validator->owner();
    if (handle == 0) return nullptr;
    return qobject_cast<QValidator*>(reinterpret_cast<QObject*>(static_cast<uintptr_t>(handle)));
}

}  // namespace kiv::gui
