#include "MenuMotorSyncSource.h"

#include "ComboBox.h"
#include "GPowerAnalyzer.h"
#include "GPowerConfigMotor.h"
#include "Labels.h"
#include "MotorCommands.h"
#include "Settings.h"
#include "SettingsKeys.h"

#include <QDebug>

namespace {

const QString ExternalClockText = QStringLiteral("EXT CLK");
const QString NoSourceText = QStringLiteral("None");

} // namespace

const MenuMotorSyncSource::SourceKind MenuMotorSyncSource::SyncKind = {
    SettingsKeys::ElementSyncSyncIndexFormat, MotorCommands::SyncSource, true, &GPowerConfigMotor::setSyncIndex,
    "Set sync index err, old index :"};
const MenuMotorSyncSource::SourceKind MenuMotorSyncSource::FrequencyKind = {
    SettingsKeys::ElementPllPllIndexFormat, MotorCommands::FrequencySource, false, &GPowerConfigMotor::setPLLIndex,
    "Set pll index err, old index :"};

MenuMotorSyncSource::MenuMotorSyncSource(QObject *parent)
    : BaseMotorSetting(parent)
{
}

void MenuMotorSyncSource::setSourceControls(FirstLabel *label, ComboBox *sourceBox)
{
    m_label = label;
    m_sourceBox = sourceBox;
}

int MenuMotorSyncSource::init()
{
    buildSourceList();
    connectPicks();
    connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::sigSyncSrcChanged, this,
            &MenuMotorSyncSource::onUpdateSyncSource, Qt::UniqueConnection);
    return 0;
}

int MenuMotorSyncSource::setWidget(QWidget *)
{
    init();
    return 0;
}

void MenuMotorSyncSource::resetSourceIndex()
{
    storeSourceIndex(SyncKind, 0);
}

void MenuMotorSyncSource::retranslateUi()
{
    if (m_label)
        m_label->setText(tr("Sync Source"));
}

void MenuMotorSyncSource::updateSourceIndex()
{
    showStoredSource(SyncKind);
}

void MenuMotorSyncSource::rebuildSourceListSilently()
{
    if (!m_sourceBox)
        return;
    const QSignalBlocker blocker(m_sourceBox.data());
    buildSourceList();
}

void MenuMotorSyncSource::onUpdateSyncSource()
{
    showStoredSource(SyncKind);
}

void MenuMotorSyncSource::onCurrentTextChanged(const QString &str)
{
    applyPick(SyncKind, str);
}

void MenuMotorSyncSource::buildSourceList()
{
    fillSourceList(SyncKind);
}

void MenuMotorSyncSource::fillSourceList(const SourceKind &kind)
{
    m_sourceList.clear();
    m_indexMap.clear();
    const quint32 elementMask = GPowerAnalyzer::instance()->elementMask();
    for (int element = 0; element < GlobalData::ElementCount; ++element) {
        const QString voltage = QStringLiteral("U%1").arg(element + 1);
        const QString current = QStringLiteral("I%1").arg(element + 1);
        if (elementMask & (1u << element))
            m_sourceList << voltage << current;
        m_indexMap.insert(2 * element, voltage);
        m_indexMap.insert(2 * element + 1, current);
    }
    m_sourceList << ExternalClockText;
    m_indexMap.insert(ExternalClockIndex, ExternalClockText);
    if (kind.offersNoSource) {
        m_sourceList << NoSourceText;
        m_indexMap.insert(NoSourceIndex, NoSourceText);
    }
    if (!m_sourceBox)
        return;
    m_sourceBox->clear();
    m_sourceBox->insertItems(m_sourceBox->count(), m_sourceList);
    m_sourceBox->setMaxVisibleItems(VisibleSources);
}

void MenuMotorSyncSource::showStoredSource(const SourceKind &kind)
{
    const auto source = m_indexMap.constFind(int(storedIndex(kind)));
    if (!m_sourceBox || source == m_indexMap.constEnd())
        return;
    // The line shows the stored source also when the list lacks it (its
    // element absent). An offered source becomes the selected item as well:
    // the box takes a line that differs from the selected item for a pick as
    // soon as the line loses the focus, opening the list included.
    const QSignalBlocker blocker(m_sourceBox.data());
    const int offered = m_sourceBox->findText(source.value(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (offered >= 0)
        m_sourceBox->setCurrentIndex(offered);
    m_sourceBox->QComboBox::setCurrentText(source.value());
}

unsigned MenuMotorSyncSource::storedIndex(const SourceKind &kind)
{
    return Settings::instance()->value(QString(kind.keyFormat).arg(MotorSlot), 0u).toUInt();
}

void MenuMotorSyncSource::storeSourceIndex(const SourceKind &kind, unsigned index)
{
    Settings::instance()->setValue(QString(kind.keyFormat).arg(MotorSlot), index);
}

void MenuMotorSyncSource::applyPick(const SourceKind &kind, const QString &text)
{
    const int index = m_indexMap.key(text, 0);
    const unsigned oldIndex = storedIndex(kind);
    storeSourceIndex(kind, unsigned(index));

    QString word = text;
    if (index == ExternalClockIndex)
        word = QLatin1String(MotorCommands::ExternalSourceWord);
    else if (index == NoSourceIndex && kind.offersNoSource)
        word = QLatin1String(MotorCommands::NoSourceWord);
    sendCommand(QString::fromLatin1(kind.command).arg(word));

    // The configuration keeps no source for the slot that holds the motor
    // card, the very case these menus serve: the pick stays stored, so that
    // the menu shows what the instrument was sent.
    if ((GPowerConfigMotor::instance()->*kind.configure)(MotorSlot, unsigned(index)) != 0
        && GPowerAnalyzer::instance()->motorInSlot8())
        qDebug().noquote() << kind.refusalLog << oldIndex << ", new index :" << index;
}

bool MenuMotorSyncSource::connectPicks()
{
    if (!m_sourceBox) {
        qWarning("Motor source menu bound without its source box");
        return false;
    }
    // The user's pick, not an index change: picking the item that is already
    // selected (the first one after a rebuild) counts too, and filling the
    // list or showing the stored source counts as no pick.
    connect(m_sourceBox.data(), &QComboBox::textActivated, this, &MenuMotorSyncSource::onCurrentTextChanged,
            Qt::UniqueConnection);
    return true;
}

MenuMotorPLLSource::MenuMotorPLLSource(QObject *parent)
    : MenuMotorSyncSource(parent)
{
}

int MenuMotorPLLSource::init()
{
    buildSourceList();
    connectPicks();
    connect(GPowerAnalyzer::instance(), &GPowerAnalyzer::sigPLLSrcChanged, this,
            &MenuMotorPLLSource::updateSourceIndex, Qt::UniqueConnection);
    return 0;
}

void MenuMotorPLLSource::resetSourceIndex()
{
    storeSourceIndex(FrequencyKind, 0);
}

void MenuMotorPLLSource::retranslateUi()
{
    if (m_label)
        m_label->setText(tr("Freq Source"));
}

void MenuMotorPLLSource::updateSourceIndex()
{
    showStoredSource(FrequencyKind);
}

void MenuMotorPLLSource::onCurrentTextChanged(const QString &str)
{
    applyPick(FrequencyKind, str);
}

void MenuMotorPLLSource::buildSourceList()
{
    fillSourceList(FrequencyKind);
}
