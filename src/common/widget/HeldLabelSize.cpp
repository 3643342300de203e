#include "HeldLabelSize.h"

#include "GlyphText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

HeldLabelSize::HeldLabelSize(QLabel *label)
    : QObject(label)
    , m_label(label)
{
    if (QWidget *parent = label->parentWidget())
        parent->installEventFilter(this);
}

namespace {

// The advance of a label's text, from glyphs kept per character where it
// can: a text's advance through the font's metrics shapes it, as dear as the
// layout the holding spares. Shared, as the held labels share their fonts.
qreal textAdvance(const QLabel *label, const QString &text)
{
    static GlyphText glyphs;
    qreal advance = 0;
    if (glyphs.advance(label->font(), label, text, &advance))
        return advance;
    return QFontMetricsF(label->font()).horizontalAdvance(text);
}

} // namespace

void HeldLabelSize::setText(const QString &text)
{
    if (m_label->text() == text)
        return;
    if (m_held && textAdvance(m_label, text) > m_label->contentsRect().width() - 2 * m_label->margin())
        release();
    m_label->setText(text);
}

void HeldLabelSize::hold()
{
    if (m_held || !m_label->isVisible())
        return;
    m_ownMinimum = m_label->minimumSize();
    m_ownMaximum = m_label->maximumSize();
    m_held = true;
    m_label->setFixedSize(m_label->size());
}

void HeldLabelSize::release()
{
    if (!m_held)
        return;
    m_held = false;
    m_label->setMinimumSize(m_ownMinimum);
    m_label->setMaximumSize(m_ownMaximum);
}

bool HeldLabelSize::eventFilter(QObject *watched, QEvent *event)
{
    // The parent's layout handles its events before the parent's filters see
    // them: at a layout request the label has been placed, at a new size it
    // has been placed at the held size and must be placed again.
    if (watched == m_label->parentWidget()) {
        if (event->type() == QEvent::LayoutRequest)
            hold();
        else if (event->type() == QEvent::Resize || event->type() == QEvent::Hide)
            release();
    }
    return QObject::eventFilter(watched, event);
}
