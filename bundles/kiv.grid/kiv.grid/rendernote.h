#pragma once
// The notification with the milliseconds a grid's redraw or a grid view's repaint took.

#include "kiv/component/eventid.h"

namespace kiv::grid {

inline const EventId& renderTimeNote() {
    static const EventId id("kiv.grid.notify.test.render", "!m");
    return id;
}

}  // namespace kiv::grid
