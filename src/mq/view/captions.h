// What is written over the 3D picture: the information bar that slides down from the top to name a
// restart, a card, a goal or a substitution; the score box and the match clock; the captions that
// report the day's other matches at the minute their goals and incidents happened; the names of each
// side's last man on the ball in the bottom corners; the blinking "Replay" and the markers of pending
// team changes; and the strip of name or number labels that the figures carry. Coordinates are the
// view's; a box is a rectangle darkened through colour table 1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/blit.h"

constexpr int32_t kInfoBarTextSize = 128;
constexpr int32_t kInfoBarHold = 250; // steps a bar stays once asked for
constexpr int32_t kInfoBarShown = 98; // the slide when fully down
constexpr int32_t kTickerTextSize = 512;
constexpr int32_t kCaptionTicks = 400; // a caption's four seconds
constexpr int kLabels = 35;
constexpr int kLabelChars = 20;

// The information bar.
extern std::array<char, kInfoBarTextSize> InfoBarText;
extern int32_t InfoBarSlide; // 0 .. 98, even
extern int32_t InfoBarTime;  // steps left to hold

// The captions: the score-flash record being shown (-1 none), whether one is on, its ticks, its text and
// that text drawn in font 1 for the highlights screen (null until the first caption).
extern int32_t CaptionIndex;
extern int32_t CaptionActive;
extern int32_t CaptionStartTick;
extern int32_t CaptionEndTick;
extern std::array<char, kTickerTextSize> TickerText;
extern Buffer* TickerBitmap;

// 0 no labels, 1 shirt numbers, 2 names; kept across matches.
extern int16_t NamesNumbersOption;
// The labels one strip high (null until made) and each figure's label's place and width in it: 0 .. 15
// side A, 16 .. 31 side B, 32 .. 34 the officials (always empty).
extern Buffer* LabelStrip;
extern std::array<int32_t, kLabels> LabelX;
extern std::array<int32_t, kLabels> LabelWidth;

// The full presentation's information-bar entry: the kind's text (a kind outside -1 .. 15 is fatal;
// kind 12 has no text), held for 250 steps without moving the slide.
void InfoBar(int16_t kind, int16_t a, int16_t b);
// The bar with a text of the view's own (a replay that could not be saved), held as a kind's.
void InfoBarMessage(const char* text);
// Per simulated step: down by 2 while held, then back up by 2.
void SlideInfoBar();
void ResetInfoBar();
void DrawInfoBar();
// "A 2 - 1 B": the two-digit fields widen only for a score of 10 or more; the shoot-out's goals in it.
std::string ScoreBoxText();
// The same with the names giving up their last words until it fits room pixels in font 1, the wider
// name first; a name down to one word that is still too wide is abbreviated whole.
std::string FittedScoreBoxText(int32_t room);
// A club's name one step shorter: without its last word, or, of one word, its abbreviation (its first
// three letters in capitals); an abbreviation stays as it is.
std::string ShortenClubName(const std::string& name);
// The name shortened so until the font draws it at most room pixels wide (or it is abbreviated).
std::string FitClubName(const std::string& name, int32_t room, uint32_t font);
void DrawScoreBox();
void DrawMatchClock();
// The seconds the clock shows; in the shoot-out the match's last minute, 120 after extra time, else 90.
uint32_t GetMatchClockSeconds();
// The same at that clock of the period in play (the live clock behind a replay, say).
uint32_t GetMatchClockSeconds(uint32_t periodClock);
void DrawCornerPlayers();
void DrawReplayMarker();
void DrawChangeMarkers();

// Per match: the day's records sorted and the cursor back at the first, no caption.
void ResetScoreFlashCaptions();
// Per simulated step: with no caption on, the next record whose minute the clock has reached becomes
// the caption for four seconds. A shoot-out result is passed over: nothing shows it.
void StepScoreFlashCaptions();
// The caption of record index at the foot of the view; the first frame after its end tick ends it.
void DisplayEvent2(int32_t index);
// That caption's time on the screen, counted by each frame drawn or left undrawn: true while it shows.
bool StepEventCaption(int32_t index);
// Appends the record's one-line text to TickerText.
void DisplayEvent2Text(int32_t index);
// Ends the caption shown and frees its bitmap.
void EndScoreFlashCaption();

// The label strip for the current view size and option; freed; and F3's next choice (the small view
// offers numbers or nothing).
void InitPlayerNamesA();
void FreePlayerLabels();
void CycleNamesNumbers();
