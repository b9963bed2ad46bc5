#include "kiv.gui/dialog/uilogwidget.h"

#include <vector>

#include "kiv.gui/dialog/searchtextedit.h"
#include "kiv.gui/platform/text.h"
#include "kiv/log/log.h"

namespace kiv::gui {

namespace {

// The titles of the channels the platform's components write under their own names.
const std::map<std::wstring, QString>& channelTitles() {
    static const std::map<std::wstring, QString> titles = {
        {L"Application", QStringLiteral("应用程序")},
        {L"DataSet", QStringLiteral("数据集")},
        {L"DataTable", QStringLiteral("数据表")},
        {L"JASKlication", QStringLiteral("应用清单")},
        {L"KxScene", QStringLiteral("画面")},
        {L"MQ", QStringLiteral("消息队列")},
        {L"MQ_CONFIG", QStringLiteral("消息队列配置")},
        {L"NavWorkbench", QStringLiteral("导航工作台")},
        {L"module", QStringLiteral("模块")},
    };
    return titles;
}

}  // namespace

QString UiLogWidget::channelTitle(const std::wstring& channel) {
    auto found = channelTitles().find(channel);
    return found != channelTitles().end() ? found->second : platform::fromWide(channel);
}

UiLogWidget::UiLogWidget(QWidget* parent) : SizeHinted<QTabWidget>(parent) {
    setTabPosition(QTabWidget::North);
    format_.setFontFamily(QString::fromUtf8("微软雅黑"));
    std::vector<std::wstring> channels;
    logGetChannels(channels);
    for (const std::wstring& channel : channels) {
        SearchTextEdit* page = newPage();
        if (pages_.count(channel) != 0) {
            delete page;
            continue;
        }
        pages_[channel] = page;
        addTab(page, channelTitle(channel));
        const int count = logRecordCountOfChannel(channel);
        for (int index = 0; index < count; ++index) {
            std::wstring text;
            float level = 0;
            if (logGetRecordByIndex(channel, index, text, level)) append(*page, text, level);
        }
    }
}

QColor UiLogWidget::levelColour(float level) {
    if (level < 1) return QColor(255, 0, 0);
    if (level < 2) return QColor(0, 0, 255);
    if (level < 3) return QColor(0, 200, 0);
    if (level < 4) return QColor(10, 10, 10);
    if (level < 5) return QColor(80, 100, 80);
    if (level < 6) return QColor(120, 120, 120);
    return QColor(190, 190, 190);
}

SearchTextEdit* UiLogWidget::newPage() {
    auto* page = new SearchTextEdit;
    page->setFrameShape(QFrame::NoFrame);
    page->setCurrentCharFormat(format_);
    return page;
}

void UiLogWidget::append(SearchTextEdit& page, const std::wstring& text, float level) {
    page.setTextColor(levelColour(level));
    page.append(platform::fromWide(text));
}

bool UiLogWidget::addRecord(const std::wstring& channel, int index) {
    std::wstring text;
    float level = 0;
    if (!logGetRecordByIndex(channel, index, text, level)) return false;
    SearchTextEdit*& page = pages_[channel];
    if (page == nullptr) {
        page = newPage();
        page->setLineWrapMode(QTextEdit::NoWrap);
        page->setWordWrapMode(QTextOption::NoWrap);
        addTab(page, channelTitle(channel));
    }
    append(*page, text, level);
    return true;
}

SearchTextEdit* UiLogWidget::page(const std::wstring& channel) const {
    auto found = pages_.find(channel);
    return found != pages_.end() ? found->second : nullptr;
}

bool UiLogWidget::clearChannel(const std::wstring& channel) {
    SearchTextEdit* found = page(channel);
    if (found == nullptr) return false;
    found->clear();
    return true;
}

bool UiLogWidget::showChannel(const std::wstring& channel) {
    SearchTextEdit* found = page(channel);
    if (found == nullptr) return false;
    setCurrentWidget(found);
    return true;
}

void UiLogWidget::clearAll() {
    clear();
    for (auto& entry : pages_) delete entry.second;
    pages_.clear();
}

}  // namespace kiv::gui
