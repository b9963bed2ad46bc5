#pragma once
// The list pages of the library browser: QLibListWidget shows the symbols and pictures of one
// symbol library, QEntityListWidget the built-in entities of one entity library. Both drag an
// entry into the drawing view of the active component editor (SymbolDragList), and the
// loaders fill them from "_lib.info" and ".conf" files.

#include <QDateTime>
#include <QHash>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSize>

#include <string>

class QPxlView;

namespace kiv {
class ByteArray;
}  // namespace kiv

namespace kiv::pxlt {

// The drag gesture both lists share: idle, armed by a press, dragging once the mouse moves. The
// item pressed is the one dragged, and stays current while the mouse moves over the others.
class SymbolDragList : public QListWidget {
    Q_OBJECT

public:
    enum DragState { Idle = 0, Armed = 1, Dragging = 2 };

    explicit SymbolDragList(QWidget* parent);

    void setTargetView(QPxlView* view);
    QPxlView* targetView() const;
    void setCurrentDocument(const std::wstring& url) { currentDocument_ = url; }
    const std::wstring& currentDocument() const { return currentDocument_; }
    DragState dragState() const { return dragState_; }
    QSize itemSize() const { return itemSize_; }

protected:
    // Whether the current item may be dragged into the current document.
    virtual bool mayDrag(QListWidgetItem* item) const = 0;
    // Starts the preview at the point of the target view.
    virtual void beginDrag(QListWidgetItem* item, const QPoint& point) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void applyPageLook(const QString& styleSheet);
    QPoint mappedPoint(const QMouseEvent* event) const;

private:
    QSize itemSize_{60, 80};
    DragState dragState_ = Idle;
    QPersistentModelIndex pressed_;
    QPointer<QPxlView> targetView_;
    std::wstring currentDocument_;
};

class QLibListWidget : public SymbolDragList {
    Q_OBJECT

public:
    QLibListWidget();
    ~QLibListWidget() override;

    std::string libID;

    // The drawing file an entry names (":lib/" and its LibPathRole, resolved).
    static std::wstring entryFile(const QListWidgetItem* item);

    // Watches the folder of the library's index file: a drawing saved there shows the
    // thumbnail it stores, in the list and in the index.
    void watchLibrary(const std::wstring& indexFile);
    const std::wstring& watchedIndex() const { return indexFile_; }
    // Gives every listed drawing written since it was last looked at the thumbnail it stores,
    // on its item and in its index entry; the number of entries that took a new one.
    int refreshChangedThumbnails();

protected:
    bool mayDrag(QListWidgetItem* item) const override;
    void beginDrag(QListWidgetItem* item, const QPoint& point) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private Q_SLOTS:
    void addPxl();

private:
    // When and at what size a drawing was last looked at.
    struct Stamp {
        QDateTime written;
        qint64 size = -1;
        bool operator==(const Stamp& other) const {
            return written == other.written && size == other.size;
        }
    };
    QString entryPath(const QListWidgetItem* item) const;

    std::wstring indexFile_;
    QString folder_;  // watched while not empty
    QHash<QString, Stamp> stamps_;
};

class QEntityListWidget : public SymbolDragList {
    Q_OBJECT

public:
    QEntityListWidget(QWidget* parent, QPxlView* target);

    QSize iconFileSize() const { return iconFileSize_; }

protected:
    bool mayDrag(QListWidgetItem* item) const override;
    void beginDrag(QListWidgetItem* item, const QPoint& point) override;

private:
    QSize iconFileSize_{48, 48};
};

// The designer kind of "kiv.pxlt.PxlUtil"; 255 when the component cannot be made.
int designerAppType();

// Fill an entity list from a ".conf" record file; icons from ":sys/icons/" or from the file's
// own folder. False, the list empty, when the file cannot be loaded.
bool loadEntityList(QListWidget* list, const std::wstring& file);
bool loadEntityListLocal(QListWidget* list, const std::wstring& file);
// Fills a library list from its "_lib.info"; an entry whose "name" leads out of the library
// folder is left out and logged.
bool loadLibList(QListWidget* list, const std::wstring& file);
// Adds the image the bytes hold to the icon; false for empty or undecodable bytes.
bool loadIconFromBytes(QListWidget* list, const ByteArray& bytes, QIcon& icon);

}  // namespace kiv::pxlt
