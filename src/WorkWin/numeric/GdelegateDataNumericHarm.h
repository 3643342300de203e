#pragma once

#include "NumericCellPainter.h"

#include <QAbstractItemDelegate>

class GcfgDataNumeric;
struct NumericPageInfo;

// The delegates of the harmonic lists and of the standard-value lists beside
// them: each cell's picture stretched over the cell less its list's margins,
// the text centred over the whole cell in a font sized to the picture. Cells
// that stand for nothing are left on the view's background.

// A harmonic list's delegate: the list's own page margins, and rows the list
// leaves blank.
class NumericHarmonicListDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    using PageInfo = NumericPageInfo &(GcfgDataNumeric::*)();
    using BlankRow = bool (*)(int row);
    NumericHarmonicListDelegate(PageInfo page, BlankRow blankRow, QObject *parent);

private:
    PageInfo m_page;
    BlankRow m_blankRow;
    mutable NumericCellPainter::CellFont m_font;
};

class GdelegateDataNumericHarm_Double : public NumericHarmonicListDelegate
{
    Q_OBJECT

public:
    explicit GdelegateDataNumericHarm_Double(QObject *parent = nullptr);
};

class GdelegateDataNumericHarm_Single : public NumericHarmonicListDelegate
{
    Q_OBJECT

public:
    explicit GdelegateDataNumericHarm_Single(QObject *parent = nullptr);
};

class GdelegateDataNumericHarm_Std : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    enum Mode { ElementMode = 0, WiringMode = 1 };

    explicit GdelegateDataNumericHarm_Std(int mode, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    int mode() const { return m_mode; }
    // Whether a cell of a list of this mode is painted at all.
    static bool isPaintedCell(int mode, int row, int column);

private:
    int m_mode;
    mutable NumericCellPainter::CellFont m_font;
};

namespace NumericHarmonicPaint {
// The text's pixel size in a picture of W × H: harmonic lists take a third of
// a wide picture's width, standard lists a smaller share.
int listTextPixelSize(int width, int height);
int stdTextPixelSize(int width, int height);
} // namespace NumericHarmonicPaint
