#pragma once
// kiv::gui::IKxScene ("kiv.gui.IKxScene"): a widget showing a scene file whose parts are
// reached by dotted path. Part operations answer 0 when the path names no part or the part is
// not of the kind the operation needs; none of them repaints.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::data {
class Record;
}

namespace kiv::gui {

class IKxScene : public IWidget {
public:
    KIV_INTERFACE(IKxScene, "kiv.gui.IKxScene")

    // Loads the scene of the resource URL and repaints; 3 also when the file cannot be read.
    virtual RESULT setSceneFile(const std::wstring& path) = 0;
    virtual RESULT sceneFile(std::wstring& out) = 0;
    // A factor outside (0.1, 10) leaves the zoom; 3 still.
    virtual RESULT setZoomScale(double factor) = 0;
    virtual RESULT zoomScale(double& out) = 0;
    // The picture shown under the cursor while a part is pressed; 3 also when it cannot be read.
    virtual RESULT setTouchHint(const std::wstring& imageUrl, bool showBorder) = 0;
    virtual RESULT touchHint(std::wstring& imageUrl, bool& showBorder) = 0;
    // setSceneFile without the repaint.
    virtual RESULT loadSceneFile(const std::wstring& path) = 0;
    virtual RESULT partType(const std::string& path, std::string& kind) = 0;
    // Kept for the slot order; does nothing.
    virtual RESULT reservedPartOperation() = 0;
    virtual RESULT updatePart(const std::string& path, const data::Record& record) = 0;
    virtual RESULT partProperty(const std::string& path, const std::string& name,
                                data::Record& out) = 0;
    virtual RESULT setPartProperty(const std::string& path, const std::string& name,
                                   const data::Record& value) = 0;
    virtual RESULT partPosition(const std::string& path, float& x, float& y) = 0;
    virtual RESULT setPartPosition(const std::string& path, float x, float y) = 0;
    virtual RESULT partScale(const std::string& path, float& x, float& y) = 0;
    virtual RESULT setPartScale(const std::string& path, float x, float y) = 0;
    virtual RESULT partRotate(const std::string& path, float& degrees) = 0;
    // Whole turns are dropped, keeping the sign: 370.5 gives 10.5, -370.5 gives -10.5.
    virtual RESULT setPartRotate(const std::string& path, float degrees) = 0;
    virtual RESULT setPartVisible(const std::string& path, bool visible) = 0;
    virtual RESULT isPartVisible(const std::string& path, bool& out) = 0;
    // Pen parts only.
    virtual RESULT partPen(const std::string& path, std::string& color, float& width,
                           std::string& style) = 0;
    virtual RESULT setPartPen(const std::string& path, const std::string& color, float width,
                              const std::string& style) = 0;
    // Brush parts only.
    virtual RESULT partBrush(const std::string& path, std::string& color, std::string& pattern) = 0;
    virtual RESULT setPartBrush(const std::string& path, const std::string& color,
                                const std::string& pattern) = 0;
};

}  // namespace kiv::gui
