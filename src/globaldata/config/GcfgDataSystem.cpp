/*
 * Turns choices made on the system pages into three effects: a value in the settings store, a
 * signal for other models, and a command text for the instrument. Not every setting needs all
 * three; the resolution, for instance, is stored and announced but not sent. The constructor
 * creates the save folders and wires the model to the measurement and store models. The setters
 * below share the same small helpers for sending commands and writing back to a page.
 */
#include "GcfgDataSystem.h"

#include "CommandText.h"
#include "ConfigModelHost.h"
#include "ConnectManager.h"
#include "GPowerAnalyzer.h"
#include "GcfgDataMeasure.h"
#include "GcfgStoreSetting.h"
#include "ProgressInitDialog.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "SystemCommands.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

namespace {

// These three arrays run parallel and are indexed by CrestFactorIndex: the word sent, the text
// stored and the number signalled. A new choice needs an entry in each, at the same position.
const char *const CrestFactorWords[] = {"3", "6", "6A"};
const char *const CrestFactorTexts[] = {"3.0", "6.0", "-6.0"};
constexpr float CrestFactorValues[] = {3.0f, 6.0f, -6.0f};

// "yyyy-MM-dd-hh-mm-ss" split at "-": year, month, day, hour, minute, second.
constexpr int DateTimeParts = 6;
constexpr int YearDigitsSent = 2;

// Keeps 0 and 1 and turns every other index, negative ones included, into 2, so the result can
// index the crest factor arrays without a further check.
int crestFactorIndex(int index)
{
    return index == GcfgDataSystem::CrestThree || index == GcfgDataSystem::CrestSix ? index
                                                                                     : GcfgDataSystem::CrestSixA;
}

QString documentsFolder()
{
    // value(0) gives an empty string when the list has no entry, where at(0) would need a
    // non-empty list.
    return QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
}
} // namespace

GcfgDataSystem::GcfgDataSystem(QObject *parent)
    : IModule(parent)
{
    // A folder that cannot be made is still offered; storing reports it later.
    QDir().mkpath(defaultDataFolder());
    QDir().mkpath(defaultImageFolder());
    m_languageNames.insert(English, QStringLiteral("English"));
    m_languageNames.insert(Chinese, QStringLiteral("Chinese"));

    connect(this, &GcfgDataSystem::storePathChanged, GcfgStoreSetting::instance(),
            &GcfgStoreSetting::onStorePathChanged);
    // Wiring changes come in from the measurement model and crest factor changes go out to it.
    // Without that model neither connection is made.
    if (GcfgDataMeasure *measure = GcfgDataMeasure::instance()) {
        connect(measure, &GcfgDataMeasure::wiringChanged, this, &GcfgDataSystem::onWiringChanged);
        connect(this, &GcfgDataSystem::crestractorChanged, measure, &GcfgDataMeasure::onUpdateRangeConfigList);
    }
    // The timer is only created here and does not run yet; being a child of this object, it is
    // deleted with it.
    m_progressTimer = new QTimer(this);
    connect(m_progressTimer, &QTimer::timeout, this, &GcfgDataSystem::onTimeout);
}

GcfgDataSystem::~GcfgDataSystem()
{
    // A progress still shown when the program ends: the dialog has no parent.
    closeProgress();
}

void GcfgDataSystem::guiInit()
{
    initSystemPages();
    slotUpdateWidgetsStatus();
}

QString GcfgDataSystem::defaultDataFolder()
{
    return documentsFolder() + QLatin1String(DataFolderSuffix);
}

QString GcfgDataSystem::defaultImageFolder()
{
    return documentsFolder() + QLatin1String(ImageFolderSuffix);
}

void GcfgDataSystem::sendCommand(const QString &command)
{
    // The text goes out as Latin-1 with nothing appended, so each command format must already be
    // complete.
    ConnectManager::instance()->sendBytes(command.toLatin1());
}

void GcfgDataSystem::updatePage(const char *viewName, const char *objectName, const char *property,
                                const QVariant &value)
{
    ConfigModelHost::updatePage(QString::fromLatin1(viewName), QString::fromLatin1(objectName),
                                QString::fromLatin1(property), value);
}

void GcfgDataSystem::brightEditChanged(const QString &bright)
{
    // The text goes to the instrument as it was entered, an empty one too;
    // only what could end or split the command is refused.
    if (!CommandText::isSafeArgument(bright)) {
        qWarning() << "Brightness refused, it would change the command:" << bright;
        // The field still shows the refused text, so it is set back to the stored brightness, or
        // to 48 when none is stored.
        updatePage(SystemConfigViewName, "brightLineEdit", "text",
                   SettingsAccess::value(SettingsKeys::SysBrightness, QLatin1String(DefaultBrightness)).toString());
        return;
    }
    SettingsAccess::setValue(SettingsKeys::SysBrightness, bright);
    sendCommand(QString(SystemCommands::Brightness).arg(bright));
}

void GcfgDataSystem::setDataTime(const QVariant &value)
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    analyzer->setDataDateTime(value.toLongLong());
    // The time is read back from the analyzer, so the instrument's clock gets the same value the
    // analyzer holds. An invalid date formats to an empty text, which splits into one part and
    // ends the method before anything is sent.
    const QStringList parts =
        analyzer->dataDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")).split(QLatin1Char('-'));
    if (parts.size() < DateTimeParts)
        return;
    // The year is cut to its last two digits: 2031-04-09 is sent as 31, 04, 09, with leading zeros
    // kept.
    sendCommand(QString(SystemCommands::DateTime)
                    .arg(parts.at(0).right(YearDigitsSent), parts.at(1), parts.at(2), parts.at(3), parts.at(4),
                         parts.at(5)));
}

void GcfgDataSystem::setCreastfactor(const QVariant &value, int index)
{
    Q_UNUSED(value)
    const int choice = crestFactorIndex(index);
    // Stored before the signal, so a directly connected slot that reads the setting finds the new
    // choice. Index 2 stores "-6.0", signals -6.0 and sends "6A"; the minus sign is what tells 6A
    // from 6.
    SettingsAccess::setValue(SettingsKeys::GuiWaveCrestFactor, QString::fromLatin1(CrestFactorTexts[choice]));
    emit crestractorChanged(CrestFactorValues[choice]);
    sendCommand(QString(SystemCommands::CrestFactor).arg(QLatin1String(CrestFactorWords[choice])));
}

void GcfgDataSystem::setStoreDataFormat(const QVariant &value, int index)
{
    Q_UNUSED(value)
    m_dataFormat = index;
    // The index is kept, stored and sent as it comes, with no range check or mapping.
    SettingsAccess::setValue(SettingsKeys::SysCsvDataFormat, index);
    sendCommand(QString(SystemCommands::DataFormat).arg(index));
}

void GcfgDataSystem::setResolution(const QVariant &value, int index)
{
    Q_UNUSED(value)
    const int digits = index == 0 ? ShortResolution : DefaultResolution;
    // Index 0 gives 5 digits, any other index 6.
    SettingsAccess::setValue(SettingsKeys::SysPResolution, digits);
    emit resolutionChanged(digits);
}

