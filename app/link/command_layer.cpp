// The command layer over the selected transport, chosen at each call. Over VISA a query is a
// write and a read back to back with no event processing between them, so a nested handler
// can never split an exchange; over the serial transport the reply wait lets events run.
#include "link/command_layer.h"

#include "common/program_settings.h"
#include "link/pause.h"
#include "link/serial_transport.h"
#include "link/visa_transport.h"

void SendCommand(const QString& command)
{
    // A line feed inside would reach the instrument as the end of one command and the start
    // of another, so such a text is never sent; the caller goes on as after a failed send.
    if (!command.contains(QLatin1Char('\n'))) {
        if (ScopeIOType == SerialLink)
            SerialSendCommand(command);
        else
            VisaSendCommand(command);
    }
    Sleep(CommandPauseMs);
}

QString QueryCommand(const QString& query)
{
    if (ScopeIOType == SerialLink) {
        SerialBinaryMode = false;
        SerialSendCommand(query);
        SerialReplyPending = true;
        return SerialWaitReply();
    }
    VisaSendCommand(query);
    return VisaReadReply();
}

QString PassText(const QString& text)
{
    return text;
}
