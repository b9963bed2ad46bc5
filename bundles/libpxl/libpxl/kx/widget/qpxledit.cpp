/*
 * Lays out the canvas, rulers and command bar of the editing frame and passes commands, messages
 * and cursor positions on to them. Geometry is set in updateLayout alone, which runs on a resize,
 * on a ruler status change and when a command begins or ends.
 */
#include "kx/widget/qpxledit.h"

#include "kx/data/data.h"
#include "kx/edit/command.h"
#include "kx/widget/qpxlcommandbar.h"
#include "kx/widget/qpxlpageruler.h"
#include "kx/widget/qpxlview.h"

QPxlEdit::QPxlEdit(QWidget* parent) : QWidget(parent) {
    view_ = new QPxlView(this, this);
    commandBar_ = new QPxlCommandBar(this, this);
    commandBar_->hide();
    hRuler_ = new QPxlPageRuler(this, this, Qt::Horizontal);
    vRuler_ = new QPxlPageRuler(this, this, Qt::Vertical);
    connect(view_, &QPxlView::statusChanged, this, &QPxlEdit::onStatusChanged);
}

QPxlEdit::~QPxlEdit() {
    // The rulers are child widgets, destroyed only after this destructor body, so they must drop
    // their pointer to the frame first.
    hRuler_->setEdit(nullptr);
    vRuler_->setEdit(nullptr);
    // The children outlive this part of the object; nothing they emit may reach it.
    disconnect(view_, nullptr, this, nullptr);
}

bool QPxlEdit::load(const std::wstring& path, kx::Data& data) {
    if (!view_->load(path, data, true)) return false;
    update();
    return true;
}

void QPxlEdit::beginCommand(kx::Command& command) {
    if (!commandBar_) return;
    // Shown before the layout runs, because updateLayout reserves room for the bar only if it is
    // not hidden.
    commandBar_->show();
    commandBar_->beginCommand(command);
    updateLayout();
}

void QPxlEdit::endCommand() {
    if (!commandBar_) return;
    commandBar_->hide();
    commandBar_->endCommand();
    updateLayout();
}

void QPxlEdit::showMessage(const std::wstring& text) {
    if (commandBar_) commandBar_->setMessage(text);
}

// The canvas is made before the rulers and may report while they do not exist yet.
void QPxlEdit::setViewCursor(const QPointF& world) {
    if (!hRuler_ || !vRuler_) return;
    hRuler_->setCursorPosition(world.x(), true);
    vRuler_->setCursorPosition(world.y(), true);
}

void QPxlEdit::updateGrid() {
    if (!hRuler_ || !vRuler_) return;
    hRuler_->updateGrid();
    vRuler_->updateGrid();
}

// With a frame of 800 by 600, rulers of 20 and a bar of 46, the canvas sits at (20,20) with 780 by
// 534 and the bar at y 554; without rulers the canvas takes 800 by 554 from the corner.
void QPxlEdit::updateLayout() {
    if (!hRuler_ || !vRuler_) return;
    const int w = width();
    const int h = height();
    const int s = hRuler_->rulerSize();
    // isHidden reports an explicit hide, so the answer is right even before the frame itself is on
    // screen, when isVisible would be false for every child.
    const int b = commandBar_->isHidden() ? 0 : commandBar_->barSize();
    if (view_->kxview().page().showRuler) {
        hRuler_->setGeometry(s, 0, w, s);
        vRuler_->setGeometry(0, s, s, h - b - s);
        hRuler_->show();
        vRuler_->show();
        view_->setGeometry(s, s, w - s, h - b - s);
    } else {
        hRuler_->hide();
        vRuler_->hide();
        view_->setGeometry(0, 0, w, h - b);
    }
    if (b > 0) commandBar_->setGeometry(0, h - b, w, b);
}

void QPxlEdit::onStatusChanged(kx::ViewStatus vs) {
    if (vs == kx::VS_RULER) updateLayout();
}

void QPxlEdit::resizeEvent(QResizeEvent*) {
    updateLayout();
}
