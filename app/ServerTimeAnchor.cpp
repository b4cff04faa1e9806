/*
 * Starts and resets the anchor at the device's present time and game time 0.
 */
#include "app/ServerTimeAnchor.h"

DateTime ServerTimeAnchor::serverTime = DateTime::Now();
float ServerTimeAnchor::startTime = 0;

void ServerTimeAnchor::Reset()
{
    serverTime = DateTime::Now();
    startTime = 0;
}
