// What every whole-frame test starts from: a settings folder of its own, no instrument unless
// the test starts the simulator, and no link, document, window record or first-load mark left
// by a test before it in the same process.
#pragma once

class QTemporaryDir;

void StartFromNothing(const QTemporaryDir& settingsFolder);
