/*
 * Stacks pages in one vertical layout, two rows per page, and keeps a vector of them in the same
 * order. The open page is remembered by its widget, and its index is searched for when needed.
 * Header buttons carry their own index, so updateTabs has to renumber them after the order
 * changes, before the next click arrives. Closing by the user, removeItem and the destruction of a
 * page widget all end in widgetDestroyed, which takes the page apart and opens a neighbour if
 * needed.
 */
#include "kiv.pxlt/library/vtoolbox.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtGlobal>

#include "kiv.pxlt/library/vtoolboxbutton.h"

namespace kiv::pxlt {

VToolBox::VToolBox(QWidget* parent) : QFrame(parent, Qt::WindowFlags()) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
    setBackgroundRole(QPalette::Button);
}

VToolBox::~VToolBox() {
    // Page widgets go with their scroll areas; none of them reports back any more. Every
    // connection of a widget below this box to it goes, by receiver alone: a slot address taken
    // in another copy of this code (a test process holds two) would not match.
    for (const Page& page : pages_) {
        disconnect(page.widget, nullptr, this, nullptr);
    }
    for (QWidget* child : findChildren<QWidget*>()) {
        disconnect(child, nullptr, this, nullptr);
    }
}

int VToolBox::insertItem(int index, QWidget* widget, const QIcon& icon, const QString& text,
                         bool closable) {
    if (widget == nullptr) {
        return -1;
    }
    // A page widget deleted from outside takes its header and scroll area with it through this
    // connection.
    connect(widget, &QObject::destroyed, this, &VToolBox::widgetDestroyed);
    Page page;
    page.widget = widget;
    page.button = new VToolBoxButton(this);
    page.button->setObjectName(QStringLiteral("qt_toolbox_toolboxbutton"));
    page.button->closable = closable;
    if (!closable) {
        page.button->setMouseTracking(false);
    }
    connect(page.button, &VToolBoxButton::clicked, this, &VToolBox::buttonClicked);
    connect(page.button, &VToolBoxButton::closeClicked, this, &VToolBox::buttonCloseClicked);
    page.scrollArea = new QScrollArea(this);
    // The scroll area becomes the parent of the widget, and so would delete it along with itself;
    // removeItem relies on undoing this.
    page.scrollArea->setWidget(widget);
    page.scrollArea->setWidgetResizable(true);
    page.scrollArea->hide();
    page.scrollArea->setFrameStyle(0);
    page.button->setText(text);
    page.button->setIcon(icon);

    if (index < 0 || index >= count()) {
        index = count();
        pages_.push_back(page);
        layout_->addWidget(page.button);
        layout_->addWidget(page.scrollArea);
        // The index is 0 here only when the box was empty, so the first page opens at once and
        // later ones stay closed.
        if (index == 0) {
            setCurrentIndex(0);
        }
    } else {
        pages_.insert(pages_.begin() + index, page);
        relayout();
        if (current_ != nullptr) {
            const int open = indexOf(current_);
            if (open >= index) {
                // The open page has moved down by one: with page 1 open, an insert at 0 makes it
                // page 2. Clearing current_ first gets setCurrentIndex past its test for an
                // unchanged index, so that currentChanged reports the new number.
                current_ = nullptr;
                setCurrentIndex(open);
            }
        }
    }
    page.button->show();
    updateTabs();
    itemInserted(index);
    return index;
}

void VToolBox::relayout() {
    // A widget holds one layout at a time, so the old one must go before the new one is made.
    // Deleting a layout leaves the widgets it arranged alive.
    delete layout_;
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    for (const Page& page : pages_) {
        layout_->addWidget(page.button);
        layout_->addWidget(page.scrollArea);
    }
}

void VToolBox::removeItem(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    QWidget* widget = pages_[static_cast<size_t>(index)].widget;
    // The widget outlives its page. It is disconnected so that its later destruction is not
    // reported here, and moved out of the scroll area, which would otherwise delete it. It stays a
    // child of this box until someone else takes it over.
    disconnect(widget, nullptr, this, nullptr);
    widget->setParent(this);
    widgetDestroyed(widget);
    itemRemoved(index);
}

int VToolBox::indexOf(QWidget* widget) const {
    if (widget == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].widget == widget) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int VToolBox::currentIndex() const {
    return current_ == nullptr ? -1 : indexOf(current_);
}

VToolBoxButton* VToolBox::buttonAt(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return pages_[static_cast<size_t>(index)].button;
}

void VToolBox::setCurrentIndex(int index) {
    // An index out of range leaves the open page as it is, and choosing the open page again emits
    // nothing.
    if (index < 0 || index >= count() || index == currentIndex()) {
        return;
    }
    const int previous = currentIndex();
    if (previous >= 0) {
        pages_[static_cast<size_t>(previous)].scrollArea->hide();
    }
    const Page& page = pages_[static_cast<size_t>(index)];
    current_ = page.widget;
    page.scrollArea->show();
    updateTabs();
    Q_EMIT currentChanged(index);
}

void VToolBox::setCurrentWidget(QWidget* widget) {
    const int index = indexOf(widget);
    if (index < 0) {
        qWarning("VToolBox::setCurrentWidget: widget not contained in tool box");
        return;
    }
    setCurrentIndex(index);
}

void VToolBox::buttonClicked(int indexInPage) {
    setCurrentIndex(indexInPage);
}

void VToolBox::buttonCloseClicked(int indexInPage) {
    QWidget* widget = nullptr;
    if (indexInPage >= 0 && indexInPage < count()) {
        // Taken before the removal, since the index names another page or none afterwards. For an
        // index out of range the signal carries null.
        widget = pages_[static_cast<size_t>(indexInPage)].widget;
    }
    removeItem(indexInPage);
    // Closing a page that was not open does not pass through setCurrentIndex, so the buttons are
    // renumbered here: when page 0 of three goes, buttons 1 and 2 become 0 and 1.
    updateTabs();
    Q_EMIT widgetClosed(widget);
}

void VToolBox::widgetDestroyed(QObject* object) {
    if (object == nullptr) {
        return;
    }
    size_t position = pages_.size();
    for (size_t i = 0; i < pages_.size(); ++i) {
        // Only addresses are compared: when the destroyed signal arrives, the object is no longer
        // a whole QWidget. An unknown object is ignored.
        if (pages_[i].widget == object) {
            position = i;
            break;
        }
    }
    if (position == pages_.size()) {
        return;
    }
    // A copy, because the erase below would leave a reference pointing at another page or past the
    // end.
    const Page page = pages_[position];
    layout_->removeWidget(page.scrollArea);
    layout_->removeWidget(page.button);
    // The page widget may still be a child of its scroll area while it is being destroyed.
    page.scrollArea->deleteLater();
    delete page.button;
    const bool wasOpen = current_ == page.widget;
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(position));
    if (pages_.empty()) {
        current_ = nullptr;
        Q_EMIT currentChanged(-1);
    } else if (wasOpen) {
        current_ = nullptr;
        // The page that moved into the gap opens, or the last one if there is none. Of three
        // pages, closing open page 1 opens the former page 2, now at 1; closing open page 2 opens
        // page 1.
        const int next = static_cast<int>(position < pages_.size() ? position : pages_.size() - 1);
        setCurrentIndex(next);
    }
}

void VToolBox::updateTabs() {
    const int open = currentIndex();
    for (size_t i = 0; i < pages_.size(); ++i) {
        VToolBoxButton* button = pages_[i].button;
        button->indexInPage = static_cast<int>(i);
        // The header just below the open page takes that page's background colour; with page 1
        // open, this is button 2.
        if (open >= 0 && static_cast<int>(i) == open + 1) {
            QWidget* widget = pages_[static_cast<size_t>(open)].widget;
            QPalette palette = button->palette();
            palette.setColor(button->backgroundRole(),
                             widget->palette().color(widget->backgroundRole()));
            button->setPalette(palette);
            button->update();
        } else if (button->backgroundRole() != QPalette::Window) {
            button->setBackgroundRole(QPalette::Window);
            button->update();
        }
    }
}

void VToolBox::itemInserted(int) {}

void VToolBox::itemRemoved(int) {}

bool VToolBox::event(QEvent* event) {
    return QFrame::event(event);
}

void VToolBox::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
}

void VToolBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange) {
        updateTabs();
    }
    QFrame::changeEvent(event);
}

}  // namespace kiv::pxlt
