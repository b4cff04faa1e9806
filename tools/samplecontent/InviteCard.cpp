/*
 * Paints the invitation card back to front on one image: gradient background, dots, framed art,
 * icon badge, then the texts and the button. Later steps cover earlier ones, so their order
 * decides what is visible. All shapes go through blend with a coverage from rounded_coverage, and
 * texts go through draw_text_at. Positions and sizes are set for a card 800 units wide and scaled
 * by the real width.
 */
#include "tools/samplecontent/InviteCard.h"

#include "tools/samplecontent/IconAtlas.h"

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace tools::samplecontent {

namespace {

using engine::Color32;

// Runs from a at t = 0 to b at t = 1; t must stay in that range or the result wraps in uint8_t.
// The difference y - x is an int, so falling channels work too: 255 to 138 at 0.5 gives 197.
Color32 mix(Color32 a, Color32 b, float t)
{
    auto m = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Lays `colour` over the pixel with coverage `c`.
void blend(engine::Image& image, int x, int y, Color32 colour, float c)
{
    if (c <= 0)
        return;
    Color32 d = image.pixel(x, y);
    // Coverage and the colour's own alpha multiply, so half coverage of a half-transparent colour
    // adds about a quarter.
    float a = c * colour.a / 255.0f;
    auto m = [a](uint8_t s, uint8_t t) { return uint8_t(std::lround(s * a + t * (1 - a))); };
    image.set_pixel(
        x, y, {m(colour.r, d.r), m(colour.g, d.g), m(colour.b, d.b), uint8_t(std::lround(255 * a + d.a * (1 - a)))});
}

void rounded_rect(engine::Image& image, float x0, float y0, float w, float h, float r, Color32 colour)
{
    // Visits each pixel the rectangle touches: x0 = 10.4 and w = 5 cover columns 10 to 15.
    // Coverage is taken relative to the unrounded corner, which keeps fractional positions smooth.
    for (int y = int(y0); y < int(std::ceil(y0 + h)); ++y)
        for (int x = int(x0); x < int(std::ceil(x0 + w)); ++x)
            blend(image, x, y, colour, rounded_coverage(x + 0.5f - x0, y + 0.5f - y0, w, h, r));
}

// The art in a circle of diameter d centred on (cx, cy), area-averaged from its source pixels.
void framed_art(engine::Image& image, engine::Image const& art, float cx, float cy, float d)
{
    // The largest centred square of the art is used. For 1200 x 800 art and d = 400, side is 800,
    // ox 200 and scale 2.
    float side = float(std::min(art.width(), art.height()));
    float scale = side / d; // source pixels per card pixel
    // About one tap per source pixel along each axis, so that shrinking skips no detail; enlarged
    // art still gets one.
    int taps = std::max(1, int(std::ceil(scale)));
    float ox = (art.width() - side) / 2, oy = (art.height() - side) / 2;
    for (int y = int(cy - d / 2); y < int(cy + d / 2) + 1; ++y) {
        for (int x = int(cx - d / 2); x < int(cx + d / 2) + 1; ++x) {
            float c = rounded_coverage(x + 0.5f - (cx - d / 2), y + 0.5f - (cy - d / 2), d, d, d / 2);
            if (c <= 0)
                continue;
            float r = 0, g = 0, b = 0;
            for (int j = 0; j < taps; ++j) {
                for (int i = 0; i < taps; ++i) {
                    // Taps sit at the centres of equal parts of the card pixel. With 2 taps and
                    // scale 2 the offsets 0.25 and 0.75 become 0.5 and 1.5, the centres of two
                    // source pixels.
                    float u = ox + (x - (cx - d / 2) + (i + 0.5f) / taps) * scale;
                    float v = oy + (y - (cy - d / 2) + (j + 0.5f) / taps) * scale;
                    Color32 p = art.sample({u / art.width(), v / art.height()}, engine::FilterMode::Bilinear,
                                           engine::WrapMode::Clamp);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            }
            float n = float(taps * taps);
            // The art's own alpha is ignored: its averaged colour is laid on as opaque, and only
            // the circle's edge is soft.
            blend(image, x, y, {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255}, c);
        }
    }
}

} // namespace

engine::Result<engine::Image> invite_card(int width, int height, engine::Image const* art)
{
    auto text_font = engine::ui::Font::default_font();
    auto icon_font = engine::ui::Font::icon_font();
    if (!text_font || !icon_font)
        return engine::make_error("InviteCard: no font for the invitation card");
    // Vertical positions use u as well, so the height does not stretch the layout. The button ends
    // at 920 * u, so the card needs a height of at least 1.15 times its width to hold it.
    float w = float(width), h = float(height), u = w / 800.0f;
    Color32 const top{255, 214, 170, 255}, bottom{255, 246, 236, 255}, accent{255, 138, 61, 255};
    Color32 const dark{50, 50, 50, 255}, muted{140, 140, 160, 255}, white{255, 255, 255, 255};

    // A warm card with rounded corners; clear outside them.
    engine::Image card(width, height, {255, 255, 255, 0});
    for (int y = 0; y < height; ++y) {
        // The gradient ends at 60% of the height; below that the clamp holds the bottom colour.
        Color32 row = mix(top, bottom, std::clamp(y / (h * 0.6f), 0.0f, 1.0f));
        for (int x = 0; x < width; ++x)
            blend(card, x, y, row, rounded_coverage(x + 0.5f, y + 0.5f, w, h, 48 * u));
    }
    // Confetti dots of the palette along the top.
    Color32 const dots[] = {{255, 209, 102, 255}, {6, 214, 160, 255}, {17, 138, 178, 255}, {239, 71, 111, 255}};
    for (int i = 0; i < 8; ++i) {
        // Remainders scatter the dots in a repeatable way: diameters cycle through 18, 26, 34 and
        // heights through 50, 130, 90, while colours cycle in fours.
        float d = (18 + 8 * (i % 3)) * u;
        float x = (60 + 95 * i) * u, y = (50 + 40 * ((i * 5) % 3)) * u;
        rounded_rect(card, x, y, d, d, d / 2, dots[i % 4]);
    }

    // The framed drawing, or the group glyph alone on an accent disc.
    float cx = w / 2, cy = 330 * u, d = 400 * u;
    // The white disc is 14 units larger on each side and is drawn first, so it remains as a ring
    // around the picture.
    rounded_rect(card, cx - d / 2 - 14 * u, cy - d / 2 - 14 * u, d + 28 * u, d + 28 * u, d / 2 + 14 * u, white);
    if (art)
        framed_art(card, *art, cx, cy, d);
    else
        rounded_rect(card, cx - d / 2, cy - d / 2, d, d, d / 2, accent);
    float badge = 130 * u;
    // 132 units right and down of the centre is about 187 away, just inside the picture's radius
    // of 200, so the badge straddles the rim at the lower right.
    float bx = cx + d * 0.33f, by = cy + d * 0.33f;
    rounded_rect(card, bx - badge / 2 - 8 * u, by - badge / 2 - 8 * u, badge + 16 * u, badge + 16 * u,
                 badge / 2 + 8 * u, white);
    rounded_rect(card, bx - badge / 2, by - badge / 2, badge, badge, badge / 2, accent);
    bool ok = draw_text_at(card, *icon_font, U"\uf0c0", int(70 * u), white, {bx, by});

    // The ask and the button.
    ok =
        ok && draw_text_at(card, *text_font, engine::ui::decode_utf8("加入官方QQ群"), int(64 * u), dark, {cx, 640 * u});
    ok = ok
         && draw_text_at(card, *text_font, engine::ui::decode_utf8("和涂色伙伴一起分享作品、领取福利"), int(34 * u),
                         muted, {cx, 720 * u});
    float bw = 440 * u, bh = 110 * u;
    rounded_rect(card, cx - bw / 2, 810 * u, bw, bh, bh / 2, accent);
    ok = ok
         && draw_text_at(card, *text_font, engine::ui::decode_utf8("立即加入"), int(44 * u), white,
                         {cx, 810 * u + bh / 2});
    // After the first missing glyph the && chain skips the remaining texts, and the single check
    // here discards the card.
    if (!ok)
        return engine::make_error("InviteCard: the fonts lack a glyph of the invitation card");
    return card;
}

} // namespace tools::samplecontent
