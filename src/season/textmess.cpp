/*
 * Turns a news kind into an English sentence and decides whether the human managers get to see it.
 * The table holds one or more wordings per kind, with placeholders such as $0t or $1p.
 * SetNewsParams fills the shared NewsParams first, then ComposeNews draws a wording and ExpandNews
 * writes it with those values into one static buffer. PostNews takes the finished text and shows
 * it in a message box if its mode, the clubs concerned and the managers' filters allow. The text
 * must be posted or copied before the next one is expanded, as the buffer is reused.
 */
#include "season/textmess.h"

#include <cstdio>
#include <cstring>

#include "database/funcs.h"
#include "database/numbers.h"
#include "database/texts.h"
#include "platform/debug.h"
#include "platform/random.h"
#include "season/screenhooks.h"

constexpr const char kModule[] = "textmess";

// clang-format off
const std::array<NewsTemplateList, kNewsKinds> NewsTemplates = {{
    /*   0 */ {"$0t have clinched the $0m signing of $1t $0g $0p.", "$0t have completed the $0m capture of $0g $0p from $1t.", "$1t $0g $0p has joined $0t in a $0m deal."},
    /*   1 */ {"$0t have bid $0m for $1t $0g $0p.", "$1t have received a $0m offer from $0t for their $0g $0p."},
    /*   2 */ {"$0t wish to acquire the services of $0n year old $0g $0p from $1t on a free transfer.", "$0n year old $1t $0g $0p is wanted by $0t on a free transfer."},
    /*   3 */ {"$0t wish to sign $0p on loan from $1t.", "$0t have asked $1t about taking $0p on loan."},
    /*   4 */ {"$1t have clinched the loan signing of $0t $0g $0p.", "$0t $0g $0p has joined $1t on loan."},
    /*   5 */ {"$0t have clinched the free transfer signing of $1t $0g $0p.", "$1t $0g $0p has moved to $0t on a free transfer."},
    /*   6 */ {"$0t manager $1p has placed unsettled $0g $0p on the transfer market.", "Unsettled $0t $0g $0p has been made available for transfer by manager $1p."},
    /*   7 */ {"$0t manager $1p has been forced to place troubled $0g $0p on the transfer market.", "Troubled $0g $0p has been put up for sale by $0t manager $1p."},
    /*   8 */ {"Manager $0p was today sacked from crisis club $0t.", "Crisis club $0t have shown manager $0p the door."},
    /*   9 */ {"The arrival of a new chairman at $0t has given the club a cash boost.", "A new chairman has taken over at $0t, and he has brought money with him."},
    /*  10 */ {"Todays match between $0t and $1t has been postponed due to a waterlogged pitch.", "Todays league fixture between $0t and $1t has been called off due to adverse weather conditions."},
    /*  11 */ {"Todays match attendance of $0n was a new club record.", "Todays gate of $0n for the match against $1t was a new club record."},
    /*  12 */ {"Todays $0n - $1n victory over $1t was a new club record.", "The $0n - $1n win over $1t today was the biggest in the club's history."},
    /*  13 */ {"Todays $0n - $1n defeat by $1t was unfortunately a club record.", "The $0n - $1n reverse against $1t today was the club's heaviest ever defeat."},
    /*  14 */ {"$0p has withdrawn his transfer request.", "$0p has had a change of heart and taken back his transfer request."},
    /*  15 */ {"$0t $0g $0p has made it known that his future lies elsewhere after handing in transfer request.", "$0t $0g $0p has handed in a transfer request, saying his future lies away from the club."},
    /*  16 */ {"$0p gave $0t a major headache today when he failed to turn up for training, his whereabouts are unknown.", "$0t have no idea where $0p is after he went missing from training today."},
    /*  17 */ {"$0t were stunned today be a no-holds-barred training ground fight between $0g $0p and $1n year old $1p.", "$0g $0p and $1n year old $1p came to blows on the $0t training ground today."},
    /*  18 */ {"$0p and $1p of $0t are reported to have been involved in a nightclub brawl, neither player was available to comment.", "$0t players $0p and $1p are said to have been caught up in a late night brawl in a nightclub."},
    /*  19 */ {"$0t players $0p and $1p were today involved in a training ground bust-up.", "Tempers flared at $0t training today when $0p and $1p had to be pulled apart."},
    /*  20 */ {"There is an apparent rift between $0t players $1p and $0p.", "$0p and $1p are said not to be on speaking terms at $0t."},
    /*  21 */ {"$0t $0g $0p has turned down a $1m move to $1t, with his agent claiming he thought it would be a bad career move.", "$0t $0g $0p has rejected a $1m transfer to $1t, his agent saying the move was not right for his career."},
    /*  22 */ {"$0t $0g $0p has turned down a free transfer to $1t, with his agent claiming he thought it would be a bad career move.", "$0t $0g $0p has said no to a free transfer to $1t, his agent saying the move was not right for his career."},
    /*  23 */ {"$0p is happy to stay at $0t after turning down a $0m move to $1t.", "$0p has snubbed a $0m move to $1t and will stay at $0t."},
    /*  24 */ {"$0p is happy to stay at $0t after turning down a free transfer to $1t.", "$0p has said no to a free transfer to $1t and will stay at $0t."},
    /*  25 */ {"$0p saw his move from $0t fall apart after the $0n year old $0g failed to agree personal terms.", "The $0n year old $0g $0p will stay at $0t after failing to agree personal terms with his new club."},
    /*  26 */ {"The $0m sale of $0p to $1t is a new club record.", "$0p has left for $1t for $0m, a club record sale."},
    /*  27 */ {"The $0m signing of $0p from $1t is a new club record.", "$0p has arrived from $1t for $0m, a club record fee."},
    /*  28 */ {"Tarrowby $0p has decided to hang up his boots to concentrate on the management side of his game.", "$0p career as a tarrowby is over, his playing days are behind him but ahead stretches a promising management career."},
    /*  29 */ {"$0p has retired from the game.", "$0n year old $0g $0p has called a halt to his football career."},
    /*  30 */ {"Manager $0p has retired from the game.", "$0n year old manager $0p has called a halt to his management career."},
    /*  31 */ {"$0p has picked up $1g.", "$0p has been ruled out of the team with $1g."},
    /*  32 */ {"$0p has called in sick with $1g."},
    /*  33 */ {"$0p has caught $1g from $1p."},
    /*  34 */ {"$0p is happy to stay at $0t after turning down a loan period with $1t.", "$0p has turned down a loan spell at $1t and will stay at $0t."},
    /*  35 */ {"$0t $0g $0p has turned down a loan period at $1t, with his agent claiming he thought it would be a bad career move.", "$0t $0g $0p has rejected a loan spell at $1t, his agent saying it would do nothing for his career."},
    /*  36 */ {"The transfer deadline is just a week away.", "Only seven days remain before the transfer deadline."},
    /*  37 */ {"The transfer deadline expires today.", "Today is the last day to do business before the transfer deadline."},
    /*  38 */ {"The transfer deadline has now passed."},
    /*  39 */ {"$0t have been awarded $0m on finishing $0g in the division.", "$0t collect $0m in prize money for their $0g place finish in the division."},
    /*  40 */ {"Congratulations, $0t have finished the season as champions."},
    /*  41 */ {"Congratulations, $0t have finished top of the division."},
    /*  42 */ {"Congratulations, $0t have gained promotion."},
    /*  43 */ {"Congratulations, $0t have gained promotion through the play offs."},
    /*  44 */ {"$0t have qualified for the divisional play offs."},
    /*  45 */ {"$0t have been relegated."},
    /*  46 */ {"$0g have called up $0n year old $0p into their Squad for their forthcoming friendly against $1g."},
    /*  47 */ {"$0g have made $0n year old $1g $0p their captain."},
    /*  48 */ {"$0t have appointed $0n year old $0p as their new manager.", "$0n year old $0p is the new manager of $0t."},
    /*  49 */ {"$0p has resigned as manager of $0t.", "$0t are looking for a new manager after $0p resigned."},
    /*  50 */ {"$0t today sacked their manager $0p.", "$0p has been relieved of his duties as manager of $0t."},
    /*  51 */ {"The pressure proved to be too much for $0t manager $0p today when he stood down as manager.", "$0t manager $0p has stood down, saying the pressure had become too much."},
    /*  52 */ {"Rumours are rife that $0t manager $0p could be set for the chop.", "The knives are out for $0t manager $0p, according to the rumours."},
    /*  53 */ {"$0t have appointed $0n year old $0p as their new manager, he will control the club in a tarrowby capacity.", "$0n year old $0p has been named manager of $0t, and he will carry on playing as a tarrowby."},
    /*  54 */ {"$0p has been appointed as the caretaker manager at $0t until a suitable replacement can be found.", "$0p will take charge of $0t as caretaker manager while the club looks for a new man."},
    /*  55 */ {"$0n year old $0p has been appointed as the new manager at $0t, leaving $1t managerless and seeking compensation.", "$1t are without a manager and want compensation after $0n year old $0p left to take over at $0t."},
    /*  56 */ {"Wantaway $0g $0p returned to $0t today in an attempt to sort out his career."},
    /*  57 */ {"$0p has shrugged off $1g.", "$0p has recovered from $1g."},
    /*  58 */ {"$0p has returned after $1g.", "$0p has recovered from $1g."},
    /*  59 */ {"$1t have withdrawn their bid for $0t $0g $0p."},
    /*  60 */ {"$1t have had their bid for $0t $0g $0p rejected by the player."},
    /*  61 */ {"$0t have won the $0g."},
    /*  62 */ {"$0t have won the $0g."},
    /*  63 */ {"$0t have won the $0g."},
    /*  64 */ {"$0t have won the $0g."},
    /*  65 */ {"$0t have won the $0g."},
    /*  66 */ {"$0t have won the $0g."},
    /*  67 */ {"$0t have won the $0g."},
    /*  68 */ {"$0t have won the Charity Shield."},
    /*  69 */ {"$0p of $0t is this seasons Manager of the Year for the $0g."},
    /*  70 */ {"$0p of $0t is this seasons $0g Player of the Year."},
    /*  71 */ {"$0p of $0t is this seasons $0g Young Player of the Year."},
    /*  72 */ {"$0p of $0t is this seasons $0g Golden Boot winner with $0n goals."},
    /*  73 */ {"$0t have rejected your job application. They feel you lack the managerial ability required for this post."},
    /*  74 */ {"$0t have accepted your job application. You are to take charge immediately."},
    /*  75 */ {"The board at $0t beg you to reconsider your position, they are willing to make extra funds available to you if you turn down the move to $1t."},
    /*  76 */ {"$0p has been taken off the loan list by $0t."},
    /*  77 */ {"$0p has now begun his $0n match suspension.", "$0p is now unavailable for selection as his $0n match ban has begun."},
    /*  78 */ {"$0p will complete his period of suspension after todays game.", "$0p will be available for selection after completing his ban today."},
    /*  79 */ {"$0p is growing increasingly frustrated with his $0t teammates.", "$0p is losing patience with his $0t teammates."},
    /*  80 */ {"$0p is unhappy at being left out of the side.", "$0p wants to know why he has been dropped."},
    /*  81 */ {"$0p is relishing his current 1st team opportunity.", "$0p is making the most of his run in the 1st team."},
    /*  82 */ {"$0p relishes working with the current management set-up.", "$0p is enjoying life under the current management."},
    /*  83 */ {"$0p feels that current captain $1p, is the right choice for the job.", "$0p has backed $1p as the right man to wear the captain's armband."},
    /*  84 */ {"$0p appears to work well with $1p in training.", "$0p and $1p are getting on well on the training ground."},
    /*  85 */ {"$0p is struggling to fit in at $0t.", "$0p feels homesick, and is considering a move back home."},
    /*  86 */ {"$0p is fitting in well at $0t.", "$0p has settled in well at $0t."},
    /*  87 */ {"$0p is uncomfortable working with the current management set-up.", "$0p is not happy with the current management."},
    /*  88 */ {"$0p feels that current captain $1p, is the wrong choice for the job.", "$0p does not think $1p should be wearing the captain's armband."},
    /*  89 */ {"There appears to be a problem between $0p and $1p.", "$0p and $1p do not seem to be getting on."},
    /*  90 */ {"$0p has received a $0n match ban for passing $1n disciplinary points.", "$0p now faces a $0n match suspension after accumulating $1n disciplinary points so far this season."},
    /*  91 */ {"$0p has received a 1 match suspension for his sending off.", "$0p will sit out 1 match after his sending off."},
    /*  92 */ {"$0p will be suspended for 3 matches following his red card.", "$0p faces a 3 match ban after his red card."},
    /*  93 */ {"$0p has been refused a transfer by $0t.", "$0t have turned down $0p's transfer request."},
    /*  94 */ {"$0p has been placed on the transfer list by $0t.", "$0t have put $0p up for sale."},
    /*  95 */ {"$0t $0g $0p has activated his relegation release clause and placed himself on the transfer list.", "$0t $0g $0p has used the relegation release clause in his contract to put himself up for transfer."},
    /*  96 */ {"$0n year old $0g $0p has signed a professional contract with his boyhood heroes, $0t.", "$0n year old $0g $0p has signed professional terms with $0t.", "$0t have secured the services of $0n year old trainee $0g $0p."},
    /*  97 */ {"$0g $0p has returned from his loan spell at $0t."},
    /*  98 */ {"$0p is excited at the prospect of his full debut for $0t.", "$0p cannot wait to make his full debut for $0t."},
    /*  99 */ {"$0p of $0t is $0g Manager of the Month for $1g.", "$0t manager $0p has been named $0g Manager of the Month for $1g."},
    /* 100 */ {"$0t have received $0m from their sponsors.", "The sponsors have paid $0t $0m.", "$0m of sponsorship money has arrived at $0t."},
    /* 101 */ {"Our current form is unacceptable. Something must be done to reverse this trend or your career here will have to end.", "These results cannot go on. Turn things round quickly or we will have to find a new manager."},
    /* 102 */ {"This slump in form must come to an end sooner rather than later, we would hate to have to lose you.", "We need this bad run to end soon, we do not want to have to part company with you."},
    /* 103 */ {"We realize that times are hard here but we are sure that a manager of your stature can turn us around.", "Times are hard, but we believe you have what it takes to turn this club around."},
    /* 104 */ {"Our current form is certainly not what we would have hoped for, we are keeping a close eye on the situation and are prepared to act if neccessary.", "The board are not happy with our recent results. We are watching closely and will act if we have to."},
    /* 105 */ {"The results are not exactly going our way at the moment. We must turn things around, and we are sure you can manage it.", "Results have not gone our way lately, but we are confident you can put things right."},
    /* 106 */ {"This club has seen better days, but you are certainly the manager to bring those days back again.", "The good days have gone for now, but we are sure you are the man to bring them back."},
    /* 107 */ {"Our form is not what we would have hoped for, we both know that we could and should be doing better, lets sort it out before things get out of hand.", "We both know this team should be doing better. Lets put it right before it gets any worse."},
    /* 108 */ {"Although our current form is poor, you have our continued support and we know that you are the right man for the job.", "Results have been poor, but the board are behind you and still believe you are the right man."},
    /* 109 */ {"The team are struggling to find consistency, but it's only a matter of time before we start clicking again.", "We have been up and down lately, but it will not be long before everything falls into place."},
    /* 110 */ {"Our form is satisfactory, but we can do better. This club can achieve greater heights than this.", "Results are fine, but this club should be aiming higher."},
    /* 111 */ {"The board are pleased with our current form, everyone at the club appears to be moving in the right direction.", "The board are happy with the way things are going, the whole club is heading the right way."},
    /* 112 */ {"We knew you were the right manager for this club and our current form proves our judgement correct.", "Our current form shows that we were right to make you manager of this club."},
    /* 113 */ {"You are to be congratulated on our current form, however, you know how quickly things can change, so guard against complacency.", "Well done on our recent form, but do not let the players get complacent, things can change quickly."},
    /* 114 */ {"Well done, the teams current form is excellent, the boys are a joy to watch.", "The team is in excellent form, it is a pleasure to watch them play."},
    /* 115 */ {"What a team, we are playing some fantastic football at the moment and it's all down to your managerial skills.", "The football we are playing is fantastic, and the credit for that goes to you."},
    /* 116 */ {"Our superb form is a credit to the club, long may this rich vein of form continue.", "Our form has been superb, lets hope it carries on for a long time yet."},
    /* 117 */ {"You are doing an incredible job, we seem unbeatable at the moment.", "Nobody can beat us at the moment, you are doing an incredible job."},
    /* 118 */ {"The boys are playing really sexy football at the moment, poetry in motion, absolute poetry.", "What football! The boys are a joy to watch, pure poetry in motion."},
    /* 119 */ {"There is a bad atmosphere around the club at the moment, players arguing with other players and a constant feeling of unrest. $0p and $1p are two of the players causing unrest but there are others."},
    /* 120 */ {"$0t will play $1t in the $0g final."},
    /* 121 */ {"$0t have been drawn at home to $1t in the $0g."},
    /* 122 */ {"$1t have been drawn away to $0t in the $0g."},
    /* 123 */ {"Our performance in the $1n - $0n home defeat to $1t was an absolute shambles, I felt sorry for our fans.", "Losing $1n - $0n at home to $1t was a disgrace, our fans deserved better."},
    /* 124 */ {"Our defeat against $1t was disappointing to say the least.", "Losing to $1t was a big disappointment."},
    /* 125 */ {"What a result! Our $0n - $1n demolition of $1t was awesome.", "We tore $1t apart, $0n - $1n, a magnificent result."},
    /* 126 */ {"The $0n - $1n win over $1t was a fine result.", "Beating $1t $0n - $1n was a good days work."},
    /* 127 */ {"That was another great home performance. We look impregnable at home these days.", "Another fine display in front of our own fans, nobody wants to come here at the moment.", "Our home form is superb, long may it continue."},
    /* 128 */ {"Our form infront of our own fans is an absolute joke. The supporters deserve more than you are supplying.", "Our home form is a disgrace, the fans expect much more than this."},
    /* 129 */ {"The $0n - $1n defeat at $0t was pitiful, We just rolled over and let them walk all over us.", "Losing $0n - $1n at $0t was a pathetic display, we gave them far too much respect."},
    /* 130 */ {"That was a disappointing away defeat at $0t.", "Losing at $0t was a disappointment."},
    /* 131 */ {"Our $1n - $0n win at $0t was unbelievable, crushed in front of their own fans, that must be hard to take.", "We hammered $0t $1n - $0n on their own ground, what a performance."},
    /* 132 */ {"Our $1n - $0n win at $0t was a tremendous result.", "Winning $1n - $0n at $0t was a great result."},
    /* 133 */ {"It was good to see our impressive away form continue at $0t.", "Another good away performance at $0t, keep it going."},
    /* 134 */ {"Our defeat at $0t was another poor away performance.", "We were poor again away from home, losing at $0t."},
    /* 135 */ {"This is a local derby, so lets keep our heads and not let things get out of hand.", "It is a derby match, so keep calm out there and do not let it boil over.", "Derby day again. Lets keep our discipline and let our football do the talking."},
    /* 136 */ {"Congratulations on knocking $1t out of the cup.", "Well done on beating $1t and going through in the cup.", "$1t are out of the cup, and we are through. Well done.", "A great cup win over $1t, lets see how far we can go."},
    /* 137 */ {"Our finances are in a critical condition, it is imperative that you raise some funds.", "The club is running out of money, you must find some funds quickly."},
    /* 138 */ {"$0p is burnt out and needs to be rested.", "$0p is being over worked."},
    /* 139 */ {"Our $0g has left the club after completing his contract."},
    /* 140 */ {"$0n year old $0g $0p has received rave reports for his recent performances.", "$0n year old $0g $0p has been earning rave reviews for his recent displays."},
    /* 141 */ {"$0p has agreed a $0n year extension to his contract.", "$0p has signed a $0n year extension to his contract."},
    /* 142 */ {"$0p has finally agreed to sign a new $0n year contract at $0t.", "After long talks, $0p has signed a new $0n year deal with $0t."},
    /* 143 */ {"$0p is now available on a free transfer as his contract has now expired."},
    /* 144 */ {"$0p failed to agree personal terms with $1t so his move from $0t has now collapsed.", "$0p is staying at $0t after talks on personal terms with $1t broke down."},
    /* 145 */ {"$0t manager $1p today was forced to transfer listed bad boy $0p.", "Bad boy $0p has been put on the transfer list by $0t manager $1p."},
    /* 146 */ {"The league fixture between $0t and $1t has had to be rescheduled for a later date."},
    /* 147 */ {"$0n year old $0g $0p has been working well in training this week.", "$0p has shown good form in training lately.", "$0p our $0n year old $0g has been training well."},
    /* 148 */ {"$0p has picked up $1g in training today.", "$0p has been ruled out of the team with $1g picked during an incident at the training ground."},
    /* 149 */ {"$1t have given $0t permission to speak to manager $0p.", "$0t have been allowed to talk to $1t manager $0p."},
}};
// clang-format on

NewsParamsRecord NewsParams{{-1, -1}, {-1, -1}, {-1, -1}, -1, {-1, -1}};
// Indexed by manager number less one, and read by PostNews only in mode 1. With 0, the starting
// value, a manager sees news of his own club; with 1, news of clubs in his club's division.
// Another value matches neither test, so mode 1 news then finds no reader in him.
std::array<uint16_t, kHumanManagers> NewsFilter{};

namespace {

// The one buffer behind the pointers that ExpandNews and ComposeNews return. The next expansion
// overwrites it from the start, so a caller who wants to keep a message must copy it, and two
// messages cannot be held at once.
char g_message[kNewsBufferSize];

// Appends to the message, dropping whatever would not fit before the final zero.
struct MessageWriter {
    // Characters written so far and the index of the next one. It never passes kNewsBufferSize -
    // 1, which leaves room for the final zero that ExpandNews adds. Since it starts at 0 in a new
    // writer, making one starts the message over.
    size_t length = 0;
    // The text must not be null, as it is read at once. An overlong text is cut in the middle
    // rather than refused, and later calls then add nothing. No zero is written here, so until
    // ExpandNews closes the message the buffer may still hold the tail of an earlier, longer one.
    void Put(const char* text) {
        while (*text && length < kNewsBufferSize - 1) g_message[length++] = *text++;
    }
    void Put(char c) {
        // Made into a one-character string so that the limit is checked in one place only.
        char text[2] = {c, 0};
        Put(text);
    }
};

// True for club numbers from 250 up, which news treats as no real club. The unset value -1 gives
// false, so a message that names no club still goes through.
bool IsNoClubSlot(int16_t club) {
    return club >= 250;
}

} // namespace

// Must run before ComposeNews or ExpandNews, with values for the placeholders of every wording of
// the kind, as the wording is drawn later. Kind 29 shows why: its first wording needs only person
// 0, its second also number 0 and text 0. An argument of -1 means not given. The values stay in
// force until the next call, so several messages can be made from them.
void SetNewsParams(int16_t team0, int16_t team1, int16_t person0, int16_t person1, int32_t money,
                   int16_t text0, int16_t text1, int32_t number0, int32_t number1) {
    // Clears what the previous message left, so that a value not given now cannot show up as an
    // old name or sum. The tests below then simply leave -1 in place.
    NewsParams = {{-1, -1}, {-1, -1}, {-1, -1}, -1, {-1, -1}};
    // 255 is stored as -1, the same as no club, and so does not stop the message. Numbers 250 to
    // 254 are stored as they are, and ExpandNews then returns null for them.
    if (team0 != -1 && team0 != 255) NewsParams.club[0] = team0;
    if (team1 != -1 && team1 != 255) NewsParams.club[1] = team1;
    // Persons are numbered apart from clubs: person 0 need not belong to club 0. In kind 3, "$0t
    // wish to sign $0p on loan from $1t", he is a player of club 1.
    if (person0 != -1) NewsParams.person[0] = person0;
    if (person1 != -1) NewsParams.person[1] = person1;
    // There is one sum per message, whichever digit the template puts before the m.
    if (money != -1) NewsParams.money = money;
    // Numbers of texts, not the words themselves: ExpandNews looks them up with GetText when it
    // meets $0g or $1g.
    if (text0 != -1) NewsParams.text[0] = text0;
    if (text1 != -1) NewsParams.text[1] = text1;
    // The order of the two numbers is up to the template. Kind 131 says "Our $1n - $0n win at
    // $0t", so a home side with 0 goals in number 0 and visitors with 4 in number 1 give "Our 4 -
    // 0 win", while kind 129 prints the home side's number first.
    if (number0 != -1) NewsParams.number[0] = number0;
    if (number1 != -1) NewsParams.number[1] = number1;
}

// Returns the shared buffer, or null when ExpandNews refuses a club number. PostNews accepts that
// null, so the result can be handed on without a test.
const char* ComposeNews(int16_t kind) {
    // The kind is used directly as the row of NewsTemplates, so valid kinds are 0 to kNewsKinds -
    // 1. Rows are found by position alone: one put in the middle of the table would shift the
    // kinds after it, and the numbers in the table's comments do nothing to prevent that.
    if (kind < 0 || kind >= kNewsKinds) ABORT(kModule, "ComposeNews(): no such news kind");
    const NewsTemplateList& variants = NewsTemplates[static_cast<size_t>(kind)];
    // Counts the wordings up to the first empty entry or the full width of the row. Wordings must
    // therefore stand at the front of a row without gaps, and a row needs at least one, because
    // the count is the divisor below.
    int count = 0;
    while (count < kNewsMaxVariants && variants[static_cast<size_t>(count)]) ++count;
    // The remainder picks the wording: for kind 136 with its four, a random 7 gives 7 % 4 = 3, the
    // last one. A number is drawn even for a kind with a single wording, and before ExpandNews
    // looks at the clubs, so the random sequence moves on by one even when no message results.
    return ExpandNews(variants[static_cast<size_t>(GameRandom() % count)]);
}

// Works on any template, not just those of the table. A placeholder is a dollar sign, the digit 0
// or 1 and a letter: t for a club's team name, p for a person, g for a text, m for the money, n
// for a number. The digit picks the first or second value of the letter's own kind.
const char* ExpandNews(const char* newsTemplate) {
    // Both clubs are tested, even if the template names neither. This comes before anything is
    // written, so on a null return the buffer still holds the previous message.
    if (IsNoClubSlot(NewsParams.club[0]) || IsNoClubSlot(NewsParams.club[1])) return nullptr;
    MessageWriter out;
    // The body moves the pointer on within a placeholder, and the loop's own step then passes its
    // last character. For "$0t have" it goes from the dollar sign to the 0, then to the t, and the
    // next round starts at the space.
    for (const char* at = newsTemplate; *at; ++at) {
        if (*at != '$') {
            out.Put(*at);
            continue;
        }
        // Now on the character after the dollar sign. If the template ends here, that is the final
        // zero, which is no valid digit and leads to the ABORT below.
        ++at;
        // A doubled dollar sign stands for one printed dollar sign and takes no slot.
        if (*at == '$') {
            out.Put('$');
            continue;
        }
        // Only slots 0 and 1 exist.
        if (*at != '0' && *at != '1') ABORT(kModule, "invalid index in message string");
        // Turns the digit character into an index: '0' gives 0, '1' gives 1. The check above keeps
        // it within the two-element arrays of NewsParams.
        size_t slot = static_cast<size_t>(*at - '0');
        ++at;
        char number[16];
        switch (*at) {
            // NewsParams holds a club number, while the name is looked up by team number, hence
            // the conversion first.
            case 't': out.Put(TBX_GetTeamName(TBX_GetClubTeamNumber(NewsParams.club[slot]))); break;
            case 'p': out.Put(TBX_GetPlayerName(NewsParams.person[slot])); break;
            case 'g': out.Put(GetText(NewsParams.text[slot])); break;
            // The slot is not used here: $0m and $1m print the same sum. Kind 21 writes $1m and
            // kind 23 $0m, and both get NewsParams.money.
            case 'm': out.Put(Price2str(NewsParams.money)); break;
            case 'n':
                // The longest 32-bit number, -2147483648, takes 11 characters and the final zero,
                // so 16 are enough. A number never set prints as -1.
                std::snprintf(number, sizeof number, "%d", NewsParams.number[slot]);
                out.Put(number);
                break;
            // Reached by an unknown letter and also by a template that ends straight after the
            // digit. A new placeholder letter needs a case above.
            default: ABORT(kModule, "unknown string type in message string");
        }
    }
    // Always inside the buffer, because the writer stops at kNewsBufferSize - 1. It also cuts off
    // what is left of a longer earlier message.
    g_message[out.length] = 0;
    return g_message;
}

// The mode says who must be concerned: 0 shows the text without looking at managers, 1 goes by
// each manager's filter, 2 asks for a human manager's own club, 3 for a club in the division of
// one. Either club may be -1 for none; with both -1, modes 1 to 3 show nothing.
void PostNews(const char* text, int16_t mode, int16_t club1, int16_t club2) {
    // Applies to every mode, 0 included. Unlike in SetNewsParams, 255 does not count as no club
    // here: it drops the message, so a caller without a second club must pass -1.
    if (!text || club1 >= 250 || club2 >= 250) return;
    // Mode 0 starts with one reader, which is already enough for the box. The loops below add
    // nothing for it, as no test there matches mode 0.
    int count = mode == 0 ? 1 : 0;
    for (int16_t club : {club1, club2}) {
        // -1 marks a club not given. It has to be skipped before its division is looked up or
        // compared.
        if (club == -1) continue;
        for (int16_t manager = 1; manager <= kHumanManagers; ++manager) {
            // Managers are numbered from 1, and the result is the club this one runs, or -1 if he
            // has none. Without a club he has neither a division nor news of his own, so he is
            // passed over.
            int16_t home = TBX_FindHumanClub(manager);
            if (home == -1) continue;
            // Manager 1 has entry 0 of the array.
            uint16_t filter = NewsFilter[static_cast<size_t>(manager - 1)];
            // Mode 3 overrides the manager's filter, while mode 1 comes here only if he has chosen
            // 1.
            if (mode == 3 || (mode == 1 && filter == 1)) {
                // His own club passes too, since it shares its division with itself, so this
                // choice takes in what the narrower one below would show.
                if (TBX_GetClubDivision(club) == TBX_GetClubDivision(home)) ++count;
            } else if (mode == 2 || (mode == 1 && filter == 0)) {
                // Only the manager's own club counts. With clubs 7 and 9 and a manager at 7, mode
                // 2 adds one for club 7 and nothing for club 9.
                if (club == home) ++count;
            }
        }
    }
    // The count matters only as zero or not. Two managers concerned, or one concerned through both
    // clubs, still get a single box, so the same news is not shown twice.
    if (count > 0) ShowMessageBox(text, 0);
}
