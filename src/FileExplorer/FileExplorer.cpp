#include "FileExplorer.h"

#include "CustomMenu.h"
#include "CustomMenuButton.h"
#include "FileExplorerForm.h"
#include "FileListDelegate.h"
#include "FileTableDelegate.h"
#include "FileTreeItem.h"
#include "FtpFileModelAdapter.h"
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
#include <QLabel>
#include <QLayout>
#include <QStandardPaths>
#include <QToolButton>

namespace {
const char SavePath[] = "/Save";
const char *const FilterItems[] = {"*.*", "*.SSF", "*.CSV", "*.BMP", "*.PNG", "*.JPG", "*.TXT", "*.MAT", "*.INI"};
const char AllFiles[] = "*.*";
const char SortAscendingStyle[] =
    "QPushButton{border-image:url(:/FileManager/sort_asc.png);     background-color: transparent;}"
    "QPushButton:pressed{border-image:url(:/FileManager/sort_asc_selected.png);     background-color: transparent;}";
const char SortDescendingStyle[] =
    "QPushButton{border-image:url(:/FileManager/sort_desc.png);     background-color: transparent;}"
    "QPushButton:pressed{border-image:url(:/FileManager/sort_desc_selected.png);     background-color: transparent;}";
const char DetailFormat[] = "<font color = #faad5b>%1  </font><font color = white>%2</font>";
const char SeveralFormat[] = "<font color = white>%1 %2</font>";

QString detailText(const QString &label, const QString &value)
{
    // Entry names come from the instrument: markup in them is shown as text.
    return QString::fromLatin1(DetailFormat).arg(label, value.toHtmlEscaped());
}
} // namespace

FileExplorer::FileExplorer(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<FileExplorerForm>())
{
    ftpAdapter = new FtpFileModelAdapter(this);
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
    QMetaObject::connectSlotsByName(this);
    for (LocalFileModelAdapter *adapter : {localAdapter, driveAdapter})
        adapter->sort(sortColumn, Qt::AscendingOrder);
    ftpAdapter->sort(sortColumn, Qt::AscendingOrder);
    setLocation(InstrumentFolder);
    diskClickTimer.start();
}

FileExplorer::~FileExplorer() = default;

void FileExplorer::initSortMenu()
{
    addSortItems();
    connect(ui->sortMenu, QOverload<int>::of(&CustomMenuButton::activated), this,
            &FileExplorer::onSortMenuActionClicked);
}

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
    currentView = ui->tableView;
}

void FileExplorer::scaleForScreen()
{
    const float factor = ScreenDpiAdapter::scalingFactor();
    ScreenDpiAdapter::adjustWidgetSize(ui->frame_3, ScreenDpiAdapter::ScaleWidth);
    for (QFrame *panel : {ui->computerFrame, ui->instrumentFrame}) {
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
    connect(ui->tableView, &TableView::selectedChanged, this, &FileExplorer::updateDetails);
    connect(ui->listView, &ListView::selectedChanged, this, &FileExplorer::updateDetails);
}

void FileExplorer::setLocation(int kind)
{
    if (kind == currentKind && kind != DriveList)
        return;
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
    ui->tableView->setModel(currentProxy);
    ui->listView->setModel(currentProxy);
    connect(currentAdapter, &FileModelAdapter::currentPathChanged, this, &FileExplorer::onCurrentPathChanged,
            Qt::UniqueConnection);
}

void FileExplorer::recreateDriveAdapter()
{
    if (driveAdapter) {
        if (currentAdapter)
            disconnect(currentAdapter, &FileModelAdapter::currentPathChanged, this,
                       &FileExplorer::onCurrentPathChanged);
        if (currentAdapter == driveAdapter)
            currentAdapter = nullptr;
        delete driveAdapter;
    }
    driveAdapter = new LocalFileModelAdapter(this);
    driveAdapter->sort(sortColumn, Qt::AscendingOrder);
    driveProxy->setAdapter(driveAdapter);
}

void FileExplorer::showPath(const QString &path, int kind)
{
    if (kind == NoLocation)
        kind = currentKind;
    if (path.isEmpty()) {
        recreateDriveAdapter();
        kind = DriveList;
    }
    setLocation(kind);
    currentAdapter->setCurrentPath(path);
}

QString FileExplorer::currentPath() const
{
    return currentAdapter ? currentAdapter->currentPath() : QString();
}

QModelIndexList FileExplorer::selectedRows() const
{
    return currentView->selectionModel() ? currentView->selectionModel()->selectedRows(0) : QModelIndexList();
}

void FileExplorer::onCurrentPathChanged(const QString &path)
{
    const QModelIndex root = currentProxy->mapFromSource(currentAdapter->rootIndex());
    ui->tableView->setRootIndex(root);
    ui->listView->setRootIndex(root);
    addHistory({currentKind, path});
    currentView->clearSelection();
    updatePathEdit(path);
    updateNavigationButtons();
    updateDetails();
}

void FileExplorer::addHistory(const HistoryEntry &entry)
{
    if (history.isEmpty()) {
        historyIndex = 0;
        history.append(entry);
        return;
    }
    if (history.value(historyIndex) == entry)
        return;
    while (history.size() > historyIndex + 1)
        history.removeLast();
    ++historyIndex;
    history.append(entry);
}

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
    historyIndex = history.size() - 1;
    for (int position = history.size() - 1; position >= 0; --position) {
        if (history.at(position) == shown)
            historyIndex = position;
    }
}

void FileExplorer::showHistoryEntry(int index)
{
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
    if (ui->inputPathLineEdit->text() == tr("Computer"))
        on_jumpComputerPathButton_clicked();
    else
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

void FileExplorer::on_inputPathLineEdit_editingFinished()
{
    if (currentAdapter == ftpAdapter)
        return;
    const QString text = ui->inputPathLineEdit->text();
    if (text == tr("Computer")) {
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
    const QString suffix = text == QLatin1String(AllFiles) ? QString() : text.mid(1);
    for (SortFilterProxyModel *proxy : {localProxy, driveProxy, ftpProxy})
        proxy->setFilterSuffix(suffix);
    currentAdapter->refresh();
    currentView->clearSelection();
}

void FileExplorer::updateDetails()
{
    const QModelIndexList rows = selectedRows();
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
    ftpAdapter->connectToServer(host, port, userName, password);
    qDebug() << "Init ftp:" << host;
    m_host = host;
    m_port = port;
    m_userName = userName;
}

void FileExplorer::closeFtp()
{
    ftpAdapter->disconnectFromServer();
    qDebug() << "Close ftp";
}

bool FileExplorer::isFtpOpen() const
{
    return ftpAdapter->isConnectionOpen();
}

void FileExplorer::slotReplaySwitch(bool replay)
{
    isReplay = replay;
}

void FileExplorer::slotFTPDownloadReplayFile(const QString &path, const QString &targetFolder)
{
    // The replay's download is not built yet: nothing was copied, so the
    // replay is not told that a copy ended.
    qWarning() << "No FTP transfer to download" << path << "to" << targetFolder;
}

void FileExplorer::slotFTPDisConnect()
{
    ftpAdapter->cancelDownload();
}

void FileExplorer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    currentAdapter->refresh();
}
