#include "GcfgDataNumeric.h"

#include "ConnectManager.h"
#include "SettingsAccess.h"

namespace {
const char WiringGroupLetters[] = "ABC";
}

GcfgDataNumeric::GcfgDataNumeric(QObject *parent)
    : IModule(parent)
{
}

void GcfgDataNumeric::guiInit()
{
    emit sigNumericSubWinChanged(m_pageMode);
}

QString GcfgDataNumeric::pageModeCommandWord(int mode)
{
    switch (mode) {
    case ItemAll:
        return QStringLiteral("ITEMall");
    case Single:
        return QStringLiteral("SINGle");
    case Double:
        return QStringLiteral("DOUBle");
    default:
        return QStringLiteral("ITEM32");
    }
}

void GcfgDataNumeric::setPageMode(int mode)
{
    if (mode != ItemAll && mode != Single && mode != Double)
        mode = Item32;
    m_pageMode = mode;
    SettingsAccess::setValue(QString::fromLatin1(PageModeKey), mode);
    ConnectManager::instance()->sendCommand(QString::fromLatin1(WindowCommandFormat).arg(pageModeCommandWord(mode)));
    emit sigNumericSubWinChanged(mode);
}

void GcfgDataNumeric::slotNumItemPageChange(int page)
{
    m_pages.insert(m_pageMode, page);
    if (m_pageMode == ItemAll)
        m_allPage = page;
    emit sigNumItemPageChanged(page);
}

void GcfgDataNumeric::setSelectItem(int n)
{
    if (n < 1 || n > ItemCount)
        return;
    m_selectedItem = n;
    emit sigNumSelectItemChanged(n);
}

void GcfgDataNumeric::updatePresentInputs(quint32 elementMask, quint32 wiringGroupMask)
{
    resetPresentInputs();
    for (int e = 0; e < ElementCount; ++e) {
        if (elementMask & (1u << e)) {
            presentElementIndexes << e;
            presentElementNames << QStringLiteral("Element%1").arg(e + 1);
        }
    }
    for (int g = 0; g < WiringGroupCount; ++g) {
        if (wiringGroupMask & (1u << g))
            presentWiringNames << QStringLiteral("Σ%1").arg(QLatin1Char(WiringGroupLetters[g]));
    }
}

void GcfgDataNumeric::resetPresentInputs()
{
    presentElementIndexes.clear();
    presentElementNames.clear();
    presentWiringNames.clear();
}
