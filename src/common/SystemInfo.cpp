/*
 * Turns a description of the instrument's cards into display texts for one slot at a time. The
 * calls that take only a slot fetch a fresh description from the installed source each time and
 * pass it to the functions that take one as a parameter. Those functions work on that description
 * alone, so one from elsewhere gives the same texts. The installed source is the one piece of
 * shared state that changes.
 */
#include "SystemInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>

namespace {

const char VersionText[] = "V4.23";
const char CalibrationFormat[] = "yyyy-MM-dd\nhh:mm";
constexpr int MinBoardType = 1;
constexpr int MaxBoardType = 12;

// Board type to rating: an index into the rating list, or a fixed text for
// the types the list does not hold.
struct BoardRating
{
    int listIndex;
    const char *fixedText;
};
// Indexed directly by board type, so entry 0 is a filler that the range check in boardRating()
// must keep out. Type 9 holds index 6 and gives "1000V-40A"; type 10 gives its fixed text.
constexpr BoardRating BoardRatings[MaxBoardType + 1] = {
    {-1, nullptr},
    {1, nullptr}, {0, nullptr}, {1, nullptr}, {0, nullptr}, {3, nullptr}, {2, nullptr},
    {3, nullptr}, {2, nullptr}, {6, nullptr}, {-1, "1500V-5A"}, {-1, "1500V-40A"}, {5, nullptr},
};

// Built on first call, so a source can be installed even during static initialization.
SystemInfo::HardwareSource &hardwareSource()
{
    static SystemInfo::HardwareSource source;
    return source;
}

SystemInfo::Hardware currentHardware()
{
    return hardwareSource() ? hardwareSource()() : SystemInfo::Hardware();
}

bool hasPowerCard(const SystemInfo::Hardware &hardware, int slot)
{
    // The range test comes first because shifting by a negative or too large slot is undefined.
    // Mask 0x05 means slots 0 and 2.
    return slot >= 0 && slot < SystemInfo::SlotCount && (hardware.elementMask & (1u << slot));
}

QString none()
{
    return QCoreApplication::translate("SystemInfo", "None");
}

QString formatCalibration(quint32 seconds)
{
    // The result is local time, with the date and the time on separate lines.
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toString(QLatin1String(CalibrationFormat));
}

} // namespace

QString softwareVersionText()
{
    return QString::fromLatin1(VersionText);
}

void SystemInfo::setHardwareSource(HardwareSource source)
{
    hardwareSource() = std::move(source);
}

const QStringList &SystemInfo::ratingList()
{
    static const QStringList ratings{
        QStringLiteral("1000V-5A"), QStringLiteral("1000V-50A"), QStringLiteral("1500V-5A"),
        QStringLiteral("1500V-50A"), QStringLiteral("1000V-2A"), QStringLiteral("1500V-2A"),
        QStringLiteral("1000V-40A"),
    };
    return ratings;
}

QString SystemInfo::cardType(const Hardware &hardware, int slot)
{
    if (slot < 0 || slot >= SlotCount)
        return QStringLiteral("None");
    // In this slot the motor card wins over the mask bit.
    if (slot == MotorSlot && hardware.motorCard)
        return QStringLiteral("MotorCard");
    return hasPowerCard(hardware, slot) ? QStringLiteral("PowerCard") : QStringLiteral("None");
}

QString SystemInfo::boardRating(const Hardware &hardware, int slot)
{
    if (!hasPowerCard(hardware, slot))
        return QStringLiteral("None");
    const int type = hardware.boardType[size_t(slot)];
    // An empty text marks a card whose type is unknown, as distinct from "None" for no card.
    if (type < MinBoardType || type > MaxBoardType)
        return QString();
    const BoardRating &rating = BoardRatings[type];
    return rating.fixedText ? QString::fromLatin1(rating.fixedText) : ratingList().at(rating.listIndex);
}

QString SystemInfo::calibrationTime(const Hardware &hardware, int slot)
{
    // Must stay ahead of the log line, which already indexes the array by slot.
    if (slot < 0 || slot >= SlotCount)
        return none();
    qDebug() << "calibration time of slot" << slot << ":"
             << QDateTime::fromSecsSinceEpoch(qint64(hardware.calibrationTime[size_t(slot)])).toString();
    // Tested before the mask, since the motor card has its own time and needs no power card bit.
    if (slot == MotorSlot && hardware.motorCard)
        return formatCalibration(hardware.motorCalibrationTime);
    if (!hasPowerCard(hardware, slot))
        return none();
    return formatCalibration(hardware.calibrationTime[size_t(slot)]);
}

QString SystemInfo::systemInfoCardType(int slot)
{
    return cardType(currentHardware(), slot);
}

QString SystemInfo::systemInfoBoardRating(int slot)
{
    return boardRating(currentHardware(), slot);
}

QString SystemInfo::systemInfoCalibrationTime(int slot)
{
    return calibrationTime(currentHardware(), slot);
}
