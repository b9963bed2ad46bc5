// Context menus built from data trees and the chosen command they hand back.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "log_testsupport.h"
#include "menu_testsupport.h"

namespace {

using kx::ContextMenu;
using kx::Data;

// Returns the new entry itself, so a test can chain one more value onto it, such as "enabled" or
// "icon".
Data& addAction(Data& menu, const std::string& command, const std::string& title) {
    Data& action = menu.push("action");
    action.setValue("command", command);
    action.setValue("title", title);
    return action;
}

// One line per entry: the text, "-" for a separator, ">" before a submenu's title.
std::vector<std::string> entries(const QMenu& menu) {
    std::vector<std::string> out;
    for (QAction* action : menu.actions()) {
        // Separators are tested first because they carry no title and would otherwise come out as
        // empty strings.
        if (action->isSeparator())
            out.push_back("-");
        else
            out.push_back((action->menu() ? ">" : "") + action->text().toStdString());
    }
    return out;
}

// Stands in for the modal loop: records the menu it was shown and triggers the entry named
// `pick` (nothing when empty).
class MenuDriver {
public:
    // Creates the application first, since QMenu is a widget and cannot exist without one. The
    // hook is static, so it serves every ContextMenu while this driver lives, and a second driver
    // at the same time would replace it.
    MenuDriver() {
        entitytest::ensureGuiApplication();
        ContextMenu::setExecHook([this](QMenu& menu, const QPoint& position) -> QAction* {
            ++shown;
            // The parameter hides the member of the same name, so this-> is required.
            this->position = position;
            shownEntries = entries(menu);
            // A null action is how the hook reports a dismissed menu; popup then returns false.
            QAction* action = pick.isEmpty() ? nullptr : menutest::findAction(menu, pick);
            if (action) {
                // The state must be read before trigger(), because triggering a checkable action
                // toggles it and a checked entry would then read as unchecked.
                checked = action->isChecked();
                enabled = action->isEnabled();
                hasIcon = !action->icon().isNull();
                // Written only when the picked entry has a submenu; after any other pick the list
                // from an earlier popup remains.
                if (action->menu()) subEntries = entries(*action->menu());
                action->trigger();
            }
            return action;
        });
    }
    // The hook captures this, so it has to be removed before the driver goes away, or the next
    // popup would call into a destroyed object.
    ~MenuDriver() { ContextMenu::setExecHook(nullptr); }
    // A copy's destructor would clear the hook while the original driver still relies on it.
    MenuDriver(const MenuDriver&) = delete;
    MenuDriver& operator=(const MenuDriver&) = delete;

    QString pick;
    // Counts over the driver's whole life, so a test that expects 0 needs a driver of its own.
    int shown = 0;
    QPoint position;
    std::vector<std::string> shownEntries;
    std::vector<std::string> subEntries;
    bool checked = false;
    bool enabled = false;
    bool hasIcon = false;
};

// The tree given to popup lands above the one pushed before it: a then b is shown as b, separator,
// a, with the order inside each group kept.
TEST(ContextMenu, EachPushGoesOnTopBehindOneSeparator) {
    MenuDriver driver;
    ContextMenu menu(static_cast<QWidget*>(nullptr), QPoint(30, 40));
    Data a("menu");
    addAction(a, "a1", "甲一");
    addAction(a, "a2", "甲二");
    menu.push(a);
    Data b("menu");
    addAction(b, "b1", "乙");
    // The pick belongs to the group pushed earlier, so the command must be found across all groups
    // and not just in the tree passed to popup.
    driver.pick = QStringLiteral("甲二");
    std::string command = "stale";
    EXPECT_TRUE(menu.popup(b, command));
    EXPECT_EQ(command, "a2");
    EXPECT_EQ(driver.shownEntries, (std::vector<std::string>{"乙", "-", "甲一", "甲二"}));
    EXPECT_EQ(driver.position, QPoint(30, 40)) << "no widget: the point is global";
}

TEST(ContextMenu, AFirstPopupHasNoLeadingSeparator) {
    MenuDriver driver;
    kx::Model model;
    kx::View view(model, nullptr);
    ContextMenu menu(view, QPoint(5, 6));
    EXPECT_EQ(menu.position(), QPoint(5, 6)) << "a view without a widget";
    Data items("menu");
    addAction(items, "only", "唯一");
    // An "sp" entry needs no values and turns into a separator.
    items.push("sp");
    addAction(items, "last", "最后");
    std::string command;
    // pick is still empty, so the hook returns null although the menu was shown.
    EXPECT_FALSE(menu.popup(items, command)) << "dismissed";
    EXPECT_TRUE(command.empty());
    EXPECT_EQ(driver.shownEntries, (std::vector<std::string>{"唯一", "-", "最后"}));
}

// Each case puts a sound entry before the broken one and picks the sound one, so a false result
// means the whole menu was withheld rather than just the bad entry dropped.
TEST(ContextMenu, MalformedEntriesSuppressTheMenuAndAreLogged) {
    struct Case {
        const char* name;
        const char* keyword;
        const char* command;
        const char* title;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"action without title", "action", "x", nullptr, L"action定义错误:"},
        {"action without command", "action", nullptr, "标题", L"action定义错误:"},
        {"menu without title", "menu", nullptr, nullptr, L"menu定义错误:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver and log catcher per case keep the shown count and the two expected log
        // lines from mixing with the previous case.
        MenuDriver driver;
        basetest::LogCatcher log;
        Data items("menu");
        addAction(items, "fine", "好");
        Data& bad = items.push(c.keyword);
        // A null in the table leaves the value out of the tree entirely; it is not stored as empty
        // text.
        if (c.command) bad.setValue("command", c.command);
        if (c.title) bad.setValue("title", c.title);
        std::string badText;
        // Taken once the entry has its final values, because the second log line must match this
        // text exactly.
        bad.writeToString(badText);

        ContextMenu menu(static_cast<QWidget*>(nullptr), QPoint());
        std::string command;
        driver.pick = QStringLiteral("好");
        EXPECT_FALSE(menu.popup(items, command));
        EXPECT_TRUE(command.empty());
        EXPECT_EQ(driver.shown, 0) << "nothing is shown";
        // Fatal on mismatch, since the checks below index both lines.
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_NE(log.lines()[0].text.find(c.message), std::wstring::npos);
        EXPECT_EQ(log.lines()[1].text, kx::toWString(badText));
        EXPECT_EQ(log.lines()[0].category, L"ContextMenu");
        EXPECT_EQ(log.lines()[0].level, 3);
    }
}

TEST(ContextMenu, AMalformedEntryInASubmenuFailsTheWholeMenu) {
    MenuDriver driver;
    basetest::LogCatcher log;
    Data items("menu");
    Data& sub = items.push("menu");
    sub.setValue("title", "子");
    sub.push("action").setValue("command", "no-title");
    ContextMenu menu(static_cast<QWidget*>(nullptr), QPoint());
    std::string command;
    EXPECT_FALSE(menu.popup(items, command));
    EXPECT_EQ(driver.shown, 0);
    // Two lines in total: the nested error is reported once and not again for the enclosing menu.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(ContextMenu, SubmenusStatesAndTheChosenCommand) {
    MenuDriver driver;
    Data items("menu");
    Data& sub = items.push("menu");
    sub.setValue("title", "对齐");
    addAction(sub, "align::left", "左对齐");
    Data& nested = sub.push("menu");
    nested.setValue("title", "更多");
    addAction(nested, "align::deep", "深处");
    Data& empty = items.push("menu");
    empty.setValue("title", "空");
    addAction(items, "off", "禁用").setValue("enabled", false);
    Data& check = addAction(items, "on", "选中");
    check.setValue("checkable", true);
    check.setValue("checked", true);
    // An unrecognised keyword is skipped even with a title, and unlike a malformed action it does
    // not suppress the menu.
    items.push("unknown").setValue("title", "不显示");

    struct Pick {
        const char* text;
        const char* command;
    };
    for (const Pick& p : {Pick{"左对齐", "align::left"}, Pick{"深处", "align::deep"},
                          Pick{"选中", "on"}, Pick{"空", ""}}) {
        SCOPED_TRACE(p.text);
        ContextMenu menu(static_cast<QWidget*>(nullptr), QPoint());
        driver.pick = QString::fromUtf8(p.text);
        std::string command = "stale";
        // Tests the first character of the expected command: for "空" it is the terminator, so
        // popup must return false and also replace "stale" with an empty string.
        EXPECT_EQ(menu.popup(items, command), *p.command != 0);
        EXPECT_EQ(command, p.command);
    }
    EXPECT_EQ(driver.shownEntries, (std::vector<std::string>{">对齐", ">空", "禁用", "选中"}));
    // Holds because "空" is the last pick in the loop; the earlier pick of "对齐" children never
    // selects a submenu entry itself.
    EXPECT_TRUE(driver.subEntries.empty()) << "the empty submenu";

    // The loop ended on "空", so the checked entry has to be picked again before its recorded state
    // can be examined.
    driver.pick = QStringLiteral("选中");
    ContextMenu checkedMenu(static_cast<QWidget*>(nullptr), QPoint());
    std::string command;
    checkedMenu.popup(items, command);
    EXPECT_TRUE(driver.checked);
    EXPECT_TRUE(driver.enabled);
    driver.pick = QStringLiteral("禁用");
    ContextMenu disabledMenu(static_cast<QWidget*>(nullptr), QPoint());
    disabledMenu.popup(items, command);
    EXPECT_FALSE(driver.enabled);
    EXPECT_FALSE(driver.checked);
}

TEST(ContextMenu, IconsResolveThroughAliasesOrAreLeftOff) {
    MenuDriver driver;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // The alias folder holds one icon; another lies just outside it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("inside")));
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("inside/icon.png"))));
    ASSERT_TRUE(image.save(folder.filePath(QStringLiteral("icon.png"))));
    // The alias points at the inner folder, so ":ctxmenutest/icon.png" means inside/icon.png.
    kx::appendResourceAlias(L"ctxmenutest",
                            folder.filePath(QStringLiteral("inside")).toStdWString());

    Data items("menu");
    addAction(items, "with", "有图标").setValue("icon", ":ctxmenutest/icon.png");
    addAction(items, "missing", "无图标").setValue("icon", ":ctxmenutest/none.png");
    // inside/../icon.png does exist on disk, so the absent icon shows that the path is refused,
    // not that the file is missing.
    addAction(items, "escape", "越界").setValue("icon", ":ctxmenutest/../icon.png");
    const struct {
        const char* title;
        bool icon;
    } expected[] = {{"有图标", true}, {"无图标", false}, {"越界", false}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.title);
        ContextMenu menu(static_cast<QWidget*>(nullptr), QPoint());
        driver.pick = QString::fromUtf8(e.title);
        std::string command;
        // True for all three titles: an icon that cannot be resolved costs the entry its picture,
        // not its place or its command.
        EXPECT_TRUE(menu.popup(items, command));
        EXPECT_EQ(driver.hasIcon, e.icon);
    }
}

TEST(ContextMenu, IgnoredGroupsAreNotSupported) {
    ContextMenu menu(static_cast<QWidget*>(nullptr), QPoint());
    EXPECT_TRUE(menu.support("object"));
    EXPECT_TRUE(menu.support(""));
    // Ignoring one group leaves the others alone, as the "view" check shows.
    menu.ignore("object");
    EXPECT_FALSE(menu.support("object"));
    EXPECT_TRUE(menu.support("view"));
}

// A menu class may replace the modal step itself.
class PickingMenu : public ContextMenu {
public:
    using ContextMenu::ContextMenu;
    int index = 0;

protected:
    QAction* exec(QMenu& menu, const QPoint&) override {
        // value() yields null for an index out of range, which then counts as a dismissal.
        // Separators occupy an index too.
        QAction* action = menu.actions().value(index);
        if (action) action->trigger();
        return action;
    }
};

TEST(ContextMenu, AnOverriddenExecStepPicksTheEntry) {
    // No MenuDriver is used here, so the application has to be created explicitly.
    entitytest::ensureGuiApplication();
    Data items("menu");
    addAction(items, "first", "一");
    items.push("sp");
    addAction(items, "second", "二");
    // The actions are first, separator, second at 0, 1 and 2. Index 1 returns a real action
    // without a command, and popup must still answer false with an empty string.
    for (const auto& [index, command] :
         std::vector<std::pair<int, std::string>>{{0, "first"}, {2, "second"}, {1, ""}}) {
        PickingMenu menu(static_cast<QWidget*>(nullptr), QPoint());
        menu.index = index;
        std::string chosen;
        EXPECT_EQ(menu.popup(items, chosen), !command.empty()) << index;
        EXPECT_EQ(chosen, command) << index;
    }
}

}  // namespace
