#pragma once
// Replays a workbook model into an Office Open XML file through libxlsxwriter, which binds
// the file at creation: merges first (1x1 and overlapping ones skipped), then row heights,
// column widths and cells, with one library format per distinct font and format.

#include <string>

#include "kiv.utility/xl/book.h"

struct lxw_format;

namespace kiv::utility::xl {

class BookWriter {
public:
    explicit BookWriter(const Book& book) : book_(book) {}
    // Writes the file at the UTF-8 path; false with the library's error in `error`.
    bool write(const std::string& path, std::string& error);

private:
    // Everything the format and its font set, as one text: equal keys share a library format.
    static std::string keyOf(const Format& format);
    void apply(const Format& format, lxw_format* target) const;

    const Book& book_;
};

}  // namespace kiv::utility::xl
