// The program's settings kept in the per-user settings store.
#pragma once

#include <QString>

// Serial baud rate as text; also set on every opened VISA session.
extern QString BaudRate;
