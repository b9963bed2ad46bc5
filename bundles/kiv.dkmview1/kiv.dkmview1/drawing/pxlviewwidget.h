#pragma once
// PxlViewWidget: the Qt widget of the scene view, a drawing view without editing frame that
// runs its drawing. It keeps the URL last given to the component.

#include <string>

#include "kiv.dkmview1/pxl.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::dkmview1 {

class PxlViewWidget : public gui::SizeHinted<QPxlView>,
                      public gui::Wrapper,
                      public gui::IAcceptDrops {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper kiv::gui::IAcceptDrops)

public:
    explicit PxlViewWidget(QWidget* parent);
    // Sends the destroy signal while a component still owns the widget.
    ~PxlViewWidget() override;

    const std::wstring& url() const { return url_; }
    void setUrl(const std::wstring& url) { url_ = url; }

private:
    std::wstring url_;
};

}  // namespace kiv::dkmview1
