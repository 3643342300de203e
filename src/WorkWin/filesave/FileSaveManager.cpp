/*
 * Keeps one saver per window in a map and passes each request to the saver found under the
 * window's key. A save goes to the window now shown: its saver is looked up first, then a CSV name
 * is built from the configuration and reserved on disk, and the saver gets that name. Measurement
 * packets bypass the flicker saver. A window without a saver is skipped, and no file is reserved
 * for it.
 */
#include "FileSaveManager.h"

#include "ConfigModelHost.h"
#include "FlickerFileSave.h"
#include "GPowerAnalyzer.h"
#include "GcfgStoreSetting.h"
#include "IECFileSave.h"
#include "SettingsKeys.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

const char DefaultFolderBelowDocuments[] = "/Orbit55/FileSave";
const char AutoNameFormat[] = "yyyy-MM-dd-hh-mm-ss";
const char CsvSuffix[] = ".csv";

QString windowFolder(int window)
{
    // Any window other than flicker shares the IEC folder. The slash at the end lets the file name
    // follow directly.
    return window == MW_FLICKER ? QStringLiteral("flicker/") : QStringLiteral("iec/");
}

// Creates the file only when no file of that name exists.
bool reserve(const QString &fileName)
{
    QFile file(fileName);
    // NewOnly makes the check and the creation one step, so two programs cannot both win the same
    // name. The file closes on return and stays behind empty.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

} // namespace

FileSaveManager::FileSaveManager()
{
    m_savers.insert(MW_IEC_HARMONIC, new IECFileSave);
    m_savers.insert(MW_FLICKER, new FlickerFileSave);
}

FileSaveManager *FileSaveManager::instance()
{
    static FileSaveManager manager;
    return &manager;
}

FileSaveManager::~FileSaveManager()
{
    qDeleteAll(m_savers);
    m_savers.clear();
}

void FileSaveManager::registerSaver(int window, IBaseFileSave *saver)
{
    IBaseFileSave *replaced = m_savers.value(window);
    // Registering the same saver again must stop here, or the delete below would free the object
    // the map still holds. A null saver empties the window's entry.
    if (replaced == saver)
        return;
    delete replaced;
    if (saver)
        m_savers.insert(window, saver);
    else
        m_savers.remove(window);
}

void FileSaveManager::setSaving(int window, bool measureStopped)
{
    if (IBaseFileSave *saver = m_savers.value(window))
        saver->setSaving(measureStopped);
}

void FileSaveManager::onMeasureData(PACKET_DATA_S *packet, MEAUSRE_WINDOW window)
{
    if (window == MW_FLICKER)
        return;
    if (IBaseFileSave *saver = m_savers.value(int(window)))
        saver->storePacket(packet);
}

void FileSaveManager::saveCurrentWindow()
{
    const int window = ConfigModelHost::currentWindowIndex();
    IBaseFileSave *saver = m_savers.value(window);
    if (!saver)
        return;
    saver->loadSaveConfig(makeSaveFileName(window));
}

QString FileSaveManager::defaultSaveFolder()
{
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return (documents.isEmpty() ? QDir::homePath() : documents.first()) + QLatin1String(DefaultFolderBelowDocuments);
}

QString FileSaveManager::makeSaveFileName(int window)
{
    QString folder = ConfigModelHost::configurationValue(SettingsKeys::FileSaveFilePath, defaultSaveFolder()).toString();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    folder += windowFolder(window);
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        qWarning().noquote() << QStringLiteral("Cannot make the folder %1").arg(folder);

    const QLatin1String suffix(CsvSuffix);
    const bool autoName = ConfigModelHost::configurationValue(SettingsKeys::FileSaveAutoNameSwitch, true).toBool();
    QString base;
    quint64 number = 0;
    if (autoName) {
        GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
        // The name follows the time of the data when there is an analyzer, so two saves of the
        // same data start from the same base and the second gets "_1".
        base = (analyzer ? analyzer->dataDateTime() : QDateTime::currentDateTime()).toString(QLatin1String(AutoNameFormat));
    } else {
        base = ConfigModelHost::configurationValue(SettingsKeys::FileSaveFileName, QLatin1String(DefaultFileName))
                   .toString();
        // An index of 3 starts the search at base4.csv. An index of 0 starts at base.csv, or at
        // base1.csv when base.csv already exists.
        number = GcfgStoreSetting::calcFileNameIndex(folder, base);
        if (number != 0 || QFile::exists(folder + base + suffix))
            ++number;
    }
    // Automatic names take "_" before their number, fixed names none.
    const auto candidate = [&](quint64 n) {
        if (n == 0)
            return folder + base + suffix;
        return folder + base + (autoName ? QStringLiteral("_") : QString()) + QString::number(n) + suffix;
    };
    constexpr quint64 Attempts = 10000;
    // A name taken since the index was worked out fails to be reserved, and the next number is
    // tried.
    for (quint64 n = number; n < number + Attempts; ++n) {
        const QString name = candidate(n);
        if (reserve(name))
            return name;
        if (!QFile::exists(name))
            // The folder cannot be written: the saver reports the failure.
            return name;
    }
    return candidate(number);
}
