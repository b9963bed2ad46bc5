/*
 * Decoded images are held in a map together with a recency list, and both are changed in step so
 * that the image unused longest can be dropped. The in-cell edit moves from beginEdit, which ends
 * an earlier edit first, to endEdit, which converts the value, has writeEdited store it and then
 * closes the editor. While endEdit runs, busy_ turns away calls that come back into the edit from
 * listeners. A paint pass runs startPaint, placeEditor when the edited cell is met, then
 * finishPaint, with painting_ telling the last step whether the editor was placed.
 */
#include "kiv.grid3/cells/gcache.h"

#include <QImageReader>
#include <QRect>
#include <exception>

#include "kiv.grid3/cells/irender.h"
#include "kiv.grid3/data/dbobject.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/editor/editorfactory.h"
#include "kiv.grid3/editor/ieditor.h"
#include "kiv.grid3/gridlog.h"
#include "kiv.grid3/irecordsource.h"
#include "kiv.grid3/resourcenames.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/result.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/support/format.h"

namespace {

constexpr const char* kCacheSource = "bundles/kiv.grid3/kiv.grid3/cells/gcache.cpp";

}  // namespace

GCache::GCache(G3::IController* controller) : controller_(controller) {}

GCache::~GCache() {
    // Closing here skips endEdit, so a pending value is not written; a busy editor is not closed
    // but merely let go of.
    if (editor_ != nullptr && !editor_->isBusy()) closeEditor();
    editor_ = nullptr;
    clear();
    images_.clear();
}

// Render pointers handed out by getRender dangle after this, which is why the generation goes up
// even when both maps were already empty.
void GCache::clear() {
    sharedRenders_.clear();
    partRenders_.clear();
    ++generation_;
}

// Type name "text" with serial 26 gives "text-1a", the serial being written in hexadecimal.
std::wstring GCache::partKey(const std::wstring& typeName, std::uint64_t serial) {
    return kiv::formatWString(L"%ls-%llx", typeName.c_str(),
                              static_cast<unsigned long long>(serial));
}

void GCache::dropPartRender(const std::wstring& partKey) {
    partRenders_.erase(partKey);
}

bool GCache::getImage(const std::wstring& resourceName, QImage& out) {
    const auto found = images_.find(resourceName);
    if (found != images_.end()) {
        // Splicing moves the list node to the front without copying it, so the iterator stored in
        // the map entry stays valid.
        imageUse_.splice(imageUse_.begin(), imageUse_, found->second.use);
        out = found->second.image;
        return true;
    }
    std::wstring path;
    if (!G3::resolveResourceName(resourceName, false, path)) return false;
    QImageReader reader(QString::fromStdWString(path));
    // The size is asked for before the pixels are decoded, so an oversized image costs no large
    // allocation. A side of 8192 passes and 8193 fails; an image whose format does not report a
    // size is refused too. Failures are not remembered, so the next call tries again.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxImageSide || size.height() > kMaxImageSide) {
        return false;
    }
    QImage image = reader.read();
    if (image.isNull()) return false;
    // The name goes into the list first because the map entry stores the iterator to it.
    imageUse_.push_front(resourceName);
    images_[resourceName] = CachedImage{image, imageUse_.begin()};
    // The 513th image pushes out the one at the back. The map entry is erased before pop_back
    // because the key is read from that list node.
    while (images_.size() > static_cast<std::size_t>(kMaxImages)) {
        images_.erase(imageUse_.back());
        imageUse_.pop_back();
    }
    out = image;
    return true;
}

G3::IEditor* GCache::beginEdit(int startReason, const std::wstring& editorKey,
                               const std::wstring& fieldName, const std::string& recordId,
                               const kiv::BField& cell, void* target) {
    if (busy_) return nullptr;
    // A refused commit keeps the earlier editor open, and the new edit does not start.
    if (editor_ != nullptr && (editor_->isBusy() || !endEdit(true))) return nullptr;
    QWidget* widget = controller_->widget();
    if (widget == nullptr || !controller_->containsKey(recordId)) return nullptr;
    G3::IEditor* editor = controller_->editorFactories().create(editorKey, startReason, controller_,
                                                                fieldName, recordId, cell, widget);
    if (editor == nullptr) return nullptr;
    // Both members are set before setValue and activate, so code called back from these already
    // finds the edit open.
    editor_ = editor;
    target_ = target;
    editor->setValue(cell);
    // Setting the value may have ended or replaced this edit, so the editor is activated only
    // while it is still current. For the same reason the member is returned, not the local
    // pointer, and it can be null.
    if (editor_ == editor) editor->activate();
    return editor_;
}

// Relies on endEdit having checked that an editor is open and the binding exists. A bound view
// takes the write if there is one, otherwise the local source does.
int GCache::writeEdited(const kiv::data::Record& values) {
    G3::DBObject* binding = controller_->dbObject();
    kiv::mvc3::IDBView* view = binding->boundView();
    if (view != nullptr) return view->commitEdit(editor_->recordId, editor_->fieldName, values);
    return binding->localSource().setFieldValue(editor_->recordId, editor_->fieldName, values);
}

bool GCache::endEdit(bool commit) {
    if (busy_) return false;
    if (editor_ == nullptr) return true;
    if (editor_->isBusy()) return false;
    // From here each way out has to reset busy_, or later edits would be refused for good.
    busy_ = true;
    try {
        G3::DBObject* binding = controller_->dbObject();
        const bool hasData = binding != nullptr && binding->hasData();
        // Without commit, without data or with an unmodified value, nothing is written and the
        // editor just closes.
        if (commit && hasData && editor_->isModified()) {
            const kiv::BField* edited = editor_->value();
            if (edited == nullptr || !edited->isValid()) {
                busy_ = false;
                return false;
            }
            // With a read-only view or an edited field that holds no valid value, the write is
            // skipped but the edit still ends, dropping the change.
            const bool readOnly = binding->isBound() && binding->isViewReadOnly();
            if (!readOnly && edited->isValueValid()) {
                kiv::data::Variant converted;
                if (!edited->get(converted)) {
                    busy_ = false;
                    return false;
                }
                kiv::data::Record values;
                values.setValueByName("", converted);
                // Taken before the write for comparison: a refused write with the generation still
                // at 7 keeps the editor open, but one that finds it at 8 goes on to close it.
                const auto generation = binding->dataGeneration();
                int written = kiv::RESULT_NONE;
                try {
                    written = writeEdited(values);
                } catch (...) {
                    G3::writeGridLog(L"Grid3", kCacheSource, __LINE__, L"DBWidgetEditEnd 1 异常",
                                     3.0f);
                    busy_ = false;
                    return false;
                }
                // A listener that reset the data during the write leaves the editor on a
                // record that is gone: the edit is over either way.
                if (written != kiv::RESULT_OK && binding->dataGeneration() == generation) {
                    busy_ = false;
                    return false;
                }
            }
        }
        closeEditor();
    } catch (...) {
        G3::writeGridLog(L"Grid3", kCacheSource, __LINE__, L"endEdit() 异常", 3.0f);
    }
    busy_ = false;
    return true;
}

void GCache::closeEditor() {
    G3::IEditor* editor = editor_;
    // The members are cleared before close(), so a call coming back from it sees no open editor
    // and cannot close it twice.
    editor_ = nullptr;
    target_ = nullptr;
    if (editor != nullptr) editor->close();
}

void GCache::placeEditor(const QRect& cellRect, const QRect& clipRect, GCellStyle* style) {
    // Cleared even without an editor; this is what keeps finishPaint from hiding the editor just
    // placed.
    painting_ = false;
    if (editor_ == nullptr) return;
    editor_->place(cellRect, clipRect, style != nullptr ? style->font : QFont(), style);
}

void GCache::finishPaint() {
    if (painting_ && editor_ != nullptr) editor_->hide();
    painting_ = false;
}
