/*
 * Lays out text in one pass: layoutText decodes the UTF-8 and hands each codepoint to a
 * LineBreaker, which appends a glyph to the open line and moves that line's tail down when it
 * grows too wide. Horizontal positions are settled while glyphs arrive. Vertical positions and the
 * total size come from finish, which must run last, when the lines are complete.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace lamplight {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one codepoint at `i` and moves past it.
char32_t nextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  // Extra continuation bytes by lead: 0xE2 gives 2, and the mask 0x3F >> 2 = 0x0F then keeps its
  // low four bits. A stray continuation byte gives -1 and costs one replacement, as i is already
  // past it.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + extra > s.size()) return kReplacement;
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that does not fit is left unread and decoded afresh as a lead, so a newline after a
    // cut-off sequence still breaks the line.
    if ((byte(i) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Lines are adjoining ranges of glyphs and the last one is open. There is at least one line from
// construction on, which line() relies on, so empty text still measures one line high.
class LineBreaker {
 public:
  LineBreaker(const TextStyle& style, float maxWidth, TextLayout& out)
      : font_(Font::standard(style.weight)), size_(style.size),
        maxWidth_(style.wrap ? maxWidth : kUnlimitedWidth), out_(out) {
    out_.glyphs.clear();
    out_.lines.clear();
    out_.lines.push_back({});
  }

  void add(char32_t c) {
    if (c == '\n') return newLine();
    if (c == '\r') return;
    const int glyph = font_.glyphIndex(isSpace(c) ? U' ' : c);
    float x = pen_ + (previous_ >= 0 ? font_.kerning(previous_, glyph, size_) : 0.0f);
    const float advance = font_.advance(glyph, size_);
    // Spaces don't wrap, so trailing ones may hang past the limit, uncounted in the width. The
    // count check keeps a glyph wider than the whole line from leaving an empty line behind.
    if (!isSpace(c) && x + advance > maxWidth_ && line().count > 0) x -= wrap(x);
    if (isSpace(c)) {
      // The space itself is pushed below, hence the + 1.
      breakAt_ = line().first + line().count + 1;
      breakWidth_ = visibleWidth_;
    }
    out_.glyphs.push_back({glyph, {x, 0.0f}});
    ++line().count;
    pen_ = x + advance;
    previous_ = glyph;
    if (!isSpace(c)) visibleWidth_ = pen_;
    line().width = visibleWidth_;
  }

  void finish(const TextStyle& style) {
    const float advance = font_.lineHeight(size_) * style.lineSpacing;
    const float ascent = font_.ascent(size_);
    float widest = 0.0f;
    for (size_t l = 0; l < out_.lines.size(); ++l) {
      const TextLine& tl = out_.lines[l];
      for (size_t g = tl.first; g < tl.first + tl.count; ++g) out_.glyphs[g].pen.y = ascent + advance * l;
      widest = std::max(widest, tl.width);
    }
    out_.size = {widest, advance * out_.lines.size()};
  }

 private:
  TextLine& line() { return out_.lines.back(); }

  void newLine() {
    out_.lines.push_back({out_.glyphs.size(), 0, 0.0f});
    pen_ = visibleWidth_ = 0.0f;
    previous_ = -1;
    breakAt_ = 0;
  }

  // Starts a new line at the line's last space, or right here when one word fills
  // the whole line. Returns how far the glyph about to be placed at x moves left.
  float wrap(float x) {
    const size_t end = line().first + line().count;
    // 0 means no space yet, which the first comparison rejects on every line.
    const bool atSpace = breakAt_ > line().first && breakAt_ <= end;
    const size_t from = atSpace ? breakAt_ : end;
    line().count = from - line().first;
    line().width = atSpace ? breakWidth_ : visibleWidth_;
    out_.lines.push_back({from, end - from, 0.0f});
    breakAt_ = 0;
    if (from == end) {
      pen_ = visibleWidth_ = 0.0f;
      return x;
    }
    // With glyphs 10 wide and a limit of 45, the d of "ab cd" would end at 50. Here c is at 30, so
    // it moves to 0, pen_ drops from 40 to 10, and d lands at 10.
    const float shift = out_.glyphs[from].pen.x;
    for (size_t g = from; g < end; ++g) out_.glyphs[g].pen.x -= shift;
    pen_ -= shift;
    visibleWidth_ -= shift;
    line().width = visibleWidth_;
    return shift;
  }

  const Font& font_;
  float size_;
  float maxWidth_;
  TextLayout& out_;
  float pen_ = 0.0f;
  float visibleWidth_ = 0.0f;  // pen after the last non-space glyph
  int previous_ = -1;
  size_t breakAt_ = 0;  // first glyph after the line's last space
  float breakWidth_ = 0.0f;
};

}  // namespace

void layoutText(std::string_view text, const TextStyle& style, float maxWidth, TextLayout& out) {
  LineBreaker breaker(style, maxWidth, out);
  for (size_t i = 0; i < text.size();) breaker.add(nextCodepoint(text, i));
  breaker.finish(style);
}

glm::vec2 measureText(std::string_view text, const TextStyle& style, float maxWidth) {
  // Kept between calls to reuse its storage, one per thread so that measuring threads don't share
  // it.
  thread_local TextLayout scratch;
  layoutText(text, style, maxWidth, scratch);
  return scratch.size;
}

}  // namespace lamplight
