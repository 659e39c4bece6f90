/*
 * Starts simulators, offers them to the program's resource search through environment variables,
 * and drives the program's link state around them. The constructors open the endpoints, publish
 * the resource entries and reset the link; the destructors reset the link again before they stop
 * the simulators. The link state is global to the program, so objects that live at the same time
 * would overwrite each other's entries and state.
 */
#include "simulated_instrument.h"

#include <cstdlib>

#include "link/connection.h"
#include "link/link_state.h"
#include "link/visa_transport.h"
#include "common/interface_texts.h"

SimulatedInstrument::SimulatedInstrument(const SimConfig& config, Endpoints endpoints)
    : simulator(std::make_unique<Simulator>(config))
{
    // `usbName` stays empty for the two endpoints without a socket, Serial and ProgramSerial.
    if (endpoints == Endpoints::Usb || endpoints == Endpoints::UsbAndSerial)
        usbName = simulator->ListenUsb(folder.filePath("qx4400.sock").toStdString());
    if (endpoints == Endpoints::Serial || endpoints == Endpoints::UsbAndSerial)
        simulator->OpenSerial(SerialFraming::VisaSerial);
    if (endpoints == Endpoints::ProgramSerial)
        simulator->OpenSerial(SerialFraming::LengthPrefixed);
    setenv("VARNELIGHT_SYSFS_ROOT", emptySysfs.path().toLocal8Bit().constData(), 1);
    setenv("VARNELIGHT_DEV_ROOT", emptySysfs.path().toLocal8Bit().constData(), 1);
    setenv("VARNELIGHT_VISA_RESOURCES", simulator->ResourceEntry().c_str(), 1);
    Language = 1;
    LoadMessageTexts(Language);
    ResetLinkState();
}

SimulatedInstrument::~SimulatedInstrument()
{
    ResetLinkState();
    simulator->Stop();
    unsetenv("VARNELIGHT_VISA_RESOURCES");
}

std::string SimulatedInstrument::SerialName() const
{
    return SerialResourceName(simulator->SerialPath());
}

bool SimulatedInstrument::Open()
{
    VisaOpenResourceManager();
    ScopeConnecting = true;
    // Set before the attempt, so the result is false only if the attempt itself clears it.
    LinkOpened = true;
    VisaOpenInstrument();
    ScopeConnecting = false;
    ScopeConnected = LinkOpened;
    return LinkOpened;
}

bool SimulatedInstrument::Connect()
{
    // A resource manager that is already open is kept, so a second Connect does not open another.
    if (DefaultRM == VI_NULL)
        VisaOpenResourceManager();
    ConnectInstrument();
    simulator->ClearReceived();
    return ScopeConnected;
}

std::vector<std::string> SimulatedInstrument::ReceivedTexts() const
{
    std::vector<std::string> texts;
    for (const ReceivedCommand& command : simulator->Received())
        texts.push_back(command.text);
    return texts;
}

SimulatedInstrumentRack::SimulatedInstrumentRack(int count, const std::string& serialPrefix)
{
    std::string entries;
    for (int i = 1; i <= count; ++i) {
        SimConfig config;
        // Padded to two digits: 3 gives "QX4400SIM03", 12 gives "QX4400SIM12". Sim and UsbName
        // count from 0, so Sim(0) is the one numbered 01.
        config.serialNumber = serialPrefix + (i < 10 ? "0" : "") + std::to_string(i);
        auto simulator = std::make_unique<Simulator>(config);
        const std::string socket = folder.filePath(QStringLiteral("qx4400-%1.sock").arg(i)).toStdString();
        usbNames.push_back(simulator->ListenUsb(socket));
        // One variable carries all the entries, separated by semicolons, with none before the
        // first.
        entries += (entries.empty() ? "" : ";") + simulator->ResourceEntry();
        simulators.push_back(std::move(simulator));
    }
    setenv("VARNELIGHT_SYSFS_ROOT", emptySysfs.path().toLocal8Bit().constData(), 1);
    setenv("VARNELIGHT_DEV_ROOT", emptySysfs.path().toLocal8Bit().constData(), 1);
    setenv("VARNELIGHT_VISA_RESOURCES", entries.c_str(), 1);
    ResetLinkState();
}

SimulatedInstrumentRack::~SimulatedInstrumentRack()
{
    ResetLinkState();
    for (const auto& simulator : simulators)
        simulator->Stop();
    unsetenv("VARNELIGHT_VISA_RESOURCES");
}

void ResetLinkState()
{
    // Sessions are closed only while a resource manager is open, and before the flags and names
    // that describe them are cleared.
    if (DefaultRM != VI_NULL)
        VisaCloseAll();
    ScopeConnected = false;
    ScopeConnecting = false;
    LinkOpened = false;
    ResourceChosen = 0;
    ResourceName.clear();
    DiagnosticMode = 0;
    ScopeIOType = 0;
    BusKind = 5;
}
