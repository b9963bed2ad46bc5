#pragma once
// CloseGuard: what a main window asks of the component it belongs to before it closes.

namespace kiv::gui {

class CloseGuard {
public:
    // False when the window must stay open.
    virtual bool allowsClose() = 0;

protected:
    ~CloseGuard() = default;
};

}  // namespace kiv::gui
