#pragma once

#include <QObject>
#include <QString>

// Base of every configuration model ("module"): the objects that hold the
// state of one display or menu of the instrument, keep it in the settings store
// and push it into their views. The application registers each module under
// its name; a module fills its views once after start and once after each new
// configuration from the instrument, not on every opening of a page.
class IModule : public QObject
{
    Q_OBJECT

public:
    explicit IModule(QObject *parent = nullptr);

    // Gives the module the object name equal to its registry key.
    virtual void initModule();
    // The registry key, for example "Bar Module".
    virtual QString moduleName() const = 0;
    // Pushes the module's complete current state to its views.
    virtual void guiInit() = 0;
    // Force 1 always runs guiInit and leaves the pending mark alone; any other
    // value runs it only when a refresh is pending, and clears the mark.
    virtual void refreshGui(int force);

    bool isRefreshPending() const { return m_refreshPending; }
    // Set by the application's registry for every module once the first frame
    // after a new configuration table has been processed.
    void setRefreshPending(bool pending) { m_refreshPending = pending; }

    static constexpr int ForceRefresh = 1;

private:
    bool m_refreshPending = true;
};
