// Temporary: the dialogs' content lands in their own sources.
#include "framework/DialogEndGame.h"
#include "framework/DialogExitGame.h"
#include "framework/DialogFinishGame.h"
#include "framework/DialogNotify.h"
#include "framework/DialogPauseGame.h"

// Runs init on a new dialog and returns null if that fails, deleting the object directly because
// nothing else holds it yet. On success the dialog is autoreleased, so a caller that wants to keep
// it must retain it or add it to something that does.
template <typename T>
static T* make(T* d) {
  if (!d->init()) { delete d; return nullptr; }
  d->autorelease();
  return d;
}
// The kind is set before make, which is where init runs.
DialogEndGame* DialogEndGame::create(int kind) { auto* d = new DialogEndGame(); d->mKind = kind; return make(d); }
// Passes the base result through, so a failed base setup makes create return null.
bool DialogEndGame::init() { return BaseDialog::init(); }
void DialogEndGame::btContinueClick() {}
DialogExitGame* DialogExitGame::create() { return make(new DialogExitGame()); }
bool DialogExitGame::init() { return BaseDialog::init(); }
void DialogExitGame::btExitOk() {}
void DialogExitGame::btExitNot() {}
DialogFinishGame* DialogFinishGame::create(int kind) { auto* d = new DialogFinishGame(); d->mKind = kind; return make(d); }
bool DialogFinishGame::init() { return BaseDialog::init(); }
void DialogFinishGame::btContinueClick() {}
void DialogFinishGame::btShareClick() {}
void DialogFinishGame::shareImage(bool, const std::string&) {}
// The message is copied into the dialog, so the caller's string need not outlive the call.
DialogNotify* DialogNotify::create(const std::string& m) { auto* d = new DialogNotify(); d->mMessage = m; return make(d); }
bool DialogNotify::init() { return BaseDialog::init(); }
void DialogNotify::btYesClick() {}
DialogPauseGame* DialogPauseGame::create(const std::string& m, int k) { auto* d = new DialogPauseGame(); d->mMessage = m; d->mKind = k; return make(d); }
bool DialogPauseGame::init() { return BaseDialog::init(); }
void DialogPauseGame::btYesClick() {}
void DialogPauseGame::btNoClick() {}
