/*
 * Builds one command string with the data queries of the windows now shown. The build function
 * collects the mask, the numeric query and the bar orders from the live objects, and the compose
 * function joins the blocks from its arguments alone.
 */
#include "ShownWindowsQuery.h"

#include "SettingsKeys.h"
#include "InstrumentCommands.h"
#include "GcfgDataBar.h"
#include "GglobalDataTable.h"
#include "MeasureWindow.h"
#include "SettingsAccess.h"
#include "WinNumeric.h"

QString composeShownWindowsQuery(quint32 shownMask, const QString &numericQuery, quint16 barFirstOrder,
                                 quint16 barLastOrder)
{
    // Nothing is put between the blocks, and a mask with none of the five bits leaves the command
    // empty.
    QString command;
    if (shownMask & MW_NUMERIC)
        command += numericQuery;
    if (shownMask & MW_WAVE)
        command += DisplayQueries::Wave;
    if (shownMask & MW_VECTOR)
        command += DisplayQueries::Vector;
    if (shownMask & MW_BAR)
        command += DisplayQueries::bar(barFirstOrder, barLastOrder);
    if (shownMask & MW_TREND)
        command += DisplayQueries::Trend;
    return command;
}

QString buildShownWindowsQueryCommand()
{
    if (!SettingsAccess::value(SettingsKeys::GuiWindowsShowMode, false).toBool())
        return QString();
    const WinNumeric *numeric = WinNumeric::current();
    const GcfgDataBar *bar = GcfgDataBar::instance();
    // Without a numeric window its block is empty, even if the mask has its bit set.
    return composeShownWindowsQuery(GglobalDataTable::instance()->shownWindows(),
                                    numeric ? numeric->dataRequestCommand() : QString(),
                                    quint16(bar->getStartOrder()), quint16(bar->getEndOrder()));
}
