#pragma once
// The print loop of a sheet. Without a listener of the begin-page signal the shown sheet
// prints one page. With one, the listener fills a sheet record per page (page index from 0,
// the stop flag, set once before the first page and never reset, and the record), which is
// read into the page sheet and printed; the loop ends at a result other than 3, the stop flag,
// past a chosen page range, at an empty page record, or after kMaxPages pages, with the end
// signal carrying whether a page was printed. A page record the reader refuses ends it with
// false and answers 0. A cancelled dialog answers 3 and sends nothing.

class GSheet;
class QWidget;

namespace kiv {
class IComponent;
}

namespace G3 {

constexpr int kMaxPrintPages = 10000;

// `shown` prints the single page; `pages` takes the page records (it may be `shown`).
int printSheet(kiv::IComponent* sender, GSheet& shown, GSheet& pages, QWidget* dialogParent);

}  // namespace G3
