#pragma once

#include <QString>
#include <QVector>

#include <functional>

// What can change the texts of a numeric table: a frame or a configuration
// table reaching the data hub, any change the numeric model announces (items,
// pages, orders, page mode), the numeric window's first frame. Each moves one
// count, and tables keep the texts they built while it stands.
namespace NumericTextRevision {

// The count in force. Hooks the data hub and the numeric model in force
// first, so that their signals move it.
quint64 current();
// Moves the count: every table builds its texts again when next asked.
void advance();

} // namespace NumericTextRevision

// The display texts of one table, built for all of its cells at once when the
// text revision has moved or the table's shape changed since the last build:
// a repaint then copies shared texts and allocates nothing for them.
class NumericCellTexts
{
public:
    using Build = std::function<QString(int row, int column)>;
    // Writes a cell's text into the string the table keeps for it, so that
    // the texts built again on every frame reuse their strings' capacity.
    using Write = std::function<void(int row, int column, QString &text)>;

    explicit NumericCellTexts(Build build);
    explicit NumericCellTexts(Write write);

    // The text of a cell of a table of `rows` × `columns`; a cell outside
    // that shape is built on its own each time.
    const QString &text(int row, int column, int rows, int columns);
    // The table's own state changed: build again when next asked.
    void invalidate() { m_revision = 0; }
    // Builds the texts now when the revision has moved and calls
    // `changed(row, column)` for every cell whose text differs from the one
    // it had, so that a view repaints those cells alone. False when the
    // table's shape changed too (or nothing was built before): every cell
    // is new then.
    bool refresh(int rows, int columns, const std::function<void(int row, int column)> &changed);

private:
    void rebuild(int rows, int columns);

    Write m_write;
    QVector<QString> m_texts;
    QString m_outside;
    // The next text of a cell, swapped with its kept one when it differs.
    QString m_next;
    int m_rows = 0;
    int m_columns = 0;
    quint64 m_revision = 0;
};
