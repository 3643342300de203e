/*
 * Shows name and value labels for one element on a panel, two pairs to a grid row. Items below
 * Rows stand in the first pair of columns and later ones in the second, and the label lookups go
 * through that split. Texts and fonts are brought up to date by refreshValues and by a paint of
 * the whole view, which also builds the names anew. The remembered functions, element and font
 * size save the labels needless work.
 */
#include "WinIECHarmonic_StateView.h"

#include "GcfgDataIecHarmonic.h"
#include "Labels.h"
#include "OpaquePainting.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace {

using Iec = GcfgDataIecHarmonic;
// This name must match the #Label selector in LabelSheetFormat, or borders and colours no longer
// reach the labels.
constexpr const char *LabelObjectName = "Label";
constexpr const char *LabelSheetFormat = "#Label{%1;%2;%3}";
constexpr const char *NameBorderImage = "border-image: url(:/iec/IECNoneLabel.9.png)";
constexpr const char *ValueBorderImage = "border-image: url(:/iec/IECNoneLabelText.9.png)";
constexpr const char *NameTextColour = "color:black";
constexpr const char *ValueTextColour = "color:white";
constexpr const char *TransparentBackground = "background:argb(0, 0, 0, 0%)";
constexpr const char *PanelSheet = "border-radius: 4px; background-color:#b9d4df;";
// Grid columns: a name, a value over two columns, then the second pair.
constexpr int FirstNameColumn = 0;
constexpr int FirstValueColumn = 1;
constexpr int SecondNameColumn = 3;
constexpr int SecondValueColumn = 4;
constexpr int ValueColumnSpan = 2;
constexpr int AllFormatRightMargin = 2;
constexpr int AllFormatGridMargin = 10;
constexpr int OwnPageGridMargin = 40;
constexpr const char *FontFamily = "Arial";
constexpr int FontWeight = 75;
constexpr int AllFormatPixelSize = 12;
constexpr int OwnPagePixelSize = 18;
constexpr int NameMinimumWidth = 70;
constexpr int ValueMinimumWidth = 95;

QString labelSheet(const char *borderImage, const char *textColour)
{
    return QString::fromLatin1(LabelSheetFormat)
        .arg(QLatin1String(borderImage), QLatin1String(textColour), QLatin1String(TransparentBackground));
}

void setSheet(QWidget *widget, const QString &sheet)
{
    // A style sheet set again re-polishes the widget; the same one changes nothing.
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

// A label given its own text again would still be laid out anew.
void setText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

bool allFormat()
{
    // Without a model this is false, which selects the margins and font size of the view's own
    // page.
    const Iec *model = Iec::instance();
    return model && model->getShowMode() == Iec::FormatAll;
}

} // namespace

WinIECHarmonic_StateView::WinIECHarmonic_StateView(QWidget *parent)
    : QWidget(parent)
    , m_panel(new QFrame)
    , m_outerLayout(new QHBoxLayout)
    , m_labelGrid(new QGridLayout)
{
    for (int r = 0; r < Rows; ++r) {
        // The labels are children of the panel, and the panel joins this view through the outer
        // layout, so Qt deletes them all with the view.
        m_firstNames[r] = new QLabel(m_panel);
        m_firstValues[r] = new ValueLabel(m_panel);
        m_secondNames[r] = new QLabel(m_panel);
        m_secondValues[r] = new ValueLabel(m_panel);
    }
    // -1 marks an item as not named yet, so that the first refreshTexts writes its name.
    std::fill(std::begin(m_namedFunctions), std::end(m_namedFunctions), -1);
    setAttribute(Qt::WA_OpaquePaintEvent);
    initLayout();
    if (Iec *model = Iec::instance())
        connect(model, &Iec::sigIECDisplayFormatChanged, this, [this] { update(); });
}

// The checks on sheets, panel and layout skip what is already in place, so a repeated run leaves
// those alone. The margins are set from the display format at each run; paintEvent does not touch
// them.
void WinIECHarmonic_StateView::initLayout()
{
    const QString nameSheet = labelSheet(NameBorderImage, NameTextColour);
    const QString valueSheet = labelSheet(ValueBorderImage, ValueTextColour);
    const QString objectName = QString::fromLatin1(LabelObjectName);
    for (int r = 0; r < Rows; ++r) {
        QWidget *const row[] = {m_firstNames[r], m_firstValues[r], m_secondNames[r], m_secondValues[r]};
        const int columns[] = {FirstNameColumn, FirstValueColumn, SecondNameColumn, SecondValueColumn};
        for (int k = 0; k < 4; ++k) {
            // Odd k are the value labels, which span two columns: k = 3 starts at column 4 and
            // ends at column 5.
            const bool value = k % 2 == 1;
            row[k]->setObjectName(objectName);
            setSheet(row[k], value ? valueSheet : nameSheet);
            m_labelGrid->addWidget(row[k], r, columns[k], 1, value ? ValueColumnSpan : 1);
        }
    }
    if (m_panel->layout() != m_labelGrid)
        m_panel->setLayout(m_labelGrid);
    setSheet(m_panel, QString::fromLatin1(PanelSheet));
    if (m_outerLayout->indexOf(m_panel) < 0)
        m_outerLayout->addWidget(m_panel);
    if (layout() != m_outerLayout)
        setLayout(m_outerLayout);
    const bool all = allFormat();
    m_outerLayout->setContentsMargins(0, 0, all ? AllFormatRightMargin : 0, 0);
    const int gridMargin = all ? AllFormatGridMargin : OwnPageGridMargin;
    m_labelGrid->setContentsMargins(gridMargin, gridMargin, gridMargin, gridMargin);
}

const QLabel *WinIECHarmonic_StateView::nameLabel(int item) const
{
    // The remainder is the row in either pair, so item Rows itself is row 0 of the second pair.
    // Items out of range give null here, because namesOf and valuesOf make no check.
    return item >= 0 && item < ItemCount ? namesOf(item)[item % Rows] : nullptr;
}

const ValueLabel *WinIECHarmonic_StateView::valueLabel(int item) const
{
    return item >= 0 && item < ItemCount ? valuesOf(item)[item % Rows] : nullptr;
}

QLabel *const *WinIECHarmonic_StateView::namesOf(int item) const
{
    return item < Rows ? m_firstNames : m_secondNames;
}

ValueLabel *const *WinIECHarmonic_StateView::valuesOf(int item) const
{
    return item < Rows ? m_firstValues : m_secondValues;
}

bool WinIECHarmonic_StateView::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    OpaquePainting::keepAfterStyle(this, event);
    return handled;
}

void WinIECHarmonic_StateView::paintEvent(QPaintEvent *event)
{
    // The black of the window's view frame around the panel, painted here so
    // that a changed value repaints the view and its panel, not the frame and
    // the pages beneath it.
    if (event) {
        QPainter painter(this);
        // Qt erases nothing behind an opaque widget, so each exposed part has to be filled. The
        // painter ends with this block, before any label is changed below.
        for (const QRect &part : event->region())
            painter.fillRect(part, Qt::black);
    }
    // A repaint of the whole view (another format, another language) writes
    // the texts anew; the labels a frame changed repaint the parts beneath them.
    if (!event || event->rect() != rect())
        return;
    // After a change of language the functions and the element are still the same, so refreshTexts
    // would keep the old names unless these were forgotten first.
    std::fill(std::begin(m_namedFunctions), std::end(m_namedFunctions), -1);
    refreshTexts();
    refreshFonts();
}

void WinIECHarmonic_StateView::refreshValues()
{
    // A hidden view does no work here; the next paint of the whole view writes the current texts.
    if (!isVisible())
        return;
    refreshTexts();
    refreshFonts();
}

void WinIECHarmonic_StateView::refreshTexts()
{
    const Iec *model = Iec::instance();
    if (!model)
        return;
    const unsigned element = model->getChannelUINumber();
    for (int item = 0; item < ItemCount; ++item) {
        const int function = int(model->getItemFunction(item));
        // A name changes with its function or element only, not from frame to frame.
        if (function != m_namedFunctions[item] || element != m_namedElement) {
            m_namedFunctions[item] = function;
            // The element counts from 0 but is shown from 1: for element 0 and unit V the name
            // ends in 1(V). Without a unit the brackets are left out.
            QString name = model->itemName(function) + QString::number(element + 1);
            const QString unit = model->itemUnit(function);
            if (!unit.isEmpty())
                name += QLatin1Char('(') + unit + QLatin1Char(')');
            setText(namesOf(item)[item % Rows], name);
        }
        // Values are fetched at every call, since they can change while function and element stay
        // the same.
        valuesOf(item)[item % Rows]->setText(model->itemValueText(int(element), unsigned(function)));
    }
    // Stored only after the loop, because each item compares against the old element. Set inside
    // it, the first item would be renamed and the others would keep the old number.
    m_namedElement = element;
}

void WinIECHarmonic_StateView::refreshFonts()
{
    const int pixelSize = allFormat() ? AllFormatPixelSize : OwnPagePixelSize;
    // refreshValues comes through here each time, so an unchanged size returns before any label is
    // given a font and laid out again.
    if (pixelSize == m_fontPixelSize)
        return;
    m_fontPixelSize = pixelSize;
    QFont font(QString::fromLatin1(FontFamily));
    font.setWeight(FontWeight);
    font.setPixelSize(pixelSize);
    for (int item = 0; item < ItemCount; ++item) {
        QLabel *name = namesOf(item)[item % Rows];
        ValueLabel *value = valuesOf(item)[item % Rows];
        name->setFont(font);
        value->setFont(font);
        name->setMinimumWidth(NameMinimumWidth);
        value->setMinimumWidth(ValueMinimumWidth);
    }
}

