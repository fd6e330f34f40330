/*
 * Pins down the two static decision functions of ChooseActionSystem with written-out tables.
 * GetAction turns a segment's terrain, a racer's form and an obstacle flag into an action.
 * GetBestAction chooses between the actions of two segments and tells through its last argument
 * whether the second one supplied the result. Values cast from raw numbers check that unknown
 * input ends in Stop.
 */
#include "gameplay/actions/choose_action_system.h"

#include <gtest/gtest.h>

using namespace Modules::CT;

namespace {

constexpr TerrainType FORMS[] = {TerrainType::Running,       TerrainType::Water,     TerrainType::Climb,
                                 TerrainType::Fly,           TerrainType::Obstacles, TerrainType::Null,
                                 static_cast<TerrainType>(9)};

struct SegmentRow {
    TerrainType Segment;
    bool Blocked;
    // The column is the index into FORMS: in the first row index 2 is the Climb form on open
    // Running ground, hence WalkClimber. Reordering FORMS means reordering each row, and a row
    // with too few values still compiles with the rest zero-filled.
    ActionType ByForm[7]; // in the order of FORMS
};

using A = ActionType;
// The obstacle flag stops every form on Running, changes nothing on Water, Climb or Fly, and on
// Obstacles leaves only the bulldozer moving.
const SegmentRow ROWS[] = {
    {TerrainType::Running,
     false,
     {A::Run, A::Stop, A::WalkClimber, A::WalkWingsuit, A::WalkBulldozer, A::Stop, A::Stop}},
    {TerrainType::Running, true, {A::Stop, A::Stop, A::Stop, A::Stop, A::Stop, A::Stop, A::Stop}},
    {TerrainType::Water, false, {A::Stop, A::Swim, A::Stop, A::Stop, A::Stop, A::Stop, A::Stop}},
    {TerrainType::Water, true, {A::Stop, A::Swim, A::Stop, A::Stop, A::Stop, A::Stop, A::Stop}},
    {TerrainType::Climb, false, {A::Stop, A::Stop, A::Climb, A::Stop, A::Stop, A::Stop, A::Stop}},
    {TerrainType::Climb, true, {A::Stop, A::Stop, A::Climb, A::Stop, A::Stop, A::Stop, A::Stop}},
    {TerrainType::Fly, false, {A::Stop, A::Stop, A::Stop, A::Fly, A::Stop, A::Stop, A::Stop}},
    {TerrainType::Fly, true, {A::Stop, A::Stop, A::Stop, A::Fly, A::Stop, A::Stop, A::Stop}},
    {TerrainType::Obstacles,
     false,
     {A::Run, A::Stop, A::WalkClimber, A::WalkWingsuit, A::WalkBulldozer, A::Stop, A::Stop}},
    {TerrainType::Obstacles, true, {A::Stop, A::Stop, A::Stop, A::Stop, A::WalkBulldozer, A::Stop, A::Stop}},
    {TerrainType::Null, false, {A::Stop, A::Stop, A::Stop, A::Stop, A::Stop, A::Stop, A::Stop}},
    {TerrainType::Null, true, {A::Stop, A::Stop, A::Stop, A::Stop, A::Stop, A::Stop, A::Stop}},
    {static_cast<TerrainType>(-7), false, {A::Stop, A::Stop, A::Stop, A::Stop, A::Stop, A::Stop, A::Stop}},
};

} // namespace

TEST(GetAction, FollowsTheTableForEverySegmentFormAndObstacleFlag) {
    for (const SegmentRow& row : ROWS)
        for (std::size_t f = 0; f < std::size(FORMS); ++f)
            EXPECT_EQ(ChooseActionSystem::GetAction(row.Segment, FORMS[f], row.Blocked), row.ByForm[f])
                << "segment " << static_cast<int>(row.Segment) << (row.Blocked ? " blocked" : "") << ", form "
                << static_cast<int>(FORMS[f]);
}

TEST(GetBestAction, PicksByPriorityAndTellsWhichSegmentGaveIt) {
    struct Case {
        ActionType First, Second, Expected;
        bool UseSecond;
    };
    // Read together, the rows rank WalkWingsuit, Fly, Swim, Climb, WalkBulldozer, WalkClimber from
    // high to low; Run meets only Stop and itself. Ties go to the second segment, except that two
    // Stops leave the flag false. The unknown 42 loses to Stop, and the flag is false there too,
    // although Stop was the second argument.
    const Case cases[] = {
        {A::Stop, A::Stop, A::Stop, false},
        {A::Run, A::Stop, A::Run, false},
        {A::Stop, A::Run, A::Run, true},
        {A::WalkWingsuit, A::Fly, A::WalkWingsuit, false}, // a glider walks on until it leaves the ground
        {A::Fly, A::WalkWingsuit, A::WalkWingsuit, true},
        {A::WalkClimber, A::Climb, A::Climb, true}, // a climber climbs at once
        {A::Climb, A::WalkClimber, A::Climb, false},
        {A::Stop, A::Swim, A::Swim, true},
        {A::Run, A::Stop, A::Run, false}, // a bike next to water runs on
        {A::Stop, A::WalkBulldozer, A::WalkBulldozer, true},
        {A::Fly, A::Swim, A::Fly, false},
        {A::Swim, A::Climb, A::Swim, false},
        {A::WalkBulldozer, A::Climb, A::Climb, true},
        {A::WalkClimber, A::WalkBulldozer, A::WalkBulldozer, true},
        {A::Climb, A::Climb, A::Climb, true}, // equal: the second segment is used
        {A::Run, A::Run, A::Run, true},
        {static_cast<A>(42), A::Stop, A::Stop, false},
    };
    for (const Case& c : cases) {
        bool useSecond = !c.UseSecond; // must be overwritten either way
        EXPECT_EQ(ChooseActionSystem::GetBestAction(c.First, c.Second, useSecond), c.Expected)
            << static_cast<int>(c.First) << " vs " << static_cast<int>(c.Second);
        EXPECT_EQ(useSecond, c.UseSecond)
            << static_cast<int>(c.First) << " vs " << static_cast<int>(c.Second);
    }
}
