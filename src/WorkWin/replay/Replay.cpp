#include "Replay.h"

#include "LoadFile.h"
#include "MessageBoxInfo.h"
#include "RawDataRecords.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

constexpr const char *WorkFolderName = "replay";

// The part of a file name before its last '.', as a decimal number; 0 otherwise.
int rawNumberOf(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    bool ok = false;
    const int number = fileName.left(dot).toInt(&ok, 10);
    return ok ? number : 0;
}

} // namespace

Replay::Replay(QWidget *parent)
    : QWidget(parent)
    , m_loader(new loadFile)
{
    setWindowTitle(QStringLiteral("Replay"));
    new QVBoxLayout(this);
}

Replay::~Replay() = default;

QString Replay::resolveReplayPath(bool remote, const QString &path)
{
    const QString expected = QLatin1String(m_replayType == RawData ? RawData::FileSuffix : loadFile::StoredFileSuffix);
    if (path.size() <= expected.size())
        return QString();
    if (path.endsWith(expected)) {
        if (!remote)
            return path;
        const QString folder = replayFolder();
        return folder.isEmpty() ? QString() : QStringLiteral("%1/%2").arg(folder, QFileInfo(path).fileName());
    }
    const bool otherBinary = path.endsWith(QLatin1String(RawData::FileSuffix))
                             || path.endsWith(QLatin1String(loadFile::StoredFileSuffix));
    MessageBoxInfo::instance()->showMessage(
        tr("Warning"),
        otherBinary ? tr("The current file type does not match the playback type.")
                    : tr("The text format is incorrect, not a binary file."),
        MessageBoxInfo::Information);
    emit sigFilePath(QString());
    return QString();
}

QString Replay::replayFolder() const
{
    // Per copy and per user: the four copies of the launcher each have their own.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/')
                           + QLatin1String(WorkFolderName);
    if (!QDir().mkpath(folder)) {
        qWarning("cannot create the replay work folder %s", qPrintable(folder));
        return QString();
    }
    return folder;
}

void Replay::clearReplayFolder()
{
    emit sigFTPDisConnect();
    const QString folder = replayFolder();
    if (folder.isEmpty())
        return;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
    for (const QFileInfo &file : files) {
        if (!QFile::remove(file.absoluteFilePath())) {
            qWarning("cannot remove %s from the replay work folder", qPrintable(file.absoluteFilePath()));
            return;
        }
    }
}

void Replay::onFilePath(bool isReplay, const QString &path)
{
    const QString local = resolveReplayPath(isReplay, path);
    m_localPath = local;
    m_chosenPath = path;
    if (local.isEmpty())
        return;
    const QString folder = replayFolder();
    if (folder.isEmpty())
        return;
    if (isReplay) {
        // The loader may be reading the folder's files: it stops first.
        m_loader->resetFile();
        clearReplayFolder();
        m_fetchInProgress = true;
        m_configFetched = false;
        emit sigFTPDownloadReplayFile(path, folder);
    } else {
        startLoading();
    }
    emit sigFilePath(path);
}

void Replay::onCacheConfig()
{
    if (!m_fetchInProgress)
        return;
    if (!m_configFetched) {
        const QString name = QFileInfo(m_chosenPath).fileName();
        const QString folder = m_chosenPath.endsWith(name) ? m_chosenPath.left(m_chosenPath.size() - name.size())
                                                           : m_chosenPath;
        QString configPath;
        if (m_replayType == RawData) {
            configPath = folder + QLatin1String(RawData::ConfigFileName);
            m_rawFileNumber = rawNumberOf(name);
        } else {
            configPath = folder + QLatin1String(loadFile::ConfigPrefix) + name;
            m_rawFileNumber = -1;
        }
        m_configFetched = true;
        emit sigFTPDownloadReplayFile(configPath, replayFolder());
    } else {
        m_configFetched = false;
        m_fetchInProgress = false;
        startLoading();
    }
    if (m_replayType == NumericAndWave || m_replayType == NumericOnly)
        emit sigFilePath(m_chosenPath);
}

void Replay::startLoading()
{
    m_loader->startLoad(m_localPath, m_replayType == RawData);
}

void Replay::onClearWin()
{
    m_fetchInProgress = false;
    m_configFetched = false;
    m_localPath.clear();
    m_loader->resetFile();
    clearReplayFolder();
}

void Replay::onTitleType(int type)
{
    m_replayType = type;
}

void Replay::onSavePath(int num, const QString &path)
{
    if (m_loader->setConvertJob(m_loader->dataPath(), num, path))
        m_loader->start(QThread::InheritPriority);
}

void Replay::retranslate()
{
    setWindowTitle(tr("Replay"));
}
