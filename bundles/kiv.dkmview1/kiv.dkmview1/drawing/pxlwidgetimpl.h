#pragma once
// PXLWidgetImpl ("kiv.dkmview1.PXLWidget"): the drawing widget component. Like the scene view it
// runs a drawing and passes its messages on; it paints on the graphics library's run-time widget
// (which can be transparent) and reads and writes the running drawing's properties by value
// type.

#include <string>

#include "kiv.dkmview1/drawing/drawingviewcomponent.h"
#include "kiv.dkmview1/drawing/pxlwidget.h"
#include "kiv.dkmview1/ipxlwidget.h"

namespace kiv::dkmview1 {

class PXLWidgetImpl : public DrawingViewComponent<IPXLWidget, PxlWidget> {
public:
    using DrawingViewComponent::DrawingViewComponent;

    // kiv::dkmview1::IPXLWidget
    RESULT setPxlUrl(const std::wstring& url) override;
    RESULT pxlUrl(std::wstring& out) override;
    RESULT setAntialias(bool on) override;
    RESULT antialias(bool& out) override;
    RESULT setTransparent(bool on) override;
    RESULT isTransparent(bool& out) override;
    RESULT setVariant(const std::string& name, const data::Variant& value) override;
    RESULT getVariant(const std::string& name, data::Variant& out) override;
    RESULT setInt(const std::string& name, int value) override;
    RESULT getInt(const std::string& name, int& out) override;
    RESULT setDouble(const std::string& name, double value) override;
    RESULT getDouble(const std::string& name, double& out) override;
    RESULT setBool(const std::string& name, bool value) override;
    RESULT getBool(const std::string& name, bool& out) override;
    RESULT setString(const std::string& name, const std::string& value) override;
    RESULT getString(const std::string& name, std::string& out) override;
    RESULT setDate(const std::string& name, Date value) override;
    RESULT getDate(const std::string& name, Date& out) override;
    RESULT setTime(const std::string& name, Time value) override;
    RESULT getTime(const std::string& name, Time& out) override;
    RESULT setDateTime(const std::string& name, DateTime value) override;
    RESULT getDateTime(const std::string& name, DateTime& out) override;

private:
    // Writes the value into the drawing's property; nothing without the Qt widget.
    void write(const std::string& name, const kx::Variable& value);
    // Reads the property and hands it to `take`; nothing when it cannot be read.
    template <class Take>
    void read(const std::string& name, Take take);

    bool antialias_ = true;
};

}  // namespace kiv::dkmview1
