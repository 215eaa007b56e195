/*
 * Turns the match just played into printable lines, a result hash and running totals. Goals come
 * from each side's block of the match result, while cards come from that block for the 3D engine
 * or from the simulator's player records otherwise. Both are collected as events, sorted by minute
 * and printed, and the card counts gathered along the way feed the figures. Everything reads
 * shared state left by the last match, so the lines and figures must be taken before that state
 * changes, and with the engine that really played.
 */
#include "report.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <span>

#include "database/bitfield.h"
#include "database/funcs.h"
#include "database/handover.h"
#include "predict/predict.h"
#include "query/statehash.h"

namespace {

// Compared with the zero-extended result of Word, so it must stay a positive 32-bit value; a
// signed -1 would not match.
constexpr uint32_t kEndOfGoals = 0xFFFF;
constexpr int kPenaltyGoalType = 5;
constexpr int kOwnGoalType = 7;
constexpr uint8_t kBookingCaution = 1;
constexpr int kSquadPlayers = 16;
const char* const kSideNames[2] = {"home", "away"};

// The minute and side are sort keys; the text is already the complete output line.
struct Event {
    int minute;
    int side;
    std::string text;
};

// Widened to 32 bits, so two counts can be added without wrapping at 65535.
uint32_t Word(const uint8_t* at) {
    return LoadU16(at);
}

// The name lookup takes a team number, so the club is converted first.
std::string TeamName(int16_t club) {
    return TBX_GetTeamName(TBX_GetClubTeamNumber(club));
}

// The goals as the side's block lists them: the scorer is the other side's defender for an own goal.
void AddGoals(std::vector<Event>& events, int side) {
    const uint8_t* block = GetMatchResultSide(side);
    for (int g = 0; g < kMatchResultGoalEvents; ++g) {
        const uint8_t* goal = block + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(g);
        const uint32_t scorer = Word(goal + kGoalEventScorer);
        // A full list has no end marker, so the loop bound stops it instead.
        if (scorer == kEndOfGoals) break;
        // The kind is held in the low five bits; the upper three are masked off, so 0x25 still
        // reads as 5, a penalty.
        const int type = goal[kGoalEventKind] & 0x1F;
        std::string text = std::string("Goal: ") + std::to_string(goal[kGoalEventMinute]) + " " +
                           kSideNames[side] + " " + TBX_GetPlayerSurnameString(static_cast<int16_t>(scorer));
        if (type == kPenaltyGoalType) text += " (penalty)";
        if (type == kOwnGoalType) text += " (own goal)";
        events.push_back({goal[kGoalEventMinute], side, text});
    }
}

// The minute a sent-off player is listed at, else the minute he went off.
int DismissalMinute(int side, int slot) {
    PredictSide& s = SimSide(side);
    // The count is capped at the number of entries, so a larger count cannot read past the list.
    for (int k = 0; k < std::min<int>(s.Get(PS::Dismissals), kDismissalEntries); ++k)
        if (s.DismissalEntry(k)[0] == slot) return s.DismissalEntry(k)[1];
    return SimPlayer(side, slot).Get(PP::TimeOff);
}

// Booked twice: a yellow at the first booking and a red at the second.
void AddCards(std::vector<Event>& events, int side, int* yellows, int* reds) {
    // State 1 gives a yellow, 2 a yellow and a red, and 3 a red alone. The totals are added to,
    // not reset, so one pair of counters can serve both sides.
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsFilledSlot(side, slot)) continue;
        const PredictPlayer& p = SimPlayer(side, slot);
        const int card = p.Get(PP::CardState);
        if (card == 0) continue;
        const std::string who = std::string(kSideNames[side]) + " " + (p.Name ? p.Name : "");
        const auto add = [&](int minute, const char* colour) {
            // No card is listed before minute 1, even where the record holds 0.
            minute = std::max(1, minute);
            events.push_back({minute, side, "Card: " + std::to_string(minute) + " " + who + " " + colour});
        };
        if (card == 1 || card == 2) {
            add(p.Get(PP::CardMinute), "yellow");
            ++*yellows;
        }
        if (card == 2 || card == 3) {
            add(DismissalMinute(side, slot), "red");
            ++*reds;
        }
    }
}

// The 3D match's cards as the result gives them: each player's discipline, and the booking list's
// minutes, its cautions (of the players booked once) in squad order and then its sendings-off as they
// came, taken here by the players sent off in squad order. A player sent off for a second booking shows
// both cards at the minute of the second.
void AddResultCards(std::vector<Event>& events, int side, int* yellows, int* reds) {
    const uint8_t* block = GetMatchResultSide(side);
    std::vector<int> cautions, sendingsOff;
    for (int k = 0; k < kMatchResultBookings; ++k) {
        const uint8_t* entry = block + kMatchResultBookingList + 2 * static_cast<size_t>(k);
        // The second byte is read as signed: zero or anything from 0x80 up ends the list. Of the
        // values left, 1 is a caution and the rest are sendings-off.
        if (static_cast<int8_t>(entry[1]) <= 0) break;
        (entry[1] == kBookingCaution ? cautions : sendingsOff).push_back(entry[0]);
    }
    // Each list has its own cursor, since the entries are matched to players by order alone.
    // Skipping a player who has a card would shift the minutes of those after him.
    size_t nextCaution = 0, nextSendingOff = 0;
    for (int index = 0; index < kSquadPlayers; ++index) {
        const uint8_t* r = block + kMatchResultPlayerResults + kPlayerResultSize * static_cast<size_t>(index);
        const uint32_t discipline = Word(r + kPlayerResultCards);
        if (discipline == 0 || discipline > 3) continue;
        const auto id = static_cast<int16_t>(Word(r + kPlayerResultStats + kStatsPlayerId));
        const std::string who = std::string(kSideNames[side]) + " " + TBX_GetPlayerSurnameString(id);
        const auto add = [&](std::vector<int>& minutes, size_t& next, const char* colour) {
            // When the list has run out of minutes the card is still reported, at minute 1.
            const int minute = std::max(1, next < minutes.size() ? minutes[next] : 0);
            events.push_back({minute, side, "Card: " + std::to_string(minute) + " " + who + " " + colour});
        };
        if (discipline == 1) {
            add(cautions, nextCaution, "yellow");
            ++nextCaution;
            ++*yellows;
            continue;
        }
        if (discipline == 2) {
            // The cursor stays put here so that the red below takes the same minute. With
            // sendings-off at 30 and 75, a first player with discipline 2 gets yellow 30 and red
            // 30, and a next one with 3 gets red 75.
            add(sendingsOff, nextSendingOff, "yellow");
            ++*yellows;
        }
        add(sendingsOff, nextSendingOff, "red");
        ++nextSendingOff;
        ++*reds;
    }
}

void AddCardsOf(MatchEngine engine, std::vector<Event>& events, int side, int* yellows, int* reds) {
    if (engine == MatchEngine::ThreeD)
        AddResultCards(events, side, yellows, reds);
    else
        AddCards(events, side, yellows, reds);
}

void SortByMinute(std::vector<Event>& events) {
    // Home comes before away within a minute, and stability keeps the order of adding beyond that,
    // so a yellow stays ahead of the red added after it for the same player and minute.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.minute != b.minute ? a.minute < b.minute : a.side < b.side;
    });
}

} // namespace

std::vector<std::string> MatchLines(int16_t home, int16_t away, MatchEngine engine) {
    const uint32_t homeGoals = Word(GetMatchResultSide(0) + kMatchResultGoals);
    const uint32_t awayGoals = Word(GetMatchResultSide(1) + kMatchResultGoals);
    std::vector<std::string> lines;
    lines.push_back("Score: " + TeamName(home) + " " + std::to_string(homeGoals) + "-" +
                    std::to_string(awayGoals) + " " + TeamName(away));
    // Goals and cards are sorted apart, so every goal line precedes the first card line whatever
    // the minutes.
    std::vector<Event> goals;
    AddGoals(goals, 0);
    AddGoals(goals, 1);
    SortByMinute(goals);
    std::vector<Event> cards;
    int yellows = 0, reds = 0;
    AddCardsOf(engine, cards, 0, &yellows, &reds);
    AddCardsOf(engine, cards, 1, &yellows, &reds);
    SortByMinute(cards);
    for (const Event& e : goals) lines.push_back(e.text);
    for (const Event& e : cards) lines.push_back(e.text);
    return lines;
}

std::string HashLine() {
    char text[40];
    // The label takes 18 characters and the padded hash 16, which with the terminator fits the 40
    // bytes.
    std::snprintf(text, sizeof text, "MatchResult hash: %016" PRIx64,
                  Fnv1a64(std::span<const uint8_t>(GetMatchResult(), kMatchResultSize)));
    return text;
}

MatchFigures FiguresOfLastMatch(MatchEngine engine) {
    MatchFigures f;
    const uint8_t* home = GetMatchResultSide(0);
    const uint8_t* away = GetMatchResultSide(1);
    // The score comes from the stored count, not from the goal list, which holds a limited number
    // of entries; penalties and own goals are counted from the list.
    f.homeGoals = static_cast<int>(Word(home + kMatchResultGoals));
    f.awayGoals = static_cast<int>(Word(away + kMatchResultGoals));
    for (const uint8_t* s : {home, away}) {
        f.shots +=
            static_cast<int>(Word(s + kMatchResultShotsOnTarget) + Word(s + kMatchResultShotsOffTarget));
        f.corners += static_cast<int>(Word(s + kMatchResultCorners));
        for (int g = 0; g < kMatchResultGoalEvents; ++g) {
            const uint8_t* goal = s + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(g);
            if (Word(goal + kGoalEventScorer) == kEndOfGoals) break;
            const int type = goal[kGoalEventKind] & 0x1F;
            f.penaltyGoals += type == kPenaltyGoalType ? 1 : 0;
            f.ownGoals += type == kOwnGoalType ? 1 : 0;
        }
    }
    // The events are thrown away; the call is made for the counts, so they agree with the printed
    // cards.
    std::vector<Event> cards;
    AddCardsOf(engine, cards, 0, &f.yellows, &f.reds);
    AddCardsOf(engine, cards, 1, &f.yellows, &f.reds);
    return f;
}

// Call once after each match: a second call would count the same result again.
void MatchSummary::Add(MatchEngine engine) {
    const MatchFigures f = FiguresOfLastMatch(engine);
    ++matches_;
    goals_ += f.homeGoals + f.awayGoals;
    homeWins_ += f.homeGoals > f.awayGoals ? 1 : 0;
    draws_ += f.homeGoals == f.awayGoals ? 1 : 0;
    awayWins_ += f.homeGoals < f.awayGoals ? 1 : 0;
    shots_ += f.shots;
    corners_ += f.corners;
    yellows_ += f.yellows;
    reds_ += f.reds;
    homeGoals_ += f.homeGoals;
    awayGoals_ += f.awayGoals;
    penaltyGoals_ += f.penaltyGoals;
    ownGoals_ += f.ownGoals;
}

std::string MatchSummary::Line() const {
    // With no matches the divisor is 1, so the means print as 0.00 instead of dividing by zero.
    // Wins and draws are printed as totals, the rest per match: 8 goals in 3 matches show as 2.67.
    const double n = matches_ > 0 ? matches_ : 1;
    char text[384];
    std::snprintf(text, sizeof text,
                  "Summary: %d matches, goals per match %.2f, home wins %" PRId64 ", draws %" PRId64
                  ", away wins %" PRId64 ", shots %.2f, corners %.2f, yellows %.2f, reds %.2f, home goals "
                  "%.2f, away goals %.2f, penalty goals %.2f, own goals %.2f",
                  matches_, static_cast<double>(goals_) / n, homeWins_, draws_, awayWins_,
                  static_cast<double>(shots_) / n, static_cast<double>(corners_) / n,
                  static_cast<double>(yellows_) / n, static_cast<double>(reds_) / n,
                  static_cast<double>(homeGoals_) / n, static_cast<double>(awayGoals_) / n,
                  static_cast<double>(penaltyGoals_) / n, static_cast<double>(ownGoals_) / n);
    return text;
}
