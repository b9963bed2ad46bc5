#pragma once
// The document previewers of our own that a preview widget ("kiv.gui.PreviewWidget") shows by
// file extension: "kiv.preview.ImagePreviewer" shows a picture at its own size,
// "kiv.preview.TextPreviewer" a text file read-only. Each offers the preview feature (the
// procedure "openDocument" and the signal "kiv.gui.feature.signal.preview.loaded") and the
// design helper, whose "createForUiDesign" hands out the previewer itself as the widget.
// "openDocument" answers 3 and reports (path, true) when the document is shown, 0 and
// (path, false) when it cannot be read; what was shown before then stays.
//
// kPreviewerExtensions lists the extensions, in lower case as the preview widget looks them
// up, and registerPreviewers registers them with a preview widget.

#include <QLabel>
#include <QPlainTextEdit>
#include <cstddef>
#include <string>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/base/result.h"

namespace kiv {
class IComponent;
class MetaObject;
}  // namespace kiv

namespace kiv::preview {

constexpr const char* kImagePreviewerClass = "kiv.preview.ImagePreviewer";
constexpr const char* kTextPreviewerClass = "kiv.preview.TextPreviewer";
// Text files beyond this size are not shown.
constexpr std::size_t kMaxTextBytes = std::size_t{16} << 20;

struct PreviewerExtension {
    const wchar_t* extension;
    const char* classId;
};
constexpr PreviewerExtension kPreviewerExtensions[] = {
    {L".png", kImagePreviewerClass},  {L".jpg", kImagePreviewerClass},
    {L".jpeg", kImagePreviewerClass}, {L".bmp", kImagePreviewerClass},
    {L".gif", kImagePreviewerClass},  {L".txt", kTextPreviewerClass},
    {L".log", kTextPreviewerClass},   {L".csv", kTextPreviewerClass},
    {L".ini", kTextPreviewerClass},   {L".xml", kTextPreviewerClass},
    {L".json", kTextPreviewerClass},  {L".lua", kTextPreviewerClass},
    {L".md", kTextPreviewerClass},
};

// Registers every extension with the preview widget through its procedure "registerPreviewer";
// false when one registration is refused.
bool registerPreviewers(IComponent* previewWidget);

// The Qt widgets the previewers show their documents in.
class UiPreviewPicture : public gui::SizeHinted<QLabel>, public gui::Wrapper {
public:
    explicit UiPreviewPicture(QWidget* parent);
};

class UiPreviewText : public gui::SizeHinted<QPlainTextEdit>, public gui::Wrapper {
public:
    explicit UiPreviewText(QWidget* parent);
};

class ImagePreviewer : public gui::WidgetComponent<gui::IWidget, UiPreviewPicture> {
public:
    ImagePreviewer(MetaObject* meta, IComponent* parent);
    ~ImagePreviewer() override;
    RESULT openDocument(const std::wstring& path);
};

class TextPreviewer : public gui::WidgetComponent<gui::IWidget, UiPreviewText> {
public:
    TextPreviewer(MetaObject* meta, IComponent* parent);
    ~TextPreviewer() override;
    RESULT openDocument(const std::wstring& path);
};

}  // namespace kiv::preview
