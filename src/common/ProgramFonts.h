#pragma once

#include <QStringList>
#include <QVector>

// The fonts Zento View and its launcher shell draw with. The pages were laid
// out for Arial and Microsoft YaHei metrics; on Linux the program picks the
// metric-compatible free fonts itself and hides every other font of the
// machine, so text widths, wrapping and cut captions are the same wherever it
// runs, whatever fonts happen to be installed.
namespace ProgramFonts {

// One font of the program's set and the names the program asks it by.
struct Font
{
    const char *family;
    // The Debian package that installs it, named when it is missing.
    const char *package;
    // Names the styles and painters ask for that this font answers (compared
    // as fontconfig compares families: case and blanks aside).
    QStringList requestedNames;
};

// The program's font set: Arial and its variants draw with Liberation Sans,
// "微软雅黑" with WenQuanYi Micro Hei, the generic families (the default font,
// and names no other font answers) with DejaVu.
const QVector<Font> &fonts();

// Hands fontconfig the program's choice: the names above bound to their fonts
// and no other font of the machine visible. Call it before the application
// object is made, or from a startup function, before any font is looked up.
// When a font of the set is missing the machine's other fonts stay visible as
// substitutes. Returns false when a font is missing or fontconfig fails.
// Only the first call of a process chooses; later ones return its result.
bool install();

// Families of the set that install() did not find; empty before install().
QStringList missingFamilies();

// Logs one line per missing font, naming the package that installs it.
// Called once the log is ready.
void reportMissing();

} // namespace ProgramFonts
