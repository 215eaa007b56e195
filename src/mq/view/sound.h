// The match's sound on eight channels of the platform's mixer: two looping crowd beds panned left and
// right whose loudness follows the play, chants, horns and announcements that come and go, the crowd's
// reactions, the referee's whistles and the ball. The simulation reports events through
// PlayMatchSound; the crowd follows the ball every step. Every choice of a variant, an extra or a bed
// is drawn from ViewRandom, so the sound never moves the match.
//
// Channels: 0 and 1 the beds (left, right), 2 the extras, 4 the whistles, 5 and 6 the ball (5 when it
// is free; 6 also the goal roar), 7 the crowd's reactions; 3 is not used.
#pragma once

#include <array>
#include <cstdint>

constexpr int kMatchSoundChannels = 8;

// The levels of the run (0 .. 10) and whether the crowd is heard; nothing in the match changes them.
extern int16_t EffectsLevel;
extern int16_t CrowdSoundLevel;
extern int16_t CrowdSoundOn;

// A channel's volume envelope: idle, fading in, holding, fading out; times in ticks, the peak on a
// 0 .. 80 scale.
enum : int32_t {
    kEnvelopeIdle = 0,
    kEnvelopeFadeIn = 1,
    kEnvelopeHold = 2,
    kEnvelopeFadeOut = 3,
};
struct SfxChannelRecord {
    int32_t Status = kEnvelopeIdle;
    int32_t Time = 0;
    int32_t FadeIn = 0;
    int32_t Hold = 0;
    int32_t FadeOut = 0;
    int16_t Volume = 0;
    int16_t Pan = 0;
};
extern std::array<SfxChannelRecord, kMatchSoundChannels> SfxChannel;
extern int32_t LastSoundUpdate;

// The crowd's excitement (8 .. 100 once it moves), the every-other-step toggle, and the steps until
// the next extra may start.
extern int32_t CrowdLevel;
extern int32_t CrowdStepToggle;
extern int32_t ChantCountdown;

// An event's sounds: a sample of its bank, drawn with ViewRandom() % count among up to five, on a
// channel at factor x the bank's level; events 14 and 15 start a second sample on channel 6 after it.
enum class SoundBankKind : uint8_t { None, Effects, Crowd };
constexpr int8_t kBallChannel = -1;        // 5, or 6 while 5 plays
constexpr int8_t kFactorBallSpeedTo6 = -1; // min(ball speed, 6)
constexpr int8_t kFactorFallSpeed = -2;    // the whole vertical speed, 0 .. 10
constexpr int8_t kFactorBallSpeed = -3;    // the ball speed, 0 .. 10
struct MatchSoundEntry {
    SoundBankKind bank = SoundBankKind::None;
    int8_t count = 0;
    std::array<int16_t, 5> samples{};
    int8_t channel = 0;
    int8_t factor = 0;
    // Percent of the times it sounds at all, drawn before anything else; 0 always.
    int8_t chance = 0;
    int16_t second = -1;
};
constexpr int16_t kMatchSoundEvents = 33;
extern const std::array<MatchSoundEntry, kMatchSoundEvents> MatchSoundEvents;

// The ambient extras: a crowd sample and whether it fades in and out (else it plays once).
struct AmbientExtra {
    int16_t sample;
    bool faded;
};
constexpr int kAmbientExtras = 22;
extern const std::array<AmbientExtra, kAmbientExtras> AmbientExtras;

void PlayMatchSound(int16_t event);
// The beds and the effects loaded and started (after the channels are set up), and all stopped and
// unloaded at the match's end.
void StartMatchSound();
void StopMatchSound();
// Per step: the crowd follows the ball, an extra may start, the envelopes move.
void UpdateCrowd();
void ChUpdate();
