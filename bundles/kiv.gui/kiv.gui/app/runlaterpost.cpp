#include "kiv.gui/app/runlaterpost.h"

#include "kiv/capi/kiv_c.h"
#include "kiv/data/variant.h"

namespace kiv::gui {

void postRunLater(IComponent* receiver, unsigned code, int delayMs) {
    if (receiver == nullptr) return;
    const data::Variant item(code);
    if (delayMs > 0) {
        add_timer_runlater(delayMs, receiver, &item);
    } else {
        add_runlater(receiver, &item);
    }
}

}  // namespace kiv::gui
