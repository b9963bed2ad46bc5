/*
 * Serves the scene interface on top of the Qt scene widget and its canvas. Calls about the whole
 * scene go straight to the widget, while calls about a part look it up by path in the canvas each
 * time and work on it at once. The component holds no scene state of its own, so without the Qt
 * widget there is nothing to read or change. Part changes become visible with the next repaint,
 * which the caller has to bring about.
 */
#include "kiv.gui/display/kxsceneimpl.h"

#include <cmath>

#include "kiv.gui/display/uikx/stateparts.h"
#include "kiv.gui/platform/text.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::gui {

KxSceneImpl::KxSceneImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// The widget goes first, while this component is still whole.
KxSceneImpl::~KxSceneImpl() {
    binder().releaseWidget();
}

// Finds the part and runs the work on it if it is of the asked kind. Kind is the filter: Part
// takes what the path finds, Pen and Brush only parts of that class. The cast gives null both for
// a missing part and for one of another kind, so both answer 0, the work does not run and out
// parameters keep their values.
template <class Kind, class Work>
RESULT KxSceneImpl::withPart(const std::string& path, Work work) {
    UiKxScene* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    auto* part = dynamic_cast<Kind*>(ui->canvas().find(path));
    if (part == nullptr) return RESULT_NONE;
    work(*part);
    return RESULT_OK;
}

// Qt's sizeHint() can be overridden but not set, so the widget keeps the size given here as an
// override.
RESULT KxSceneImpl::setSizeHint(int width, int height) {
    return withUi([&](UiKxScene& ui) { ui.setSizeHintOverride(QSize(width, height)); });
}

RESULT KxSceneImpl::setMinimumSizeHint(int width, int height) {
    return withUi([&](UiKxScene& ui) { ui.setMinimumSizeHintOverride(QSize(width, height)); });
}

// The result does not depend on the load: 3 says only that the widget exists. The frame timer is
// started after the load, when the canvas has the new scene.
RESULT KxSceneImpl::setSceneFile(const std::wstring& path) {
    return withUi([&](UiKxScene& ui) {
        ui.canvas().load(path);
        ui.startFrameTimer();
        ui.update();
    });
}

// Lets a caller load a scene, change its parts by path and repaint once at the end.
RESULT KxSceneImpl::loadSceneFile(const std::wstring& path) {
    return withUi([&](UiKxScene& ui) {
        ui.canvas().load(path);
        ui.startFrameTimer();
    });
}

RESULT KxSceneImpl::sceneFile(std::wstring& out) {
    return withUi([&](UiKxScene& ui) { out = ui.canvas().path(); });
}

// The range is not checked here and a refused factor still gives 3, so only zoomScale() tells
// whether it was taken. The factor is narrowed to float, so 1.1 may not read back as exactly the
// same double.
RESULT KxSceneImpl::setZoomScale(double factor) {
    return withUi([&](UiKxScene& ui) { ui.canvas().setZoom(static_cast<float>(factor)); });
}

RESULT KxSceneImpl::zoomScale(double& out) {
    return withUi([&](UiKxScene& ui) { out = ui.canvas().zoom(); });
}

RESULT KxSceneImpl::setTouchHint(const std::wstring& imageUrl, bool showBorder) {
    return withUi([&](UiKxScene& ui) {
        UiKx::Canvas::PressState& press = ui.canvas().pressState();
        press.touchHintUrl = imageUrl;
        press.showBorder = showBorder;
        // Cleared first, so that a URL that does not resolve leaves no picture from the hint
        // before. The URL itself stays readable through touchHint() either way.
        press.touchHint = QImage();
        std::wstring resolved;
        if (getResourceUrl(imageUrl, resolved)) press.touchHint.load(platform::fromWide(resolved));
    });
}

RESULT KxSceneImpl::touchHint(std::wstring& imageUrl, bool& showBorder) {
    return withUi([&](UiKxScene& ui) {
        imageUrl = ui.canvas().pressState().touchHintUrl;
        showBorder = ui.canvas().pressState().showBorder;
    });
}

RESULT KxSceneImpl::partType(const std::string& path, std::string& kind) {
    return withPart<UiKx::Part>(path, [&](UiKx::Part& part) { kind = part.kind(); });
}

RESULT KxSceneImpl::updatePart(const std::string& path, const data::Record& record) {
    return withPart<UiKx::Part>(path, [&](UiKx::Part& part) { part.update(record); });
}

// Two things can fail, the lookup and the property itself. The flag starts as false and is set
// only when the part was found; both must succeed for 3.
RESULT KxSceneImpl::partProperty(const std::string& path, const std::string& name,
                                 data::Record& out) {
    bool answered = false;
    const RESULT found =
        withPart<UiKx::Part>(path, [&](UiKx::Part& part) { answered = part.property(name, out); });
    return found == RESULT_OK && answered ? RESULT_OK : RESULT_NONE;
}

// Answers 0 also when the part exists but does not take the name or value.
RESULT KxSceneImpl::setPartProperty(const std::string& path, const std::string& name,
                                    const data::Record& value) {
    bool taken = false;
    const RESULT found = withPart<UiKx::Part>(
        path, [&](UiKx::Part& part) { taken = part.setProperty(name, value); });
    return found == RESULT_OK && taken ? RESULT_OK : RESULT_NONE;
}

// The position is held in Qt's floating-point type and narrowed to float for the caller.
RESULT KxSceneImpl::partPosition(const std::string& path, float& x, float& y) {
    return withPart<UiKx::Part>(path, [&](UiKx::Part& part) {
        x = static_cast<float>(part.position().x());
        y = static_cast<float>(part.position().y());
    });
}

RESULT KxSceneImpl::setPartPosition(const std::string& path, float x, float y) {
    return withPart<UiKx::Part>(path, [&](UiKx::Part& part) { part.setPosition(QPointF(x, y)); });
}

RESULT KxSceneImpl::partScale(const std::string& path, float& x, float& y) {
    return withPart<UiKx::Part>(path, [&](UiKx::Part& part) {
        x = part.scaleX();
        y = part.scaleY();
    });
}

RESULT KxSceneImpl::setPartScale(const std::string& path, float x, float y) {
    return withPart<UiKx::Part>(path, [&](UiKx::Part& part) { part.setScale(x, y); });
}

RESULT KxSceneImpl::partRotate(const std::string& path, float& degrees) {
    return withPart<UiKx::Part>(path, [&](UiKx::Part& part) { degrees = part.rotate(); });
}

RESULT KxSceneImpl::setPartRotate(const std::string& path, float degrees) {
    return withPart<UiKx::Part>(path, [&](UiKx::Part& part) {
        // The whole degrees are reduced apart from the fraction: 725.25 splits into 725 and 0.25,
        // fmod leaves 5, and 5.25 is stored. Both pieces have the sign of the input, so -90 stays
        // -90 and does not become 270.
        const double whole = std::trunc(static_cast<double>(degrees));
        const double fraction = static_cast<double>(degrees) - whole;
        part.setRotate(static_cast<float>(std::fmod(whole, 360.0) + fraction));
    });
}

RESULT KxSceneImpl::setPartVisible(const std::string& path, bool visible) {
    return withPart<UiKx::Part>(
        path, [&](UiKx::Part& part) { part.setFlag(UiKx::Part::Visible, visible); });
}

// Reads the flag of this one part, the same one setPartVisible() writes.
RESULT KxSceneImpl::isPartVisible(const std::string& path, bool& out) {
    return withPart<UiKx::Part>(path,
                                [&](UiKx::Part& part) { out = part.hasFlag(UiKx::Part::Visible); });
}

RESULT KxSceneImpl::partPen(const std::string& path, std::string& color, float& width,
                            std::string& style) {
    return withPart<UiKx::Pen>(path, [&](UiKx::Pen& pen) {
        color = pen.colorText();
        width = static_cast<float>(pen.pen().widthF());
        style = pen.styleName();
    });
}

// Colour, width and style are written together, so a caller who wants to change one reads the
// others with partPen() first. The answer is 3 once the pen is found, whatever the texts hold.
RESULT KxSceneImpl::setPartPen(const std::string& path, const std::string& color, float width,
                               const std::string& style) {
    return withPart<UiKx::Pen>(path, [&](UiKx::Pen& pen) {
        pen.setColorText(color);
        pen.pen().setWidthF(width);
        pen.setStyleName(style);
    });
}

RESULT KxSceneImpl::partBrush(const std::string& path, std::string& color, std::string& pattern) {
    return withPart<UiKx::Brush>(path, [&](UiKx::Brush& brush) {
        color = brush.colorText();
        pattern = brush.styleName();
    });
}

// Works as setPartPen() does: both texts are handed on, and 3 tells only that the path names a
// brush.
RESULT KxSceneImpl::setPartBrush(const std::string& path, const std::string& color,
                                 const std::string& pattern) {
    return withPart<UiKx::Brush>(path, [&](UiKx::Brush& brush) {
        brush.setColorText(color);
        brush.setStyleName(pattern);
    });
}

}  // namespace kiv::gui
