/*
 * Builds the styled labels of the pages and keeps repeated texts cheap. Label and TransParentLabel
 * keep their own copy of the text set, compare each new text with it and emit textChanged only on
 * a difference. The title labels vary only in image, colour and font, except the sliced ones,
 * which place two child labels side by side and send the text to the second. ValueLabel stands
 * apart: it paints its text itself and asks for a new layout only when the text outgrows the
 * widest so far or the font changes.
 */
#include "Labels.h"

#include "WidgetLook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>

namespace {
// Widths of the side slices of the title images, matched to the images.
constexpr int TitleSideWidth = 20;
// Cut off the right of the image for the side label, it leaves the TitleSideWidth columns at the
// left: 103 + 20 = 123, and 55 + 20 = 75 for the third title, the numbers in the image names. A
// new image width needs a new slice here.
constexpr int SecondTitleSideSlice = 103;
constexpr int ThirdTitleSideSlice = 55;
}

Label::Label(QWidget *parent)
    : Label(QString(), parent)
{
}

Label::Label(const QString &text, QWidget *parent)
    : QLabel(text, parent), IFieldWidget(this, "text")
{
    setAlignment(WidgetLook::Centred);
    setFont(WidgetLook::font(WidgetLook::SmallPixelSize, true));
}

void Label::setText(const QString &text)
{
    // Ends a chain of handlers that set the same text again. The copy is stored before the signal
    // goes out, so a handler that calls text() reads the new value.
    if (text == m_labelText)
        return;
    m_labelText = text;
    QLabel::setText(text);
    emit textChanged();
}

void Label::changeEvent(QEvent *event)
{
    // Wraps the kept text, not the one on display, so repeated language changes do not pile up.
    // Going through QLabel::setText leaves m_labelText alone and emits no textChanged.
    if (event->type() == QEvent::LanguageChange)
        QLabel::setText(QCoreApplication::translate("Label", "%1").arg(m_labelText));
    QWidget::changeEvent(event);
}

FirstLabel::FirstLabel(QWidget *parent)
    : FirstLabel(QString(), parent)
{
}

FirstLabel::FirstLabel(const QString &text, QWidget *parent)
    : Label(text, parent)
{
    setAlignment(WidgetLook::Centred);
    setStyleSheet(QStringLiteral("QLabel{color:#FFFFFF; border-image: url(:/Label/first_title_123.png);}"));
    setFont(WidgetLook::font());
}

// Both children draw the same image, each with the other's part cut off: the side loses sideSlice
// columns at the right, the inner label TitleSideWidth columns at the left. With no margins or
// spacing the parts meet without a gap, and only the inner one stretches.
SlicedTitleLabel::SlicedTitleLabel(const QString &text, QWidget *parent, const char *image, int sideSlice)
    : Label(text, parent), m_innerTextLabel(new QLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *side = new QLabel(this);
    side->setFixedWidth(TitleSideWidth);
    side->setStyleSheet(QStringLiteral("border-image: url(%1) 0 %2 0 0").arg(QLatin1String(image)).arg(sideSlice));
    m_innerTextLabel->setStyleSheet(
        QStringLiteral("color:#000000; border-image: url(%1) 0 0 0 %2").arg(QLatin1String(image)).arg(TitleSideWidth));
    m_innerTextLabel->setFont(WidgetLook::font());
    m_innerTextLabel->setAlignment(WidgetLook::Centred);
    layout->addWidget(side);
    layout->addWidget(m_innerTextLabel);
}

void SlicedTitleLabel::setText(const QString &text)
{
    m_innerTextLabel->setText(text);
    m_innerTextLabel->setAlignment(WidgetLook::Centred);
}

SecondLabel::SecondLabel(QWidget *parent)
    : SecondLabel(QString(), parent)
{
}

SecondLabel::SecondLabel(const QString &text, QWidget *parent)
    : SlicedTitleLabel(text, parent, ":/Label/second_title_123.png", SecondTitleSideSlice)
{
}

ThirdLabel::ThirdLabel(QWidget *parent)
    : ThirdLabel(QString(), parent)
{
}

ThirdLabel::ThirdLabel(const QString &text, QWidget *parent)
    : SlicedTitleLabel(text, parent, ":/Label/third_title_75.png", ThirdTitleSideSlice)
{
}

FourthLabel::FourthLabel(QWidget *parent)
    : FourthLabel(QString(), parent)
{
}

FourthLabel::FourthLabel(const QString &text, QWidget *parent)
    : Label(text, parent)
{
    setAlignment(WidgetLook::Centred);
    setStyleSheet(QStringLiteral("QLabel{color:#000000; border-image: url(://Label/fourth_title_55.png);}"));
    setFont(WidgetLook::font());
}

DividingLabel::DividingLabel(QWidget *parent)
    : DividingLabel(QString(), parent)
{
}

DividingLabel::DividingLabel(const QString &text, QWidget *parent)
    : Label(text, parent)
{
    setAlignment(WidgetLook::Centred);
    setStyleSheet(QStringLiteral("QLabel{border-image: url(://sys/line.png);min-height:2;max-height:2;}"));
}

PureTitleLabel::PureTitleLabel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(WidgetLook::Centred);
    setStyleSheet(QStringLiteral("QLabel{color:#FFFFFF; border-image: url(:/Label/pure_title_123.png);}"));
    setFont(WidgetLook::font());
}

NormalTextLabel::NormalTextLabel(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAlignment(WidgetLook::Centred);
    setFont(WidgetLook::font(WidgetLook::SmallPixelSize, true));
}

TransParentLabel::TransParentLabel(QWidget *parent)
    : TransParentLabel(QString(), parent)
{
}

TransParentLabel::TransParentLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent), IFieldWidget(this, "text")
{
    setAlignment(WidgetLook::Centred);
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(WidgetLook::font(WidgetLook::SmallPixelSize, true));
}

void TransParentLabel::setText(const QString &text)
{
    if (text == m_labelText)
        return;
    m_labelText = text;
    QLabel::setText(text);
    emit textChanged();
}

void setLabelText(QLabel *label, const QString &text)
{
    // A cross cast from QLabel to the interface, which finds it in the labels that implement both.
    // Plain QLabels give null and take the else branch. The label itself must not be null.
    if (auto *field = dynamic_cast<IFieldWidget *>(label))
        field->setText(text);
    else
        label->setText(text);
}

GridContextLabel::GridContextLabel(QWidget *parent)
    : QLabel(parent)
{
    setStyleSheet(QStringLiteral("QLabel{border-image: url(://sys/gridContextBg.png); font-size:12px; color:#FFFFFF;}"));
}

Frame::Frame(QWidget *parent)
    : QFrame(parent)
{
    setStyleSheet(QStringLiteral("QFrame{background-color:rgba(0,0,0,0); border:0}"));
}

ValueLabel::ValueLabel(QWidget *parent)
    : QFrame(parent)
    , m_metrics(font())
{
}

void ValueLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    const int advance = advanceOf(m_text);
    // The widest size starts as an invalid QSize of width -1, so the first text always sets it.
    // With advances of 40, 30 and 50 the geometry is updated for 40 and 50, while 30 only
    // repaints.
    if (advance > m_widestText.width()) {
        m_widestText = QSize(advance, m_metrics.height());
        updateGeometry();
    }
    update();
}

int ValueLabel::advanceOf(const QString &text) const
{
    int advance = 0;
    for (const QChar character : text)
        advance += m_metrics.horizontalAdvance(character);
    return advance;
}

QSize ValueLabel::sizeHint() const
{
    // Adds what the frame takes from the widget to the text size: a 100x20 widget with 98x18
    // contents turns a 40x14 text into a hint of 42x16.
    return m_widestText + (size() - contentsRect().size());
}

QSize ValueLabel::minimumSizeHint() const
{
    // Keeps a layout from squeezing the label below the widest text it has shown.
    return sizeHint();
}

void ValueLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // The metrics must be renewed first, as advanceOf measures with them. Widths from the old
        // font mean nothing now, so the widest text starts again from the current one and the hint
        // may shrink.
        m_metrics = fontMetrics();
        m_widestText = QSize(advanceOf(m_text), m_metrics.height());
        updateGeometry();
    }
    QFrame::changeEvent(event);
}

void ValueLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), m_text,
                          foregroundRole());
}
