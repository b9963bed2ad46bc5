#pragma once
// The HTML tip of a port: its group heading, then its type line. Texts read from definitions
// and module files are escaped before they enter the rich text.

#include <string>

#include "kiv/data/recordref.h"

namespace ds {

class Part;

// False, with the text untouched, when the port record is not valid.
bool portToolTip(const Part& part, const kiv::data::RecordRef& port, std::wstring& text);

}  // namespace ds
