#pragma once

#include "MeasureWindow.h"

#include <QMap>
#include <QObject>
#include <QString>

class IBaseFileSave;
struct PACKET_DATA_S;

// The savers of the windows whose results go to files, one per window bit
// (MEAUSRE_WINDOW). It owns them, routes the IEC measurement packets to the
// IEC saver and names the file a save writes.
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

    // The fixed name before the user chose one.
    static constexpr const char *DefaultFileName = "File";
    // The folder below the documents folder where saves go by default.
    static QString defaultSaveFolder();
    // The absolute CSV name for a save of the window. The name is taken at
    // once by an empty file, so that no other save (of this or another copy
    // of the program) writes over it; an automatic name already in use gets
    // "_" and the next free number.
    QString makeSaveFileName(int window);

public slots:
    // The window's measurement started (false) or stopped (true); nothing
    // happens for a window without a saver.
    void setSaving(int window, bool measureStopped);
    // An IEC measurement packet of the session, valid only during the call.
    void onMeasureData(PACKET_DATA_S *packet, MEAUSRE_WINDOW window);
    // Saves the results of the window the main window shows, if it has a saver.
    void saveCurrentWindow();

private:
    FileSaveManager();

    QMap<int, IBaseFileSave *> m_savers;
};
