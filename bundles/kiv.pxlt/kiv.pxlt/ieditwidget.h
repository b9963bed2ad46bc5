#pragma once
// The edit widgets of the component editor: the drawing surface with its script page
// (IPXLEditWidget) and the script editor (IScintillaEditWidget). Both answer 0 while the
// component has no Qt widget.

#include <string>

#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

class IPXLEditWidget : public gui::IWidget {
public:
    KIV_INTERFACE(IPXLEditWidget, "kiv.pxlt.IPXLEditWidget")

    virtual RESULT loadFile(const std::wstring& path) = 0;
    virtual RESULT runCommand(const std::string& command) = 0;
    virtual RESULT showScriptSection(const data::Record& section) = 0;
    virtual RESULT commitScript() = 0;
    virtual RESULT setScriptSections(const data::Record& sections) = 0;
};

class IScintillaEditWidget : public gui::IWidget {
public:
    KIV_INTERFACE(IScintillaEditWidget, "kiv.pxlt.IScintillaEditWidget")

    virtual RESULT setSection(const data::Record& section) = 0;
    virtual RESULT commitSection() = 0;
};

}  // namespace kiv::pxlt
