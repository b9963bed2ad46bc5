#pragma once
// PXLFolderHelper: the Qt object that receives the signals of the library browser's tool box,
// lists, palette and library menu on its behalf, and keeps the option record
// "kiv.pxlt.option" with its "lastLibs" (the libraries open at the last exit).

#include <QMenu>
#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"

class QAction;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace kiv::pxlt {

class PXLFolderImpl;

class PXLFolderHelper : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kOptionSection = "kiv.pxlt.option";

    explicit PXLFolderHelper(PXLFolderImpl& browser);

    void attachLibMenu(const data::Record& tree, QPushButton* button);
    void buildLibMenu(QMenu* menu, const data::Record& node);
    static bool folderHasLib(const data::Record& node);
    bool isLastLib(const std::string& id) const;
    // Whether the program ever recorded its open libraries (not before its first start).
    bool hasLastLibs() const;
    void rememberLastLib(const std::string& id) { rememberLastLibs({id}); }
    // Adds the ids not yet remembered, the option written once.
    void rememberLastLibs(const std::vector<std::string>& ids);
    void forgetLastLib(const std::string& id);
    static bool setLibChecked(QWidget* menu, const std::string& id, bool checked);
    bool setLibChecked(const std::string& id, bool checked) {
        return setLibChecked(&libMenu_, id, checked);
    }
    void setCommandTarget(IComponent* editor) { commandTarget_.assign(editor); }
    void saveOption();
    // Reads the option record afresh.
    void readOption();
    QMenu& libMenu() { return libMenu_; }
    // Opens the library's page as checking it in the menu does, and makes it the open page.
    bool showLibrary(const std::string& id);
    // The menu's last entry, which makes a new library (component designer only); null else.
    QAction* newLibraryAction() const { return newLibraryAction_; }
    // Asks for a new library's name; false when the user cancelled. Tests put their answer.
    static std::function<bool(QWidget* parent, std::wstring& name)>& libraryNameQuestion();
    // Asks for the name, makes the library and tells the user how it went.
    void newLibrary();

public Q_SLOTS:
    void onToolBoxCurrentChanged(int index);
    void onToolBoxWidgetClosed(QWidget* widget);
    void onLibMenuHovered(QAction* action);
    void onLibMenuTriggered(QAction* action);
    void onListWidgetItemClicked(QListWidgetItem* item);
    void onListWidgetItemDoubleClicked(QListWidgetItem* item);
    void onCommandListWidgetItemClicked(QListWidgetItem* item);

private:
    PXLFolderImpl& browser_;
    QMenu libMenu_;
    QAction* newLibraryAction_ = nullptr;
    ComponentWeakHandle commandTarget_;
    data::Record option_;
};

}  // namespace kiv::pxlt
