#pragma once

#include <QRect>
#include <QString>
#include <QVariant>

class QSettings;
class QWidget;
class View;

// What the configuration models need of the main window, so that they do not
// depend on it: the settings container at the root of the settings pages, and
// the message box. The main window registers itself at construction.
class ConfigModelHost
{
public:
    virtual ~ConfigModelHost() = default;

    // The settings container, created on first use.
    virtual View *getSettingView() = 0;
    // The storage container, root of the storage pages; null without one.
    virtual View *getStoreSettingView() { return nullptr; }
    // Shows a message that needs no answer and returns at once.
    virtual void showMessage(const QString &title, const QString &text) = 0;
    // Tells the launcher the states of the main window's buttons.
    virtual void sendBtnStates() {}
    // Whether the shared message box is showing at this moment.
    virtual bool isMessageShown() const { return false; }
    // Whether the IEC harmonic or the flicker display is the shown window.
    virtual bool isIECHarmonicOrFlicker() const { return false; }
    // The window index of the display on screen, 0 for none.
    virtual int shownWindowIndex() const { return 0; }
    // Where data files are saved ("SYS/SaveFilePosition").
    static constexpr int SaveToPc = 0;
    static constexpr int SaveToInstrument = 1;
    // The window's per-instance configuration "R9PcConfig_%1"; null without one.
    virtual QSettings *configuration() const { return nullptr; }
    // Where data files are saved, read through the window's one accessor.
    virtual int saveFilePosition() const { return SaveToInstrument; }
    // A folder the user picks (folders only), empty when cancelled.
    virtual QString chooseDirectory(const QString &caption, const QString &directory)
    {
        Q_UNUSED(caption)
        Q_UNUSED(directory)
        return QString();
    }
    // A file the user picks (acceptMode SaveFile or OpenFile), starting at
    // `start` and offering the files `filter` names (all files when empty);
    // empty when cancelled.
    virtual QString chooseFilePath(const QString &caption, const QString &start, int acceptMode,
                                   const QString &filter)
    {
        Q_UNUSED(caption)
        Q_UNUSED(start)
        Q_UNUSED(acceptMode)
        Q_UNUSED(filter)
        return QString();
    }
    static constexpr int OpenFile = 0;
    static constexpr int SaveFile = 1;
    // Asks with OK and Cancel; true for OK.
    virtual bool confirm(const QString &title, const QString &text)
    {
        Q_UNUSED(title)
        Q_UNUSED(text)
        return false;
    }
    // The window's frame position with its size, to centre a dialog on it.
    virtual QRect windowFrame() const { return QRect(); }
    // The window that dialogs of the models and savers sit over; null without one.
    virtual QWidget *dialogParent() const { return nullptr; }
    // After an instrument initialisation: the window buttons as at start and
    // the scale indicator off, then the combination page with the numeric
    // window alone.
    virtual void resetWindowButtons() {}
    virtual void showNumericAlone() {}
    // Sets the text of one of the window's own labels (the integration state, say).
    virtual void setWindowLabelText(const QString &labelName, const QString &text)
    {
        Q_UNUSED(labelName)
        Q_UNUSED(text)
    }

    // The main window's indicators of averaging and the two filters: active
    // while their function is on.
    enum class Indicator { Averaging, LineFilter, FrequencyFilter };
    virtual void setIndicator(Indicator indicator, bool active)
    {
        Q_UNUSED(indicator)
        Q_UNUSED(active)
    }

    // The registered host; null before the main window exists and after it is gone.
    static void setCurrent(ConfigModelHost *host);
    static ConfigModelHost *current();

    // Sets the property of the control with objectName on the settings page
    // with viewName. A missing host or page, an unbuilt page or a control name
    // that is missing or not unique changes nothing and logs one line.
    static void updatePage(const QString &viewName, const QString &objectName, const QString &property,
                           const QVariant &value);
    // The same for the pages under the storage container.
    static void updateStoragePage(const QString &viewName, const QString &objectName, const QString &property,
                                  const QVariant &value);
    // Shows the message through the host; logged only without one.
    static void showInformation(const QString &title, const QString &text);
    // The host's answers; false without a host.
    static bool messageShown();
    static bool iecHarmonicOrFlickerShown();
    static int currentWindowIndex();
    // The host's configuration, its pickers and its question; null, empty
    // and Cancel without a host.
    static QSettings *currentConfiguration();
    // A key of the host's configuration; the default without a host.
    static QVariant configurationValue(const QString &key, const QVariant &defaultValue);
    // Written at once; without a host nothing is kept and one line is logged.
    static void setConfigurationValue(const QString &key, const QVariant &value);
    static QString chooseFile(const QString &caption, const QString &start, int acceptMode,
                              const QString &filter = QString());
    static QString chooseFolder(const QString &caption, const QString &start);
    static bool userConfirms(const QString &title, const QString &text);
};
