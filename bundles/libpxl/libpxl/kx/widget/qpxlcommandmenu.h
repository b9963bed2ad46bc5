#pragma once
// The keyword menu of a command's wait: one entry per keyword of the prompt, each carrying the
// command string it stands for; the chosen one is read back after the menu closes.

#include <QMenu>
#include <QString>
#include <map>
#include <set>
#include <string>

#include "kivcommon/api.h"

class QAction;
class QPoint;
class QWidget;

class KIV_API QPxlCommandMenu : public QMenu {
    Q_OBJECT

public:
    explicit QPxlCommandMenu(QWidget* parent);
    QPxlCommandMenu();

    // A keyword entry whose command is the key's low 8 bits as one character; refused for key 0
    // and for a command already used.
    bool addCmdAction(const QString& label, wchar_t key);
    // An entry with an explicit command (the key is not consulted); refused for an empty or
    // used command.
    bool addCmdAction(const QString& label, wchar_t key, const std::string& command);

    // The chosen command; empty until an entry is triggered.
    const std::string& command() const { return command_; }
    int count() const { return static_cast<int>(entries_.size()); }

    // Shows the menu modally at the global position and returns when it closes.
    void popup_inloop(const QPoint& globalPos);

private slots:
    void onTriggered(QAction* action);

private:
    bool addEntry(const QString& label, const std::string& command);

    std::string command_;
    std::set<std::string> usedKeys_;
    std::map<QAction*, std::string> entries_;
};
