#pragma once

#include <QAbstractItemDelegate>

struct NumericPageInfo;

// The delegates of the harmonic lists and of the standard-value lists beside
// them: each cell's picture stretched over the cell less its list's margins,
// the text centred over the whole cell in a font sized to the picture. Cells
// that stand for nothing are left on the view's background.

class GdelegateDataNumericHarm_Double : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit GdelegateDataNumericHarm_Double(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class GdelegateDataNumericHarm_Single : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit GdelegateDataNumericHarm_Single(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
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
};

namespace NumericHarmonicPaint {
// The text's pixel size in a picture of W × H: harmonic lists take a third of
// a wide picture's width, standard lists a smaller share.
int listTextPixelSize(int width, int height);
int stdTextPixelSize(int width, int height);
} // namespace NumericHarmonicPaint
