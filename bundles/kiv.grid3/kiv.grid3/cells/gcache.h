#pragma once
// GCache: per controller, the renders by type name (shared) or part key, the decoded images
// by resource name, the laid-out lines of the texts painted, and the one in-cell edit: it opens the
// editor, places or hides it while the controller paints, and ends it, writing the edited value to
// the bound data.

#include <QImage>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "kiv.grid3/value/cellstyle.h"

class GCellStyle;
class QRect;

namespace kiv {
class BField;
namespace data {
class Record;
}
}  // namespace kiv

namespace G3 {
class IController;
class IEditor;
class IRender;
}  // namespace G3

class GCache {
public:
    static constexpr int kMaxImages = 512;
    static constexpr int kMaxImageSide = 8192;

    explicit GCache(G3::IController* controller);
    ~GCache();
    GCache(const GCache&) = delete;
    GCache& operator=(const GCache&) = delete;

    // Deletes every render and raises the render generation: a part that kept a render from
    // an older generation asks again. Images and the editor stay.
    void clear();
    std::uint64_t renderGeneration() const { return generation_; }
    // A serial for a part's own key, never reused by this cache.
    std::uint64_t newPartSerial() { return ++serial_; }
    // The part key "%s-%x" of the type name and the part's serial.
    static std::wstring partKey(const std::wstring& typeName, std::uint64_t serial);

    // The shared render of the type, else the part's own; made by the controller's factory on
    // a miss (renderfactory.cpp). Null when no factory has the name.
    G3::IRender* getRender(const std::wstring& typeName, const std::wstring& partKey,
                           const kiv::data::Record& params);
    // Deletes the part's own render kept under the key (its part went away).
    void dropPartRender(const std::wstring& partKey);
    // The image of a resource name (resource folders only, at most 8192 x 8192); the cache
    // keeps the 512 used last. False, out untouched, when none loads.
    bool getImage(const std::wstring& resourceName, QImage& out);

    // Ends an open editor with commit first (refused when that fails or while it is busy),
    // then opens the named editor on the cell when the controller has a widget and the key.
    G3::IEditor* beginEdit(int startReason, const std::wstring& editorKey,
                           const std::wstring& fieldName, const std::string& recordId,
                           const kiv::BField& cell, void* target);
    // True when the edit is over (or none was open); false, the editor open, when the value
    // does not convert, the write is refused or throws, the editor is busy, or the call comes
    // from inside a running endEdit.
    bool endEdit(bool commit);

    void startPaint() { painting_ = true; }
    // In a paint pass whose editor has not been placed yet.
    bool awaitsPlacement() const { return painting_; }
    // The open editor's cell was painted: the editor follows it with the style's font.
    void placeEditor(const QRect& cellRect, const QRect& clipRect, GCellStyle* style);
    // After the cells: an editor whose cell was not painted is hidden.
    void finishPaint();

    // The one-line layouts of the texts painted (cells, headers, rulers), kept from paint to
    // paint: a text painted again in the same font is not laid out again.
    GLineLayouts& paintedLines() { return paintedLines_; }

    G3::IEditor* currentEditor() const { return editor_; }
    void* editTarget() const { return target_; }
    std::size_t imageCount() const { return images_.size(); }

private:
    struct CachedImage {
        QImage image;
        std::list<std::wstring>::iterator use;
    };

    void closeEditor();
    // The write of endEdit: 3 when the value was taken.
    int writeEdited(const kiv::data::Record& values);

    std::map<std::wstring, std::unique_ptr<G3::IRender>> sharedRenders_;
    std::map<std::wstring, std::unique_ptr<G3::IRender>> partRenders_;
    std::map<std::wstring, CachedImage> images_;
    std::list<std::wstring> imageUse_;  // most recent first
    GLineLayouts paintedLines_;
    G3::IEditor* editor_ = nullptr;
    void* target_ = nullptr;
    bool painting_ = false;
    bool busy_ = false;
    G3::IController* controller_;
    std::uint64_t generation_ = 0;
    std::uint64_t serial_ = 0;
};
