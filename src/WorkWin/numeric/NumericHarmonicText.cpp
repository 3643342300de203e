/*
 * Turns harmonic readings into the strings the lists show. A ListItem takes its channel's record
 * count and the order range once, in its constructor, and its text methods test those before they
 * read a value, so an item does not notice a later change of either. Values run from harmonicValue
 * through valueText, which picks the format by function, or through percentText for the hdf
 * columns.
 */
#include "NumericHarmonicText.h"

#include "GPowerAnalyzer.h"
#include "GcfgDataNumeric.h"
#include "GsysElementNormal.h"
#include "GsysWiringGroup.h"
#include "NumericValueFormat.h"
#include "SettingsAccess.h"
#include "SettingsKeys.h"
#include "ValueFormat.h"
#include "WinNumeric.h"

#include <QBrush>

#include <cmath>

namespace NumericHarmonicText {

namespace {
using Item = GpckDataBasicItem;

const QString ErrorMark = QStringLiteral("Error");
const QString NanText = QStringLiteral("nan");
const QString StarMark = QStringLiteral("(*)");
const QString HdfTitle = QStringLiteral("hdf(%)");

double harmonicValue(int channel, int index, int function)
{
    const GcfgDataNumeric *numeric = GcfgDataNumeric::instance();
    return numeric ? numeric->getHarmonicValue(channel, index, function) : 0.0;
}

template <class Owner>
int recordCountOf(Owner *owner)
{
    if (!owner)
        return 0;
    QMutexLocker lock(owner->mutex());
    // The count is read under the owner's mutex and compared unsigned, so one too large for int is
    // cut to the limit before the cast.
    return int(qMin<quint32>(owner->data.harmonicSummary.recordCount, GlobalData::HarmonicRecordCount));
}
} // namespace

bool hasHdf(int function)
{
    return function >= Item::ItemUk && function <= Item::ItemPk;
}

int harmonicCount(int channel)
{
    const GPowerAnalyzer *analyzer = GPowerAnalyzer::instance();
    if (NumericFormat::isElementChannel(channel))
        return recordCountOf(analyzer->elementObject(channel));
    // Wiring channels are numbered on from the elements, so the first one is taken off to get the
    // group: channel 10 asks for group 2.
    if (NumericFormat::isWiringChannel(channel))
        return recordCountOf(analyzer->wiringGroupObject(channel - NumericFormat::FirstWiringChannel));
    return 0;
}

void harmonicOrderRange(int *minimum, int *maximum)
{
    int low = 0;
    int high = GlobalData::MaxHarmonicOrder;
    GPowerAnalyzer::instance()->harmonicOrderRange(low, high);
    *minimum = low;
    *maximum = high;
}

bool isOrderInRange(int order)
{
    // The sign is tested first because the cast would turn -1 into a huge unsigned order.
    return order >= 0 && GPowerAnalyzer::instance()->isHarmonicOrderInRange(unsigned(order));
}

QString measureText(double value, int channel, int kind)
{
    const WinNumeric *window = WinNumeric::current();
    return window ? window->formatMeasureValue(value, true, channel, kind, false, QString()) : InvalidValueMark;
}

QString valueText(double value, int function, int channel)
{
    switch (function) {
    case Item::ItemUk:
        return measureText(value, channel, NumericFormat::VoltageKind);
    case Item::ItemIk:
        return measureText(value, channel, NumericFormat::CurrentKind);
    case Item::ItemPk:
    case Item::ItemSk:
    case Item::ItemQk:
        return measureText(value, channel, NumericFormat::PowerKind);
    case Item::ItemLambdak:
        return formatFixedByResolutionOrDashes(value);
    case Item::ItemPhik:
    case Item::ItemPhiUk:
    case Item::ItemPhiIk:
        return formatFixedTwoDecimals(value);
    default:
        return formatValueWithUnit(value, QString());
    }
}

QString percentText(double value)
{
    return formatValueWithUnit(value, QString());
}

QString itemTitle(int function, int channel)
{
    const GpckDataBasicItem *names = GpckDataBasicItem::instance();
    QString title = names->itemName(function);
    // Just the last "(*)" is replaced, and a title without one stays whole. Element channel 0 puts
    // "1" there, and wiring channel 9 puts "ΣB", as 'A' + 9 - 8 is 'B'.
    const int star = title.lastIndexOf(StarMark);
    if (star >= 0) {
        const QString channelText =
            NumericFormat::isWiringChannel(channel)
                ? QStringLiteral("Σ") + QChar(ushort('A' + channel - NumericFormat::FirstWiringChannel))
                : QString::number(channel + 1);
        title.replace(star, StarMark.size(), channelText);
    }
    return title + QLatin1Char('(') + names->itemUnit(function) + QLatin1Char(')');
}

QString lambdaText(float lambda)
{
    // A NaN fails this comparison and goes on to the text test below, which catches it by its
    // "nan".
    if (std::fabs(lambda) > 1.0f)
        return ErrorMark;
    const QString text = QString::number(double(lambda), 'f', displayResolution() - 1);
    return text.contains(NanText, Qt::CaseInsensitive) ? ErrorMark : text;
}

int powerRecordIndex()
{
    const int mode = SettingsAccess::value(SettingsKeys::PowerPowerPCalcMode, 0).toInt();
    // A stored mode outside the records, such as -1 or PowerRecordCount itself, falls back to 0,
    // so the result can be used as an index.
    return mode >= 0 && mode < GlobalData::PowerRecordCount ? mode : 0;
}

ListItem::ListItem(int function, int channel)
    : m_function(function), m_channel(channel), m_count(harmonicCount(channel))
{
    harmonicOrderRange(&m_minimumOrder, &m_maximumOrder);
}

bool ListItem::isGroup() const
{
    return NumericFormat::isWiringChannel(m_channel);
}

QString ListItem::headerHdfText() const
{
    return hasHdf(m_function) ? HdfTitle : QString();
}

QString ListItem::totalText() const
{
    if (m_count == 0)
        return InvalidValueMark;
    // The Total is the last record: with a count of 502 it is read at index 501, behind DC at 0
    // and orders 1 to 500.
    return valueText(harmonicValue(m_channel, m_count - 1, m_function), m_function, m_channel);
}

QString ListItem::dcValueText() const
{
    if (!hasDc())
        return InvalidValueMark;
    return valueText(harmonicValue(m_channel, 0, m_function), m_function, m_channel);
}

QString ListItem::dcHdfText() const
{
    if (!hasHdf(m_function))
        return QString();
    // A function without hdf gives an empty cell above, while a wiring group or a missing DC
    // record gives the invalid mark, since the column is there but has no value.
    if (isGroup() || !hasDc())
        return InvalidValueMark;
    return percentText(harmonicValue(m_channel, 0, m_function + HdfCodeOffset));
}

bool ListItem::hasOrder(int order, bool checkMeasuredRange) const
{
    // Record 0 is DC and the last one is the Total, so orders end at m_count - 2: with a count of
    // 12, order 10 passes and 11, the Total, does not. Callers pass 1 or more, as 0 would read the
    // DC record.
    return m_count != 0 && order <= GlobalData::MaxHarmonicOrder && order <= m_maximumOrder && order <= m_count - 2
           && (!checkMeasuredRange || isOrderInRange(order));
}

QString ListItem::orderValueText(int order, bool checkMeasuredRange) const
{
    if (!hasOrder(order, checkMeasuredRange))
        return InvalidValueMark;
    return valueText(harmonicValue(m_channel, order, m_function), m_function, m_channel);
}

QString ListItem::orderHdfText(int order, bool checkMeasuredRange) const
{
    if (!hasHdf(m_function))
        return QString();
    if (isGroup() || !hasOrder(order, checkMeasuredRange))
        return InvalidValueMark;
    return percentText(harmonicValue(m_channel, order, m_function + HdfCodeOffset));
}

QFont listFont(const QString &family, int weight, int pixelSize)
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    if (weight > 0)
        font.setWeight(weight);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

QVariant styleRoleData(int role, const QFont &font)
{
    switch (role) {
    case Qt::FontRole:
        return font;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        // Made at the first request and shared afterwards, as a view asks for this role for each
        // cell it paints.
        static const QBrush white(Qt::white);
        return white;
    }
    default:
        return QVariant();
    }
}

} // namespace NumericHarmonicText
