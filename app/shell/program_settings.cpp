/*
 * Defines the serial baud rate setting, which starts at 9600.
 */
#include "shell/program_settings.h"

QString BaudRate = QStringLiteral("9600");
