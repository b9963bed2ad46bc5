#pragma once
// UiLogWidget: the Qt widget of "kiv.gui.LogWidget", a tab widget with one SearchTextEdit page
// per log channel, each record a paragraph in its level's colour. A page is titled with its
// channel's name, or with a title of its own for the channels the platform names in English. A
// new widget fills itself with every record the log keeps.

#include <QColor>
#include <QTabWidget>
#include <QTextCharFormat>
#include <map>
#include <string>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::gui {

class SearchTextEdit;

class UiLogWidget : public SizeHinted<QTabWidget>, public Wrapper {
    Q_OBJECT

public:
    explicit UiLogWidget(QWidget* parent);

    // The colour of a record's level: red below 1, blue, green, then greys from 3 up.
    static QColor levelColour(float level);
    // The title of a channel's page.
    static QString channelTitle(const std::wstring& channel);

    // Appends the record of the channel at the index, making the channel's page first; false
    // when the record cannot be read.
    bool addRecord(const std::wstring& channel, int index);
    // Empties the channel's page; false without one.
    bool clearChannel(const std::wstring& channel);
    // Shows the channel's page; false without one.
    bool showChannel(const std::wstring& channel);
    // Removes and deletes every page.
    void clearAll();

    SearchTextEdit* page(const std::wstring& channel) const;

private:
    SearchTextEdit* newPage();
    void append(SearchTextEdit& page, const std::wstring& text, float level);

    std::map<std::wstring, SearchTextEdit*> pages_;
    QTextCharFormat format_;
};

}  // namespace kiv::gui
