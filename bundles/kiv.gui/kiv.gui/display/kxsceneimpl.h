/*
 * Presents a scene and the parts inside it as component operations. Some calls concern the scene
 * as a whole (its file, zoom, touch hint and size hints); the others name one part by a path and
 * read or change that part alone. Getters deliver their values through reference arguments, so the
 * RESULT is what tells a caller whether a value was delivered. The private template is the common
 * route for work on a part of a given kind: the lookup and the kind check sit there, and the
 * caller supplies just the step to run on the part.
 */
#pragma once
// KxSceneImpl ("kiv.gui.KxScene"): the scene component. Its state lives in the UiKxScene
// widget; without the widget it holds nothing and answers 0.

#include <string>

#include "kiv.gui/display/ikxscene.h"
#include "kiv.gui/display/uikxscene.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
// Named here only for the constructor's pointer, so the full definition is not needed.
class MetaObject;
}

namespace kiv::gui {

class KxSceneImpl : public WidgetComponent<IKxScene, UiKxScene> {
public:
    KxSceneImpl(MetaObject* meta, IComponent* parent);
    ~KxSceneImpl() override;

    RESULT setSizeHint(int width, int height) override;
    RESULT setMinimumSizeHint(int width, int height) override;

    RESULT setSceneFile(const std::wstring& path) override;
    RESULT sceneFile(std::wstring& out) override;
    RESULT setZoomScale(double factor) override;
    RESULT zoomScale(double& out) override;
    // Address and border flag are passed together; to change one alone, read both with touchHint
    // and pass the other back.
    RESULT setTouchHint(const std::wstring& imageUrl, bool showBorder) override;
    RESULT touchHint(std::wstring& imageUrl, bool& showBorder) override;
    RESULT loadSceneFile(const std::wstring& path) override;
    RESULT partType(const std::string& path, std::string& kind) override;
    // Succeeds even without the widget, since it touches nothing.
    RESULT reservedPartOperation() override { return RESULT_OK; }
    RESULT updatePart(const std::string& path, const data::Record& record) override;
    RESULT partProperty(const std::string& path, const std::string& name,
                        data::Record& out) override;
    RESULT setPartProperty(const std::string& path, const std::string& name,
                           const data::Record& value) override;
    RESULT partPosition(const std::string& path, float& x, float& y) override;
    RESULT setPartPosition(const std::string& path, float x, float y) override;
    RESULT partScale(const std::string& path, float& x, float& y) override;
    RESULT setPartScale(const std::string& path, float x, float y) override;
    RESULT partRotate(const std::string& path, float& degrees) override;
    RESULT setPartRotate(const std::string& path, float degrees) override;
    RESULT setPartVisible(const std::string& path, bool visible) override;
    RESULT isPartVisible(const std::string& path, bool& out) override;
    RESULT partPen(const std::string& path, std::string& color, float& width,
                   std::string& style) override;
    // Takes colour, width and style in one call; a caller that wants to change one of them reads
    // the others with partPen first.
    RESULT setPartPen(const std::string& path, const std::string& color, float width,
                      const std::string& style) override;
    RESULT partBrush(const std::string& path, std::string& color, std::string& pattern) override;
    RESULT setPartBrush(const std::string& path, const std::string& color,
                        const std::string& pattern) override;

private:
    // 0 without the widget or when the path names no part of the kind; else the work is done
    // on the part and the answer is 3.
    template <class Kind, class Work>
    RESULT withPart(const std::string& path, Work work);
};

}  // namespace kiv::gui
