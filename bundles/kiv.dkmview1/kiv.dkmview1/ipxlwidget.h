#pragma once
// kiv::dkmview1::IPXLWidget: a widget component that runs a drawing file on the graphics
// library's run-time widget, passes the drawing's messages on like the scene view and reads
// and writes properties of the running drawing by value type. The value operations answer 3
// whether or not the drawing has, takes or converts the property; a getter then leaves its
// output as it was. Without the Qt widget they touch nothing.

#include <string>

#include "kiv.gui/widget/iwidget.h"
#include "kiv/base/datetime.h"

namespace kiv::data {
class Variant;
}

namespace kiv::dkmview1 {

class IPXLWidget : public gui::IWidget {
public:
    KIV_INTERFACE(IPXLWidget, "kiv.dkmview1.IPXLWidget")

    // 1 horizontal, 2 vertical box; any other type removes a box layout.
    virtual RESULT setLayoutType(int type) = 0;
    virtual RESULT layoutType(int& out) = 0;
    virtual RESULT setSpacing(unsigned int spacing) = 0;
    virtual RESULT spacing(unsigned int& out) = 0;
    virtual RESULT setContentsMargins(int left, int top, int right, int bottom) = 0;
    virtual RESULT contentsMargins(int& left, int& top, int& right, int& bottom) = 0;
    // Loads the drawing for running; the URL is kept as given, and only after a successful load.
    virtual RESULT setPxlUrl(const std::wstring& url) = 0;
    virtual RESULT pxlUrl(std::wstring& out) = 0;
    // Kept only: the widget always paints antialiased.
    virtual RESULT setAntialias(bool on) = 0;
    virtual RESULT antialias(bool& out) = 0;
    virtual RESULT setLayoutDirection(int direction) = 0;
    virtual RESULT layoutDirection(int& out) = 0;
    virtual RESULT setTransparent(bool on) = 0;
    virtual RESULT isTransparent(bool& out) = 0;
    // The layout component whose Qt layout the widget has, or null.
    virtual RESULT layout(IComponent*& out) = 0;
    // A variant of a kind without drawing counterpart (record, byte array, ...) writes nothing.
    virtual RESULT setVariant(const std::string& name, const data::Variant& value) = 0;
    virtual RESULT getVariant(const std::string& name, data::Variant& out) = 0;
    virtual RESULT setInt(const std::string& name, int value) = 0;
    // The low 32 bits of the property's integer.
    virtual RESULT getInt(const std::string& name, int& out) = 0;
    virtual RESULT setDouble(const std::string& name, double value) = 0;
    virtual RESULT getDouble(const std::string& name, double& out) = 0;
    virtual RESULT setBool(const std::string& name, bool value) = 0;
    virtual RESULT getBool(const std::string& name, bool& out) = 0;
    virtual RESULT setString(const std::string& name, const std::string& value) = 0;
    virtual RESULT getString(const std::string& name, std::string& out) = 0;
    virtual RESULT setDate(const std::string& name, Date value) = 0;
    virtual RESULT getDate(const std::string& name, Date& out) = 0;
    virtual RESULT setTime(const std::string& name, Time value) = 0;
    virtual RESULT getTime(const std::string& name, Time& out) = 0;
    virtual RESULT setDateTime(const std::string& name, DateTime value) = 0;
    virtual RESULT getDateTime(const std::string& name, DateTime& out) = 0;
};

}  // namespace kiv::dkmview1
