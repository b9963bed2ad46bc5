#pragma once
// The Qt validator a validator component hands out as its owner handle, checked: null for a
// null component, no handle or an object that is not a QValidator.

#include "kivcommon/api.h"

class QValidator;

namespace kiv {
class IComponent;
}

namespace kiv::gui {

KIV_API QValidator* nativeValidatorOf(IComponent* validator);

}  // namespace kiv::gui
