/*
 * Keeps one replaceable callback and asks it anew at each query, so no connection state is stored
 * here.
 */
#include "DeviceConnection.h"

namespace {
DeviceConnection::StateSource &stateSource()
{
    static DeviceConnection::StateSource source;
    return source;
}
} // namespace

void DeviceConnection::setStateSource(StateSource source)
{
    stateSource() = std::move(source);
}

bool DeviceConnection::isConnected()
{
    const StateSource &source = stateSource();
    return source && source();
}
