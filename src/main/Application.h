#pragma once

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QSplashScreen>
#include <QString>
#include <QStringList>

class IModule;
#include "OtherWidget.h"

#include <memory>

class winWiring_Way;

// The program's application object: installs the log, writes the start
// banner, shows the splash screen, scales the font to the screen, applies the
// shared style sheets and keeps the registry of configuration modules by name.
// While running it closes floating panels on outside clicks and tells the
// launcher when a dialog opens or closes.
class Application : public QApplication
{
    Q_OBJECT

public:
    static constexpr const char *ProgramName = "Zento Viewer";
    static constexpr const char *ProgramVersion = "V4.23";
    static constexpr const char *SplashImageFile = "../qrc/splash.png";

    Application(int &argc, char **argv);
    ~Application() override;

    static Application *instance();

    bool init();
    // Empties the registry, then creates and registers the modules in their
    // fixed order.
    void registerModules();
    void setStyleSheet();
    using QApplication::setStyleSheet;

    IModule *module(const QString &name) const;
    const QMap<QString, IModule *> &modules() const { return m_modules; }
    // Module names in the order they were registered.
    QStringList registrationOrder() const { return m_registrationOrder; }
    // Sets the GUI-refresh flag of every registered module.
    void markModulesForRefresh(bool refresh);

    QWidget *currentPopup() const { return m_currentPopup; }
    // The panel of further functions, created with the modules.
    OtherWidget *otherWidget() const { return m_otherWidget; }

    bool notify(QObject *receiver, QEvent *event) override;

public slots:
    void setCurrentPopup(QWidget *popup);

private:
    void createOtherWidget();
    void closePopupsOnOutsidePress(QObject *receiver, const QEvent *event);
    void reportModalChange(QObject *receiver, const QEvent *event) const;

    QSplashScreen m_splash;
    QPointer<QWidget> m_currentPopup;
    // Does not own the modules: they live until the process ends.
    QMap<QString, IModule *> m_modules;
    QStringList m_registrationOrder;
    QPointer<OtherWidget> m_otherWidget;
    // The wiring-way pop-up the measure model shows; it has no parent.
    std::unique_ptr<winWiring_Way> m_wiringWay;
};
