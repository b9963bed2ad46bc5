/*
 * Turns a message code into its finished text and, on request, logs it. The lookup walks a
 * constant table row by row, fills the view class and the argument into the matching text, and
 * returns it as a wide string. The logging function builds on that lookup and adds the fixed
 * source and level, so a caller can also take the wording alone, without a log record.
 */
#include "kiv.mvc/view/viewmessages.h"

#include <QString>

#include "kiv/log/log.h"

namespace kiv::mvc {

namespace {

struct ViewMessageRow {
    ViewMessage message;
    // "{view}" stands for the view class.
    const char* text;
};

// Rows are matched by enumerator, not by position, so their order is free, but an enumerator
// without a row yields an empty text. Where a text has no "%s", the argument is dropped.
const ViewMessageRow kViewMessages[] = {
    {ViewMessage::DatasetMissing, "错误：{view}::setUIDefine: <tableview> dataset属性为空！"},
    {ViewMessage::DatasetNotFound, "错误：{view}::setUIDefine: <tableview> 找不到dataset= %s ！"},
    {ViewMessage::NoDatasetManager, "错误：{view}::setDataset: 界面中为定义数据集！"},
    {ViewMessage::DatasetUnknown, "错误：{view}::setDataset: dataset %s不存在！"},
    {ViewMessage::Color1Missing, "错误：{view}::setUIDefine: <background> color1属性为空！"},
    {ViewMessage::Color2Missing, "错误：{view}::setUIDefine: <background> color2属性为空！"},
    {ViewMessage::XMissing, "错误：{view}::界面格式定义错误，%s控件 x不能为空！"},
    {ViewMessage::YMissing, "错误：{view}::界面格式定义错误，%s控件 y不能为空！"},
    {ViewMessage::BindingMissing, "错误：{view}::dbitem定义错误缺失Binding定义！"},
    {ViewMessage::NoViewModel, "错误：{view}::kiv.grid.ViewModel 无法创建！"},
    {ViewMessage::HeaderEntityMissing,
     "错误：{view}::界面格式定义错误，header实体定义为空，检查entityconfig.xml文件！"},
    {ViewMessage::HeaderBindingMissing,
     "错误：{view}::界面格式定义错误，%s控件，缺失binding定义！"},
    {ViewMessage::TreeItemIdMissing, "错误：{view}::setUIDefine: <treeitem> id属性为空！"},
    {ViewMessage::TreeItemIdRepeated, "错误：{view}::setUIDefine: <treeitem> id出现重复：%s！"},
    {ViewMessage::TemplateUnknown, "错误：模版%s 元信息错误！"},
};

}  // namespace

std::wstring viewMessageText(ViewMessage message, const std::string& viewClass,
                             const std::string& argument) {
    for (const ViewMessageRow& row : kViewMessages) {
        if (row.message != message) continue;
        QString text = QString::fromUtf8(row.text);
        // The view class goes in first, so a "{view}" inside the argument stays as it is.
        // DatasetUnknown with "FormViewImpl" and "orders" gives "错误：FormViewImpl::setDataset:
        // dataset orders不存在！".
        text.replace(QStringLiteral("{view}"), QString::fromStdString(viewClass));
        text.replace(QStringLiteral("%s"), QString::fromStdString(argument));
        return text.toStdWString();
    }
    return std::wstring();
}

void logViewMessage(ViewMessage message, const std::string& viewClass,
                    const std::string& argument) {
    logWriteRecord(L"界面", viewMessageText(message, viewClass, argument), 3);
}

}  // namespace kiv::mvc
