#pragma once
// Opens a drawing as a dialog.

#include <QDialog>
#include <QSizeF>
#include <memory>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/designentity.h"

class QPxlView;

namespace kx {

template <class Owner>
class PropertyTable;

// The window of a dialog launcher: one view running the drawing it loaded last.
class KIV_API QPXLDialog : public QDialog {
    Q_OBJECT

public:
    QPXLDialog();
    ~QPXLDialog() override;

    std::string url;
    std::string title;
    QPxlView* view = nullptr;
    std::string loadedUrl;
    bool loaded = false;
    int width = 0;
    int height = 0;
};

// Shows another drawing file in a dialog of its own on "show"; names its class does not know
// go to the drawing shown.
class KIV_API DbPXLDialog : public DbDesignEntity {
public:
    DbPXLDialog(ClassDefine* classDefine, IObjectContainer* container);
    ~DbPXLDialog() override;

    // The class-definition text.
    static const char* definitionText();

    // The shown drawing's class while the dialog has a view, else the none class.
    const ClassDefine& agentClassDefine() const override;
    // The dialog, null before the first "show".
    QPXLDialog* dialog() const { return dialog_.get(); }

protected:
    bool onInit() override { return true; }
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;

    void setModel(bool model) { model_ = model; }
    // Shows the dialog (and waits for it when modal); true when its result is non-zero.
    bool show();

private:
    // The class's properties.
    static const PropertyTable<DbPXLDialog>& properties();

    // The drawing shown in the dialog, null while there is no view.
    DbObject* shownDrawing() const;

    std::string url_;
    bool model_ = true;
    QSizeF size_{300, 200};
    std::string title_;
    std::unique_ptr<QPXLDialog> dialog_;
};

}  // namespace kx
