#pragma once
// VToolBox: an accordion of pages, each a header button and below it a frameless scroll area
// holding the page widget. Exactly one page is open while there is any; a page with a close
// box is handed back through widgetClosed when the user closes it.

#include <QFrame>
#include <QIcon>
#include <QString>

#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace kiv::pxlt {

class VToolBoxButton;

class VToolBox : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int count READ count)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)

public:
    explicit VToolBox(QWidget* parent = nullptr);
    ~VToolBox() override;

    // The index the page got (appended when index is out of range); -1 for a null widget.
    int insertItem(int index, QWidget* widget, const QIcon& icon, const QString& text,
                   bool closable);
    void removeItem(int index);
    int indexOf(QWidget* widget) const;
    int count() const { return static_cast<int>(pages_.size()); }
    int currentIndex() const;
    // The header button of a page, or null.
    VToolBoxButton* buttonAt(int index) const;

Q_SIGNALS:
    void currentChanged(int index);
    void widgetClosed(QWidget* widget);

public Q_SLOTS:
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget* widget);
    void buttonClicked(int indexInPage);
    void buttonCloseClicked(int indexInPage);
    void widgetDestroyed(QObject* object);

protected:
    virtual void itemInserted(int index);
    virtual void itemRemoved(int index);
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Page {
        VToolBoxButton* button = nullptr;
        QScrollArea* scrollArea = nullptr;
        QWidget* widget = nullptr;
    };

    void updateTabs();
    void relayout();

    std::vector<Page> pages_;
    QVBoxLayout* layout_ = nullptr;
    // The open page, named by its widget so that it stays valid while pages come and go.
    QWidget* current_ = nullptr;
};

}  // namespace kiv::pxlt
