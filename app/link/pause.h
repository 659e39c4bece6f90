// Blocking pauses that pace the instrument's commands. No window events run during one.
#pragma once

void Sleep(int milliseconds);
