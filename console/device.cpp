/*
 * Holds the chosen device, null until UseDevice runs, and ExitMessage.
 */
#include "console/device.h"

const Device* ActiveDevice = nullptr;
void UseDevice(const Device* dev) { ActiveDevice = dev; }
std::string ExitMessage;
