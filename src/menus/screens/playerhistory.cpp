// Stand-in until the Player History screen lands (issue 30): the tab row's two pop-up lists.
#include "menus/screens/playerhistory.h"

#include "menus/menucont.h"

namespace {

template <int16_t Option> int16_t Go(PullDownCall*) {
    MenuOption = Option;
    return kPullLeave;
}

constexpr PullDownEntry Entry(int16_t textId, PullDownHandler handler) {
    return {kPullTextId, kPullEnabled, -1, -1, -1, -1, int32_t(textId), handler, nullptr};
}
constexpr PullDownEntry kEnd = {kPullEnd, 0, -1, -1, -1, -1, 0, nullptr, nullptr};

} // namespace

const PullDownEntry FixturesPopUpList[] = {Entry(1496, Go<25>), Entry(161, Go<13>), Entry(1497, Go<8>), kEnd};
const PullDownEntry ResultsPopUpList[] = {Entry(167, Go<14>), Entry(546, Go<25>), Entry(543, Go<32>), kEnd};
