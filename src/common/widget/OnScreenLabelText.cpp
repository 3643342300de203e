#include "OnScreenLabelText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QWindow>

#include <cstdio>

OnScreenLabelText::OnScreenLabelText(QLabel *label)
    : QObject(label)
    , m_label(label)
{
}

void OnScreenLabelText::setNumber(int number)
{
    m_number = number;
    if (isOutOfSight()) {
        m_pending = true;
        watchWindow();
        return;
    }
    m_pending = false;
    showNumber();
}

void OnScreenLabelText::showNumber()
{
    // A smaller number (a count started again) may need less room than the
    // label holds.
    const bool smaller = m_number < m_shownNumber;
    m_shownNumber = m_number;
    // Written into the buffer the label let go of at the last number, so
    // that neither the text nor the label's copy of it allocates.
    QString &text = m_texts[m_nextText];
    m_nextText = 1 - m_nextText;
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", m_number);
    text.resize(0);
    text.append(QLatin1String(digits, length));
    m_label->setText(text);
    // The label lays its text out to answer its size hint: asked again only
    // when the text's advance changed, not for every number.
    const QFontMetricsF metrics(m_label->font());
    qreal advance = 0;
    for (const QChar digit : qAsConst(text))
        advance += metrics.horizontalAdvance(digit);
    if (advance != m_hintAdvance || !(m_label->font() == m_hintFont)) {
        m_hint = m_label->sizeHint();
        m_hintAdvance = advance;
        m_hintFont = m_label->font();
    }
    const QSize hint = m_hint;
    if (smaller || hint.width() > m_label->width() || hint.height() > m_label->height()) {
        // Held again at the next number, once the layout has placed it.
        releaseSize();
        return;
    }
    if (!m_held)
        holdSize();
}

void OnScreenLabelText::holdSize()
{
    if (!m_label->isVisible())
        return;
    m_ownMinimum = m_label->minimumSize();
    m_ownMaximum = m_label->maximumSize();
    m_label->setFixedSize(m_label->size());
    m_held = true;
}

void OnScreenLabelText::releaseSize()
{
    if (!m_held)
        return;
    m_label->setMinimumSize(m_ownMinimum);
    m_label->setMaximumSize(m_ownMaximum);
    m_held = false;
}

bool OnScreenLabelText::isOutOfSight() const
{
    const QWidget *window = m_label->window();
    const QWindow *handle = window->windowHandle();
    return window->isVisible() && handle && !handle->isExposed();
}

void OnScreenLabelText::watchWindow()
{
    QWindow *handle = m_label->window()->windowHandle();
    if (handle == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    handle->installEventFilter(this);
    m_watchedWindow = handle;
}

bool OnScreenLabelText::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && m_pending && !isOutOfSight()) {
        m_pending = false;
        showNumber();
    }
    return QObject::eventFilter(watched, event);
}
