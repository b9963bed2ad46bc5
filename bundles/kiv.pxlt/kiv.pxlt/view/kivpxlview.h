#pragma once
// QKivPxlView: the widget of the run-time drawing view: a drawing editor widget that shows a
// drawing, or one picture as the only object of a page of its own size on a background colour.
// A right click on a picture lets the user choose that colour, which is kept in the settings
// ("Editor", "imagebk").

#include <QColor>
#include <QPoint>
#include <string>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv.pxlt/platform/qtwidgetheaders.h"

namespace kx {
class BlockRef;
}  // namespace kx

namespace kiv::pxlt {

class QKivPxlView : public gui::SizeHinted<QPxlEdit>, public gui::Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit QKivPxlView(QWidget* parent);
    ~QKivPxlView() override;

    // Shows the picture; false (and an empty picture block) when it cannot be read.
    bool loadImageAsDrawing(const std::wstring& path);
    // Loads a drawing; the picture block is emptied first, so only pictures take the colour.
    bool loadDrawing(const std::wstring& path);
    bool showsPicture() const;
    const QColor& backgroundColor() const { return background_; }

public Q_SLOTS:
    void onCustomMenu(const QPoint& point);

private:
    void clearPicture();

    QColor background_{236, 236, 236, 255};
    // Owned here until the model is attached to it, then by the model.
    kx::BlockRef* picture_ = nullptr;
};

}  // namespace kiv::pxlt
