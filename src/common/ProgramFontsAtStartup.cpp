#include "ProgramFonts.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {
// Runs inside the application object's constructor, before any font is looked
// up; a program without a GUI draws no text.
void chooseProgramFonts()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    ProgramFonts::install();
    ProgramFonts::reportMissing();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(chooseProgramFonts)
