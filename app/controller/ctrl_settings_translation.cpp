// Re-translation of the control settings' words. A field is compared, exactly and in order,
// with the old language's words of its family; the first match takes the new word at the
// same index. Fields in force (the trigger method's own, the alternate type's own, and every
// non-trigger field) take the family's fallback word when nothing matches, as the instrument
// would report it; the fields of methods and types not in force keep a text they do not
// recognise, so that a stray text never turns into a setting nobody chose.
#include "controller/ctrl_settings_translation.h"

#include "common/interface_texts.h"
#include "controller/ctrl_settings.h"

#include <initializer_list>

namespace {

constexpr int NoFallback = -1;

// The words a field may hold, by index of SettingValueNames, and the word it takes when it
// holds none of them (NoFallback: it stays as it is).
struct WordFamily {
    std::initializer_list<int> words;
    int fallback;
};

const WordFamily OnOff{{WordOn}, WordOff};
const WordFamily ChannelCoupling{{WordAcCoupling, WordDc}, WordGnd};
const WordFamily TriggerCoupling{{WordAcCoupling, WordDc, WordLf}, WordHf};
const WordFamily Sweep{{WordAuto, WordSweepNormal}, WordSingle};
const WordFamily EdgeSlopes{{WordRising, WordFalling}, WordAlternation};
const WordFamily PulseConditions{{WordPulsePlusLessThan, WordPulseMinusLessThan, WordPulsePlusGreaterThan,
                                  WordPulseMinusGreaterThan, WordPulsePlusEqual},
                                 WordPulseMinusEqual};
const WordFamily SlopeConditions{{WordSlopePlusLessThan, WordSlopeMinusLessThan, WordSlopePlusGreaterThan,
                                  WordSlopeMinusGreaterThan, WordSlopePlusEqual},
                                 WordSlopeMinusEqual};
const WordFamily Polarities{{WordPositive}, WordNegative};
const WordFamily Syncs{{WordAllLines, WordLine, WordOddField}, WordEvenField};
const WordFamily Qualifiers{{WordLessThan, WordGreaterThan}, WordEqual};
// The mains line is the one source word; "AC" here never means the coupling.
const WordFamily SourceWords{{WordAcLine}, NoFallback};
const WordFamily TriggerTypes{{WordEdge, WordPulse, WordSlope, WordVideo}, NoFallback};
const WordFamily Methods{{WordEdge, WordPulse, WordSlope, WordVideo, WordAlternative, WordPattern, WordDuration},
                         NoFallback};
const WordFamily Thresholds{{WordUser}, NoFallback};
const WordFamily AcquireModes{{WordRealTime}, WordEqualTime};
const WordFamily AcquireTypes{{WordAcquireNormal, WordPeakDetect}, WordAverage};
const WordFamily DisplayTypes{{WordVectors}, WordDots};
const WordFamily Grids{{WordFull, WordHalf}, WordNone};

class Translator {
public:
    explicit Translator(int oldLanguage) : oldLanguage(oldLanguage) {}

    // The family's rule with its fallback. Returns the matched index, NoFallback without one.
    int InForce(QString& text, const WordFamily& family) const
    {
        for (const int word : family.words) {
            if (text == SettingValueNameIn(oldLanguage, word)) {
                text = SettingValueNames[word];
                return word;
            }
        }
        if (family.fallback != NoFallback)
            text = SettingValueNames[family.fallback];
        return NoFallback;
    }

    // A field not in force: only a recognised word, its fallback word included, is replaced.
    void Recognised(QString& text, const WordFamily& family) const
    {
        WordFamily all{family.words, NoFallback};
        if (InForce(text, all) == NoFallback && family.fallback != NoFallback
            && text == SettingValueNameIn(oldLanguage, family.fallback))
            text = SettingValueNames[family.fallback];
    }

    void Field(QString& text, const WordFamily& family, bool inForce) const
    {
        inForce ? static_cast<void>(InForce(text, family)) : Recognised(text, family);
    }

    // A pattern line's code: "H", "L", "X", an edge word, or the controller's own edge labels
    // "Rising" and "Falling".
    void PatternLine(QString& code) const
    {
        WordFamily edges{{WordRising, WordFalling}, NoFallback};
        if (InForce(code, edges) != NoFallback)
            return;
        for (const int label : {LabelRising, LabelFalling}) {
            if (code == CtrlTreeLabelIn(oldLanguage, label)) {
                code = CtrlTreeLabels[label];
                return;
            }
        }
    }

private:
    int oldLanguage;
};

// The alternate trigger fields of one channel.
struct AltChannelFields {
    QString* typeWord;
    QString* edgeSlope;
    QString* edgeCoupling;
    QString* pulseMode;
    QString* pulseCoupling;
    QString* videoPolarity;
    QString* videoSync;
    QString* slopeMode;
    QString* slopeCoupling;
};

void TranslateAltChannel(const Translator& t, const AltChannelFields& ch, bool alternative)
{
    // The type is already in the new language.
    const QString& type = *ch.typeWord;
    const bool edge = type == SettingValueNames[WordEdge];
    const bool pulse = type == SettingValueNames[WordPulse];
    const bool video = type == SettingValueNames[WordVideo];
    const bool slope = !edge && !pulse && !video;
    t.Field(*ch.edgeSlope, EdgeSlopes, alternative && edge);
    t.Field(*ch.edgeCoupling, TriggerCoupling, alternative && edge);
    t.Field(*ch.pulseMode, PulseConditions, alternative && pulse);
    t.Field(*ch.pulseCoupling, TriggerCoupling, alternative && pulse);
    t.Field(*ch.videoPolarity, Polarities, alternative && video);
    t.Field(*ch.videoSync, Syncs, alternative && video);
    t.Field(*ch.slopeMode, SlopeConditions, alternative && slope);
    t.Field(*ch.slopeCoupling, TriggerCoupling, alternative && slope);
}

} // namespace

void TranslateCtrlSettings(int newLanguage, int oldLanguage)
{
    if (newLanguage == oldLanguage || (oldLanguage != 0 && oldLanguage != 1))
        return;
    const Translator t(oldLanguage);
    CtrlSettingsRecord& r = CtrlSettings;

    t.InForce(r.RunState, WordFamily{{WordRun}, WordStop});
    for (QString* text : {&r.Ch1Display, &r.Ch1BwLimit})
        t.InForce(*text, OnOff);
    t.InForce(r.Ch1Coupling, ChannelCoupling);
    for (QString* text : {&r.Ch2Display, &r.Ch2BwLimit})
        t.InForce(*text, OnOff);
    t.InForce(r.Ch2Coupling, ChannelCoupling);
    for (QString* text : {&r.LaHighByteDisplay, &r.LaLowByteDisplay, &r.LaDisplay})
        t.InForce(*text, OnOff);
    for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item)
        t.InForce(r.LaChannelDisplay[item], OnOff);
    t.InForce(r.LaThreshold, Thresholds);
    t.InForce(r.AltCh1TrigType, TriggerTypes);
    t.InForce(r.AltCh2TrigType, TriggerTypes);

    const int method = t.InForce(r.TriggerMethod, Methods);
    t.InForce(r.EdgeSource, SourceWords);
    t.Field(r.EdgeSlope, EdgeSlopes, method == WordEdge);
    t.Field(r.EdgeSweep, Sweep, method == WordEdge);
    t.Field(r.EdgeCoupling, TriggerCoupling, method == WordEdge);
    t.Field(r.PulseMode, PulseConditions, method == WordPulse);
    t.Field(r.PulseSweep, Sweep, method == WordPulse);
    t.Field(r.PulseCoupling, TriggerCoupling, method == WordPulse);
    t.Field(r.SlopeMode, SlopeConditions, method == WordSlope);
    t.Field(r.SlopeSweep, Sweep, method == WordSlope);
    t.Field(r.SlopeCoupling, TriggerCoupling, method == WordSlope);
    t.Field(r.VideoPolarity, Polarities, method == WordVideo);
    t.Field(r.VideoSync, Syncs, method == WordVideo);
    TranslateAltChannel(t,
                        {&r.AltCh1TrigType, &r.AltCh1EdgeSlope, &r.AltCh1EdgeCoupling, &r.AltCh1PulseMode,
                         &r.AltCh1PulseCoupling, &r.AltCh1VideoPolarity, &r.AltCh1VideoSync, &r.AltCh1SlopeMode,
                         &r.AltCh1SlopeCoupling},
                        method == WordAlternative);
    TranslateAltChannel(t,
                        {&r.AltCh2TrigType, &r.AltCh2EdgeSlope, &r.AltCh2EdgeCoupling, &r.AltCh2PulseMode,
                         &r.AltCh2PulseCoupling, &r.AltCh2VideoPolarity, &r.AltCh2VideoSync, &r.AltCh2SlopeMode,
                         &r.AltCh2SlopeCoupling},
                        method == WordAlternative);
    for (int item = CtrlArrayFirst; item <= CtrlArrayLast; ++item)
        t.PatternLine(r.PatternCode[item]);
    t.Field(r.PatternSweep, Sweep, method == WordPattern);
    t.Field(r.DurationQualifier, Qualifiers, method == WordDuration);
    t.Field(r.DurationSweep, Sweep, method == WordDuration);

    t.InForce(r.AcquireMode, AcquireModes);
    t.InForce(r.AcquireType, AcquireTypes);
    t.InForce(r.DisplayType, DisplayTypes);
    t.InForce(r.DisplayPersist, OnOff);
    t.InForce(r.DisplayGrid, Grids);

    // The windows compare these with the current ON word.
    t.Recognised(r.MathDisplay, OnOff);
    t.Recognised(r.FftDisplay, OnOff);
}
