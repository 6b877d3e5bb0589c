/*
 * Sends each log message to standard error and then to the registered devices, which get the raw
 * message, not the formatted line. One mutex guards the device list and stays held while the
 * devices run, so messages from several threads come out one after another.
 */
#include "Misc/OutputDeviceRedirector.h"

#include <algorithm>
#include <cstdio>

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
    // Never destroyed: static destructors may still log.
    static FOutputDeviceRedirector* const Instance = new FOutputDeviceRedirector;
    return Instance;
}

void FOutputDeviceRedirector::Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category)
{
    std::lock_guard Lock(Mutex);
    const FString Line = FormatLogLine(Verbosity, Category, Message);
    std::fprintf(stderr, "%s\n", *Line);
    // A copy: a device may remove itself while it is called.
    const std::vector<FOutputDevice*> Targets = Devices;
    // A device added during this loop is not in the copy and first hears the next message.
    for (FOutputDevice* Device : Targets)
    {
        Device->Serialize(Message, Verbosity, Category);
    }
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* Device)
{
    std::lock_guard Lock(Mutex);
    // Null and repeated devices are ignored, so a device gets each message once and one removal is
    // enough.
    if (Device && std::find(Devices.begin(), Devices.end(), Device) == Devices.end())
    {
        Devices.push_back(Device);
    }
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* Device)
{
    std::lock_guard Lock(Mutex);
    Devices.erase(std::remove(Devices.begin(), Devices.end(), Device), Devices.end());
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* Device) const
{
    std::lock_guard Lock(Mutex);
    return std::find(Devices.begin(), Devices.end(), Device) != Devices.end();
}

void FOutputDeviceRedirector::Flush()
{
    std::lock_guard Lock(Mutex);
    std::fflush(stderr);
    // This walks the live list, so a device's Flush must not add or remove devices.
    for (FOutputDevice* Device : Devices)
    {
        Device->Flush();
    }
}
