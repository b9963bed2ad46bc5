/*
 * Keeps a group's rectangle wrapped around a vertical stack of member parts, which it knows only
 * by references to their records. Moving the group sets its corner and lays it out again, and this
 * is what carries the parts along. Adding a member or changing the caption leaves the geometry as
 * it is until the next layout.
 */
#include "kiv.gui/funcmodel/partgroup.h"

#include <QFontMetrics>
#include <algorithm>

#include "kiv.gui/funcmodel/model.h"
#include "kiv.gui/funcmodel/modelstyle.h"
#include "kiv/base/codepage.h"

namespace ds {

using kiv::data::RecordRef;

PartGroup::PartGroup(uint32_t kind_, Model* model, const QPoint& position, const std::string& name,
                     const std::wstring& moduleName_)
    : rect(position.x(), position.y(), 0, 0),
      record(name),
      moduleName(moduleName_),
      kind(kind_),
      owner(model),
      handle_(model->groupIds.issue(this)) {
    record.setValueByName("grouphandle", static_cast<unsigned long long>(handle_));
    updateCaption();
}

PartGroup::~PartGroup() {
    owner->groupIds.drop(handle_);
}

void PartGroup::updateCaption() {
    if (kind != 0) return;
    std::wstring groupName;
    std::wstring id;
    kiv::ansiToUnicode(name(), groupName);
    kiv::ansiToUnicode(moduleId, id);
    caption = QString::fromUtf8("名称 : ") + QString::fromStdWString(groupName) +
              QString::fromUtf8("\n模块ID : ") + QString::fromStdWString(id);
    if (!moduleName.empty())
        caption += QString::fromUtf8("\n模块名 : ") + QString::fromStdWString(moduleName);
}

bool PartGroup::addMember(Part* part) {
    // A part stacks in one group only: two groups would each move it to their own place.
    const PartGroup* current = owner->groupOf(part->groupRecord.record());
    // A part already in this group gets past this test and is refused by the search below, so no
    // part is listed twice.
    if (current != nullptr && current != this) return false;
    for (const RecordRef& member : members) {
        if (member->is(part->record)) return false;
    }
    members.emplace_back(part->record);
    part->groupRecord = record;
    return true;
}

bool PartGroup::moveTo(int x, int y) {
    rect.moveTo(x, y);
    return layout();
}

bool PartGroup::layout() {
    const int unit = modelStyle().unit;
    const QRect measured = modelStyle().partMetrics->boundingRect(
        QRect(0, 0, 100, 100),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextShowMnemonic, caption);
    // The text is measured in pixels, the rest counts in units. With a unit of 10, a caption of 92
    // by 48 gives 4 title rows and a width of 100 / 10 + 3 = 13, raised to 20.
    titleRows = std::max(2, measured.height() / unit);
    int width = std::max(20, (measured.width() + 8) / unit + 3);
    int y = titleRows + 4;
    const int left = rect.x();
    const int top = rect.y();
    for (auto it = members.begin(); it != members.end();) {
        // References to deleted parts are dropped here, so the parts below close the gap.
        if (!(*it)->isValid()) {
            it = members.erase(it);
            continue;
        }
        if (Part* part = owner->partOf(it->record())) {
            width = std::max(width, part->rect.width() + 6);
            // Anchors are placed again only for a part that really moves.
            if (part->rect.topLeft() != QPoint(left + 3, top + y)) {
                part->rect.moveTo(left + 3, top + y);
                part->updateAnchors();
            }
            y += part->rect.height() + 3;
        }
        ++it;
    }
    // The last step left a gap of 3, of which 2 stay as the lower margin: 2 title rows and parts
    // 10 and 8 high take y from 6 to 19 to 30, so the height is 29.
    rect = QRect(left, top, width, y - 1);
    return true;
}

}  // namespace ds
