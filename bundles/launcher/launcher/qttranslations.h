#pragma once
// Qt's own texts (the buttons of its message boxes, the print dialog) in Chinese like the rest
// of a program, from the system's Qt translations.

namespace kiv::launcher {

// Installs the Chinese translation of Qt's base texts into the running Qt application; false,
// leaving them English, without an application or without the translation file. Installed
// once an application: a second call changes nothing.
bool installQtTranslations();

}  // namespace kiv::launcher
