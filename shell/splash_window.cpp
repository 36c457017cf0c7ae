#include "shell/splash_window.h"

#include "bridge/bridge_layout.h"
#include "platform/system.h"

namespace {

constexpr int kHideTimer = 1;

// In a window the picture loses the rows the bridge loses there.
int CutRows() { return BridgeLayout::For(false).backgroundSourceRow; }

}  // namespace

bool CSplashWindow::ShowSplash(const std::string& picturePath, bool fullScreen) {
  if (IsCreated()) return false;
  fullScreen_ = fullScreen;
  if (!picturePath.empty()) picture_.LoadFromFile(nullptr, picturePath);
  picture_.Realize(nullptr);
  const int w = picture_.GetWidth();
  const int h = fullScreen ? picture_.GetHeight() : picture_.GetHeight() - CutRows();
  if (!Create(plat::WindowKind::Popup, plat::System::Get().TopLevel(),
              plat::Rect{0, 0, w, h > 0 ? h : 0}))
    return false;
  // Any key or button takes the splash away and goes no further.
  plat::System::Get().SetInputFilter([this](const plat::InputEvent& e) {
    using Type = plat::InputEvent::Type;
    if (!IsCreated() || (e.type != Type::KeyDown && e.type != Type::MouseDown)) return false;
    HideSplash();
    return true;
  });
  Show();
  SetTimer(kHideTimer, kShowMs);
  RedrawNow();
  return true;
}

void CSplashWindow::HideSplash() {
  if (!IsCreated()) return;
  KillTimer(kHideTimer);
  // The input filter stays: it may be the very caller, and with the window
  // gone it lets everything through.
  Destroy();
  if (plat::Window* top = plat::System::Get().TopLevel()) top->RedrawNow();
}

void CSplashWindow::OnPaint(plat::Surface& canvas) {
  canvas.Fill(plat::Rgb(0, 0, 0));
  if (picture_.GetWidth() == 0) return;
  if (fullScreen_) {
    picture_.Draw(canvas, 0, 0, canvas.Width(), canvas.Height());
  } else {
    const int cut = CutRows();
    picture_.Draw(canvas, 0, 0, canvas.Width() - 2, picture_.GetHeight() - cut, 0, cut,
                  canvas.Width() - 2, picture_.GetHeight() - cut);
  }
}

void CSplashWindow::OnTimer(int id) {
  if (id == kHideTimer) HideSplash();
}
