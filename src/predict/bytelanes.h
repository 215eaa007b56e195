// Small kernels over a side's sixteen places or a player's stats and skills, each byte or word a lane.
// Each comes as a plain form, compiled on every build and the reference the tests hold the other to,
// and an SSE2 form where the build has it (every x86-64 build, whose baseline it is); the name without
// a suffix is the form the build runs.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "predict/matchops.h"
#include "predict/predict.h"

// The 28 stats of a PlayerInfo (little-endian signed words) as bytes, each clamped to 0 .. 255: stat k at
// byte k below 24 and at byte k + 4 from there, bytes 24 .. 27 repeating stats 20 .. 23.
constexpr int kStatWords = 28;
constexpr size_t StatByteAt(int stat) {
    return stat < 24 ? static_cast<size_t>(stat) : static_cast<size_t>(stat) + 4;
}
inline void StatBytesPlain(const uint8_t* words, std::array<uint8_t, 32>& bytes) {
    for (size_t b = 0; b < bytes.size(); ++b) {
        const size_t stat = b < 24 ? b : b - 4;
        const auto value = static_cast<int16_t>(words[2 * stat] | (words[2 * stat + 1] << 8));
        bytes[b] = static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
    }
}
#if defined(__SSE2__)
[[gnu::always_inline]] inline void StatBytesSse2(const uint8_t* words, std::array<uint8_t, 32>& bytes) {
    // Saturating to unsigned bytes is the clamp; the last load overlaps the one before it so as to stay
    // inside the stats.
    const auto load = [words](size_t stat) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 2 * stat));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes.data()), _mm_packus_epi16(load(0), load(8)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes.data() + 16), _mm_packus_epi16(load(16), load(20)));
}
#endif
[[gnu::always_inline]] inline void StatBytes(const uint8_t* words, std::array<uint8_t, 32>& bytes) {
#if defined(__SSE2__)
    StatBytesSse2(words, bytes);
#else
    StatBytesPlain(words, bytes);
#endif
}

// What a player's byte counters weigh in his tiredness load, field by field.
inline int CounterLoadPlain(const PredictPlayer& p) {
    using namespace PP;
    return (p.Get(ShotsHeld) + p.Get(ShotsParried) + p.Get(ShotsTipped)) * 40 +
           (p.Get(PoorCrosses) + p.Get(CompletedPasses) + p.Get(PoorPasses) + p.Get(UsefulCrosses)) * 3 +
           p.Get(CrossesHeld) * 30 + p.Get(SafeClearances1) * 4 +
           (p.Get(TackleAttempts) + p.Get(ChallengesAvoided)) * 5;
}
namespace tiredness_detail {
// The weighed counters lie within 24 bytes from CompletedPasses; the weights by byte from there. The
// sum reads 32 bytes of the record.
constexpr int kFirst = PP::CompletedPasses.bits.byte;
constexpr int kSpan = 24;
inline constexpr std::array<int16_t, kSpan> kWeights = [] {
    std::array<int16_t, kSpan> w{};
    for (int byte = 0; byte < static_cast<int>(kPredictPlayerSize); ++byte) {
        const int16_t weight = PP::kCounterWeights[static_cast<size_t>(byte)];
        if (weight == 0) continue;
        if (byte < kFirst || byte >= kFirst + kSpan) throw "out of span";
        w[static_cast<size_t>(byte - kFirst)] = weight;
    }
    return w;
}();
static_assert(kFirst + 32 <= static_cast<int>(kPredictPlayerSize));
} // namespace tiredness_detail
#if defined(__SSE2__)
// The same sum, the counters weighed side by side.
[[gnu::always_inline]] inline int CounterLoadSse2(const PredictPlayer& p) {
    using namespace tiredness_detail;
    const uint8_t* at = p.Data.data() + kFirst;
    const auto* w = reinterpret_cast<const __m128i*>(kWeights.data());
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
    __m128i sum = _mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(low, zero), _mm_loadu_si128(w)),
                                _mm_madd_epi16(_mm_unpackhi_epi8(low, zero), _mm_loadu_si128(w + 1)));
    sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi8(high, zero), _mm_loadu_si128(w + 2)));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0x4E));
    sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, 0xB1));
    return _mm_cvtsi128_si32(sum);
}
#endif
// The load of the form the build runs: the step's end asks it of every player.
inline int CounterLoad(const PredictPlayer& p) {
#if defined(__SSE2__)
    return CounterLoadSse2(p);
#else
    return CounterLoadPlain(p);
#endif
}

// The roles of each line of the contest (0 nearest the side's own goal .. 5): the lowest and the highest.
inline constexpr std::array<std::array<int, 2>, 6> kLineRoles = {
    {{0, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 5}}};

// Which of the roster's placed men (by roster index, as bits) have a role of the line, and for each of
// the sixteen places the depth it stands at: the ball's row for a man of the line, the place's own depth
// for the others. A role byte of 128 or more is of no line.
inline uint32_t LineMembersPlain(const SideRoster& roster, int line, int ballY,
                                 std::array<int16_t, kSlotsPerSide>& ys) {
    const auto& roles = kLineRoles[static_cast<size_t>(line)];
    const auto lowRole = static_cast<unsigned>(roles[0]);
    const auto roleSpan = static_cast<unsigned>(roles[1] - roles[0]);
    uint32_t inLine = 0;
    for (size_t k = 0; k < kSlotsPerSide; ++k) {
        const uint32_t in = static_cast<unsigned>(roster.roles[k]) - lowRole <= roleSpan ? 1u : 0u;
        inLine |= in << k;
        ys[k] = in != 0 ? static_cast<int16_t>(ballY) : roster.depths[k];
    }
    return inLine & ((1u << roster.placed) - 1u);
}
#if defined(__SSE2__)
namespace line_lanes {
// By line, each lane the lowest role of the line less one, then the highest plus one, as signed bytes.
alignas(16) inline constexpr std::array<std::array<std::array<int8_t, 16>, 2>, 6> kBounds = [] {
    std::array<std::array<std::array<int8_t, 16>, 2>, 6> b{};
    for (size_t line = 0; line < b.size(); ++line) {
        b[line][0].fill(static_cast<int8_t>(kLineRoles[line][0] - 1));
        b[line][1].fill(static_cast<int8_t>(kLineRoles[line][1] + 1));
    }
    return b;
}();
} // namespace line_lanes
[[gnu::always_inline]] inline uint32_t LineMembersSse2(const SideRoster& roster, int line, int ballY,
                                                       std::array<int16_t, kSlotsPerSide>& ys) {
    static_assert(kSlotsPerSide == 16);
    // Compared as signed bytes: a role byte of 128 or more is below every line as it is above them as a
    // word.
    const auto& bounds = line_lanes::kBounds[static_cast<size_t>(line)];
    const __m128i roleBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roster.roles.data()));
    const __m128i below = _mm_load_si128(reinterpret_cast<const __m128i*>(bounds[0].data()));
    const __m128i above = _mm_load_si128(reinterpret_cast<const __m128i*>(bounds[1].data()));
    const __m128i in = _mm_and_si128(_mm_cmpgt_epi8(roleBytes, below), _mm_cmpgt_epi8(above, roleBytes));
    const auto inLine = static_cast<uint32_t>(_mm_movemask_epi8(in));
    const __m128i ball = _mm_set1_epi16(static_cast<int16_t>(ballY));
    const auto half = [&](__m128i in16, size_t first) __attribute__((always_inline)) {
        const __m128i depths =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(roster.depths.data() + first));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ys.data() + first),
                         _mm_or_si128(_mm_and_si128(in16, ball), _mm_andnot_si128(in16, depths)));
    };
    half(_mm_unpacklo_epi8(in, in), 0);
    half(_mm_unpackhi_epi8(in, in), 8);
    return inLine & ((1u << roster.placed) - 1u);
}
#endif
[[gnu::always_inline]] inline uint32_t LineMembers(const SideRoster& roster, int line, int ballY,
                                                   std::array<int16_t, kSlotsPerSide>& ys) {
#if defined(__SSE2__)
    return LineMembersSse2(roster, line, ballY, ys);
#else
    return LineMembersPlain(roster, line, ballY, ys);
#endif
}

// The roster's placed men (by roster index, as bits) whose place (their entry) has carries above 0.
inline uint32_t CarrierMembersPlain(const SideRoster& roster, const std::array<int16_t, kStarters>& carries) {
    uint32_t members = 0;
    for (int k = 0; k < roster.placed; ++k) {
        const auto place = static_cast<unsigned>(roster.entries[static_cast<size_t>(k)]);
        members |= (place < kStarters && carries[place] > 0 ? 1u : 0u) << k;
    }
    return members;
}
#if defined(__SSE2__)
[[gnu::always_inline]] inline uint32_t CarrierMembersSse2(const SideRoster& roster,
                                                          const std::array<int16_t, kStarters>& carries) {
    static_assert(kStarters == 11 && kSlotsPerSide == 16);
    // The places with carries as bits: places 0 .. 7 and 3 .. 10 side by side.
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(carries.data()));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(carries.data() + 3));
    const auto bytes = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(low, zero), _mm_cmpgt_epi16(high, zero))));
    uint32_t places = (bytes & 0xFFu) | ((bytes >> 8) << 3);
    // The men of each such place, all sixteen at once.
    const __m128i entries = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roster.entries.data()));
    uint32_t members = 0;
    for (; places != 0; places &= places - 1) {
        const __m128i place = _mm_set1_epi8(static_cast<char>(std::countr_zero(places)));
        members |= static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(entries, place)));
    }
    return members & ((1u << roster.placed) - 1u);
}
#endif
[[gnu::always_inline]] inline uint32_t CarrierMembers(const SideRoster& roster,
                                                      const std::array<int16_t, kStarters>& carries) {
#if defined(__SSE2__)
    return CarrierMembersSse2(roster, carries);
#else
    return CarrierMembersPlain(roster, carries);
#endif
}

// The eleven skills a side's set-up stretches against the best of both sides, each one byte of the
// record, all within the 16 bytes from kScaledFirst.
inline constexpr PP::F kScaledSkills[] = {PP::Shooting, PP::Passing, PP::Tackling, PP::Keeping,
                                          PP::Control,  PP::Dribble, PP::Agility,  PP::Composure,
                                          PP::Power,    PP::Heading, PP::Deadball};
constexpr size_t kScaledFirst = 3;
static_assert([] {
    for (const PP::F f : kScaledSkills)
        if (f.bits.width != 8 || f.bits.bytes != 1 || f.isSigned || f.bits.byte < kScaledFirst ||
            f.bits.byte >= kScaledFirst + 16)
            return false;
    return kScaledFirst + 16 <= kPredictPlayerSize;
}());

// Each skill of the first `masked` players times 90 over the best of all `count` at it, plus 1, in
// single precision and truncated; a skill nobody has stays as it is.
inline void StretchSkillsPlain(PredictPlayer* const* players, int count, int masked) {
    for (const PP::F skill : kScaledSkills) {
        const size_t at = skill.bits.byte;
        int largest = 0;
        for (int k = 0; k < count; ++k) largest = std::max<int>(largest, players[k]->Data[at]);
        if (largest == 0) continue;
        const float factor = 90.0f / static_cast<float>(largest);
        for (int k = 0; k < masked; ++k) {
            uint8_t& value = players[k]->Data[at];
            const float scaled = static_cast<float>(value) * factor + 1.0f;
            value = static_cast<uint8_t>(std::clamp(static_cast<int>(scaled), 0, 255));
        }
    }
}
#if defined(__SSE2__)
namespace skill_lanes {
// The lanes of the 16 bytes from kScaledFirst that are skills.
alignas(16) inline constexpr std::array<uint8_t, 16> kLanes = [] {
    std::array<uint8_t, 16> lanes{};
    for (const PP::F f : kScaledSkills) lanes[f.bits.byte - kScaledFirst] = 0xFF;
    return lanes;
}();
} // namespace skill_lanes
// The same, every skill of a player at once: the same single-precision steps in each lane.
inline void StretchSkillsSse2(PredictPlayer* const* players, int count, int masked) {
    const auto bytesOf = [](PredictPlayer* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p->Data.data() + kScaledFirst));
    };
    const __m128i zero = _mm_setzero_si128();
    __m128i largest = zero;
    for (int k = 0; k < count; ++k) largest = _mm_max_epu8(largest, bytesOf(players[k]));
    // A skill nobody has stays as it is, as do the bytes between the skills.
    const __m128i scaledLanes =
        _mm_andnot_si128(_mm_cmpeq_epi8(largest, zero),
                         _mm_load_si128(reinterpret_cast<const __m128i*>(skill_lanes::kLanes.data())));
    if (_mm_movemask_epi8(scaledLanes) == 0) return;
    const auto quarter = [zero](__m128i bytes, int q) __attribute__((always_inline)) {
        const __m128i words = q < 2 ? _mm_unpacklo_epi8(bytes, zero) : _mm_unpackhi_epi8(bytes, zero);
        return _mm_cvtepi32_ps((q & 1) == 0 ? _mm_unpacklo_epi16(words, zero)
                                            : _mm_unpackhi_epi16(words, zero));
    };
    const __m128 ninety = _mm_set1_ps(90.0f);
    const __m128 one = _mm_set1_ps(1.0f);
    // Lanes of a skill nobody has divide by nought; they are not written back.
    const __m128 factor0 = _mm_div_ps(ninety, quarter(largest, 0));
    const __m128 factor1 = _mm_div_ps(ninety, quarter(largest, 1));
    const __m128 factor2 = _mm_div_ps(ninety, quarter(largest, 2));
    const __m128 factor3 = _mm_div_ps(ninety, quarter(largest, 3));
    const auto scale = [&](__m128i bytes, int q, __m128 factor) __attribute__((always_inline)) {
        return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(quarter(bytes, q), factor), one));
    };
    for (int k = 0; k < masked; ++k) {
        PredictPlayer* p = players[k];
        const __m128i bytes = bytesOf(p);
        // At most 91 in every written lane: the packs keep it whole.
        const __m128i packed =
            _mm_packus_epi16(_mm_packs_epi32(scale(bytes, 0, factor0), scale(bytes, 1, factor1)),
                             _mm_packs_epi32(scale(bytes, 2, factor2), scale(bytes, 3, factor3)));
        const __m128i merged =
            _mm_or_si128(_mm_and_si128(scaledLanes, packed), _mm_andnot_si128(scaledLanes, bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p->Data.data() + kScaledFirst), merged);
    }
}
#endif
inline void StretchSkills(PredictPlayer* const* players, int count, int masked) {
#if defined(__SSE2__)
    StretchSkillsSse2(players, count, masked);
#else
    StretchSkillsPlain(players, count, masked);
#endif
}
