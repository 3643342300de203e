/*
 * Shows folders of the computer and of the instrument in one page and runs the file operations on
 * them. Each location kind has an adapter and a proxy: showPath picks the pair and sets the path,
 * and the adapter's currentPathChanged signal leads to onCurrentPathChanged, which updates root,
 * history and buttons. A paste is a chain: doPaste starts the first file and each finished signal
 * starts the next, sharing clipboard, transferTarget and transferIndex. The FTP login starts in
 * initFtp but waits for the password store. A rename lives in editing, editingIndex and renamePath
 * until endRename closes it.
 */
#include "FileExplorer.h"

#include "BusyDialog.h"
#include "CustomMenu.h"
#include "CustomMenuButton.h"
#include "FileExplorerForm.h"
#include "FileListDelegate.h"
#include "FileTableDelegate.h"
#include "FileNameRule.h"
#include "FileTreeItem.h"
#include "FtpFileModelAdapter.h"
#include "FtpPasswordDialog.h"
#include "FtpPasswordStore.h"
#include "LineEditInput.h"
#include "ListView.h"
#include "LocalFileModelAdapter.h"
#include "MessageBoxInfo.h"
#include "ScreenDpiAdapter.h"
#include "SortFilterProxyModel.h"
#include "TableView.h"
#include "ViewFrame.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QLayout>
#include <QStandardPaths>
#include <QToolButton>

namespace {
const char SavePath[] = "/Save";
const char *const FilterItems[] = {"*.*", "*.SSF", "*.CSV", "*.BMP", "*.PNG", "*.JPG", "*.TXT", "*.MAT", "*.INI"};
// Must equal the first filter item: onFilterMenuActionClicked compares the chosen text with it,
// and without a match "*.*" would be turned into the suffix ".*".
const char AllFiles[] = "*.*";
const char SortAscendingStyle[] =
    "QPushButton{border-image:url(:/FileManager/sort_asc.png);     background-color: transparent;}"
    "QPushButton:pressed{border-image:url(:/FileManager/sort_asc_selected.png);     background-color: transparent;}";
const char SortDescendingStyle[] =
    "QPushButton{border-image:url(:/FileManager/sort_desc.png);     background-color: transparent;}"
    "QPushButton:pressed{border-image:url(:/FileManager/sort_desc_selected.png);     background-color: transparent;}";
const char DetailFormat[] = "<font color = #faad5b>%1  </font><font color = white>%2</font>";
const char SeveralFormat[] = "<font color = white>%1 %2</font>";
const char BusyText[] = "Copying...";
const char NewFolderNumbered[] = "new Folder(%1)";
// doRename refuses this folder itself, and with DriveRootEnd each path that ends in ":/", such as
// "C:/".
const char ProtectedFolder[] = "/FileSave";
const char DriveRootEnd[] = ":/";
const char InstrumentRoot[] = "/";

// The two values go into one arg() call, which replaces both places in a single pass. With two
// chained calls, a "%2" inside the first value would be taken for a place to fill.
QString detailText(const QString &label, const QString &value)
{
    // Entry names come from the instrument: markup in them is shown as text.
    return QString::fromLatin1(DetailFormat).arg(label, value.toHtmlEscaped());
}
} // namespace

// Shared by all explorers: the one whose table last chose a file for the replay that has to be
// fetched. As a QPointer it turns null when that explorer is destroyed.
QPointer<FileExplorer> FileExplorer::replaySource;

// The order matters: the adapters, proxies and delegates must exist before initViews and
// connectSignals use them, and the widgets before anything touches ui. Setting the location comes
// last, when the views are ready to take a model.
FileExplorer::FileExplorer(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<FileExplorerForm>())
{
    ftpAdapter = new FtpFileModelAdapter(this);
    passwords = new FtpPasswordStore(this);
    localAdapter = new LocalFileModelAdapter(this);
    driveAdapter = new LocalFileModelAdapter(this);
    localProxy = new SortFilterProxyModel(this);
    driveProxy = new SortFilterProxyModel(this);
    ftpProxy = new SortFilterProxyModel(this);
    tableDelegate = new FileTableDelegate(this);
    listDelegate = new FileListDelegate(this);

    ui->setupUi(this);
    initSortMenu();
    initFilterMenu();
    initTreeItems();
    initViews();
    scaleForScreen();
    connectSignals();
    // Connects the slots named on_<object>_<signal> to the widgets of that object name, so it must
    // follow setupUi. Renaming such a slot or its widget breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
    for (LocalFileModelAdapter *adapter : {localAdapter, driveAdapter})
        adapter->sort(sortColumn, Qt::AscendingOrder);
    ftpAdapter->sort(sortColumn, Qt::AscendingOrder);
    // Gives currentAdapter and currentProxy their first values; many methods below use them
    // without a null check.
    setLocation(InstrumentFolder);
    // on_jumpComputerPathButton_clicked reads the elapsed time, so the timer has to run before the
    // first click.
    diskClickTimer.start();
}

FileExplorer::~FileExplorer()
{
    // The busy dialog is created without a parent, so no other object deletes it. The adapters,
    // proxies and delegates are children of this widget and go with it.
    delete busyDialog;
}

void FileExplorer::initSortMenu()
{
    addSortItems();
    connect(ui->sortMenu, QOverload<int>::of(&CustomMenuButton::activated), this,
            &FileExplorer::onSortMenuActionClicked);
}

// QT_TR_NOOP only marks the texts for translation and tr() looks them up at run time, so
// retranslate can clear the menu and call this again for a new language. The order must stay,
// because the menu index is used as the sort column.
void FileExplorer::addSortItems()
{
    // Indexes 0 to 3 are the model's columns.
    for (const char *text : {QT_TR_NOOP("Name"), QT_TR_NOOP("Size"), QT_TR_NOOP("Type"), QT_TR_NOOP("Time")})
        ui->sortMenu->addItem(tr(text));
}

void FileExplorer::initFilterMenu()
{
    for (const char *text : FilterItems)
        ui->filterMenu->addItem(QString::fromLatin1(text));
    connect(ui->filterMenu, QOverload<const QString &>::of(&CustomMenuButton::activated), this,
            &FileExplorer::onFilterMenuActionClicked);
}

void FileExplorer::initTreeItems()
{
    ui->jumpDesktopPathButton->setText(tr("Desktop"));
    ui->jumpDesktopPathButton->setIcon(QStringLiteral(":/FileManager/desktop.png"));
    ui->jumpComputerPathButton->setText(tr("Disk"));
    ui->jumpComputerPathButton->setIcon(QStringLiteral(":/FileManager/disk.png"));
    ui->jumpFavoritePathButton->setText(tr("Favorites"));
    ui->jumpFavoritePathButton->setIcon(QStringLiteral(":/FileManager/favorites.png"));
    ui->jumpRootPathButton->setText(tr("Save"));
    ui->jumpRootPathButton->setIcon(QStringLiteral(":/FileManager/save.png"));
}

void FileExplorer::initViews()
{
    // Both the view and its viewport are watched: key presses go to the view, while mouse events
    // arrive at the viewport.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(ui->tableView),
                                    static_cast<QAbstractItemView *>(ui->listView)}) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    ui->tableView->setItemDelegate(tableDelegate);
    ui->listView->setItemDelegate(listDelegate);
    localProxy->setAdapter(localAdapter);
    driveProxy->setAdapter(driveAdapter);
    ftpProxy->setAdapter(ftpAdapter);
    ui->tableView->show();
    ui->listView->hide();
    // currentView must always be the visible one of the two views; selection, rename and the
    // keyboard actions all work on it. on_viewButton_clicked keeps the two in step.
    currentView = ui->tableView;
}

void FileExplorer::scaleForScreen()
{
    const float factor = ScreenDpiAdapter::scalingFactor();
    ScreenDpiAdapter::adjustWidgetSize(ui->frame_3, ScreenDpiAdapter::ScaleWidth);
    for (QFrame *panel : {ui->computerFrame, ui->instrumentFrame}) {
        // Each margin is multiplied and cut to a whole pixel: 9 at a factor of 1.5 gives 13.5 and
        // becomes 13. Running this twice would scale the margins twice.
        const QMargins margins = panel->layout()->contentsMargins();
        panel->layout()->setContentsMargins(int(margins.left() * factor), int(margins.top() * factor),
                                            int(margins.right() * factor), int(margins.bottom() * factor));
    }
    for (QWidget *button : {static_cast<QWidget *>(ui->backButton), static_cast<QWidget *>(ui->forwardButton),
                            static_cast<QWidget *>(ui->sortMenu), static_cast<QWidget *>(ui->filterMenu),
                            static_cast<QWidget *>(ui->viewButton), static_cast<QWidget *>(ui->refreshButton)})
        ScreenDpiAdapter::adjustWidgetSize(button, ScreenDpiAdapter::ScaleBoth);
    for (QWidget *field : {static_cast<QWidget *>(ui->inputPathLineEdit), static_cast<QWidget *>(ui->nameDetails),
                           static_cast<QWidget *>(ui->sizeDetails), static_cast<QWidget *>(ui->lastmodifiedDetails),
                           static_cast<QWidget *>(ui->commentDetails)})
        ScreenDpiAdapter::adjustWidgetSize(field, ScreenDpiAdapter::ScaleHeight);
    QHeaderView *header = ui->tableView->horizontalHeader();
    header->setMinimumHeight(ScreenDpiAdapter::scaleSize(QSize(0, header->height()), ScreenDpiAdapter::ScaleHeight).height());
}

void FileExplorer::connectSignals()
{
    ViewFrame *frame = ui->viewFrame;
    connect(frame, &ViewFrame::openTriggered, this, &FileExplorer::doOpen);
    connect(frame, &ViewFrame::renameTriggered, this, &FileExplorer::doRename);
    connect(frame, &ViewFrame::cutTriggered, this, &FileExplorer::doCut);
    connect(frame, &ViewFrame::copyTriggered, this, &FileExplorer::doCopy);
    connect(frame, &ViewFrame::pasteTriggered, this, &FileExplorer::doPaste);
    connect(frame, &ViewFrame::removeTriggered, this, &FileExplorer::doRemove);
    connect(frame, &ViewFrame::mkdirTriggered, this, &FileExplorer::doMkdir);
    // A direct connection runs updateActionMask inside the emit, so the mask is already set when
    // the signal returns to the frame that is about to show its menu.
    connect(frame, &ViewFrame::menuAboutToShow, this, &FileExplorer::updateActionMask, Qt::DirectConnection);
    connect(localAdapter, &FileModelAdapter::copyFinished, this, &FileExplorer::onCopyFinished);
    connect(localAdapter, &FileModelAdapter::moveFinished, this, &FileExplorer::onMoveFinished);
    connect(ftpAdapter, &FileModelAdapter::getFinished, this, &FileExplorer::onDownloadFinished);
    connect(ftpAdapter, &FtpFileModelAdapter::loggedIn, this, &FileExplorer::onLoggedIn);
    connect(ftpAdapter, &FtpFileModelAdapter::loginRefused, this, &FileExplorer::onLoginRefused);
    connect(passwords, &FtpPasswordStore::passwordRead, this, &FileExplorer::onPasswordRead);
    // Both delegates report here, since a rename can be edited in either view; onEditorClosed
    // sorts out which editor it was.
    for (QStyledItemDelegate *delegate : {static_cast<QStyledItemDelegate *>(tableDelegate),
                                          static_cast<QStyledItemDelegate *>(listDelegate)})
        connect(delegate, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget *editor, QAbstractItemDelegate::EndEditHint hint) { onEditorClosed(editor, hint); });
    connect(ui->tableView, &TableView::selectedChanged, this, [this] { onSelectionChanged(ui->tableView); });
    connect(ui->listView, &ListView::selectedChanged, this, [this] { onSelectionChanged(ui->listView); });
}

// Switches both views to the adapter and proxy of a location kind. It does not set a path:
// showPath does that afterwards, when the new adapter's signal is already connected.
void FileExplorer::setLocation(int kind)
{
    // Nothing changes within the same kind. The drive list is the exception, because
    // recreateDriveAdapter may have replaced its adapter, and the pointer and the connection must
    // then be set again.
    if (kind == currentKind && kind != DriveList)
        return;
    // Only the shown adapter may drive the views and the history, so the old one is cut off first.
    // When the drive list is opened with an empty path, recreateDriveAdapter has already done
    // this.
    if (currentAdapter && kind != DriveList)
        disconnect(currentAdapter, &FileModelAdapter::currentPathChanged, this, &FileExplorer::onCurrentPathChanged);
    currentKind = kind;
    if (kind == LocalFolder) {
        currentAdapter = localAdapter;
        currentProxy = localProxy;
    } else if (kind == DriveList) {
        currentAdapter = driveAdapter;
        currentProxy = driveProxy;
    } else {
        currentAdapter = ftpAdapter;
        currentProxy = ftpProxy;
    }
    // Both views get the model, also the hidden one, so that on_viewButton_clicked only has to
    // swap their visibility.
    ui->tableView->setModel(currentProxy);
    ui->listView->setModel(currentProxy);
    // The drive list can come through here again with the same adapter; a unique connection keeps
    // one path change from being handled twice.
    connect(currentAdapter, &FileModelAdapter::currentPathChanged, this, &FileExplorer::onCurrentPathChanged,
            Qt::UniqueConnection);
}

// Replaces the drive adapter by a fresh one each time the drive list is opened with an empty path.
// The caller must follow with setLocation(DriveList), since the path signal of the shown adapter
// is disconnected here.
void FileExplorer::recreateDriveAdapter()
{
    if (driveAdapter) {
        if (currentAdapter)
            disconnect(currentAdapter, &FileModelAdapter::currentPathChanged, this,
                       &FileExplorer::onCurrentPathChanged);
        // The pointer is cleared before the delete, so that currentPath() sees null and not a dead
        // object until setLocation sets the new adapter.
        if (currentAdapter == driveAdapter)
            currentAdapter = nullptr;
        delete driveAdapter;
    }
    driveAdapter = new LocalFileModelAdapter(this);
    // The signals of the old adapter's finished work went with it, so the new one has to be
    // connected again. connectSignals does not cover this adapter.
    connect(driveAdapter, &FileModelAdapter::copyFinished, this, &FileExplorer::onCopyFinished);
    connect(driveAdapter, &FileModelAdapter::moveFinished, this, &FileExplorer::onMoveFinished);
    driveAdapter->sort(sortColumn, Qt::AscendingOrder);
    driveProxy->setAdapter(driveAdapter);
}

// The common way to a folder for the jump buttons, the path field and the history. NoLocation
// keeps the present kind; an empty path means the drive list, whatever kind was asked for.
void FileExplorer::showPath(const QString &path, int kind)
{
    if (kind == NoLocation)
        kind = currentKind;
    if (path.isEmpty()) {
        recreateDriveAdapter();
        kind = DriveList;
    }
    // The location comes before the path: the other way round, the path would go to the adapter
    // being left.
    setLocation(kind);
    currentAdapter->setCurrentPath(path);
}

QString FileExplorer::currentPath() const
{
    return currentAdapter ? currentAdapter->currentPath() : QString();
}

// One index per selected row, in column 0. These are proxy indexes and must pass through
// mapToSource before an adapter gets them. The list is empty while the view has no selection
// model.
QModelIndexList FileExplorer::selectedRows() const
{
    return currentView->selectionModel() ? currentView->selectionModel()->selectedRows(0) : QModelIndexList();
}

void FileExplorer::onCurrentPathChanged(const QString &path)
{
    // The adapter knows its root as an index of its own model, but the views show the proxy, so
    // the index must be mapped before it is set.
    const QModelIndex root = currentProxy->mapFromSource(currentAdapter->rootIndex());
    ui->tableView->setRootIndex(root);
    ui->listView->setRootIndex(root);
    // The entry is added after the adapter has reported the path, so the history holds what was
    // reached rather than what was asked for.
    addHistory({currentKind, path});
    currentView->clearSelection();
    updatePathEdit(path);
    updateNavigationButtons();
    updateDetails();
}

// Keeps the history like a browser's. With A, B, C and B shown (index 1), a visit to D removes C,
// raises the index to 2 and leaves A, B, D.
void FileExplorer::addHistory(const HistoryEntry &entry)
{
    if (history.isEmpty()) {
        historyIndex = 0;
        history.append(entry);
        return;
    }
    // Going back or forward ends here: showHistoryEntry has moved the index already, so the
    // reported path equals the entry and the later entries survive. A repeated report of the same
    // folder adds nothing either.
    if (history.value(historyIndex) == entry)
        return;
    while (history.size() > historyIndex + 1)
        history.removeLast();
    ++historyIndex;
    history.append(entry);
}

// Drops the visited entries of the same kind whose path begins with the given one, so that back
// and forward do not lead to a folder that was removed or renamed. The entry's kind keeps equal
// paths of the other locations.
void FileExplorer::pruneHistory(const HistoryEntry &entry)
{
    const HistoryEntry shown = history.value(historyIndex);
    QList<HistoryEntry> removed;
    for (const HistoryEntry &visited : qAsConst(history)) {
        if (visited.kind == entry.kind && visited.path.startsWith(entry.path))
            removed.append(visited);
    }
    for (const HistoryEntry &gone : qAsConst(removed))
        history.removeAll(gone);
    // The shown entry is looked up again, since its position may have moved. The loop runs
    // downwards, so its first occurrence wins. If it was removed, the last entry is taken; an
    // empty history gives -1, which addHistory sets back to 0.
    historyIndex = history.size() - 1;
    for (int position = history.size() - 1; position >= 0; --position) {
        if (history.at(position) == shown)
            historyIndex = position;
    }
}

void FileExplorer::showHistoryEntry(int index)
{
    // The index moves before the path is shown; otherwise addHistory would take the step for a new
    // visit and cut off the entries after it.
    historyIndex = index;
    const HistoryEntry entry = history.at(index);
    showPath(entry.path, entry.kind);
}

void FileExplorer::on_backButton_clicked()
{
    if (historyIndex > 0)
        showHistoryEntry(historyIndex - 1);
}

void FileExplorer::on_forwardButton_clicked()
{
    if (historyIndex < history.size() - 1)
        showHistoryEntry(historyIndex + 1);
}

void FileExplorer::updateNavigationButtons()
{
    const bool several = history.size() > 1;
    ui->backButton->setEnabled(several && historyIndex > 0);
    ui->forwardButton->setEnabled(several && historyIndex < history.size() - 1);
    // A path can be typed for the computer's folders only. On the instrument the field just
    // displays it, and on_inputPathLineEdit_editingFinished returns early there as well.
    ui->inputPathLineEdit->setEnabled(currentAdapter == localAdapter || currentAdapter == driveAdapter);
}

void FileExplorer::updatePathEdit(const QString &path)
{
    ui->inputPathLineEdit->setText(path.isEmpty() ? tr("Computer") : path);
}

void FileExplorer::on_viewButton_clicked(bool checked)
{
    ui->listView->setVisible(checked);
    ui->tableView->setVisible(!checked);
    currentView = checked ? static_cast<QAbstractItemView *>(ui->listView)
                          : static_cast<QAbstractItemView *>(ui->tableView);
}

void FileExplorer::on_refreshButton_clicked()
{
    // The drive list is recognised by the text that updatePathEdit puts in the field for an empty
    // path. It is rebuilt through the Disk button's slot, and so comes under the same click
    // interval. On the instrument, a refused login is asked about again instead of listing.
    if (ui->inputPathLineEdit->text() == tr("Computer"))
        on_jumpComputerPathButton_clicked();
    else if (currentAdapter != ftpAdapter || !retryRefusedLogin())
        currentAdapter->refresh();
}

void FileExplorer::on_jumpRootPathButton_clicked()
{
    showPath(QString::fromLatin1(SavePath), InstrumentFolder);
    clearDetails();
}

void FileExplorer::on_jumpDesktopPathButton_clicked()
{
    showPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), LocalFolder);
    clearDetails();
}

void FileExplorer::on_jumpComputerPathButton_clicked()
{
    // Each opening of the drive list builds a new adapter, so clicks that follow within the
    // interval are dropped. The timer restarts only on an accepted click; repeated clicking does
    // not extend the wait.
    if (diskClickTimer.elapsed() < DiskClickIntervalMs)
        return;
    diskClickTimer.restart();
    showPath(QString(), DriveList);
    clearDetails();
}

void FileExplorer::on_jumpFavoritePathButton_clicked()
{
    showPath(QDir::homePath(), LocalFolder);
    clearDetails();
}

// Qt sends editingFinished on Enter and also when the field loses focus, so this can run without a
// new path having been typed. Showing the same folder again adds no history entry.
void FileExplorer::on_inputPathLineEdit_editingFinished()
{
    if (currentAdapter == ftpAdapter)
        return;
    const QString text = ui->inputPathLineEdit->text();
    if (text == tr("Computer")) {
        // The kind passed here does not matter, because showPath turns an empty path into
        // DriveList.
        showPath(QString(), currentKind);
    } else if (QFileInfo(text).isDir()) {
        showPath(text, currentKind);
    } else {
        MessageBoxInfo::instance()->showMessage(
            tr("Error"), tr("Could not find \"%1\".Please check the spelling and try again.").arg(text),
            MessageBoxInfo::Information);
    }
}

void FileExplorer::onSortMenuActionClicked(int index)
{
    // Each choice flips the direction, also when another column is picked: after an ascending sort
    // by name, choosing Size sorts by size descending.
    sortAscending = !sortAscending;
    sortColumn = index;
    const Qt::SortOrder order = sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
    localAdapter->sort(index, order);
    ftpAdapter->sort(index, order);
    ui->sortMenu->setStyleSheet(QString::fromLatin1(sortAscending ? SortAscendingStyle : SortDescendingStyle));
    currentView->clearSelection();
}

void FileExplorer::onFilterMenuActionClicked(const QString &text)
{
    // Cuts off the star and keeps the dot: "*.CSV" becomes ".CSV". The entry for all files becomes
    // the empty suffix.
    const QString suffix = text == QLatin1String(AllFiles) ? QString() : text.mid(1);
    // The suffix goes to all three proxies, so the filter stays the same when the user changes
    // between the computer and the instrument.
    for (SortFilterProxyModel *proxy : {localProxy, driveProxy, ftpProxy})
        proxy->setFilterSuffix(suffix);
    currentAdapter->refresh();
    currentView->clearSelection();
}

void FileExplorer::updateDetails()
{
    const QModelIndexList rows = selectedRows();
    // The panel follows the number of selected rows: none clears it, one shows that entry's
    // values, and more show only the count, since size and time belong to a single entry.
    if (rows.isEmpty()) {
        clearDetails();
        return;
    }
    if (rows.size() == 1) {
        const QModelIndex source = currentProxy->mapToSource(rows.first());
        ui->nameDetails->setText(detailText(tr("Name"), currentAdapter->fileName(source)));
        ui->sizeDetails->setText(detailText(tr("Size"), currentAdapter->sizeText(source)));
        ui->lastmodifiedDetails->setText(detailText(tr("Last Modified"), currentAdapter->modifiedText(source)));
        ui->commentDetails->setText(detailText(tr("Comment"), QString()));
        return;
    }
    ui->nameDetails->setText(QString::fromLatin1(SeveralFormat).arg(rows.size()).arg(tr("items selected")));
    ui->sizeDetails->clear();
    ui->lastmodifiedDetails->clear();
    ui->commentDetails->clear();
}

void FileExplorer::clearDetails()
{
    for (QLabel *label : {ui->nameDetails, ui->sizeDetails, ui->lastmodifiedDetails, ui->commentDetails})
        label->clear();
}

void FileExplorer::retranslate()
{
    // The form's own texts are followed by those set in code, which retranslateUi may not know.
    // The filter patterns are not translated and stay as they are.
    ui->retranslateUi(this);
    ui->jumpRootPathButton->setText(tr("Save"));
    ui->jumpDesktopPathButton->setText(tr("Desktop"));
    ui->jumpComputerPathButton->setText(tr("Disk"));
    ui->jumpFavoritePathButton->setText(tr("Favorites"));
    ui->sortMenu->clear();
    addSortItems();
    ui->viewFrame->retranslate();
}

void FileExplorer::initFtp(const QString &host, quint16 port, const QString &userName, const QString &password)
{
    // A second start replaces the connection rather than leaving the first one open.
    if (ftpAdapter->isConnectionOpen())
        ftpAdapter->disconnectFromServer();
    // A question left over from an earlier session would log in with the new host and user once
    // answered, so it is removed. Deleting a null pointer does nothing.
    delete passwordDialog;
    m_host = host;
    m_port = port;
    m_userName = userName;
    defaultPassword = password;
    loginRefused = false;
    ftpSessionStarted = true;
    pendingPasswordRequest.clear();
    // The login starts when the secret store has answered.
    awaitingPassword = true;
    // The flag above must be set before this call: onPasswordRead drops each answer that arrives
    // while nobody is waiting for one.
    passwords->read(userName);
    qDebug() << "Init ftp:" << host;
}

// Clearing awaitingPassword makes a late answer of the password store harmless to the closed
// session: onPasswordRead ignores it and no login starts.
void FileExplorer::closeFtp()
{
    awaitingPassword = false;
    loginRefused = false;
    ftpSessionStarted = false;
    pendingPasswordRequest.clear();
    delete passwordDialog;
    ftpAdapter->disconnectFromServer();
    qDebug() << "Close ftp";
}

FtpPasswordDialog *FileExplorer::passwordPrompt() const
{
    return passwordDialog.data();
}

// Tells whether initFtp has been called without a later closeFtp. It stays true while the password
// is awaited and after a refused login, so it does not prove that a connection is up.
bool FileExplorer::isFtpOpen() const
{
    return ftpSessionStarted;
}

void FileExplorer::onPasswordRead(const QString &user, bool found, const QString &password)
{
    // The store answers later, perhaps after closeFtp or after initFtp was called for another
    // user. Such answers must not start a login.
    if (!awaitingPassword || user != m_userName)
        return;
    awaitingPassword = false;
    // A stored password comes first, then the default given to initFtp, and the user is asked only
    // when there is neither.
    if (found)
        logIn(password, false);
    else if (!defaultPassword.isEmpty())
        logIn(defaultPassword, false);
    else
        askForPassword(tr("Enter the password of the FTP user \"%1\" on %2.").arg(m_userName, m_host));
}

// Each login attempt comes through here. The password and its origin are remembered until the
// server answers, because only onLoggedIn may decide to write it to the store. An open connection
// is closed before the new one starts.
void FileExplorer::logIn(const QString &password, bool typed)
{
    loginPassword = password;
    passwordTyped = typed;
    loginRefused = false;
    if (ftpAdapter->isConnectionOpen())
        ftpAdapter->disconnectFromServer();
    ftpAdapter->connectToServer(m_host, m_port, m_userName, password);
}

void FileExplorer::onLoggedIn()
{
    // Only a password that the server took is kept.
    if (passwordTyped)
        passwords->write(m_userName, loginPassword, keepTypedPassword);
    // The flag and the password are cleared once used, so a later login with a stored password is
    // not written again and the text is not held longer than needed.
    passwordTyped = false;
    loginPassword.clear();
}

void FileExplorer::onLoginRefused(const QString &serverReply)
{
    // Remembered for retryRefusedLogin: if the user closes the question without answering, a
    // refresh or the next showing of the page can ask again. The next logIn clears it.
    loginRefused = true;
    loginPassword.clear();
    // The session is over; the next password starts a new one.
    ftpAdapter->disconnectFromServer();
    askForPassword(tr("The instrument refused the login of the FTP user \"%1\": %2\nEnter the password again.")
                       .arg(m_userName, serverReply));
}

void FileExplorer::askForPassword(const QString &message)
{
    // A page the user does not see asks nothing until it is shown.
    if (!isVisible()) {
        pendingPasswordRequest = message;
        return;
    }
    pendingPasswordRequest.clear();
    // One dialog at most: a question still open gets the new message instead of a second window on
    // top.
    if (passwordDialog) {
        passwordDialog->setMessage(message);
        passwordDialog->show();
        return;
    }
    const bool canKeep = passwords->serviceState() != FtpPasswordStore::ServiceUnavailable;
    passwordDialog = new FtpPasswordDialog(message, canKeep, this);
    // The dialog deletes itself when it closes. The pointer to it then turns null, which is how
    // the check above and retryRefusedLogin know that no question is open.
    passwordDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(passwordDialog, &QDialog::accepted, this, [this, dialog = passwordDialog] {
        keepTypedPassword = dialog->keepInSecretStore();
        logIn(dialog->password(), true);
    });
    // open() returns at once, so the password is handled in the accepted handler and nothing after
    // this call may count on an answer. A cancelled dialog starts no login.
    passwordDialog->open();
}

// Returns true when it has taken over by asking again, so the caller skips its refresh. It returns
// false if no login was refused or if the question is already open.
bool FileExplorer::retryRefusedLogin()
{
    if (!loginRefused || passwordDialog)
        return false;
    askForPassword(tr("The instrument refused the login of the FTP user \"%1\". Enter the password again.")
                       .arg(m_userName));
    return true;
}

void FileExplorer::slotReplaySwitch(bool replay)
{
    isReplay = replay;
}

void FileExplorer::slotFTPDownloadReplayFile(const QString &path, const QString &targetFolder)
{
    // Every explorer hears the replay; only the one whose table chose the file fetches it.
    if (replaySource != this)
        return;
    QString reason;
    // The first obstacle found gives the reason, and the order keeps the replace question from
    // appearing when no download could follow. An empty reason after the chain means that the
    // download has started.
    if (path.isEmpty())
        reason = tr("No file was chosen on the instrument.");
    else if (!ftpAdapter->isConnectionOpen())
        reason = tr("The instrument's files cannot be reached: no FTP connection.");
    else if (!mayReplace(path, targetFolder))
        reason = tr("The existing file was kept.");
    else if (!ftpAdapter->get(path, targetFolder))
        reason = tr("The download could not start.");
    if (reason.isEmpty()) {
        // Marks the running download as the replay's: onDownloadFinished and slotFTPDisConnect
        // tell it from a paste chain by this path alone, so it is set only after the download has
        // started.
        replayDownloadPath = path;
        return;
    }
    showInformation(tr("Error"), path.section(QLatin1Char('/'), -1) + QLatin1Char(' ') + reason);
    emit sigReplayCopyFailed(reason);
}

void FileExplorer::slotFTPDisConnect()
{
    // The replay cancels its own fetch, never a user's paste chain.
    if (!replayDownloadPath.isEmpty())
        ftpAdapter->cancelDownload();
}

void FileExplorer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!pendingPasswordRequest.isEmpty()) {
        askForPassword(pendingPasswordRequest);
        return;
    }
    // A listing would be of no use after a refused login, so the password question takes its place
    // when the instrument is shown.
    if (currentAdapter == ftpAdapter && retryRefusedLogin())
        return;
    currentAdapter->refresh();
}

bool FileExplorer::isLocal() const
{
    return currentAdapter == localAdapter || currentAdapter == driveAdapter;
}

// Two places count as root: the drive list, which has an empty path, and "/" on the instrument.
// Pasting and making folders are refused in both.
bool FileExplorer::isAtRoot() const
{
    const QString path = currentPath();
    return path.isEmpty() || path == QLatin1String(InstrumentRoot);
}

void FileExplorer::showInformation(const QString &title, const QString &text)
{
    MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Information);
}

bool FileExplorer::askQuestion(const QString &title, const QString &text)
{
    return MessageBoxInfo::instance()->showMessage(title, text, MessageBoxInfo::Question) == QDialog::Accepted;
}

// Fills the clipboard with paths, not file contents, so nothing is read until the paste. It
// returns false without a selection, which tells doCut and Ctrl+X not to turn the operation into a
// cut.
bool FileExplorer::doCopy()
{
    clipboard.clear();
    refusedNames.clear();
    const QModelIndexList rows = selectedRows();
    if (rows.isEmpty())
        return false;
    for (const QModelIndex &row : rows) {
        const QModelIndex source = currentProxy->mapToSource(row);
        const QString path = currentAdapter->filePath(source);
        clipboard.append(path);
        // The instrument's names come from its server: one that could lead
        // elsewhere is never fetched.
        const QString name = currentAdapter->fileName(source);
        // The path stays on the clipboard although its name is refused: startNextDownload steps
        // over it and reports it, so the user learns why the file is absent.
        if (currentAdapter == ftpAdapter && !FileNameRule::isPlainEntryName(name))
            refusedNames.insert(path, name);
    }
    clipboardOp = CopyOp;
    clipboardSource = currentAdapter == ftpAdapter ? InstrumentSource : ComputerSource;
    ui->viewFrame->setPasteEnabled(true);
    return true;
}

void FileExplorer::doCut()
{
    if (doCopy())
        clipboardOp = CutOp;
}

// Starts only the first transfer; the others follow from the finished signals. The target is the
// first selected row, or the shown folder when nothing is selected.
void FileExplorer::doPaste()
{
    if (clipboardOp == NoClipboardOp)
        return;
    const QModelIndexList rows = selectedRows();
    const QString target =
        rows.isEmpty() ? currentPath() : currentAdapter->filePath(currentProxy->mapToSource(rows.first()));
    // Target and position are kept in members because the later steps run after this method has
    // returned, when the selection may be another one.
    transferTarget = target;
    transferIndex = 0;
    chainFailures.clear();
    if (target.isEmpty())
        return;
    if (isLocal() && !clipboard.isEmpty()) {
        const QString first = clipboard.first();
        bool started = false;
        if (clipboardOp == CopyOp && clipboardSource == ComputerSource)
            started = copyLocal(first, target);
        else if (clipboardOp == CopyOp && clipboardSource == InstrumentSource)
            started = startNextDownload();
        else if (clipboardOp == CutOp && clipboardSource == ComputerSource)
            started = moveLocal(first, target);
        // A start fails when the user keeps an existing file, when the adapter does not begin, or
        // when no listed name could be fetched. No finished signal is expected then, so the busy
        // dialog must not open.
        if (started)
            showBusy();
        else
            showChainFailures();
    } else if (currentAdapter == ftpAdapter && clipboardOp == CopyOp && clipboardSource == ComputerSource) {
        showInformation(tr("Error"), tr("Prohibit uploading of external files to the device."));
        return;
    }
    // A cut can be pasted once, a copy as often as wanted. The list of paths itself stays, since
    // continueLocalChain still reads the remaining files from it.
    if (clipboardOp == CutOp) {
        ui->viewFrame->setPasteEnabled(false);
        clipboardSource = NoSource;
        clipboardOp = NoClipboardOp;
    }
}

// Compares only the last part of the source path: for "/Save/a.csv" it looks for "a.csv" in the
// target. The local adapter is asked for downloads too, because their target is on the computer.
// Without an entry of that name there is no question.
bool FileExplorer::mayReplace(const QString &source, const QString &target)
{
    const QString name = source.section(QLatin1Char('/'), -1);
    if (!localAdapter->exists(name, target))
        return true;
    return askQuestion(tr("Warning"), name + tr(" already exists, do you want to replace it?"));
}

bool FileExplorer::copyLocal(const QString &source, const QString &target)
{
    // The conditions run from left to right, so the copy starts only after the replace question
    // has been answered with yes. True means started, not finished: the result comes through
    // onCopyFinished.
    return !source.isEmpty() && mayReplace(source, target) && localAdapter->copy(source, target);
}

bool FileExplorer::moveLocal(const QString &source, const QString &target)
{
    return !source.isEmpty() && mayReplace(source, target) && localAdapter->move(source, target);
}

bool FileExplorer::downloadOne(const QString &source, const QString &target)
{
    // Runs on the instrument's adapter, while the replace question concerns the computer's folder.
    // The outcome arrives in onDownloadFinished.
    return !source.isEmpty() && mayReplace(source, target) && ftpAdapter->get(source, target);
}

void FileExplorer::showBusy()
{
    if (!busyDialog) {
        busyDialog = new BusyDialog();
        busyDialog->setText(QString::fromLatin1(BusyText));
    }
    busyDialog->show();
}

void FileExplorer::onCopyFinished(bool ok)
{
    continueLocalChain(ok, false);
}

void FileExplorer::onMoveFinished(bool ok)
{
    continueLocalChain(ok, true);
}

// Runs once per finished file and starts the next. With three files, the calls come with
// transferIndex 0, 1 and 2; the third raises it to 3, finds nothing left and ends the chain.
void FileExplorer::continueLocalChain(bool ok, bool move)
{
    const QString done = clipboard.value(transferIndex);
    ++transferIndex;
    if (!ok) {
        noteChainFailure(done.section(QLatin1Char('/'), -1),
                         move ? tr("The file could not be moved.") : tr("The file could not be copied."));
        endChain();
        return;
    }
    if (transferIndex < clipboard.size()) {
        const QString next = clipboard.at(transferIndex);
        // False means that the next file did not start, for instance because the user kept the
        // existing one. No further signal would come, so the chain has to end here.
        if (move ? moveLocal(next, transferTarget) : copyLocal(next, transferTarget))
            return;
        qDebug() << (move ? "Move" : "Copy") << clipboard << "error at" << transferIndex;
    }
    endChain();
}

// Starts the next file that may be fetched, beginning at transferIndex. The index stays on that
// file while it downloads, so onDownloadFinished can name it and only then steps on. False means
// that nothing is running.
bool FileExplorer::startNextDownload()
{
    for (; transferIndex < clipboard.size(); ++transferIndex) {
        const QString source = clipboard.at(transferIndex);
        const auto refused = refusedNames.constFind(source);
        if (refused == refusedNames.cend())
            return downloadOne(source, transferTarget);
        qWarning("Download refused: a listed name could lead outside the target folder");
        noteChainFailure(refused.value(), tr("The name was refused: a name holding \"/\" or \"..\" could lead "
                                             "outside the chosen folder."));
    }
    return false;
}

QString FileExplorer::downloadFailure() const
{
    return ftpAdapter->lastGetTimedOut() ? tr("The download timed out: the instrument stopped sending.")
                                         : tr("The download failed.");
}

void FileExplorer::noteChainFailure(const QString &name, const QString &reason)
{
    chainFailures.append(name + QLatin1Char(' ') + reason);
}

void FileExplorer::showChainFailures()
{
    // One message for the whole chain: every file that did not arrive, and why.
    if (!chainFailures.isEmpty())
        showInformation(tr("Error"), chainFailures.join(QLatin1Char('\n')));
    chainFailures.clear();
}

void FileExplorer::onDownloadFinished(bool ok)
{
    // Replay downloads and paste chains share the adapter's one signal. A replay path that is set
    // claims the result, and the chain's index and clipboard stay untouched.
    if (!replayDownloadPath.isEmpty()) {
        const QString name = replayDownloadPath.section(QLatin1Char('/'), -1);
        // Cleared before the signals go out: a receiver may start the next replay download at
        // once, and clearing afterwards would wipe the path it has just set.
        replayDownloadPath.clear();
        if (ok) {
            emit sigReplayCopyEnd();
        } else {
            // Named like the fetches that cannot start: the user learns which of the two files is missing.
            const QString reason = downloadFailure();
            showInformation(tr("Error"), name + QLatin1Char(' ') + reason);
            emit sigReplayCopyFailed(reason);
        }
        return;
    }
    const QString done = clipboard.value(transferIndex);
    ++transferIndex;
    if (!ok) {
        noteChainFailure(done.section(QLatin1Char('/'), -1), downloadFailure());
        endChain();
        return;
    }
    if (startNextDownload())
        return;
    endChain();
}

// Each way out of a running chain leads here, successful or not. The busy dialog is hidden first,
// so that it is gone when the failure message appears.
void FileExplorer::endChain()
{
    if (busyDialog)
        busyDialog->hide();
    // A failed step ends the chain: the files before it stay, the later ones are not touched.
    showChainFailures();
    emit sigReplayCopyEnd();
}

void FileExplorer::doOpen()
{
    const QModelIndexList rows = selectedRows();
    // Several selected rows open nothing, as there would be no single folder to go to.
    if (rows.size() != 1)
        return;
    currentAdapter->open(currentProxy->mapToSource(rows.first()), false);
}

void FileExplorer::on_listView_doubleClicked(const QModelIndex &index)
{
    currentAdapter->open(currentProxy->mapToSource(index), false);
}

void FileExplorer::on_tableView_doubleClicked(const QModelIndex &index)
{
    // Replay choices are taken from the table only; a double click in the list view opens the
    // entry as usual.
    if (!isReplay) {
        currentAdapter->open(currentProxy->mapToSource(index), false);
        return;
    }
    const QPair<bool, QString> chosen = currentAdapter->open(currentProxy->mapToSource(index), true);
    if (chosen.second.isEmpty())
        return;
    // Set before the signal: a receiver connected directly can call slotFTPDownloadReplayFile
    // while the emit is still running, and that slot ignores explorers other than this one.
    if (chosen.first)
        replaySource = this;
    emit sigReplayPath(chosen.first, chosen.second);
}

void FileExplorer::doRemove()
{
    // The paths are what the user confirms: a listing that lands while the
    // question is open resets the model, so rows are looked up again after it.
    QStringList paths;
    for (const QModelIndex &row : selectedRows())
        paths.append(currentAdapter->filePath(currentProxy->mapToSource(row)));
    if (paths.isEmpty())
        return;
    // Only removals on the instrument are asked about here; on the computer the request goes to
    // the adapter without a question from this method.
    if (currentAdapter == ftpAdapter
        && !askQuestion(tr("Warning"), tr("Are you sure you want to delete this file?"))) {
        qDebug() << "FileExplorer::remove(): user canceled!";
        return;
    }
    const QModelIndexList sources = rowsWithPaths(paths);
    if (sources.isEmpty())
        return;
    // The history is pruned while the rows still exist, because their paths are read through the
    // indexes and those are no longer valid after the removal.
    for (const QModelIndex &source : sources)
        pruneHistory({currentKind, currentAdapter->filePath(source)});
    updateNavigationButtons();
    currentView->clearSelection();
    currentAdapter->remove(sources);
}

// Finds the entries of the shown folder by path and returns indexes of the adapter's own model,
// ready for the adapter without mapping. Paths that have left the listing are skipped, so the
// result can be shorter than the request or empty.
QModelIndexList FileExplorer::rowsWithPaths(const QStringList &paths) const
{
    QModelIndexList rows;
    const QAbstractItemModel *model = currentAdapter->model();
    const QModelIndex root = currentAdapter->rootIndex();
    for (int row = 0, count = model->rowCount(root); row < count; ++row) {
        const QModelIndex index = model->index(row, 0, root);
        if (paths.contains(currentAdapter->filePath(index)))
            rows.append(index);
    }
    return rows;
}

// Takes the first free name: if "new Folder" and "new Folder(1)" exist, the loop stops at number 2
// with "new Folder(2)".
void FileExplorer::doMkdir()
{
    QString name = tr("new Folder");
    for (int number = 1; currentAdapter->exists(name, QString()); ++number)
        name = QString::fromLatin1(NewFolderNumbered).arg(number);
    currentAdapter->mkdir(name);
}

void FileExplorer::doRename()
{
    const QModelIndexList rows = selectedRows();
    if (rows.size() != 1)
        return;
    const QModelIndex index = rows.first().siblingAtColumn(0);
    // The path is saved now, since the listing may change while the user types; commitRename works
    // from this text and not from the index.
    renamePath = currentAdapter->filePath(currentProxy->mapToSource(index));
    if (renamePath == QLatin1String(ProtectedFolder) || renamePath.endsWith(QLatin1String(DriveRootEnd)))
        return;
    currentView->openPersistentEditor(index);
    // Until this flag is set, endRename and onEditorClosed do nothing, so signals sent while the
    // editor opens cannot end the rename before it begins.
    editing = true;
    editingIndex = index;
    // Ready for typing: the user's keys go to the name, not to the view.
    if (auto *lineEdit = qobject_cast<QLineEdit *>(currentView->indexWidget(index))) {
        // Ahead of the delegate's filter: its Escape hands the focus to the
        // view, and that focus loss would commit the name.
        lineEdit->installEventFilter(this);
        lineEdit->setFocus(Qt::OtherFocusReason);
        lineEdit->selectAll();
    }
}

void FileExplorer::onEditorClosed(QWidget *editor, int hint)
{
    // The delegate closes with no hint when the editor loses focus (a click
    // elsewhere) and submits on Enter; Escape reverts.
    if (!editing || editor != currentView->indexWidget(editingIndex))
        return;
    const bool commit = hint == QAbstractItemDelegate::NoHint || hint == QAbstractItemDelegate::SubmitModelCache;
    endRename(currentView, commit);
}

// The one place where a rename ends, whether by Enter, Escape, lost focus or another selection.
// Several of these can follow one another for the same edit; the first call wins and the later
// ones return at once.
void FileExplorer::endRename(QAbstractItemView *view, bool commit)
{
    if (!editing)
        return;
    // Read before the editor goes; the flag first, so that the closing's own
    // signals find the rename over.
    const auto *lineEdit = qobject_cast<QLineEdit *>(view->indexWidget(editingIndex));
    const QString text = lineEdit ? lineEdit->text() : QString();
    // A copy is needed because the member is reset before the editor is closed.
    const QPersistentModelIndex index = editingIndex;
    editing = false;
    editingIndex = QPersistentModelIndex();
    view->closePersistentEditor(index);
    // The editor may be on its way out by now: the pointer is only compared with null, and the
    // text comes from the copy taken above.
    if (commit && lineEdit)
        commitRename(text);
}

void FileExplorer::commitRename(const QString &text)
{
    const QString name = text.trimmed();
    // An empty name, or one that starts or ends with a dot, is dropped without a message and the
    // entry keeps its old name. This also rules out "." and "..".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.')))
        return;
    const int slash = renamePath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return;
    // An unchanged name has to stop here, before the check for an existing entry, which would find
    // the entry itself and show an error.
    if (name == renamePath.section(QLatin1Char('/'), -1))
        return;
    if (currentAdapter->exists(name, QString())) {
        showInformation(tr("Error"), tr("The name is invalid. Please enter it again!"));
        return;
    }
    // The folder part is kept with its slash: for "/Save/a.csv" the slash is at 5, so the first 6
    // characters, "/Save/", are joined with the new name.
    currentAdapter->rename(renamePath, renamePath.left(slash + 1) + name);
    // The old path is gone from the back and forward steps as well, together with what was visited
    // below it.
    pruneHistory({currentKind, renamePath});
    updateNavigationButtons();
    renamePath.clear();
}

void FileExplorer::finishEditing()
{
    endRename(currentView, true);
}

void FileExplorer::onSelectionChanged(QAbstractItemView *view)
{
    updateDetails();
    // A click on another item ends the rename as a click elsewhere does: with the typed name.
    endRename(view, true);
}

// Used for the menu and for Ctrl+V alike. On the computer it accepts a copy or cut from the
// computer and a copy from the instrument; at a root it accepts nothing.
bool FileExplorer::canPaste() const
{
    if (isAtRoot())
        return false;
    const bool fromComputer = clipboardSource == ComputerSource;
    if (isLocal())
        return (fromComputer && (clipboardOp == CopyOp || clipboardOp == CutOp))
               || (clipboardOp == CopyOp && clipboardSource == InstrumentSource);
    // A copy from the computer is let through on the instrument although nothing is uploaded:
    // doPaste answers it with the message that says so.
    return currentAdapter == ftpAdapter && fromComputer && clipboardOp == CopyOp;
}

bool FileExplorer::eventFilter(QObject *watched, QEvent *event)
{
    if (editing && watched == currentView->indexWidget(editingIndex)) {
        // Everything but Escape goes on to the delegate's filter and the editor, so typing, Enter
        // and the loss of focus work as usual. This branch must come first, or Delete and Ctrl+C
        // in the name would act on files.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        endRename(currentView, false);
        return true;
    }
    if (event->type() == QEvent::KeyPress)
        return handleKeyPress(static_cast<QKeyEvent *>(event));
    // The permitted actions are worked out when the right button is released, from the selection
    // as it is at that moment.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        updateActionMask();
    return QWidget::eventFilter(watched, event);
}

// True consumes the key, false passes it on to the view. Letters without Ctrl are passed on, so
// the view's own search by typing still works.
bool FileExplorer::handleKeyPress(QKeyEvent *event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const QString notAllowed = tr("This operation is not allowed in the current directory!");
    switch (event->key()) {
    case Qt::Key_C:
        if (!control)
            return false;
        doCopy();
        return true;
    case Qt::Key_V:
        if (!control)
            return false;
        if (canPaste())
            doPaste();
        else
            showInformation(tr("Error"), tr("This cannot be done in the current state!"));
        return true;
    case Qt::Key_X:
        if (!control)
            return false;
        // Files on the instrument can be copied but not cut, so this is refused before the
        // clipboard is changed.
        if (currentAdapter == ftpAdapter)
            showInformation(tr("Error"), notAllowed);
        else if (doCopy())
            clipboardOp = CutOp;
        return true;
    case Qt::Key_N:
        if (!control || !shift)
            return false;
        if (isAtRoot())
            showInformation(tr("Error"), notAllowed);
        else
            doMkdir();
        return true;
    case Qt::Key_Escape:
        endRename(currentView, false);
        return true;
    case Qt::Key_Backspace:
        // Goes up one folder, yet leaves the key to the view as well.
        currentAdapter->cdUp();
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // During a rename Enter confirms the name; it must not also open the entry.
        if (editing)
            finishEditing();
        else
            doOpen();
        return true;
    case Qt::Key_Delete:
        doRemove();
        return true;
    case Qt::Key_F2:
        doRename();
        return true;
    case Qt::Key_F5:
        currentAdapter->refresh();
        return true;
    default:
        return false;
    }
}

void FileExplorer::updateActionMask()
{
    const QModelIndexList rows = selectedRows();
    const int pasteBit = canPaste() ? PasteBit : 0;
    int mask = 0;
    if (rows.isEmpty()) {
        // With nothing selected, the actions concern the shown folder: making a folder, and
        // pasting if canPaste agrees. At a root there are none, and a selected entry there can
        // only be opened.
        mask = isAtRoot() ? 0 : MkdirBit | pasteBit;
    } else if (isAtRoot()) {
        mask = OpenBit;
    } else {
        if (rows.size() == 1) {
            const bool folder = currentAdapter->fileType(currentProxy->mapToSource(rows.first())) == QLatin1String("dir");
            // Pasting is offered on a folder because doPaste uses the selected row as its target.
            // A single file on the instrument gets rename, copy and remove; on the computer it
            // also gets open, and cut from the step below.
            mask = folder ? OpenBit | RenameBit | CopyBit | RemoveBit | pasteBit
                          : RenameBit | CopyBit | RemoveBit | (isLocal() ? OpenBit : 0);
        } else {
            mask = CopyBit | RemoveBit;
        }
        if (isLocal())
            mask |= CutBit;
    }
    ui->viewFrame->setActionMask(mask);
}
