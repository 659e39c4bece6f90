// USB-like resources on a Unix SOCK_SEQPACKET socket: one packet is one message, as the
// usbtmc driver gives them. The instrument simulator serves them.
#pragma once

#include "platform/visa/visa_backend.h"

#include <memory>
#include <string>

// Connects to the socket at `path`, waiting at most `connectTimeoutMs` for the listener.
ViStatus OpenSeqpacketBackend(const std::string& path, int connectTimeoutMs, std::unique_ptr<VisaBackend>& backend);
