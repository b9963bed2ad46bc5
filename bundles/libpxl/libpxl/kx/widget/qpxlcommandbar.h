#pragma once
// The strip under the drawing in the editing frame: the running command's name and its prompt.

#include <QFont>
#include <QString>
#include <QWidget>
#include <string>

#include "kivcommon/api.h"

class QPaintEvent;
class QPxlEdit;

namespace kx {
class Command;
}

class KIV_API QPxlCommandBar : public QWidget {
    Q_OBJECT
public:
    QPxlCommandBar(QWidget* parent, QPxlEdit* edit);
    ~QPxlCommandBar() override;

    // The bar's height: 46 pixels at 96 DPI, taken at construction.
    int barSize() const { return barSize_; }
    void beginCommand(const kx::Command& command);
    void setMessage(const std::wstring& message);
    // Clears both texts without a repaint; the frame hides the bar or lays it out again.
    void endCommand();

    const QString& commandText() const { return commandText_; }
    const QString& messageText() const { return messageText_; }
    QPxlEdit* edit() const { return edit_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPxlEdit* edit_;
    QFont commandFont_;
    QFont messageFont_;
    QString commandText_;
    QString messageText_;
    int barSize_;
};
