// Engine layer: GLog, the device that hands every log line to the registered devices.
// [x] GLog, AddOutputDevice, RemoveOutputDevice, IsRedirectingTo, Flush; standard error is always a device
// [ ] buffering for other threads (lines are handed on at once, under a lock)
#pragma once

#include "Misc/OutputDevice.h"

#include <mutex>
#include <vector>

class FOutputDeviceRedirector final : public FOutputDevice
{
public:
    void Serialize(const TCHAR* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;

    void AddOutputDevice(FOutputDevice* Device);
    void RemoveOutputDevice(FOutputDevice* Device);
    bool IsRedirectingTo(FOutputDevice* Device) const;
    /** Flushes standard error and every device. */
    void Flush() override;

    static FOutputDeviceRedirector* Get();

private:
    mutable std::recursive_mutex Mutex;
    std::vector<FOutputDevice*> Devices;
};

#define GLog (FOutputDeviceRedirector::Get())
