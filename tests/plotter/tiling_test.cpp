#include "plotter/tiling.h"

#include <gtest/gtest.h>

namespace quorvane::plotter {
void PrintTo(const TileRect& t, std::ostream* out) {
    *out << "(" << t.x << "," << t.y << " " << t.width << "x" << t.height << ")";
}

namespace {

// Every pixel of the area belongs to exactly one tile.
void ExpectExactCover(const std::vector<TileRect>& tiles, int width, int height) {
    std::vector<int> hits(static_cast<std::size_t>(width * height), 0);
    for (const TileRect& t : tiles) {
        ASSERT_GE(t.x, 0);
        ASSERT_GE(t.y, 0);
        ASSERT_LE(t.x + t.width, width);
        ASSERT_LE(t.y + t.height, height);
        for (int y = t.y; y < t.y + t.height; ++y)
            for (int x = t.x; x < t.x + t.width; ++x)
                ++hits[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    }
    for (int h : hits)
        ASSERT_EQ(h, 1);
}

TEST(Tiling, TwoWindowsStackedOrSideBySide) {
    EXPECT_EQ(TileHorizontally(2, 800, 600, 100),
              (std::vector<TileRect>{{0, 0, 800, 300}, {0, 300, 800, 300}}));
    EXPECT_EQ(TileVertically(2, 800, 600, 100),
              (std::vector<TileRect>{{0, 0, 400, 600}, {400, 0, 400, 600}}));
}

TEST(Tiling, OneWindowFillsTheArea) {
    const std::vector<TileRect> whole{{0, 0, 640, 480}};
    EXPECT_EQ(TileHorizontally(1, 640, 480, 100), whole);
    EXPECT_EQ(TileVertically(1, 640, 480, 100), whole);
}

TEST(Tiling, TheTwoTilingsDifferAndCoverTheAreaForAnyCount) {
    for (int count = 1; count <= 40; ++count) {
        SCOPED_TRACE(count);
        const auto horizontal = TileHorizontally(count, 301, 203, 60);
        const auto vertical = TileVertically(count, 301, 203, 60);
        ASSERT_EQ(horizontal.size(), static_cast<std::size_t>(count));
        ASSERT_EQ(vertical.size(), static_cast<std::size_t>(count));
        ExpectExactCover(horizontal, 301, 203);
        ExpectExactCover(vertical, 301, 203);
        if (count > 1) {
            EXPECT_NE(horizontal, vertical);
        }
    }
}

TEST(Tiling, WrapsOnlyWhenStripsWouldGetTooThin) {
    // 600 pixels hold six strips of 100: seven windows make a column of four and one of three.
    EXPECT_EQ(TileHorizontally(6, 800, 600, 100)[5], (TileRect{0, 500, 800, 100}));
    const auto seven = TileHorizontally(7, 800, 600, 100);
    EXPECT_EQ(seven[0], (TileRect{0, 0, 400, 150}));
    EXPECT_EQ(seven[4], (TileRect{400, 0, 400, 200}));
    // 700 pixels hold seven columns of 100: eight windows make two rows of four.
    const auto eight = TileVertically(8, 700, 600, 100);
    EXPECT_EQ(eight[0], (TileRect{0, 0, 175, 300}));
    EXPECT_EQ(eight[4], (TileRect{0, 300, 175, 300}));
    EXPECT_EQ(TileVertically(7, 700, 600, 100)[6], (TileRect{600, 0, 100, 600}));
}

TEST(Cascade, KeepsAUsableSizeAndStartsAgainBeforeLeavingTheArea) {
    const std::vector<TileRect> three = Cascade(3, 600, 400, 30);
    EXPECT_EQ(three,
              (std::vector<TileRect>{{0, 0, 540, 340}, {30, 30, 540, 340}, {60, 60, 540, 340}}));
    // Many windows: never below two thirds of the area, and every one inside it.
    const std::vector<TileRect> many = Cascade(12, 600, 400, 30);
    ASSERT_EQ(many.size(), 12u);
    for (const TileRect& r : many) {
        EXPECT_EQ(r.width, 400);
        EXPECT_EQ(r.height, 266);
        EXPECT_LE(r.x + r.width, 600);
        EXPECT_LE(r.y + r.height, 400);
    }
    EXPECT_EQ(many[4].x, 120);
    EXPECT_EQ(many[5].x, 0);  // 134 pixels of height room hold offsets 0 to 120
    EXPECT_EQ(Cascade(1, 600, 400, 30), (std::vector<TileRect>{{0, 0, 600, 400}}));
    EXPECT_TRUE(Cascade(0, 600, 400, 30).empty());
}

TEST(Tiling, NothingToTile) {
    EXPECT_TRUE(TileHorizontally(0, 800, 600, 100).empty());
    EXPECT_TRUE(TileVertically(3, 0, 600, 100).empty());
}

}  // namespace
}  // namespace quorvane::plotter
