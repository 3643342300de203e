#include "Replay.h"

#include "LoadFile.h"
#include "MessageBoxInfo.h"
#include "RawDataRecords.h"
#include "BusyDialog.h"
#include "ReadWorker.h"
#include "ReplayTable.h"
#include "ReplayTitle.h"
#include "WaveMainPlot.h"
#include "WavePlot.h"

#include <QElapsedTimer>
#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

constexpr const char *WorkFolderName = "replay";
constexpr double UsToMs = 0.001;
// Ten divisions of the time per division, in ms.
constexpr double DivisionsMs = 10000;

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
    buildWindow();
}

Replay::~Replay()
{
    // The playback clock has no parent: the window owns it.
    delete m_worker;
}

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
    showBusyDialog(tr("Copying..."), true);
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
    updateRawTimeline();
}

void Replay::onCacheConfig()
{
    if (!m_fetchInProgress) {
        hideBusyDialog();
        return;
    }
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
    // A new file starts from the beginning: nothing of the old one stays shown.
    onSetOneData();
    m_loader->startLoad(m_localPath, m_replayType == RawData);
}

void Replay::onSavePath(int num, const QString &path)
{
    if (!m_loader->setConvertJob(m_loader->dataPath(), num, path))
        return;
    showBusyDialog(tr("In storage..."));
    m_loader->start(QThread::InheritPriority);
}

void Replay::retranslate()
{
    setWindowTitle(tr("Replay"));
    m_title->retranslate();
}


void Replay::buildWindow()
{
    m_worker = new ReadWorker;
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    m_title = new ReplayTitle(this);
    m_table = new ReplayTable(this);
    m_wavePlot = new WavePlot(this);
    m_wavePlot->resetPlot();
    layout->addWidget(m_title);
    layout->addWidget(m_table);
    layout->addWidget(m_wavePlot);
    layout->setSpacing(LayoutSpacing);
    layout->setContentsMargins(0, 0, 0, 0);

    connect(m_title, &ReplayTitle::sigGetPath, this, [this](bool checked) {
        m_table->onReSet();
        emit sigOpenFileSystem(checked);
    });
    connect(m_title, &ReplayTitle::sigPause, this, &Replay::setPause);
    connect(m_title, &ReplayTitle::sigForward, this, &Replay::setForward);
    connect(m_title, &ReplayTitle::sigBackward, this, &Replay::setBackward);
    connect(m_title, &ReplayTitle::sigStart, this, &Replay::onStart);
    connect(m_title, &ReplayTitle::sigReSet, this, &Replay::onReSet);
    connect(m_title, &ReplayTitle::sigClearData, this, &Replay::onSetOneData);
    connect(m_title, &ReplayTitle::sigType, this, &Replay::onTitleType);
    connect(m_title, &ReplayTitle::sigRatio, this, &Replay::setSpeed);
    connect(m_title, &ReplayTitle::sigTimeDiv, this, &Replay::setTimeDiv);
    connect(m_title, &ReplayTitle::sigHarmonicIndex, this, &Replay::onHarmonicIndex);
    connect(m_title, &ReplayTitle::sigSavePath, this, &Replay::onSavePath);
    connect(m_title, &ReplayTitle::updateRawTime, this, &Replay::updateRawTimeline);
    connect(this, &Replay::sigFilePath, m_title, &ReplayTitle::onFilePath);
    connect(this, &Replay::sigRawTimeRange, m_title, &ReplayTitle::onRawTimeRange);
    connect(this, &Replay::sigReadStateNG, m_title, &ReplayTitle::onReadStateNG, Qt::QueuedConnection);
    connect(this, &Replay::sigUpdateTable, m_table, &ReplayTable::setStartUI);
    connect(this, &Replay::sigUpdateWave, m_wavePlot, QOverload<bool>::of(&WavePlot::updateWave));
    connect(this, &Replay::sigOneTime, m_worker, &ReadWorker::onOneTime);
    connect(m_table, &ReplayTable::sigStop, m_title, &ReplayTitle::onStop);
    connect(m_worker, &ReadWorker::sigNextUI, this, &Replay::onUpdate);
    connect(m_worker, &ReadWorker::sigRunNextUI, this, &Replay::onUpdate);
    connect(m_loader.get(), &loadFile::sigFileReadState, this, &Replay::onReadData);
    // The busy pop-up goes when a conversion has ended, whatever its progress said.
    connect(m_loader.get(), &loadFile::sigConvertEnd, this, &Replay::onConvertEnd);
}

qint64 Replay::fileFrames() const
{
    return m_loader->frameCount() != 0 ? m_loader->frameCount() : m_loader->sampleCount();
}

double Replay::updateIntervalMs() const
{
    return m_loader->updateIntervalUs() * UsToMs;
}

void Replay::onTitleType(int type)
{
    m_replayType = type;
    m_title->setTimeDefaultValue(updateIntervalMs());
    switch (type) {
    case NumericAndWave:
        m_table->show();
        m_wavePlot->show();
        break;
    case NumericOnly:
        m_table->show();
        m_wavePlot->hide();
        break;
    case WaveOnly:
    case RawData: {
        const qint64 frames = fileFrames();
        m_title->setTimeDefaultValue(updateIntervalMs() * double(frames));
        m_table->hide();
        m_wavePlot->show();
        emit sigRawTimeRange(double(frames) * RawFrameMs);
        updateRawTimeline();
        break;
    }
    default:
        break;
    }
}

void Replay::updateRawTimeline()
{
    if (m_replayType != RawData) {
        m_rawStartFrame = -1;
        m_rawEndFrame = -1;
        return;
    }
    m_rawStartFrame = std::max<qint64>(0, m_title->startTimeMs() / RawFrameMs);
    m_rawEndFrame = std::max<qint64>(1, m_title->endTimeMs() / RawFrameMs);
    m_wavePlot->setRawRange(m_rawStartFrame, m_rawEndFrame);
    m_wavePlot->setTimeRange(0, RawFrameMs, false, QStringLiteral("ms"));
    m_worker->currentFrame = int(m_rawStartFrame);
}

void Replay::onReadData(int val)
{
    if (val == loadFile::ConfigFailed) {
        MessageBoxInfo::instance()->showMessage(tr("Warning"), tr("Failed to load the matching configuration file."),
                                                MessageBoxInfo::Information);
        m_title->onFilePath(QString());
    } else if (val == loadFile::NoRecords || val == loadFile::ConfigMismatch) {
        // Nothing of such a file is played: the window stays as with no file.
        MessageBoxInfo::instance()->showMessage(tr("Warning"),
                                                val == loadFile::NoRecords
                                                    ? tr("The file holds no valid record.")
                                                    : tr("The configuration file does not match its data file."),
                                                MessageBoxInfo::Information);
        m_title->onFilePath(QString());
        m_worker->totalFrames = 0;
        emit sigReadStateNG();
    } else if (val == loadFile::FirstFrameFailed) {
        emit sigReadStateNG();
    } else {
        const bool raw = m_replayType == RawData;
        const ReplayValueRanges ranges = m_loader->valueRanges(raw);
        for (auto range = ranges.cbegin(); range != ranges.cend(); ++range)
            m_wavePlot->setChannelRange(range.key(), QCPRange(range.value().first * RangeMargin,
                                                                range.value().second * RangeMargin));
        m_wavePlot->setTimeRange(0, raw ? RawFrameMs : updateIntervalMs(), true, QStringLiteral("ms"));
        setSpeed(raw ? double(fileFrames()) : 1.0);
        onTitleType(m_replayType);
        m_worker->totalFrames = int(raw && m_rawEndFrame >= 0 ? m_rawEndFrame : fileFrames());
    }
    m_fetchInProgress = false;
    m_loader->setMode(loadFile::ModeIdle);
    hideBusyDialog();
}

void Replay::setSpeed(double ratio)
{
    // The ratio divides the base time: only a positive finite one is taken.
    const double base = m_replayType == RawData ? RawFrameMs : std::max(MinimumBaseMs, updateIntervalMs());
    const int interval = ReadWorker::intervalFor(base, ratio);
    if (interval < 0)
        return;
    m_speedRatio = ratio;
    m_worker->interval = interval;
    if (m_worker->timer->isActive()) {
        m_worker->timer->stop();
        m_worker->timer->start(interval);
    }
}

void Replay::setTimeDiv(double secondsPerDivision, bool isInit)
{
    if (secondsPerDivision < 0) {
        setSpeed(m_speedRatio);
        return;
    }
    if (isInit) {
        m_wavePlot->setTimeRange(0, updateIntervalMs(), true, QStringLiteral("ms"));
        return;
    }
    m_wavePlot->setTimeRange(0, secondsPerDivision * DivisionsMs, false, QStringLiteral("ms"));
    m_wavePlot->updateWave();
}

QString Replay::rawTimeText(qint64 frame)
{
    return QString::number(double(frame) * RawFrameMs / 1000, 'f', 3) + QStringLiteral(" s");
}

void Replay::onStart()
{
    if (m_replayType == RawData)
        m_title->onBoardTimeNum(rawTimeText(m_shownFrame));
    m_worker->setStop();
    m_worker->setStart();
}

void Replay::setPause()
{
    m_worker->setPause();
}

void Replay::setForward()
{
    m_worker->setForward();
}

void Replay::setBackward()
{
    m_worker->setBackward();
}

void Replay::onUpdate(int frame)
{
    if (frame < 1)
        return;
    if (frame == 1)
        m_loader->clearFrameCache();
    const qint64 total = m_rawEndFrame >= 0 ? m_rawEndFrame : fileFrames();
    if (total <= 0)
        return;
    m_worker->totalFrames = int(total);
    frame = int(std::min<qint64>(frame, total));

    QElapsedTimer elapsed;
    elapsed.start();
    int pages = 0;
    ReplayWaveList curves;
    if (m_replayType == RawData) {
        if (!m_loader->readRawRecord(frame)) {
            stopAtUnreadableRawRecord(frame);
            return;
        }
        curves = m_loader->rawWaveList();
        m_title->onBoardTimeNum(rawTimeText(frame));
    } else {
        const bool read = m_loader->readFrame(frame);
        if (read && m_replayType != WaveOnly) {
            const ReplayTableData texts = m_loader->frameTableData();
            pages = texts.size();
            m_table->setData(texts);
            emit sigUpdateTable();
            m_loader->clearTableData();
        }
        if (read && m_replayType != NumericOnly)
            curves = m_loader->frameWaveData();
        m_title->onBoardNum(frame);
        m_shownFrame = frame;
    }

    int shown = m_replayType == NumericOnly ? pages
                : m_replayType == NumericAndWave ? std::min(pages, int(curves.size()))
                                                 : int(curves.size());
    if (m_shownFrame < total && m_shownFrame + shown >= total)
        shown = int(total - m_shownFrame);
    m_shownFrame += shown;

    if (m_replayType != NumericOnly) {
        for (const ReplayWaveFrame &frameCurves : qAsConst(curves)) {
            m_wavePlot->addCurves(frameCurves, m_rawFileNumber);
            emit sigUpdateWave(false);
        }
    }
    if (shown > 0) {
        const bool buildsTable = m_replayType == NumericAndWave || m_replayType == NumericOnly;
        emit sigOneTime(buildsTable ? qulonglong(elapsed.elapsed() / shown) : 1);
    }

    if (m_shownFrame > total) {
        m_shownFrame = m_replayType == RawData ? int(m_rawStartFrame) : 0;
        m_title->onStop();
        m_title->setStopState();
        if (m_replayType == RawData)
            m_title->onBoardTimeNum(rawTimeText(frame));
        else
            m_title->onBoardNum(frame);
        m_loader->clearFrameCache();
        emit sigOneTime(~qulonglong(0));
    } else if (frame == total) {
        m_title->onStop();
        m_worker->setStop();
    }
}

void Replay::stopAtUnreadableRawRecord(int frame)
{
    // A file cut short: no curve of an earlier record may stand for this one.
    m_worker->setStop();
    m_title->onStop();
    m_title->setStopState();
    m_wavePlot->clearCurves();
    m_wavePlot->plot->replot(QCustomPlot::rpQueuedReplot);
    m_shownFrame = int(m_rawStartFrame);
    MessageBoxInfo::instance()->showMessage(tr("Warning"),
                                            tr("The raw-data file ends before record %1.").arg(frame),
                                            MessageBoxInfo::Information);
}

void Replay::onHarmonicIndex(int frame, int order)
{
    if (m_replayType != NumericAndWave && m_replayType != NumericOnly)
        return;
    m_loader->setHarmonicOrder(order);
    m_table->setHarmonicOrder(order);
    if (frame < 1 || !m_loader->readFrame(frame))
        return;
    m_table->setData(m_loader->frameTableData());
    m_loader->clearTableData();
    m_table->setStartUIHarmonic();
}

void Replay::onClearData()
{
    updateRawTimeline();
    if (m_replayType == RawData) {
        m_title->onBoardTimeNum(QString());
    } else {
        m_title->onBoardNum(0);
        m_table->clearData();
    }
    m_worker->setStop();
    m_wavePlot->clearCurves();
}

void Replay::onSetOneData()
{
    onClearData();
    const int first = m_replayType == RawData ? int(m_rawStartFrame) : 0;
    m_shownFrame = first;
    m_worker->setReStart();
    m_worker->currentFrame = first;
    m_loader->clearFrameCache();
}

void Replay::onReSet()
{
    m_configFetched = false;
    m_fetchInProgress = false;
    m_localPath.clear();
    const int first = m_replayType == RawData ? int(m_rawStartFrame) : 0;
    m_shownFrame = first;
    m_loader->resetFile();
    m_table->onReSet();
    m_wavePlot->resetPlot();
    m_wavePlot->clearCurves();
    m_worker->setReStart();
    m_worker->currentFrame = first;
    clearReplayFolder();
    onClearData();
    hideBusyDialog();
}

void Replay::onClearWin()
{
    m_title->onReset();
}

void Replay::showBusyDialog(const QString &text, bool cancellable)
{
    if (!m_busyDialog) {
        m_busyDialog = new BusyDialog;
        connect(m_busyDialog, &BusyDialog::cancelRequested, this, &Replay::onCancelLoad);
    }
    m_busyDialog->setCancellable(cancellable);
    m_busyDialog->setText(text);
    m_busyDialog->show();
}

void Replay::hideBusyDialog()
{
    if (m_busyDialog)
        m_busyDialog->hide();
}

void Replay::onCancelLoad()
{
    // The load stops at its next look at the stop flag; nothing of the file stays.
    onReSet();
    m_title->onFilePath(QString());
    m_worker->totalFrames = 0;
    emit sigReadStateNG();
}

void Replay::onCopyFailed(const QString &reason)
{
    Q_UNUSED(reason)
    m_configFetched = false;
    m_fetchInProgress = false;
    hideBusyDialog();
}

void Replay::onConvertEnd(bool success)
{
    hideBusyDialog();
    if (!success)
        MessageBoxInfo::instance()->showMessage(
            tr("Store Failed"), tr("Please check the validity of the path and reserve a certain space to try again."),
            MessageBoxInfo::Information);
}
