#include "ModeWindowPresenter.h"

#include "Classes/View/tips/ModeWindow.h"
#include "Tools/BundleEx.h"

#include <QPushButton>

namespace {

QString localized(const char *key)
{
    return BundleEx::localizedStringForKey(QString::fromLatin1(key));
}

} // namespace

// The windows have no parent: a parent closed while the dialog waits would
// take the window with it while exec() still runs on it.

void ModeWindowPresenter::showTip(const QString &text)
{
    ModeWindow window;
    window.setMessageText(text);
    ModeWindow::setButtonTitle(window.comfirm, localized("comfirm"));
    window.exec();
}

bool ModeWindowPresenter::askQuestion(const QString &text)
{
    ModeWindow window;
    window.setMessageText(text);
    ModeWindow::setButtonTitle(window.buttonCancelComfirm, localized("comfirm"));
    ModeWindow::setButtonTitle(window.buttonCancel, localized("cancel"));
    window.viewCancelOk->show();
    window.comfirm->hide();

    // Local to this call, so a question nested inside this one keeps its own answer;
    // a dialog ended any other way counts as no.
    bool answer = false;
    window.block = [&answer](bool yes) { answer = yes; };
    window.exec();
    return answer;
}
