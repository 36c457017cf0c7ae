/*
 * Runs a modal course picker that works in tenths of a degree. RunCourseDial reports the starting
 * course, builds a CCourseDial and opens it as a pop-up the size of its picture, with picture
 * buttons for OK and Cancel. It returns whatever value EndModal receives. Pointer drags, arrow
 * keys and typed digits all go through SetCourse, which repaints only when the course changes.
 * OnPaint draws through DrawCourseDial, and CourseFromPointer, CourseDialButtonPlaces and
 * TypeCourseDigit are free functions the window relies on.
 */
#include "ui/course_dial.h"

#include <cmath>
#include <string>

#include "platform/colour.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "platform/window.h"
#include "ui/controls_transcript.h"
#include "ui/picture_button.h"

namespace {

// The game has always worked its angles with this value of pi; keeping it
// keeps the courses the dial gives exactly what they were.
constexpr double kPi = 3.14159;
// Tenths of a degree per radian, that is 1800 divided by pi.
constexpr double kTenthsPerRadian = 572.9582790879778;

constexpr plat::Colour kNeedle = plat::Rgb(141, 141, 133);
constexpr plat::Colour kWhite = plat::Rgb(255, 255, 255);
constexpr plat::Colour kBlack = plat::Rgb(0, 0, 0);

constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kFullCircle = 3600;
constexpr int kArrowStep = 10;  // one degree

// Wraps any int into 0 .. 3599, negatives included: -10 gives 3590 and 3610 gives 10.
int NormalCourse(int c) { return ((c % kFullCircle) + kFullCircle) % kFullCircle; }

class CCourseDial : public plat::Window {
 public:
  CCourseDial(CDibImage* picture, const plat::Font* font, int course)
      : picture_(picture), font_(font), course_(NormalCourse(course)) {}

  bool Open(plat::Point at, CDibImage* okUp, CDibImage* okDown, CDibImage* cancelUp,
            CDibImage* cancelDown) {
    // Without a picture the window is 0 x 0.
    const int w = picture_ != nullptr ? picture_->GetWidth() : 0;
    const int h = picture_ != nullptr ? picture_->GetHeight() : 0;
    if (!Create(plat::WindowKind::Popup, plat::System::Get().TopLevel(),
                plat::Rect{at.x, at.y, w, h}))
      return false;
    // Both buttons take the size of the Cancel face.
    const int fw = cancelUp != nullptr ? cancelUp->GetWidth() : 0;
    const int fh = cancelUp != nullptr ? cancelUp->GetHeight() : 0;
    const CourseDialButtons places = CourseDialButtonPlaces(w, h, fw, fh);
    ok_.SetFaces(okUp, okDown);
    ok_.SetPlace(0, 0, fw, fh);
    cancel_.SetFaces(cancelUp, cancelDown);
    cancel_.SetPlace(0, 0, fw, fh);
    ok_.CreateButton(this, places.ok, kOkId, this);
    cancel_.CreateButton(this, places.cancel, kCancelId, this);
    // Keys typed while a button has the focus still turn the dial.
    auto forward = [this](int key, unsigned mods) { return OnKeyDown(key, mods); };
    ok_.keyForward = forward;
    cancel_.keyForward = forward;
    return true;
  }

 protected:
  void OnPaint(plat::Surface& canvas) override { DrawCourseDial(canvas, picture_, font_, course_); }

  bool OnKeyDown(int key, unsigned) override {
    switch (key) {
      case plat::key::Left:
      case plat::key::Down:
        Turn(-kArrowStep);
        return true;
      case plat::key::Right:
      case plat::key::Up:
        Turn(kArrowStep);
        return true;
      case plat::key::Enter:
        EndModal(course_);
        return true;
      case plat::key::Escape:
        EndModal(kCourseCancelled);
        return true;
      default:
        break;
    }
    // Digits build up in typed_, and the course is the typed whole degrees times ten, so typing 4
    // then 5 sets 40 and then 450.
    if (key >= plat::key::Digit0 && key <= plat::key::Digit0 + 9) {
      typed_ = TypeCourseDigit(typed_, key - plat::key::Digit0);
      SetCourse(typed_.value * 10);
      return true;
    }
    return false;
  }

  void OnMouseDown(plat::MouseButton button, plat::Point p) override {
    if (button != plat::MouseButton::Left) return;
    dragging_ = true;
    // Capture keeps move events arriving while the button is held outside the window.
    SetCapture();
    FollowPointer(p);
  }
  void OnMouseMove(plat::Point p) override {
    if (dragging_) FollowPointer(p);
  }
  void OnMouseUp(plat::MouseButton button, plat::Point) override {
    if (button != plat::MouseButton::Left || !dragging_) return;
    dragging_ = false;
    ReleaseCapture();
  }

  void OnCommand(int id) override {
    if (id == kOkId) EndModal(course_);
    if (id == kCancelId) EndModal(kCourseCancelled);
  }

 private:
  void FollowPointer(plat::Point p) {
    // A drag or an arrow turn abandons any half-typed number, so the next digit starts a new one.
    typed_ = {};
    // Flips the pointer's y so that up is positive for CourseFromPointer.
    SetCourse(CourseFromPointer(p.x - kDialCentre.x, kDialCentre.y - p.y));
  }
  void Turn(int tenths) {
    typed_ = {};
    SetCourse(NormalCourse(course_ + tenths));
  }
  void SetCourse(int course) {
    if (course == course_) return;
    course_ = course;
    Invalidate();
  }

  CDibImage* picture_;
  const plat::Font* font_;
  int course_;
  bool dragging_ = false;
  TypedCourse typed_;
  CPictureButton ok_;
  CPictureButton cancel_;
};

}  // namespace

int CourseFromPointer(int dx, int dyUp) {
  const double angle = std::atan2(static_cast<double>(dyUp), static_cast<double>(dx));
  // atan2 returns -pi .. pi, and adding kPi gives a count starting from the left. The +0.05 covers
  // the shortfall of the shortened pi: pointing right gives 1799.9985 + 0.05, which truncates to
  // 1800.
  const int tenths = static_cast<int>((angle + kPi) * kTenthsPerRadian + 0.05);
  // Adding 1800 moves the count to start from the right: 1800 (right) becomes 0, 2700 (up) becomes
  // 900, and 3600 (left) becomes 1800.
  return (tenths + 1800) % kFullCircle;
}

CourseDialButtons CourseDialButtonPlaces(int pictureWidth, int pictureHeight, int faceWidth,
                                         int faceHeight) {
  CourseDialButtons b;
  b.ok = plat::Rect{pictureWidth - 5 - faceWidth, pictureHeight - 8 - faceHeight, faceWidth,
                    faceHeight};
  b.cancel = plat::Rect{b.ok.x, b.ok.y - 4 - faceHeight, faceWidth, faceHeight};
  return b;
}

void DrawCourseDial(plat::Surface& dc, CDibImage* picture, const plat::Font* font, int course) {
  if (picture != nullptr) picture->Draw(dc, 0, 0);
  // Course 0 gives pi/2 and course 900 gives pi. With x taken from sin and y from cos, these point
  // right and up on a screen whose y grows downwards.
  double a = course * 2 * kPi / kFullCircle + kPi / 2;
  if (a > 2 * kPi) a -= 2 * kPi;
  const plat::Point tip{static_cast<int>(kDialCentre.x + kNeedleLength * std::sin(a)),
                        static_cast<int>(kDialCentre.y + kNeedleLength * std::cos(a))};
  plat::DrawLine(dc, kDialCentre, tip, kNeedle, 2);
  if (font != nullptr) {
    // Integer division shows whole degrees, so 3595 shows 359.
    const std::string degrees = std::to_string(course / 10);
    // The black copy sits 2 pixels right of and below the white one, forming its shadow.
    font->DrawInRect(dc, plat::Rect::FromEdges(13, 12, 86, 35), degrees, kBlack,
                     plat::HAlign::Centre, plat::VAlign::Centre);
    font->DrawInRect(dc, plat::Rect::FromEdges(11, 10, 84, 33), degrees, kWhite,
                     plat::HAlign::Centre, plat::VAlign::Centre);
  }
}

TypedCourse TypeCourseDigit(TypedCourse sofar, int digit) {
  // A fourth digit, or a value past 359, restarts with just the new digit. Typing 3, 5, 9 gives
  // 359 and a following 1 gives 1; typing 4, 0, 0 gives 0 at the third digit.
  if (sofar.digits >= 3 || sofar.value * 10 + digit > 359) return TypedCourse{digit, 1};
  return TypedCourse{sofar.value * 10 + digit, sofar.digits + 1};
}

int RunCourseDial(plat::Point at, CDibImage* picture, CDibImage* okUp, CDibImage* okDown,
                  CDibImage* cancelUp, CDibImage* cancelDown, const plat::Font* font,
                  int initialCourse) {
  if (!plat::System::IsInitialised()) return kCourseCancelled;
  // The starting course is reported before the window is opened, so it is reported even when
  // opening then fails.
  ReportControlText("dial", std::to_string(initialCourse));
  CCourseDial dial(picture, font, initialCourse);
  if (!dial.Open(at, okUp, okDown, cancelUp, cancelDown)) return kCourseCancelled;
  const int result = dial.RunModal();
  // Any negative modal result counts as cancelled.
  return result < 0 ? kCourseCancelled : result;
}
