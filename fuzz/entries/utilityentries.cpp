// Entries for the utility bundle's file formats: spreadsheets (Office Open XML and BIFF), CSV
// and templates with their includes.

#include <minizip/zip.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>
#include <streambuf>
#include <string>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
#include "kiv.utility/csv/csvutil.h"
#include "kiv.utility/templates/templateengine.h"
#include "kiv.utility/xl/book.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace kivfuzz {

namespace {

// Visits every cell of every sheet of a workbook read.
void walkBook(const kiv::utility::xl::Book& book) {
    for (int i = 0; i < book.sheetCount(); ++i) {
        const kiv::utility::xl::Sheet* sheet = book.getSheet(i);
        if (sheet == nullptr) std::abort();
        sheet->firstRow();
        sheet->lastRow();
        size_t characters = 0;
        for (const auto& [position, cell] : sheet->cells()) characters += cell.text.size();
        (void)characters;
    }
}

void readBook(const uint8_t* data, size_t size, const char* suffix, bool biff) {
    const FuzzFile file(data, size, suffix);
    kiv::utility::xl::Book book;
    if (book.load(file.widePath(), biff)) walkBook(book);
}

// The parts of a workbook, split at NUL bytes, packed as an archive the reader opens.
const char* const kBookParts[] = {"xl/workbook.xml",
                                  "xl/_rels/workbook.xml.rels",
                                  "xl/worksheets/sheet1.xml",
                                  "xl/sharedStrings.xml",
                                  "xl/styles.xml",
                                  "xl/worksheets/sheet2.xml"};

bool packBook(const uint8_t* data, size_t size, const std::string& path) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return false;
    const char* part = size > 0 ? reinterpret_cast<const char*>(data) : "";
    const char* const end = part + size;
    bool ok = true;
    for (const char* name : kBookParts) {
        const char* stop = static_cast<const char*>(std::memchr(part, '\0', end - part));
        if (stop == nullptr) stop = end;
        ok = ok && zipOpenNewFileInZip(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0) ==
                       ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, part, static_cast<unsigned>(stop - part)) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
        if (stop == end) break;
        part = stop + 1;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// A stream that keeps nothing.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Memory for one template call, 4 MiB in all: each include is read and parsed anew, so the
// budget also ends a template that includes itself many times over.
class BudgetAllocator : public kiv::utility::TemplateAllocator {
public:
    void* allocate(std::size_t bytes) override {
        if (bytes > left_) return nullptr;
        left_ -= bytes;
        return ::operator new(bytes, std::nothrow);
    }
    void release(void* block) override { ::operator delete(block); }

private:
    std::size_t left_ = 4u << 20;
};

}  // namespace

// An input that begins like an archive ("PK") is the workbook file; any other is its parts,
// split at NUL bytes in the order of kBookParts, packed into an archive first.
int fuzzXlsx(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        readBook(data, size, ".xlsx", false);
        return 0;
    }
    const FuzzFolder folder;
    const std::string path = folder.path() + "/book.xlsx";
    if (folder.path().empty() || !packBook(data, size, path)) return 0;
    kiv::utility::xl::Book book;
    if (book.load(kiv::toWString(path), false)) walkBook(book);
    return 0;
}

int fuzzXls(const uint8_t* data, size_t size) {
    readBook(data, size, ".xls", true);
    return 0;
}

int fuzzCsv(const uint8_t* data, size_t size) {
    const FuzzFile file(data, size, ".csv");
    kiv::utility::CsvUtilImpl reader;
    kiv::data::Record rows;
    reader.readCsvFile(file.widePath(), rows);
    return 0;
}

// The input is the top template and up to seven included files, split at NUL bytes: the
// first part is "top.tmpl", the next ones "a", "b", ... (the fourth and later in the subfolder
// "s/", which includes through "../"). Filled from a small tree with a variable, an empty one
// and a loop of two rows.
int fuzzTemplate(const uint8_t* data, size_t size) {
    const FuzzFolder folder;
    const char* const names[] = {"top.tmpl", "a", "b", "c", "s/d", "s/e", "s/f", "s/g"};
    const char* part = size > 0 ? reinterpret_cast<const char*>(data) : "";
    const char* const end = part + size;
    for (const char* name : names) {
        const char* stop = static_cast<const char*>(std::memchr(part, '\0', end - part));
        if (stop == nullptr) stop = end;
        const std::string text(part, stop);
        if (!folder.write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size())) {
            return 0;
        }
        if (stop == end) break;
        part = stop + 1;
    }
    using namespace kiv::utility;
    TemplateVarList* vars = addTemplateVars(nullptr, {{"x", "X"}, {"e", ""}, {"n", "a&<'"}});
    TemplateLoop* rows = nullptr;
    for (const char* value : {"1", "2"}) {
        rows = appendTemplateRow(rows, addTemplateVars(nullptr, {{"i", value}}));
    }
    attachTemplateLoop(vars, "rows", rows);
    NullBuffer discard;
    std::ostream out(&discard);
    std::ostream messages(&discard);
    BudgetAllocator memory;
    const std::string path = folder.path() + "/top.tmpl";
    writeTemplate(path.c_str(), nullptr, nullptr, vars, out, &messages, &memory);
    freeTemplateVarList(vars);
    return 0;
}

}  // namespace kivfuzz
