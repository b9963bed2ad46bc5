#pragma once
// The page a screen file opens with in the drawing view the screen editor shows it in: whether
// the page is on and its size, as the property view reads them.

#include <QSizeF>
#include <string>

#include "kiv/base/textutils.h"
#include "kx/data/data.h"
#include "pxltesting.h"

// The view's headers use Qt's keywords, which these sources are built without.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include "kx/view/uiview.h"
#include "kx/widget/qpxlview.h"
#undef slots
#undef signals

namespace pxltest {

struct ShownPage {
    bool loaded = false;
    bool enabled = false;
    QSizeF size;
};

inline ShownPage shownPage(const std::string& path) {
    qtApplication();
    QPxlView view;
    kx::Data design;
    ShownPage page;
    page.loaded = view.load(kiv::toWString(path), design, true);
    page.enabled = view.kxview().page().enabled;
    page.size = view.kxview().page().size;
    return page;
}

}  // namespace pxltest
