#pragma once
// PXLSceneImpl ("kiv.dkmview1.PXLScene"): the scene view component. Its Qt widget runs a drawing
// file; the drawing's message entity "dbMessage1" reaches the component, which sends each
// message as "kiv.dkmview1.signal.pxl.pxlMessage" on the GUI thread. Child widgets can be laid
// out in a box made by a "kiv.gui.HLayout" or "kiv.gui.VLayout" component.

#include <list>
#include <string>
#include <thread>

#include "kiv.dkmview1/ipxlscene.h"
#include "kiv.dkmview1/pxlviewwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/eventslotweakhandle.h"
#include "libpxlent/entities/message.h"

namespace kiv {
class MetaObject;
}

namespace kiv::dkmview1 {

class PXLSceneImpl : public gui::WidgetComponent<IPXLScene, PxlViewWidget>,
                     public kx::IDbMessageReceiver {
public:
    PXLSceneImpl(MetaObject* meta, IComponent* parent);
    ~PXLSceneImpl() override;

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    // kiv::gui::IWidget, where the scene differs from the plain widget
    RESULT setToolTip(const std::wstring& text) override;
    RESULT toolTip(std::wstring& out) override;
    RESULT setEnabled(bool enabled) override;
    RESULT setStyleSheet(const std::string& styleSheet) override;
    RESULT styleSheet(std::string& out) override;
    RESULT setLayout(IComponent* layout) override;
    RESULT addChild(const Feature& child) override;
    RESULT createForUiDesign(int width, int height, const data::Record& sample, bool applySample,
                             int runFlag, IComponent*& widget, bool& flag) override;

    // kiv::dkmview1::IPXLScene
    RESULT setLayoutType(int type) override;
    RESULT layoutType(int& out) override;
    RESULT setSpacing(unsigned int spacing) override;
    RESULT spacing(unsigned int& out) override;
    RESULT setContentsMargins(int left, int top, int right, int bottom) override;
    RESULT contentsMargins(int& left, int& top, int& right, int& bottom) override;
    RESULT setPxlUrl(const std::wstring& url) override;
    RESULT pxlUrl(std::wstring& out) override;
    RESULT setAntialias(bool on) override;
    RESULT antialias(bool& out) override;
    RESULT setLayoutDirection(int direction) override;
    RESULT layoutDirection(int& out) override;
    RESULT layout(IComponent*& out) override;

    // kx::IDbMessageReceiver: on the GUI thread the signal goes at once; from another thread a
    // copy of the message is sent later on the GUI thread.
    void onMessage(const int& code, const kx::Data& data) override;

private:
    // The layout component whose Qt layout the widget has now, or null.
    IComponent* currentLayout() const;
    // The message entity of the shown drawing lets go of this component.
    void withdrawReceiver();
    void sendMessage(int code, const data::Record& record);

    bool antialias_ = true;
    // The layout component installed on the widget, and whether this component made it.
    ComponentWeakHandle layout_;
    bool madeLayout_ = false;
    std::thread::id guiThread_;
};

}  // namespace kiv::dkmview1
