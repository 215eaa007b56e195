/*
 * Steps the referee and the linesmen through their states, one handler call each per update.
 * OfficialsUpdate loads an official's place into the current-figure globals, calls the handler for
 * his State and stores the moved place back. Handlers change state through SetPlayerState or
 * PlayClipThen. Word, caution and sending-off follow one course over many updates: find the
 * offender, sprint to him, mark the arrival in a Shown flag, play the clip, then clear the action.
 * A second caution leads straight into the sending-off.
 */
#include "mq/sim/officials.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "platform/debug.h"

namespace {

constexpr const char* kModule = "mq\\officials";

// Takes the ball's height out of the distance tests as long as the ball stays below 1000.
constexpr int16_t kAnyHeight = 1000;
constexpr int16_t kTwoYards = 32;
constexpr int16_t kNear = 9;
constexpr int16_t kCornerPlace = 3;
constexpr int16_t kFollowOffset = 200;
constexpr int16_t kLineOffset = 32;
constexpr int16_t kSpotOffset = 64;
// Direction 64 points to larger X, so the linesman outside the left touchline looks onto the pitch
// with it; 192 is the opposite way for the right.
constexpr int16_t kFacePitchLeft = 64;
constexpr int16_t kFacePitchRight = 192;

constexpr int16_t kClipJog = 10;
constexpr int16_t kJogRestart = 31;
constexpr int16_t kClipSprint = 12;
constexpr int16_t kJogSpeed = 64;
constexpr int16_t kSprintSpeed = 140;
constexpr int16_t kClipSideStep = 63;
constexpr int16_t kClipPatrol = 64;
constexpr int16_t kClipThrowInOpening = 66;
constexpr int16_t kClipThrowInOther = 65;
constexpr int16_t kClipFlag = 67;
constexpr int16_t kClipBooking = 60;
constexpr int16_t kClipWord = 62;
constexpr int16_t kSignalSteps = 180;
constexpr int16_t kSignalYellow = 10;
constexpr int16_t kSignalRed = 11;
constexpr int16_t kOffenderReached = 80;
constexpr int32_t kCardHighlightDelay = 200;
constexpr uint8_t kBookingCaution = 1;
constexpr uint8_t kBookingSendingOff = 3;

constexpr int16_t kPhaseOpenPlay = 0;
constexpr int16_t kPhaseThrowInTaken = 6;
constexpr int16_t kPhaseCornerTaken = 8;
constexpr int16_t kPhaseAwaitCentreKick = 10;
constexpr int16_t kPhaseCentreKickReady = 11;
constexpr int16_t kPhasePeriodStart = 25;

MatchPlayerRecord& Fig(int16_t figure) {
    return MatchPlayer[static_cast<size_t>(figure)];
}

int16_t Yards(int n) {
    return static_cast<int16_t>(n * PitchGeometry.Yard);
}

// The official keeps his place, since OfficialsUpdate writes back the globals it loaded.
void OfficialNothing(int16_t) {}

// One step towards (x, y): jogging, or sprinting to an offender. The direction is kept in BallDirection.
void RunToward(int16_t figure, int32_t x, int32_t y, bool sprint) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t dir = DirectionTo(m.CurrentX, m.CurrentY, x, y);
    // RefereeWhistle later takes its facing from here.
    f.BallDirection = static_cast<uint16_t>(dir);
    // The step below goes along Facing, not along dir, so he runs a curve until the turn is
    // complete.
    TurnTowards(figure, dir);
    if (sprint) {
        LoopClip(figure, kClipSprint, 1, 0);
        MoveForward(figure, kSprintSpeed, 1);
    } else {
        LoopClip(figure, kClipJog, 1, kJogRestart);
        MoveForward(figure, kJogSpeed, 1);
    }
    ++m.PlayersMoving;
}

// Still coming out of the tunnel he runs straight onto the pitch first.
void RunOnto(int16_t figure, int32_t x, int32_t y) {
    const MatchStateRecord& m = MatchState;
    // Keeping his own Y as the target makes him run straight along X until he has passed TunnelX;
    // only then does the real target count.
    if (m.CurrentX < PitchGeometry.TunnelX)
        RunToward(figure, x, m.CurrentY, false);
    else
        RunToward(figure, x, y, false);
}

void FaceBall(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    TurnStep(figure, DirectionTo(m.CurrentX, m.CurrentY, ball.X, ball.Y));
}

// Only turns on the spot; the change to the bench state comes when he already stands within 9
// units of the tunnel on both axes.
void RefereeFaceTunnel(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    TurnStep(figure, DirectionTo(m.CurrentX, m.CurrentY, g.TunnelX, g.TunnelY));
    if (FarFromPoint(g.TunnelX, g.TunnelY, kNear, kAnyHeight) == 0) SetPlayerState(figure, kOfficialToBench);
}

void LinesmanToTunnel(int16_t figure) {
    const PitchGeometryRecord& g = PitchGeometry;
    if (FarFromPoint(g.TunnelX, g.TunnelY, kNear, kAnyHeight) == 0) {
        // The run to the bench starts with the next update, as this one returns without moving
        // him.
        SetPlayerState(figure, kOfficialToBench);
        return;
    }
    RunToward(figure, g.TunnelX, g.TunnelY, false);
}

void OfficialToBench(int16_t figure) {
    const PitchGeometryRecord& g = PitchGeometry;
    if (FarFromPoint(g.BenchX, g.TunnelY, kNear, kAnyHeight) == 0) {
        // He stays in this state at the bench; each further update ends here without a step.
        Fig(figure).Frame = -1;
        return;
    }
    RunToward(figure, g.BenchX, g.TunnelY, false);
}

// A linesman's signal: he faces the pitch, plays the clip once and goes back to his patrol.
void LinesmanSignal(int16_t figure, int16_t facing, int16_t clip, int16_t patrol) {
    // Set on every step of the signal, so he turns to the pitch at once instead of by degrees.
    Fig(figure).Facing = facing;
    PlayClipThen(figure, clip, 1, patrol);
}

void FlagLeft(int16_t figure) {
    LinesmanSignal(figure, kFacePitchLeft, kClipFlag, kLinesmanPatrolLeft);
}

void FlagRight(int16_t figure) {
    LinesmanSignal(figure, kFacePitchRight, kClipFlag, kLinesmanPatrolRight);
}

bool OpeningSideHasIt() {
    return MatchState.Possession == MatchState.OpeningSide;
}

void ThrowInLeft(int16_t figure) {
    LinesmanSignal(figure, kFacePitchLeft, OpeningSideHasIt() ? kClipThrowInOpening : kClipThrowInOther,
                   kLinesmanPatrolLeft);
}

void ThrowInRight(int16_t figure) {
    // The clips are swapped against ThrowInLeft because this linesman faces the opposite way.
    LinesmanSignal(figure, kFacePitchRight, OpeningSideHasIt() ? kClipThrowInOther : kClipThrowInOpening,
                   kLinesmanPatrolRight);
}

// The offender the referee deals with, or -1 when there is none on the pitch to deal with.
int16_t Offender() {
    const int16_t o = MatchState.OffenderFig;
    // The range is tested first, so OnPitch is asked only about a player figure.
    return o >= 0 && o < kPlayerFigures && OnPitch(o) ? o : int16_t(-1);
}

// shown is the caller's own flag (WordShown, CautionShown or SendOffShown). Clearing it makes the
// next offence begin with the arrival step again.
void ActionDone(uint8_t& shown) {
    MatchState.RefereeAction = 0;
    MatchState.CameraFigure = kBallFigure;
    shown = 0;
}

// The offender the referee goes to, the camera on the referee; with nobody on the pitch to deal with
// he drops it and follows play again (-1).
int16_t OffenderOrDrop(int16_t figure, uint8_t& shown) {
    // Looked up again on every step, so an offender who stops qualifying during the approach or
    // the clip ends the action at once.
    const int16_t offender = Offender();
    if (offender < 0) {
        ActionDone(shown);
        SetPlayerState(figure, kRefereeFollowPlay);
        return -1;
    }
    MatchState.CameraFigure = kReferee;
    return offender;
}

// The approach to the offender: he waits where he is while the referee sprints to him; true while the
// referee is still on his way.
bool Approaching(int16_t figure, int16_t offender, bool reached) {
    if (reached) return false;
    MatchPlayerRecord& o = Fig(offender);
    // Setting the state on every step would restart it each time, so it is set only when he is not
    // standing yet.
    if (o.State != kStateStand) SetPlayerState(offender, kStateStand);
    // His formation place follows him to where he stands now.
    o.FormationX = o.X;
    o.FormationY = o.Y;
    RunToward(figure, o.X, o.Y, true);
    return true;
}

void OffenderFacesReferee(int16_t offender) {
    const MatchPlayerRecord& o = Fig(offender);
    // The referee's stored place is used, which is current because he does not move while the clip
    // plays.
    const MatchPlayerRecord& r = Fig(kReferee);
    TurnTowards(offender, DirectionTo(o.X, o.Y, r.X, r.Y));
}

bool NotWithinTwoYards(const MatchPlayerRecord& o) {
    const MatchStateRecord& m = MatchState;
    // Directed distance, so 30 units off on both axes measures 42 and is still too far.
    return NotWithin(m.CurrentX, m.CurrentY, o.X, o.Y, kTwoYards, kAnyHeight) != 0;
}

// Indexed by State, so the order must match the numbering of the official states. Both patrol
// states share LinesmanPatrol, which tells them apart by State.
constexpr std::array<OfficialHandler, kOfficialStates> kOfficialStateTable = {
    &OfficialNothing,   &RefereeFollow,    &LinesmanPatrol,  &LinesmanPatrol,
    &RefereeFaceTunnel, &LinesmanToTunnel, &RefereeWhistle,  &RefereeWord,
    &RefereeCaution,    &RefereeSendOff,   &FlagLeft,        &FlagRight,
    &ThrowInLeft,       &ThrowInRight,     &OfficialNothing, &OfficialToBench,
};

} // namespace

const std::array<OfficialHandler, kOfficialStates> OfficialStateTable = kOfficialStateTable;

void OfficialsUpdate() {
    MatchStateRecord& m = MatchState;
    for (int16_t k = kReferee; k <= kLinesmanB; ++k) {
        MatchPlayerRecord& f = Fig(k);
        // Checked before State is used as an index into the table.
        if (f.State < 0 || f.State >= kOfficialStates) {
            char message[48];
            std::snprintf(message, sizeof message, "official's state %d out of range", f.State);
            ABORT(kModule, message);
        }
        // Handlers and movement calls work on these globals, not on the record. CurrentX and
        // CurrentY are not renewed during the handler, so its tests see the place from the start
        // of the step.
        m.CurrentX = f.X;
        m.CurrentY = f.Y;
        m.CurrentX16 = f.X16;
        m.CurrentY16 = f.Y16;
        OfficialStateTable[static_cast<size_t>(f.State)](k);
        // A linesman leaves the update with Clip -1 whatever his handler chose; the referee keeps
        // the clip his handler left.
        if (k != kReferee) f.Clip = -1;
        // The globals win: a handler that changed only this official's stored place would have the
        // change overwritten here.
        f.X16 = m.CurrentX16;
        f.Y16 = m.CurrentY16;
        f.X = static_cast<int16_t>(f.X16 / kFixedOne);
        f.Y = static_cast<int16_t>(f.Y16 / kFixedOne);
    }
}

// A square test, each axis on its own: with d 9, a point 9 off in both X and Y still counts as
// reached. 0 means there, -1 far or ball too high.
int16_t FarFromPoint(int16_t x, int16_t y, int16_t d, int16_t maxHeight) {
    const MatchStateRecord& m = MatchState;
    if (m.BallHeight > maxHeight) return -1;
    if (std::abs(m.CurrentX - x) > d || std::abs(m.CurrentY - y) > d) return -1;
    return 0;
}

void RefereeFollow(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    const MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    // Once play is open again, a pending action is dropped.
    if (m.MatchPhase == kPhaseOpenPlay) m.RefereeAction = 0;
    if (m.MatchPhase == kPhaseCornerTaken) {
        // The corner of the box across from the ball, on the front line of his half.
        const int16_t x = ball.X < g.CentreX ? g.BoxRightX : g.BoxLeftX;
        const int16_t y = m.CurrentY < g.HalfwayY ? g.BoxTopY : g.BoxBottomY;
        if (FarFromPoint(x, y, kCornerPlace, kAnyHeight) == 0)
            FaceBall(figure);
        else
            RunToward(figure, x, y, false);
        return;
    }
    // The ball is clamped to the touchlines first, so one that has gone out over them does not
    // draw him further.
    int32_t x = std::clamp(ball.X, g.TouchLineLeftX, g.TouchLineRightX);
    // He keeps 200 units to the centre side of the ball on each axis: with the ball 100 units left
    // of centre he heads for 100 units right of it.
    x += ball.X < g.CentreX ? kFollowOffset : -kFollowOffset;
    int32_t y = ball.Y < g.HalfwayY ? ball.Y + kFollowOffset : ball.Y - kFollowOffset;
    if (m.MatchPhase == kPhaseAwaitCentreKick || m.MatchPhase == kPhaseCentreKickReady ||
        m.MatchPhase == kPhasePeriodStart) {
        // For these phases the place derived from the ball is replaced by a fixed one, 15 yards
        // from the centre towards smaller X and smaller Y.
        x = g.CentreX - Yards(15);
        y = g.HalfwayY - Yards(15);
    }
    // The 32 units of slack let him stand and face the ball instead of following each small
    // movement of it.
    if (NotWithin(m.CurrentX, m.CurrentY, x, y, kTwoYards, kAnyHeight) != 0)
        RunOnto(figure, x, y);
    else
        FaceBall(figure);
}

void LinesmanPatrol(int16_t figure) {
    MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    MatchPlayerRecord& f = Fig(figure);
    const bool left = f.State == kLinesmanPatrolLeft;
    const int32_t lineX = left ? g.TouchLineLeftX - kLineOffset : g.TouchLineRightX + kLineOffset;
    const int16_t pitch = left ? kFacePitchLeft : kFacePitchRight;
    const int16_t ballY = MatchPlayer[kBallFigure].Y;
    // Each linesman covers one half: the left one from halfway to the bottom goal line, the right
    // one from the top goal line to halfway. With the ball in the other half he waits level with
    // halfway.
    int32_t y = left ? std::clamp(ballY, g.HalfwayY, g.GoalLineBottomY)
                     : std::clamp(ballY, g.GoalLineTopY, g.HalfwayY);
    if (m.MatchPhase == kPhaseThrowInTaken || m.MatchPhase == kPhaseCornerTaken) {
        // Level with the restart, a little towards his end.
        const int32_t spot = m.MatchPhase == kPhaseThrowInTaken ? m.ThrowInY : m.CornerSpotY;
        // The 64 units go from the spot towards halfway: with halfway at 800 and the spot at 1000
        // the left linesman takes 936. With y exactly at halfway neither branch applies and he
        // stays there.
        if (y < g.HalfwayY)
            y = spot + kSpotOffset;
        else if (y > g.HalfwayY)
            y = spot - kSpotOffset;
    }
    // In place he only turns to the pitch and is not added to PlayersMoving.
    if (NotWithin(m.CurrentX, m.CurrentY, lineX, y, kTwoYards, kAnyHeight) == 0) {
        TurnStep(figure, pitch);
        return;
    }
    // As in RunOnto, he first runs straight along X until he is past TunnelX.
    const int32_t toY = m.CurrentX < g.TunnelX ? m.CurrentY : y;
    const int16_t dir = DirectionTo(m.CurrentX, m.CurrentY, lineX, toY);
    f.BallDirection = static_cast<uint16_t>(dir);
    if (std::abs(m.CurrentX - lineX) <= kNear) {
        // On his line he side-steps along it facing the pitch.
        f.Facing = pitch;
        LoopClip(figure, kClipSideStep, 1, 0);
        // Travel direction and Facing differ here, so MoveForward, which goes along Facing, would
        // take him onto the pitch.
        MoveAtHeading(figure, kJogSpeed, dir, 1);
    } else {
        TurnTowards(figure, dir);
        LoopClip(figure, kClipPatrol, 1, 0);
        MoveForward(figure, kJogSpeed, 1);
    }
    ++m.PlayersMoving;
}

void RefereeWhistle(int16_t figure) {
    struct Whistle {
        int16_t clip;
        int16_t sound;
        int16_t frame;
    };
    static constexpr Whistle kWhistles[] = {
        {55, SFX_WHISTLE_END, 40}, {54, SFX_WHISTLE_SHORT, 25}, {56, SFX_WHISTLE, 50}};
    MatchPlayerRecord& f = Fig(figure);
    // SetPlayerState zeroes StateAux, so whoever starts a whistle must set it to 1 .. 3 after
    // entering the state; 0 ends in ABORT.
    if (f.StateAux < 1 || f.StateAux > 3) {
        char message[40];
        std::snprintf(message, sizeof message, "whistle %d unknown", f.StateAux);
        ABORT(kModule, message);
    }
    const Whistle& w = kWhistles[f.StateAux - 1];
    // The direction of his last run, left there by RunToward.
    f.Facing = static_cast<int16_t>(f.BallDirection & 255);
    PlayClipThen(figure, w.clip, 1, f.ResumeState);
    // PlayClipThen may just have moved him on to ResumeState, so the state is tested again before
    // the sound. For StateAux 2 the sound comes on the first step with Frame at 25 or more.
    if (f.State != kRefereeWhistling || f.Kicked != 0 || f.Frame < w.frame) return;
    Presentation().PlayMatchSound(w.sound);
    // Marks the sound as played, so it comes once per whistle; the next SetPlayerState clears the
    // mark.
    f.Kicked = 1;
}

void RefereeWord(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t offender = OffenderOrDrop(figure, m.WordShown);
    if (offender < 0) return;
    if (Approaching(figure, offender, !NotWithinTwoYards(Fig(offender)))) return;
    // The first step within reach only records the arrival; the clip starts on the next one.
    if (m.WordShown == 0) {
        m.WordShown = 1;
        Fig(offender).WorkB = kOffenderReached;
        return;
    }
    OffenderFacesReferee(offender);
    // StateAux picks the clip: 0 gives 62, 1 gives 63.
    PlayClipThen(figure, static_cast<int16_t>(kClipWord + f.StateAux), 1, kRefereeFollowPlay);
    // Still in this state means the clip is running. The action is closed only in the step in
    // which PlayClipThen changes the state.
    if (f.State == kRefereeHavingAWord) return;
    ActionDone(m.WordShown);
}

void RefereeCaution(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t offender = OffenderOrDrop(figure, m.CautionShown);
    if (offender < 0) return;
    MatchPlayerRecord& o = Fig(offender);
    if (Approaching(figure, offender, !NotWithinTwoYards(o))) return;
    const PresentationTable& view = Presentation();
    // Read before the count goes up below, so it holds through the whole booking that an earlier
    // caution exists.
    const bool second = o.Cautions != 0;
    if (m.CautionShown == 0) {
        m.CautionShown = 1;
        o.WorkB = kOffenderReached;
        // A second caution shows no yellow bar; RefereeSendOff brings up the red one.
        if (!second) view.InfoBar(INFOBAR_YELLOW, offender, 0);
        m.RefereeSignal = kSignalYellow;
        m.RefereeSignalSteps = kSignalSteps;
        if (second) view.PlayMatchSound(SFX_EVENT12);
        return;
    }
    if (second) view.PlayMatchSound(SFX_EVENT12);
    OffenderFacesReferee(offender);
    PlayClipThen(figure, kClipBooking, 1, kRefereeFollowPlay);
    if (f.State == kRefereeCautioning) return;
    // Reached once per booking, in the step that ends the clip, so the count rises by exactly one.
    ++o.Cautions;
    RecordMatchBooking(offender, kBookingCaution);
    if (o.Cautions >= 2) {
        // The second caution: he is sent off in the same stoppage.
        SetPlayerState(figure, kRefereeSendingOff);
        m.CameraFigure = kBallFigure;
        m.CautionShown = 0;
        return;
    }
    view.ActivateHighLight(HL_CARD, kCardHighlightDelay);
    ActionDone(m.CautionShown);
}

void RefereeSendOff(int16_t figure) {
    MatchStateRecord& m = MatchState;
    MatchPlayerRecord& f = Fig(figure);
    const int16_t offender = OffenderOrDrop(figure, m.SendOffShown);
    if (offender < 0) return;
    MatchPlayerRecord& o = Fig(offender);
    // Uses the square test, unlike the word and the caution: 30 units off on both axes already
    // counts as reached here.
    if (Approaching(figure, offender, FarFromPoint(o.X, o.Y, kTwoYards, kAnyHeight) == 0)) return;
    const PresentationTable& view = Presentation();
    if (m.SendOffShown == 0) {
        m.SendOffShown = 1;
        o.WorkB = kOffenderReached;
        view.InfoBar(INFOBAR_RED, offender, 0);
        m.RefereeSignal = kSignalRed;
        m.RefereeSignalSteps = kSignalSteps;
        return;
    }
    OffenderFacesReferee(offender);
    PlayClipThen(figure, kClipBooking, 1, kRefereeFollowPlay);
    // Everything below runs once, in the step that ends the clip; until then the offender stays in
    // the match records as he was.
    if (f.State == kRefereeSendingOff) return;
    o.OffPitch = 1;
    o.SentOff = 1;
    RecordMatchBooking(offender, kBookingSendingOff);
    view.ActivateHighLight(HL_CARD, kCardHighlightDelay);
    // Takes him out of the standing state Approaching put him in.
    SetPlayerState(offender, kStateLeavePitch);
    ActionDone(m.SendOffShown);
}
