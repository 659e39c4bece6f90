// The interface text tables of the current language: message texts and titles, measurement
// names, setting value words, controller tree labels and the data browser's texts. Each
// Load procedure refills its table for language 0 (Chinese) or 1 (English); any other value
// leaves the language's entries as they are.
#pragma once

#include <QString>

#include <array>

// The interface language: 0 Chinese, 1 English.
extern int Language;

extern std::array<QString, 35> MessageTexts;
extern std::array<QString, 18> MeasureNames;
extern std::array<QString, 55> SettingValueNames;
extern std::array<QString, 84> CtrlTreeLabels;
extern std::array<QString, 2> SheetTexts;

void LoadMessageTexts(int language);
void LoadMeasureNames(int language);
void LoadSettingValueNames(int language);
// Also fills SheetTexts; the labels that are the same in both languages are set for any value.
void LoadCtrlTreeLabels(int language);

// Entry `index` of SettingValueNames or CtrlTreeLabels as `language` has it, whichever language
// is current: what a text stored under another language is compared with. Empty for a language
// other than 0 and 1 and for an entry the language does not fill.
QString SettingValueNameIn(int language, int index);
QString CtrlTreeLabelIn(int language, int index);
QString SheetTextIn(int language, int index);

// Entries of MessageTexts by what they say; the other entries are never shown.
enum MessageTextIndex : int {
    MsgVersionTooOld = 0,
    MsgCurrentVersion = 1,
    MsgMakerContact = 2,
    MsgSystemInfoUnavailable = 6,
    MsgConnectFirst = 7,
    MsgQueryOnly = 8,
    MsgNumberOnly = 9,
    MsgRootNameFixed = 10,
    MsgInvalidZoomFactor = 11,
    MsgBadDataSheetFile = 12,
    MsgTooManyWindows = 13,
    MsgOpenDataSheetFirst = 14,
    MsgBadControlFile = 15,
    MsgCantConnect = 18,
    MsgTitleDeviceInit = 19,
    MsgTitleDeviceRead = 21,
    MsgCantRead = 23,
    MsgInvalidNumeric = 24,
    MsgFileUtilityFail = 25,
    MsgBadChannelData = 26,
    MsgBadFileFormat = 27,
    MsgInvalidWaveform = 28,
    MsgTitleSerialInit = 29,
    MsgInvalidPort = 30,
    MsgTitleSerialSend = 31,
    MsgSaveDataSheet = 32,
    MsgSaveControlFile = 33,
    MsgPositionAtLimit = 34,
};

// Entries of SettingValueNames by role. Several roles share an English word (both AC words,
// both NORMAL words, the pulse and slope conditions); code always picks the entry of its role.
enum SettingWord : int {
    WordRun = 0,
    WordStop = 1,
    WordOn = 2,
    WordOff = 3,
    WordUser = 4,
    WordEdge = 5,
    WordPulse = 6,
    WordVideo = 7,
    WordSlope = 8,
    WordAlternative = 9,
    WordPattern = 10,
    WordDuration = 11,
    WordAcLine = 12,
    WordAcCoupling = 13,
    WordDc = 14,
    WordLf = 15,
    WordHf = 16,
    WordGnd = 17,
    WordAuto = 18,
    WordSweepNormal = 19,
    WordSingle = 20,
    WordRising = 21,
    WordFalling = 22,
    WordAlternation = 23,
    WordPulsePlusLessThan = 24,
    WordPulseMinusLessThan = 25,
    WordPulsePlusGreaterThan = 26,
    WordPulseMinusGreaterThan = 27,
    WordPulsePlusEqual = 28,
    WordPulseMinusEqual = 29,
    WordPositive = 30,
    WordNegative = 31,
    WordAllLines = 32,
    WordLine = 33,
    WordOddField = 34,
    WordEvenField = 35,
    WordSlopePlusLessThan = 36,
    WordSlopeMinusLessThan = 37,
    WordSlopePlusGreaterThan = 38,
    WordSlopeMinusGreaterThan = 39,
    WordSlopePlusEqual = 40,
    WordSlopeMinusEqual = 41,
    WordLessThan = 42,
    WordGreaterThan = 43,
    WordEqual = 44,
    WordRealTime = 45,
    WordEqualTime = 46,
    WordAcquireNormal = 47,
    WordPeakDetect = 48,
    WordAverage = 49,
    WordVectors = 50,
    WordDots = 51,
    WordFull = 52,
    WordHalf = 53,
    WordNone = 54,
};

// Entries of CtrlTreeLabels that code outside the tree compares with: the edge values a
// pattern line can be given in the controller.
enum CtrlTreeLabel : int {
    LabelRising = 43,
    LabelFalling = 44,
};
