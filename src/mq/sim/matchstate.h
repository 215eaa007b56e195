// The running 3D match: 37 figure records and the match's global state, which every simulation step
// reads and writes and which the view and the live-match calls read; the pitch geometry that
// simulation and view share; the animation steps and the ball-owner operations of the state handlers.
// Positions are in 1/16 yard (X across, Y along the pitch), 16.16 fixed point while they move;
// directions 0 .. 255 a turn, 0 towards smaller Y.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Figure numbers.
constexpr int kSquadFigures = 16; // per side: 0 the goalkeeper, 1 .. 10 the outfield starters, 11 .. 15
constexpr int kPlayerFigures = 32;
constexpr int kReferee = 32;
constexpr int kLinesmanA = 33;
constexpr int kLinesmanB = 34;
constexpr int kBallFigure = 35;
constexpr int kMarkerFigure = 36;
constexpr int kFigures = 37;
constexpr int kStartingPlayers = 11;

constexpr int16_t kPlayerStates = 174;
constexpr int16_t kMatchPhases = 30;
constexpr int16_t kShootOutPeriod = 4;
constexpr int16_t kNoChaser = 255;
constexpr int32_t kFixedOne = 65536; // 1.0 in 16.16

constexpr int SideOf(int figure) {
    return figure / kSquadFigures;
}
constexpr int SquadIndexOf(int figure) {
    return figure % kSquadFigures;
}
constexpr int FigureOf(int side, int index) {
    return side * kSquadFigures + index;
}

// The statistics counters of a figure, cleared at the first period's set-up and read by the result
// hand-over. Counters that nothing increments keep their places: the ratings and the statistics sheet
// read them.
struct MatchPlayerStats {
    uint8_t Touches = 0; // a touch of a ball last touched by another figure
    uint16_t PassesCompleted = 0;
    uint16_t PassesMade = 0;
    uint16_t ShotsOnTarget = 0;
    uint16_t Shots = 0;
    int8_t Goals = 0;
    int8_t SecondGoals = 0; // never incremented
    int8_t OwnGoals = 0;
    uint16_t TackleAttempts = 0;
    uint16_t Tackles = 0;
    uint32_t FirstStep = 0; // the clock's steps when he was first and last seen on the pitch
    uint32_t LastStep = 0;
    uint16_t FoulsA = 0;
    uint16_t FoulsB = 0;
    uint16_t FoulsC = 0;
    uint16_t FoulsD = 0;
    uint16_t Handballs = 0;
    uint16_t TacklesAvoided = 0;
    uint16_t CrossesTried = 0;
    uint16_t UsefulCrosses = 0;
    uint16_t CrossesBlind = 0;
    uint16_t Catches = 0;
    uint16_t Parries = 0;
    uint16_t Tips = 0;
    uint16_t Fumbles = 0;
    uint32_t OpenPlaySteps = 0;
    uint32_t PressingSteps = 0;
    uint16_t ChaserPicks = 0;
    uint16_t Assists = 0;
    uint16_t KeyPasses = 0;
    uint16_t KeyRuns = 0;
    uint16_t KeyCrosses = 0;
    uint16_t KeyTackles = 0;
    uint16_t KeyInterceptions = 0;
    uint16_t KeyClearances = 0;
    uint16_t UnusedCounter = 0; // never incremented
    uint16_t TimesTackled = 0;
    uint16_t PassesReceived = 0;
    uint16_t SetPieceCrossesReceived = 0;
    uint16_t OpenPlayCrossesReceived = 0;
    uint16_t GoodTouches = 0;
    uint16_t BadTouches = 0;
    uint16_t Dribbles = 0;
    uint16_t Interceptions = 0;
    uint16_t ProgressiveRuns = 0;
    uint16_t UnusedKeeperCounter = 0; // never incremented
    uint16_t PenaltiesSaved = 0;      // never incremented
    uint16_t CrossesHeld = 0;         // never incremented
    uint16_t Punches = 0;
    uint16_t CrossesFumbled = 0;     // never incremented
    uint16_t Mistakes = 0;           // never incremented
    int16_t InjuryTime = 0;          // 0 .. 60, the length of an injury, which selects its kind
    uint16_t UnusedShotCounterA = 0; // never incremented
    uint16_t UnusedShotCounterB = 0; // never incremented
    int16_t UnusedInjuryCounter = 0; // never incremented
    uint16_t GoalsConceded = 0;      // by the man in goal
    uint16_t Clearances = 0;
    uint16_t PlayedInGoal = 0; // 1 once he stood in goal
    bool operator==(const MatchPlayerStats&) const = default;
};

struct MatchPlayerRecord {
    char Name[20] = {};
    int16_t State = 0; // PlayerState for figures 0 .. 31, the officials' own states for 32 .. 34
    int16_t Frame = 0;
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Height = 0;
    int16_t FormationX = 0;
    int16_t FormationY = 0;
    int16_t Facing = 0;
    uint16_t BallDirection = 0;
    int16_t EffectiveDistance = 0;
    uint8_t HasBall = 0;
    uint16_t Speed = 0;
    int16_t TouchCooldown = 0;
    int16_t WorkB = 0;
    int16_t StateCount = 0;
    int16_t DesiredFacing = 0;
    // Skills.
    uint8_t Keeping = 0;
    uint8_t Shooting = 0;
    uint8_t Tackling = 0;
    uint8_t Passing = 0;
    uint8_t Heading = 0;
    uint8_t Dribble = 0;
    uint8_t Deadball = 0;
    uint8_t Control = 0;
    uint8_t Aggression = 0;
    uint8_t Greed = 0;
    uint8_t Loyalty = 0;
    uint8_t Spirit = 0;
    uint8_t Intelligence = 0;
    uint8_t Leadership = 0;
    uint8_t Outlook = 0;
    uint8_t Pace = 0;
    uint8_t Stamina = 0;
    uint8_t Power = 0;
    uint8_t Agility = 0;
    uint8_t Resilience = 0;
    uint8_t Vision = 0;
    uint8_t Composure = 0;
    uint8_t Position = 0; // the Position code, 0 a goalkeeper
    uint8_t Shirt = 0;
    uint8_t Left = 0;
    uint8_t Right = 0;
    uint8_t RecInjury = 0;
    int8_t Fatigue = 0;
    int8_t Played = 0; // 50 once he takes part, 0 a substitute who may come on, -1 outside the squad
    int8_t Injury = 0; // 0 none; once settled a database injury type, -1 a knock
    MatchPlayerStats Stats;
    uint16_t PlayedOutfield = 0;
    uint8_t OffsideMark = 0;
    int16_t ResumeState = 0;
    uint8_t OffPitch = 0;
    int32_t X16 = 0;
    int32_t Y16 = 0;
    uint16_t Cautions = 0;
    uint16_t SentOff = 0;
    uint8_t Warnings = 0;
    int16_t OffsideTimer = 0;
    int16_t BallDistance = 0;
    uint8_t ShootOnSight = 0;
    uint8_t Feed = 0; // the tactic slot he is told to feed, 0 none
    uint8_t LongBall = 0;
    uint8_t CrossBall = 0;
    uint8_t StuckCount = 0;
    uint8_t Kicked = 0;
    int16_t StateAux = 0;
    uint16_t OnBench = 0;
    uint16_t TakenOff = 0;
    int16_t MoveX = 0;
    int16_t MoveY = 0;
    int16_t Clip = 0;
    int16_t ShownFrame = 0;
    int16_t ShownFacing = 0;
    int16_t PlayerId = 0;
    bool operator==(const MatchPlayerRecord&) const = default;
};

extern std::array<MatchPlayerRecord, kFigures> MatchPlayer;

// One goal of the match as the result's goal list gives it: the scorer (for an own goal the defender),
// the minute and the goal type.
struct MatchGoalEvent {
    int16_t figure = -1;
    uint8_t minute = 0;
    uint8_t type = 0;
    bool operator==(const MatchGoalEvent&) const = default;
};
struct MatchDismissal {
    int16_t figure = -1;
    uint8_t minute = 0;
    bool operator==(const MatchDismissal&) const = default;
};
constexpr int kMatchGoalEvents = 20;
constexpr int kMatchDismissals = 16;
constexpr uint8_t kNoMinute = 0xFF;

template <typename T> using PerSide = std::array<T, 2>;

// A formation target of one outfield slot in one zone, measured for the side itself: x from its
// reference touchline, y from its own goal line.
struct ShapePoint {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const ShapePoint&) const = default;
};
constexpr int kShapeSlots = 10;
constexpr int kShapeZones = 68;

// A controller as the view leaves it: direction 0 up .. 7 up-left clockwise, 255 none.
constexpr int kControllers = 4;
constexpr int16_t kNoDirection = 255;
struct MatchController {
    int16_t Direction = kNoDirection;
    int16_t Buttons = 0;
    int16_t PreviousDirection = kNoDirection;
    int16_t Device = 0; // 0 none
    bool operator==(const MatchController&) const = default;
};

using SideLineUp = std::array<int16_t, kSquadFigures>;

// Each side's figures in their own order, as a match starts: figure 0 of each in its keeper's place.
constexpr PerSide<SideLineUp> StartingLineUp() {
    PerSide<SideLineUp> slots{};
    for (int side = 0; side < 2; ++side)
        for (int index = 0; index < kSquadFigures; ++index)
            slots[static_cast<size_t>(side)][static_cast<size_t>(index)] =
                static_cast<int16_t>(FigureOf(side, index));
    return slots;
}

// Everything the simulation keeps between steps of a match; reset at each match's set-up.
struct MatchStateRecord {
    // Match and period.
    int16_t MatchPhase = 0;
    uint8_t Period = 0;      // 0, 1 the halves, 2, 3 extra time, 4 the shoot-out
    uint8_t OpeningSide = 0; // defends the goal at GoalLineTopY in this period
    uint8_t CurrentTeam = 0;
    uint8_t CentreKickSide = 0;
    uint8_t PeriodOver = 0;
    uint16_t MatchOver = 0;
    uint8_t ExtraTimePlayed = 0;
    int16_t PhaseSteps = 0;
    // Score and rules.
    PerSide<int16_t> Goals{};
    PerSide<int16_t> ShootOutGoals{};
    PerSide<int16_t> OldGoals{};
    uint8_t ExtraTime = 0;
    uint8_t Penalties = 0;
    uint8_t GoldenGoals = 0;
    uint8_t AwayGoalsRule = 0;
    uint8_t AwayGoalsAfter90 = 0; // away goals decide the tie at the end of 90 minutes
    int16_t CompetitionCode = -1; // of the launch, for the goal list; -1 none
    // Clock.
    uint32_t PeriodClock = 0;
    uint32_t PeriodLength = 0;
    uint32_t MatchClock = 0;
    uint8_t TimeUp = 0;
    uint8_t ClockRunning = 0;
    int16_t ClockGrace = 0;
    uint16_t StepCounter = 0;
    // Play.
    uint8_t Possession = 0;
    PerSide<uint32_t> PossessionTicks{};
    int16_t LastToucher = -1;
    int16_t BallHolder = -1;
    PerSide<int16_t> OffsideLine{};
    int16_t LinesmanAccuracy = 0;
    uint8_t OffsideActive = 0;
    int16_t OffsideSpotX = 0;
    int16_t OffsideSpotY = 0;
    uint8_t OffsideSide = 0;
    int16_t FoulThreshold = 0;
    int16_t CardThreshold = 0;
    int16_t KeeperHolding = 0;
    int16_t BallInHands = 0;
    int16_t BallOutState = 0;
    int16_t CameraFigure = kBallFigure;
    int16_t RefereeSignal = 0;
    int16_t RefereeSignalSteps = 0;
    int16_t CelebrationFigure = 0;
    uint8_t PlayersMoving = 0; // figures still on their way to a place this step
    // The figure being updated.
    int16_t CurrentX = 0;
    int16_t CurrentY = 0;
    int32_t CurrentX16 = 0;
    int32_t CurrentY16 = 0;
    // Teams.
    // The ranking by the ball, and the figure in each place of the line-up (0 the keeper's).
    PerSide<SideLineUp> TeamSlots = StartingLineUp();
    PerSide<SideLineUp> SlotFigure = StartingLineUp();
    PerSide<int16_t> PenaltyTakerFig{};
    PerSide<int16_t> FreeKickTakerFig{};
    PerSide<int16_t> CornerTakerFig{};
    PerSide<int16_t> CaptainFig{};
    PerSide<int16_t> SetPieces1{};
    PerSide<int16_t> SetPieces2{};
    PerSide<int16_t> SetPieces3{};
    PerSide<int16_t> Teamwork{};
    PerSide<int16_t> SubstitutionsMade{};
    PerSide<int16_t> Chaser{};
    PerSide<int16_t> LastTeamToucher{};
    PerSide<int8_t> SubRequest{};
    PerSide<uint8_t> ChangesWindow{};
    PerSide<int16_t> ChangeRequest{};
    // The side the marking treats as attacking, which follows possession after a delay, and the
    // defenders given an attacker in this step's marking.
    int16_t AttackingSide = 0;
    int16_t AttackingSideCount = 0;
    std::array<uint8_t, kPlayerFigures> MarkerTaken{};
    // The formation's zone choice per side and the values of the last computation of the targets
    // (ShapeJitter the copy of ShapeZone); each shape holds a point per outfield slot and zone.
    PerSide<int16_t> ShapeZone{};
    PerSide<int16_t> ShapeZoneX2{};
    PerSide<int16_t> ShapeWeightX{};
    PerSide<int16_t> ShapeZoneY2{};
    PerSide<int16_t> ShapeWeightY{};
    PerSide<int16_t> ShapeJitter{};
    PerSide<int16_t> LastShapeZoneX2{};
    PerSide<int16_t> LastShapeWeightX{};
    PerSide<int16_t> LastShapeZoneY2{};
    PerSide<int16_t> LastShapeWeightY{};
    PerSide<std::array<std::array<ShapePoint, kShapeSlots>, kShapeZones>> TeamShapes{};
    int16_t ShootOutKicks = 0;
    // The chase: each side's figure sent to the ball (kNoChaser none) and the steps for which the ranking
    // leaves it; the pause after a deflection in which nobody meets the ball.
    PerSide<int16_t> ChaserHoldSteps{};
    int32_t DeflectPause = 0;
    int16_t RecentKicker = -1;
    int16_t RecentKickerSteps = 0;
    // The passes not yet settled (-1: none), the last shooter, and where the ball went out or was taken.
    int8_t PassFrom = -1;
    int8_t PassTo = -1;
    int8_t LongPassFrom = -1;
    int8_t LongPassTo = -1;
    int8_t CrossFrom = -1;
    int8_t CrossTo = -1;
    int16_t ShotFrom = -1;
    // How the ball was last struck, as a goal type of the goal list: 0 once anyone but the defending
    // keeper has touched it since, or play stopped.
    uint8_t StrikeKind = 0;
    int16_t ThrowReceiver = -1;
    int8_t CentreTaker = -1;
    int8_t CentrePartner = -1;
    int16_t CentreTakerSteps = 0;
    int16_t RestartTargetX = 0;
    int16_t RestartTargetY = 0;
    // The set pieces: the steps waited at one, the aiming count and the strength and loft it gives a
    // throw or a free-kick pass, and the takers' own counters (the penalty's back-off and stand, the
    // free kick's receiver cursor and aim, the throw's slot, delay and wait, the back-offs' waits, the
    // corner's slot and delay).
    int16_t SetPieceWaitSteps = 0;
    int32_t PowerCount = 0;
    int16_t ThrowPower = 0;
    int16_t ThrowLoft = 0;
    int16_t PenaltyStage = 0;
    int16_t ReceiverCursor = -1;
    int16_t AimCountdown = 0;
    int16_t PowerLimit = 40;
    int16_t ThrowSlot = 0;
    int16_t ThrowDelay = 0;
    int16_t ThrowWaitSteps = 0;
    int16_t ShotBackOffWait = 0;
    int16_t PassBackOffWait = 0;
    int16_t CornerSlot = -1;
    int16_t CornerDelay = 0;
    // The foul being dealt with: the side that committed it, the player fouled, the spot, and what the
    // referee still has to do (0 none, 7 a word, 8 a caution, 9 a sending-off).
    uint8_t OffendingTeam = 0;
    int8_t FouledFig = -1;
    int8_t OffenderFig = -1;
    int16_t SetPieceX = 0;
    int16_t SetPieceY = 0;
    int16_t RefereeAction = 0;
    // The referee's first frame at the offender for a word, a caution and a sending-off.
    uint8_t WordShown = 0;
    uint8_t CautionShown = 0;
    uint8_t SendOffShown = 0;
    // The team-mate a header at goal far out has chosen to head to (-1 none) and the direction to him.
    int16_t HeaderReceiver = -1;
    int16_t HeaderReceiverDir = 0;
    int16_t ResumePhase = 0;
    int16_t SettleWait = 0;
    int16_t CentreKickWait = 0; // the frames a centre kick has waited for a taker
    int16_t AfterGoalSteps = 0; // the replay hold's frames after a goal
    int16_t RandomDraw = 0;
    int16_t KickDistance = 0; // of the last pass
    int16_t DribbleRun = 0;   // keeps of the ball in a row at the feet
    int16_t DribbleTurnSteps = 0;
    int16_t CentrePartnerSteps = 0;
    int16_t OutToucher = -1;
    int16_t ThrowInX = 0;
    int16_t ThrowInY = 0;
    int16_t CornerSpotX = 0;
    int16_t CornerSpotY = 0;
    int16_t GoalKickSpotX = 0;
    int16_t GoalKickSpotY = 0;
    // The movement operations' results, read at once by their callers.
    int32_t VecSin = 0;
    int32_t VecCos = 0;
    int16_t PointDistance = 0;
    int16_t GoalDistance = 0;
    // The kick set-ups' targets and the flight predictions' results.
    int16_t ReachSteps = 0;
    int16_t ReachX = 0;
    int16_t ReachY = 0;
    int16_t ReachHeight = 0;
    int16_t ReachDistance = 0;
    int16_t LandingX = 0;
    int16_t LandingY = 0;
    uint16_t LandingMarked = 0;
    int16_t PassReceiver = -1;
    int16_t PassTargetX = 0;
    int16_t PassTargetY = 0;
    int16_t AimX = 0;
    int16_t AimY = 0;
    // The goalkeepers: the dive or smother under way (its direction, its height class 0 middle, 1 low,
    // 2 high, and where the save choice expects to meet the ball), the percentage a rebound drew last,
    // and the distribution's release velocity, the power counted up for it (-1 after a release) and the
    // target choices of the throw and the goal kick (the TeamSlots index examined last, the steps still
    // to wait and the power to count up to).
    int16_t KeeperDiveDir = 0;
    int16_t KeeperDiveClass = 0;
    int16_t KeeperReachX = 0;
    int16_t KeeperReachY = 0;
    int16_t LastReboundDraw = 0;
    int32_t ReleaseVelX = 0;
    int32_t ReleaseVelY = 0;
    int32_t ReleaseVelZ = 0;
    int32_t DistributionPower = 0;
    int16_t ThrowCandidate = -1;
    int16_t ThrowWait = 0;
    int16_t ThrowPowerTarget = 0;
    int16_t GoalKickCandidate = -1;
    int16_t GoalKickWait = 0;
    int16_t GoalKickPowerTarget = 0;
    // Ball: the working copy of the ball figure's place during its step, its 16.16 place (the fraction
    // carries from step to step), its height in whole units, its velocity and the curl of a curled kick.
    int16_t BallX = 0;
    int16_t BallY = 0;
    int32_t BallX16 = 0;
    int32_t BallY16 = 0;
    int32_t BallHeight16 = 0;
    int16_t BallHeight = 0;
    int32_t BallVelX = 0; // 16.16 per step
    int32_t BallVelY = 0;
    int32_t BallVelZ = 0;
    int32_t BallCurlX = 0; // added to the velocity for BallCurlSteps more steps
    int32_t BallCurlY = 0;
    int32_t BallCurlZ = 0;
    int16_t BallCurlSteps = 0;
    int16_t BallCourse = 256; // 256: no course
    uint8_t BallSpeed = 0;    // the whole parts of |BallVelX| and |BallVelY|, added
    // The ball's place a little, more and much further along its velocity (open play and offside).
    int16_t BallAheadX1 = 0;
    int16_t BallAheadY1 = 0;
    int16_t BallAheadX2 = 0;
    int16_t BallAheadY2 = 0;
    int16_t BallAheadX3 = 0;
    int16_t BallAheadY3 = 0;
    // The cell the boundary check looks at, and its verdict: non-zero once the ball met the frame, a net
    // or a wall there.
    int16_t SweepX = 0;
    int16_t SweepY = 0;
    int16_t SweepHits = 0;
    int16_t NoTouchSteps = 0;       // after a kick, steps in which nobody controls the ball
    int16_t WoodworkPause = 0;      // after a post or the bar, steps in which the woodwork lets it through
    int16_t FormationHoldSteps = 0; // steps in which the shapes stay
    float BallRoll = 0;
    float BallBounce = 0;
    int32_t WindX = 0;
    int32_t WindY = 0;
    int32_t BallGravity = 4000;
    int32_t BallDrag = 992;
    int32_t BallStepScale = 100;
    // The drawn ball's turn: the ball's position at the last step and the two accumulators.
    int32_t SpinLastX16 = 0;
    int32_t SpinLastY16 = 0;
    float BallTurnX = 0;
    float BallTurnY = 0;
    // Frame counters and countdowns.
    uint16_t FrameQuarter = 0;
    uint8_t FrameParity = 0;
    int16_t KeeperTouchPause = 0;
    int16_t ReplayHoldDelay = 0;
    int16_t PenaltySteps = 0;
    int16_t ShootOutPause = 0;
    // The frame loop's requests and the replay's control.
    int16_t ReplayHold = 0;
    uint32_t MenuRequest = 0;
    uint32_t ReplayShowing = 0;
    uint32_t ReplayStartRequest = 0;
    uint32_t ReplayEndRequest = 0;
    uint16_t SimulationHold = 0;
    int32_t ReplayCommand = 0;
    int32_t ReplayPosition = 0;
    int32_t ReplayWriteIndex = 0;
    int32_t ReplayFrameCount = 0;
    uint32_t ReplayFilePeriodLength = 0; // the period length a loaded replay file stored
    uint8_t ReplayFilePeriod = 0;        // and the period its frames were recorded in
    // The four controllers the view refreshes on each drawn frame; no device is ever assigned.
    std::array<MatchController, kControllers> Controllers{};
    // What the result's lists and counters take from the match.
    PerSide<std::array<MatchGoalEvent, kMatchGoalEvents>> GoalEvents{};
    PerSide<int16_t> GoalEventCount{};
    std::array<uint8_t, kPlayerFigures> CautionMinute{}; // kNoMinute: no caution recorded
    PerSide<std::array<MatchDismissal, kMatchDismissals>> Dismissals{};
    PerSide<int16_t> DismissalCount{};
    PerSide<uint16_t> Corners{};
    PerSide<uint16_t> FreeKicks{};
    PerSide<uint16_t> Bookings{};
    PerSide<uint16_t> SendingsOff{};
    bool operator==(const MatchStateRecord&) const = default;
};

extern MatchStateRecord MatchState;

// Whether the replay list asked for a replay file to be played (3); set before the match, so the
// match's reset leaves it, and cleared when the replay ends.
extern uint32_t ReplayViewMode;

struct PitchGeometryRecord {
    int16_t TouchLineLeftX = 156;
    int16_t TouchLineRightX = 1436;
    int16_t GoalLineTopY = 122;
    int16_t GoalLineBottomY = 2042;
    int16_t CentreX = 796;
    int16_t HalfwayY = 1082;
    int16_t PitchWidth = 1280;
    int16_t PitchLength = 1920;
    int16_t PostLeftX = 730;
    int16_t PostRightX = 862;
    int16_t BoxLeftX = 476;
    int16_t BoxRightX = 1116;
    int16_t BoxTopY = 410;
    int16_t BoxBottomY = 1754;
    int16_t SpotTopY = 314;
    int16_t SpotBottomY = 1850;
    int16_t GoalAreaLeftX = 636;
    int16_t GoalAreaRightX = 956;
    int16_t GoalAreaTopY = 218;
    int16_t GoalAreaBottomY = 1946;
    int16_t Yard = 16;
    int16_t FiveYards = 80;
    int16_t TunnelX = -100;
    int16_t TunnelY = 1082;
    int16_t BenchX = -324;
    int16_t MarkerParkY = 3042;
    std::array<int16_t, 5> BandX = {156, 412, 668, 924, 1180};
    std::array<int16_t, 6> BandY = {122, 442, 762, 1082, 1402, 1722};
    std::array<int16_t, 8> StadiumLimits = {-292, -326, -100, -134, 1692, 1884, 2298, 2490};
    float ThrowFactor = 1.2f;
    bool operator==(const PitchGeometryRecord&) const = default;
};

extern PitchGeometryRecord PitchGeometry;

// Every figure, the match state, the lists and the drawn ball's turn as before any match. Viewer
// options and the replay request live elsewhere and stay.
void ResetMatchStatics();

// A figure on the pitch: neither off it (bench, replaced, sent off, carried off) nor sent off.
inline bool OnPitch(int figure) {
    return MatchPlayer[static_cast<size_t>(figure)].OffPitch == 0;
}

// The side's goalkeeper: the figure in its keeper's place as the side now stands (a substitute who
// came on for him takes it), on the pitch or not.
int16_t GoalkeeperOf(int team);
// The figure, a player's, stands in his side's keeper's place.
bool IsGoalkeeper(int figure);
// Somebody keeps the side's goal: the figure in its keeper's place is on the pitch. A side without
// plays on with nobody in goal.
bool GoalkeeperOnPitch(int team);

// The side's manager answers menus: the record says it is human-managed and the presentation can ask.
bool SideIsHuman(int side);

// The frame count of a clip through the view; a clip outside 0 .. 158 ends with an Abort.
int32_t ClipFrameCount(int16_t clip);

// One unit of turn on the spot with clip 0, Speed 0, the frame looping.
void TurnStep(int16_t figure, int16_t facing);
// Plays the clip by step frames; at the clip's end (or frame 0 going back) the figure enters the next
// state instead.
void PlayClipThen(int16_t figure, int16_t clip, int16_t step, int16_t nextState);
// Kicked marks the one ball contact of an entry to a state. PlayClipThen clears it at the clip's end, so a
// handler reads it before the clip, and a contact in that last step marks nothing for the next state.
void MarkContact(int16_t figure, int16_t state);
// Plays the clip by step frames, starting again at the restart frame at its end.
void LoopClip(int16_t figure, int16_t clip, int16_t step, int16_t restartFrame);

// Only the figure has the ball.
void SetBallOwner(int16_t figure);
// BallHolder: the highest player figure with the ball, -1 none.
void FindBallHolder();
