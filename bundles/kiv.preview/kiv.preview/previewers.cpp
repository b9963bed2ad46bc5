/*
 * Loads a document from disk into a Qt widget and reports how that went. Both openDocument methods
 * run the same course: make the widget on first use, read the file completely, touch the widget
 * only after that succeeded, and leave through reportLoaded. That last step sends the signal and
 * gives the matching answer, so the two cannot differ.
 */
#include "kiv.preview/previewers.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QString>

#include "kiv.gui/signals.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"

namespace kiv::preview {

namespace {

RESULT reportLoaded(IComponent* previewer, const std::wstring& path, bool loaded) {
    std::wstring reported = path;
    gui::sendSignal(previewer, gui::kPreviewLoadedSignal, reported, loaded);
    return loaded ? RESULT_OK : RESULT_NONE;
}

// The file's bytes, when it opens and holds at most `limit` of them.
bool readBounded(const QString& path, std::size_t limit, QByteArray& bytes) {
    QFile file(path);
    // The size is tested before reading, so a huge file never reaches memory. The limit itself
    // still passes: with 16 << 20 a file of 16777216 bytes is read and one of 16777217 is refused.
    if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(limit)) return false;
    bytes = file.readAll();
    // An empty array may be an empty file or a failed read; the error state tells them apart, so
    // an empty file counts as read.
    return file.error() == QFile::NoError;
}

}  // namespace

bool registerPreviewers(IComponent* previewWidget) {
    for (const PreviewerExtension& entry : kPreviewerExtensions) {
        std::wstring extension = entry.extension;
        std::string classId = entry.classId;
        // The first refusal ends the loop; extensions registered before it stay registered.
        if (callProcedure(previewWidget, "registerPreviewer", extension, classId) != RESULT_OK) {
            return false;
        }
    }
    return true;
}

UiPreviewPicture::UiPreviewPicture(QWidget* parent) : SizeHinted<QLabel>(parent) {
    setAlignment(Qt::AlignCenter);
}

UiPreviewText::UiPreviewText(QWidget* parent) : SizeHinted<QPlainTextEdit>(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

ImagePreviewer::ImagePreviewer(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

ImagePreviewer::~ImagePreviewer() {
    binder().releaseWidget();
}

RESULT ImagePreviewer::openDocument(const std::wstring& path) {
    if (binder().ui() == nullptr) this->create(nullptr);
    QImageReader reader(QString::fromStdWString(path));
    const QImage image = reader.read();
    if (image.isNull() || binder().ui() == nullptr) return reportLoaded(this, path, false);
    binder().ui()->setPixmap(QPixmap::fromImage(image));
    return reportLoaded(this, path, true);
}

TextPreviewer::TextPreviewer(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

TextPreviewer::~TextPreviewer() {
    binder().releaseWidget();
}

RESULT TextPreviewer::openDocument(const std::wstring& path) {
    if (binder().ui() == nullptr) this->create(nullptr);
    QByteArray bytes;
    if (!readBounded(QString::fromStdWString(path), kMaxTextBytes, bytes) ||
        binder().ui() == nullptr) {
        return reportLoaded(this, path, false);
    }
    binder().ui()->setPlainText(QString::fromUtf8(bytes));
    return reportLoaded(this, path, true);
}

}  // namespace kiv::preview
