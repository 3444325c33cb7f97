/*
 * Describes the title page as constant tables: the texts with their rows, columns and colours, and
 * the single step that waits for a key. In the frame the bar starts at column 7 and fills 67
 * cells, up to column 73, so that it meets the right corners at column 74; a change of one number
 * needs the others changed with it. The step stores no answer but still counts as one question in
 * the list.
 */
#include "forms/pages.h"

namespace forms {
namespace {

// For the dots in the even columns 34 to 46, between the banner's letters in the odd columns 33 to
// 47.
constexpr Colour kBannerDot{model::kLightGreen, model::kBlack};

// clang-format off
constexpr Text kTitleLayout[] = {
    {7, 6, "┌"_cp437, kRule},
    {7, 7, kBar, kRule, 67},
    {7, 74, "┐"_cp437, kRule},
    {8, 6, "│"_cp437, kRule},
    {8, 33, "K", kBright}, {8, 34, kDot, kBannerDot}, {8, 35, "E", kBright},
    {8, 36, kDot, kBannerDot}, {8, 37, "L", kBright}, {8, 38, kDot, kBannerDot},
    {8, 39, "T", kBright}, {8, 40, kDot, kBannerDot}, {8, 41, "O", kBright},
    {8, 42, kDot, kBannerDot}, {8, 43, "R", kBright}, {8, 44, kDot, kBannerDot},
    {8, 45, "I", kBright}, {8, 46, kDot, kBannerDot}, {8, 47, "A", kBright},
    {8, 74, "│"_cp437, kRule},
    {9, 6, "└"_cp437, kRule},
    {9, 7, kBar, kRule, 67},
    {9, 74, "┘"_cp437, kRule},
    {10, 34, "Enrolvex v1.0", kHeading},
    onRequest({12, 6, "Thank you for choosing Kelto.     A network dedicated to all the hard"}),
    onRequest({13, 6, "working programmers in the world. This network uses Fido Technologies"}),
    onRequest({14, 6, "in other words, we are not a QWK based network, although arrangements"}),
    onRequest({15, 6, "can be made.  If you are totally new at this, don't worry.  Just send"}),
    onRequest({16, 6, "your application  and someone will get back to you.   If we don't get"}),
    onRequest({17, 6, "back to you within 1 week,  chances are that you are in an area where"}),
    onRequest({18, 6, "no one  (in the network) was able to make local calls. If that is the"}),
    onRequest({19, 6, "case  and  you are willing to get mail at your own  cost then  please"}),
    onRequest({20, 6, "send us  a message.   Remember,  once you join the network,  you will"}),
    onRequest({21, 6, "also  get free  access at Dovaren, Kelto's World Headquarters,  a BBS"}),
    onRequest({22, 6, "dedicated to programmers -- like the network!"}),
    onRequest({22, 52, "Apply now!", kBright}),
};
// clang-format on

// The prompt stands on row 24 from column 1, the words from column 6.
constexpr Step kTitleSteps[] = {
    AnyKeyStep{"title.continue", {24, 1, "     Press any key to continue..."}, "the introduction"}};

}  // namespace

// A const at namespace scope is private to its source unless declared extern first, so the
// header's declaration must be seen before this. questionsOf() knows a page by its address, so
// pass this object by reference.
const Page titlePage{"", 24, kTitleLayout, kTitleSteps};

}  // namespace forms
