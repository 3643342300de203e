#pragma once

#include <QMap>
#include <QObject>

class IBaseFileSave;

// The savers of the windows whose results go to files, one per window bit
// (MEAUSRE_WINDOW). It owns them and routes the windows' requests to them.
class FileSaveManager : public QObject
{
    Q_OBJECT

public:
    // The single manager, built on first use and destroyed at program exit.
    static FileSaveManager *instance();
    ~FileSaveManager() override;

    // Takes `saver` over as the saver of `window`, deleting the one it replaces.
    void registerSaver(int window, IBaseFileSave *saver);
    IBaseFileSave *saver(int window) const { return m_savers.value(window); }

public slots:
    // The window's measurement started (false) or stopped (true); nothing
    // happens for a window without a saver.
    void setSaving(int window, bool measureStopped);

private:
    FileSaveManager() = default;

    QMap<int, IBaseFileSave *> m_savers;
};
