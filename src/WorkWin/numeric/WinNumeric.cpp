#include "WinNumeric.h"

#include "GcfgDataNumeric.h"
#include "SettingsAccess.h"

#include <QVBoxLayout>

namespace {
WinNumeric *g_window = nullptr;
} // namespace

WinNumeric::WinNumeric(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Numeric"));
    new QVBoxLayout(this);
    g_window = this;
}

WinNumeric::~WinNumeric()
{
    if (g_window == this)
        g_window = nullptr;
}

WinNumeric *WinNumeric::current()
{
    return g_window;
}

QString WinNumeric::dataRequestCommand() const
{
    // The pages that own the queries are not built yet, so no page asks for data.
    return QString();
}

void WinNumeric::resetWindow()
{
    firstDataReceived = false;
}

void WinNumeric::restorePageIndexes()
{
    // No page holds a page number yet.
}

void WinNumeric::closeSettings()
{
    // No settings page exists yet.
}

void WinNumeric::slotNoteFirstDataRecieved()
{
    firstDataReceived = true;
}

int restoreNumericPageMode()
{
    const QString key = QString::fromLatin1(GcfgDataNumeric::PageModeKey);
    int mode = SettingsAccess::value(key, GcfgDataNumeric::Item32).toInt();
    if (mode < GcfgDataNumeric::ItemAll || mode > GcfgDataNumeric::Double)
        mode = GcfgDataNumeric::Item32;
    if (GcfgDataNumeric *model = GcfgDataNumeric::instance())
        model->setPageMode(mode);
    else
        SettingsAccess::setValue(key, mode);
    return mode;
}
