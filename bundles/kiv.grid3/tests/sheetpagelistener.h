#pragma once
// What the print tests share: a listener of the begin-page signal that hands out one-cell
// sheets ("第<n>页"), and the page count of a PDF file.

#include <QByteArray>
#include <QFile>
#include <string>
#include <vector>

#include "kiv.grid3/sheet/gsheet.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"

namespace grid3test {

// Listens to the begin-page signal: for each index below `pages` it fills the record with a
// one-cell sheet and clears the stop flag; `spoil` breaks the record of one index.
class PageListener : public kiv::BasicComponent {
public:
    PageListener()
        : meta_(new kiv::MetaObject(nullptr, "printtest.Listener", "printtest.I", nullptr, false)) {
        meta_->incRef();
        runtimeData().create(meta_, this, nullptr, false);
        meta_->registerKpcCallBack("onBeginPage", "!l )7 )x", &PageListener::onBeginPage);
        meta_->addSignalSlot("onBeginPage",
                             kiv::EventId("kiv.grid3.feature.signal.print.beginpage", "!l )7 )x"));
    }
    ~PageListener() override {
        runtimeData().release();
        meta_->decRef();
    }

    int pages = 0;
    int spoil = -1;
    bool fillOnce = false;
    std::vector<int> asked;

private:
    static kiv::RESULT onBeginPage(kiv::IComponent* self, void** args) {
        auto& listener = *static_cast<PageListener*>(self);
        const int index = *static_cast<int*>(args[1]);
        bool& stop = *static_cast<bool*>(args[2]);
        kiv::data::Record& page = *static_cast<kiv::data::Record*>(args[3]);
        listener.asked.push_back(index);
        if (index >= listener.pages) return kiv::RESULT_OK;
        if (listener.fillOnce && index > 0) return kiv::RESULT_OK;
        GSheet source;
        auto cell = source.createCell(1, 1, 1, 1);
        source.addPart(cell->serial(), GSheetBindPart::Text, 3)->data =
            L"第" + std::to_wstring(index + 1) + L"页";
        source.write(page);
        if (index == listener.spoil) page.at("cells").at(0u).removeProperty("gy");
        stop = false;
        return kiv::RESULT_OK;
    }

    kiv::MetaObject* meta_;
};

// The page objects of a PDF file ("/Type /Page", not "/Pages").
inline int pdfPages(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    const QByteArray key("/Type /Page");
    int pages = 0;
    for (int at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1)) {
        if (at + key.size() < bytes.size() && bytes[at + key.size()] != 's') ++pages;
    }
    return pages;
}

}  // namespace grid3test
