#include "libpxlent/entities/pxldialog.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <algorithm>

#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "kx/widget/qpxlview.h"
#include "libpxlent/entities/propertytable.h"

namespace kx {

namespace {

// A window side from a stored size: at least 10, at most what a widget can be.
int windowSide(double side) {
    if (!(side > 10)) return 10;
    return static_cast<int>(std::min(side, static_cast<double>(QWIDGETSIZE_MAX)));
}

void inform(const std::wstring& text) {
    QMessageBox::information(nullptr, QStringLiteral("ERROR"), QString::fromStdWString(text),
                             QMessageBox::Ok);
}

}  // namespace

QPXLDialog::QPXLDialog() : QDialog(nullptr) {}

QPXLDialog::~QPXLDialog() {
    delete view;
}

DbPXLDialog::DbPXLDialog(ClassDefine* classDefine, IObjectContainer* container)
    : DbDesignEntity(classDefine, container) {}

DbPXLDialog::~DbPXLDialog() {
    // The launcher may go from inside its dialog's own loop or signals (a modal show further up
    // the stack, a handler of the dialog): the dialog closes now and goes once control is back
    // in the event loop.
    if (QPXLDialog* dialog = dialog_.release()) {
        dialog->hide();
        dialog->deleteLater();
    }
}

DbObject* DbPXLDialog::shownDrawing() const {
    if (!dialog_ || !dialog_->view) return nullptr;
    BlockRef& drawing = dialog_->view->kxmodel().block();
    return drawing.isValid() ? &drawing : nullptr;
}

const ClassDefine& DbPXLDialog::agentClassDefine() const {
    const DbObject* drawing = shownDrawing();
    const ClassDefine* define = drawing ? drawing->classDefine() : nullptr;
    return define ? *define : ClassDefine::none();
}

bool DbPXLDialog::show() {
    if (!dialog_) dialog_ = std::make_unique<QPXLDialog>();
    QPXLDialog& dialog = *dialog_;
    dialog.url = url_;
    dialog.title = title_;
    dialog.setModal(model_);
    dialog.width = windowSide(size_.width());
    dialog.height = windowSide(size_.height());
    if (!dialog.view) {
        dialog.view = new QPxlView(nullptr);
        auto* layout = new QHBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(dialog.view);
        dialog.resize(dialog.width, dialog.height);
    }
    dialog.setWindowTitle(QString::fromStdWString(toWString(title_)));

    // A message box runs an event loop that may destroy this launcher and its dialog: the
    // answer is read before it opens.
    const bool previous = dialog.result() != 0;
    if (url_.empty()) {
        inform(L"PXL文件为空");
        return previous;
    }
    if (!dialog.loaded || dialog.loadedUrl != url_) {
        if (!dialog.view->load(toWString(url_), Data::none(), false)) {
            inform(L"加载" + toWString(url_) + L"失败。");
            return previous;
        }
        dialog.loadedUrl = url_;
        dialog.loaded = true;
    }
    if (!model_) {
        dialog.show();
        return dialog.result() != 0;
    }
    // A modal dialog runs here and answers its own result.
    const DbObjectReader alive(this);
    QPointer<QPXLDialog> guard(&dialog);
    const int result = dialog.exec();
    return guard && alive.isValid() && result != 0;
}

RESULT DbPXLDialog::onSet(const std::string& name, const Variable& value,
                          PropertyWriteReason reason) {
    RESULT result = DbDesignEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    result = properties().set(*this, name, value);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    // Other names go to the shown drawing.
    if (DbObject* drawing = shownDrawing()) return drawing->set(name, value, PWR_NORMAL);
    return RES_ERROR;
}

RESULT DbPXLDialog::onGet(const std::string& name, Variable& value,
                          PropertyReadReason reason) const {
    RESULT result = DbDesignEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    result = properties().get(*this, name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (const DbObject* drawing = shownDrawing()) return drawing->get(name, value, reason);
    return RES_ERROR;
}

RESULT DbPXLDialog::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbDesignEntity::onCommand(name, args);
    if (result != RES_UNDEFINE_COMMAND) return result;
    if (name == "show") {
        const bool shown = show();
        // The declared output parameter receives the dialog's result.
        if (!args.empty() && args[0] && args[0]->isOutput()) args[0]->copy(Variable(shown));
        return RES_SUCCESS;
    }
    DbObject* drawing = shownDrawing();
    if (!drawing) return RES_ERROR;
    return static_cast<BlockRef*>(drawing)->command(name, args);
}

// Defaults are left out of a saved drawing.
const PropertyTable<DbPXLDialog>& DbPXLDialog::properties() {
    using Self = DbPXLDialog;
    using Table = PropertyTable<Self>;
    static const Table table(
        {
            Table::member<&Self::url_>("url", R"(type="string")")
                .readBy([](const Self& owner, Variable& value, PropertyReadReason reason) {
                    if (reason == PRR_NORMAL || !owner.url_.empty()) value.set(owner.url_);
                    return true;
                }),
            Table::member<&Self::model_>("model", R"(type="bool")")
                .readBy(&Table::readFlagUnlessDefault<&Self::model_, true>),
            Table::computed(
                "size", R"(type="size")",
                [](const Self& owner, Variable& value, PropertyReadReason reason) {
                    if (reason == PRR_NORMAL || !qFuzzyCompare(owner.size_.width(), 300.0) ||
                        !qFuzzyCompare(owner.size_.height(), 200.0))
                        value.set(owner.size_);
                    return true;
                },
                [](Self& owner, const Variable& value) { return value.get(owner.size_); }),
            Table::member<&Self::title_>("title", R"(type="string")")
                .readBy([](const Self& owner, Variable& value, PropertyReadReason reason) {
                    if (reason == PRR_NORMAL || !owner.title_.empty()) value.set(owner.title_);
                    return true;
                }),
        },
        nullptr, "", R"( services{ show{ result{ type="bool"; access=1 } } } )");
    return table;
}

const char* DbPXLDialog::definitionText() {
    return properties().definitionText();
}

}  // namespace kx
