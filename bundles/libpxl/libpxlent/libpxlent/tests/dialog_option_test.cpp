// The view options dialog: loading a tree into its controls, each control writing its value into
// the working copy, the colour and file choosers, and closing it programmatically.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "command_testsupport.h"
#include "entity_testsupport.h"
#include "kivtest/filechoice.h"
#include "kx/data/data.h"
#include "libpxlent/dialogs/optiondialog.h"

namespace {

// Runs the action on the first modal widget of the type, from the loop that shows it; gives up
// after about ten seconds.
template <class T>
void whenModal(std::function<void(T&)> action) {
    // The timer is allocated on the heap because this function returns before the dialog opens. It
    // then fires inside the dialog's own event loop, so callers arm it before the call that
    // blocks.
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, action] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        // A modal widget of another type casts to null and counts as not there yet. The limit is
        // 2000 ticks of 5 ms, and after it the code below reports a failure.
        if (!modal && ++*ticks < 2000) return;
        // The timer is stopped before the action runs. An action that spins the event loop could
        // otherwise be started a second time by the next tick.
        timer->stop();
        timer->deleteLater();
        if (modal) {
            action(*modal);
        } else {
            ADD_FAILURE() << "no modal dialog showed";
        }
    });
    timer->start();
}

// Each test passes tree_ to the dialog with setData, works the controls as a user would, and reads
// the dialog's working copy back through copied(). The input tree stays separate from that copy,
// so it can serve as the reference for a round trip. The page section starts disabled, so tests of
// its controls switch it on first.
class OptionDialogTest : public ::testing::Test {
protected:
    OptionDialogTest() {
        // The application object has to exist before the first widget, so the dialog is created
        // here rather than in a member initialiser.
        entitytest::ensureGuiApplication();
        dialog_ = std::make_unique<OptionDialog>();
        tree_.get("display").setValue("grid", true);
        tree_.get("display").setValue("ruler", false);
        kx::Data& snap = tree_.get("snap");
        for (const char* name : {"grid", "ruler", "grip", "ortho"}) snap.setValue(name, 1);
        kx::Data& page = tree_.get("page");
        page.setValue("enable", false);
        // The fraction is deliberate: the field shows 1025, which lets the tests tell the stored
        // width from the rounded text.
        page.setValue("width", 1024.6);
        page.setValue("height", 768.0);
        // The colour is stored as one integer, alpha in the top byte followed by red, green and
        // blue. With alpha 0 this is 10 * 65536 + 20 * 256 + 30 = 660510.
        page.setValue("color", static_cast<long long>(QColor(10, 20, 30, 0).rgba()));
        page.setValue("image", "背景.png");
        page.setValue("fullscreen", true);
    }
    // The dialog is destroyed while fonts_ is still alive, so its teardown also falls within the
    // leak check pause. Declaring dialog_ after fonts_ gives the same order.
    ~OptionDialogTest() override { dialog_.reset(); }

    template <class T>
    T* child(const char* name) {
        T* found = dialog_->findChild<T*>(QLatin1String(name));
        // This check does not stop the test; it records the missing name, which identifies the
        // control if the caller then fails on the null pointer.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The dialog's working tree as the command copies it out.
    std::unique_ptr<kx::Data> copied() {
        // Each call fills a new tree, so a result is a snapshot that later clicks do not change.
        auto out = std::make_unique<kx::Data>();
        dialog_->copyDataTo(*out);
        return out;
    }

    // setText alone does not make a QLineEdit report a finished entry, so tests send Return
    // afterwards. sendEvent delivers the key directly and synchronously, with no need for focus or
    // a visible window.
    static void pressReturn(QLineEdit* edit) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &key);
    }

    kx::Data tree_{"options"};
    // Dialogs load fonts that fontconfig keeps to the end of the process.
    commandtest::LeakCheckPause fonts_;
    std::unique_ptr<OptionDialog> dialog_;
};

TEST_F(OptionDialogTest, ShowsTwoTabsAndLoadsTheTree) {
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral(" 选项"));
    auto* tabs = child<QTabWidget>("tabWidget");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("显示"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("页面设置"));

    dialog_->setData(tree_);
    EXPECT_TRUE(child<QCheckBox>("checkBox_Display_Grid")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("checkBox_Display_Ruler")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("checkBox_Display_Page")->isHidden());
    EXPECT_FALSE(child<QCheckBox>("pageEnableCB")->isChecked());
    EXPECT_EQ(child<QLineEdit>("lineEdit_Page_Width")->text(), QStringLiteral("1025"));
    EXPECT_EQ(child<QLineEdit>("lineEdit_Page_Height")->text(), QStringLiteral("768"));
    EXPECT_EQ(child<QLineEdit>("lineEdit_Page_Image")->text(), QStringLiteral("背景.png"));
    EXPECT_TRUE(child<QCheckBox>("checkBox_Page_Fullscreen")->isChecked());
    // The swatch is a plain widget that shows the colour through its palette's window role. The
    // comparison includes alpha, here 0.
    const QColor swatch = child<QWidget>("widget_Page_Color")->palette().color(QPalette::Window);
    EXPECT_EQ(swatch, QColor(10, 20, 30, 0));
    // The page controls follow "enable".
    for (const char* name : {"lineEdit_Page_Width", "lineEdit_Page_Height", "lineEdit_Page_Image",
                             "checkBox_Page_Fullscreen", "widget_Page_Color",
                             "pushButton_Page_ColorSelect", "pushButton_Page_ImageSelect"})
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;

    // Unchanged, the tree comes back as it went in, snap values and keyword included.
    EXPECT_TRUE(kx::Data::compare(*copied(), tree_, true));
}

TEST_F(OptionDialogTest, EnablingThePageWritesAtOnce) {
    dialog_->setData(tree_);
    // click toggles the box and emits clicked, as a user's press does; setChecked would not emit
    // clicked.
    child<QCheckBox>("pageEnableCB")->click();
    EXPECT_TRUE(child<QLineEdit>("lineEdit_Page_Width")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("pushButton_Page_ColorSelect")->isEnabled());
    // The default passed to getBool is the opposite of the expected value, so a missing entry
    // fails the check instead of passing by accident.
    EXPECT_TRUE(copied()->const_at("page").getBool("enable", false));
    child<QCheckBox>("pageEnableCB")->click();
    EXPECT_FALSE(copied()->const_at("page").getBool("enable", true));
}

TEST_F(OptionDialogTest, EachControlWritesItsValue) {
    dialog_->setData(tree_);
    // This click must come first. The page controls start disabled, and click on a disabled button
    // does nothing, so the fullscreen step below would have no effect.
    child<QCheckBox>("pageEnableCB")->click();
    child<QCheckBox>("checkBox_Display_Grid")->click();
    child<QCheckBox>("checkBox_Display_Ruler")->click();
    child<QCheckBox>("checkBox_Page_Fullscreen")->click();
    // The snap entries were loaded as the integer 1, and only ortho is clicked here. After the
    // click it still has to read as true.
    child<QCheckBox>("checkBox_Snap_Ortho")->click();
    auto* image = child<QLineEdit>("lineEdit_Page_Image");
    image->setText(QStringLiteral("新.jpg"));
    pressReturn(image);

    const std::unique_ptr<kx::Data> out = copied();
    EXPECT_FALSE(out->const_at("display").getBool("grid", true));
    EXPECT_TRUE(out->const_at("display").getBool("ruler", false));
    EXPECT_FALSE(out->const_at("page").getBool("fullscreen", true));
    EXPECT_EQ(out->const_at("page").getString("image", ""), "新.jpg");
    EXPECT_TRUE(out->const_at("snap").getBool("ortho", false));
}

TEST_F(OptionDialogTest, PageSizeTakesOnlyAcceptedNumbers) {
    dialog_->setData(tree_);
    child<QCheckBox>("pageEnableCB")->click();
    auto* width = child<QLineEdit>("lineEdit_Page_Width");
    auto* height = child<QLineEdit>("lineEdit_Page_Height");
    // Untouched: the loaded value stays, not the shown rounding.
    EXPECT_DOUBLE_EQ(copied()->const_at("page").getReal("width", 0), 1024.6);

    struct Case {
        QLineEdit* edit;
        const char* key;
        QString text;
        double stored;
    };
    // The rows build on each other. 800.25 is accepted, then 20000 and 1.234 are refused and leave
    // 800.25 in place; likewise -5 leaves the height at 600.
    const Case cases[] = {
        {width, "width", QStringLiteral("800.25"), 800.25},
        {width, "width", QStringLiteral("20000"), 800.25},
        {width, "width", QStringLiteral("1.234"), 800.25},
        {height, "height", QStringLiteral("600"), 600},
        {height, "height", QStringLiteral("-5"), 600},
    };
    for (const Case& c : cases) {
        c.edit->setText(c.text);
        pressReturn(c.edit);
        EXPECT_DOUBLE_EQ(copied()->const_at("page").getReal(c.key, 0), c.stored)
            << c.text.toStdString();
    }
}

TEST_F(OptionDialogTest, ColourChooserWritesOnlyAChosenColour) {
    dialog_->setData(tree_);
    child<QCheckBox>("pageEnableCB")->click();
    auto* button = child<QPushButton>("pushButton_Page_ColorSelect");
    // The stored colour is read before the chooser opens, as the reference for the cancelled
    // round.
    const long long before = copied()->const_at("page").getInt("color", -1);

    QString title;
    // The handler is armed before the click because the click does not return until the chooser
    // has closed. The title is captured by reference and checked after that.
    whenModal<QColorDialog>([&title](QColorDialog& chooser) {
        title = chooser.windowTitle();
        chooser.reject();
    });
    button->click();
    EXPECT_EQ(title, QStringLiteral("选择页面背景颜色"));
    EXPECT_EQ(copied()->const_at("page").getInt("color", -1), before);

    // A half-transparent colour shows that alpha reaches both the stored integer and the swatch;
    // an opaque one would not reveal its loss.
    const QColor chosen(200, 100, 50, 128);
    whenModal<QColorDialog>([chosen](QColorDialog& chooser) {
        EXPECT_TRUE(chooser.testOption(QColorDialog::ShowAlphaChannel));
        chooser.setCurrentColor(chosen);
        chooser.accept();
    });
    button->click();
    EXPECT_EQ(copied()->const_at("page").getInt("color", -1),
              static_cast<long long>(chosen.rgba()));
    EXPECT_EQ(child<QWidget>("widget_Page_Color")->palette().color(QPalette::Window), chosen);
}

TEST_F(OptionDialogTest, ImageChooserFillsThePath) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.png"));
    // The file has to exist for the chooser to pick it. Its pixels are left unset, since nothing
    // here looks at the picture.
    QImage(2, 2, QImage::Format_ARGB32).save(file);
    dialog_->setData(tree_);
    child<QCheckBox>("pageEnableCB")->click();
    auto* button = child<QPushButton>("pushButton_Page_ImageSelect");

    // The cancelled round comes first, while the path still holds the loaded name, so an unwanted
    // write would be noticed.
    whenModal<QFileDialog>([](QFileDialog& chooser) { chooser.reject(); });
    button->click();
    EXPECT_EQ(copied()->const_at("page").getString("image", ""), "背景.png");

    whenModal<QFileDialog>(
        [file](QFileDialog& chooser) { kivtest::chooseFileAndAccept(chooser, file); });
    button->click();
    EXPECT_EQ(child<QLineEdit>("lineEdit_Page_Image")->text(), file);
    EXPECT_EQ(copied()->const_at("page").getString("image", ""), file.toStdString());
}

TEST_F(OptionDialogTest, ButtonsCloseTheModalDialog) {
    struct Case {
        const char* button;
        int result;
    };
    // One dialog object serves both rounds. It is loaded again each time, and exec has to return
    // the result of the current button rather than the one left from the round before.
    for (const Case& c : {Case{"OKButton", 1}, Case{"CancelButton", 0}}) {
        dialog_->setData(tree_);
        const char* name = c.button;
        // Here the dialog under test is itself the modal widget being waited for, so its button is
        // pressed from within its own exec.
        whenModal<OptionDialog>([name](OptionDialog& shown) {
            shown.findChild<QPushButton*>(QLatin1String(name))->click();
        });
        dialog_->setModal(true);
        EXPECT_EQ(dialog_->exec(), c.result) << c.button;
    }
}

}  // namespace
