/*
 * Lays out the cursor form and turns its controls' raw signals into the form's own. Switches and
 * wave selectors are forwarded signal to signal, while a position takes a longer path: Return
 * records the typed text per edit, and the end of the edit then emits the position only if that
 * recorded text is a number from 0 to RightEnd. The constructor creates the labels before it calls
 * retranslate(), which writes to them unchecked.
 */
#include "WaveCursorWidget.h"

#include "Buttons.h"
#include "ComboBox.h"
#include "Labels.h"
#include "LineEdits.h"
#include "WaveFormParts.h"

#include <QCoreApplication>

namespace {

using WaveFormParts::placed;

// Serves both as translation context and as default object name, so changing it also detaches the
// form from its existing translations.
constexpr const char *Context = "waveCursor";
const QSize FormSize(480, 474);

QString translated(const char *text)
{
    return QCoreApplication::translate(Context, text);
}

} // namespace

WaveCursorWidget::WaveCursorWidget(QWidget *parent)
    : Widget(parent, false)
{
    if (objectName().isEmpty())
        setObjectName(QString::fromLatin1(Context));
    resize(FormSize);
    m_cursorLabel = placed<PureTitleLabel>(this, QStringLiteral("cursorLabel"), {15, 15, 123, 19});
    m_cursorSwitch = placed<CheckBoxOnOff>(this, QStringLiteral("cursorSwitch"), {150, 15, 71, 16});
    placed<DividingLabel>(this, QStringLiteral("divLabel_1"), {15, 44, 380, 16});
    // The C1 and C2 groups repeat at a distance of 70: the wave rows lie at 56 and 126, the
    // position rows at 85 and 155, and the linkage row follows at 196.
    m_c1WaveLabel = placed<PureTitleLabel>(this, QStringLiteral("c1WaveLabel"), {15, 56, 123, 19});
    m_c1WaveComboBox = placed<ComboBox>(this, QStringLiteral("c1WaveComboBox"), {150, 56, 171, 19});
    m_c1PositionLabel = placed<PureTitleLabel>(this, QStringLiteral("c1PositionLabel"), {15, 85, 123, 19});
    m_c1PositionEdit = placed<IntLineEdit>(this, QStringLiteral("c1PositionEdit"), {150, 85, 171, 19});
    m_c1PositionEdit->setText(QStringLiteral("0"));
    placed<DividingLabel>(this, QStringLiteral("divLabel_2"), {15, 114, 380, 16});
    m_c2xWaveLabel = placed<PureTitleLabel>(this, QStringLiteral("c2xWaveLabel"), {15, 126, 123, 19});
    m_c2xWaveComboBox = placed<ComboBox>(this, QStringLiteral("c2xWaveComboBox"), {150, 126, 171, 19});
    m_c2xPositionLabel = placed<PureTitleLabel>(this, QStringLiteral("c2xPositionLabel"), {15, 155, 123, 19});
    m_c2xPositionEdit = placed<IntLineEdit>(this, QStringLiteral("c2xPositionEdit"), {150, 155, 171, 19});
    m_c2xPositionEdit->setText(QStringLiteral("0"));
    placed<DividingLabel>(this, QStringLiteral("divLabel_3"), {15, 184, 380, 16});
    m_linkageLabel = placed<PureTitleLabel>(this, QStringLiteral("linkageLabel"), {15, 196, 123, 19});
    m_linkageSwitch = placed<CheckBoxOnOff>(this, QStringLiteral("linkageSwitch"), {148, 196, 71, 16});
    retranslate();

    m_c1PositionEdit->setRange(0, RightEnd);
    m_c2xPositionEdit->setRange(0, RightEnd);
    // The edit puts its last accepted text back for a position off the
    // screen and still reports the end of the edit; what was typed decides.
    for (IntLineEdit *edit : {m_c1PositionEdit, m_c2xPositionEdit})
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] { m_typedTexts[edit] = edit->text(); });
    // clicked comes from the user only; setting a switch from code does not emit it, so no change
    // is reported back.
    connect(m_cursorSwitch, &QAbstractButton::clicked, this, &WaveCursorWidget::cursorStateChanged);
    connect(m_c1WaveComboBox, &QComboBox::currentTextChanged, this, &WaveCursorWidget::c1WaveChanged);
    connect(m_c1PositionEdit, &BaseLineEdit::editingTextFinished, this, &WaveCursorWidget::onC1PositionChanged);
    connect(m_c2xWaveComboBox, &QComboBox::currentTextChanged, this, &WaveCursorWidget::c2WaveChanged);
    connect(m_c2xPositionEdit, &BaseLineEdit::editingTextFinished, this, &WaveCursorWidget::onC2PositionChanged);
    connect(m_linkageSwitch, &QAbstractButton::clicked, this, &WaveCursorWidget::linkageStateChanged);
}

// The literals are lookup keys as well as fallback texts: translate() returns them unchanged when
// no translation is found.
void WaveCursorWidget::retranslate()
{
    setWindowTitle(translated("Form"));
    m_cursorLabel->setText(translated("Cursor"));
    m_c1WaveLabel->setText(translated("C1+Wave"));
    m_c1PositionLabel->setText(translated("C1+Position"));
    m_c2xWaveLabel->setText(translated("C2xWave"));
    m_c2xPositionLabel->setText(translated("C2xPosition"));
    m_linkageLabel->setText(translated("Linkage"));
}

// Judges the recorded text, not the edit's current one. With RightEnd at 2160, "2160" passes and
// "3000" fails; an edit without a record yields an empty string, which toInt() rejects through ok.
bool WaveCursorWidget::typedPositionAccepted(const QLineEdit *edit) const
{
    bool ok = false;
    const int typed = m_typedTexts.value(edit).toInt(&ok, 10);
    return ok && typed >= 0 && typed <= RightEnd;
}

void WaveCursorWidget::onC1PositionChanged()
{
    // sender() is set only while a signal is being delivered, so a direct call finds no edit and
    // emits nothing.
    auto *edit = qobject_cast<QLineEdit *>(sender());
    if (edit && typedPositionAccepted(edit))
        emit c1PositionChanged(edit->text().toInt(nullptr, 10));
}

void WaveCursorWidget::onC2PositionChanged()
{
    auto *edit = qobject_cast<QLineEdit *>(sender());
    // The number sent is the edit's current text; the record only decides whether it is sent.
    if (edit && typedPositionAccepted(edit))
        emit c2PositionChanged(edit->text().toInt(nullptr, 10));
}
