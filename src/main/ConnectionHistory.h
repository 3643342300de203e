#pragma once

#include <QStringList>

class QSettings;

// The addresses a copy connected to before, kept per transport in the main
// window's configuration as a count and entries numbered from 1.
namespace ConnectionHistory {

struct Transport {
    const char *countKey;
    const char *entryKeyFormat;
};

constexpr Transport Ip{"IP/addressCount", "IP/address%1"};
constexpr Transport Gpib{"GPIB/gpibAddressCount", "GPIB/gpibAddress%1"};
constexpr Transport Usb{"USB/deviceIDCount", "USB/deviceID%1"};

// Entries 1 to count in ascending order; none when the count is missing or 0.
QStringList entries(const QSettings &configuration, const Transport &transport);

} // namespace ConnectionHistory
