// The state strips of the Play, Stop and Pause buttons, drawn pixel by pixel.
//
// Choices where the description of a picture leaves a pixel open:
// - Where an edge in the edge colour meets a white one (a corner of a square
//   or bar, the ends of the triangle's lower slope), the edge colour takes the
//   pixel: the top and left edges, and the triangle's left side and upper
//   slope, are whole lines; the white edges are what remains of theirs.
// - The triangle's slopes are one pixel per column, each at the row nearest
//   to the exact line; the upper slope's row is 2 + round(3 (x - 1) / 7),
//   which never falls on a half, and the lower slope mirrors it about row 8.
//   Both reach row 8 at x 14, so the point is two pixels wide, (14, 8) and
//   (15, 8), in the edge colour.
// - The Stop checkerboard has red at the top-left pixel of the inside
//   (x 2, y 3), that is wherever x + y is odd, so all four corners of the
//   13 x 13 inside are red.

#include "ui/pictures/Pictures.h"

#include "ui/pictures/Colours.h"

#include <cstddef>
#include <optional>

namespace pictures {
namespace {

using namespace colours;

// An inclusive pixel rectangle within one picture.
struct Box {
    int left, top, right, bottom;
};

// What a state changes in a picture: the fill inside the shape (none leaves
// the transparent colour showing) and the colour of its shaded edges.
struct StateLook {
    std::optional<QRgb> fill;
    QRgb edge;
};

// One picture of a strip, addressed in its own coordinates.
class Picture {
public:
    Picture(QImage& strip, int index) : strip_(strip), left_(index * kPictureSize) {}

    void set(int x, int y, QRgb colour) { strip_.setPixel(left_ + x, y, colour); }

    void fill(const Box& box, QRgb colour)
    {
        for (int y = box.top; y <= box.bottom; ++y) {
            for (int x = box.left; x <= box.right; ++x) { set(x, y, colour); }
        }
    }

    // The box's right and bottom edges white, then its left and top edges
    // in the edge colour over them.
    void frame(const Box& box, QRgb edge)
    {
        fill({box.right, box.top, box.right, box.bottom}, clWhite);
        fill({box.left, box.bottom, box.right, box.bottom}, clWhite);
        fill({box.left, box.top, box.left, box.bottom}, edge);
        fill({box.left, box.top, box.right, box.top}, edge);
    }

private:
    QImage& strip_;
    int left_;
};

QImage blankStrip(int pictures, QRgb transparent)
{
    QImage strip(pictures * kPictureSize, kPictureSize, QImage::Format_RGB32);
    strip.fill(transparent);
    return strip;
}

using DrawShape = void (*)(Picture&, const StateLook&);

// A strip of one shape drawn in each state's look, in the order given.
template <std::size_t N>
QImage shapeStrip(DrawShape draw, const StateLook (&looks)[N], QRgb transparent)
{
    QImage strip = blankStrip(N, transparent);
    for (std::size_t i = 0; i < N; ++i) {
        Picture picture(strip, static_cast<int>(i));
        draw(picture, looks[i]);
    }
    return strip;
}

Box insideOf(const Box& box) { return {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}; }

// The triangle spans x 1 to 15 and y 2 to 14, its point at x 15, y 8.
int upperSlopeY(int x)
{
    // 2 + round(6 (x - 1) / 14) in integers.
    return 2 + (12 * (x - 1) + 14) / 28;
}

int lowerSlopeY(int x) { return 16 - upperSlopeY(x); }

void drawTriangle(Picture& picture, const StateLook& look)
{
    if (look.fill) {
        for (int x = 2; x <= 14; ++x) {
            for (int y = upperSlopeY(x) + 1; y < lowerSlopeY(x); ++y) { picture.set(x, y, *look.fill); }
        }
    }
    for (int x = 1; x <= 15; ++x) { picture.set(x, lowerSlopeY(x), clWhite); }
    for (int x = 1; x <= 15; ++x) { picture.set(x, upperSlopeY(x), look.edge); }
    picture.fill({1, 2, 1, 14}, look.edge);
}

void drawPauseBars(Picture& picture, const StateLook& look)
{
    for (const Box& bar : {Box{2, 3, 6, 13}, Box{9, 3, 13, 13}}) {
        if (look.fill) { picture.fill(insideOf(bar), *look.fill); }
        picture.frame(bar, look.edge);
    }
}

constexpr Box kStopSquare{1, 2, 15, 14};

void fillCheckerboard(Picture& picture, const Box& box)
{
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            picture.set(x, y, (x + y) % 2 == 1 ? clRed : clMaroon);
        }
    }
}

}  // namespace

QImage playStrip()
{
    const StateLook looks[] = {
        {clGreen, kDarkGreen},   // up
        {std::nullopt, clGray},  // disabled
        {clBlue, clNavy},        // pressed
        {clLime, clGreen},       // down
    };
    return shapeStrip(drawTriangle, looks, clSilver);
}

QImage stopStrip()
{
    QImage strip = blankStrip(3, clBlack);
    Picture up(strip, 0);
    fillCheckerboard(up, insideOf(kStopSquare));
    up.frame(kStopSquare, clMaroon);

    Picture disabled(strip, 1);
    disabled.fill(insideOf(kStopSquare), clSilver);
    disabled.frame(kStopSquare, clGray);

    Picture pressed(strip, 2);
    pressed.fill(insideOf(kStopSquare), clRed);
    pressed.frame(kStopSquare, clMaroon);
    return strip;
}

QImage pauseStrip()
{
    const StateLook looks[] = {
        {clOlive, kDarkOlive},   // up
        {std::nullopt, clGray},  // disabled
        {clBlue, clNavy},        // pressed
        {clYellow, clOlive},     // down
    };
    return shapeStrip(drawPauseBars, looks, clSilver);
}

}  // namespace pictures
