#pragma once

#include <QObject>
#include <QSize>

class QLabel;
class QString;

// Holds a label whose text follows the frames at the size its layout gave
// it, so that a new text that fits lays nothing out again. A label given a
// new text otherwise invalidates its parent's layout, which then asks the
// label for its size hint (a text layout) and places every item anew, once
// per frame. A text wider than the label, or a new size of the parent, lets
// the layout place the label again; it is held at the size it is then given.
class HeldLabelSize : public QObject
{
    Q_OBJECT

public:
    explicit HeldLabelSize(QLabel *label);

    void setText(const QString &text);
    // Lets the label go before its owner changes its font or its limits.
    void release();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hold();

    QLabel *m_label;
    bool m_held = false;
    QSize m_ownMinimum;
    QSize m_ownMaximum;
};
