#pragma once
// A dialog module made from its module file and run modally through the UI view plugged into its
// module feature's "scene" slot. The module is released with the handle.

#include <string>

#include "kiv/component/feature.h"

namespace kiv {
class IComponent;
}  // namespace kiv

namespace ds {

class DialogModule {
public:
    explicit DialogModule(const std::string& path);
    ~DialogModule();
    DialogModule(const DialogModule&) = delete;
    DialogModule& operator=(const DialogModule&) = delete;

    // False when the module could not be made or has no UI view.
    bool isValid() const { return view_ != nullptr; }
    // The made component (features of the module are asked on it).
    kiv::IComponent* component() const { return made_; }
    // "activeModule", then "runModule".
    void start();
    // Gives the UI view the icon (a resource path; none when empty) and runs it as a modal
    // dialog; the dialog's result, 0 when it could not run.
    int exec(const std::string& icon);

private:
    kiv::IComponent* made_ = nullptr;
    kiv::Feature module_;
    kiv::IComponent* view_ = nullptr;
};

}  // namespace ds
