#pragma once
// The game-time anchor of the server date: the server time of the last configuration reply that
// carried a usable Date header, and the game time at which the last reply arrived. The catalogue
// holder owns these values; they live here so the date helpers can read them without depending
// on the catalogue.

#include "app/DateTime.h"

struct ServerTimeAnchor {
    static DateTime serverTime;
    static float startTime;
    // The device's local time when the catalogue holder is constructed.
    static void Reset();
};
