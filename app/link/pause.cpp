/*
 * Blocks the calling thread for the given time; zero or less returns at once.
 */
#include "link/pause.h"

#include <chrono>
#include <thread>

void Sleep(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
