/*
 * Keeps the display texts of numeric tables and decides when they are stale. One counter stands
 * for the state of the data hub and the numeric model: a follower object on each moves it when one
 * of their signals fires, and a table compares the count it last built at with the one in force.
 * When they differ, text() rewrites the whole table, while refresh() rewrites it cell by cell and
 * reports the cells that came out different.
 */
#include "NumericCellTexts.h"

#include "GcfgDataNumeric.h"
#include "GglobalDataTable.h"

#include <QMetaMethod>
#include <QPointer>

namespace {

// Starts at 1 because a table's own count of 0 means never built or invalidated, so the two must
// not meet.
quint64 g_revision = 1;
QPointer<QObject> g_hookedHub;
QPointer<QObject> g_hookedNumeric;

// Moves the text revision on every signal of the object it belongs to: any
// of them may announce a change of what the tables show, and a signal added
// later is followed without a list to keep.
class RevisionFollower : public QObject
{
    Q_OBJECT

public:
    explicit RevisionFollower(QObject *source) : QObject(source)
    {
        const QMetaMethod advance = staticMetaObject.method(staticMetaObject.indexOfSlot("advance()"));
        const QMetaObject *meta = source->metaObject();
        // QObject's own signals (destroyed, objectNameChanged) change no text.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                connect(source, method, this, advance);
        }
    }

public slots:
    void advance() { NumericTextRevision::advance(); }
};

// The follower is a child of its source and dies with it. The QPointer then reads null, so a new
// object is hooked even at the old address. The count moves as well, since texts read from the
// former source no longer hold.
void follow(QPointer<QObject> &hooked, QObject *source)
{
    if (hooked == source)
        return;
    hooked = source;
    if (source)
        new RevisionFollower(source);
    ++g_revision;
}

} // namespace

namespace NumericTextRevision {

quint64 current()
{
    follow(g_hookedHub, GglobalDataTable::instance());
    follow(g_hookedNumeric, GcfgDataNumeric::instance());
    return g_revision;
}

void advance()
{
    ++g_revision;
}

} // namespace NumericTextRevision

NumericCellTexts::NumericCellTexts(Build build)
    : m_write([build = std::move(build)](int row, int column, QString &text) { text = build(row, column); })
{
}

NumericCellTexts::NumericCellTexts(Write write) : m_write(std::move(write)) {}

const QString &NumericCellTexts::text(int row, int column, int rows, int columns)
{
    if (row < 0 || column < 0 || row >= rows || column >= columns) {
        m_write(row, column, m_outside);
        return m_outside;
    }
    const quint64 revision = NumericTextRevision::current();
    if (revision != m_revision || rows != m_rows || columns != m_columns) {
        // Noted before the cells are written: if a write moves the count, the next call builds
        // again.
        m_revision = revision;
        rebuild(rows, columns);
    }
    return m_texts[row * columns + column];
}

bool NumericCellTexts::refresh(int rows, int columns, const std::function<void(int row, int column)> &changed)
{
    const quint64 revision = NumericTextRevision::current();
    // An invalidated table lands here too, so its caller is told that every cell is new.
    if (m_revision == 0 || rows != m_rows || columns != m_columns) {
        m_revision = revision;
        rebuild(rows, columns);
        return false;
    }
    if (revision == m_revision)
        return true;
    m_revision = revision;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            QString &kept = m_texts[row * columns + column];
            m_write(row, column, m_next);
            if (m_next != kept) {
                // Both keep their capacity: the old text is written over next time.
                kept.swap(m_next);
                changed(row, column);
            }
        }
    }
    return true;
}

void NumericCellTexts::rebuild(int rows, int columns)
{
    m_rows = rows;
    m_columns = columns;
    m_texts.resize(rows * columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            m_write(row, column, m_texts[row * columns + column]);
    }
}

#include "NumericCellTexts.moc"
