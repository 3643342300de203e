/*
 * Builds a fixed-position page for two measuring cursors and turns edits into signals. The
 * constructor places the controls in a frame, sets the translated captions, then fills and
 * connects the controls; the later steps dereference what placement created, so it has to come
 * first. In the paired arrays index 0 belongs to C1 and index 1 to C2. Trend choices leave as
 * entry text such as "T3", positions as integers parsed from the edits, and the two switches as
 * raw check states.
 */
#include "TrendCursorWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "GcfgDataTrend.h"
#include "Labels.h"
#include "LineEdits.h"
#include "TrendPageLayout.h"

#include <QCoreApplication>
#include <QFrame>
#include <QVBoxLayout>

using TrendPageLayout::place;

namespace {

constexpr const char *Context = "trendCursorWidget";
const QSize FormSize(755, 474);
// Captions end at 15 + 123 = 138, so controls starting at 148 leave a gap of 10 pixels.
constexpr int CaptionX = 15;
constexpr int ControlX = 148;
constexpr int CaptionWidth = 123;
constexpr int ControlWidth = 171;
constexpr int RowHeight = 19;
const int TrendRows[2] = {56, 85};
const int PositionRows[2] = {126, 155};
// Each divider keeps 10 pixels to the rows around it: the C2 trend row ends at 85 + 19 = 104, the
// line covers 114 to 116, and the C1 position row starts at 126.
const int DividerRows[3] = {44, 114, 184};
// The macro marks the text for the translation tools and leaves the source string unchanged, so
// retranslate() can look it up again after a language change.
const char *const TrendCaptions[2] = {QT_TRANSLATE_NOOP("trendCursorWidget", "C1+Trend"),
                                      QT_TRANSLATE_NOOP("trendCursorWidget", "C2xTrend")};
const char *const PositionCaptions[2] = {QT_TRANSLATE_NOOP("trendCursorWidget", "C1+Position"),
                                         QT_TRANSLATE_NOOP("trendCursorWidget", "C2xPosition")};

QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

// Reads the edit as a decimal integer: "120" gives 120, while empty or non-numeric text gives 0.
// No range is applied here; the bounds are set on the edit in initWidget().
int positionOf(const IntLineEdit *edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

TrendCursorWidget::TrendCursorWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(Context));
    resize(FormSize);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("trendCursorFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(frame);

    m_cursorLabel = place<PureTitleLabel>(frame, "trendCursorSwitchLabel", {CaptionX, 15, CaptionWidth, RowHeight});
    m_cursorSwitch = place<CheckBoxOnOff>(frame, "trendCursorSwitch", {ControlX, 15, 71, 16});
    for (int k = 0; k < 3; ++k) {
        m_dividers[k] = place<DividingLabel>(frame, QStringLiteral("divLabel_%1").arg(k + 1),
                                             {CaptionX, DividerRows[k], 700, 2});
        m_dividers[k]->setAlignment(Qt::AlignCenter);
    }
    for (int c = 0; c < 2; ++c) {
        m_trendLabels[c] = place<PureTitleLabel>(frame, QStringLiteral("trend%1CursorLabel").arg(c + 1),
                                                 {CaptionX, TrendRows[c], CaptionWidth, RowHeight});
        m_trendBoxes[c] = place<ComboBox>(frame, QStringLiteral("trend%1Cursor").arg(c + 1),
                                          {ControlX, TrendRows[c], ControlWidth, RowHeight});
        m_trendBoxes[c]->setContextMenuPolicy(Qt::NoContextMenu);
        m_positionLabels[c] = place<PureTitleLabel>(frame, QStringLiteral("trend%1PossionLabel").arg(c + 1),
                                                    {CaptionX, PositionRows[c], CaptionWidth, RowHeight});
        m_positions[c] = place<IntLineEdit>(frame, QStringLiteral("trend%1Possion").arg(c + 1),
                                            {ControlX, PositionRows[c], ControlWidth, RowHeight});
        m_positions[c]->setAlignment(Qt::AlignCenter);
        m_positions[c]->setText(QStringLiteral("0"));
    }
    m_linkageLabel = place<PureTitleLabel>(frame, "linkMoveLabel", {CaptionX, 196, CaptionWidth, RowHeight});
    m_linkage = place<CheckBoxOnOff>(frame, "linkMove", {ControlX, 196, 71, 16});
    // The braces need one common element type, so a label of another class cannot simply be added
    // to this list.
    for (QLabel *label : {m_cursorLabel, m_trendLabels[0], m_trendLabels[1], m_positionLabels[0],
                          m_positionLabels[1], m_linkageLabel})
        label->setAlignment(Qt::AlignCenter);
    retranslate();
    initWidget();
}

void TrendCursorWidget::retranslate()
{
    setWindowTitle(translated("Form"));
    m_cursorLabel->setText(translated("Cursor"));
    for (int c = 0; c < 2; ++c) {
        m_trendLabels[c]->setText(translated(TrendCaptions[c]));
        m_positionLabels[c]->setText(translated(PositionCaptions[c]));
    }
    m_linkageLabel->setText(translated("Linkage"));
}

// Meant to run once, from the constructor: a second run would append the trend entries again and
// double the connections, so that one change would be reported twice.
void TrendCursorWidget::initWidget()
{
    // Signal to signal, with the state passed on as it is: a checked box reports Qt::Checked,
    // which is 2, not 1. Receivers should test for non-zero.
    connect(m_cursorSwitch, &QCheckBox::stateChanged, this, &TrendCursorWidget::setCursorState);
    connect(m_linkage, &QCheckBox::stateChanged, this, &TrendCursorWidget::setLinkage);
    // Filled before they report, so building the form selects "T1" silently.
    for (int c = 0; c < 2; ++c) {
        ComboBox *box = m_trendBoxes[c];
        for (int n = 1; n <= GcfgDataTrend::TrendCount; ++n)
            box->addItem(QStringLiteral("T%1").arg(n));
        // The box and the cursor number are captured by value, since both loop variables are gone
        // when the lambda runs. An index of -1 yields an empty text.
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, box, c](int index) {
            const QString text = box->itemText(index);
            if (c == 0)
                emit setMeasureItemC1(text);
            else
                emit setMeasureItemC2(text);
        });
        m_positions[c]->setText(QStringLiteral("0"));
        m_positions[c]->setRange(0, GcfgDataTrend::ScreenPoints);
    }
    connect(m_positions[0], &BaseLineEdit::editingTextFinished, this, &TrendCursorWidget::onC1LineEditingFinished);
    connect(m_positions[1], &BaseLineEdit::editingTextFinished, this, &TrendCursorWidget::onC2LineEditingFinished);
}

void TrendCursorWidget::onUpdateC1ComboBoxText(QString text)
{
    m_trendBoxes[0]->setCurrentText(text);
}

void TrendCursorWidget::onUpdateC2ComboBoxText(QString text)
{
    m_trendBoxes[1]->setCurrentText(text);
}

// Reads the edit at the moment of the call, so calling the slot directly also reports the current
// position.
void TrendCursorWidget::onC1LineEditingFinished()
{
    emit setPositionC1(positionOf(m_positions[0]));
}

void TrendCursorWidget::onC2LineEditingFinished()
{
    emit setPositionC2(positionOf(m_positions[1]));
}
