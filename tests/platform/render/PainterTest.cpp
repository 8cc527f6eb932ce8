/*
 * Checks text layout and the painter's recorded geometry as plain numbers, with no window or
 * scene. The layout tests derive their widths and heights from measureText, so they don't depend
 * on exact font metrics. The painter tests issue drawing calls, then read back batches and
 * vertices, where call order decides both the batching and the clip each vertex carries.
 */
#include "platform/render/Painter.h"
#include "platform/render/PainterAtlas.h"
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace lamplight {
namespace {

TEST(TextLayout, WrapsAtSpacesAndSplitsOnlyWordsWiderThanALine) {
  const TextStyle style{20.0f, FontWeight::Regular, TextAlign::Left, VerticalAlign::Top, true};
  // One and a half times this width holds "hider" but not "hider seeker", whatever the font's real
  // measures are.
  const float word = measureText("hider", style).x;
  // Spaces count as glyphs and newlines don't: "hider " and "seeker" give 6 and 6, while
  // "one\ntwo" gives 3 and 3.
  const struct {
    const char* name;
    std::string text;
    float width;
    std::vector<size_t> glyphsPerLine;  // empty: just more than two lines, none too wide
  } cases[] = {
      {"fits", "hider seeker", 1000.0f, {12}},
      {"breaks after the space", "hider seeker", word * 1.5f, {6, 6}},
      {"newline", "one\ntwo", 1000.0f, {3, 3}},
      {"long word split", "aaaaaaaaaaaaaaaaaaaa", word, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextLayout layout;
    layoutText(c.text, style, c.width, layout);
    if (c.glyphsPerLine.empty()) {
      EXPECT_GT(layout.lines.size(), 2u);
      for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.width + 0.01f);
      continue;
    }
    ASSERT_EQ(layout.lines.size(), c.glyphsPerLine.size());
    for (size_t i = 0; i < c.glyphsPerLine.size(); ++i) EXPECT_EQ(layout.lines[i].count, c.glyphsPerLine[i]);
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.width);
  }
}

TEST(TextLayout, MeasuresGrowWithSizeAndIgnoreTrailingSpaces) {
  const TextStyle small{20.0f}, large{40.0f};
  const glm::vec2 a = measureText("Level 12", small), b = measureText("Level 12", large);
  EXPECT_NEAR(b.x, a.x * 2.0f, 1.0f);
  EXPECT_NEAR(b.y, a.y * 2.0f, 0.5f);
  EXPECT_FLOAT_EQ(measureText("Level 12   ", small).x, a.x);
  EXPECT_NEAR(measureText("a\nb", small).y, a.y * 2.0f, 0.01f);
  // Broken UTF-8 still lays out, one replacement glyph per bad sequence.
  TextLayout layout;
  // The byte ff is never valid in UTF-8, and c3 opens a sequence that the string ends before
  // completing. With "o" and "k" that makes four glyphs.
  layoutText("ok\xff\xc3", small, kUnlimitedWidth, layout);
  EXPECT_EQ(layout.glyphs.size(), 4u);
}

TEST(Painter, BatchesBreakOnlyBetweenDifferentImages) {
  PainterAtlas atlas;
  Painter painter(atlas);
  const RenderTextureId map{0, 1}, drone{1, 1};
  // Rect and text need no image, so they wait in the open batch, which then takes the map as its
  // image. The drone forces a second batch. The last map image needs a third, since joining the
  // first would draw it beneath the drone.
  painter.rect({0, 0, 10, 10}, Color{});
  painter.text("Coins", {0, 0, 100, 30}, {}, Color{});
  painter.image({0, 0, 50, 50}, map);
  painter.icon(Icon::Coin, {0, 0, 20, 20}, Color{});  // shares the map's batch
  painter.image({0, 0, 50, 50}, drone);
  painter.image({0, 0, 50, 50}, map);
  const PainterGeometry& g = painter.geometry();
  ASSERT_EQ(g.batches.size(), 3u);
  EXPECT_EQ(g.batches[0].image, map);
  EXPECT_EQ(g.batches[1].image, drone);
  EXPECT_EQ(g.batches[2].image, map);
  size_t quads = 0;
  for (const PainterBatch& b : g.batches) {
    // Batches must follow on without gaps or overlaps, and their quads, at four vertices each,
    // must account for the whole vertex list.
    EXPECT_EQ(b.firstQuad, quads);
    quads += b.quadCount;
  }
  EXPECT_EQ(quads * 4, g.vertices.size());
  painter.clear();
  EXPECT_TRUE(painter.geometry().vertices.empty());
  EXPECT_TRUE(painter.geometry().batches.empty());
}

TEST(Painter, ClipsNestAsIntersections) {
  PainterAtlas atlas;
  Painter painter(atlas);
  painter.pushClip({0, 0, 100, 100});
  painter.pushClip({50, 20, 100, 40});
  // This rect lies outside the inner clip, yet its vertices are still recorded, carrying the clip
  // along.
  painter.rect({0, 0, 10, 10}, Color{});
  painter.popClip();
  painter.rect({0, 0, 10, 10}, Color{});
  painter.popClip();
  painter.popClip();  // one too many is harmless
  painter.rect({0, 0, 10, 10}, Color{});
  const auto& v = painter.geometry().vertices;
  // Clips go in as x, y, width, height and come out as min and max corners. The inner one spans 50
  // to 150 by 20 to 60; cut by the outer 0 to 100 it becomes 50, 20, 100, 60. Each rect adds four
  // vertices, hence indices 0, 4 and 8.
  EXPECT_EQ(v[0].clip, glm::vec4(50, 20, 100, 60));
  EXPECT_EQ(v[4].clip, glm::vec4(0, 0, 100, 100));
  EXPECT_LT(v[8].clip.x, -1e30f);  // unclipped
}

}  // namespace
}  // namespace lamplight
