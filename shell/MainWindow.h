#pragma once

#include "ShellConfig.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QProcess>
#include <QSet>
#include <QTranslator>
#include <QVector>

class CopyProcess;
class FramelessHelper;
class MoreWidget;
class ShellLink;
class TitleBar;
class QAbstractButton;
class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// zentoshell's frameless main window: title bar, device buttons, button bar and
// the main frame in which the four copies of Zento View are embedded. Every
// click becomes a link command for the current copy, whose states it mirrors.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kCopyCount = 4;
    static constexpr int kModuleButtonCount = 32;

    explicit MainWindow(const ShellConfig &config, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Second stage of the set-up: link, copies, button bar, stored language.
    // False when the link or the copies could not be set up.
    bool init();
    // Why the last init() failed, in words for the user.
    QString startFailure() const { return m_startFailure; }

    Q_INVOKABLE int getTitleBarHeight() const;

    int currentCopy() const;
    const QVector<quint16> &childPorts() const;
    QList<qint64> copyProcessIds() const;
    QWidget *container(int copyIndex) const { return m_containers.value(copyIndex); }
    bool isInputBlocked() const { return m_inputBlocked; }

public slots:
    // One message of a copy, already attributed to the copy by its port.
    void onMessageReceived(int copyIndex, const QJsonObject &message);

protected:
    virtual bool initSocket();
    virtual bool startChildProcesses();
    // Puts copy `copyIndex`'s container in its cell and remembers its port.
    void placeCopy(int copyIndex, QWidget *container, quint16 port);

    bool eventFilter(QObject *watched, QEvent *event) override;

    ShellLink *link() const { return m_link; }
    const ShellConfig &config() const { return m_config; }

private slots:
    void onConnectBtnClicked(int id);
    void onHelpBtnClicked();
    void onScreenshotBtnClicked();
    void onMoreBtnClicked();
    void onTimeout();
    // A copy that ends shows the disconnected look and, as the slot's tool
    // tip, how it ended.
    void onCopyFinished();

private:
    void buildForm();
    QWidget *buildLeftFrame();
    QWidget *buildToolFrame();
    void retranslateUi();

    void initLogo();
    void initButtonGroup();
    void initModuleButtons();
    void initConnections();
    void initConnectButtonStyles();
    void hideAllContainers();
    void restoreLanguage();

    void sendCommand(const QByteArray &command);
    void updateButtonStates(const QJsonObject &message);
    void updateConnectState(const QJsonObject &message);
    void applyLanguage(const QJsonObject &message);
    void setInputBlocked(bool blocked);
    void endCopies();
    // How the copy ended, as the shell saw it: its exit code or the signal.
    QString endCause(const QProcess &process) const;
    // The start position of the first started copy that has already ended, or -1.
    int endedCopy() const;

    ShellConfig m_config;
    QString m_startFailure;
    FramelessHelper *m_framelessHelper;
    QButtonGroup *m_buttonGroup;
    ShellLink *m_link;
    QTimer *m_clockTimer;
    MoreWidget *m_moreWidget;
    QTranslator m_translator;
    bool m_translatorInstalled = false;
    bool m_inputBlocked = false;

    QList<QWidget *> m_containers;
    QList<CopyProcess *> m_processes;
    // The slot (copy index) of each placed copy's process.
    QHash<const CopyProcess *, int> m_slotOfProcess;
    QSet<int> m_connectedChildren;
    QList<QAbstractButton *> m_moduleButtons;

    TitleBar *m_titleBar = nullptr;
    QFrame *m_mainFrame = nullptr;
    QHBoxLayout *m_topRow = nullptr;
    QHBoxLayout *m_bottomRow = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_logoLabel = nullptr;
};
