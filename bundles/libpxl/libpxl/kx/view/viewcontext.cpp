/*
 * Answers questions about the view by forwarding each call to the View behind view_, and passes a
 * selection on to it the same way. Nothing is cached here, so an answer holds only for the moment
 * of the call.
 */
#include "kx/object/viewcontext.h"

#include "kx/edit/ieditor.h"
#include "kx/view/uiview.h"

namespace kx {

Model& ViewContext::model() const {
    return view_.model();
}

// Tests one bit of the editor's feature mask; other features may be set beside it.
bool ViewContext::editorShowsGrips() const {
    return (view_.editorFeatures() & IEditor::FeatureGrip) != 0;
}

bool ViewContext::editorFills() const {
    return (view_.editorFeatures() & IEditor::FeatureFill) != 0;
}

DbEntity* ViewContext::entityUnderGrip() const {
    return view_.entityUnderGrip();
}

double ViewContext::sizeOnScreen(double pixels) const {
    return view_.sizeOnScreen(pixels);
}

bool ViewContext::selectSubEntity() const {
    return view_.selectSubEntity();
}

void ViewContext::select(DbEntity* entity) {
    view_.select(entity);
}

bool ViewContext::getActionStatus(ViewActionType type, Variable& status) const {
    return view_.getActionStatus(type, status);
}

const ViewPaint* ViewContext::widgetPaint() const {
    return view_.widgetPaint();
}

}  // namespace kx
