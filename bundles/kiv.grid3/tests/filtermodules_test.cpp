// The run tree's filter dialogs on the offscreen platform: a data-set filter opens its module,
// the dialog shows the filter's state, and what is typed there comes back on 确定 (nothing on
// 取消).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.mvc3/ifilters.h"
#include "kiv/base/datetime.h"
#include "kiv/resources/resourcepath.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;

// The line edits of a dialog from top to bottom.
std::vector<QLineEdit*> lineEditsOf(QDialog* dialog) {
    std::vector<QLineEdit*> edits;
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
        // A date edit has an inner line edit as its child; those are left out, so only the
        // free-standing ones count.
        if (qobject_cast<QDateEdit*>(edit->parentWidget()) == nullptr) edits.push_back(edit);
    }
    // findChildren() does not promise the order on screen. Positions are mapped to the dialog
    // because y() alone is relative to each parent; tests then rely on index 0 being the upper
    // edit.
    std::sort(edits.begin(), edits.end(), [dialog](QLineEdit* a, QLineEdit* b) {
        return a->mapTo(dialog, QPoint()).y() < b->mapTo(dialog, QPoint()).y();
    });
    return edits;
}

// The text must match exactly. Null means that there is no such button, and the driver then closes
// the dialog itself.
QAbstractButton* buttonOf(QDialog* dialog, const QString& text) {
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// Once the dialog shows: runs `fill` on it, then presses `button`; a dialog still open after
// that is closed with -1.
class DialogDriver {
public:
    // The driver must exist before editFilter() is called: that call blocks in the dialog's own
    // event loop, and the timer is what gets to act inside it.
    DialogDriver(std::function<void(QDialog*)> fill, const QString& button) {
        // An interval of 0 fires on each pass of the event loop; passes without a modal dialog do
        // nothing.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, fill, button] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            // A dialog found after the press did not close, or is a further one. Closing it lets
            // the blocked call return, so the test fails instead of hanging.
            if (pressed_) {
                dialog->done(-1);
                return;
            }
            // Set before fill and click, because either may run an event loop in which the timer
            // fires again; the dialog would then be filled twice.
            pressed_ = true;
            fill(dialog);
            if (QAbstractButton* target = buttonOf(dialog, button)) {
                target->click();
            } else {
                dialog->done(-1);
            }
        });
        timer_.start();
    }
    bool shown() const { return pressed_; }

private:
    // The timer is a member, so no tick can reach the callback once the driver is gone.
    QTimer timer_;
    bool pressed_ = false;
};

class FilterModulesTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        grid3test::Grid3Test::SetUp();
        kivtest::useRunTreeLibrary();
    }
};

TEST_F(FilterModulesTest, TheIntegerDialogShowsTheBoundsAndReturnsTheTypedOnes) {
    auto* filter = kiv::mvc3::IIntFilter::cast(make("kiv.mvc3.IntFilter"));
    ASSERT_NE(filter, nullptr);
    filter->setFieldName(L"n");
    filter->setHasMinValue(true);
    filter->setMinValue(3);
    // Only the value is set, not the flag for an upper bound. The dialog still shows the 9.
    filter->setMaxValue(9);
    QStringList seen;
    DialogDriver driver(
        [&seen](QDialog* dialog) {
            const std::vector<QLineEdit*> edits = lineEditsOf(dialog);
            for (QLineEdit* edit : edits) seen << edit->text();
            // Guards the indexing below. With another number of edits nothing is typed, and the
            // comparisons after the dialog fail.
            if (edits.size() != 2) return;
            edits[0]->setText("5");
            edits[1]->setText("12");
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
                // The filter had no upper bound before, so hasHigh can turn true only through this
                // box.
                if (box->text() == QStringLiteral("上限")) box->setChecked(true);
            }
        },
        QStringLiteral("确定"));
    EXPECT_EQ(filter->editFilter(), RESULT_OK);
    EXPECT_TRUE(driver.shown());
    EXPECT_EQ(seen, QStringList({"3", "9"}));
    int low = 0, high = 0;
    bool hasLow = false, hasHigh = false;
    filter->getMinValue(low);
    filter->getMaxValue(high);
    filter->getHasMinValue(hasLow);
    filter->getHasMaxValue(hasHigh);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 12);
    EXPECT_TRUE(hasLow);
    EXPECT_TRUE(hasHigh);
    std::wstring field;
    filter->getFieldName(field);
    // The field name is not among the edits that were seen, and it must survive the dialog
    // unchanged.
    EXPECT_EQ(field, L"n");
}

TEST_F(FilterModulesTest, CancelKeepsTheFilterAsItWas) {
    auto* filter = kiv::mvc3::IStringFilter::cast(make("kiv.mvc3.StringFilter"));
    ASSERT_NE(filter, nullptr);
    filter->setFilterValue(L"old");
    std::wstring value;
    {
        // This driver lives in its own block so that it is gone before the next dialog opens.
        // Having pressed once, it would close that dialog with -1 on its next tick.
        DialogDriver cancel(
            [](QDialog* dialog) {
                for (QLineEdit* edit : lineEditsOf(dialog)) edit->setText("new");
            },
            QStringLiteral("取消"));
        // The typed "new" is dropped: the result is RESULT_NONE and the value is still "old".
        EXPECT_EQ(filter->editFilter(), RESULT_NONE);
        filter->getFilterValue(value);
        EXPECT_EQ(value, L"old");
    }
    DialogDriver accept(
        [](QDialog* dialog) {
            for (QLineEdit* edit : lineEditsOf(dialog)) edit->setText(QStringLiteral("包含的"));
        },
        QStringLiteral("确定"));
    EXPECT_EQ(filter->editFilter(), RESULT_OK);
    filter->getFilterValue(value);
    EXPECT_EQ(value, L"包含的");
}

TEST_F(FilterModulesTest, TheDateDialogRoundTripsItsDates) {
    auto* filter = kiv::mvc3::IDateFilter::cast(make("kiv.mvc3.DateFilter"));
    ASSERT_NE(filter, nullptr);
    filter->setHasMinValue(true);
    filter->setMinValue(kiv::Date(2026, 1, 2));
    QString shown;
    DialogDriver driver(
        [&shown](QDialog* dialog) {
            QList<QDateEdit*> dates = dialog->findChildren<QDateEdit*>();
            // Sorted by height in the dialog, so index 0 is the lower bound and index 1 the upper
            // one.
            std::sort(dates.begin(), dates.end(), [dialog](QDateEdit* a, QDateEdit* b) {
                return a->mapTo(dialog, QPoint()).y() < b->mapTo(dialog, QPoint()).y();
            });
            if (dates.size() != 2) return;
            shown = dates[0]->date().toString(Qt::ISODate);
            // Only the date is set and no box is ticked here; getMaxValue() still returns it
            // below.
            dates[1]->setDate(QDate(2026, 12, 31));
        },
        QStringLiteral("确定"));
    EXPECT_EQ(filter->editFilter(), RESULT_OK);
    EXPECT_EQ(shown, QStringLiteral("2026-01-02"));
    kiv::Date low, high;
    filter->getMinValue(low);
    filter->getMaxValue(high);
    // value() packs the date as year, month and day digits: 2026-01-02 reads 20260102.
    EXPECT_EQ(low.value(), 20260102);
    EXPECT_EQ(high.value(), 20261231);
}

}  // namespace
