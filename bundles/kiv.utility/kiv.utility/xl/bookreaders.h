#pragma once
// The two readers behind `Book::load`. Both refuse a workbook of more than a million cells
// (rows times columns of the used ranges); the Office Open XML reader also refuses archives
// past 256 MiB unzipped, 4,096 entries or a compression ratio of 100.

#include <string>

#include "kiv.utility/xl/book.h"

namespace kiv::utility::xl {

inline constexpr long long kMaxWorkbookCells = 1000000;

// A workbook's cells against the cap; false with the error set.
bool withinCellCap(Book& book);

bool readOpenXmlBook(Book& book, const std::string& path);
// Reduced fidelity: numbers, texts and dates; no merges, booleans or errors; blank is empty.
bool readBiffBook(Book& book, const std::string& path);

}  // namespace kiv::utility::xl
