#pragma once
// NavActionItem: a navigation item that a registered action of its id may be bound to (bar
// buttons, backstage menu items). Its label follows the action's, it is usable while unbound or
// while the action is enabled and visible, and its label's extent is measured again only when
// the label, font or flags change.

#include <QFont>
#include <QSize>
#include <QString>
#include <string>

#include "kiv/component/action.h"

namespace kiv::gui {

class NavActionItem : public Action {
public:
    bool usable() const { return !actionValid() || (enabled() && visible()); }
    // The label source translated in the section.
    void translateLabel(const std::string& section);
    QSize labelExtent(const QFont& font, int flags);

    void onLabelChanged(const std::wstring& label) override;
    void onEnabledChanged(bool enabled) override;

    QString labelText;
    std::wstring labelSource;

protected:
    // Shows the item again after a change of its action.
    virtual void refresh() = 0;

private:
    QString measuredLabel_;
    QFont measuredFont_;
    int measuredFlags_ = 0;
    QSize labelExtent_;
};

}  // namespace kiv::gui
