/*
 * Keeps an item's shown label in step with its action and remembers the label's measured size. An
 * action change overwrites source and text and then calls refresh(), while translateLabel()
 * rewrites just the text and leaves the repaint to its caller.
 */
#include "kiv.gui/navigation/navactionitem.h"

#include <QFontMetrics>
#include <QRect>

#include "kiv.gui/widget/conversions.h"
#include "kiv/runtime/language.h"

namespace kiv::gui {

void NavActionItem::translateLabel(const std::string& section) {
    labelText = toQString(kiv::tr(section, labelSource));
}

QSize NavActionItem::labelExtent(const QFont& font, int flags) {
    // An empty extent counts as not measured, so a label without width is measured on each call.
    if (labelText != measuredLabel_ || font != measuredFont_ || flags != measuredFlags_ ||
        labelExtent_.isEmpty()) {
        measuredLabel_ = labelText;
        measuredFont_ = font;
        measuredFlags_ = flags;
        labelExtent_ = QFontMetrics(font).boundingRect(QRect(), flags, labelText).size();
    }
    return labelExtent_;
}

void NavActionItem::onLabelChanged(const std::wstring& label) {
    labelSource = label;
    labelText = toQString(label);
    refresh();
}

void NavActionItem::onEnabledChanged(bool /*enabled*/) {
    refresh();
}

}  // namespace kiv::gui
