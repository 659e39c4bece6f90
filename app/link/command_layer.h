// Every text exchange with the instrument: a command without reply, a query with a text
// reply, and an identity hook. The callers build each line whole; the transport appends
// the line feed.
#pragma once

#include <QString>

// Sends `command`, then pauses 200 ms, always (also when the link is down or the send failed).
// A command that holds a line feed is not sent at all.
void SendCommand(const QString& command);

// Sends `query` and returns its reply; over VISA the reply keeps its line feed, over the serial
// transport it comes without it. Empty when the link is down or the exchange failed.
QString QueryCommand(const QString& query);

// Returns its argument unchanged; callers wrap some literals in it before comparing or sending.
QString PassText(const QString& text);

// The pause after every command.
constexpr int CommandPauseMs = 200;
