// The command layer over the VISA transport. A query is a write and a read back to back
// with no event processing between them, so a nested handler can never split an exchange.
#include "link/command_layer.h"

#include "link/pause.h"
#include "link/visa_transport.h"

void SendCommand(const QString& command)
{
    VisaSendCommand(command);
    Sleep(CommandPauseMs);
}

QString QueryCommand(const QString& query)
{
    VisaSendCommand(query);
    return VisaReadReply();
}

QString PassText(const QString& text)
{
    return text;
}
