/*
 * Provides a text editor dialog that works on rich text, exchanged with the caller as HTML, or on
 * plain text with the formatting tools hidden. The caller fills it with one of the setters, runs
 * it and reads the text back through the matching getter. Toolbar handlers push formats into the
 * text edit, and its format signal updates the font, size and style controls in return.
 * Construction has a fixed order: actions, toolbars, layout, then connections. Images go in by
 * resource alias and are loaded by the alias document, while opening and saving files handles
 * plain text only.
 */
#include "libpxlent/dialogs/htmleditor.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>
#include <QTextTable>
#include <QTextTableFormat>
#include <QToolBar>
#include <QVBoxLayout>

#include "libpxlent/dialogs/aliastextdocument.h"

namespace {

// The owner becomes the Qt parent and deletes the action. The icon is a file name inside the
// embedded resources, and the object name lets the action be looked up.
QAction* makeAction(QWidget* owner, const char* name, const QString& text, const QString& icon,
                    const QString& statusTip) {
    auto* action =
        new QAction(QIcon(QStringLiteral(":/HtmlEditor/Resources/") + icon), text, owner);
    action->setObjectName(QLatin1String(name));
    action->setStatusTip(statusTip);
    return action;
}

}  // namespace

HtmlEditor::HtmlEditor(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setWindowIcon(QIcon(QStringLiteral(":/images/textEditor.png")));
    setWindowTitle(QStringLiteral("文本编辑器"));

    textEdit_ = new QTextEdit(this);
    textEdit_->setObjectName(QStringLiteral("textEdit"));
    // Installed before any content arrives, so that images in later HTML are loaded through the
    // alias rules. Its parent is the text edit, which therefore deletes it.
    textEdit_->setDocument(new kx::AliasTextDocument(textEdit_));

    // Each step uses what the one before created: toolbars take the actions, the layout takes the
    // toolbars, and the connections below need the buttons and combo boxes as well.
    createActions();
    createToolBars();
    createLayout();

    connect(okButton_, &QPushButton::clicked, this, &HtmlEditor::OK);
    connect(cancelButton_, &QPushButton::clicked, this, &HtmlEditor::Cancel);
    connect(undoAction_, &QAction::triggered, textEdit_, &QTextEdit::undo);
    connect(redoAction_, &QAction::triggered, textEdit_, &QTextEdit::redo);
    connect(cutAction_, &QAction::triggered, textEdit_, &QTextEdit::cut);
    connect(copyAction_, &QAction::triggered, textEdit_, &QTextEdit::copy);
    connect(pasteAction_, &QAction::triggered, textEdit_, &QTextEdit::paste);
    // textActivated is sent for a choice by the user, not for setCurrentIndex(), so
    // showCurrentCharFormatChanged() can update the boxes without triggering the font handlers.
    connect(fontCombo_, &QComboBox::textActivated, this, &HtmlEditor::FontComBox);
    connect(sizeCombo_, &QComboBox::textActivated, this, &HtmlEditor::FontSizeCom);
    connect(textEdit_, &QTextEdit::currentCharFormatChanged, this,
            &HtmlEditor::showCurrentCharFormatChanged);
    connect(colorAction_, &QAction::triggered, this, &HtmlEditor::Color);
    // In the same way triggered is not sent by setChecked(), so showing the format at the cursor
    // does not apply it again.
    connect(boldAction_, &QAction::triggered, this, &HtmlEditor::Bold);
    connect(italicAction_, &QAction::triggered, this, &HtmlEditor::Italic);
    connect(underlineAction_, &QAction::triggered, this, &HtmlEditor::UnderLine);
    connect(alignGroup_, &QActionGroup::triggered, this, &HtmlEditor::ALignment);
    connect(imageAction_, &QAction::triggered, this, &HtmlEditor::InsertImage);
    connect(tableAction_, &QAction::triggered, this, &HtmlEditor::InsertTable);
}

HtmlEditor::~HtmlEditor() = default;

void HtmlEditor::createActions() {
    // Editing keys are the platform's standard sequences.
    undoAction_ = makeAction(this, "undo", QStringLiteral("撤销"), QStringLiteral("undo.png"),
                             QStringLiteral("撤销"));
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_ = makeAction(this, "redo", QStringLiteral("恢复"), QStringLiteral("redo.png"),
                             QStringLiteral("恢复"));
    redoAction_->setShortcut(QKeySequence::Redo);
    cutAction_ = makeAction(this, "cut", QStringLiteral("剪切"), QStringLiteral("cut.png"),
                            QStringLiteral("剪切"));
    cutAction_->setShortcut(QKeySequence::Cut);
    copyAction_ = makeAction(this, "copy", QStringLiteral("复制"), QStringLiteral("copy.png"),
                             QStringLiteral("复制"));
    copyAction_->setShortcut(QKeySequence::Copy);
    pasteAction_ = makeAction(this, "paste", QStringLiteral("粘贴"), QStringLiteral("paste.png"),
                              QStringLiteral("粘贴"));
    pasteAction_->setShortcut(QKeySequence::Paste);

    boldAction_ = makeAction(this, "bold", QStringLiteral("粗体"), QStringLiteral("bold.png"),
                             QStringLiteral("粗体字"));
    // A checkable action flips its state before triggered is sent, so the style handlers read the
    // new state with isChecked().
    boldAction_->setCheckable(true);
    italicAction_ = makeAction(this, "italic", QStringLiteral("斜体"), QStringLiteral("italic.png"),
                               QStringLiteral("斜体字"));
    italicAction_->setCheckable(true);
    underlineAction_ = makeAction(this, "underline", QStringLiteral("下划线"),
                                  QStringLiteral("underline.png"), QStringLiteral("下划线"));
    underlineAction_->setCheckable(true);
    // No shortcut: the copy key must stay unambiguous.
    colorAction_ = makeAction(this, "color", QStringLiteral("颜色"), QStringLiteral("color.png"),
                              QStringLiteral("颜色编辑"));

    alignGroup_ = new QActionGroup(this);
    // Exclusive, so checking one alignment unchecks the others. The group's own signal passes the
    // chosen action, and one handler serves all four.
    alignGroup_->setExclusive(true);
    leftAction_ = makeAction(this, "left", QStringLiteral("左对齐"), QStringLiteral("left.png"),
                             QStringLiteral("左对齐"));
    centerAction_ = makeAction(this, "center", QStringLiteral("居中对齐"),
                               QStringLiteral("center.png"), QStringLiteral("居中对齐"));
    rightAction_ = makeAction(this, "right", QStringLiteral("右对齐"), QStringLiteral("right.png"),
                              QStringLiteral("右对齐"));
    justifyAction_ = makeAction(this, "justify", QStringLiteral("两端对齐"),
                                QStringLiteral("justify.png"), QStringLiteral("两端对齐"));
    for (QAction* action : {leftAction_, centerAction_, rightAction_, justifyAction_}) {
        action->setCheckable(true);
        alignGroup_->addAction(action);
    }

    imageAction_ = makeAction(this, "image", QStringLiteral("插入图片"),
                              QStringLiteral("image.png"), QStringLiteral("插入图片"));
    tableAction_ = makeAction(this, "table", QStringLiteral("插入表格"),
                              QStringLiteral("table.png"), QStringLiteral("插入表格"));
}

// The dialog is no main window, so the toolbars are plain child widgets here and createLayout()
// has to place them.
void HtmlEditor::createToolBars() {
    editToolBar_ = new QToolBar(QStringLiteral("编辑(&E)"), this);
    editToolBar_->setObjectName(QStringLiteral("editToolBar"));
    editToolBar_->addAction(undoAction_);
    editToolBar_->addAction(redoAction_);
    editToolBar_->addSeparator();
    editToolBar_->addAction(cutAction_);
    editToolBar_->addAction(copyAction_);
    editToolBar_->addAction(pasteAction_);

    formatToolBar_ = new QToolBar(QStringLiteral("格式(&S)"), this);
    formatToolBar_->setObjectName(QStringLiteral("formatToolBar"));
    formatToolBar_->addAction(boldAction_);
    formatToolBar_->addAction(italicAction_);
    formatToolBar_->addAction(underlineAction_);
    formatToolBar_->addSeparator();
    formatToolBar_->addAction(colorAction_);
    formatToolBar_->addSeparator();
    formatToolBar_->addAction(leftAction_);
    formatToolBar_->addAction(centerAction_);
    formatToolBar_->addAction(rightAction_);
    formatToolBar_->addAction(justifyAction_);
    formatToolBar_->addSeparator();
    fontLabel_ = new QLabel(QStringLiteral(" 字体 "), formatToolBar_);
    formatToolBar_->addWidget(fontLabel_);
    fontCombo_ = new QFontComboBox(formatToolBar_);
    fontCombo_->setObjectName(QStringLiteral("fontCombo"));
    // Only scalable families are listed; text in another font finds no entry when the format is
    // shown back.
    fontCombo_->setFontFilters(QFontComboBox::ScalableFonts);
    fontCombo_->setStatusTip(QStringLiteral("字体设置"));
    formatToolBar_->addWidget(fontCombo_);
    sizeLabel_ = new QLabel(QStringLiteral(" 字号 "), formatToolBar_);
    formatToolBar_->addWidget(sizeLabel_);
    sizeCombo_ = new QComboBox(formatToolBar_);
    sizeCombo_->setObjectName(QStringLiteral("sizeCombo"));
    // The sizes are stored as text, and showCurrentCharFormatChanged() finds them by comparing
    // text in the same number format.
    for (int size : QFontDatabase::standardSizes()) sizeCombo_->addItem(QString::number(size));
    sizeCombo_->setStatusTip(QStringLiteral("字号设置"));
    formatToolBar_->addWidget(sizeCombo_);

    insertToolBar_ = new QToolBar(QStringLiteral("插入(&I)"), this);
    insertToolBar_->setObjectName(QStringLiteral("insertToolBar"));
    insertToolBar_->addAction(imageAction_);
    insertToolBar_->addAction(tableAction_);
}

void HtmlEditor::createLayout() {
    okButton_ = new QPushButton(QStringLiteral("确定"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_ = new QPushButton(QStringLiteral("取消"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 5);
    auto* bars = new QHBoxLayout;
    bars->addWidget(editToolBar_);
    bars->addWidget(formatToolBar_);
    bars->addWidget(insertToolBar_);
    main->addLayout(bars);
    main->addWidget(textEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 5, 0);
    // The expanding spacer takes up the free width and keeps both buttons at the right edge.
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    main->addLayout(buttons);
}

// Hides the format and insert bars, so that only undo, redo and the clipboard actions remain for
// text that is read back with plainText().
void HtmlEditor::setPlainContent(const QFont& font, const QString& text) {
    formatToolBar_->hide();
    insertToolBar_->hide();
    textEdit_->setFont(font);
    textEdit_->setPlainText(text);
    resize(800, 600);
}

QString HtmlEditor::plainText() const {
    return textEdit_->toPlainText();
}

void HtmlEditor::setHtml(const QString& html) {
    textEdit_->setHtml(html);
}

// Qt returns a complete HTML document with its own header and styles, so the result need not equal
// the string given to setHtml() even when nothing was edited.
QString HtmlEditor::html() const {
    return textEdit_->toHtml();
}

void HtmlEditor::findNext() {
    // The input field exists only after Find() has built its dialog.
    if (!findEdit_) return;
    // Without a match the cursor stays where it was and the label keeps its last text.
    if (!textEdit_->find(findEdit_->text(), QTextDocument::FindBackward)) return;
    const QTextCursor cursor = textEdit_->textCursor();
    if (!findLabel_) findLabel_ = new QLabel(this);
    findLabel_->setText(QStringLiteral("查找目标在,行号:%1 列号:%2!")
                            .arg(cursor.blockNumber())
                            .arg(cursor.columnNumber()));
}

void HtmlEditor::NewFile() {
    auto* editor = new HtmlEditor;
    // The new window has no parent, so closing it is what frees it.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
}

void HtmlEditor::OpenFile() {
    const QString name = QFileDialog::getOpenFileName(
        this, QStringLiteral("打开文件"), QStringLiteral("/"), QStringLiteral("allFile(*.*)"));
    if (name.isEmpty()) return;
    fileName_ = name;
    // An empty editor takes the file itself; otherwise the text here stays and a second window
    // opens.
    if (textEdit_->document()->isEmpty()) {
        loadFile(name);
        return;
    }
    auto* editor = new HtmlEditor;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // The other window needs the path as well, so that its Save() writes to this file without
    // asking for a name.
    editor->fileName_ = name;
    editor->show();
    editor->loadFile(name);
}

// The content is inserted as plain text, so an HTML file shows its source. If the file cannot be
// opened, the present text is left alone.
void HtmlEditor::loadFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QFile::ReadOnly | QFile::Text)) {
        QMessageBox::warning(
            this, QStringLiteral("多文档编辑器"),
            QStringLiteral("不可以打开文件%1:\n%2").arg(fileName, file.errorString()),
            QMessageBox::Ok);
        return;
    }
    QTextStream in(&file);
    // Override cursors form a stack, so each one set needs its own restore; a return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    textEdit_->setPlainText(in.readAll());
    QApplication::restoreOverrideCursor();
}

bool HtmlEditor::saveFile(const QString& fileName) {
    // Written beside the target and renamed over it, so a failed write keeps the old file.
    QSaveFile file(fileName);
    if (!file.open(QFile::WriteOnly | QFile::Text)) {
        QMessageBox::warning(
            this, QStringLiteral("多文档编辑器"),
            QStringLiteral("不可以写入文件%1:/n%2").arg(fileName, file.errorString()),
            QMessageBox::Ok);
        return false;
    }
    // What follows writes toPlainText(), so fonts, colours, images and tables do not reach the
    // file.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // The block destroys the stream before the commit, which flushes its buffer into the file.
        // Without it the committed file could lack text.
        QTextStream out(&file);
        out << textEdit_->toPlainText();
    }
    // Only this call replaces the target. It also returns false when an earlier write failed, so
    // the single result covers the whole save.
    const bool saved = file.commit();
    QApplication::restoreOverrideCursor();
    // Tested after the cursor is restored, so the message box does not appear under a wait cursor.
    if (!saved) {
        QMessageBox::warning(
            this, QStringLiteral("多文档编辑器"),
            QStringLiteral("不可以写入文件%1:/n%2").arg(fileName, file.errorString()),
            QMessageBox::Ok);
    }
    return saved;
}

void HtmlEditor::Save() {
    // An editor that has no path yet asks for one; afterwards the same path is written without a
    // dialog.
    if (fileName_.isEmpty()) {
        SaveAs();
        return;
    }
    saveFile(fileName_);
}

void HtmlEditor::SaveAs() {
    const QString name =
        QFileDialog::getSaveFileName(this, QStringLiteral("另存为"), QStringLiteral("未命名.txt"));
    // A cancelled dialog gives an empty name; the present path is then kept and nothing is
    // written.
    if (name.isEmpty()) return;
    fileName_ = name;
    saveFile(name);
}

// Shows the HTML source of the text in a modal window. No file is written, and changes made there
// are dropped when the local dialog goes out of scope.
void HtmlEditor::SaveAsHtml() {
    QDialog source(this);
    auto* layout = new QVBoxLayout(&source);
    auto* view = new QTextEdit(&source);
    view->setPlainText(textEdit_->toHtml());
    layout->addWidget(view);
    source.exec();
}

void HtmlEditor::Color() {
    const QColor color = QColorDialog::getColor(Qt::blue, this);
    // Cancelling the colour dialog gives an invalid colour, which must not be merged.
    if (!color.isValid()) return;
    // The format holds nothing but the property set here, so merging it leaves font, size and the
    // other attributes of the text unchanged. The style handlers below work the same way.
    QTextCharFormat format;
    format.setForeground(QBrush(color));
    textEdit_->mergeCurrentCharFormat(format);
}

void HtmlEditor::Bold() {
    QTextCharFormat format;
    format.setFontWeight(boldAction_->isChecked() ? QFont::Bold : QFont::Normal);
    // Applies to the selection if there is one, otherwise to what is typed next.
    textEdit_->mergeCurrentCharFormat(format);
}

void HtmlEditor::Italic() {
    QTextCharFormat format;
    format.setFontItalic(italicAction_->isChecked());
    textEdit_->mergeCurrentCharFormat(format);
}

void HtmlEditor::UnderLine() {
    QTextCharFormat format;
    format.setFontUnderline(underlineAction_->isChecked());
    textEdit_->mergeCurrentCharFormat(format);
}

// Compares the action passed by the group with the four known ones; the alignment applies to the
// paragraph at the cursor or to those in the selection.
void HtmlEditor::ALignment(QAction* action) {
    if (action == leftAction_)
        textEdit_->setAlignment(Qt::AlignLeft);
    else if (action == centerAction_)
        textEdit_->setAlignment(Qt::AlignCenter);
    else if (action == rightAction_)
        textEdit_->setAlignment(Qt::AlignRight);
    else if (action == justifyAction_)
        textEdit_->setAlignment(Qt::AlignJustify);
}

void HtmlEditor::InsertImage() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("insert image"), QStringLiteral("/"), QStringLiteral("png(*.png)"));
    if (path.isEmpty()) return;
    // Images are referenced through resource aliases only, so a drawing never reads other files.
    const QString reference = kx::AliasTextDocument::imageReference(path);
    if (reference.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("插入图片"),
                             QStringLiteral("图片不在资源目录中:\n%1").arg(path), QMessageBox::Ok);
        return;
    }
    // Only the alias name goes into the document, not the picture data, so the image is loaded
    // again by that name when the text is shown.
    QTextImageFormat image;
    image.setName(reference);
    textEdit_->textCursor().insertImage(image);
}

void HtmlEditor::InsertTable() {
    bool ok = false;
    const int rows = QInputDialog::getInt(this, QStringLiteral("插入表格"),
                                          QStringLiteral("输入行数:"), 0, 0, 300, 1, &ok);
    ok = false;
    const int columns = QInputDialog::getInt(this, QStringLiteral("插入表格"),
                                             QStringLiteral("输入列数:"), 0, 0, 300, 1, &ok);
    // By now ok tells only about the second dialog. A cancelled first one returns its start value
    // 0 and is caught by rows <= 0, so that start value must not become positive without a check
    // of its own.
    if (!ok || rows <= 0 || columns <= 0) return;
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setCellPadding(30);
    textEdit_->textCursor().insertTable(rows, columns, format);
}

// Used for the font family: without a selection the word under the cursor changes too, unlike with
// the other format handlers.
void HtmlEditor::mergeFormat(QTextCharFormat format) {
    QTextCursor cursor = textEdit_->textCursor();
    // textCursor() returns a copy, so selecting the word here does not show as a selection in the
    // editor.
    if (!cursor.hasSelection()) cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // Also sets the format for text typed next, which the change through the cursor copy does not
    // do.
    textEdit_->mergeCurrentCharFormat(format);
}

void HtmlEditor::FontComBox(QString fontComStr) {
    QTextCharFormat format;
    format.setFontFamily(fontComStr);
    mergeFormat(format);
}

void HtmlEditor::FontSizeCom(QString fontSizeStr) {
    QTextCharFormat format;
    // The size box is not editable, so the text is one of the listed numbers and the conversion
    // succeeds.
    format.setFontPointSize(fontSizeStr.toDouble());
    textEdit_->mergeCurrentCharFormat(format);
}

void HtmlEditor::Find() {
    // Built on the first call and reused later, so the last search text is still in the field when
    // the dialog is shown again.
    if (!findDialog_) {
        findDialog_ = new QDialog(this);
        findDialog_->setWindowTitle(QStringLiteral("查找"));
        findEdit_ = new QLineEdit(findDialog_);
        findEdit_->setObjectName(QStringLiteral("findEdit"));
        findButton_ = new QPushButton(QStringLiteral("下一个"), findDialog_);
        findLayout_ = new QVBoxLayout(findDialog_);
        findLayout_->addWidget(findEdit_);
        findLayout_->addWidget(findButton_);
        connect(findButton_, &QPushButton::clicked, this, &HtmlEditor::findNext);
        findDialog_->resize(60, 60);
    }
    if (!findLabel_) findLabel_ = new QLabel(this);
    // Not modal, so the text can be edited and the search repeated while the dialog stays open.
    findDialog_->setModal(false);
    findDialog_->show();
}

void HtmlEditor::About() {
    QMessageBox::about(this, QStringLiteral("关于"), QStringLiteral("这是一个文本编辑器"));
}

void HtmlEditor::AboutQt() {
    QMessageBox::aboutQt(this, QStringLiteral("Qt编辑器"));
}

void HtmlEditor::showCurrentCharFormatChanged(QTextCharFormat form) {
    const QFont font = form.font();
    // A family that is not listed gives -1, which clears the choice instead of leaving a wrong
    // name on display.
    fontCombo_->setCurrentIndex(
        fontCombo_->findText(font.family(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The 'g' format drops trailing zeros: 12.0 becomes "12" and matches its entry, while 10.5
    // stays "10.5" and selects an entry only if one has that text.
    sizeCombo_->setCurrentIndex(
        sizeCombo_->findText(QString::number(font.pointSizeF(), 'g', 6), Qt::MatchExactly));
    // A threshold rather than a comparison with QFont::Bold, so other weights above 57 check the
    // button as well.
    boldAction_->setChecked(font.weight() > 57);
    italicAction_->setChecked(font.style() != QFont::StyleNormal);
    underlineAction_->setChecked(font.underline());
}

void HtmlEditor::OK() {
    // Ends exec() with Accepted; the text stays in the widget, so the caller can still read it
    // after the dialog closes.
    done(QDialog::Accepted);
}

void HtmlEditor::Cancel() {
    // The edited text is not put back, so a caller has to go by the dialog result before reading
    // it.
    reject();
}
