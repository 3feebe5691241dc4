/*
 * Checks that a grid placer lays its cells out centred on the local origin, row by row, while it
 * is being added to the world. The fixture makes cells parked at a marker position and a placer
 * already wired to them, so a test can read the cells straight after adding it, with no frame run
 * in between. Table cases cover the layout; two further tests cover a moved parent and an empty
 * list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/errors.hpp"
#include "gameplay/grid_placer.hpp"
#include "support/test_world.hpp"

namespace {

using engine::Vec3;

struct PlacementCase {
    const char* name;
    int width;
    int height;
    float dx;
    float dz;
    int cells;
    std::vector<Vec3> expected;  // local positions, one per cell
};

class GridPlacement : public testing_support::TestWorld,
                      public ::testing::WithParamInterface<PlacementCase> {
protected:
    static constexpr Vec3 kUntouched{9, 9, 9};

    // Settings and cells go in before AddComponent because the placement runs inside that call.
    // GridSettings takes height before width, the reverse of this method's arguments.
    GridPlacer& AddPlacer(int width, int height, float dx, float dz,
                          const std::vector<engine::Transform*>& cells) {
        auto placer = std::make_unique<GridPlacer>();
        placer->_gridSettings = std::make_shared<GridSettings>(GridSettings{height, width, dx, dz});
        for (engine::Transform* cell : cells) {
            placer->_cells.emplace_back(cell);
        }
        return static_cast<GridPlacer&>(world.CreateObject("Grid").AddComponent(std::move(placer)));
    }

    // The cells start at a spot that no grid here reaches, so one the placer skipped can be told
    // from one placed at the origin.
    std::vector<engine::Transform*> MakeCells(int count) {
        std::vector<engine::Transform*> cells;
        for (int i = 0; i < count; ++i) {
            engine::Transform& cell = world.CreateObject("Cell").transform();
            cell.SetLocalPosition(kUntouched);
            cells.push_back(&cell);
        }
        return cells;
    }
};

TEST_P(GridPlacement, PlacesCellsRowByRowOnCreation) {
    const PlacementCase& c = GetParam();
    std::vector<engine::Transform*> cells = MakeCells(c.cells);
    AddPlacer(c.width, c.height, c.dx, c.dz, cells);
    ASSERT_EQ(cells.size(), c.expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->localPosition(), c.expected[i]) << "cell " << i;
    }
}

// A position is ((column - (width - 1) / 2) * dx, 0, (row - (height - 1) / 2) * dz). ThreeByTwo
// gives x = -2, 0, 2 and z = -1.5, 1.5.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridPlacement,
    ::testing::Values(PlacementCase{"ThreeByTwo",
                                    3,
                                    2,
                                    2,
                                    3,
                                    6,
                                    {{-2, 0, -1.5f},
                                     {0, 0, -1.5f},
                                     {2, 0, -1.5f},
                                     {-2, 0, 1.5f},
                                     {0, 0, 1.5f},
                                     {2, 0, 1.5f}}},
                      PlacementCase{"SingleCellAtTheOrigin", 1, 1, 5, 7, 1, {{0, 0, 0}}},
                      // The last cell visits the whole second row and ends on its last position.
                      PlacementCase{"FewerCellsThanPositions",
                                    3,
                                    2,
                                    2,
                                    3,
                                    4,
                                    {{-2, 0, -1.5f}, {0, 0, -1.5f}, {2, 0, -1.5f}, {2, 0, 1.5f}}},
                      PlacementCase{
                          "SurplusCellsStayPut", 1, 2, 1, 4, 3, {{0, 0, -2}, {0, 0, 2}, {9, 9, 9}}},
                      PlacementCase{"EmptyGridMovesNothing", 0, 3, 1, 1, 1, {{9, 9, 9}}}),
    [](const auto& test) { return std::string(test.param.name); });

// Two columns 4 apart sit at local x = -2 and 2, so under a board at x = 10 they land at 8 and 12.
// The fixture is parameterized but this is a TEST_F, so it must not call GetParam().
TEST_F(GridPlacement, PositionsAreLocalToTheCellsParent) {
    auto& board = world.CreateObject("Board").transform();
    board.SetPosition({10, 1, -4});
    std::vector<engine::Transform*> cells = MakeCells(2);
    for (engine::Transform* cell : cells) {
        cell->SetParent(&board);
    }
    AddPlacer(2, 1, 4, 1, cells);
    EXPECT_EQ(cells[0]->position(), (Vec3{8, 1, -4}));
    EXPECT_EQ(cells[1]->position(), (Vec3{12, 1, -4}));
}

// Adding the placer records the error rather than throwing it, so AddPlacer still returns; a
// direct call to PlaceCells does throw. A list that is merely too short is no error, as the table
// shows.
TEST_F(GridPlacement, EmptyCellListIsAnOutOfRangeError) {
    GridPlacer& placer = AddPlacer(3, 2, 2, 3, {});
    ASSERT_EQ(Errors().size(), 1u) << "the creation step reports the error";
    EXPECT_NE(Errors()[0].find("Index was out of range"), std::string::npos) << Errors()[0];
    EXPECT_THROW(placer.PlaceCells(), engine::OutOfRangeError);
    EXPECT_TRUE(placer.Cells().empty());
}

}  // namespace
