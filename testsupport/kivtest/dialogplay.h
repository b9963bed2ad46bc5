#pragma once
// Plays the user on the next modal dialog of a test on the offscreen platform: a step gets the
// dialog, which is then closed by the button with the given label (rejected when it has none);
// and what a pick from a combo box's list does.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace kivtest {

class DialogPlay {
public:
    DialogPlay(std::function<void(QDialog&)> step, const QString& button) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, step, button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            ++played_;
            step(*dialog);
            for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
                if (candidate->text() == button) {
                    candidate->click();
                    return;
                }
            }
            dialog->reject();
        });
        timer_.start();
    }
    int played() const { return played_; }

private:
    QTimer timer_;
    int played_ = 0;
};

// The dialog's editable combo boxes from top to bottom.
inline std::vector<QComboBox*> editableComboBoxes(QDialog& dialog) {
    std::vector<QComboBox*> boxes;
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        if (box->isEditable()) boxes.push_back(box);
    }
    std::sort(boxes.begin(), boxes.end(),
              [](QComboBox* a, QComboBox* b) { return a->y() < b->y(); });
    return boxes;
}

inline QStringList comboItems(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

// A pick from the box's list: the item becomes current and its text the edit text.
inline void pickItem(QComboBox& box, const QString& text) {
    const int index = box.findText(text);
    box.setCurrentIndex(index);
    if (index >= 0) box.setEditText(box.itemText(index));
}

}  // namespace kivtest
