#pragma once
// Modal text editor for the text entities: a rich-text edit with editing, format and insert tool
// bars. Plain-text form: setPlainContent/plainText; full form: setHtml/html.

#include <QDialog>
#include <QFont>
#include <QString>
#include <QTextCharFormat>

#include "kivcommon/api.h"

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;
class QVBoxLayout;

class KIV_API HtmlEditor : public QDialog {
    Q_OBJECT
public:
    explicit HtmlEditor(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HtmlEditor() override;

    // Plain-text form: hides the format and insert tool bars, sets the font and the plain text
    // and resizes the dialog to 800 x 600.
    void setPlainContent(const QFont& font, const QString& text);
    QString plainText() const;

    // Full form: content as HTML.
    void setHtml(const QString& html);
    QString html() const;

public slots:
    void findNext();
    void NewFile();
    void OpenFile();
    void Save();
    void SaveAs();
    void SaveAsHtml();
    void Color();
    void Bold();
    void Italic();
    void UnderLine();
    void ALignment(QAction* action);
    void InsertImage();
    void InsertTable();
    void mergeFormat(QTextCharFormat format);
    void FontComBox(QString fontComStr);
    void FontSizeCom(QString fontSizeStr);
    void Find();
    void About();
    void AboutQt();
    void showCurrentCharFormatChanged(QTextCharFormat form);
    void OK();
    void Cancel();

private:
    void createActions();
    void createToolBars();
    void createLayout();
    void loadFile(const QString& fileName);
    bool saveFile(const QString& fileName);

    QString fileName_;
    QTextEdit* textEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QToolBar* editToolBar_ = nullptr;
    QToolBar* formatToolBar_ = nullptr;
    QToolBar* insertToolBar_ = nullptr;

    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* cutAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* boldAction_ = nullptr;
    QAction* italicAction_ = nullptr;
    QAction* underlineAction_ = nullptr;
    QAction* colorAction_ = nullptr;
    QAction* leftAction_ = nullptr;
    QAction* centerAction_ = nullptr;
    QAction* rightAction_ = nullptr;
    QAction* justifyAction_ = nullptr;
    QAction* imageAction_ = nullptr;
    QAction* tableAction_ = nullptr;
    QActionGroup* alignGroup_ = nullptr;

    QLabel* fontLabel_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    QFontComboBox* fontCombo_ = nullptr;
    QComboBox* sizeCombo_ = nullptr;

    // Find dialog widgets, made on the first Find.
    QDialog* findDialog_ = nullptr;
    QLineEdit* findEdit_ = nullptr;
    QLabel* findLabel_ = nullptr;
    QPushButton* findButton_ = nullptr;
    QVBoxLayout* findLayout_ = nullptr;
};
