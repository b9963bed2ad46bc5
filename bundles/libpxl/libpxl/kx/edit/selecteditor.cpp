#include "kx/edit/selecteditor.h"

#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "kx/entity/connectoranchor.h"
#include "kx/entity/entity.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/objectcontainer.h"
#include "kx/view/viewdrawable.h"

namespace kx {

namespace {

QPen selectCosmeticPen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour);
    pen.setStyle(style);
    pen.setCosmetic(true);
    return pen;
}

double selectDistance(const QPointF& a, const QPointF& b) {
    return QLineF(a, b).length();
}

}  // namespace

SelectEditor::SelectEditor(EditorDefine& definition, View& view)
    : IEditor(definition, view),
      handleSize_(adjustByDpi(5)),
      gripPenColour_(255, 255, 255, 255),
      framePen_(selectCosmeticPen(QColor(0, 200, 0, 200), Qt::DashLine)),
      outlinePen_(selectCosmeticPen(QColor(255, 0, 0, 200))),
      handlePen_(selectCosmeticPen(QColor(80, 80, 80, 255))),
      centreBrush_(QColor(255, 220, 140, 255)),
      handleBrush_(QColor(120, 255, 120, 255)) {}

SelectEditor::~SelectEditor() {
    // A copy-drag still under way is taken back as Escape does.
    if (!copies_.empty()) cancelCopyDrag();
    activeHandle_ = -1;
    clearItems();
    view_.onResetPropertyEditor();
    alignment_.end();
    savedSelection_.clear();
}

IEditor* SelectEditor::create(EditorDefine& definition, View& view) {
    return new SelectEditor(definition, view);
}

double SelectEditor::screenDistance(int pixels) const {
    return adjustByDpi(pixels) / view_.scale();
}

SelectionItem* SelectEditor::item(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return items_[static_cast<std::size_t>(index)];
}

void SelectEditor::deleteItem(std::size_t index) {
    delete items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void SelectEditor::clearItems() {
    for (SelectionItem* each : items_) delete each;
    items_.clear();
    outline_.clear();
}

// ---- selection

void SelectEditor::clearSelection() {
    activeHandle_ = -1;
    clearItems();
    view_.onResetPropertyEditor();
}

DbEntity* SelectEditor::entityUnderGrip() const {
    return entityUnderGrip_.entity();
}

bool SelectEditor::appendToSelection(DbObject* object) {
    DbEntity* entity = dynamic_cast<DbEntity*>(object);
    if (!entity) return false;
    for (const SelectionItem* each : items_) {
        if (each->is(entity)) return false;
    }
    items_.push_back(new SelectionItem(view_, entity));
    view_.onResetPropertyEditor();
    return true;
}

bool SelectEditor::removeFromSelection(DbObject* object) {
    DbEntity* entity = dynamic_cast<DbEntity*>(object);
    if (!entity) return false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i]->is(entity)) continue;
        deleteItem(i);
        view_.onResetPropertyEditor();
        return true;
    }
    return false;
}

bool SelectEditor::setSelection(const std::vector<DbObjectReader>& objects) {
    // The list may be a view of our own saved selection; work on a copy.
    const std::vector<DbObjectReader> list(objects);
    clearSelection();
    for (const DbObjectReader& each : list)
        items_.push_back(new SelectionItem(view_, each.entity()));
    updateFrame(screenDistance(30));
    return true;
}

void SelectEditor::getSelection(std::vector<DbObjectReader>& out, bool sorted) const {
    out.clear();
    for (const SelectionItem* each : items_) {
        if (each->isValid()) out.emplace_back(each->entity());
    }
    if (sorted && !out.empty()) sortByDrawingOrder(out);
}

void SelectEditor::sortByDrawingOrder(std::vector<DbObjectReader>& objects) {
    if (objects.empty()) return;
    const DbObject* first = objects.front().object();
    const BlockRef* drawing = first ? &first->block() : nullptr;
    if (!drawing || !drawing->isValid()) return;
    std::map<int32_t, DbObjectReader> byIndex;
    for (const DbObjectReader& each : objects) {
        const DbObject* object = each.object();
        if (!object || !object->container() || object->container()->object() != drawing) continue;
        byIndex[static_cast<int32_t>(object->index())] = each;
    }
    objects.clear();
    for (auto& entry : byIndex) objects.push_back(entry.second);
}

bool SelectEditor::isSelected(DbEntity* entity) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if ((*it)->is(entity)) return true;
    }
    return false;
}

bool SelectEditor::updateGrips() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) (*it)->update();
    return !items_.empty();
}

// ---- frame

QPointF SelectEditor::rotationHandleFor(const QPolygonF& outline, const QPointF& centre,
                                        double selectDistance) {
    const QLineF edge(outline[0], outline[1]);
    const QLineF ray = fromPolar(selectDistance, edge.angle() + 90).translated(centre);
    QPointF foot;
    if (edge.length() <= 0 || ray.intersects(edge, &foot) == QLineF::NoIntersection)
        return ray.p2();
    return ray.translated(foot - ray.p1()).p2();
}

void SelectEditor::finishFrame(double selectDistance, bool setAngle) {
    if (outline_.size() < 4) {
        frameUsable_ = false;
        return;
    }
    centre_ = (outline_[0] + outline_[2]) / 2;
    rotationHandle_ = rotationHandleFor(outline_, centre_, selectDistance);
    if (setAngle) frameAngle_ = QLineF(outline_[0], outline_[1]).angle();
    const QRectF bounds = outline_.boundingRect();
    frameUsable_ = bounds.width() > 0 && bounds.height() > 0;
}

void SelectEditor::uniteItemOutlines(bool dropDetached) {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (std::size_t i = items_.size(); i-- > 0;) {
        SelectionItem* each = items_[i];
        const DbEntity* entity = each->entity();
        if (dropDetached && (!entity || !entity->container())) {
            deleteItem(i);
            continue;
        }
        if (!entity) {
            each->outline().clear();
            continue;
        }
        each->updateOutline();
        const QRectF r = each->outline().boundingRect();
        if (!any) {
            left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
            any = true;
        } else {
            left = std::min(left, r.left());
            top = std::min(top, r.top());
            right = std::max(right, r.right());
            bottom = std::max(bottom, r.bottom());
        }
    }
    if (any) {
        outline_ << QPointF(left, top) << QPointF(right, top) << QPointF(right, bottom)
                 << QPointF(left, bottom);
    }
}

void SelectEditor::updateFrame(double selectDistance) {
    outline_.clear();
    if (items_.size() >= 2) {
        uniteItemOutlines(false);
    } else if (items_.size() == 1 && items_[0]->entity()) {
        SelectionItem* only = items_[0];
        only->updateOutline();
        outline_ = only->outline();
        only->update();
    }
    finishFrame(selectDistance, true);
}

void SelectEditor::purgeDeadItems() {
    bool removed = false;
    for (std::size_t i = items_.size(); i-- > 0;) {
        if (items_[i]->entity()) continue;
        deleteItem(i);
        removed = true;
    }
    if (!removed) return;
    view_.onResetPropertyEditor();
    updateFrame(screenDistance(30));
}

bool SelectEditor::refresh() {
    if (activeHandle_ >= 0 || activeGrip_.index >= 0) return false;
    if (skipRefresh_) {
        skipRefresh_ = false;
        return false;
    }
    outline_.clear();
    if (items_.size() >= 2) {
        uniteItemOutlines(true);
    } else if (items_.size() == 1) {
        SelectionItem* only = items_[0];
        const DbEntity* entity = only->entity();
        if (!entity || !entity->container()) {
            deleteItem(0);
        } else {
            only->updateOutline();
            outline_ = only->outline();
            only->update();
        }
    }
    if (outline_.isEmpty()) return false;
    finishFrame(screenDistance(30), false);
    return true;
}

void SelectEditor::beginModify(const std::string& name) {
    if (openAction_) return;
    Model& model = view_.model();
    Action& action = model.beginAction(name);
    openAction_ = &action;
    for (SelectionItem* each : items_) {
        if (DbEntity* entity = each->entity()) action.appendModifyObject(entity);
    }
}

Cursor SelectEditor::hitFrameHandle(const QPolygonF& outline, const QPointF& centre,
                                    const QPointF& rotationHandle, const QPointF& point,
                                    double tolerance, int& handle) {
    handle = -1;
    if (outline.size() <= 3) return CUR_ARROW;
    struct Target {
        QPointF at;
        int handle;
        Cursor cursor;
    };
    const Target targets[] = {
        {outline[0], 2, CUR_SIZE_FDIAG},
        {outline[1], 3, CUR_SIZE_BDIAG},
        {outline[2], 4, CUR_SIZE_FDIAG},
        {outline[3], 5, CUR_SIZE_BDIAG},
        {(outline[0] + outline[1]) / 2, 6, CUR_SIZE_VER},
        {(outline[1] + outline[2]) / 2, 7, CUR_SIZE_HOR},
        {(outline[2] + outline[3]) / 2, 8, CUR_SIZE_VER},
        {(outline[0] + outline[3]) / 2, 9, CUR_SIZE_HOR},
        {centre, 1, CUR_HAND},
        {rotationHandle, 0, CUR_CUSTOM},
    };
    for (const Target& target : targets) {
        if (selectDistance(target.at, point) <= tolerance) {
            handle = target.handle;
            return target.cursor;
        }
    }
    return CUR_ARROW;
}

bool SelectEditor::singleAnchorPlugProvider() const {
    return items_.size() == 1 && dynamic_cast<IAnchorPlugProvider*>(items_[0]->entity());
}

bool SelectEditor::frameHandlesActive() const {
    return frameUsable_ && !singleAnchorPlugProvider();
}

// ---- hover

bool SelectEditor::hover(const QPointF& point) {
    if (items_.empty()) return false;
    int handle = -1;
    const Cursor cursor = hitFrameHandle(frameHandlesActive() ? outline_ : QPolygonF(), centre_,
                                         rotationHandle_, point, screenDistance(4), handle);
    if (handle >= 0) {
        if (hoverCursorPushed_) view_.popupCursor(hoverCursor_);
        view_.pushCursor(cursor);
        hoverCursor_ = cursor;
        hoverCursorPushed_ = true;
        view_.showTooltip(QPointF(0, 0), std::wstring());
        return true;
    }
    view_.popupCursor();
    hoverCursorPushed_ = false;
    if (items_.size() == 1) {
        SelectionItem* only = items_[0];
        const EntityGrip::Index hit =
            only->hintTest(point, handleSize_ * 1.5 / view_.scale(), true);
        QPointF at;
        std::wstring text;
        if (hit.index >= 0 && only->getTooltip(hit, at, text)) {
            view_.showTooltip(at, text);
            return true;
        }
    }
    view_.showTooltip(QPointF(0, 0), std::wstring());
    return false;
}

// ---- commands

void SelectEditor::beginCommand(Command& command, bool keepSelection) {
    savedSelection_.clear();
    if (!items_.empty()) {
        if (keepSelection) {
            for (const SelectionItem* each : items_) {
                if (DbEntity* entity = each->entity()) savedSelection_.emplace_back(entity);
            }
        }
        clearSelection();
    }
    if (view_.hasIdeAdapter()) view_.ide_objectsChanged(std::vector<DbObjectReader>());
    command_ = &command;
}

void SelectEditor::endCommand(bool restoreSelection) {
    command_ = nullptr;
    if (!restoreSelection) return;
    const bool anyLive =
        std::any_of(savedSelection_.begin(), savedSelection_.end(),
                    [](const DbObjectReader& each) { return each.entity() != nullptr; });
    if (!anyLive) {
        savedSelection_.clear();
        if (view_.hasIdeAdapter()) view_.ide_selectionChanged(std::vector<DbObjectReader>());
        return;
    }
    std::vector<DbObjectReader> list;
    list.swap(savedSelection_);
    setSelection(list);
    view_.ide_selectionChanged(list);
}

// ---- drawing

void SelectEditor::draw(QPainter& painter) {
    const double s = screenDistance(1);
    if (!copies_.empty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 200, 200, 128));
        painter.drawPolygon(outline_);
        const QColor copyColour(255, 80, 255, 128);
        painter.setPen(QPen(copyColour));
        painter.setBrush(copyColour);
        painter.drawPolygon(copyOutline_);
        for (DbObject* copy : copies_) {
            if (DbEntity* entity = dynamic_cast<DbEntity*>(copy)) entity->draw(view_, painter);
        }
        QPen dotted(QColor(128, 40, 128, 200), screenDistance(2));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.drawLine(pressPoint_, currentPoint_);
        return;
    }

    if (!outline_.isEmpty() && !items_.empty() && !singleAnchorPlugProvider()) {
        painter.setBrush(Qt::NoBrush);
        bool frame = true;
        if (items_.size() > 1 || command_) {
            painter.setPen(outlinePen_);
            for (const SelectionItem* each : items_) painter.drawPolygon(each->outline());
            frame = command_ == nullptr;
        }
        if (frame && outline_.size() >= 4) {
            rotationHandle_ = rotationHandleFor(outline_, centre_, 30 * s);
            const QPen white(QColor(255, 255, 255, 255), 1.5 * s);
            painter.setPen(white);
            painter.drawPolygon(outline_);
            if (moving_ || !frameUsable_) {
                painter.setPen(framePen_);
                painter.drawPolygon(outline_);
            } else {
                painter.drawLine(centre_, rotationHandle_);
                painter.setPen(framePen_);
                painter.drawPolygon(outline_);
                if (activeHandle_ == 0 && rotationSnapped_) {
                    painter.setPen(QPen(QColor(255, 0, 0, 128), 4 * s));
                    painter.drawLine(centre_, dragPoint_);
                } else {
                    painter.drawLine(centre_, rotationHandle_);
                }
                painter.setPen(handlePen_);
                painter.setBrush(handleBrush_);
                for (int i = 0; i < 4; ++i) {
                    const QPointF& corner = outline_[i];
                    view_.drawPoint(painter, corner, PS_SQUARE, 3 * s);
                    view_.drawPoint(painter, (corner + outline_[(i + 1) % 4]) / 2, PS_SQUARE,
                                    3 * s);
                }
                view_.drawPoint(painter, rotationHandle_, PS_CIRCLE, 4 * s);
                painter.setBrush(centreBrush_);
                view_.drawPoint(painter, centre_, PS_CIRCLE, 3 * s);
            }
        }
    }

    if (items_.size() == 1 && !moving_) {
        SelectionItem* only = items_[0];
        only->drawHelper(painter);
        painter.setPen(QPen(gripPenColour_, 0));
        only->draw(painter, true);
    }

    if (activeHandle_ >= 0 && frameUsable_ && outline_.size() >= 4) {
        QFont font("Arial");
        font.setPointSizeF(std::max(2.0, 14 * s));
        painter.setFont(font);
        if (activeHandle_ == 0) {
            const double angle = std::fabs(QLineF(centre_, dragPoint_).angle());
            painter.setPen(rotationSnapped_ ? QColor(160, 80, 80) : QColor(80, 80, 160));
            painter.drawText(dragPoint_, QString::asprintf(" %.2f°", angle));
        } else if (activeHandle_ >= 2) {
            const QLineF edges[] = {QLineF(outline_[0], outline_[1]),
                                    QLineF(outline_[1], outline_[2])};
            for (const QLineF& edge : edges) {
                const QString text = QString::asprintf(" %.2f ", edge.length());
                QRectF box = painter.boundingRect(QRectF(), Qt::AlignCenter, text);
                box.moveCenter(edge.center());
                painter.setPen(framePen_);
                painter.setBrush(QColor(0, 50, 0, 168));
                painter.drawRect(box);
                painter.setPen(QColor(220, 220, 220, 255));
                painter.drawText(box, Qt::AlignCenter, text);
            }
        }
    }

    alignment_.draw(painter, view_);
}

}  // namespace kx
