/*
 * Takes one text document from its url through editing to saving. setDocumentUrl has to come
 * first, then createEditor reads the file into a text edit and keeps a copy of the text in
 * savedText_. That copy is what "changed" is measured against, and it is replaced only by a
 * successful load or save. The text edit's signal arrives in onTextChanged, which tells the
 * workbench when the changed state flips, and a successful save tells it as well.
 */
#include "kiv.script/documenteditor.h"

#include <QString>
#include <filesystem>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/dialog/idialogutil.h"
#include "kiv.gui/input/itextedit.h"
#include "kiv.gui/signals.h"
#include "kiv/base/bytearray.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/feature.h"
#include "kiv/component/procedurecall.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::script {

namespace {

constexpr const char* kTextEditClass = "kiv.gui.TextEdit";
constexpr const char* kFocusUnitClass = "kiv.gui.FocusUnit";
constexpr const wchar_t* kLogChannel = L"kiv.script";
constexpr const char* kWorkbenchClass = "kiv.workbench.Workbench";
constexpr const char* kDialogUtilClass = "kiv.gui.DialogUtil";

// An existing file of no bytes opens as an empty text (reading it gives no bytes to show).
bool isEmptyFile(const std::wstring& path) {
    std::error_code error;
    const std::filesystem::path file(path);
    // The error_code overloads report failure instead of throwing. A missing file or a failed size
    // query counts as not empty, which makes createEditor refuse the document instead of showing
    // it blank.
    return std::filesystem::is_regular_file(file, error) &&
           std::filesystem::file_size(file, error) == 0 && !error;
}

}  // namespace

// The application slot takes any component; only the one it holds (or none) empties it.
DocumentEditor::DocumentEditor()
    : parameters_("parameters"), applicationSlot_(kApplicationSlot, this) {
    plugs_.featureSlot(applicationSlot_).heldOnly();
}

DocumentEditor::~DocumentEditor() {
    // The connection names this object as receiver, so it is undone first, while both ends still
    // exist.
    if (textEdit_.component() != nullptr) {
        disconnectSignal(textEdit_.component(),
                         EventId(gui::kTextChangedSignal.id, gui::kTextChangedSignal.key), this,
                         nullptr);
    }
    applicationSlot_.unplug();
    runtimeData().release();
    // The focus unit is a child and went with the runtime data; the text edit is ours alone.
    textEdit_.release();
    focusUnit_.____detach(false);
}

RESULT DocumentEditor::setDocumentUrl(const std::wstring& url, const data::Record& parameters) {
    // An empty url is turned away before anything is stored, so the earlier url and parameters
    // stay in force.
    if (url.empty()) return RESULT_NONE;
    url_ = url;
    parameters_.copyFrom(parameters, false);
    return RESULT_OK;
}

RESULT DocumentEditor::createEditor() {
    if (url_.empty()) return RESULT_NONE;
    std::wstring text;
    ByteArray bytes;
    // There are three outcomes: loaded bytes are decoded as UTF-8, a missing file or one of no
    // bytes leaves the text empty, and a file with contents that did not load is refused.
    if (bytes.loadFromFile(url_)) {
        const auto* data = reinterpret_cast<const char*>(bytes.getBuffer());
        text = QString::fromUtf8(data, static_cast<int>(bytes.size())).toStdWString();
    } else if (std::wstring existing;
               getResourceUrl(url_, existing, true) && !isEmptyFile(existing)) {
        // There but unreadable: opening it empty would let a save wipe it.
        logWriteRecord(kLogChannel, L"无法读取" + url_, 3);
        return RESULT_NONE;
    }
    // True on the first call only. A later call puts the new text into the same text edit and must
    // not connect the signal a second time.
    const bool made = textEdit_.component() == nullptr;
    if (made) textEdit_.____attach(createComponent(std::string(kTextEditClass), nullptr));
    auto* edit = gui::ITextEdit::cast(textEdit_.component());
    if (edit == nullptr || edit->createWithText(nullptr, text) != RESULT_OK) {
        logWriteRecord(kLogChannel, L"没有可显示" + url_ + L"的文本编辑框", 3);
        return RESULT_NONE;
    }
    // Set before the signal is connected, so the first onTextChanged already compares with the
    // loaded text.
    savedText_ = text;
    if (made) {
        connectSignal(textEdit_.component(),
                      EventId(gui::kTextChangedSignal.id, gui::kTextChangedSignal.key), this,
                      "onTextChanged", false);
    }
    if (focusUnit_.component() == nullptr) {
        // Created with this editor as parent, so it is released along with the runtime data; the
        // text edit has no parent and is released by the destructor.
        focusUnit_.____attach(createComponent(std::string(kFocusUnitClass), this));
        if (auto* unit = gui::IFocusUnit::cast(focusUnit_.component())) {
            unit->setWidget(textEdit_.component());
            unit->addWidget(textEdit_.component());
            unit->setEventHandler(handle());
        }
    }
    return RESULT_OK;
}

bool DocumentEditor::currentText(std::wstring& out) {
    auto* edit = gui::ITextEdit::cast(textEdit_.component());
    // The text in out counts only when the answer is true; without a text edit nothing is read.
    return edit != nullptr && edit->text(out) == RESULT_OK;
}

RESULT DocumentEditor::getChanged(bool& out) {
    std::wstring text;
    // Without a readable text edit the document counts as unchanged, and the call still answers
    // RESULT_OK.
    out = currentText(text) && text != savedText_;
    return RESULT_OK;
}

RESULT DocumentEditor::getDocumentUrl(std::wstring& url, data::Record& parameters) {
    url = url_;
    parameters.copyFrom(parameters_, false);
    return RESULT_OK;
}

RESULT DocumentEditor::getTitle(std::wstring& out) {
    out.clear();
    parameters_.getValueByName("title", out);
    // For "docs/a.txt" the slash is at 4, so the title starts at 5: "a.txt". Without a slash the
    // search answers npos, and npos + 1 wraps to 0, which keeps the whole url.
    if (out.empty()) out = url_.substr(url_.find_last_of(L'/') + 1);
    return RESULT_OK;
}

RESULT DocumentEditor::save() {
    std::wstring text;
    if (!currentText(text)) return RESULT_NONE;
    // The text is judged before the file is touched, so a refused save leaves both the file and
    // the changed state as they were.
    if (const std::wstring why = refusal(text); !why.empty()) {
        tellNotSaved(why);
        return RESULT_NONE;
    }
    const QByteArray utf8 = QString::fromStdWString(text).toUtf8();
    ByteArray bytes;
    // An empty text skips create() and writes the buffer as it was constructed.
    if (!utf8.isEmpty() && !bytes.create(reinterpret_cast<const unsigned char*>(utf8.constData()),
                                         static_cast<unsigned>(utf8.size()))) {
        return RESULT_NONE;
    }
    if (!bytes.writeToFile(url_)) {
        tellNotSaved(L"无法写入文件");
        return RESULT_NONE;
    }
    // Moved only after the write has succeeded; after a failed one the document still counts as
    // changed.
    savedText_ = text;
    notifiedChanged_ = false;
    // Called directly, because onTextChanged stays silent when the workbench was already told
    // "unchanged", and each save has to be announced.
    notifyWorkbench();
    return RESULT_OK;
}

// The workbench hears only a change of the changed state, not every keystroke (it reads the
// texts of all open editors back when told).
RESULT DocumentEditor::onTextChanged() {
    bool changed = false;
    getChanged(changed);
    // The first typed letter turns false into true and is reported; the second finds true on both
    // sides and is not. Going back to the saved text turns it to false and is reported again.
    if (changed == notifiedChanged_) return RESULT_OK;
    notifiedChanged_ = changed;
    notifyWorkbench();
    return RESULT_OK;
}

void DocumentEditor::notifyWorkbench() {
    if (applicationSlot_.component() == nullptr) return;
    IComponent* workbench = createComponent(std::string(kWorkbenchClass), nullptr);
    // A workbench that cannot be made, or one without a "ui" plug, ends the notice quietly; the
    // save or edit behind it still stands.
    IComponent* ui = workbench != nullptr ? workbench->getPlug("ui") : nullptr;
    if (ui == nullptr) return;
    Feature editor(kEditorFeature, this);
    callProcedure(ui, "editorChanged", editor);
}

void DocumentEditor::tellNotSaved(const std::wstring& why) {
    std::wstring text = url_ + L"未保存：" + why;
    // Logged before the dialog is tried, so the reason is kept even when no dialog component can
    // be had.
    logWriteRecord(kLogChannel, text, 3);
    Component dialogs(createOptionalComponent(kDialogUtilClass, nullptr, kLogChannel));
    if (auto* util = gui::IDialogUtil::cast(dialogs.component())) util->information(L"错误", text);
}

std::wstring DocumentEditor::refusal(const std::wstring&) const {
    return std::wstring();
}

IComponent* DocumentEditor::getPlug(const std::string& name) {
    if (name == "focusUnit") return focusUnit_.component();
    // The plug "application" and the slot "Application" differ in case but lead to the same
    // component.
    if (name == "application") return applicationSlot_.component();
    return nullptr;
}

bool DocumentEditor::getPlugs(const std::string& slotName, std::vector<IComponent*>& out) {
    if (slotName != kApplicationSlot) return false;
    // Found components are appended and out is not cleared. An empty slot still answers true;
    // false means that the slot name is unknown here.
    if (IComponent* plugged = applicationSlot_.component()) out.push_back(plugged);
    return true;
}

}  // namespace kiv::script
