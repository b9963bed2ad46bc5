#pragma once
// PreviewWidgetImpl ("kiv.gui.PreviewWidget"): shows a document through the previewer component
// registered for its file extension (reused for the next document of that extension, except
// ".pdf") and passes on each "loaded" report, or, with "AutoDelect" set, deletes the loaded
// file instead. Only a file the widget issued itself, in its own temporary folder, and opened
// is ever deleted, once, and only when the previewer reports success.

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "kiv.gui/features.h"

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
    RESULT registerPreviewer(const std::wstring& extension, const std::string& classId) override;
    RESULT isRegistered(const std::wstring& extension) override;
    RESULT open(const std::wstring& path) override;
    RESULT onLoaded(const std::wstring& path, bool flag) override;
    // Opens the first queued path with the previewer.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    // The extension open looks up: from the last "." after the last "/", lower case; empty when
    // there is none (a leading dot counts as none).
    static std::wstring extensionOf(const std::wstring& path);
    IComponent* previewer() const { return previewer_.component(); }

private:
    void dropPreviewer();
    // The widget component the previewer shows: a module's UI view in run mode, or the
    // component its design helper makes.
    IComponent* widgetComponentOf(IComponent* created);
    RESULT openWithPreviewer(const std::wstring& path);

    bool autoDelete_ = false;
    std::unique_ptr<QTemporaryDir> folder_;
    std::set<std::wstring> issued_;
    unsigned issuedCount_ = 0;
    std::map<std::wstring, std::string> previewers_;
    feature::Preview previewer_;
    std::wstring currentExtension_;
    // Paths handed to a previewer, until it reports them loaded.
    std::set<std::wstring> opened_;
};

}  // namespace kiv::gui
