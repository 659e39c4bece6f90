// Load and save of the program settings on QSettings. Each section is a group of the same
// name and each value a key of the same name; values are read and written as texts.
#include "common/program_settings.h"

#include <QSettings>

#include <optional>

#include "common/interface_texts.h"
#include "common/settings_store.h"

// Values in force until LoadSoftwareSetting runs. They also survive it where a stored text does
// not convert: a missing COM_Port gives 1, but a stored "abc" leaves ComPort at 0.
bool StartupCheckHardware = false;
bool StartupLoadSheet = false;
bool StartupLoadCtrl = false;
int ScopeIOType = 0;
int ComPort = 0;
QString BaudRate = QStringLiteral("9600");
int GpibAddress = 0;
QString RefreshType;
int RefreshInterval = 0;

namespace {

// These names are part of the stored keys. Changing one makes the values saved under the old name
// unreachable, and the next load falls back to the defaults.
const QString GeneralSection = QStringLiteral("General_QX4400KM");
const QString IoSection = QStringLiteral("IO Settings_QX4400KM");
const QString RefreshSection = QStringLiteral("Refresh_QX4400KM");
const QString WindowSection = QStringLiteral("Settings_QX4400KM");
const QString LanguageSection = QStringLiteral("Varnelight_Language_QX4400KM");


// FlagOf must keep reading both spellings, since saved flags come back through it.
QString TrueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Flags read "True"/"False" in any letter case, or a whole number (non-zero is true).
std::optional<bool> FlagOf(const QString& text)
{
    // The words are tried before the number: " TRUE " and "-1" give true, "0" gives false, and
    // "yes" or an empty text gives no value, which tells the caller to keep what it has.
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int number = word.toInt(&ok);
    return ok ? std::optional<bool>(number != 0) : std::nullopt;
}

// Decimal whole numbers only, spaces around them allowed: " 42 " gives 42, while "12.5", an empty
// text and a number too large for int, such as "3000000000", give no value.
std::optional<int> IntegerOf(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// The conversion follows the C locale whatever the system's is, so "1000.5" converts and "1000,5"
// gives no value. QString::number writes the same form.
std::optional<float> SingleOf(const QString& text)
{
    bool ok = false;
    const float number = text.trimmed().toFloat(&ok);
    return ok ? std::optional<float>(number) : std::nullopt;
}

// The fallback stands in only for a key that is absent; a stored but empty text is returned empty
// and then fails the number and flag conversions.
QString ReadText(QSettings& store, const QString& section, const QString& name, const QString& fallback)
{
    return store.value(section + QLatin1Char('/') + name, fallback).toString();
}

// A missing flag reads as "False" and so clears the global; only an unreadable text leaves it
// untouched.
void ReadFlag(QSettings& store, const QString& section, const QString& name, bool& global)
{
    if (const auto flag = FlagOf(ReadText(store, section, name, TrueFalse(false))))
        global = *flag;
}

// The fallback travels as text through the same conversion as a stored value, so a missing key
// sets the global to it, whereas a text that is no number changes nothing.
void ReadInteger(QSettings& store, const QString& section, const QString& name, int fallback, int& global)
{
    if (const auto number = IntegerOf(ReadText(store, section, name, QString::number(fallback))))
        global = *number;
}

// Works as ReadInteger does, for the frame's geometry. The caller's field must already hold a
// usable value, because an unreadable text leaves it as it is.
void ReadSingle(QSettings& store, const QString& section, const QString& name, float fallback, float& field)
{
    if (const auto number = SingleOf(ReadText(store, section, name, QString::number(fallback))))
        field = *number;
}

// The slash makes the section a QSettings group, matching the key that ReadText builds; the two
// must change together.
void Write(QSettings& store, const QString& section, const QString& name, const QString& text)
{
    store.setValue(section + QLatin1Char('/') + name, text);
}

} // namespace

void LoadSoftwareSetting(FrameTwips& frame)
{
    QSettings store;
    ReadFlag(store, GeneralSection, QStringLiteral("StartupCheckHardware"), StartupCheckHardware);
    ReadFlag(store, GeneralSection, QStringLiteral("StartupLoadSheet"), StartupLoadSheet);
    ReadFlag(store, GeneralSection, QStringLiteral("StartupLoadCtrl"), StartupLoadCtrl);
    // Has to be read before the test below, which replaces a stored 2 by 0. Because
    // SaveSoftwareSetting writes the global, the next save then stores 0 unless the serial link
    // has been chosen again meanwhile.
    ReadInteger(store, IoSection, QStringLiteral("ScopeIOType"), 0, ScopeIOType);
    // The program always starts on the VISA link.
    if (ScopeIOType == SerialLink)
        ScopeIOType = 0;
    ReadInteger(store, IoSection, QStringLiteral("COM_Port"), 1, ComPort);
    // Taken as text without any conversion, so whatever is stored, even an empty text, replaces
    // the global. The same holds for the refresh type.
    BaudRate = ReadText(store, IoSection, QStringLiteral("BaudRate"), QStringLiteral("9600"));
    ReadInteger(store, IoSection, QStringLiteral("GPIB_Addr"), 7, GpibAddress);
    RefreshType = ReadText(store, RefreshSection, QStringLiteral("Refresh Type"), QStringLiteral("Single"));
    ReadInteger(store, RefreshSection, QStringLiteral("Refresh Interval"), 1000, RefreshInterval);
    ReadSingle(store, WindowSection, QStringLiteral("MainLeft"), 1000, frame.Left);
    ReadSingle(store, WindowSection, QStringLiteral("MainTop"), 1000, frame.Top);
    ReadSingle(store, WindowSection, QStringLiteral("MainWidth"), 6500, frame.Width);
    ReadSingle(store, WindowSection, QStringLiteral("MainHeight"), 6500, frame.Height);
}

// Writes the current globals, so it belongs after LoadSoftwareSetting; run earlier, it would
// replace the stored values by the initial ones above.
void SaveSoftwareSetting(const FrameTwips* frame)
{
    WriteSettings([frame](QSettings& store) {
        Write(store, GeneralSection, QStringLiteral("StartupCheckHardware"), TrueFalse(StartupCheckHardware));
        Write(store, GeneralSection, QStringLiteral("StartupLoadSheet"), TrueFalse(StartupLoadSheet));
        Write(store, GeneralSection, QStringLiteral("StartupLoadCtrl"), TrueFalse(StartupLoadCtrl));
        Write(store, IoSection, QStringLiteral("ScopeIOType"), QString::number(ScopeIOType));
        Write(store, IoSection, QStringLiteral("COM_Port"), QString::number(ComPort));
        Write(store, IoSection, QStringLiteral("BaudRate"), BaudRate);
        Write(store, IoSection, QStringLiteral("GPIB_Addr"), QString::number(GpibAddress));
        Write(store, RefreshSection, QStringLiteral("Refresh Type"), RefreshType);
        Write(store, RefreshSection, QStringLiteral("Refresh Interval"), QString::number(RefreshInterval));
        // Leaving here writes no geometry key at all, which is what preserves the position and
        // size stored earlier.
        if (frame == nullptr)
            return;
        // QString::number keeps six significant digits of a float, ample for twips: 6500 is stored
        // as "6500".
        Write(store, WindowSection, QStringLiteral("MainLeft"), QString::number(frame->Left));
        Write(store, WindowSection, QStringLiteral("MainTop"), QString::number(frame->Top));
        Write(store, WindowSection, QStringLiteral("MainWidth"), QString::number(frame->Width));
        Write(store, WindowSection, QStringLiteral("MainHeight"), QString::number(frame->Height));
    });
}

int StoredInteger(const QString& key, int fallback)
{
    // Unlike ReadInteger, this gives the fallback in both cases: for a missing key and for a text
    // that is not a whole number. With fallback 5, a stored "abc" gives 5.
    return IntegerOf(QSettings().value(key, QString::number(fallback)).toString()).value_or(fallback);
}

void LoadLanguageSetting()
{
    QSettings store;
    const auto language = IntegerOf(ReadText(store, LanguageSection, QStringLiteral("Language"), QStringLiteral("1")));
    // Reached only for a stored text that is not a number; a missing value has already become "1",
    // English.
    if (!language)
        return;
    // Only 0 and 1 have text tables; any other number would leave every text empty.
    Language = *language == 0 ? 0 : 1;
}

// The language has a section and a save of its own, so changing it writes none of the other
// settings.
void SaveLanguageSetting()
{
    WriteSettings([](QSettings& store) {
        Write(store, LanguageSection, QStringLiteral("Language"), QString::number(Language));
    });
}
