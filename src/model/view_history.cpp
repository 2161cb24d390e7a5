/*
 * Keeps the steps in one vector with At as the index of the current one; there is always at least
 * one step.
 */
#include "model/view_history.h"

TViewHistory::TViewHistory(const TViewStep& start) : Steps{start} {}

void TViewHistory::Push(const TViewStep& step) {
  TViewStep withPicture = step;
  // Used only for the comparison; the step is stored as it was given.
  if (!withPicture.Picture) withPicture.Picture = Current().Picture;
  if (withPicture == Current()) return;
  Steps.resize(At + 1);
  if (Steps.size() == MaxSteps) Steps.erase(Steps.begin());
  Steps.push_back(step);
  At = Steps.size() - 1;
}

bool TViewHistory::Back() {
  if (!CanGoBack()) return false;
  --At;
  return true;
}

bool TViewHistory::Forward() {
  if (!CanGoForward()) return false;
  ++At;
  return true;
}
