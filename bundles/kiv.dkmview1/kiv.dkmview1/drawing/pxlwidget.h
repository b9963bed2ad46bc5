#pragma once
// PxlWidget: the Qt widget of the drawing widget component, the graphics library's run-time
// drawing widget. It keeps the URL last loaded.

#include <string>

#include "kiv.dkmview1/pxl.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::dkmview1 {

class PxlWidget : public gui::SizeHinted<QPxlWidget>,
                  public gui::Wrapper,
                  public gui::IAcceptDrops {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper kiv::gui::IAcceptDrops)

public:
    explicit PxlWidget(QWidget* parent);
    // Sends the destroy signal while a component still owns the widget.
    ~PxlWidget() override;

    const std::wstring& url() const { return url_; }
    void setUrl(const std::wstring& url) { url_ = url; }

private:
    std::wstring url_;
};

}  // namespace kiv::dkmview1
