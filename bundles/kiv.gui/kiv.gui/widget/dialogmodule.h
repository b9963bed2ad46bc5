#pragma once
// A dialog module run modally through the UI view plugged into its module feature's "scene"
// slot. The module component is released with the handle.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/feature.h"

namespace kiv {
class IComponent;
}  // namespace kiv

namespace kiv::gui {

class DialogModule {
public:
    // The module made from its module file (a resource path or a module id).
    explicit DialogModule(const std::string& path);
    // Takes over a module component made by the caller (null for none).
    explicit DialogModule(IComponent* made);
    ~DialogModule();
    DialogModule(const DialogModule&) = delete;
    DialogModule& operator=(const DialogModule&) = delete;

    // False when there is no module or it has no UI view.
    bool isValid() const { return view_ != nullptr; }
    // The made component (features of the module are asked on it).
    IComponent* component() const { return made_; }
    // "activeModule", then "runModule".
    void start();
    // Gives the UI view the icon (a resource path; none when empty) and runs it as a modal
    // dialog of the window kind; the kind holds the dialog's result afterwards. The UI view's
    // answer, 0 without one.
    RESULT exec(const std::string& icon, int& kind);

private:
    IComponent* made_ = nullptr;
    Feature module_;
    IComponent* view_ = nullptr;
};

}  // namespace kiv::gui
