/*
 * Shows the server's current folder as table rows and drives the FTP client that supplies them.
 * After login the model changes to the start folder; each Pwd result sets the current path and
 * asks for a listing, which is filtered, sorted and swapped in under a model reset. Changes on the
 * server are followed by a new listing instead of an edit of the rows. Calls that need the client
 * do nothing while none exists.
 */
#include "FtpFileModel.h"

#include "FileEntryKind.h"
#include "Ftp.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QImage>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QString StartFolder = QStringLiteral("/Save");
const QString EveryFolderKey = QStringLiteral("*");
const QString DateFormat = QStringLiteral("yyyy/MM/dd hh:mm");
constexpr qint64 KiB = 1024;
constexpr qint64 MiB = KiB * 1024;
constexpr qint64 GiB = MiB * 1024;
constexpr int HeaderIconWidth = 16;
constexpr qint64 MSecsPerDay = 24 * 60 * 60 * 1000;

// The keys "dir" and "file" have texts of their own; another key is put in front of " File", so
// "csv" reads "csv File".
QString typeText(const QString &typeKey)
{
    if (typeKey == QLatin1String("dir"))
        return QStringLiteral("File Folder");
    if (typeKey == QLatin1String("file"))
        return QStringLiteral("File");
    return typeKey + QStringLiteral(" File");
}

} // namespace

FtpFileModel::FtpFileModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

FtpFileModel::~FtpFileModel()
{
    // Closes the client, which has no parent to delete it, while this object is still whole.
    disconnectFromServer();
}

QModelIndex FtpFileModel::index(int row, int column, const QModelIndex &parent) const
{
    // Views and proxies may still ask for rows of a listing that has shrunk.
    if (parent.isValid() || row < 0 || row >= m_entries.size() || column < 0 || column >= ColumnCount)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FtpFileModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int FtpFileModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_entries.size();
}

int FtpFileModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

// Null for a row outside the listing. The pointer is good only until m_entries is next sorted or
// replaced, so callers use it at once and don't keep it.
const FtpEntry *FtpFileModel::entryAt(int row) const
{
    return row >= 0 && row < m_entries.size() ? &m_entries.at(row) : nullptr;
}

QVariant FtpFileModel::data(const QModelIndex &index, int role) const
{
    // An index of another model, such as a proxy's, is refused, since its row would pick the wrong
    // entry here.
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const FtpEntry *entry = entryAt(index.row());
    if (!entry || index.column() < 0 || index.column() >= ColumnCount)
        return QVariant();
    // Edit and display share one text, so an editor opened on a name starts with that name.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case NameColumn:
            return entry->name();
        case SizeColumn:
            return sizeText(entry->size(), entry->isDir());
        case TypeColumn:
            return typeText(FileEntryKind::typeKey(entry->name(), entry->isDir()));
        case ModifiedColumn:
            return entry->lastModified().toString(DateFormat);
        default:
            return QVariant();
        }
    }
    if (role == Qt::DecorationRole && index.column() == NameColumn)
        return FileEntryKind::icon(FileEntryKind::typeKey(entry->name(), entry->isDir()));
    return QVariant();
}

bool FtpFileModel::setData(const QModelIndex &, const QVariant &, int)
{
    // Renaming goes through the adapter to the server; the listing shows the result.
    return true;
}

QVariant FtpFileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DecorationRole && section == NameColumn) {
        // A blank the size of an icon, so that the names line up under the header.
        QImage blank(HeaderIconWidth, 1, QImage::Format_Mono);
        blank.fill(0);
        blank.setAlphaChannel(blank.createAlphaMask());
        return blank;
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case NameColumn:
            return tr("Name");
        case SizeColumn:
            return tr("Size");
        case TypeColumn:
            return tr("Type");
        case ModifiedColumn:
            return tr("Date Modified");
        default:
            break;
        }
    }
    return QVariant();
}

Qt::ItemFlags FtpFileModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractItemModel::flags(index) | Qt::ItemIsEditable;
}

void FtpFileModel::sort(int column, Qt::SortOrder order)
{
    // Column and order are remembered because onListFinished() sorts each new listing by them.
    m_sortColumn = column;
    m_sortOrder = order;
    emit layoutAboutToBeChanged();
    sortEntries();
    emit layoutChanged();
}

// Puts m_entries in the order of m_sortColumn and m_sortOrder. It emits nothing itself: callers
// wrap it in the layout or reset signals. The sort moves row numbers and not entries, so the keys
// and times, stored by original row, stay matched throughout.
void FtpFileModel::sortEntries()
{
    if (m_entries.isEmpty())
        return;
    // The C locale has no collation rules (Qt then compares code points and
    // ignores numeric mode): English stands in for it.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    // Digits compare as numbers: "file2" comes before "file10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // One key per entry, made once: comparing keys is far cheaper than
    // comparing texts through the collator at every step of the sort.
    const int count = m_entries.size();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(count));
    // Listing times are the server's wall-clock times: as numbers of that
    // clock, since comparing QDateTime values converts them every time.
    std::vector<qint64> times;
    if (m_sortColumn == ModifiedColumn) {
        times.reserve(size_t(count));
        for (const FtpEntry &entry : qAsConst(m_entries)) {
            const QDateTime modified = entry.lastModified();
            // Milliseconds on one continuous scale: day 2 at 00:01 gives 2 * 86400000 + 60000 =
            // 172860000. The vector stays empty for other columns, so only the ModifiedColumn case
            // may read it.
            times.push_back(modified.date().toJulianDay() * MSecsPerDay + modified.time().msecsSinceStartOfDay());
        }
    }
    for (const FtpEntry &entry : qAsConst(m_entries)) {
        // Sorting by type needs the type as key; the other columns use the name, either as the
        // main criterion or to settle ties.
        const QString text = m_sortColumn == TypeColumn ? FileEntryKind::typeKey(entry.name(), entry.isDir())
                                                        : entry.name();
        keys.push_back(collator.sortKey(text));
    }
    const auto before = [this, &keys, &times](int a, int b) {
        const FtpEntry &x = m_entries.at(a);
        const FtpEntry &y = m_entries.at(b);
        switch (m_sortColumn) {
        // Folders precede files whatever their names, and the size column does the same. Type and
        // date have no such rule, so folders mix with files there.
        case NameColumn:
            if (x.isDir() != y.isDir())
                return x.isDir();
            return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
        case SizeColumn:
            if (x.isDir() != y.isDir())
                return x.isDir();
            // Equal sizes fall back to the name, which gives rows of the same size a predictable
            // order.
            if (x.size() == y.size())
                return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
            return x.size() < y.size();
        case TypeColumn:
            return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
        case ModifiedColumn:
            if (times[size_t(a)] == times[size_t(b)])
                return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
            return times[size_t(a)] < times[size_t(b)];
        // An unknown column makes all entries equal, and the stable sort then leaves them in the
        // order they had.
        default:
            return false;
        }
    };
    // order[i] is the original row that belongs at position i: for names "b", "a" it goes from {0,
    // 1} to {1, 0}.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), before);
    // Descending is the exact reverse of ascending: folders then come last.
    if (m_sortOrder == Qt::DescendingOrder)
        std::reverse(order.begin(), order.end());
    QList<FtpEntry> sorted;
    sorted.reserve(count);
    for (int i : order)
        sorted.append(m_entries.at(i));
    m_entries.swap(sorted);
}

// Expects that no client is held, since m_ftp is simply overwritten: disconnectFromServer() comes
// before a second connection. The keep-alive interval is handed over only here, so a later
// setKeepAliveSeconds() counts from the next connection on.
void FtpFileModel::connectToServer(const QString &host, quint16 port, const QString &user, const QString &password)
{
    m_ftp = new Ftp;
    m_ftp->setKeepAliveInterval(m_keepAliveSeconds);
    // The slots are attached before connectToHost(), so no early result or error is missed.
    connect(m_ftp, &Ftp::finished, this, &FtpFileModel::onFinished);
    connect(m_ftp, &Ftp::error, this, &FtpFileModel::onError);
    connect(m_ftp, &Ftp::listFinished, this, &FtpFileModel::onListFinished);
    m_ftp->connectToHost(host, port, user, password);
}

void FtpFileModel::disconnectFromServer()
{
    if (m_ftp) {
        // Signals are cut first, so nothing that close() sets off can reach this model. The
        // entries and the current path stay as they were.
        m_ftp->disconnect(this);
        m_ftp->close();
        m_ftp->deleteLater();
        m_ftp = nullptr;
    }
    m_loggedIn = 0;
}

void FtpFileModel::cd(const QString &path)
{
    if (m_ftp)
        m_ftp->cd(path);
}

void FtpFileModel::cdRow(const QModelIndex &index)
{
    const FtpEntry *entry = index.isValid() ? entryAt(index.row()) : nullptr;
    // The bare name is sent, which the server resolves against its own working folder.
    if (entry && m_ftp)
        m_ftp->cd(entry->name());
}

void FtpFileModel::refresh()
{
    if (m_ftp)
        m_ftp->list(QString());
}

void FtpFileModel::setNameRule(const QString &folderKey, bool onlyListed, const QStringList &names)
{
    // A second rule for the same key replaces the first. Rows already shown don't change until the
    // next listing.
    m_nameRules.insert(folderKey, NameRule{onlyListed, names});
}

QString FtpFileModel::fileName(const QModelIndex &index) const
{
    const FtpEntry *entry = index.isValid() ? entryAt(index.row()) : nullptr;
    return entry ? entry->name() : QString();
}

// An invalid index stands for the current folder itself, a row that no longer exists gives an
// empty path. The "/" test keeps the root from doubling: "/" and "a" give "/a", "/Save" and "a"
// give "/Save/a".
QString FtpFileModel::filePath(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_currentPath;
    const QString name = fileName(index);
    if (name.isEmpty())
        return QString();
    return m_currentPath.endsWith(QLatin1Char('/')) ? m_currentPath + name : m_currentPath + QLatin1Char('/') + name;
}

QString FtpFileModel::fileType(const QModelIndex &index) const
{
    if (!index.isValid())
        return QStringLiteral("dir");
    const FtpEntry *entry = entryAt(index.row());
    return entry ? FileEntryKind::typeKey(entry->name(), entry->isDir()) : QString();
}

bool FtpFileModel::exists(const QString &name, const QString &folder) const
{
    // Only the current folder's listing is at hand, so false for another folder means "not known",
    // not "absent". Names removed by a rule are not found either, and case matters.
    if (!folder.isEmpty() && folder != m_currentPath)
        return false;
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [&name](const FtpEntry &e) { return e.name() == name; });
}

// The unit follows from the byte count before rounding. 1536 / 1024 gives "1.5 KB"; 1048575 is one
// byte short of a MiB, so it stays in KB, where 1023.999 rounds to "1024.0 KB".
QString FtpFileModel::sizeText(qint64 size, bool isDir)
{
    if (isDir)
        return QString();
    if (size >= GiB)
        return QStringLiteral("%1 GB").arg(double(size) / GiB, 0, 'f', 1);
    if (size >= MiB)
        return QStringLiteral("%1 MB").arg(double(size) / MiB, 0, 'f', 1);
    if (size >= KiB)
        return QStringLiteral("%1 KB").arg(double(size) / KiB, 0, 'f', 1);
    return QStringLiteral("%1 bytes").arg(size);
}

void FtpFileModel::onFinished(int op)
{
    switch (op) {
    case FtpOp::Login:
        // Set before ftpFinished goes out, so a slot that reacts to the login already finds
        // isLoggedIn() true.
        m_loggedIn = 1;
        m_ftp->cd(StartFolder);
        break;
    case FtpOp::Pwd:
        // The path must be current before the listing arrives, because filtered() picks the
        // folder's rule by it.
        m_currentPath = m_ftp->currentPath();
        emit currentPathChanged(m_currentPath);
        m_ftp->list(QString());
        break;
    case FtpOp::Remove:
    case FtpOp::Rename:
    case FtpOp::Mkdir:
    case FtpOp::Upload:
        m_ftp->list(QString());
        break;
    default:
        break;
    }
    emit ftpFinished(op);
}

void FtpFileModel::onError(int op, const QString &errText)
{
    // A failed mkdir or remove still leads to a new listing, with the error text passed along;
    // other errors are only reported.
    if (op == FtpOp::Mkdir || op == FtpOp::Remove)
        m_ftp->list(errText);
    emit ftpError(op, errText);
}

void FtpFileModel::onListFinished(const QList<FtpEntry> &entries)
{
    beginResetModel();
    // Filtering comes first, so sort keys are made only for entries that stay.
    m_entries = filtered(entries);
    sortEntries();
    endResetModel();
}

QList<FtpEntry> FtpFileModel::filtered(const QList<FtpEntry> &entries) const
{
    QList<FtpEntry> kept = entries;
    // The general rule runs first and the folder's own rule on what is left, so an entry must pass
    // both. A key without a rule lets everything through.
    for (const QString &key : {EveryFolderKey, m_currentPath}) {
        const auto rule = m_nameRules.constFind(key);
        if (rule == m_nameRules.cend())
            continue;
        QList<FtpEntry> passing;
        for (const FtpEntry &entry : qAsConst(kept))
            if (rule->names.contains(entry.name()) == rule->onlyListed)
                passing.append(entry);
        kept.swap(passing);
    }
    return kept;
}
