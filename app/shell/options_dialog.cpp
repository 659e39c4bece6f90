// The options dialog: a fixed dialog without a close button. The USB list is searched afresh
// at every opening; OK puts the choices into the settings at once, Cancel keeps them as they
// were. The settings reach the settings store when the program ends.
#include "shell/options_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>
#include <type_traits>

#include "common/frame_hooks.h"
#include "common/interface_texts.h"
#include "common/program_settings.h"
#include "common/window_text_apply.h"
#include "link/command_layer.h"
#include "link/connection.h"
#include "link/link_state.h"
#include "link/visa_transport.h"
#include "shell/shell_dialog_texts.h"

namespace {

// VISA resource expression: "?" stands for one character of any kind and "*" repeats it, so it
// matches resource names that begin with USB and end with INSTR.
constexpr const char* UsbExpression = "USB?*INSTR";
// The ports offered are COM1 to COM16. The list position plus one is the port number, which
// Form_Load and cmdOK_Click both rely on.
constexpr int PortCount = 16;
constexpr const char* BaudRates[] = {"300", "2400", "4800", "9600", "19200", "38400"};
// Addresses run from 0 to 30 without gaps, so an entry's position in the list is the address
// itself; cmdOK_Click stores the position directly.
constexpr int LastGpibAddress = 30;
// Whole seconds as text. The setting holds milliseconds: IntervalText divides by 1000 on the way
// in and cmdOK_Click multiplies on the way out.
constexpr const char* Intervals[] = {"1", "2", "5", "10", "20"};
// What a stored value that is not in its list selects.
constexpr const char* DefaultBaudRate = "9600";
constexpr int DefaultGpibAddress = 7;
constexpr const char* DefaultInterval = "1";
// These words serve twice, as the designed captions of the radio buttons and as the values written
// to RefreshType. The stored value does not follow the language; translated captions come from
// OptionsTexts alone.
const QString AutoRefresh = QStringLiteral("Auto");
const QString SingleRefresh = QStringLiteral("Single");

// Creates a control owned by `parent` and gives it the object name under which the text tables
// list it. The branches are chosen at compile time because the classes differ: a group box has a
// title, while a combo box and a tab bar have no setText and would not compile with it. For those
// two, `text` is ignored.
template <typename Control>
Control* Named(QWidget* parent, const char* name, const QString& text = {})
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    if constexpr (std::is_base_of_v<QGroupBox, Control>)
        control->setTitle(text);
    else if constexpr (!std::is_base_of_v<QComboBox, Control> && !std::is_base_of_v<QTabBar, Control>)
        control->setText(text);
    return control;
}

// Selects the entry whose text is `text`, or else the entry `fallback`.
void SelectText(QComboBox* list, const QString& text, const QString& fallback)
{
    // findText returns -1 for a missing text. If the fallback is missing too, the index becomes -1
    // and nothing is selected, so each fallback must be an entry of its list.
    const int found = list->findText(text, Qt::MatchExactly);
    list->setCurrentIndex(found >= 0 ? found : list->findText(fallback, Qt::MatchExactly));
}

// The device label of a resource name: the serial number between its third and fourth
// "::"; a name with fewer parts is shown whole.
QString DeviceLabel(const QString& name)
{
    // "USB0::0x1::0x2::SN5::INSTR" splits into five parts and gives "SN5". With four parts no "::"
    // follows the serial number, and the whole name is returned.
    const QStringList parts = name.split(QStringLiteral("::"));
    return parts.size() >= 5 ? parts[3] : name;
}

// The refresh interval in whole seconds as the list writes it; nothing for a part second.
QString IntervalText(int milliseconds)
{
    // 5000 gives "5". 1500 leaves a remainder and gives an empty text, which matches no entry, so
    // SelectText falls back to the default interval.
    if (milliseconds % 1000 != 0)
        return {};
    return QString::number(milliseconds / 1000);
}

} // namespace

// Builds the three pages and their controls with English designed texts; the lists stay empty
// until Form_Load fills them. CustomizeWindowHint drops the default title bar buttons, which
// leaves only the title. Qt's parent ownership deletes the controls with the dialog.
frmOptions::frmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);

    tbsOptions = Named<QTabBar>(this, "tbsOptions");
    for (const char* tab : {"General", "Refresh", "Communication Setting"})
        tbsOptions->addTab(QLatin1String(tab));
    tbsOptions->setExpanding(false);
    // Connected only after the tabs are added: adding the first tab already emits currentChanged,
    // and the slot would then use picOptions before its pages exist. The first page is selected by
    // the direct call at the end of the layout.
    connect(tbsOptions, &QTabBar::currentChanged, this, &frmOptions::tbsOptions_Click);

    auto* pages = new QWidget(this);
    pages->setObjectName(QStringLiteral("OptionPages"));
    auto* pageLayout = new QGridLayout(pages);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The pages share one grid cell and lie on top of each other; tbsOptions_Click makes one of
    // them visible at a time.
    for (std::size_t i = 0; i < picOptions.size(); ++i) {
        picOptions[i] = new QWidget(pages);
        picOptions[i]->setObjectName(QStringLiteral("picOptions(%1)").arg(i));
        pageLayout->addWidget(picOptions[i], 0, 0);
    }

    // General: the start-up options; the link kind's frame is never shown.
    fraSample1 = Named<QGroupBox>(picOptions[0], "fraSample1", QStringLiteral("Startup Option"));
    HardwareCheck = Named<QCheckBox>(fraSample1, "HardwareCheck", QStringLiteral("Startup Hardware Check"));
    SheetStartLoadChk = Named<QCheckBox>(fraSample1, "SheetStartLoadChk", QStringLiteral("Recent Data Sheet File Load"));
    CtrlStartLoadChk = Named<QCheckBox>(fraSample1, "CtrlStartLoadChk", QStringLiteral("Recent Control File Load"));
    auto* startup = new QVBoxLayout(fraSample1);
    for (QWidget* box : {HardwareCheck, SheetStartLoadChk, CtrlStartLoadChk})
        startup->addWidget(box);
    fraSample2 = Named<QGroupBox>(picOptions[0], "fraSample2", QStringLiteral("IO Selection"));
    // The numbers in these object names are the values of ScopeIOType. Though the frame is hidden,
    // the pair still carries the setting: Form_Load checks one button and cmdOK_Click reads it
    // back, so a stored value other than 2 comes back as 0.
    PortSelectOptionUsb = Named<QRadioButton>(fraSample2, "PortSelectOption(0)", QStringLiteral("USB"));
    PortSelectOptionSerial = Named<QRadioButton>(fraSample2, "PortSelectOption(2)", QStringLiteral("RS232"));
    auto* ioKinds = new QHBoxLayout(fraSample2);
    ioKinds->addWidget(PortSelectOptionUsb);
    ioKinds->addWidget(PortSelectOptionSerial);
    fraSample2->hide();
    labCurDevice = Named<QLabel>(picOptions[0], "labCurDevice", QStringLiteral("Current Device:"));
    labCurDevice->setWordWrap(true);
    auto* general = new QVBoxLayout(picOptions[0]);
    general->addWidget(fraSample1);
    general->addWidget(fraSample2);
    general->addWidget(labCurDevice);
    general->addStretch();

    // Refresh: the type and the interval in seconds.
    auto* typeFrame = Named<QGroupBox>(picOptions[1], "Frame3", QStringLiteral("Refresh"));
    OptRefreshType[0] = Named<QRadioButton>(typeFrame, "OptRefreshType(0)", SingleRefresh);
    OptRefreshType[1] = Named<QRadioButton>(typeFrame, "OptRefreshType(1)", AutoRefresh);
    auto* types = new QVBoxLayout(typeFrame);
    for (int i = 0; i < 2; ++i) {
        types->addWidget(OptRefreshType[i]);
        // clicked comes from the user's action and not from setChecked, so Form_Load has to set
        // the interval list's enabled state itself.
        connect(OptRefreshType[i], &QRadioButton::clicked, this, [this, i] { OptRefreshType_Click(i); });
    }
    auto* timeFrame = Named<QGroupBox>(picOptions[1], "Frame4", QStringLiteral("Time Setting"));
    IntervalCombo = Named<QComboBox>(timeFrame, "IntervalCombo");
    auto* timeRow = new QHBoxLayout(timeFrame);
    timeRow->addWidget(Named<QLabel>(timeFrame, "Label4", QStringLiteral("Interval")));
    timeRow->addWidget(IntervalCombo, 1);
    timeRow->addWidget(Named<QLabel>(timeFrame, "lblSeconds", QStringLiteral("s")));
    auto* refresh = new QHBoxLayout(picOptions[1]);
    refresh->addWidget(typeFrame, 1, Qt::AlignTop);
    refresh->addWidget(timeFrame, 1, Qt::AlignTop);

    // Communication: the USB device, the serial port and the bus address, side by side.
    auto* usbFrame = Named<QGroupBox>(picOptions[2], "fraUsb", QStringLiteral("USB"));
    DeviceCombo = Named<QComboBox>(usbFrame, "DeviceCombo");
    auto* usb = new QVBoxLayout(usbFrame);
    usb->addWidget(Named<QLabel>(usbFrame, "Label6", QStringLiteral("Device")));
    usb->addWidget(DeviceCombo);
    usb->addStretch();
    auto* serialFrame = Named<QGroupBox>(picOptions[2], "Frame2", QStringLiteral("RS232 Setting"));
    PortCombo = Named<QComboBox>(serialFrame, "PortCombo");
    BaudCombo = Named<QComboBox>(serialFrame, "BaudCombo");
    auto* serial = new QVBoxLayout(serialFrame);
    serial->addWidget(Named<QLabel>(serialFrame, "Label2", QStringLiteral("RS232 Port")));
    serial->addWidget(PortCombo);
    serial->addWidget(Named<QLabel>(serialFrame, "Label3", QStringLiteral("Baud Rate")));
    serial->addWidget(BaudCombo);
    serial->addStretch();
    auto* gpibFrame = Named<QGroupBox>(picOptions[2], "fraGpib", QStringLiteral("GPIB Setting"));
    GPIB_AddrCombo = Named<QComboBox>(gpibFrame, "GPIB_AddrCombo");
    auto* gpib = new QVBoxLayout(gpibFrame);
    gpib->addWidget(Named<QLabel>(gpibFrame, "lblAddress", QStringLiteral("Address")));
    gpib->addWidget(GPIB_AddrCombo);
    gpib->addStretch();
    auto* communication = new QHBoxLayout(picOptions[2]);
    communication->addWidget(usbFrame, 3);
    communication->addWidget(serialFrame, 2);
    communication->addWidget(gpibFrame, 2);

    cmdOK = Named<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);
    cmdCancel = Named<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    // Cancel and Esc both end in reject(), which writes no setting.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsOptions);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    setFixedSize(560, 300);
    tbsOptions_Click();

    // Installed last, so that findChildren reaches the controls built above. A key press goes to
    // the control with the focus, so the filter must sit on the children as well for Ctrl+Tab to
    // work everywhere. A control added later would need its own installEventFilter call.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// A spontaneous close comes from the window system, for example Alt+F4, and is refused. A close
// requested by the program itself is not spontaneous and goes through.
void frmOptions::closeEvent(QCloseEvent* event)
{
    // The dialog has no close button: only OK and Cancel (or Esc) end it.
    if (event->spontaneous())
        event->ignore();
}

// Meant to run once for each dialog object: the entries are appended without clearing the lists,
// so a second call would double them.
void frmOptions::Form_Load()
{
    HardwareCheck->setChecked(StartupCheckHardware);
    SheetStartLoadChk->setChecked(StartupLoadSheet);
    CtrlStartLoadChk->setChecked(StartupLoadCtrl);
    (ScopeIOType == 2 ? PortSelectOptionSerial : PortSelectOptionUsb)->setChecked(true);

    // What the lists select for a stored value outside them reaches the settings only on OK.
    for (int port = 1; port <= PortCount; ++port)
        PortCombo->addItem(QStringLiteral("COM%1").arg(port));
    // ComPort counts from 1 and the list from 0: port 3 selects index 2, "COM3". A stored 0 or 17
    // lies outside the range and selects COM1.
    PortCombo->setCurrentIndex(ComPort >= 1 && ComPort <= PortCount ? ComPort - 1 : 0);

    for (const char* rate : BaudRates)
        BaudCombo->addItem(QLatin1String(rate));
    SelectText(BaudCombo, BaudRate, QLatin1String(DefaultBaudRate));

    for (int address = 0; address <= LastGpibAddress; ++address)
        GPIB_AddrCombo->addItem(QString::number(address));
    SelectText(GPIB_AddrCombo, QString::number(GpibAddress), QString::number(DefaultGpibAddress));

    // Runs a new USB search, which fills FoundResources; cmdOK_Click later takes the chosen name
    // from there.
    FillDeviceCombo();

    // Only the exact text "Auto" counts as automatic; an empty or unknown stored type shows as
    // Single.
    const bool automatic = RefreshType == AutoRefresh;
    OptRefreshType[automatic ? 1 : 0]->setChecked(true);
    IntervalCombo->setEnabled(automatic);
    for (const char* interval : Intervals)
        IntervalCombo->addItem(QLatin1String(interval));
    SelectText(IntervalCombo, IntervalText(RefreshInterval), QLatin1String(DefaultInterval));

    // Comes last, replacing the designed texts after the controls have their values.
    LoadOptionsLanguage(Language);
}

void frmOptions::FillDeviceCombo()
{
    // Without an open VISA resource manager no search is made and the count is 0, which leads to
    // the "no device" entry.
    const int found = DefaultRM != VI_NULL ? FindResources(UsbExpression) : 0;
    if (found >= 1) {
        // Entries are added in the order of FoundResources, so a list position is also an index
        // into it. Sorting or filtering this list would make cmdOK_Click pick the wrong resource.
        for (int i = 0; i < found; ++i)
            DeviceCombo->addItem(DeviceLabel(FoundResources[i]));
        // ResourceChosen counts from 1, with 0 for none. With three devices found, 2 selects index
        // 1, while 0 or 4 selects the first entry.
        DeviceCombo->setCurrentIndex(ResourceChosen >= 1 && ResourceChosen <= found ? ResourceChosen - 1 : 0);
    } else {
        DeviceCombo->addItem(NoDeviceEntry(Language));
        DeviceCombo->setCurrentIndex(0);
    }
}

void frmOptions::LoadOptionsLanguage(int language)
{
    // ResourceName is passed under the object name of the current-device label, together with the
    // table of fixed texts.
    ApplyWindowTexts(this, OptionsTexts, language, {{u"labCurDevice", ResourceName}});
}

void frmOptions::tbsOptions_Click()
{
    // With no current tab the index is -1, which matches no page, so all of them are hidden.
    const int selected = tbsOptions->currentIndex();
    for (int i = 0; i < static_cast<int>(picOptions.size()); ++i) {
        picOptions[i]->setVisible(i == selected);
        picOptions[i]->setEnabled(i == selected);
    }
}

void frmOptions::OptRefreshType_Click(int index)
{
    // Index 1 is Auto. The interval matters only there, so Single greys the list but keeps its
    // selection.
    IntervalCombo->setEnabled(index == 1);
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers().testFlag(Qt::ControlModifier);
        // Qt usually reports Shift+Tab as Key_Backtab; the second test also accepts a plain Tab
        // with Shift held.
        const bool backwards = key->key() == Qt::Key_Backtab ||
                               (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier));
        if (control && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            const int count = tbsOptions->count();
            // Going back adds count - 1 instead of subtracting 1, which keeps the sum from turning
            // negative. With three tabs, back from 0 gives (0 + 2) % 3 = 2, and forward from 2
            // gives (2 + 1) % 3 = 0.
            tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + (backwards ? count - 1 : 1)) % count);
            // Consumes the key, so the focused control does not handle it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::cmdOK_Click()
{
    const QString selectedRate = BaudCombo->currentText();
    // The order matters: the baud command needs the link that DisconnectInstrument ends, and it is
    // sent only when the rate differs from the current one. The disconnect happens on every OK
    // while connected, even if nothing was changed.
    if (ScopeConnected) {
        if (selectedRate != BaudRate) {
            SendCommand(QStringLiteral(":RS232:BAUD ") + selectedRate.trimmed());
            BaudRate = selectedRate;
        }
        DisconnectInstrument();
    }
    StartupCheckHardware = HardwareCheck->isChecked();
    StartupLoadSheet = SheetStartLoadChk->isChecked();
    StartupLoadCtrl = CtrlStartLoadChk->isChecked();
    RefreshType = OptRefreshType[1]->isChecked() ? AutoRefresh : SingleRefresh;
    // "2" becomes 2000. The interval is stored for Single as well, since a disabled list still
    // returns its current text.
    RefreshInterval = static_cast<int>(std::lround(IntervalCombo->currentText().toDouble() * 1000));
    ScopeIOType = PortSelectOptionSerial->isChecked() ? 2 : 0;
    ComPort = PortCombo->currentIndex() + 1;
    BaudRate = selectedRate;
    GpibAddress = GPIB_AddrCombo->currentIndex();
    const int device = DeviceCombo->currentIndex();
    // The placeholder entry also sits at index 0, so the position alone cannot tell it from a
    // first device; the text has to be checked.
    if (IsNoDeviceEntry(DeviceCombo->currentText()) || device < 0) {
        ResourceChosen = 0;
        ResourceName.clear();
    } else {
        // Stored one higher than the list position, which leaves 0 to mean no device. The name
        // comes from FoundResources because the list shows only the shortened label.
        ResourceChosen = device + 1;
        ResourceName = FoundResources[device];
    }
    // Set before accept() ends the dialog. The Cancel path does not touch this flag.
    DialogResultOK = true;
    accept();
}
