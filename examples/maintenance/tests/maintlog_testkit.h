#pragma once
// For the maintenance log's tests: the desktop run in the test's process as the program runs it
// (the run tree's bundles, the alias "prj" on the examples folder, the account store and the
// database in the test's folder), a walk of steps on the desktop's event loop, and the widgets
// and components of the main window found by what the user sees.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kivtest/kpccall.h"
#include "kivtest/supportbundles.h"
#include "kivtest/tempdir.h"

namespace maintlogtest {

inline QString qs(const wchar_t* text) {
    return QString::fromWCharArray(text);
}

// The shown modal dialog that has a button labelled `button`, or null.
inline QDialog* dialogWithButton(const QString& button) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
            if (candidate->text() == button) return dialog;
        }
    }
    return nullptr;
}

inline QAbstractButton* buttonIn(QWidget* root, const QString& label) {
    if (root == nullptr) return nullptr;
    for (QAbstractButton* candidate : root->findChildren<QAbstractButton*>()) {
        if (candidate->text() == label) return candidate;
    }
    return nullptr;
}

inline QLabel* labelIn(QWidget* root, const QString& text) {
    if (root == nullptr) return nullptr;
    for (QLabel* candidate : root->findChildren<QLabel*>()) {
        if (candidate->text() == text) return candidate;
    }
    return nullptr;
}

// The widget right of a caption in the same form row (the modules place each input there); a
// hidden sibling over the row (the view's design layer outside design mode) is none.
inline QWidget* inputBeside(QWidget* root, const QString& caption) {
    QLabel* label = labelIn(root, caption);
    if (label == nullptr || label->parentWidget() == nullptr) return nullptr;
    const QPoint probe(label->geometry().right() + 12, label->geometry().center().y());
    for (QObject* child : label->parentWidget()->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling != nullptr && sibling != label && !sibling->isHidden() &&
            sibling->geometry().contains(probe)) {
            return sibling;
        }
    }
    return nullptr;
}

// The line edit of a caption's input (the input itself or its first line edit).
inline QLineEdit* lineEditBeside(QWidget* root, const QString& caption) {
    QWidget* input = inputBeside(root, caption);
    if (auto* edit = qobject_cast<QLineEdit*>(input)) return edit;
    return input != nullptr ? input->findChild<QLineEdit*>() : nullptr;
}

// Types a text as key presses (characters outside ASCII as key events that carry their text).
inline void typeInto(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The shown main window, or null.
inline QMainWindow* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QMainWindow*>(widget);
        if (window != nullptr && window->isVisible()) return window;
    }
    return nullptr;
}

// The module the desktop shows: the runtime workbench (one a process) holds it in its slot.
inline kiv::IComponent* shownModule() {
    kiv::IComponent* workbench =
        kiv::createComponent(std::string("kiv.bworkbench.Workbench"), nullptr);
    if (workbench == nullptr) return nullptr;
    std::vector<kiv::IComponent*> modules;
    workbench->getPlugs("module", modules);
    workbench->release();  // the one reference made here; the desktop holds its own
    return modules.empty() ? nullptr : modules.front();
}

inline kiv::IComponent* memberOf(kiv::IComponent* module, const std::string& path) {
    kiv::IComponent* found = nullptr;
    std::string key = path;
    if (module == nullptr ||
        kivtest::call(module, "getComponentByPath", key, found) != kiv::RESULT_OK) {
        return nullptr;
    }
    return found;
}

// Steps run one after another on the running event loop, each polled until it answers true;
// past the deadline the walk fails and ends what still shows, so that a failing test ends.
class Walk {
public:
    using Step = std::pair<std::string, std::function<bool()>>;

    explicit Walk(std::vector<Step> steps, std::chrono::seconds limit = std::chrono::seconds(120))
        : steps_(std::move(steps)), deadline_(std::chrono::steady_clock::now() + limit) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { turn(); });
        timer_.start();
    }
    bool finished() const { return next_ == steps_.size(); }
    std::string stuckAt() const { return finished() ? std::string() : steps_[next_].first; }

private:
    void turn() {
        if (finished()) return timer_.stop();
        if (std::chrono::steady_clock::now() > deadline_) return giveUp();
        if (steps_[next_].second()) ++next_;
    }
    void giveUp() {
        timer_.stop();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                dialog->done(0);
            }
        }
        if (QMainWindow* window = mainWindow()) window->close();
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    QTimer timer_;
};

// Each stored object of a table the database servlet stored, read from the SQLite file as
// another program reads it (the table store's binary form in the row's blob), in row order.
inline void forEachStored(const std::string& database, const char* table,
                          const std::function<void(const kiv::BTable&, int)>& visit) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* row = nullptr;
    const char* query = "SELECT metaid, data FROM \"数据集表\" WHERE name = ?";
    if (sqlite3_prepare_v2(db, query, -1, &row, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(row, 1, table, -1, SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_step(row) == SQLITE_ROW) {
        const std::string metaId = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        kiv::ByteArray bytes;
        bytes.create(static_cast<const unsigned char*>(sqlite3_column_blob(row, 1)),
                     static_cast<unsigned>(sqlite3_column_bytes(row, 1)));
        kiv::BTable stored;
        stored.create(kiv::BTableType(0));
        stored.setMetaDefine(kiv::toWString(metaId));
        bytes.setPosition(0);
        if (bytes.getLength() == 0 || stored.readData(bytes, true)) {
            for (int i = 0; i < stored.count(); ++i) visit(stored, i);
        }
    }
    sqlite3_finalize(row);
    sqlite3_close(db);
}

// Runs a statement on the database file as another program would; false when it fails.
inline bool execSql(const std::string& database, const char* statement) {
    sqlite3* db = nullptr;
    const bool done =
        sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

// The values of one field of a stored table, in row order.
template <class T>
std::vector<T> storedValues(const std::string& database, const char* table,
                            const std::wstring& field) {
    std::vector<T> values;
    forEachStored(database, table, [&](const kiv::BTable& stored, int i) {
        T value{};
        stored.getValue(i, field, value);
        values.push_back(value);
    });
    return values;
}

// Whether each stored object of a table has a value in the field, in row order.
inline std::vector<bool> storedIsSet(const std::string& database, const char* table,
                                     const std::wstring& field) {
    std::vector<bool> set;
    forEachStored(database, table, [&](const kiv::BTable& stored, int i) {
        kiv::BField value;
        set.push_back(stored.getValue(i, field, value) && value.isValueValid());
    });
    return set;
}

inline std::vector<std::wstring> storedTexts(const std::string& database, const char* table,
                                             const std::wstring& field) {
    return storedValues<std::wstring>(database, table, field);
}

// What pdftotext (poppler-utils) reads of a PDF file, and pdfinfo's page count (-1 without one).
inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
        ::pclose(pipe);
    }
    return out;
}
inline std::string pdfText(const std::string& file) {
    return commandOutput("pdftotext -layout '" + file + "' - 2>/dev/null");
}
inline int pdfPages(const std::string& file) {
    const std::string info = commandOutput("pdfinfo '" + file + "' 2>/dev/null");
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

}  // namespace maintlogtest
