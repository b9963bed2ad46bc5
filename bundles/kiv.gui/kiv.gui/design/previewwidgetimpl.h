#pragma once
// PreviewWidgetImpl ("kiv.gui.PreviewWidget"): shows a document through a previewer and passes
// on each "loaded" report, or, with "AutoDelect" set, deletes the loaded file instead. Only
// files the widget issued itself, in its own temporary folder, are ever deleted.

#include <QTemporaryDir>
#include <memory>
#include <set>
#include <string>

#include "kiv.gui/container/focuswidgetcomponent.h"
#include "kiv.gui/container/uiframes.h"
#include "kiv.gui/design/idesignwidgets.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class PreviewWidgetImpl : public FocusWidgetComponent<IPreviewWidget, UiFrame> {
public:
    PreviewWidgetImpl(MetaObject* meta, IComponent* parent);
    ~PreviewWidgetImpl() override;

    // A new frame gets a horizontal box for the previewer's widget.
    RESULT createWidget(IComponent* parent) override;

    RESULT setAutoDelect(bool autoDelete) override;
    RESULT isAutoDelect(bool& out) override;
    // 0 for a suffix that is not a plain file ending or when no folder could be made.
    RESULT issueTemporaryFile(const std::wstring& suffix, std::wstring& path) override;
    RESULT onLoaded(const std::wstring& path, bool flag) override;

private:
    bool autoDelete_ = false;
    std::unique_ptr<QTemporaryDir> folder_;
    std::set<std::wstring> issued_;
    unsigned issuedCount_ = 0;
};

}  // namespace kiv::gui
