// The dialogs' shared answer.
#include "common/dialog_result.h"

bool DialogResultOK = false;
std::int16_t NewDocType = 0;
