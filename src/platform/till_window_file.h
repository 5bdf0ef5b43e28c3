#pragma once
// The till window file, "C:\PDVQuenzo\LOG_TRPMontagem.DAT": the till program on the
// same computer writes it and the assembly strip only reads it. Its last line names
// the window class (WM_CLASS) of the till program's main window, the window the strip
// gives the keyboard focus back to after every touch.

#include <QString>

namespace trp::platform {

// The file's system name and its local name under the root folder (paths.h).
inline constexpr const char kTillWindowFileName[] = "C:\\PDVQuenzo\\LOG_TRPMontagem.DAT";
QString tillWindowFile();

// The last line of the till window file: the text after the last line break, or,
// when the file ends with one, the line that break ends (so a file ending in an empty
// line gives an empty text). CRLF and LF both end a line; surrounding blanks and a
// leading byte-order mark are dropped. Empty when the file is missing, unreadable or
// empty: no till window. Only the end of the file is read, however long the till
// lets it grow.
QString LerClasseJanelaPDV();

}  // namespace trp::platform
