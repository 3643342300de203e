#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QModelIndexList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QString>
#include <QWidget>

#include <memory>

class BusyDialog;
class FileListDelegate;
class FileModelAdapter;
class FileTableDelegate;
class FtpPasswordDialog;
class FtpPasswordStore;
class FtpFileModelAdapter;
class LocalFileModelAdapter;
class QAbstractItemView;
class QKeyEvent;
class SortFilterProxyModel;
struct FileExplorerForm;

// The file explorer page of the main window: either the instrument's files
// over FTP or the PC's folders, in one pair of views (table and tiles), with
// jump items, history, sorting, filtering and a details line.
class FileExplorer : public QWidget
{
    Q_OBJECT

public:
    // Which side the views show; any other value is the instrument side.
    enum LocationKind { NoLocation = 0, LocalFolder = 1, InstrumentFolder = 2, DriveList = 3 };

    struct HistoryEntry
    {
        int kind = NoLocation;
        QString path;
        bool operator==(const HistoryEntry &other) const { return kind == other.kind && path == other.path; }
    };

    static constexpr int DiskClickIntervalMs = 1000;
    enum ClipboardOp { NoClipboardOp = 0, CopyOp = 1, CutOp = 2 };
    enum ClipboardSource { NoSource = 0, ComputerSource = 1, InstrumentSource = 2 };
    // Context-menu items, one bit each in the menu's order.
    enum ActionBit { OpenBit = 0x01, RenameBit = 0x02, CutBit = 0x04, CopyBit = 0x08, PasteBit = 0x10,
                     RemoveBit = 0x20, MkdirBit = 0x40 };

    explicit FileExplorer(QWidget *parent = nullptr);
    ~FileExplorer() override;

    void initFtp(const QString &host, quint16 port, const QString &userName, const QString &password);
    void closeFtp();
    // Whether an FTP session was started and not closed: connecting, asking
    // for the password, logging in or logged in.
    bool isFtpOpen() const;
    QString ftpHost() const { return m_host; }
    quint16 ftpPort() const { return m_port; }
    QString ftpUserName() const { return m_userName; }
    // Whether the page was opened to pick a file for the replay.
    bool isReplayMode() const { return isReplay; }

    QString currentPath() const;
    QModelIndexList selectedRows() const;
    // The rows of the shown folder whose paths are among `paths`, as the model holds them now.
    QModelIndexList rowsWithPaths(const QStringList &paths) const;
    void setLocation(int kind);
    void showPath(const QString &path, int kind);
    void recreateDriveAdapter();
    void addHistory(const HistoryEntry &entry);
    void pruneHistory(const HistoryEntry &entry);
    void updateNavigationButtons();
    void updatePathEdit(const QString &path);
    void updateDetails();
    void clearDetails();

    int location() const { return currentKind; }
    QList<HistoryEntry> historyEntries() const { return history; }
    int historyPosition() const { return historyIndex; }
    FileModelAdapter *adapter() const { return currentAdapter; }
    LocalFileModelAdapter *driveListAdapter() const { return driveAdapter; }
    QAbstractItemView *activeView() const { return currentView; }
    const FileExplorerForm *form() const { return ui.get(); }
    int clipboardOperation() const { return clipboardOp; }
    bool canPaste() const;
    BusyDialog *busyPopup() const { return busyDialog; }
    // The open request for the FTP password, if any.
    FtpPasswordDialog *passwordPrompt() const;
    FtpPasswordStore *passwordStore() const { return passwords; }

public slots:
    void slotReplaySwitch(bool isReplay);
    void slotFTPDownloadReplayFile(const QString &path, const QString &targetFolder);
    void slotFTPDisConnect();
    void retranslate();

signals:
    void sigReplayPath(bool isReplay, const QString &path);
    void sigReplayCopyEnd();
    // The replay's fetch could not start or failed; the reason is shown too.
    void sigReplayCopyFailed(const QString &reason);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_backButton_clicked();
    void on_forwardButton_clicked();
    void on_viewButton_clicked(bool checked);
    void on_refreshButton_clicked();
    void on_jumpRootPathButton_clicked();
    void on_jumpDesktopPathButton_clicked();
    void on_jumpComputerPathButton_clicked();
    void on_jumpFavoritePathButton_clicked();
    void on_inputPathLineEdit_editingFinished();
    void onCurrentPathChanged(const QString &path);
    void onSortMenuActionClicked(int index);
    void onFilterMenuActionClicked(const QString &text);
    void on_tableView_doubleClicked(const QModelIndex &index);
    void on_listView_doubleClicked(const QModelIndex &index);
    void doOpen();
    void doRename();
    void doCut();
    bool doCopy();
    void doPaste();
    void doRemove();
    void doMkdir();
    void onCopyFinished(bool ok);
    void onMoveFinished(bool ok);

private:
    void initSortMenu();
    void addSortItems();
    void initFilterMenu();
    void initTreeItems();
    void initViews();
    void scaleForScreen();
    void connectSignals();
    void showHistoryEntry(int index);
    bool isLocal() const;
    bool isAtRoot() const;
    bool copyLocal(const QString &source, const QString &target);
    bool moveLocal(const QString &source, const QString &target);
    bool downloadOne(const QString &source, const QString &target);
    bool mayReplace(const QString &source, const QString &target);
    void showBusy();
    void continueLocalChain(bool ok, bool move);
    // Starts the next download of the chain from transferIndex, passing over
    // (and noting) the names refused; false when none could start.
    bool startNextDownload();
    void onDownloadFinished(bool ok);
    QString downloadFailure() const;
    // Notes one file of the chain that did not arrive, and why.
    void noteChainFailure(const QString &name, const QString &reason);
    void showChainFailures();
    void endChain();
    // The FTP login: the kept password, else the default, else the user's.
    void onPasswordRead(const QString &user, bool found, const QString &password);
    void logIn(const QString &password, bool typed);
    void onLoggedIn();
    void onLoginRefused(const QString &serverReply);
    void askForPassword(const QString &message);
    bool retryRefusedLogin();
    void finishEditing();
    // Closes the rename editor of the view, committing its text when asked.
    void endRename(QAbstractItemView *view, bool commit);
    void commitRename(const QString &text);
    void onEditorClosed(QWidget *editor, int hint);
    void onSelectionChanged(QAbstractItemView *view);
    bool handleKeyPress(QKeyEvent *event);
    void updateActionMask();
    void showInformation(const QString &title, const QString &text);
    bool askQuestion(const QString &title, const QString &text);

    std::unique_ptr<FileExplorerForm> ui;
    QAbstractItemView *currentView = nullptr;
    FileModelAdapter *currentAdapter = nullptr;
    FtpFileModelAdapter *ftpAdapter = nullptr;
    LocalFileModelAdapter *localAdapter = nullptr;
    LocalFileModelAdapter *driveAdapter = nullptr;
    SortFilterProxyModel *currentProxy = nullptr;
    SortFilterProxyModel *localProxy = nullptr;
    SortFilterProxyModel *driveProxy = nullptr;
    SortFilterProxyModel *ftpProxy = nullptr;
    FileTableDelegate *tableDelegate = nullptr;
    FileListDelegate *listDelegate = nullptr;
    QList<HistoryEntry> history;
    int historyIndex = 0;
    int currentKind = NoLocation;
    bool sortAscending = true;
    int sortColumn = 0;
    int clipboardOp = NoClipboardOp;
    int clipboardSource = NoSource;
    QStringList clipboard;
    int transferIndex = 0;
    QString transferTarget;
    QPersistentModelIndex editingIndex;
    bool editing = false;
    QString renamePath;
    BusyDialog *busyDialog = nullptr;
    QElapsedTimer diskClickTimer;
    bool isReplay = false;
    // The replay's own fetch runs beside the paste chains and ends on its own:
    // the path it fetches, empty while none runs.
    QString replayDownloadPath;
    // The explorer whose table last handed the replay a file on the instrument:
    // only it serves the replay's fetch.
    static QPointer<FileExplorer> replaySource;

    // The source paths of the clipboard whose listed names are refused, with those names.
    QHash<QString, QString> refusedNames;
    // The files of the running chain that did not arrive, one line each.
    QStringList chainFailures;

    QString m_host;
    QString m_userName;
    quint16 m_port = 0;
    FtpPasswordStore *passwords = nullptr;
    QPointer<FtpPasswordDialog> passwordDialog;
    // The password initFtp was given (the installation's or the instrument's).
    QString defaultPassword;
    // The password of the login under way and whether the user typed it.
    QString loginPassword;
    bool passwordTyped = false;
    bool keepTypedPassword = false;
    bool awaitingPassword = false;
    bool loginRefused = false;
    // Between initFtp and closeFtp, whatever the login's state.
    bool ftpSessionStarted = false;
    // A request for the password made while the page was hidden: asked when it shows.
    QString pendingPasswordRequest;
};
