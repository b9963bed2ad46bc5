#pragma once
// The page a screen file opens with in the drawing view the screen editor shows it in: whether
// the page is on and its size, as the property view reads them; and the id an object dropped
// from the library browser gets there.

#include <QSizeF>
#include <string>

#include "kiv/base/textutils.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "libpxlent/commands/commands.h"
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

struct DroppedObject {
    bool dropped = false;
    std::string id;
};

// Drops a tile of the class into the middle of the screen, as the library browser's entity
// pages do, and gives the id the drawing gave it.
inline DroppedObject dropIntoScreen(const std::string& path, const std::string& className) {
    qtApplication();
    int commands = 0;
    kx::entityCommands(commands);  // the entity classes come with their library
    QPxlView view;
    kx::Data design;
    DroppedObject result;
    if (!view.load(kiv::toWString(path), design, true)) return result;
    kx::View& drawing = view.kxview();
    drawing.setOperateMode(kx::View::OM_EDIT);
    drawing.page().viewportSize = QSize(800, 600);
    const QPoint at(400, 300);
    if (!drawing.beginDragPxl(className, at) || !drawing.endDragPxl(at, true)) return result;
    for (kx::DbObject* object : drawing.model().block().objects()) {
        const kx::ClassDefine* definition = object ? object->classDefine() : nullptr;
        if (definition && definition->name() == className) {
            result.dropped = true;
            result.id = object->id();
        }
    }
    return result;
}

}  // namespace pxltest
