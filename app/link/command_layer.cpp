// The command layer over the VISA transport. A query is a write and a read back to back
// with no event processing between them, so a nested handler can never split an exchange.
#include "link/command_layer.h"

#include "link/pause.h"
#include "link/visa_transport.h"

void SendCommand(const QString& command)
{
    // A line feed inside would reach the instrument as the end of one command and the start
    // of another, so such a text is never sent; the caller goes on as after a failed send.
    if (!command.contains(QLatin1Char('\n')))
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
