#pragma once

#include "GlyphText.h"

#include <QFont>
#include <QObject>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QVector>
#include <QWindow>

class QLabel;

// Gives a label a text that changes with every frame, such as the frame
// count, while its window is on screen. The launcher shell keeps the copies
// it does not show mapped out of sight, and a label whose text changes lays
// out the whole main window again: while the window is shown but not exposed
// only the latest text is kept, and the label takes it when the window is
// exposed again. On screen, the label is held at the size its layout gave
// it while its text fits that size, so a new count lays out nothing; a text
// that needs more room, or a count started again, lets it go.
//
// A plain label paints its parents beneath it (the window's and the frames'
// pictures) with every new count. This one paints a new count whole: what
// its parents draw beneath it, rendered once per place and size and kept,
// then its text as the label draws it, glyph by glyph without a text layout,
// so that a new count repaints the label alone and allocates nothing for it.
class OnScreenLabelText : public QObject
{
    Q_OBJECT

public:
    explicit OnScreenLabelText(QLabel *label);

    void setNumber(int number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOutOfSight() const;
    void watchWindow();
    void showNumber();
    void learnCharAdvances();
    qreal charAdvance(QChar character) const;
    void holdSize();
    void releaseSize();
    bool paintsItself() const;
    bool paintWhole();
    void learnDigitPairs(QPainter *painter);
    const QPixmap &backdrop();
    void watchParents();
    bool isParentChange(const QEvent *event) const;

    QLabel *m_label;
    int m_number = 0;
    bool m_pending = false;
    QPointer<QWindow> m_watchedWindow;
    // The number the label shows, and its own limits while it is held.
    int m_shownNumber = 0;
    bool m_held = false;
    QSize m_ownMinimum;
    QSize m_ownMaximum;
    // Two texts in turn: the label holds one while the next is written.
    QString m_texts[2];
    int m_nextText = 0;
    // The label's size hint for a text of this advance in this font.
    QSize m_hint;
    qreal m_hintAdvance = -1;
    QFont m_hintFont;
    // The advances of the digits and of the minus sign in that font.
    qreal m_digitAdvances[10] = {};
    qreal m_minusAdvance = 0;
    // What the parents draw beneath the label, and the parents watched for
    // changes of it.
    QPixmap m_backdrop;
    // The label's contents area, as the region its repaints are asked with.
    QRegion m_area;
    QVector<QPointer<QWidget>> m_parents;
    GlyphText m_glyphs;
    QPainter m_painter;
    QPen m_textPen;
};
