/*
 * Checks how the next free code is proposed at the three levels of the chart: main type, sub type
 * and account. The functions get the existing codes as arguments, so no database or fixture is
 * needed. A proposal is one above the highest code in use, and nullopt means that there is none to
 * give.
 */
#include "masters/accountcodes.h"

#include <gtest/gtest.h>

using namespace meridex;
using AccountCodes::MainType;

namespace {

// Pairs of main type and component. The last two are out of code order, so taking the last entry
// instead of the highest would show.
const QList<MainType> kMainTypes = {{100, 10}, {110, 10}, {120, 10}, {130, 10}, {140, 11},
                                    {210, 20}, {220, 21}, {320, 30}, {400, 40}, {500, 50},
                                    {600, 60}, {650, 61}, {610, 62}};

} // namespace

TEST(AccountCodes, MainTypeFollowsTheHighestCodeOfItsComponentGroup)
{
    struct Case
    {
        int natureId;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {10, 141}, {11, 141}, // {10, 11} share one series
        {20, 221}, {21, 221}, {30, 321}, {40, 401}, {50, 501}, {60, 601}, // {60} alone
        {61, 651}, {62, 651}, {65, 651},                                  // {61, 62, 65} together
        {99, 651}, // an unknown component numbers over all main types
    };
    // Component 60 has 600 alone and gets 601, while 62 has no main type itself but shares the
    // series of 61, whose highest is 650, and gets 651.
    for (const Case &c : cases)
        EXPECT_EQ(AccountCodes::proposeMainType(kMainTypes, c.natureId), c.expected)
            << "nature " << c.natureId;
}

TEST(AccountCodes, MainTypeIsNotProposedPastItsHundredOrForAnEmptyGroup)
{
    // 199 belongs to 11, which shares a series with 10; the next code, 200, would leave the
    // hundred.
    EXPECT_EQ(AccountCodes::proposeMainType({{100, 10}, {199, 11}}, 10), std::nullopt);
    EXPECT_EQ(AccountCodes::proposeMainType({{100, 10}, {198, 11}}, 11), 199);
    EXPECT_EQ(AccountCodes::proposeMainType({{100, 10}}, 40), std::nullopt);
}

TEST(AccountCodes, SubTypesAndAccountsFollowTheHighestCodeAndStopAtTheLastOne)
{
    // First codes.
    EXPECT_EQ(AccountCodes::proposeSubType({}, 141), 14101);
    // The parent code is followed by two digits for a sub type and three for an account, both
    // starting from 1.
    EXPECT_EQ(AccountCodes::proposeAccount({}, 12001), 12001001);
    // A freed lower code is not reused: 12001003 is gone, the next is above the highest.
    EXPECT_EQ(AccountCodes::proposeAccount(
                  {12001001, 12001002, 12001004, 12001005, 12001006, 12001007}, 12001),
              12001008);
    EXPECT_EQ(AccountCodes::proposeSubType({12001, 12002, 12003, 12004, 12005}, 120), 12006);
    // Unordered input is fine.
    EXPECT_EQ(AccountCodes::proposeSubType({12005, 12001}, 120), 12006);
    // Full at 99 and 999, even with free codes below.
    EXPECT_EQ(AccountCodes::proposeSubType({12001, 12099}, 120), std::nullopt);
    EXPECT_EQ(AccountCodes::proposeSubType({12098}, 120), 12099);
    EXPECT_EQ(AccountCodes::proposeAccount({12001001, 12001999}, 12001), std::nullopt);
    EXPECT_EQ(AccountCodes::proposeAccount({12001998}, 12001), 12001999);
}

TEST(AccountCodes, FixedMainTypes)
{
    for (int fixed : {100, 110, 120, 130, 140, 210, 220, 320, 400, 500, 600})
        EXPECT_TRUE(AccountCodes::isFixedMainType(fixed)) << fixed;
    for (int other : {141, 150, 230, 601, 650})
        EXPECT_FALSE(AccountCodes::isFixedMainType(other)) << other;
}
