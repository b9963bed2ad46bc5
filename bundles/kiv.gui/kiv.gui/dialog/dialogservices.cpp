/*
 * Shows Qt's stock message boxes and file choosers, and runs a module as a dialog. The stock
 * services convert the wide strings for Qt, use the parent's native widget and block until the
 * user is done. They return RESULT_OK even on cancel, so a caller has to look at the answer in the
 * last argument. moduleDialogService builds a "kiv.gui.Dialog" around the module and can fail.
 */
#include "kiv.gui/dialog/dialogservices.h"

#include <QFileDialog>
#include <QMessageBox>
#include <algorithm>

#include "kiv.gui/dialog/dialogfeatures.h"
#include "kiv.gui/dialog/idialog.h"
#include "kiv.gui/dialog/releasedcomponent.h"
#include "kiv.gui/features.h"
#include "kiv.gui/platform/screen.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/component/componentinfo.h"

namespace kiv::gui {

namespace {

using platform::fromWide;
using platform::toWide;

// Takes the bits as they are, so callers pass QFileDialog's own option values.
QFileDialog::Options fileOptions(int options) {
    return QFileDialog::Options(options);
}

using FileChooser = QString (*)(QWidget*, const QString&, const QString&, const QString&, QString*,
                                QFileDialog::Options);

// One file chosen with one of QFileDialog's choosers; empty when cancelled.
std::wstring chooseFile(FileChooser chooser, IComponent* parent, const std::wstring& caption,
                        const std::wstring& folder, const std::wstring& filter,
                        const std::wstring& selectedFilter, int options) {
    // Qt writes the filter the user ends up with into this local, and it is dropped on return.
    QString selected = fromWide(selectedFilter);
    return toWide(chooser(nativeWidget(parent), fromWide(caption), fromWide(folder),
                          fromWide(filter), &selected, fileOptions(options)));
}

// The scene of a module as a widget, or null.
IWidget* sceneWidget(IComponent* module) {
    common::feature::Module feature(module);
    IComponent* owner = feature.component();
    return owner != nullptr ? IWidget::cast(owner->getPlug("scene")) : nullptr;
}

// The dialog takes the scene's size, at most the screen's, centred on the screen.
void placeLike(IDialog& dialog, IWidget& scene, const QRect& screen) {
    // The scene's position is read but plays no part. On a 1920x1080 screen an 800x600 scene puts
    // the dialog at (560, 240); a scene 2500 wide is cut to 1920 and starts at x 0.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Without a readable geometry the dialog keeps its own.
    if (scene.geometry(x, y, width, height) != RESULT_OK) return;
    width = std::min(screen.width(), width);
    height = std::min(screen.height(), height);
    dialog.setGeometry((screen.width() - width) / 2, (screen.height() - height) / 2, width, height);
}

}  // namespace

RESULT aboutService(IComponent* parent, const std::wstring& title, const std::wstring& text) {
    QMessageBox::about(nativeWidget(parent), fromWide(title), fromWide(text));
    return RESULT_OK;
}

RESULT questionService(IComponent* parent, const std::wstring& title, const std::wstring& text,
                       int buttons, int& answer) {
    // The answer is the StandardButton value of the pressed button. NoButton leaves the choice of
    // the default button to Qt.
    answer = QMessageBox::question(nativeWidget(parent), fromWide(title), fromWide(text),
                                   QMessageBox::StandardButtons(buttons), QMessageBox::NoButton);
    return RESULT_OK;
}

RESULT existingDirectoryService(IComponent* parent, const std::wstring& caption,
                                const std::wstring& folder, int options, std::wstring& directory) {
    directory = toWide(QFileDialog::getExistingDirectory(nativeWidget(parent), fromWide(caption),
                                                         fromWide(folder), fileOptions(options)));
    return RESULT_OK;
}

RESULT openFileService(IComponent* parent, const std::wstring& caption, const std::wstring& folder,
                       const std::wstring& filter, const std::wstring& selectedFilter, int options,
                       std::wstring& file) {
    file = chooseFile(&QFileDialog::getOpenFileName, parent, caption, folder, filter,
                      selectedFilter, options);
    return RESULT_OK;
}

RESULT openFilesService(IComponent* parent, const std::wstring& caption, const std::wstring& folder,
                        const std::wstring& filter, const std::wstring& selectedFilter, int options,
                        std::vector<std::wstring>& files) {
    // Emptied first, so a cancelled chooser leaves an empty list and not the caller's old entries.
    files.clear();
    QString selected = fromWide(selectedFilter);
    const QStringList chosen =
        QFileDialog::getOpenFileNames(nativeWidget(parent), fromWide(caption), fromWide(folder),
                                      fromWide(filter), &selected, fileOptions(options));
    for (const QString& name : chosen) files.push_back(toWide(name));
    return RESULT_OK;
}

RESULT saveFileService(IComponent* parent, const std::wstring& caption, const std::wstring& folder,
                       const std::wstring& filter, const std::wstring& selectedFilter, int options,
                       std::wstring& file) {
    file = chooseFile(&QFileDialog::getSaveFileName, parent, caption, folder, filter,
                      selectedFilter, options);
    return RESULT_OK;
}

// The early returns with RESULT_NONE come before exec and leave result untouched.
RESULT moduleDialogService(const std::wstring& location, int& result) {
    const QRect screen = platform::primaryScreenGeometry();
    // Declared before the module, so on every return the module's handle is destroyed first and
    // the dialog's after it.
    Released dialogComponent(createComponent(std::string("kiv.gui.Dialog"), nullptr));
    IDialog* dialog = IDialog::cast(dialogComponent.get());
    Released module(createComponent(location, nullptr));
    if (dialog == nullptr || module.get() == nullptr) return RESULT_NONE;
    IWidget* scene = sceneWidget(module.get());
    // A provider brings its content through the slot and can do without a scene, which then serves
    // for placement alone. Any other module must have a scene, and it becomes the content.
    if (feature::DialogFeature(module.get()).isValid()) {
        // Placed before plugging, because installing a provider with both actions may then resize
        // the dialog to its content.
        if (scene != nullptr) placeLike(*dialog, *scene, screen);
        dialog->plugDialogFeature(module.get());
    } else {
        if (scene == nullptr) return RESULT_NONE;
        placeLike(*dialog, *scene, screen);
        dialog->setContentWidget(scene);
    }
    const RESULT ran = dialog->exec(result);
    // Unplugged while dialog and module both still exist; exec's return code is held in ran across
    // this step.
    dialog->unplugDialogFeature();
    return ran;
}

}  // namespace kiv::gui
