#include "predict/quietrunning.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && !defined(__clang__)
// GCC 12's AVX-512 header fills its undefined registers from themselves, which its own warnings flag.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#elif defined(__x86_64__)
#include <immintrin.h>
#endif

#include "predict/bytelanes.h"
#include "predict/matchops.h"
#include "predict/quietcontest.h"
#include "predict/sides.h"

namespace {

// The running work of the ball's travel, and when asked each player's tiredness after it, record by
// record: a player's work and tiredness are his own, so one pass does both.
template <bool kThenTiredness> void RunAndTireByRecords(int distance) {
    // While the rosters are kept every record is written through Set, which keeps the counter loads.
    const bool loadsKept = roster_detail::kept;
    const int ballY = BallY;
    const int defendingSide = MatchFlag(MF::DefendingSide);
    for (int side = 0; side < 2; ++side) {
        const int keeper = SimSide(side).Get(PS::Keeper);
        const bool defending = side == defendingSide;
        // Behind the ball as IsBehindBall has it: more than 5 rows on the own goal's side of it.
        const int d = AttackDirection(side);
        const int behind = d * (ballY - 5 * d);
        auto& team = PredictPlayers[static_cast<size_t>(side)];
        const SideRoster& roster = RosterOf(side);
        for (int k = 0; k < roster.count; ++k) {
            const int slot = roster.slots[static_cast<size_t>(k)];
            PredictPlayer& p = team[static_cast<size_t>(slot)];
            if (distance != 0 && slot != keeper) {
                // Both ways worked out and one taken: whether he is behind the ball is anybody's guess.
                const int pace = p.Get(PP::Pace);
                int running = Fresh(side, slot, pace);
                const int urgency = p.Get(PP::Urgency);
                if (urgency < 50) running -= running * ((50 - urgency) / 2) / 100;
                const int v = defending && behind > d * p.Get(PP::PosY) ? pace / 2 : running;
                p.Add(PP::WorkDone, distance * v / 50);
            }
            if constexpr (kThenTiredness) {
                const int counters =
                    loadsKept ? PlayerCounterLoads[static_cast<size_t>(side * kSlotsPerSide + slot)]
                              : CounterLoad(p);
                UpdatePlayerTiredness(p, counters);
            }
        }
    }
}

// The lanes' arithmetic, at every width. Every value met is a whole number below 2^23: a pace of at
// most 255 times a tiredness of at least -32,768, over at most 355; a running value of at most 23,792
// (255 + 32,768 x 255 / 355) times an urgency's slack of at most 25, or times the distance, of at most
// kMaxLaneDistance; a load of at most 44,880 from the counters, 4 x 32,768 from the work and
// 2 x 32,768 from the injury points. There the float product and sum are exact, and the float
// quotient, rounded once, stays on the side of every whole number that the true quotient is on (a
// quotient by b lies at least 1/b from a whole number it is not, wider than half a float step below
// 2^23 / b): truncated, it is the division's. The cap of 60 is a whole number, so capping before
// truncating is capping after. Past kMaxLaneDistance the records are walked instead.
constexpr int kMaxLaneDistance = 352;

#if defined(__SSE2__)
// Four players at a time.
[[gnu::always_inline]] inline __m128i LoadLanes(size_t field, size_t at) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(PlayerLanes.field[field].data() + at));
}
[[gnu::always_inline]] inline void StoreLanes(size_t field, size_t at, __m128i v) {
    _mm_store_si128(reinterpret_cast<__m128i*>(PlayerLanes.field[field].data() + at), v);
}
[[gnu::always_inline]] inline __m128 Real(__m128i v) {
    return _mm_cvtepi32_ps(v);
}
[[gnu::always_inline]] inline __m128i DivideLanes(__m128 n, __m128 d) {
    return _mm_cvttps_epi32(_mm_div_ps(n, d));
}
// As a 16-bit field reads back what was stored in it.
[[gnu::always_inline]] inline __m128i Low16(__m128i v) {
    return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
}
[[gnu::always_inline]] inline __m128i SelectLanes(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// Whole fields of one or two bytes, as SetRecordField stores them.
static_assert(PP::WorkDone.bits.width == 16 && PP::Tiredness.bits.width == 16 &&
              PP::Stamina.bits.width == 8 && PP::Stamina.bits.bytes == 1);

// A field of one or two bytes of the record from the low 16 bits of a lane.
template <int kLane> [[gnu::always_inline]] inline void StoreFromLane(uint8_t* data, PP::F f, __m128i v) {
    const auto value = static_cast<uint32_t>(_mm_extract_epi16(v, 2 * kLane));
    if (f.bits.bytes == 1)
        data[f.bits.byte] = static_cast<uint8_t>(value);
    else
        StoreWord(data + f.bits.byte, 2, value);
}
// Back to the records of the four slots from the first: the work when the ball travelled, the
// tiredness when asked, and the stamina where an injured man lost some. A man off the pitch gets back
// the values his record already holds (the lanes are its copies), which costs less than asking.
template <bool kThenTiredness, bool kRuns, int kLane>
[[gnu::always_inline]] inline void WriteBackLane(std::array<PredictPlayer, kSlotsPerSide>& team, int first,
                                                 __m128i work, __m128i tired, __m128i stamina,
                                                 bool staminaLost) {
    uint8_t* data = team[static_cast<size_t>(first + kLane)].Data.data();
    if constexpr (kRuns) StoreFromLane<kLane>(data, PP::WorkDone, work);
    if constexpr (kThenTiredness) {
        StoreFromLane<kLane>(data, PP::Tiredness, tired);
        if (staminaLost) StoreFromLane<kLane>(data, PP::Stamina, stamina);
    }
}
template <bool kThenTiredness, bool kRuns>
[[gnu::always_inline]] inline void WriteBack(std::array<PredictPlayer, kSlotsPerSide>& team, int first,
                                             __m128i work, __m128i tired, __m128i stamina, bool staminaLost) {
    WriteBackLane<kThenTiredness, kRuns, 0>(team, first, work, tired, stamina, staminaLost);
    WriteBackLane<kThenTiredness, kRuns, 1>(team, first, work, tired, stamina, staminaLost);
    WriteBackLane<kThenTiredness, kRuns, 2>(team, first, work, tired, stamina, staminaLost);
    WriteBackLane<kThenTiredness, kRuns, 3>(team, first, work, tired, stamina, staminaLost);
}

template <bool kThenTiredness, bool kRuns> void RunAndTireByLanes(int distance) {
    // Records written by hand are looked at afresh.
    if (!roster_detail::kept) CopyPlayerLanes();
    const int ballY = BallY;
    const int defendingSide = MatchFlag(MF::DefendingSide);
    const __m128i laneBits = _mm_setr_epi32(1, 2, 4, 8);
    const __m128i zero = _mm_setzero_si128();
    const __m128 travelled = _mm_set1_ps(static_cast<float>(distance));
    for (int side = 0; side < 2; ++side) {
        const SideRoster& roster = RosterOf(side);
        auto& team = PredictPlayers[static_cast<size_t>(side)];
        const __m128i keeper = _mm_set1_epi32(SimSide(side).Get(PS::Keeper));
        const bool defending = side == defendingSide;
        const int d = AttackDirection(side);
        // Nobody of the side attacking is behind the ball.
        const __m128i behind = _mm_set1_epi32(defending ? d * (ballY - 5 * d) : INT32_MIN);
        // How far up the pitch each man stands, seen from his own goal.
        alignas(16) std::array<int32_t, kSlotsPerSide> up{};
        if (kRuns && defending)
            for (size_t slot = 0; slot < kSlotsPerSide; ++slot) up[slot] = d * team[slot].Get(PP::PosY);
        // One group of four slots; the first three straight through, so that their divisions overlap,
        // and the bench's last four only where one of them has come on.
        const auto group = [&](int q) __attribute__((always_inline)) {
            const uint32_t bits = (roster.onPitch >> (4 * q)) & 0xFu;
            const auto at = static_cast<size_t>(side * kSlotsPerSide + 4 * q);
            const __m128i onPitch =
                _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(static_cast<int>(bits)), laneBits), laneBits);
            __m128i work = LoadLanes(PP::kLaneWorkDone, at);
            __m128i tired = zero;
            __m128i stamina = zero;
            bool staminaLost = false;
            if constexpr (kRuns) {
                const __m128i slots = _mm_add_epi32(_mm_set1_epi32(4 * q), _mm_setr_epi32(0, 1, 2, 3));
                const __m128i runs = _mm_andnot_si128(_mm_cmpeq_epi32(slots, keeper), onPitch);
                const __m128i pace = LoadLanes(PP::kLanePace, at);
                const __m128 realPace = Real(pace);
                __m128i running = _mm_sub_epi32(
                    pace, DivideLanes(_mm_mul_ps(Real(LoadLanes(PP::kLaneTiredness, at)), realPace),
                                      _mm_add_ps(realPace, _mm_set1_ps(100.0f))));
                // Half of what urgency lacks of 50, none above: mostly none, and then nothing to divide.
                __m128i slack = _mm_sub_epi32(_mm_set1_epi32(50), LoadLanes(PP::kLaneUrgency, at));
                slack = _mm_srai_epi32(_mm_andnot_si128(_mm_srai_epi32(slack, 31), slack), 1);
                if (_mm_movemask_epi8(_mm_cmpgt_epi32(slack, zero)) != 0)
                    running = _mm_sub_epi32(
                        running, DivideLanes(_mm_mul_ps(Real(running), Real(slack)), _mm_set1_ps(100.0f)));
                const __m128i back = _mm_cmpgt_epi32(
                    behind, _mm_load_si128(reinterpret_cast<const __m128i*>(up.data() + 4 * q)));
                const __m128i v = SelectLanes(back, _mm_srli_epi32(pace, 1), running);
                const __m128i added = DivideLanes(_mm_mul_ps(Real(v), travelled), _mm_set1_ps(50.0f));
                work = SelectLanes(runs, Low16(_mm_add_epi32(work, added)), work);
                StoreLanes(PP::kLaneWorkDone, at, work);
            }
            if constexpr (kThenTiredness) {
                const __m128i injury = LoadLanes(PP::kLaneInjuryState, at);
                const __m128i counters =
                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(PlayerCounterLoads.data() + at));
                const __m128 load = _mm_add_ps(
                    Real(counters),
                    _mm_add_ps(_mm_mul_ps(_mm_add_ps(Real(injury), _mm_set1_ps(1.0f)), Real(work)),
                               _mm_mul_ps(Real(LoadLanes(PP::kLaneInjuryPoints, at)), _mm_set1_ps(2.0f))));
                // An injured man loses stamina as he goes on.
                stamina = LoadLanes(PP::kLaneStamina, at);
                const __m128i four = _mm_set1_epi32(4);
                const __m128i tires =
                    _mm_and_si128(_mm_cmpgt_epi32(injury, zero), _mm_cmpgt_epi32(stamina, four));
                const __m128i newStamina = _mm_sub_epi32(stamina, _mm_and_si128(tires, four));
                const __m128 divisor =
                    _mm_add_ps(_mm_mul_ps(Real(newStamina), _mm_set1_ps(2.0f)), _mm_set1_ps(1.0f));
                // Capped before it is truncated: the cap is a whole number.
                const __m128i tiredness = Low16(_mm_cvttps_epi32(
                    _mm_min_ps(_mm_div_ps(load, divisor), _mm_set1_ps(static_cast<float>(kMaxTiredness)))));
                stamina = SelectLanes(onPitch, newStamina, stamina);
                StoreLanes(PP::kLaneStamina, at, stamina);
                tired = SelectLanes(onPitch, tiredness, LoadLanes(PP::kLaneTiredness, at));
                StoreLanes(PP::kLaneTiredness, at, tired);
                // Only the injured lose stamina.
                staminaLost = _mm_movemask_epi8(_mm_and_si128(tires, onPitch)) != 0;
            }
            WriteBack<kThenTiredness, kRuns>(team, 4 * q, work, tired, stamina, staminaLost);
        };
        group(0);
        group(1);
        group(2);
        if ((roster.onPitch >> 12) != 0) group(3);
    }
}
#endif

#if defined(__x86_64__)
// The wider forms, compiled for the processors that have them and chosen at run time.
#define TB_EIGHT __attribute__((target("avx2")))
#define TB_SIXTEEN __attribute__((target("avx512f")))

// The gathers of PosY address a side's records by slot, in steps of 8 bytes.
static_assert(sizeof(PredictPlayer) % 8 == 0 && sizeof(PredictPlayer) / 8 < 64);
constexpr int kRecordSteps = static_cast<int>(sizeof(PredictPlayer) / 8);
// Tiredness and work lie side by side, so that one word of each record takes both: the tiredness in
// its low half, the work in its high half.
static_assert(PP::Tiredness.bits.byte + 2 == PP::WorkDone.bits.byte);
constexpr size_t kWordByte = PP::Tiredness.bits.byte;
// PosY is read as the low half of the word that starts with it.
static_assert(PP::PosY.bits.byte + 4 <= static_cast<int>(kPredictPlayerSize));

// A field of one or two bytes back to the records of the slots given (as bits), from the side's lanes:
// stamina changes only for the injured, and tiredness, when the ball has not moved, for few.
[[gnu::always_inline]] inline void WriteBackField(std::array<PredictPlayer, kSlotsPerSide>& team,
                                                  uint32_t slots, PP::F f, const int32_t* lanes) {
    for (; slots != 0; slots &= slots - 1) {
        const auto slot = static_cast<size_t>(std::countr_zero(slots));
        uint8_t* data = team[slot].Data.data();
        if (f.bits.bytes == 1)
            data[f.bits.byte] = static_cast<uint8_t>(lanes[slot]);
        else
            StoreWord(data + f.bits.byte, 2, static_cast<uint32_t>(lanes[slot]));
    }
}

// Four players' words (tiredness and work) from the lanes of a 128-bit quarter, one store each.
[[gnu::always_inline]] TB_EIGHT inline void WriteBackWords(std::array<PredictPlayer, kSlotsPerSide>& team,
                                                           size_t first, __m128i words) {
    const auto word = [&](size_t slot, int value) __attribute__((always_inline)) {
        std::memcpy(team[slot].Data.data() + kWordByte, &value, 4);
    };
    word(first, _mm_cvtsi128_si32(words));
    word(first + 1, _mm_extract_epi32(words, 1));
    word(first + 2, _mm_extract_epi32(words, 2));
    word(first + 3, _mm_extract_epi32(words, 3));
}

// Eight players at a time: a side in two 256-bit halves.
[[gnu::always_inline]] TB_EIGHT inline __m256i Load8(size_t field, size_t at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(PlayerLanes.field[field].data() + at));
}
[[gnu::always_inline]] TB_EIGHT inline void Store8(size_t field, size_t at, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(PlayerLanes.field[field].data() + at), v);
}
[[gnu::always_inline]] TB_EIGHT inline __m256 Real8(__m256i v) {
    return _mm256_cvtepi32_ps(v);
}
[[gnu::always_inline]] TB_EIGHT inline __m256i Divide8(__m256 n, __m256 d) {
    return _mm256_cvttps_epi32(_mm256_div_ps(n, d));
}
[[gnu::always_inline]] TB_EIGHT inline __m256i Low16x8(__m256i v) {
    return _mm256_srai_epi32(_mm256_slli_epi32(v, 16), 16);
}

// Where the ball is for the defending side, worked out once a step when it has moved.
struct BallOfStep {
    int defendingSide = -1;
    int d = 0;      // its direction
    int behind = 0; // how far up the pitch, seen from its own goal, a man stands behind the ball
};
template <bool kRuns> [[gnu::always_inline]] inline BallOfStep BallOf() {
    BallOfStep b;
    if constexpr (kRuns) {
        b.defendingSide = MatchFlag(MF::DefendingSide);
        b.d = AttackDirection(b.defendingSide);
        // Behind the ball as IsBehindBall has it: more than 5 rows on the own goal's side of it.
        b.behind = b.d * (BallY - 5 * b.d);
    }
    return b;
}

// What a side's half needs to know of the step.
struct StepOfSide {
    std::array<PredictPlayer, kSlotsPerSide>* team;
    size_t at;        // the side's first lane
    uint32_t onPitch; // slots as bits
    int keeper;
    bool defending;
    int behind;
    int d;
};

template <bool kThenTiredness, bool kRuns>
[[gnu::always_inline]] TB_EIGHT inline void HalfOfSide(const StepOfSide& s, int h, __m256 travelled) {
    const auto first = static_cast<size_t>(8 * h);
    const size_t at = s.at + first;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i laneBits = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    const __m256i onPitch = _mm256_cmpeq_epi32(
        _mm256_and_si256(_mm256_set1_epi32(static_cast<int>((s.onPitch >> first) & 0xFFu)), laneBits),
        laneBits);
    __m256i work = Load8(PP::kLaneWorkDone, at);
    if constexpr (kRuns) {
        const __m256i slots =
            _mm256_add_epi32(_mm256_set1_epi32(8 * h), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i runs =
            _mm256_andnot_si256(_mm256_cmpeq_epi32(slots, _mm256_set1_epi32(s.keeper)), onPitch);
        const __m256i pace = Load8(PP::kLanePace, at);
        const __m256 realPace = Real8(pace);
        __m256i running =
            _mm256_sub_epi32(pace, Divide8(_mm256_mul_ps(Real8(Load8(PP::kLaneTiredness, at)), realPace),
                                           _mm256_add_ps(realPace, _mm256_set1_ps(100.0f))));
        // Half of what urgency lacks of 50, none above: mostly none, and then nothing to divide.
        const __m256i slack = _mm256_srai_epi32(
            _mm256_max_epi32(_mm256_sub_epi32(_mm256_set1_epi32(50), Load8(PP::kLaneUrgency, at)), zero), 1);
        if (_mm256_testz_si256(slack, slack) == 0)
            running = _mm256_sub_epi32(
                running, Divide8(_mm256_mul_ps(Real8(running), Real8(slack)), _mm256_set1_ps(100.0f)));
        __m256i v = running;
        if (s.defending) {
            // How far up the pitch each man stands, seen from his own goal.
            const __m256i records = _mm256_mullo_epi32(slots, _mm256_set1_epi32(kRecordSteps));
            const __m256i y = Low16x8(_mm256_i32gather_epi32(
                reinterpret_cast<const int*>((*s.team)[0].Data.data() + PP::PosY.bits.byte), records, 8));
            const __m256i back =
                _mm256_cmpgt_epi32(_mm256_set1_epi32(s.behind), _mm256_sign_epi32(y, _mm256_set1_epi32(s.d)));
            v = _mm256_blendv_epi8(running, _mm256_srli_epi32(pace, 1), back);
        }
        const __m256i added = Divide8(_mm256_mul_ps(Real8(v), travelled), _mm256_set1_ps(50.0f));
        work = _mm256_blendv_epi8(work, Low16x8(_mm256_add_epi32(work, added)), runs);
        Store8(PP::kLaneWorkDone, at, work);
    }
    const __m256i wasTired = Load8(PP::kLaneTiredness, at);
    __m256i tired = wasTired;
    if constexpr (kThenTiredness) {
        const __m256i injury = Load8(PP::kLaneInjuryState, at);
        const __m256i counters =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(PlayerCounterLoads.data() + at));
        const __m256 load = _mm256_add_ps(
            Real8(counters),
            _mm256_add_ps(_mm256_mul_ps(_mm256_add_ps(Real8(injury), _mm256_set1_ps(1.0f)), Real8(work)),
                          _mm256_mul_ps(Real8(Load8(PP::kLaneInjuryPoints, at)), _mm256_set1_ps(2.0f))));
        // An injured man on the pitch loses stamina as he goes on.
        const __m256i stamina = Load8(PP::kLaneStamina, at);
        const __m256i four = _mm256_set1_epi32(4);
        const __m256i tires = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpgt_epi32(injury, zero), _mm256_cmpgt_epi32(stamina, four)), onPitch);
        const __m256i newStamina = _mm256_sub_epi32(stamina, _mm256_and_si256(tires, four));
        const __m256 divisor =
            _mm256_add_ps(_mm256_mul_ps(Real8(newStamina), _mm256_set1_ps(2.0f)), _mm256_set1_ps(1.0f));
        const __m256i tiredness = Low16x8(_mm256_cvttps_epi32(
            _mm256_min_ps(_mm256_div_ps(load, divisor), _mm256_set1_ps(static_cast<float>(kMaxTiredness)))));
        tired = _mm256_blendv_epi8(tired, tiredness, onPitch);
        Store8(PP::kLaneTiredness, at, tired);
        const auto lost = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(tires)));
        if (lost != 0) [[unlikely]] {
            Store8(PP::kLaneStamina, at, newStamina);
            WriteBackField(*s.team, lost << first, PP::Stamina,
                           PlayerLanes.field[PP::kLaneStamina].data() + s.at);
        }
    }
    if constexpr (!kRuns) {
        // Only the tiredness moves, and for few.
        const auto changed = static_cast<uint32_t>(_mm256_movemask_ps(
                                 _mm256_castsi256_ps(_mm256_cmpeq_epi32(tired, wasTired)))) ^
                             0xFFu;
        WriteBackField(*s.team, changed << first, PP::Tiredness,
                       PlayerLanes.field[PP::kLaneTiredness].data() + s.at);
        return;
    }
    // The tiredness's low half, the work's low half above it.
    const __m256i words = _mm256_blend_epi16(tired, _mm256_slli_epi32(work, 16), 0xAA);
    WriteBackWords(*s.team, first, _mm256_castsi256_si128(words));
    // The bench's last four only where one of them has come on: the others' records keep their values.
    if (h == 0 || (s.onPitch >> 12) != 0)
        WriteBackWords(*s.team, first + 4, _mm256_extracti128_si256(words, 1));
}

[[gnu::always_inline]] inline StepOfSide StepOf(int side, const BallOfStep& ball) {
    StepOfSide s{};
    s.team = &PredictPlayers[static_cast<size_t>(side)];
    s.at = static_cast<size_t>(side * kSlotsPerSide);
    s.onPitch = RosterOf(side).onPitch;
    s.keeper = SimSide(side).Get(PS::Keeper);
    s.defending = side == ball.defendingSide;
    s.d = ball.d;
    s.behind = ball.behind;
    return s;
}

template <bool kThenTiredness, bool kRuns> TB_EIGHT void RunAndTireBy8(int distance) {
    // Records written by hand are looked at afresh.
    if (!roster_detail::kept) CopyPlayerLanes();
    const BallOfStep ball = BallOf<kRuns>();
    const __m256 travelled = _mm256_set1_ps(static_cast<float>(distance));
    for (int side = 0; side < 2; ++side) {
        const StepOfSide s = StepOf(side, ball);
        HalfOfSide<kThenTiredness, kRuns>(s, 0, travelled);
        HalfOfSide<kThenTiredness, kRuns>(s, 1, travelled);
    }
}

// Sixteen players at a time: a side in one 512-bit register, the on-pitch lanes by mask.
[[gnu::always_inline]] TB_SIXTEEN inline __m512i Load16(size_t field, size_t at) {
    return _mm512_loadu_si512(PlayerLanes.field[field].data() + at);
}
[[gnu::always_inline]] TB_SIXTEEN inline void Store16(size_t field, size_t at, __m512i v) {
    _mm512_storeu_si512(PlayerLanes.field[field].data() + at, v);
}
[[gnu::always_inline]] TB_SIXTEEN inline __m512 Real16(__m512i v) {
    return _mm512_cvtepi32_ps(v);
}
[[gnu::always_inline]] TB_SIXTEEN inline __m512i Divide16(__m512 n, __m512 d) {
    return _mm512_cvttps_epi32(_mm512_div_ps(n, d));
}
[[gnu::always_inline]] TB_SIXTEEN inline __m512i Low16x16(__m512i v) {
    return _mm512_srai_epi32(_mm512_slli_epi32(v, 16), 16);
}

// A quarter of the register, kept as such: seen through, each lane stored would be moved down alone.
template <int kQuarter> [[gnu::always_inline]] TB_SIXTEEN inline __m128i Quarter(__m512i v) {
    __m128i q = _mm512_extracti32x4_epi32(v, kQuarter);
    asm("" : "+v"(q));
    return q;
}

template <bool kThenTiredness, bool kRuns> TB_SIXTEEN void RunAndTireBy16(int distance) {
    if (!roster_detail::kept) CopyPlayerLanes();
    const BallOfStep ball = BallOf<kRuns>();
    const __m512 travelled = _mm512_set1_ps(static_cast<float>(distance));
    const __m512i zero = _mm512_setzero_si512();
    const __m512i records =
        _mm512_mullo_epi32(_mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                           _mm512_set1_epi32(kRecordSteps));
    for (int side = 0; side < 2; ++side) {
        const StepOfSide s = StepOf(side, ball);
        auto& team = *s.team;
        const size_t at = s.at;
        const auto onPitch = static_cast<__mmask16>(s.onPitch);
        __m512i work = Load16(PP::kLaneWorkDone, at);
        if constexpr (kRuns) {
            const auto keeper = static_cast<unsigned>(s.keeper);
            const auto runs =
                static_cast<__mmask16>(s.onPitch & ~(keeper < kSlotsPerSide ? 1u << keeper : 0u));
            const __m512i pace = Load16(PP::kLanePace, at);
            const __m512 realPace = Real16(pace);
            __m512i running = _mm512_sub_epi32(
                pace, Divide16(_mm512_mul_ps(Real16(Load16(PP::kLaneTiredness, at)), realPace),
                               _mm512_add_ps(realPace, _mm512_set1_ps(100.0f))));
            const __m512i slack = _mm512_srai_epi32(
                _mm512_max_epi32(_mm512_sub_epi32(_mm512_set1_epi32(50), Load16(PP::kLaneUrgency, at)), zero),
                1);
            if (_mm512_test_epi32_mask(slack, slack) != 0)
                running = _mm512_sub_epi32(
                    running, Divide16(_mm512_mul_ps(Real16(running), Real16(slack)), _mm512_set1_ps(100.0f)));
            __m512i v = running;
            if (s.defending) {
                const __m512i y =
                    Low16x16(_mm512_i32gather_epi32(records, team[0].Data.data() + PP::PosY.bits.byte, 8));
                const __mmask16 back = _mm512_cmpgt_epi32_mask(_mm512_set1_epi32(s.behind),
                                                               _mm512_mullo_epi32(y, _mm512_set1_epi32(s.d)));
                v = _mm512_mask_mov_epi32(running, back, _mm512_srli_epi32(pace, 1));
            }
            const __m512i added = Divide16(_mm512_mul_ps(Real16(v), travelled), _mm512_set1_ps(50.0f));
            work = _mm512_mask_mov_epi32(work, runs, Low16x16(_mm512_add_epi32(work, added)));
            Store16(PP::kLaneWorkDone, at, work);
        }
        const __m512i wasTired = Load16(PP::kLaneTiredness, at);
        __m512i tired = wasTired;
        if constexpr (kThenTiredness) {
            const __m512i injury = Load16(PP::kLaneInjuryState, at);
            const __m512i counters = _mm512_loadu_si512(PlayerCounterLoads.data() + at);
            const __m512 load = _mm512_add_ps(
                Real16(counters),
                _mm512_add_ps(
                    _mm512_mul_ps(_mm512_add_ps(Real16(injury), _mm512_set1_ps(1.0f)), Real16(work)),
                    _mm512_mul_ps(Real16(Load16(PP::kLaneInjuryPoints, at)), _mm512_set1_ps(2.0f))));
            // An injured man on the pitch loses stamina as he goes on.
            const __m512i stamina = Load16(PP::kLaneStamina, at);
            const __m512i four = _mm512_set1_epi32(4);
            const __mmask16 tires = _mm512_mask_cmpgt_epi32_mask(
                _mm512_mask_cmpgt_epi32_mask(onPitch, injury, zero), stamina, four);
            const __m512i newStamina = _mm512_mask_sub_epi32(stamina, tires, stamina, four);
            const __m512 divisor =
                _mm512_add_ps(_mm512_mul_ps(Real16(newStamina), _mm512_set1_ps(2.0f)), _mm512_set1_ps(1.0f));
            const __m512i tiredness = Low16x16(_mm512_cvttps_epi32(_mm512_min_ps(
                _mm512_div_ps(load, divisor), _mm512_set1_ps(static_cast<float>(kMaxTiredness)))));
            tired = _mm512_mask_mov_epi32(tired, onPitch, tiredness);
            Store16(PP::kLaneTiredness, at, tired);
            if (tires != 0) [[unlikely]] {
                Store16(PP::kLaneStamina, at, newStamina);
                WriteBackField(team, tires, PP::Stamina, PlayerLanes.field[PP::kLaneStamina].data() + at);
            }
        }
        if constexpr (!kRuns) {
            // Only the tiredness moves, and for few.
            WriteBackField(team, _mm512_cmpneq_epi32_mask(tired, wasTired), PP::Tiredness,
                           PlayerLanes.field[PP::kLaneTiredness].data() + at);
            continue;
        }
        const __m512i words =
            _mm512_or_si512(_mm512_and_si512(tired, _mm512_set1_epi32(0xFFFF)), _mm512_slli_epi32(work, 16));
        WriteBackWords(team, 0, Quarter<0>(words));
        WriteBackWords(team, 4, Quarter<1>(words));
        WriteBackWords(team, 8, Quarter<2>(words));
        // The bench's last four only where one of them has come on: the others' records keep their values.
        if ((s.onPitch >> 12) != 0) WriteBackWords(team, 12, Quarter<3>(words));
    }
}
#undef TB_EIGHT
#undef TB_SIXTEEN
#endif

// The forms of the three calls: the work alone, the work then the tiredness, and the tiredness alone
// when the ball has not moved.
struct RunningKernels {
    void (*work)(int);
    void (*workThenTiredness)(int);
    void (*tiredness)(int);
};
constexpr RunningKernels kByRecords = {RunAndTireByRecords<false>, RunAndTireByRecords<true>,
                                       RunAndTireByRecords<true>};
#if defined(__SSE2__)
constexpr RunningKernels kBySse2 = {RunAndTireByLanes<false, true>, RunAndTireByLanes<true, true>,
                                    RunAndTireByLanes<true, false>};
#endif
#if defined(__x86_64__)
constexpr RunningKernels kByAvx2 = {RunAndTireBy8<false, true>, RunAndTireBy8<true, true>,
                                    RunAndTireBy8<true, false>};
constexpr RunningKernels kByAvx512 = {RunAndTireBy16<false, true>, RunAndTireBy16<true, true>,
                                      RunAndTireBy16<true, false>};
#endif

const RunningKernels* KernelsOf(RunningKernel kernel) {
    switch (kernel) {
        case RunningKernel::Records: return &kByRecords;
#if defined(__SSE2__)
        case RunningKernel::Sse2: return &kBySse2;
#endif
#if defined(__x86_64__)
        case RunningKernel::Avx2:
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx2") != 0 ? &kByAvx2 : nullptr;
        case RunningKernel::Avx512:
            __builtin_cpu_init();
            return __builtin_cpu_supports("avx512f") != 0 ? &kByAvx512 : nullptr;
#endif
        default: return nullptr;
    }
}

struct KernelInUse {
    RunningKernel kernel;
    const RunningKernels* kernels;
};
// Looked at while the globals are made: eight lanes where the processor has them, else four, else (a
// build without them) the records one by one. Sixteen take fewer
// instructions and less time alone, but a whole match played with them takes longer (measured, about 6%
// on a processor with both), the 512-bit registers slowing the code around them; they are kept for the
// tests and the benchmark.
KernelInUse g_inUse = [] {
    for (const RunningKernel k : {RunningKernel::Avx2, RunningKernel::Sse2})
        if (const RunningKernels* kernels = KernelsOf(k)) return KernelInUse{k, kernels};
    return KernelInUse{RunningKernel::Records, &kByRecords};
}();

template <bool kThenTiredness> void RunAndTire(int distance) {
    const RunningKernels& k =
        distance >= -kMaxLaneDistance && distance <= kMaxLaneDistance ? *g_inUse.kernels : kByRecords;
    if constexpr (!kThenTiredness)
        k.work(distance);
    else if (distance != 0)
        k.workThenTiredness(distance);
    else
        k.tiredness(distance);
}

} // namespace

bool RunningKernelRuns(RunningKernel kernel) {
    return KernelsOf(kernel) != nullptr;
}

bool UseRunningKernel(RunningKernel kernel) {
    const RunningKernels* kernels = KernelsOf(kernel);
    if (kernels == nullptr) return false;
    g_inUse = {kernel, kernels};
    return true;
}

RunningKernel RunningKernelInUse() {
    return g_inUse.kernel;
}

void AddRunningWork(int distance) {
    if (distance == 0) return; // nobody's work changes
    RunAndTire<false>(distance);
}

void AddRunningWorkThenTiredness(int distance) {
    RunAndTire<true>(distance);
}

void AddRunningWorkThenTirednessByRecords(int distance) {
    RunAndTireByRecords<true>(distance);
}
