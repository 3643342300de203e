/*
 * Gives the texts of one wiring group's standard rows: a title, the rms values, powers and power
 * factor, then phase angles. valueText turns away a group without elements and then splits: angle
 * rows read the group's sequence record and carry no over-range mark, the other rows check the
 * over-range flags and read its basic record. Both records are copied under the group's mutex and
 * formatted from the copy. The analyzer takes the group number from 1 for the element list, but an
 * index from 0 for the group object and the wiring text.
 */
#include "GmodelDataNumericHarm_WiringPage.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GsysWiringGroup.h"
#include "NumericHarmonicText.h"
#include "NumericItemText.h"
#include "NumericValueFormat.h"
#include "ValueFormat.h"

#include <array>

namespace {
namespace Text = NumericHarmonicText;

const QString NanText = QStringLiteral("nan");

// The rows index RowLabels, and the angle rows must stay consecutive and in the order of the
// angles array in valueText.
enum Row {
    TitleRow = 1,
    UrmsRow = 3,
    IrmsRow,
    PRow,
    SRow,
    QRow,
    LambdaRow,
    PhiUiUjRow,
    PhiUiUkRow,
    PhiUiIiRow,
    PhiUiIjRow,
    PhiUiIkRow,
};

constexpr int PhaseDecimals = 2;

const std::array<QString, 14> RowLabels = {
    QString(),
    QString(),
    QString(),
    QStringLiteral("Urms(V)"),
    QStringLiteral("Irms(A)"),
    QStringLiteral("P(W)"),
    QStringLiteral("S(VA)"),
    QStringLiteral("Q(var)"),
    QStringLiteral("λ"),
    QStringLiteral("φUi-Uj(°)"),
    QStringLiteral("φUi-Uk(°)"),
    QStringLiteral("φUi_Ii(°)"),
    QStringLiteral("φUi_Ij(°)"),
    QStringLiteral("φUi_Ik(°)"),
};

// Only three-wattmeter wirings measure the angles to the third input.
bool hasThirdInput(int group)
{
    QString wiring;
    QString members;
    GPowerAnalyzer::instance()->wiringGroupText(group - 1, wiring, members);
    return wiring.contains(QLatin1String("3V3A")) || wiring.contains(QLatin1String("3P4W"));
}

QString phaseText(float angle)
{
    wrapPhaseAngle(angle);
    const QString text = QString::number(double(angle), 'f', PhaseDecimals);
    return text.contains(NanText, Qt::CaseInsensitive) ? InvalidValueMark : text;
}
} // namespace

GmodelDataNumericHarm_WiringPage::GmodelDataNumericHarm_WiringPage(int group, QObject *parent)
    : NumericHarmonicStdModel(Text::listFont(Text::ListFontFamily, Text::BoldWeight, Text::ListFontPixelSize), parent),
      m_group(group)
{
}

QString GmodelDataNumericHarm_WiringPage::labelText(int row) const
{
    // Group 2 gives 'A' + 1, so the title reads ΣB. RowLabels has only a blank entry for this row,
    // so it is answered before the table is used.
    if (row == TitleRow)
        return QStringLiteral("Σ") + QChar(ushort('A' + m_group - 1));
    if (row < 0 || row >= int(RowLabels.size()))
        return QString();
    return RowLabels[std::size_t(row)];
}

QString GmodelDataNumericHarm_WiringPage::valueText(int row) const
{
    GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    if (analyzer->elementList(m_group).isEmpty())
        return InvalidValueMark;
    GsysWiringGroup *group = analyzer->wiringGroupObject(m_group - 1);
    if (!group || row < UrmsRow || row > PhiUiIkRow)
        return QString();
    // Group 1 is FirstWiringChannel itself and group 2 the channel after it; the flags and the
    // number formats are looked up by this channel.
    const int channel = m_group + NumericFormat::FirstWiringChannel - 1;
    if (row >= PhiUiUjRow) {
        if ((row == PhiUiUkRow || row == PhiUiIkRow) && !hasThirdInput(m_group))
            return InvalidValueMark;
        SEQUENCE_RECORD_TYPE sequence;
        {
            QMutexLocker lock(group->mutex());
            sequence = group->data.sequence;
        }
        const float angles[] = {sequence.phiUiUj, sequence.phiUiUk, sequence.phiUiIi, sequence.phiUiIj,
                                sequence.phiUiIk};
        // PhiUiUjRow is 9, so row 12 picks angles[3], which is phiUiIj.
        return phaseText(angles[row - PhiUiUjRow]);
    }

    bool voltageOver = false;
    bool currentOver = false;
    NumericItemText::overRangeFlags(channel, &voltageOver, &currentOver);
    const bool eitherOver = voltageOver || currentOver;
    BASIC_RECORD_TYPE basic;
    {
        QMutexLocker lock(group->mutex());
        basic = group->data.basic;
    }
    const POWER_RECORD_TYPE &power = basic.power[Text::powerRecordIndex()];
    // Urms depends on the voltage flag alone and Irms on the current flag alone, while the powers
    // and λ are hidden by either. P then shows OverRangeMark, but S, Q and λ show OverflowMark.
    switch (row) {
    case UrmsRow:
        return voltageOver ? OverRangeMark : Text::measureText(basic.urms, channel, NumericFormat::VoltageKind);
    case IrmsRow:
        return currentOver ? OverRangeMark : Text::measureText(basic.irms, channel, NumericFormat::CurrentKind);
    case PRow:
        return eitherOver ? OverRangeMark : Text::measureText(power.p, channel, NumericFormat::PowerKind);
    case SRow:
        return eitherOver ? OverflowMark : Text::measureText(power.s, channel, NumericFormat::PowerKind);
    case QRow:
        return eitherOver ? OverflowMark : Text::measureText(power.q, channel, NumericFormat::PowerKind);
    default:
        return eitherOver ? OverflowMark : Text::lambdaText(power.lambda);
    }
}
