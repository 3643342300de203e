#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The program's version text, also written into the header of stored data.
QString softwareVersionText();

// Texts of the system-information page: per card slot of the instrument its
// card type, board input rating and calibration date.
class SystemInfo
{
public:
    static constexpr int SlotCount = 8;
    static constexpr int MotorSlot = 7;

    // The instrument's hardware description as the analyzer model holds it
    // once the configuration table has been read.
    struct Hardware
    {
        quint32 elementMask = 0;  // bit n: a power card in slot n
        bool motorCard = false;   // the motor card sits in slot 7
        std::array<qint32, SlotCount> boardType{};
        std::array<quint32, SlotCount> calibrationTime{}; // seconds since 1970-01-01 UTC
        quint32 motorCalibrationTime = 0;
    };
    using HardwareSource = std::function<Hardware()>;

    // The analyzer model installs its reader here; without one every slot is empty.
    static void setHardwareSource(HardwareSource source);

    static QString systemInfoCardType(int slot);
    static QString systemInfoBoardRating(int slot);
    static QString systemInfoCalibrationTime(int slot);

    static QString cardType(const Hardware &hardware, int slot);
    static QString boardRating(const Hardware &hardware, int slot);
    static QString calibrationTime(const Hardware &hardware, int slot);

    // The board input ratings, index 0 to 6.
    static const QStringList &ratingList();

    SystemInfo() = delete;
};
