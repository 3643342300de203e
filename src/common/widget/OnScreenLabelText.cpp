#include "OnScreenLabelText.h"

#include "ValueFormat.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QWindow>

#include <utility>

OnScreenLabelText::OnScreenLabelText(QLabel *label)
    : QObject(label)
    , m_label(label)
{
    label->installEventFilter(this);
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
    // Whole digits, without a formatted print, which parses its format for
    // every count.
    text.resize(0);
    appendFixed(text, double(m_number), 0);
    // Opaque for this repaint alone: the label draws what lies beneath it
    // itself. Left opaque, it would cut a hole into its parents' own
    // repaints, and a stretched picture drawn around a hole rounds some
    // pixels beside it the other way.
    if (m_label->isVisible() && paintsItself()) {
        m_label->setAttribute(Qt::WA_OpaquePaintEvent);
        // Asked for with a kept region of the area the label's own request
        // names: that request then lies inside it and adds nothing, where
        // it would make a region of its rectangle, which allocates.
        const QRect area = m_label->contentsRect();
        if (m_area.boundingRect() != area)
            m_area = QRegion(area);
        m_label->update(m_area);
    }
    m_label->setText(text);
    // The label lays its text out to answer its size hint: asked again only
    // when the text's advance changed, not for every number.
    // The advances are learnt with the first hint, and again in a new font.
    const bool sameFont = m_hintAdvance >= 0 && m_label->font() == m_hintFont;
    if (!sameFont)
        learnCharAdvances();
    qreal advance = 0;
    for (const QChar digit : qAsConst(text))
        advance += charAdvance(digit);
    if (advance != m_hintAdvance || !sameFont) {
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

// The advances of the characters a count is written with, in the label's
// font: asking the font for them is a look-up through its engines each time.
void OnScreenLabelText::learnCharAdvances()
{
    const QFontMetricsF metrics(m_label->font());
    for (int digit = 0; digit < 10; ++digit)
        m_digitAdvances[digit] = metrics.horizontalAdvance(QChar(QLatin1Char(char('0' + digit))));
    m_minusAdvance = metrics.horizontalAdvance(QLatin1Char('-'));
}

qreal OnScreenLabelText::charAdvance(QChar character) const
{
    const char16_t code = character.unicode();
    if (code >= u'0' && code <= u'9')
        return m_digitAdvances[code - u'0'];
    return m_minusAdvance;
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
    if (watched == m_label) {
        switch (event->type()) {
        case QEvent::Paint: return paintWhole();
        default:
            if (isParentChange(event))
                m_backdrop = QPixmap();
            break;
        }
    } else if (watched == m_watchedWindow) {
        if (event->type() == QEvent::Expose && m_pending && !isOutOfSight()) {
            m_pending = false;
            showNumber();
        }
    } else if (isParentChange(event)) {
        m_backdrop = QPixmap();
    }
    return QObject::eventFilter(watched, event);
}

// What can change the pixels a parent draws beneath the label.
bool OnScreenLabelText::isParentChange(const QEvent *event) const
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::Polish:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange: return true;
    default: return false;
    }
}

// A label that draws its plain text alone, as QLabel draws it: no frame,
// indent, picture, rich text or mnemonic, and enabled.
bool OnScreenLabelText::paintsItself() const
{
    const QString &text = m_label->text();
    return m_label->isEnabled() && m_label->frameWidth() == 0 && m_label->indent() <= 0
        && m_label->textFormat() != Qt::RichText && !text.contains(QLatin1Char('<'))
        && !text.contains(QLatin1Char('&')) && !m_label->wordWrap() && !m_label->movie()
        && m_label->pixmap(Qt::ReturnByValue).isNull();
}

// The label's paint: after a new count, what lies beneath it first (its
// parents painted nothing for it), then its text, as QLabel draws it. A
// label this cannot draw the same way draws its own content.
bool OnScreenLabelText::paintWhole()
{
    const bool alone = m_label->testAttribute(Qt::WA_OpaquePaintEvent);
    if (alone)
        m_label->setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (!alone && !paintsItself())
        return false;
    // One painter kept for the label: a new one allocates its own part.
    QPainter &painter = m_painter;
    painter.begin(m_label);
    if (alone)
        painter.drawPixmap(0, 0, backdrop());
    const bool drawn = paintsItself();
    const QString &text = m_label->text();
    if (drawn && !text.isEmpty()) {
        const QBrush &brush = m_label->palette().brush(m_label->foregroundRole());
        if (!(m_textPen.brush() == brush))
            m_textPen = QPen(brush, 1);
        painter.setPen(m_textPen);
        if (!m_glyphs.isFor(&painter))
            learnDigitPairs(&painter);
        QRect rect = m_label->contentsRect();
        const int margin = m_label->margin();
        rect.adjust(margin, margin, -margin, -margin);
        const int alignment = int(QStyle::visualAlignment(Qt::LeftToRight, m_label->alignment()));
        m_glyphs.draw(&painter, rect, alignment | Qt::TextForceLeftToRight, text);
    }
    painter.end();
    return drawn;
}

// The glyph text learns how each pair of neighbours is placed when it first
// meets it, which lays the pair out: the counts would meet new pairs of
// digits for a long time, one now and then. All of them are learnt at once
// in a new font, drawn where nothing shows: together the two texts hold every
// pair of digits (a sequence in which each pair occurs once).
void OnScreenLabelText::learnDigitPairs(QPainter *painter)
{
    static const QString pairs[] = {
        QStringLiteral("0010203040506070809112131415161718192232425262728293343536373839"),
        QStringLiteral("94454647484955657585966768697787988990"),
    };
    painter->save();
    painter->setClipRect(QRect());
    const QRect room(0, 0, 1 << 16, 1 << 10);
    for (const QString &text : pairs)
        m_glyphs.draw(painter, room, Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
}

// The label's parents, window first, each drawn as the window paints it
// beneath the label: its background as the window's own, the others' only
// where they fill it, and none of their other children. They are drawn at
// their places in the window, as its repaints draw them: a stretched picture
// drawn from another origin may round some of its pixels the other way.
const QPixmap &OnScreenLabelText::backdrop()
{
    const qreal ratio = m_label->devicePixelRatioF();
    if (!m_backdrop.isNull() && m_backdrop.size() == m_label->size() * ratio)
        return m_backdrop;
    watchParents();
    const QWidget *window = m_label->window();
    const QRect inWindow(m_label->mapTo(window, QPoint(0, 0)), m_label->size());
    const bool translucent = window->testAttribute(Qt::WA_TranslucentBackground);
    QImage image((inWindow.bottomRight() + QPoint(1, 1)).x() * ratio, (inWindow.bottom() + 1) * ratio,
                 translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    for (const QPointer<QWidget> &parent : qAsConst(m_parents)) {
        const QRect area(m_label->mapTo(parent, QPoint(0, 0)), m_label->size());
        parent->render(&image, inWindow.topLeft(), QRegion(area),
                       parent->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    }
    m_backdrop = QPixmap::fromImage(image.copy(QRect(inWindow.topLeft() * ratio, inWindow.size() * ratio)));
    m_backdrop.setDevicePixelRatio(ratio);
    return m_backdrop;
}

void OnScreenLabelText::watchParents()
{
    for (const QPointer<QWidget> &parent : qAsConst(m_parents)) {
        if (parent)
            parent->removeEventFilter(this);
    }
    m_parents.clear();
    for (QWidget *parent = m_label->parentWidget(); parent; parent = parent->isWindow() ? nullptr : parent->parentWidget()) {
        parent->installEventFilter(this);
        m_parents.prepend(parent);
    }
}
