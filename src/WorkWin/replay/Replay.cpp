#include "Replay.h"

#include <QVBoxLayout>

Replay::Replay(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Replay"));
    new QVBoxLayout(this);
}

void Replay::onFilePath(bool isReplay, const QString &path)
{
    // No file reader exists yet to open the file.
    Q_UNUSED(isReplay);
    Q_UNUSED(path);
}

void Replay::onClearWin()
{
    // Nothing is shown yet.
}

void Replay::onCacheConfig()
{
    // No file reader exists yet to load the copied file.
}

void Replay::retranslate()
{
    setWindowTitle(tr("Replay"));
}
