/*
 * Turns numbered match events into sample plays and runs the crowd noise under them. An event
 * picks a table row, whose volume is the row's factor times the user's effects or crowd level. Two
 * looping beds are started once, then rebalanced at each crowd update from the ball's position and
 * the side in possession, while a countdown drops extra chants and horns in between. Extras that
 * fade are driven by per-channel envelopes measured in timer ticks. StartMatchSound has to run
 * first, since it loads the banks, clears the envelopes and sets the tick from which they count.
 */
#include "mq/view/sound.h"

#include <algorithm>
#include <cstdlib>

#include "database/handover.h"
#include "mq/sim/matchstate.h"
#include "platform/debug.h"
#include "platform/random.h"
#include "platform/sounddrv.h"
#include "platform/timerint.h"

int16_t EffectsLevel = 6;
int16_t CrowdSoundLevel = 8;
int16_t CrowdSoundOn = 1;
std::array<SfxChannelRecord, kMatchSoundChannels> SfxChannel{};
// The TickCount at the last ChUpdate; the difference from the present one is what each envelope
// advances by.
int32_t LastSoundUpdate = 0;
// The crowd's present loudness, which creeps towards a target in UpdateCrowd. After the first step
// it stays within kCrowdFloor and kCrowdTop.
int32_t CrowdLevel = 0;
int32_t CrowdStepToggle = 0;
// Updates left until the next extra. It runs down only while the extras channel is idle, so the
// length of a playing extra adds to the gap.
int32_t ChantCountdown = 0;

namespace {

// The crowd bank's samples by their place in its list of names.
enum : int16_t {
    kApplaus1 = 2,
    kApplaus2 = 3,
    kApplaus3 = 4,
    kApplaus7 = 8,
    kApplaus8 = 9,
    kBand1lp = 10,
    kBand2 = 11,
    kCSave1 = 16,
    kCSave2 = 17,
    kCSave3 = 18,
    kCatcall1 = 19,
    kChant1 = 20,
    kChant3 = 21,
    kChant4 = 22,
    kChant5 = 23,
    kChant6h = 24,
    kChant7b = 25,
    kCheat1 = 26,
    kCheers2 = 29,
    kCheers3 = 30,
    kCheers5 = 32,
    kClaps1 = 35,
    kClaps2 = 36,
    kClaps3lp = 37,
    kClaps4lp = 38,
    kCzFra3 = 40,
    kCzFra4 = 41,
    kCzFra5 = 42,
    kHorns1 = 51,
    kHorns2 = 52,
    kHorns3 = 53,
    kMiss1 = 55,
    kMiss3 = 56,
    kMiss4 = 57,
    kMiss5 = 58,
    kMiss6 = 59,
    kPen3 = 68,
    kPen4 = 69,
    kPenwin1a = 71,
    kPolclap1 = 72,
    kRealtnoy = 73,
    kStomps1 = 77,
    kStomps2 = 78,
    kStomps4 = 79,
    kTannoy1 = 81,
    kTannoy2 = 82,
    kTexair01 = 83,
    kTexair02 = 84,
};

// Channel 6 serves both as the second ball channel and for the second sample of a goal row, so a
// ball sound and that sample can compete for it.
constexpr int kLeftBed = 0, kRightBed = 1, kExtrasChannel = 2, kWhistleChannel = 4, kBallChannelA = 5,
              kBallChannelB = 6, kGoalRoarChannel = 6, kReactionChannel = 7;
constexpr int kPackedBeds = 4;
constexpr int kBedRedraws = 10;
constexpr int16_t kHighlightsBedVolume = 12;
constexpr int16_t kPhaseHeldQuiet = 19;
constexpr int32_t kCrowdFloor = 8;
constexpr int32_t kCrowdTop = 100;
constexpr int32_t kPanLimit = 70;

// A row that always plays (chance 0) and has no second sample (-1). The count must match the
// samples filled in, as the variant is drawn below it.
constexpr MatchSoundEntry Effect(std::array<int16_t, 5> samples, int8_t count, int8_t channel,
                                 int8_t factor) {
    return {SoundBankKind::Effects, count, samples, channel, factor, 0, -1};
}
// A chance of 0 means the row always plays; a positive one is a percentage. A second sample other
// than -1 sounds together with the first.
constexpr MatchSoundEntry Crowd(std::array<int16_t, 5> samples, int8_t count, int8_t factor,
                                int8_t chance = 0, int16_t second = -1) {
    return {SoundBankKind::Crowd, count, samples, kReactionChannel, factor, chance, second};
}
constexpr MatchSoundEntry kSilent{};
constexpr MatchSoundEntry kKick = Effect({7, 8, 9, 10, 11}, 5, kBallChannel, 10);
constexpr MatchSoundEntry kClaps = Crowd({kClaps1, kClaps2}, 2, 6);

// As the frame loop reads it.
bool HighlightsOnly() {
    return GetEnterGameInfo()[kInfoHighlightsOnly] == 1;
}

int Draw(int n) {
    const int value = ViewRandom();
    return value % n;
}

// Gives the multiplier for the volume: a fixed one from the row, or one taken from the ball at
// this moment. The first case has no lower bound, so a negative speed comes back negative and
// PlayEntry then plays nothing.
int FactorOf(const MatchSoundEntry& e) {
    const MatchStateRecord& m = MatchState;
    switch (e.factor) {
        case kFactorBallSpeedTo6: return std::min(int(m.BallSpeed), 6);
        case kFactorFallSpeed: return std::clamp(m.BallVelZ / kFixedOne, 0, 10);
        case kFactorBallSpeed: return std::clamp(int(m.BallSpeed), 0, 10);
        default: return e.factor;
    }
}

int16_t BankKey(SoundBankKind bank) {
    return bank == SoundBankKind::Effects ? IngameSoundBank : CrowdSoundBank;
}

void PlayEntry(const MatchSoundEntry& e, int ballChannel, int level) {
    // With a chance of 20 the row sounds when the draw is below 20, about one time in five. Rows
    // with chance 0 skip the draw.
    if (e.chance > 0 && Draw(100) >= e.chance) return;
    const int factor = FactorOf(e);
    if (factor < 0) return;
    const int variant = e.count > 1 ? Draw(e.count) : 0;
    const int channel = e.channel == kBallChannel ? ballChannel : e.channel;
    const int16_t bank = BankKey(e.bank);
    // Factor 10 at level 8 plays at 80, and a whistle's factor 8 at level 6 at 48. A factor of 0
    // still starts the sample, at volume 0.
    SndPlay(bank, e.samples[size_t(variant)], channel, factor * level, 0);
    if (e.second >= 0) SndPlay(bank, e.second, kGoalRoarChannel, factor * level, 0);
}

// Envelope volumes are raised by a quarter and capped at 100: 60 becomes 75, and everything from
// 80 up becomes 100.
void SetChannelVolume(int channel, int32_t volume) {
    SndSetVolume(channel, std::min(int32_t(volume * 1.25), int32_t(100)));
}

void StartExtra() {
    const int entry = Draw(kAmbientExtras);
    const int volume = std::min(int(CrowdLevel * 1.25), 100);
    // A pan from -40 to 39, so extras stay nearer the middle than the beds, which sit at -100 and
    // 100.
    const int pan = Draw(80) - 40;
    const AmbientExtra& extra = AmbientExtras[size_t(entry)];
    // A faded extra starts at volume 0 and is audible only because ChUpdate then raises it through
    // the envelope set here. The others play at full volume at once and leave the envelope idle,
    // so ChUpdate does not touch them.
    if (extra.faded) {
        SndPlay(CrowdSoundBank, extra.sample, kExtrasChannel, 0, pan);
        SfxChannel[kExtrasChannel] = {kEnvelopeFadeIn, 0, 200, 900, 500, int16_t(volume), int16_t(pan)};
    } else {
        SndPlay(CrowdSoundBank, extra.sample, kExtrasChannel, volume, pan);
    }
    // 300 to 1299 idle updates until the next extra.
    ChantCountdown = Draw(1000) + 300;
}

} // namespace

// The event number is the index, so rows must keep their places and unused numbers need a silent
// row. Only rows 14 and 15 carry a second sample, and only row 30 is left to chance.
const std::array<MatchSoundEntry, kMatchSoundEvents> MatchSoundEvents = {
    /* 0 SFX_GOALFRAME */ Effect({6}, 1, kBallChannel, kFactorBallSpeedTo6),
    /* 1 SFX_BOUNCE */ Effect({1}, 1, kBallChannel, kFactorFallSpeed),
    /* 2 SFX_BALL_STAND */ Effect({5}, 1, kBallChannel, kFactorBallSpeed),
    /* 3 SFX_KICK_ALT */ kKick,
    /* 4 SFX_PASS */ Effect({24, 25, 26}, 3, kBallChannel, 10),
    /* 5 SFX_KICK_LIGHT */ Effect({4}, 1, kBallChannel, 10),
    /* 6 SFX_KICK */ kKick,
    /* 7 SFX_KICK_ALT2 */ kKick,
    /* 8 SFX_WHISTLE_END */ Effect({27, 28}, 2, kWhistleChannel, 8),
    /* 9 SFX_WHISTLE_SHORT */ Effect({31}, 1, kWhistleChannel, 8),
    /* 10 SFX_WHISTLE */ Effect({30}, 1, kWhistleChannel, 8),
    /* 11, 12, 13 */ kSilent,
    kSilent,
    kSilent,
    /* 14 SFX_GOAL_LEVEL */ Crowd({kCheers5}, 1, 10, 0, kPen3),
    /* 15 SFX_GOAL */ Crowd({kCheers2}, 1, 10, 0, kPen4),
    /* 16 SFX_CHEER */ Crowd({kCheers5}, 1, 10),
    /* 17 SFX_CHEER2 */ Crowd({kCheers3}, 1, 10),
    /* 18, 19 */ kSilent,
    kSilent,
    /* 20 SFX_WHISTLE_ALT */ Effect({16, 17}, 2, kWhistleChannel, 8),
    /* 21 */ kSilent,
    /* 22 SFX_SAVE */ Crowd({kCSave1, kCSave2, kCSave3}, 3, 10),
    /* 23 SFX_CLAPS */ kClaps,
    /* 24 SFX_APPLAUSE */ Crowd({kApplaus1, kApplaus2, kApplaus3, kApplaus7, kApplaus8}, 5, 10),
    /* 25 SFX_NEAR_MISS */ Crowd({kMiss1, kMiss3, kMiss4, kMiss5, kMiss6}, 5, 10),
    /* 26 SFX_CATCALL */ Crowd({kCatcall1}, 1, 10),
    /* 27 SFX_CLAPS2 */ kClaps,
    /* 28 SFX_POLITE_CLAP */ Crowd({kPolclap1}, 1, 10),
    /* 29 SFX_PEN_WIN */ Crowd({kPenwin1a}, 1, 10),
    /* 30 SFX_CHEAT */ Crowd({kCheat1}, 1, 10, 20),
    /* 31 SFX_CLAPS_LOOP */ Crowd({kClaps3lp, kClaps4lp}, 2, 8),
    /* 32 SFX_EFFECT0 */ Effect({0}, 1, kBallChannel, 10),
};

// The flag chooses the fade envelope over a plain start. StartExtra draws a row with equal weight,
// so adding one here makes each of the others rarer and requires kAmbientExtras to match.
const std::array<AmbientExtra, kAmbientExtras> AmbientExtras = {{
    {kChant1, true},    {kChant3, false},  {kCzFra3, true},   {kCzFra4, true},    {kCzFra5, true},
    {kRealtnoy, false}, {kTannoy1, false}, {kTannoy2, false}, {kStomps1, true},   {kStomps2, true},
    {kStomps4, true},   {kChant4, true},   {kChant5, true},   {kChant6h, true},   {kChant7b, true},
    {kHorns1, false},   {kHorns2, false},  {kHorns3, false},  {kTexair01, false}, {kTexair02, false},
    {kBand1lp, true},   {kBand2, false},
}};

void PlayMatchSound(int16_t event) {
    // The second ball channel is taken whenever the first is busy, without asking whether it is
    // idle itself. Two ball sounds can thus overlap, and a third cuts in on the second channel.
    const int ballChannel = SndIsChannelIdle(kBallChannelA) != 0 ? kBallChannelA : kBallChannelB;
    if (event < 0 || event >= kMatchSoundEvents) return;
    const MatchSoundEntry& e = MatchSoundEvents[size_t(event)];
    if (e.bank == SoundBankKind::Effects && EffectsLevel > 0) PlayEntry(e, ballChannel, EffectsLevel);
    if (e.bank == SoundBankKind::Crowd && !HighlightsOnly() && CrowdSoundOn != 0 && CrowdSoundLevel > 0)
        PlayEntry(e, ballChannel, CrowdSoundLevel);
}

void StartMatchSound() {
    CrowdLevel = 0;
    CrowdStepToggle = 0;
    if (CrowdSoundOn != 0) {
        const int a = Draw(kPackedBeds);
        int b = Draw(kPackedBeds);
        // Tries for two different beds, but the redraws are bounded, so in rare cases both sides
        // get the same one.
        for (int k = 0; k < kBedRedraws && b == a; ++k) b = Draw(kPackedBeds);
        SndLoad(PreCrowdSoundBank, a);
        SndLoad(PreCrowdSoundBank, b);
        SndPlay(PreCrowdSoundBank, a, kLeftBed, 2 * CrowdSoundLevel, -100);
        SndPlay(PreCrowdSoundBank, b, kRightBed, 2 * CrowdSoundLevel, 100);
        ChantCountdown = Draw(1000) + 300;
        // UpdateCrowd returns at once in this mode, so the volume set here is the one the beds
        // keep.
        if (HighlightsOnly()) {
            SndSetVolume(kLeftBed, kHighlightsBedVolume);
            SndSetVolume(kRightBed, kHighlightsBedVolume);
        }
    }
    SndLoad(IngameSoundBank, -1);
    SfxChannel.fill(SfxChannelRecord{});
    // Taken after the loading, so that the time spent on it does not count towards the first
    // envelope step.
    LastSoundUpdate = int32_t(TickCount.load());
}

void StopMatchSound() {
    for (int c = 0; c < kMatchSoundChannels; ++c)
        if (SfxChannel[size_t(c)].Status != kEnvelopeIdle) SndStop(c);
    SndUnload(IngameSoundBank, -1);
    SndUnload(PreCrowdSoundBank, -1);
    SndStop(-1);
}

// Meant to be called regularly during the match: the crowd's steps and the countdown to the next
// extra count calls, while the envelopes count ticks.
void UpdateCrowd() {
    if (HighlightsOnly()) return;
    if (CrowdSoundOn == 0) {
        // Envelopes already under way still run to their end with the crowd switched off.
        ChUpdate();
        return;
    }
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    // Runs from -70 to 70 across the pitch's width, 0 at its centre.
    const int32_t pan =
        std::clamp((ball.X - g.CentreX) * kPanLimit / (g.PitchWidth / 2), -kPanLimit, kPanLimit);
    // The crowd is loudest with the side in possession in the other half, and the nearer the ball is
    // to a goal line.
    int32_t d = g.HalfwayY - ball.Y;
    // This compares sides only; the half comes from the sign of d below. The two together choose
    // the divisor, 5 for the quiet case and 2 for the loud one.
    const bool ownHalf = m.Possession == m.OpeningSide;
    int32_t k = 0;
    if (d >= 0) {
        d += g.PitchLength / 4;
        k = ownHalf ? 5 : 2;
    } else {
        d -= g.PitchLength / 4;
        k = ownHalf ? 2 : 5;
    }
    // With a pitch length of 1200 and the ball on a goal line, d is 600 + 300 = 900, which makes
    // 150 and then 75 for divisor 2 or 30 for divisor 5. On the halfway line the results are 25
    // and 10.
    const int32_t target = std::abs(d * 100 / (g.PitchLength / 2) / k);
    CrowdStepToggle = CrowdStepToggle != 0 ? 0 : 1;
    // The level moves by one on every second call, so it swells gradually: from 8 to 75 takes 67
    // steps, about 134 calls. The held phase skips this and drops to the floor at the next step.
    if (CrowdStepToggle != 0) {
        if (target > CrowdLevel) ++CrowdLevel;
        if (target < CrowdLevel) --CrowdLevel;
        if (CrowdLevel < kCrowdFloor || m.MatchPhase == kPhaseHeldQuiet) CrowdLevel = kCrowdFloor;
    }
    CrowdLevel = std::min(CrowdLevel, kCrowdTop);
    const int32_t volume = CrowdSoundLevel * CrowdLevel / 10;
    // The bed on the ball's side keeps the full volume and the other one loses the pan's
    // percentage: at pan -70 the right bed plays at 30 percent.
    SndSetVolume(kLeftBed, pan <= 0 ? volume : (100 - pan) * volume / 100);
    SndSetVolume(kRightBed, pan >= 0 ? volume : (100 + pan) * volume / 100);
    if (SndIsChannelIdle(kExtrasChannel) != 0) {
        --ChantCountdown;
        if (ChantCountdown <= 0) StartExtra();
    }
    ChUpdate();
}

// Advances each channel's envelope from fade-in through hold to fade-out. Every active state tests
// for an idle channel first, so a sample that ends early closes its envelope instead of having its
// volume changed further.
void ChUpdate() {
    const int32_t now = int32_t(TickCount.load());
    for (int c = 0; c < kMatchSoundChannels; ++c) {
        SfxChannelRecord& ch = SfxChannel[size_t(c)];
        ch.Time += now - LastSoundUpdate;
        switch (ch.Status) {
            case kEnvelopeIdle: break;
            case kEnvelopeFadeIn:
                if (SndIsChannelIdle(c) != 0) {
                    ch.Status = kEnvelopeIdle;
                } else if (ch.Time < ch.FadeIn) {
                    // Multiplied before the integer division so that the ramp does not collapse to
                    // 0: volume 50 at tick 100 of 200 gives 25.
                    SetChannelVolume(c, ch.Volume * ch.Time / ch.FadeIn);
                } else {
                    ch.Status = kEnvelopeHold;
                    // Each stage counts from 0; ticks beyond the end of the last stage are
                    // dropped.
                    ch.Time = 0;
                    SetChannelVolume(c, ch.Volume);
                }
                break;
            case kEnvelopeHold:
                if (SndIsChannelIdle(c) != 0) {
                    ch.Status = kEnvelopeIdle;
                } else if (ch.Time >= ch.Hold) {
                    ch.Time = 0;
                    ch.Status = kEnvelopeFadeOut;
                }
                break;
            case kEnvelopeFadeOut:
                if (SndIsChannelIdle(c) != 0) {
                    ch.Status = kEnvelopeIdle;
                } else if (ch.Time >= ch.FadeOut) {
                    ch.Status = kEnvelopeIdle;
                    // Stopping the sample frees the channel, which lets the countdown to the next
                    // extra run again.
                    SndStop(c);
                } else {
                    SetChannelVolume(c, ch.Volume * (ch.FadeOut - ch.Time) / ch.FadeOut);
                }
                break;
            default: ABORT("mq\\sfx", "ChUpdate(): unknown status");
        }
    }
    // Updated after the loop, so all channels advance by the same number of ticks.
    LastSoundUpdate = now;
}
