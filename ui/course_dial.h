// The course dial: a modal pop-up with a compass needle that follows the
// pointer while the left button is held, and OK and Cancel buttons. The
// arrow keys, typed degrees, Enter and Escape work it without a mouse.
#pragma once

#include "media/dib_image.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"

constexpr int kCourseCancelled = -1;

// The course in tenths of a degree (0 .. 3599) towards a pointer dx pixels
// right of the needle's centre and dyUp pixels above it: 0 points right,
// 900 up, 1800 left, 2700 down; the centre itself gives 0.
int CourseFromPointer(int dx, int dyUp);

// The needle's centre in the dial picture and its length.
constexpr plat::Point kDialCentre{46, 74};
constexpr int kNeedleLength = 26;

// Where OK and Cancel sit in a picture of the given size, both the size of
// the Cancel face: OK 5 pixels in from the right and 8 up from the bottom,
// Cancel right above it with 4 pixels between.
struct CourseDialButtons {
  plat::Rect ok;
  plat::Rect cancel;
};
CourseDialButtons CourseDialButtonPlaces(int pictureWidth, int pictureHeight, int faceWidth,
                                         int faceHeight);

// The dial's face for a course: the picture, the needle and the whole
// degrees in white over a black shadow.
void DrawCourseDial(plat::Surface& dc, CDibImage* picture, const plat::Font* font, int course);

// The next course after a digit key was typed, given the number typed so
// far (typedDigits of them). Three digits make a number of 0 .. 359; a
// fourth digit, or one that would go past 359, starts a new number.
struct TypedCourse {
  int value = 0;
  int digits = 0;
};
TypedCourse TypeCourseDigit(TypedCourse sofar, int digit);

// Runs the dial at `at` (top-level coordinates) until OK or Cancel. Returns
// the course in tenths of a degree, or kCourseCancelled.
int RunCourseDial(plat::Point at, CDibImage* picture, CDibImage* okUp, CDibImage* okDown,
                  CDibImage* cancelUp, CDibImage* cancelDown, const plat::Font* font,
                  int initialCourse);
