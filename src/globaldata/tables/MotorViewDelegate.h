#pragma once

#include "GlyphText.h"

#include <QAbstractItemDelegate>
#include <QPixmap>
#include <QRect>

#include <vector>

// Paints the motor tables' cells from pictures: a label picture with the
// label in black, a number picture with the value in white. The mode chooses
// the picture set and how much of each cell's bottom stays free.
class MotorViewDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    // Cells lower than this get the small font.
    static constexpr int SmallCellHeight = 100;
    static constexpr int NumberTextIndent = 40;

    explicit MotorViewDelegate(QObject *parent = nullptr);

    int mode() const { return m_mode; }
    void setMode(int mode);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    virtual void drawCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    virtual QRect labelRect(const QRect &cell, int row) const = 0;
    virtual QRect numberRect(const QRect &cell, int row) const = 0;

protected:
    // The mode's share of the cell height, negative: the bottom adjustment.
    int bottomAdjustment(const QRect &cell) const;
    // Draws one cell in the picture of `pixmapPattern` ("%1" = mode); a label
    // cell centres its text, a number cell indents it.
    void drawLabelCell(QPainter *painter, const QRect &cell, int row, const QString &pixmapPattern,
                       const QString &text) const;
    void drawNumberCell(QPainter *painter, const QRect &cell, int row, const QString &pixmapPattern,
                        const QString &text) const;
    static bool isBlankRow(const QModelIndex &index);

private:
    // The cell picture of the file at the size of the cell's rectangle,
    // scaled as the painter scales it; kept, since loading it by name looks
    // the file up and scaling it at every paint copies it pixel by pixel.
    const QPixmap &cellPicture(const QString &file, const QSize &size) const;

    int m_mode = 1;
    struct CellPicture
    {
        QString file;
        QSize size;
        QPixmap picture;
    };
    mutable std::vector<CellPicture> m_pictures;
    // The values change at every frame: drawn from the font's glyphs.
    mutable GlyphText m_numberTexts;
};

class SingleMotorViewDelegate : public MotorViewDelegate
{
    Q_OBJECT

public:
    using MotorViewDelegate::MotorViewDelegate;

    void drawCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QRect labelRect(const QRect &cell, int row) const override;
    QRect numberRect(const QRect &cell, int row) const override;
};

class DoubleMotorViewDelegate : public MotorViewDelegate
{
    Q_OBJECT

public:
    using MotorViewDelegate::MotorViewDelegate;

    void drawCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QRect labelRect(const QRect &cell, int row) const override;
    QRect numberRect(const QRect &cell, int row) const override;
};
