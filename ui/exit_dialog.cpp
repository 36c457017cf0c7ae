/*
 * Asks a yes-or-no question in a modal pop-up centred on the main window. AskExitConfirmation
 * opens a CExitDialog the size of its picture, with two picture buttons placed by
 * ExitDialogButtonPlaces. The modal loop ends with the id of the chosen button, Enter or Escape
 * standing in for Yes or No, and only kYesId counts as yes.
 */
#include "ui/exit_dialog.h"

#include "platform/keys.h"
#include "platform/system.h"
#include "platform/window.h"
#include "ui/centred_popup.h"
#include "ui/picture_button.h"

namespace {

constexpr int kYesId = 1;
constexpr int kNoId = 2;

class CExitDialog : public plat::Window {
 public:
  explicit CExitDialog(CDibImage* picture) : picture_(picture) {}

  bool Open(const plat::Rect& mainWindow, CDibImage* yesUp, CDibImage* yesDown, CDibImage* noUp,
            CDibImage* noDown) {
    const int w = picture_ != nullptr ? picture_->GetWidth() : 0;
    const int h = picture_ != nullptr ? picture_->GetHeight() : 0;
    if (!Create(plat::WindowKind::Popup, plat::System::Get().TopLevel(),
                CentredOn(mainWindow, w, h)))
      return false;
    const int bw = yesUp != nullptr ? yesUp->GetWidth() : 0;
    // Both buttons take the size of the Yes face.
    const int bh = yesUp != nullptr ? yesUp->GetHeight() : 0;
    const ExitDialogButtons places = ExitDialogButtonPlaces(w, h, bw, bh);
    yes_.SetFaces(yesUp, yesDown);
    yes_.SetPlace(0, 0, bw, bh);
    no_.SetFaces(noUp, noDown);
    no_.SetPlace(0, 0, bw, bh);
    yes_.CreateButton(this, places.yes, kYesId, this);
    no_.CreateButton(this, places.no, kNoId, this);
    // Keys typed while a button has the focus still reach the dialog's Enter and Escape handling.
    auto forward = [this](int key, unsigned mods) { return OnKeyDown(key, mods); };
    yes_.keyForward = forward;
    no_.keyForward = forward;
    return true;
  }

 protected:
  void OnPaint(plat::Surface& canvas) override {
    if (picture_ != nullptr) picture_->Draw(canvas, 0, 0);
  }
  bool OnKeyDown(int key, unsigned) override {
    // Enter answers yes and Escape answers no; any other key is reported as unhandled.
    if (key == plat::key::Enter)
      EndModal(kYesId);
    else if (key == plat::key::Escape)
      EndModal(kNoId);
    else
      return false;
    return true;
  }
  void OnCommand(int id) override {
    if (id == kYesId || id == kNoId) EndModal(id);
  }

 private:
  CDibImage* picture_;
  CPictureButton yes_;
  CPictureButton no_;
};

}  // namespace

ExitDialogButtons ExitDialogButtonPlaces(int pictureWidth, int pictureHeight, int yesWidth,
                                         int yesHeight) {
  // For example, a 300 x 200 picture with a 60 x 24 Yes face puts both buttons at y 168, with Yes
  // at x 208 and No at x 32.
  const int y = pictureHeight - yesHeight - 8;
  return ExitDialogButtons{plat::Rect{pictureWidth - yesWidth - 32, y, yesWidth, yesHeight},
                           plat::Rect{32, y, yesWidth, yesHeight}};
}

bool AskExitConfirmation(const plat::Rect& mainWindow, CDibImage* picture, CDibImage* yesUp,
                         CDibImage* yesDown, CDibImage* noUp, CDibImage* noDown) {
  if (!plat::System::IsInitialised()) return false;
  CExitDialog dialog(picture);
  if (!dialog.Open(mainWindow, yesUp, yesDown, noUp, noDown)) return false;
  // Any modal result other than kYesId is a no.
  return dialog.RunModal() == kYesId;
}
