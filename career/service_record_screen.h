// An officer's service record: a page of promotions, then one page per
// award class he was ever awarded, paged with PREV and NEXT; on an award
// page a click on a medal shows its picture and its full name.
#pragma once

#include "career/front_buttons.h"
#include "career/front_screen.h"
#include "career/promotion.h"

class CServiceRecordScreen : public CFrontScreen {
 public:
  static constexpr int kRecordPages = 9;

  using CFrontScreen::CFrontScreen;
  // The record of the officer at a personnel position, first page. DONE
  // goes back to the personnel list when he is not the officer logged on.
  void Show(int position);
  void Pointer(int x, int y) override;
  void Click(int x, int y) override;

  // The page shown, 0 (promotions) to 8, and its selected medal (-1 on page 0).
  int Page() const { return page_; }
  int SelectedMedal() const { return selectedMedal_; }
  int Position() const { return position_; }
  const OfficerSummary& Summary() const { return summary_; }
  // Whether a page is visited by PREV and NEXT: the promotions page always,
  // an award page when its class was awarded at least once.
  bool PageVisited(int page) const;
  // The PREV / NEXT / DONE button at a window point, -1 for none.
  int ButtonAt(int x, int y) const { return BottomButtonAt(ctx_.panels, x, y); }
  // The medal listed at a window point on the current award page, -1 for none.
  int MedalAt(int x, int y) const;

 private:
  void ShowPage();
  void DrawPromotions();
  void DrawAwards();
  void DrawButton(int button);
  int NextVisitedPage(int page, int step) const;
  void Leave();

  int position_ = -1;
  bool ofOther_ = false;
  OfficerSummary summary_;
  int page_ = 0;
  int selectedMedal_ = -1;
  int highlight_ = -1;
};
