/*
 * Shows the log as tabs, one text page per channel. The constructor copies the channels and
 * records the log already holds, and addRecord then brings in single records by index, adding a
 * page when a channel is new. Both paths read through the log functions and write through append,
 * which picks the colour from the level. The map pages_ finds a channel's page and must stay in
 * step with the tabs.
 */
#include "kiv.gui/dialog/uilogwidget.h"

#include <vector>

#include "kiv.gui/dialog/searchtextedit.h"
#include "kiv.gui/platform/text.h"
#include "kiv/log/log.h"

namespace kiv::gui {

namespace {

// The titles of the channels the platform's components write under their own names.
const std::map<std::wstring, QString>& channelTitles() {
    // Built once, on the first call. Keys match exactly, including case, so "debug" gets a title
    // while "Debug" would not.
    static const std::map<std::wstring, QString> titles = {
        {L"AppShellTool", QStringLiteral("应用外壳工具")},
        {L"Application", QStringLiteral("应用程序")},
        {L"Bundle", QStringLiteral("组件包")},
        {L"ChartView", QStringLiteral("曲线视图")},
        {L"DataSet", QStringLiteral("数据集")},
        {L"DataSource", QStringLiteral("数据源")},
        {L"DataTable", QStringLiteral("数据表")},
        {L"DbSet", QStringLiteral("数据库数据集")},
        {L"Deploy", QStringLiteral("发布")},
        {L"DeployClient", QStringLiteral("发布客户端")},
        {L"DeployServer", QStringLiteral("发布服务")},
        {L"Dictionary", QStringLiteral("数据字典")},
        {L"ExportCache", QStringLiteral("导出缓存")},
        {L"FrameObject", QStringLiteral("数据帧")},
        {L"IO", QStringLiteral("输入输出")},
        {L"JASKlication", QStringLiteral("应用清单")},
        {L"KxScene", QStringLiteral("画面")},
        {L"Language", QStringLiteral("语言")},
        {L"Lua", QStringLiteral("Lua脚本")},
        {L"LuaVM", QStringLiteral("Lua虚拟机")},
        {L"MQ", QStringLiteral("消息队列")},
        {L"MQ_CONFIG", QStringLiteral("消息队列配置")},
        {L"Model", QStringLiteral("模型")},
        {L"ModelObject", QStringLiteral("模型对象")},
        {L"NavWorkbench", QStringLiteral("导航工作台")},
        {L"PreviewWidget", QStringLiteral("预览")},
        {L"PxlDataSource", QStringLiteral("画面数据源")},
        {L"RMI", QStringLiteral("远程调用")},
        {L"Runtime", QStringLiteral("运行时")},
        {L"SYNC", QStringLiteral("同步")},
        {L"SyncChartView", QStringLiteral("同步曲线视图")},
        {L"SyncClient", QStringLiteral("同步客户端")},
        {L"TDEngine", QStringLiteral("时序数据库")},
        {L"WebDataDevice", QStringLiteral("Web数据设备")},
        {L"debug", QStringLiteral("调试")},
        {L"designer", QStringLiteral("设计器")},
        {L"dkmkernel", QStringLiteral("数据内核")},
        {L"iocontrol", QStringLiteral("IO控制")},
        {L"kiv.script", QStringLiteral("脚本")},
        {L"ksui_runner", QStringLiteral("画面运行器")},
        {L"listview", QStringLiteral("列表视图")},
        {L"main", QStringLiteral("主程序")},
        {L"module", QStringLiteral("模块")},
        {L"nmodel", QStringLiteral("模块组件")},
        {L"nmodule", QStringLiteral("模块装配")},
        {L"pxl", QStringLiteral("画面设计器")},
        {L"pxlt", QStringLiteral("元件设计器")},
        {L"runner", QStringLiteral("模块运行器")},
        {L"task", QStringLiteral("任务")},
        {L"workbench", QStringLiteral("工作台")},
    };
    return titles;
}

}  // namespace

// A channel outside the table is titled with its own name.
QString UiLogWidget::channelTitle(const std::wstring& channel) {
    auto found = channelTitles().find(channel);
    return found != channelTitles().end() ? found->second : platform::fromWide(channel);
}

UiLogWidget::UiLogWidget(QWidget* parent) : SizeHinted<QTabWidget>(parent) {
    setTabPosition(QTabWidget::North);
    // Must come before the first newPage(), which copies this format into the page.
    format_.setFontFamily(QString::fromUtf8("微软雅黑"));
    std::vector<std::wstring> channels;
    logGetChannels(channels);
    for (const std::wstring& channel : channels) {
        SearchTextEdit* page = newPage();
        // A channel listed twice keeps its first page. The spare one has no parent yet, so it has
        // to be deleted here.
        if (pages_.count(channel) != 0) {
            delete page;
            continue;
        }
        pages_[channel] = page;
        addTab(page, channelTitle(channel));
        // The count is taken once; records that can no longer be read are skipped.
        const int count = logRecordCountOfChannel(channel);
        for (int index = 0; index < count; ++index) {
            std::wstring text;
            float level = 0;
            if (logGetRecordByIndex(channel, index, text, level)) append(*page, text, level);
        }
    }
}

// Each bound is exclusive: 0.5 gives red, 1 gives blue, 2.5 gives green and 3 the near-black grey.
// Values from 6 up share the lightest grey.
QColor UiLogWidget::levelColour(float level) {
    if (level < 1) return QColor(255, 0, 0);
    if (level < 2) return QColor(0, 0, 255);
    if (level < 3) return QColor(0, 200, 0);
    if (level < 4) return QColor(10, 10, 10);
    if (level < 5) return QColor(80, 100, 80);
    if (level < 6) return QColor(120, 120, 120);
    return QColor(190, 190, 190);
}

// The page has no parent until addTab takes it in, so the caller must add or delete it.
SearchTextEdit* UiLogWidget::newPage() {
    auto* page = new SearchTextEdit;
    page->setFrameShape(QFrame::NoFrame);
    page->setCurrentCharFormat(format_);
    return page;
}

void UiLogWidget::append(SearchTextEdit& page, const std::wstring& text, float level) {
    // The colour applies to text added from now on, so it is set before the append; earlier
    // paragraphs keep theirs.
    page.setTextColor(levelColour(level));
    page.append(platform::fromWide(text));
}

bool UiLogWidget::addRecord(const std::wstring& channel, int index) {
    std::wstring text;
    float level = 0;
    // Read before the page is looked up, so a failed read does not leave an empty tab behind.
    if (!logGetRecordByIndex(channel, index, text, level)) return false;
    // A reference into the map: an unknown channel gets a null entry, and the assignment below
    // stores the new page in it.
    SearchTextEdit*& page = pages_[channel];
    if (page == nullptr) {
        page = newPage();
        // Long records stay on one line and are scrolled sideways.
        page->setLineWrapMode(QTextEdit::NoWrap);
        page->setWordWrapMode(QTextOption::NoWrap);
        addTab(page, channelTitle(channel));
    }
    append(*page, text, level);
    return true;
}

// Looks up without inserting, unlike the index operator in addRecord, so asking for an unknown
// channel adds no null entry.
SearchTextEdit* UiLogWidget::page(const std::wstring& channel) const {
    auto found = pages_.find(channel);
    return found != pages_.end() ? found->second : nullptr;
}

bool UiLogWidget::clearChannel(const std::wstring& channel) {
    SearchTextEdit* found = page(channel);
    if (found == nullptr) return false;
    // Only the text goes; the tab and its map entry stay for later records.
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
    // QTabWidget::clear() removes the tabs but does not delete their pages, so the loop does.
    // Emptying the map afterwards drops the dangling pointers and lets addRecord start new pages.
    clear();
    for (auto& entry : pages_) delete entry.second;
    pages_.clear();
}

}  // namespace kiv::gui
